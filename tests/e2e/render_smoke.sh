#!/usr/bin/env bash
# Runs a window program under a private Xvfb display with Mesa's software GL, then stops the display.
# Usage: render_smoke.sh PROGRAM [ARGS...]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 PROGRAM [ARGS...]" >&2
  exit 2
fi

xvfb_pid=""
stop_display() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
}
trap stop_display EXIT

# An X server started with SIGUSR1 ignored signals its parent once it accepts clients. Xvfb clears stale
# locks by itself and exits when the display is in use (another test may be taking the same number),
# so try numbers until one comes up. -noreset keeps the server up between the windows a test opens one
# after another (a reset when the last one closes can turn the next one away). A server that is neither up nor gone is given a minute: on a
# machine busy with builds it can take seconds to start.
ready=0
trap 'ready=1' USR1
display=""
for n in $(seq 91 140); do
  ready=0
  (trap '' USR1; exec Xvfb ":$n" -screen 0 1280x720x24 -nolisten tcp -noreset >/dev/null 2>&1) &
  xvfb_pid=$!
  for _ in $(seq 1 1200); do
    [ "$ready" = 1 ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$ready" = 1 ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    break
  fi
  stop_display
done
if [ -z "$display" ]; then
  echo "render_smoke: could not start Xvfb on any display from :91 to :140" >&2
  exit 1
fi

export DISPLAY="$display"
export LIBGL_ALWAYS_SOFTWARE=1
# No session bus is named here, and the window tests open windows in their own threaded processes:
# libdbus would fork an autolaunch helper out of them, which can hang (see app/main.cpp).
export DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/yewcrest-no-session-bus}"
# Under the leak checker: allocations the X and GL libraries keep until exit are theirs, not ours.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp:print_suppressions=0"
"$@"

#!/usr/bin/env bash
# Runs the window benchmark under a private Xvfb display with Mesa's software GL (as the window tests do).
# Usage: bench/window_bench.sh [BUILD_DIR] [WindowBench options...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../build}"
shift || true
exec bash "$here/../tests/e2e/render_smoke.sh" "$build/bench/WindowBench" --yewcrest "$build/yewcrest" "$@"

#!/usr/bin/env bash
# The balance player's promises to scripts/balance: a run is one CSV line, the same
# arguments give the same line, a run given its calibrated aim plays as one that finds it,
# another seed shoots differently, and bad arguments get one line and status 2.
# Usage: repeat_test.sh PLAYER
set -euo pipefail
player="$1"
fail() { echo "balance player: $*" >&2; exit 1; }

aim=$("$player" --mode level --level 3 --calibrate | cut -d, -f3-)
first=$("$player" --mode level --level 3 --skill casual --seed 7 --aim "$aim")
[[ "$first" =~ ^level,3,casual,7,[01],[0-9]+,30,[0-9]+,[0-9]+,[0-9]+$ ]] || fail "not a run line: $first"
[ "$("$player" --mode level --level 3 --skill casual --seed 7 --aim "$aim")" = "$first" ] || fail "a seed does not repeat"
[ "$("$player" --mode level --level 3 --skill casual --seed 7)" = "$first" ] || fail "the calibrated aim plays differently"
others=$(for s in 8 9 10; do "$player" --mode level --level 3 --skill casual --seed "$s" --aim "$aim" | cut -d, -f5-; done | sort -u)
[ "$(wc -l <<<"$others")" -gt 1 ] || fail "three other seeds played the very same match"

for bad in "--mode arcade --level 1 --calibrate" "--mode level --level 26 --calibrate" "--mode level --level 1 --skill x --seed 1" \
           "--mode level --level 1 --skill casual" "--mode level --level 1 --skill casual --seed 1 --aim 0.2,x" \
           "--mode level --level 1 --skill casual --seed 1 --aim 0.2,-0.1"; do
    set +e
    message=$("$player" $bad 2>&1 >/dev/null)
    status=$?
    set -e
    [ "$status" -eq 2 ] && [ "$(wc -l <<<"$message")" -eq 1 ] || fail "'$bad' gave status $status: $message"
done
echo "balance player: repeats, and refuses bad arguments"

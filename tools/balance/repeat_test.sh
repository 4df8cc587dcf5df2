#!/usr/bin/env bash
# The balance player's promises to scripts/balance: a run is one CSV line, the same
# arguments give the same line, a run given its calibrated aim plays as one that finds it,
# another seed shoots differently, and bad arguments get one line and status 2. Each sample
# match mode gets one short run, repeated.
# Usage: repeat_test.sh PLAYER
set -euo pipefail
player="$1"
fail() { echo "balance player: $*" >&2; exit 1; }

aim=$("$player" --mode level --level 3 --calibrate | cut -d, -f3-)
first=$("$player" --mode level --level 3 --skill casual --seed 7 --aim "$aim")
[[ "$first" =~ ^level,3,casual,7,[01],[0-9]+,30,[0-9]+,[0-9]+,[0-9]+,0,0$ ]] || fail "not a run line: $first"
[ "$("$player" --mode level --level 3 --skill casual --seed 7 --aim "$aim")" = "$first" ] || fail "a seed does not repeat"
[ "$("$player" --mode level --level 3 --skill casual --seed 7)" = "$first" ] || fail "the calibrated aim plays differently"
others=$(for s in 8 9 10; do "$player" --mode level --level 3 --skill casual --seed "$s" --aim "$aim" | cut -d, -f5-; done | sort -u)
[ "$(wc -l <<<"$others")" -gt 1 ] || fail "three other seeds played the very same match"

# The sample matches: a line of the mode's own shape (the metres of distance in tenths, a
# two-player score for each player), that repeats; two players also without the aim given.
declare -A shape=([time-attack]='0,[0-9]+,0,0,[0-9]+,[0-9]+,0,[01]' [distance]='0,[0-9]+(\.[0-9])?,0,0,[0-9]+,[0-9]+,0,[01]'
                  [two-players]='[01],[0-9]+,0,-?[0-9]+,[0-9]+,[0-9]+,[0-9]+,0')
for mode in time-attack distance two-players; do
    aim=$("$player" --mode "$mode" --level 1 --calibrate | cut -d, -f3-)
    line=$("$player" --mode "$mode" --level 1 --skill novice --seed 3 --aim "$aim")
    [[ "$line" =~ ^$mode,1,novice,3,${shape[$mode]}$ ]] || fail "not a $mode run line: $line"
    [ "$("$player" --mode "$mode" --level 1 --skill novice --seed 3 --aim "$aim")" = "$line" ] || fail "a $mode seed does not repeat"
done
[ "$("$player" --mode two-players --level 1 --skill novice --seed 3)" = "$line" ] || fail "the calibrated two-player aim plays differently"

for bad in "--mode arcade --level 1 --calibrate" "--mode level --level 26 --calibrate" "--mode level --level 1 --skill x --seed 1" \
           "--mode level --level 1 --skill casual" "--mode level --level 1 --skill casual --seed 1 --aim 0.2,x" \
           "--mode level --level 1 --skill casual --seed 1 --aim 0.2,-0.1" "--mode distance --level 2 --calibrate" \
           "--mode two-players --level 1 --skill casual --seed 1 --aim 0.2"; do
    set +e
    message=$("$player" $bad 2>&1 >/dev/null)
    status=$?
    set -e
    [ "$status" -eq 2 ] && [ "$(wc -l <<<"$message")" -eq 1 ] || fail "'$bad' gave status $status: $message"
done
echo "balance player: repeats, and refuses bad arguments"

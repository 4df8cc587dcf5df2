#!/usr/bin/env bash
# The balance report's wall time against the same number of bare headless level runs: every
# run of the report is played again by the game itself, `yewcrest --headless` of that level
# replaying the run's shots as an input script, for as many frames, on as many cores. A third
# timing, the report's runs alone (the player given its calibrated aims, nothing collected),
# splits the difference into what the player costs over the game and what the report adds.
# All three start the sample matches and then the longest levels first, as the report does. Each is timed ROUNDS times, interleaved, and the fastest kept: other work on the machine
# only ever slows a round down. CPU time, summed over the rounds, is printed too: on a busy
# machine it moves less than wall time.
# Usage: bench/balance_bench.sh [RUNS] [ROUNDS]        (default 30 runs per level and skill, as the report; 1 round)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-30}"
rounds="${2:-1}"
build="$root/build"
jobs="$(nproc)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
now() { date +%s.%N; }
# CPU seconds (user + system) of every finished child of this shell so far, into $cpu_now
# (times must run in this shell, not in a command substitution).
read_cpu() {
    times >"$tmp/times"
    cpu_now=$(awk 'NR == 2 { split($0, t, /[ms ]+/); print 60 * t[1] + t[2] + 60 * t[3] + t[4] }' "$tmp/times")
}

# How a bare run of each mode's level starts: one row per mode the report covers (LEVEL is the
# run's level).
declare -A bare_args=([level]="--scene 4 --level LEVEL" [time-attack]="--scene 3" [distance]="--scene 2"
                      [two-players]="--scene 5")
# Before the shots, as a player of a fresh data folder would: tick "Don't show this again" on the
# start panel, restart with R so it stays away, and press View (top right) for the side view.
preamble_frames=60
preamble='20 down 0.303 0.236
21 up 0.303 0.236
30 key r
31 keyup r
45 down 0.871 0.924
46 up 0.871 0.924'
# The sample-match modes start from a data folder whose store already skips their start panel
# (the key that "Don't show this again" sets), as a player who ticked it before; only View is
# pressed, at the same frames.
declare -A skip_key=([time-attack]=TimeSkipHelp [distance]=DistanceSkipHelp [two-players]=ArcadeSkipHelp)
view_only='45 down 0.871 0.924
46 up 0.871 0.924'

report() {
    YC_BALANCE_NO_BUILD=1 YC_BALANCE_OUT="$tmp/report" YC_BALANCE_WORK="$tmp/work" bash "$root/scripts/balance" "$runs" >/dev/null
}

# The order runs start in, as the report's: the sample matches, then the last levels first (an awk
# expression over a runs.csv line, larger first).
first_key='($1 == "level" ? $2 : 1000)'

# The same player lines with the aims the report calibrated; each run keeps its shots.
runs_alone() {
    mkdir -p "$tmp/shots"
    awk -F, 'NR == FNR { aim[$1, $2] = substr($0, length($1) + length($2) + 3); next }
             { print '"$first_key"', FNR, $1, $2, $3, $4, aim[$1, $2] }' "$tmp/work/aims.csv" "$tmp/work/runs.csv" |
        sort -k1,1nr | cut -d' ' -f2- | xargs -P "$jobs" -n 6 sh -c \
            'exec "$0" --mode "$2" --level "$3" --skill "$4" --seed "$5" --aim "$6" --record "'"$tmp"'/shots/$1" >/dev/null' \
            "$build/yewcrest-balance-run"
}

# A fresh data folder for each bare run, made before the timing: the bow and arrow every player owns
# equipped (as the report's player has them), so the replay looses the same shots, and for the sample
# modes their start panel skipped.
fresh_data() {
    rm -rf "$tmp/data"
    awk -F, '{ print NR, $1 }' "$tmp/work/runs.csv" | while read -r n mode; do
        mkdir -p "$tmp/data/$n"
        local prefs="INSERT INTO prefs VALUES('UseBow', 'int', 1); INSERT INTO prefs VALUES('UseArrow', 'int', 1);"
        [ -z "${skip_key[$mode]:-}" ] || prefs+=" INSERT INTO prefs VALUES('${skip_key[$mode]}', 'int', 1);"
        sqlite3 "$tmp/data/$n/settings.db" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value); $prefs"
    done
}

# The game itself replaying each run's shots in that run's level, a data folder each.
bare() {
    awk -F, -v at="$preamble_frames" '{ print '"$first_key"', NR, $1, $2, $4, $10 + at }' "$tmp/work/runs.csv" |
        sort -k1,1nr | cut -d' ' -f2- |
        while read -r n mode level seed frames; do echo "$n $seed $frames ${bare_args[$mode]//LEVEL/$level}"; done |
        xargs -P "$jobs" -L 1 sh -c \
            'n=$1 seed=$2 frames=$3; shift 3
             exec "$0" --headless "$@" --seed "$seed" --frames "$frames" --input "'"$tmp"'/shots/$n.input" \
                  --data-dir "'"$tmp"'/data/$n" >/dev/null 2>&1' "$build/yewcrest"
}

best_report="" best_alone="" best_bare="" cpu_report=0 cpu_alone=0 cpu_bare=0
faster() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
for ((round = 0; round < rounds; ++round)); do
    read_cpu; c0=$cpu_now; t0=$(now); report; t1=$(now); read_cpu; c1=$cpu_now
    runs_alone; t2=$(now); read_cpu; c2=$cpu_now
    if ((round == 0)); then
        n=0
        while IFS=, read -r mode _; do
            f="$tmp/shots/$((++n))"
            { [ -n "${skip_key[$mode]:-}" ] && echo "$view_only" || echo "$preamble"
              awk -v at="$preamble_frames" '{ $1 += at; print }' "$f"; } >"$f.input"
        done <"$tmp/work/runs.csv"
    fi
    fresh_data
    read_cpu; c3=$cpu_now; t3=$(now); bare; t4=$(now); read_cpu; c4=$cpu_now
    cpu_report=$(echo "$cpu_report + $c1 - $c0" | bc); cpu_alone=$(echo "$cpu_alone + $c2 - $c1" | bc)
    cpu_bare=$(echo "$cpu_bare + $c4 - $c3" | bc)
    best_report=$(faster "$best_report" "$(echo "$t1 - $t0" | bc)")
    best_alone=$(faster "$best_alone" "$(echo "$t2 - $t1" | bc)")
    best_bare=$(faster "$best_bare" "$(echo "$t4 - $t3" | bc)")
done

count=$(wc -l <"$tmp/work/runs.csv")
awk -v report="$best_report" -v alone="$best_alone" -v bare="$best_bare" -v count="$count" -v jobs="$jobs" \
    -v rounds="$rounds" -v creport="$cpu_report" -v calone="$cpu_alone" -v cbare="$cpu_bare" 'BEGIN {
    printf "balance report: %d runs on %d cores, fastest of %d rounds\n", count, jobs, rounds
    printf "  report (calibration, runs, table, pictures, summary)  %7.1f s\n", report
    printf "  the report'"'"'s runs alone (player, calibrated aims)      %7.1f s\n", alone
    printf "  bare headless level runs replaying the same shots     %7.1f s\n", bare
    printf "  report / bare %.2f (target <= 1.10); report / its runs %.2f; runs / bare %.2f\n",
           report / bare, report / alone, alone / bare
    printf "  CPU time of all rounds (less moved by other work):  report %.0f s, its runs %.0f s, bare %.0f s\n", creport, calone, cbare
    printf "  report / bare %.2f; report / its runs %.2f; runs / bare %.2f\n", creport / cbare, creport / calone, calone / cbare }'

#!/usr/bin/env bash
# Long seeded runs of the host that try the game as players would, reporting every fault they
# see: random touches over every screen, and roads day after day in one data folder.
#
#   scripts/campaign.sh touches [--runs 200] [--first-seed 1] [--steps 300] [--jobs 4]
#   scripts/campaign.sh roads   [--runs 100] [--first-seed 1] [--start EPOCH-SECONDS]
#   common options:             [--build build/test] [--out build/campaign] [--known fail|report]
#
# touches: each seed makes a script of random touches (random_touches SEED STEPS) that the host
#   follows from a fresh install, with the progress of a city and deal drawn from the seed stored
#   first, its random choices seeded and its clock started on a fixed day.
# roads: the host's road (login, daily coins, one deal, back to the map) again and again in one
#   data folder, each run a day after the last, so the daily coins come every time; the deal is
#   the player's current one, every fourth run one of a city already passed (free, and a souvenir
#   when it is won).
#
# A run fails on a sanitizer report, an "Assert failed" line, a missing sprite frame or picture,
# a "watch:" line (a dialog shown twice, a screen taking touches under a dialog), a host that
# stops or exits with an error it does not explain, a time-out, or a ledger that does not add up:
# the coins changed against the wallet and the coin queue, the games and souvenirs against their
# queues, the daily gift at most once a day, the progress and the ledger from one run to the next.
# With --known report, a fault line matching scripts/campaign-known.txt is counted as known and
# fails nothing. Logs, scripts and the summary go to --out; the exit status is 1 when a run failed.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
mode="${1:-}"
shift || true
runs=""
first_seed=1
steps=300
jobs=4
build="$here/../build/test"
out="$here/../build/campaign"
known=fail
start=1767261600 # 2026-01-01 10:00 UTC
run_timeout=1200

usage() {
  sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

while [ $# -gt 0 ]; do
  case "$1" in
  --runs) runs="$2" ;;
  --first-seed) first_seed="$2" ;;
  --steps) steps="$2" ;;
  --jobs) jobs="$2" ;;
  --build) build="$2" ;;
  --out) out="$2" ;;
  --known) known="$2" ;;
  --start) start="$2" ;;
  *) usage ;;
  esac
  shift 2 || usage
done
case "$mode" in
touches) runs="${runs:-200}" ;;
roads) runs="${runs:-100}" ;;
*) usage ;;
esac
[ "$known" = fail ] || [ "$known" = report ] || usage
host="$build/host/host"
touches="$build/host/random_touches"
for program in "$host" "$touches"; do
  [ -x "$program" ] || {
    echo "campaign: no $program; build first" >&2
    exit 2
  }
done
known_list="$here/campaign-known.txt"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# --- reading a run's log -------------------------------------------------------------------

# The value after "NAME " in a ledger (its fields are parted by ", ").
field() { sed -n "s/.*, $1 \([-+]\{0,1\}[0-9][0-9]*\|none\).*/\1/p" <<<", $2" | head -n 1; }
entries() { sed -n 's/.* (\([0-9]*\) entries).*/\1/p' <<<"$1"; }
ledger() { grep -m 1 "^ledger at $1: " "$2" | sed "s/^ledger at $1: //"; }

# Counts and sums of the coin lines: "count sum", the sum "?" when a line has no change.
coin_changes() {
  awk '/^coins: -?[0-9]+/ {
         n++
         if (match($0, /\([-+][0-9]+\)/)) s += substr($0, RSTART + 1, RLENGTH - 2); else unknown = 1
       }
       END { printf "%d %s\n", n, unknown ? "?" : s + 0 }' "$1"
}
# Records the backend took at PATH with a good reply.
uploaded() {
  awk -v path="$1" '$0 ~ "^backend: POST " path "," && / -> 200$/ {
         for (i = 1; i <= NF; i++) if ($(i + 1) ~ /^records?$/) n += $i
       }
       END { print n + 0 }' "$2"
}

exited() {
  if [ "$1" -eq 124 ]; then
    echo "host: timed out after $run_timeout s"
  else
    echo "host: exited with $1"
  fi
}

# Every line of the log that shows a fault, as it stands.
fault_lines() {
  grep -E 'ERROR: [A-Za-z]+Sanitizer|runtime error:|SUMMARY: [A-Za-z]+Sanitizer|Assert failed|no sprite frame|Files: no file named|TextureCache: cannot|^watch: ' "$1"
}

# What does not add up within one run, one line each.
ledger_faults() {
  local log="$1" launch exit
  launch="$(ledger launch "$log")"
  exit="$(ledger exit "$log")"
  if [ -z "$launch" ] || [ -z "$exit" ]; then
    echo "ledger: the run did not print its ledger at launch and at exit"
    return
  fi
  local count sum
  read -r count sum <<<"$(coin_changes "$log")"
  local wallet0 wallet1 changes0 changes1 coins1 daily1 games0 games1 gifts0 gifts1
  wallet0="$(field wallet "$launch")"
  wallet1="$(field wallet "$exit")"
  changes0="$(field 'queued coin changes' "$launch")"
  changes1="$(field 'queued coin changes' "$exit")"
  coins1="$(field 'queued coins' "$exit")"
  daily1="$(field 'queued daily gifts' "$exit")"
  games0="$(field 'queued games' "$launch")"
  games1="$(field 'queued games' "$exit")"
  gifts0="$(field 'queued souvenirs' "$launch")"
  gifts1="$(field 'queued souvenirs' "$exit")"
  local souvenirs0 souvenirs1
  souvenirs0="$(field souvenirs "$launch")"
  souvenirs1="$(field souvenirs "$exit")"
  if [ "$wallet1" != none ] && [ "$wallet1" -lt 0 ]; then
    echo "ledger: the wallet went below zero ($wallet1)"
  fi
  if [ "$wallet0" != none ] && [ "$wallet1" != none ] && [ "$sum" != "?" ] &&
    [ $((wallet1 - wallet0)) -ne "$sum" ]; then
    echo "ledger: the wallet moved by $((wallet1 - wallet0)) but the coin lines add up to $sum"
  fi
  if [ "$(entries "$exit")" != "$souvenirs1" ]; then
    echo "ledger: a souvenir is listed as earned more than once ($(entries "$exit") entries, $souvenirs1 souvenirs)"
  fi
  if [ "$souvenirs1" -lt "$souvenirs0" ]; then
    echo "ledger: souvenirs were lost ($souvenirs0 at launch, $souvenirs1 at exit)"
  fi
  # The checks against the queues hold when the login's uploads took all that was queued.
  if [ "$(uploaded /save_user_balance_info "$log")" -eq "$changes0" ]; then
    [ "$changes1" -eq "$count" ] ||
      echo "ledger: $count coin changes were seen but $changes1 are queued"
    [ "$sum" = "?" ] || [ "$coins1" -eq "$sum" ] ||
      echo "ledger: the coin lines add up to $sum but the queued changes to $coins1"
    [ "$daily1" -le 1 ] || echo "ledger: the daily gift was credited $daily1 times in one day"
  fi
  # Every deal bought (from the map, or as a new deal or replay) ends in one game log, but the
  # one still under way at exit; every result shown is one.
  if [ "$(uploaded /save_game_log "$log")" -eq "$games0" ] &&
    [ "$(uploaded /save_user_balance_info "$log")" -eq "$changes0" ]; then
    local bought results
    bought="$(field 'queued deals bought' "$exit")"
    results="$(grep -c '^dialog: CompleteGameDialog' "$log")"
    if [ "$games1" -lt "$results" ] || [ "$games1" -gt "$bought" ] ||
      [ "$games1" -lt $((bought - 1)) ]; then
      echo "ledger: $bought deals were bought and $results results shown, but $games1 games are queued"
    fi
  fi
  if [ "$(uploaded /save_gift_log "$log")" -eq "$gifts0" ] &&
    [ "$gifts1" -ne $((souvenirs1 - souvenirs0)) ]; then
    echo "ledger: $((souvenirs1 - souvenirs0)) souvenirs were earned but $gifts1 are queued"
  fi
}

# --- judging a run -------------------------------------------------------------------------

# Splits fault lines (standard input) into known and new ones by the known list, writing them
# to the run's .known and .faults files; prints the number of new ones.
sort_faults() {
  local base="$1" line label pattern new=0
  : >"$base.faults"
  : >"$base.known"
  while IFS= read -r line; do
    label=""
    if [ "$known" = report ]; then
      while IFS='|' read -r name pattern; do
        case "$name" in '#'* | '') continue ;; esac
        pattern="${pattern# }"
        if grep -qE -- "$pattern" <<<"$line"; then
          label="${name% }"
          break
        fi
      done <"$known_list"
    fi
    if [ -n "$label" ]; then
      echo "[$label] $line" >>"$base.known"
    else
      echo "$line" >>"$base.faults"
      new=$((new + 1))
    fi
  done
  echo "$new"
}

# One line for the summary: the run, its outcome and its first new fault.
verdict() {
  local name="$1" base="$2" new="$3" note="$4"
  local known_count
  known_count="$(sort -u "$base.known" | wc -l)"
  if [ "$new" -gt 0 ]; then
    echo "FAIL $name: $new fault lines, first: $(head -n 1 "$base.faults")$note"
  elif [ "$known_count" -gt 0 ]; then
    echo "known $name: $known_count known fault lines$note"
  else
    echo "ok $name$note"
  fi
}

# --- random touches ------------------------------------------------------------------------

touch_run() {
  local seed="$1" dir="$2"
  local base="$dir/seed-$seed" point=0 deal=0
  # About a third from a fresh install, the rest from a city and deal of the seed.
  if [ $((seed % 3)) -ne 0 ]; then
    point=$((seed * 7 % 25))
    deal=$((seed / 25 % 5))
  fi
  "$touches" "$seed" "$steps" >"$base.txt"
  local folder
  folder="$(mktemp -d "$dir/folder-$seed-XXXXXX")"
  local status=0
  timeout "$run_timeout" "$host" --script "$base.txt" --data "$folder" --seed "$seed" \
    --start-time $((start + seed % 7 * 3600)) --point "$point" --sublevel "$deal" \
    >"$base.log" 2>&1 || status=$?
  rm -rf "$folder"
  local new
  new="$({
    fault_lines "$base.log"
    [ "$status" -eq 0 ] || exited "$status"
    [ "$status" -eq 0 ] || grep '^host: line' "$base.log"
    ledger_faults "$base.log"
  } | sort_faults "$base")"
  verdict "seed $seed" "$base" "$new" " (from point $point, deal $((deal + 1)))" >"$base.verdict"
}

run_touches() {
  local dir="$out/touches"
  mkdir -p "$dir"
  local last=$((first_seed + runs - 1)) seed
  for seed in $(seq "$first_seed" "$last"); do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    touch_run "$seed" "$dir" &
  done
  wait
  for seed in $(seq "$first_seed" "$last"); do cat "$dir/seed-$seed.verdict"; done >"$dir/summary.txt"
  coverage "$dir" "$first_seed" "$last" >>"$dir/summary.txt"
  finish "$dir"
}

# The screens and dialogs the runs saw, with the number of runs that saw each.
coverage() {
  local dir="$1" seed
  echo "seen in runs:"
  for seed in $(seq "$2" "$3"); do
    grep -hoE '^(scene: [a-z ]+|dialog: [A-Za-z]+)' "$dir/seed-$seed.log" | sort -u
  done | sort | uniq -c | sort -rn | sed 's/^/  /'
}

# --- roads ---------------------------------------------------------------------------------

# The deal of run `i` as "point deal", from the ledger the last run left and whether the wallet
# could not pay for the last deal (1): then a free one.
choose_deal() {
  local i="$1" left="$2"
  if [ -z "$left" ]; then
    echo "0 0" # a fresh install's first run
    return
  fi
  local point deal
  point="$(field point "$left")"
  deal="$(field deal "$left")"
  if [ $((i % 4)) -ne 0 ] && [ "$3" -eq 0 ]; then
    echo "$point $((deal - 1))" # the ledger counts deals from 1, the host's option from 0
  elif [ "$point" -gt 0 ]; then
    echo "$((i * 7 % point)) $((i * 3 % 5))"
  else
    echo "0 0" # passed on every install
  fi
}

road_faults() {
  local log="$1" status="$2" left="$3" point="$4" deal="$5" i="$6"
  local launch exit
  launch="$(ledger launch "$log")"
  exit="$(ledger exit "$log")"
  if [ -n "$left" ] && [ "$launch" != "$left" ]; then
    echo "ledger: run $i found \"$launch\" where the last run left \"$left\""
  fi
  # A wallet that cannot pay is said in one line, with a failing exit status.
  if [ "$status" -ne 0 ] && ! grep -q '^host: the wallet holds' "$log"; then
    exited "$status"
    grep '^host: ' "$log" | grep -vE '^host: (Play|Collect|Next|No|deal [0-9]|the marker|the souvenir|the first run|[0-9.]+ s of)' | tail -n 3
  fi
  if grep -q '^host: progress stored' "$log" && [ -n "$left" ]; then
    echo "host: stored progress over the folder's own: $(grep -m 1 '^host: progress stored' "$log")"
  fi
  [ -n "$exit" ] || return
  # A won current deal moves the progress on by one deal; anything else leaves it.
  local p0 d0 p1 d1
  p0="$(field point "$launch")"
  d0="$(field deal "$launch")"
  p1="$(field point "$exit")"
  d1="$(field deal "$exit")"
  if [ "$point $((deal + 1))" = "$p0 $d0" ] && grep -q '^game won' "$log"; then
    [ $((p1 * 5 + d1)) -eq $((p0 * 5 + d0 + 1)) ] || [ "$p0 $d0" = "24 5" ] ||
      echo "ledger: the current deal ($p0, $d0) was won but the progress went to ($p1, $d1)"
  elif [ "$i" -gt 1 ] && [ "$p1 $d1" != "$p0 $d0" ]; then
    echo "ledger: the progress moved from ($p0, $d0) to ($p1, $d1) without a win of the current deal"
  fi
  if [ "$i" -gt 1 ] && [ "$status" -eq 0 ] &&
    [ "$(uploaded /save_user_balance_info "$log")" -eq "$(field 'queued coin changes' "$launch")" ] &&
    [ "$(field 'queued daily gifts' "$exit")" -eq 0 ]; then
    echo "ledger: the daily coins did not come on a new day"
  fi
}

run_roads() {
  local dir="$out/roads"
  rm -rf "$dir"
  mkdir -p "$dir/folder"
  local left="" i poor=0
  for i in $(seq 1 "$runs"); do
    local base="$dir/road-$i" point deal status=0
    read -r point deal <<<"$(choose_deal "$i" "$left" "$poor")"
    timeout "$run_timeout" "$host" --data "$dir/folder" --seed $((first_seed + i)) \
      --start-time $((start + (i - 1) * 86400)) --point "$point" --sublevel "$deal" \
      >"$base.log" 2>&1 || status=$?
    local road new
    road="$(road_faults "$base.log" "$status" "$left" "$point" "$deal" "$i")"
    grep -q '^host: the wallet holds' "$base.log" && poor=1 || poor=0
    new="$({
      fault_lines "$base.log"
      [ -z "$road" ] || echo "$road"
      ledger_faults "$base.log"
    } | sort_faults "$base")"
    local outcome
    outcome="$(grep -m 1 -oE '^game (won|lost|unfinished)|^host: the wallet holds.*' "$base.log")"
    verdict "road $i" "$base" "$new" " (point $point, deal $((deal + 1)): ${outcome:-no game})" >>"$dir/summary.txt"
    tail -n 1 "$dir/summary.txt"
    left="$(ledger exit "$base.log")"
    [ -n "$left" ] || left="$(ledger launch "$base.log")"
  done
  echo "last ledger: $left" >>"$dir/summary.txt"
  finish "$dir"
}

# Prints the summary and the fault lines of failed runs; exit status 1 when a run failed.
finish() {
  local dir="$1"
  cat "$dir/summary.txt"
  local failed known_runs
  failed="$(grep -c '^FAIL' "$dir/summary.txt")"
  known_runs="$(grep -c '^known' "$dir/summary.txt")"
  echo "campaign: $failed failed, $known_runs with known faults only; logs in $dir"
  if [ "$known_runs" -gt 0 ]; then
    echo "runs with known faults, by kind:"
    for run in "$dir"/*.known; do sed 's/\] .*/]/' "$run" | sort -u; done |
      sort | uniq -c | sort -rn | sed 's/^/  /'
  fi
  [ "$failed" -eq 0 ]
}

case "$mode" in
touches) run_touches ;;
roads) run_roads ;;
esac

#!/usr/bin/env bash
# Idle cost of a program: starts it, lets it settle, then samples its CPU time from /proc.
#   measure_idle.sh [--settle S] [--sample S] PROGRAM [ARGS...]
# Waits S seconds after the start (default 4), samples utime + stime over the next S seconds
# (default 10), then stops the program (SIGTERM, SIGKILL after 5 s) and prints one line:
#   cpu_s=X over=10s run_s=Y wakeups=W peak_rss_kb=N pid=P
# cpu_s is the CPU time of the program and its threads over the sample from /proc/PID/stat
# (clock ticks, 10 ms steps); run_s is the same from the scheduler's nanosecond counters of
# the threads alive at both ends, and wakeups their voluntary context switches. peak_rss_kb is
# VmHWM, read just before the program is stopped. Quillet's programs refuse a second instance
# per runtime folder: give the program its own XDG_RUNTIME_DIR when another may be running.
# For an SDL window run it under Xvfb, e.g.
#   xvfb-run -a -s "-screen 0 800x800x24" tools/scripts/measure_idle.sh build/release/tools/gallery/quillet-gallery
set -euo pipefail

settle=4
sample=10
while [ $# -gt 0 ]; do
  case $1 in
    --settle) settle=$2; shift 2 ;;
    --sample) sample=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -ge 1 ] || { echo "usage: measure_idle.sh [--settle S] [--sample S] PROGRAM [ARGS...]" >&2; exit 2; }

"$@" > /dev/null &
pid=$!
stop() {
  if kill -0 "$pid" 2> /dev/null; then
    kill -TERM "$pid" 2> /dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2> /dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2> /dev/null || true
  fi
  wait "$pid" 2> /dev/null || true
}
trap stop EXIT

# utime + stime in clock ticks: fields 14 and 15 of /proc/PID/stat, counted after the ")" that
# ends the command name (which may itself hold spaces).
ticks() {
  local stat
  stat=$(cat "/proc/$pid/stat" 2> /dev/null) || { echo "the program ended early" >&2; exit 1; }
  stat=${stat##*) }
  set -- $stat
  echo $(( ${12} + ${13} ))
}

# Per thread: "TID RUN_NS SWITCHES", from schedstat and the voluntary switches in status.
threads() {
  local task
  for task in /proc/"$pid"/task/*; do
    local run switches
    run=$(awk '{ print $1 }' "$task/schedstat" 2> /dev/null) || continue
    switches=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "$task/status" 2> /dev/null) ||
      continue
    echo "${task##*/} $run $switches"
  done
}

sleep "$settle"
first=$(ticks)
first_threads=$(threads)
sleep "$sample"
last=$(ticks)
last_threads=$(threads)
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$(( last - first )) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz }')
read -r run wakeups < <(awk 'NR == FNR { run[$1] = $2; sw[$1] = $3; next }
  ($1 in run) { r += $2 - run[$1]; w += $3 - sw[$1] }
  END { printf "%.4f %d\n", r / 1e9, w }' <(echo "$first_threads") <(echo "$last_threads"))
echo "cpu_s=$cpu over=${sample}s run_s=$run wakeups=$wakeups peak_rss_kb=$hwm pid=$pid"

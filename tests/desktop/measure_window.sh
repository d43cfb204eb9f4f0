#!/usr/bin/env bash
# Measures the real window under Xvfb (a tool, not a test): time from start to the first frame
# of the splash and to the first interactive frame (the Files screen as the headless program
# draws it), then CPU time and memory of the program idle, recording, and playing with time
# stretch, 10 s each.
#   measure_window.sh QUILLET AUDIO_CHECK SPEECH.wav
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_lib.sh"
window_setup "$@"
quillet=$1 check=$2 speech=$3

audio_in=$scratch/speech.raw
audio_out=$scratch/played.raw
# Speech, repeated to half a minute, at the default quality's rate.
"$check" raw "$speech" 11025 "$scratch/once.raw"
for _ in 1 2 3; do cat "$scratch/once.raw"; done > "$audio_in"
QUILLET_HOME=$home XDG_RUNTIME_DIR=$scratch "$quillet" --headless \
  --screenshot "$scratch/headless0.png" --screen 0
rm -f "$home/QLPREFS.DAT"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
started=$(now_ms)
splash_wait=no start_window "$quillet"
splash="" ready=""
while [ -z "$ready" ] && [ $(($(now_ms) - started)) -lt 15000 ]; do
  shot "$scratch/frame.png"
  at=$(now_ms)
  if [ -z "$splash" ]; then
    mean=$(convert "$scratch/frame.png" -colorspace gray -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' && splash=$((at - started))
  fi
  [ "$(differing_pixels "$scratch/frame.png" "$scratch/headless0.png")" = 0 ] &&
    ready=$((at - started))
done
echo "start to the first splash frame: ${splash:-never} ms (screenshots every ~$(( (at - started) / 20 )) ms at best)"
echo "start to the first interactive frame: ${ready:-never} ms"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
status_kb() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$program_pid/status"; }
phase() {  # phase NAME: 10 s of whatever the program is doing now
  local before after
  before=$(cpu_ticks)
  sleep 10
  after=$(cpu_ticks)
  awk -v n="$1" -v t=$((after - before)) -v hz="$ticks" -v rss="$(status_kb VmRSS)" \
    -v hwm="$(status_kb VmHWM)" \
    'BEGIN { printf "%-28s CPU %5.1f%% of one core, resident %d kB, peak %d kB\n", n, 100 * t / hz / 10, rss, hwm }'
}
phase "idle (Files screen)"
tap 15 74; tap 150 195  # record into a new recording
phase "recording (11 kHz ADPCM)"
sleep 10
tap 105 74              # stop after 20 s
tap 200 308; tap 222 207; tap 40 308  # Settings: Time Stretch on, back to Files
tap 60 152; tap 135 74  # play recording01.rec
phase "playing with time stretch"
echo "recorded $(stat -c %s "$home/recording01.rec") bytes; played $(stat -c %s "$audio_out") bytes"
kill -TERM "$program_pid"
wait "$program_pid" || true
program_pid=""

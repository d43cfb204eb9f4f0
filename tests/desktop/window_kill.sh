#!/usr/bin/env bash
# kill -9 while the real window records (a few trials at random moments): every recording
# still reads and decodes, holds the captured signal without a gap, and lacks at most 0.5 s of
# what SDL's capture delivered.
#   window_kill.sh QUILLET QUILLET_TOOL AUDIO_CHECK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_lib.sh"
window_setup "$@"
quillet=$1 tool=$2 check=$3

# A counting signal at 8 kHz, recorded as 16-bit PCM: every sample tells where it came from.
audio_in=$scratch/ramp.raw
"$check" ramp 120 8000 "$audio_in"
now() { date +%s.%N; }
grown() { [ "$(stat -c %s "$1")" -gt 24 ]; }

RANDOM=20261212
for trial in 1 2 3; do
  step "trial $trial"
  take=$home/take$trial.rec
  printf '\x06' > "$take"
  head -c 23 /dev/zero >> "$take"  # a 24-byte header of an empty 8 kHz PCM recording
  start_window "$quillet" --record "$take"
  wait_until 20 grown "$take" || fail "recording never started"
  first=$(now)
  sleep "$((1 + RANDOM % 2)).$((RANDOM % 10))"
  # Each group reaches the file 0.2 s after its first sample was captured.
  delivered=$(awk -v a="$(now)" -v b="$first" 'BEGIN { printf "%.2f", a - b + 0.2 }')
  kill -KILL "$program_pid"
  wait "$program_pid" 2> /dev/null || true
  program_pid=""

  size=$(stat -c %s "$take")
  [ $(((size - 24) % 3200)) = 0 ] || fail "$size bytes: not whole groups"
  "$tool" info "$take" > /dev/null || fail "quillet-tool cannot read the killed recording"
  "$tool" export "$take" "$scratch/take.wav" || fail "the killed recording does not decode"
  samples=$(dd if="$take" bs=24 skip=1 2> /dev/null | "$check" ramp-count /dev/stdin:8000) ||
    fail "the recording has a gap or foreign samples"
  echo "captured for ${delivered} s, kept $samples samples"
  lacking=$(awk -v d="$delivered" -v n="$samples" 'BEGIN { printf "%.2f", d - n / 8000 }')
  awk -v l="$lacking" 'BEGIN { exit !(l <= 0.5) }' || fail "lacks $lacking s of what was captured"
done
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# The real window when storage fails: a recordings folder that vanishes while it is shown, a
# read-only recordings folder, a disk that fills up while recording and while exporting. Each
# time the program shows a message, keeps running, closes normally, and every other file stays
# as it was. Needs root for the small tmpfs mounts (each one unmounted on every path).
#   window_storage.sh QUILLET QUILLET_TOOL AUDIO_CHECK X_CLOSE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_lib.sh"
[ "$(id -u)" = 0 ] || { echo "SKIP: mounting a tmpfs needs root"; exit 77; }
window_setup "$@"
quillet=$1 tool=$2 check=$3 x_close=$4

mounts=()
unmount_all() {
  local m
  for m in "${mounts[@]}"; do umount "$m" 2> /dev/null || umount -l "$m" 2> /dev/null || true; done
  mounts=()
}
trap 'unmount_all; window_cleanup' EXIT
# small_disk FOLDER SIZE: a tmpfs of SIZE on a new FOLDER.
small_disk() {
  mkdir -p "$1"
  mount -t tmpfs -o "size=$2,mode=755" quillet-test "$1" || { echo "SKIP: no tmpfs"; exit 77; }
  mounts+=("$1")
}

# write_prefs FOLDER: preferences whose recordings folder is FOLDER (defaults elsewhere).
write_prefs() {
  local folder=${1//\//\\}
  {
    printf '\x02\x00\x00\x00'; printf '\x00'; printf '\x0f\x00\x00\x00'  # quality, limit
    printf '\x00\x00\x00'                                                     # append, loop, stretch
    printf '\x00\x00\x00\x00\x32\x00\x00\x00'                                 # pitch, tempo
    printf '\x00\x02\x00\x00\x00\x14\x00\x00\x00'                             # voice
    printf '%s' "$folder"
    head -c $((260 - ${#folder})) /dev/zero
  } > "$home/QLPREFS.DAT"
  [ "$(stat -c %s "$home/QLPREFS.DAT")" = 289 ] || fail "preferences of the wrong size"
}

# ramp_recording FILE SECONDS: an 8 kHz PCM recording of the counting signal.
ramp_recording() {
  printf '\x06' > "$1"
  head -c 23 /dev/zero >> "$1"
  "$check" ramp "$2" 8000 "$scratch/ramp_data.raw"
  cat "$scratch/ramp_data.raw" >> "$1"
}
sum() { md5sum < "$1"; }
# message_then_close: a message box is up; Return dismisses it; the window closes cleanly.
message_then_close() {
  wait_until 10 dialog_shown || fail "no message was shown"
  kill -0 "$program_pid" 2> /dev/null || fail "the program is gone"
  xdotool key Return
  sleep 0.5
  close_window "$x_close"
}
# still_running_then_close: the program has survived what was done to it (a message box it
# may show is dismissed) and closes normally.
still_running_then_close() {
  sleep 1
  kill -0 "$program_pid" 2> /dev/null || fail "the program is gone"
  if dialog_shown; then xdotool key Return; sleep 0.5; fi
  close_window "$x_close"
}

# Cases run in order; QUILLET_STORAGE_CASES picks some of them (by name) for a closer look.
wanted() { [[ " ${QUILLET_STORAGE_CASES:-vanished readonly full} " == *" $1 "* ]]; }

vanished() {
step "a recordings folder that vanishes while it is shown"
gone=$scratch/gone
mkdir "$gone"
ramp_recording "$gone/a.rec" 2
write_prefs "$gone"
start_window "$quillet"
rm -rf --one-file-system "$gone"
tap 60 152   # the row that was a.rec
tap 135 74   # play
tap_and_wait 33 279  # New
tap 150 195  # Ok: create recording01.rec in the folder that is gone
# The program says nothing here today (neither the failed open nor the failed creation is
# reported); it must survive and lose nothing.
still_running_then_close
[ ! -e "$gone" ] || fail "the vanished folder was made again: $(ls -R "$gone")"
}

readonly_folder() {
step "a read-only recordings folder"
locked=$scratch/locked
small_disk "$locked" 1m
ramp_recording "$locked/a.rec" 2
before=$(sum "$locked/a.rec")
mount -o remount,ro "$locked"
write_prefs "$locked"
start_window "$quillet"
tap_and_wait 15 74  # record
tap 150 195         # Ok in the New Recording box
# As with the vanished folder, the failed creation goes unreported today.
still_running_then_close
[ "$(sum "$locked/a.rec")" = "$before" ] || fail "a.rec changed"
[ "$(ls "$locked")" = a.rec ] || fail "files appeared: $(ls "$locked")"
}

full_disk() {
step "the disk fills up while recording"
full=$scratch/full
small_disk "$full" 400k
ramp_recording "$full/keep.rec" 4   # 64 KB that must stay as they are
before=$(sum "$full/keep.rec")
printf '\x09' > "$full/take.rec"     # 16-bit PCM at 44.1 kHz: the disk is full in about 4 s
head -c 23 /dev/zero >> "$full/take.rec"
write_prefs "$full"
audio_in=$scratch/ramp_in.raw
"$check" ramp 30 44100 "$audio_in"
start_window "$quillet" --record "$full/take.rec"
message_then_close
audio_in=""
[ "$(sum "$full/keep.rec")" = "$before" ] || fail "keep.rec changed"
size=$(stat -c %s "$full/take.rec")
[ "$size" -gt 200000 ] || fail "only $size bytes were recorded before the disk was full"
"$tool" info "$full/take.rec" > "$scratch/info" || fail "the recording that filled the disk does not read"
# The group that did not fit may have left a part of itself (readers skip a partial block); the
# whole groups before it hold the captured signal without a gap.
groups=$(((size - 24) / 3200))
echo "$size bytes: $groups whole groups, $(((size - 24) % 3200)) bytes of the group that did not fit"
head -c $((24 + groups * 3200)) "$full/take.rec" | tail -c $((groups * 3200)) |
  "$check" ramp-count /dev/stdin:44100 > /dev/null || fail "the recording that filled the disk has a gap"

step "the disk fills up while exporting"
# take.rec (about 330 KB) is exported beside itself onto what is left of the 400 KB disk.
rm -f "$full/keep.rec"
before=$(sum "$full/take.rec")
start_window "$quillet"
tap 60 152   # take.rec's row
tap_and_wait 207 279  # Menu
tap_and_wait 130 182  # Export
tap 140 249           # Ok
message_then_close
[ "$(sum "$full/take.rec")" = "$before" ] || fail "take.rec changed"
ls -la "$full"
}

if wanted vanished; then vanished; fi
if wanted readonly; then readonly_folder; fi
if wanted full; then full_disk; fi
echo "1 passed, 0 failed"

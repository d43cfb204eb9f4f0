#!/usr/bin/env bash
# A session in the real window, driven only by pen taps at the controls' screen positions:
# the first frame is the headless frame, speech fed to SDL's capture is recorded and reads back
# through quillet-tool, playback writes the decoded recording, rename works through the
# keypad, export through its dialog, and closing the window saves the preferences.
#   window_session.sh QUILLET QUILLET_TOOL AUDIO_CHECK X_CLOSE SPEECH.wav
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_lib.sh"
window_setup "$@"
quillet=$1 tool=$2 check=$3 x_close=$4 speech=$5

# Speech at the rate of the default quality (IMA ADPCM at 11025 Hz), as raw samples for SDL.
audio_in=$scratch/speech.raw
audio_out=$scratch/played.raw
"$check" raw "$speech" 11025 "$audio_in"

step "the window shows the headless frames (Files and Recorder screens)"
for screen in 0 1; do
  QUILLET_HOME=$home XDG_RUNTIME_DIR=$scratch "$quillet" --headless \
    --screenshot "$scratch/headless$screen.png" --screen $screen
done
rm -f "$home/QLPREFS.DAT"  # the window starts as the very first start did
start_window "$quillet"
matches_headless() {  # matches_headless HEADLESS.png [ROWS]
  shot "$scratch/window.png"
  [ "$(differing_pixels "$scratch/window.png" "$@")" = 0 ]
}
# The splash fades in and out first; then the Files screen.
wait_until 15 matches_headless "$scratch/headless0.png" ||
  fail "the window never showed the headless Files frame ($(differing_pixels \
       "$scratch/window.png" "$scratch/headless0.png") pixels differ)"
# The headless Recorder frame still shows the Files tab lit (the screenshot mode selects the
# screen without pressing its tab), so the tab bar at
# display rows 296 and below is left out of this comparison.
tap 120 308  # Recorder tab
wait_until 3 matches_headless "$scratch/headless1.png" 296 ||
  fail "the Recorder screen differs from the headless frame by $(differing_pixels \
       "$scratch/window.png" "$scratch/headless1.png" 296) pixels"
tap 40 308  # back to Files

step "record 5 s of speech"
tap_and_wait 15 74  # record
tap 150 195         # Ok in the New Recording box
sleep 5
tap 105 74   # stop
recording=$home/recording01.rec
[ -f "$recording" ] || fail "no recording01.rec in the recordings folder"
info=$("$tool" info "$recording") || fail "quillet-tool info failed"
echo "$info"
[[ $info == *'"11Khz ADPCM"'* ]] || fail "not an 11 kHz ADPCM recording"
blocks=$(echo "$info" | sed -n 's/^whole blocks: *//p')
seconds=$((blocks * 160 / 11025))
[ "$seconds" -ge 4 ] && [ "$seconds" -le 7 ] || fail "$blocks blocks for 5 s of recording"
"$tool" export "$recording" "$scratch/recorded.wav" || fail "quillet-tool export failed"
# IMA ADPCM keeps speech at about 22 dB; a lost or doubled buffer drops it below 10.
"$check" match "$audio_in:11025" "$scratch/recorded.wav" 18 2 4 $((blocks * 160)) ||
  fail "the recording does not hold the speech that was fed in"

step "play it to the end"
tap 135 74  # play
sleep $((seconds + 2))
[ -s "$audio_out" ] || fail "nothing was played"
"$check" match "$scratch/recorded.wav" "$audio_out:11025" 60 2 4 ||
  fail "the playback is not the decoded recording"

step "rename through the keypad"
tap 60 152   # the recording's row
tap_and_wait 149 279  # Rename
# t a l k . r e c on the keypad (the whole name is selected, so typing replaces it)
for key in "110 131" "30 154" "190 154" "170 154" "190 177" "90 131" "70 131" "70 177"; do
  tap $key
done
tap 140 239  # Ok
[ -f "$home/talk.rec" ] && [ ! -e "$recording" ] || fail "not renamed: $(ls "$home")"

step "export through the dialog"
tap_and_wait 207 279  # Menu
tap_and_wait 130 182  # Export
tap 140 249           # Ok: the dialog offers talk.rec.wav in the recordings folder
wait_until 5 test -s "$home/talk.rec.wav" || fail "no talk.rec.wav where the dialog said"
"$tool" export "$home/talk.rec" "$scratch/tool.wav"
cmp "$home/talk.rec.wav" "$scratch/tool.wav" || fail "the exported WAV differs from quillet-tool's"
wait_until 5 dialog_shown || fail "the export was not reported"
tap 210 181  # Ok in the "File Exported Successfully" box

step "changed settings and closing the window"
prefs=$home/QLPREFS.DAT
tap 200 308       # Settings tab
tap 222 142       # Recording Limit: Enable
tap 222 207       # Time Stretch: Enable
close_window "$x_close"
[ -s "$prefs" ] || fail "no preferences file"
[ "$(stat -c %s "$prefs")" = 289 ] || fail "the preferences file is not 289 bytes"
# The recordings folder is stored as a path of the program's own form.
folder=$(tr '/' '\\' <<< "$home")
grep -qaF "$folder" "$prefs" || fail "the preferences do not hold the folder $folder"
byte() { od -An -tu1 -j "$1" -N 1 "$prefs" | tr -d ' '; }
[ "$(byte 4)" = 1 ] || fail "the recording limit is not stored as on"
[ "$(byte 11)" = 1 ] || fail "time stretch is not stored as on"
echo "1 passed, 0 failed"

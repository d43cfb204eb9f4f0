#!/usr/bin/env bash
# SDL smoke test under Xvfb: the probe program opens its window, presents frames and exits
# cleanly both when it closes itself (the close message after 40 frames) and when it is told to
# terminate from outside (which reaches it as the close message too); it keeps drawing while
# another window has the keyboard focus and pauses only while its window is hidden. Needs
# xdotool and xmessage (x11-utils).
#   sdl_smoke.sh PROBE
set -euo pipefail
export TMPDIR_PROBE=$(mktemp -d)
trap 'rm -rf "$TMPDIR_PROBE"' EXIT
# A runtime folder of its own, so that the single-instance lock of a probe run elsewhere at the
# same time does not turn this one away.
export XDG_RUNTIME_DIR=$TMPDIR_PROBE
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS="suppressions=$here/lsan_host_libraries.supp:print_suppressions=0"

fail() { echo "FAIL: $*"; exit 1; }

echo "== closes itself after 40 frames"
out=$(xvfb-run -a -s "-screen 0 800x800x24" "$probe" --scale 2 --frames 40) || fail "exit code $?: $out"
echo "$out"
[[ $out == *"frames=40 "* && $out == *"exit=close"* ]] || fail "unexpected report: $out"

echo "== window of 480x640, closed from outside"
rc=0
out=$(xvfb-run -a -s "-screen 0 800x800x24" bash -c '
  probe=$1
  "$probe" --scale 2 > "$TMPDIR_PROBE/report" &
  pid=$!
  geometry=""
  for _ in $(seq 1 100); do
    if command -v xwininfo > /dev/null; then
      geometry=$(xwininfo -name QuilletProbe 2> /dev/null | grep -E "Width|Height" | tr -s " " | tr "\n" " ") || true
      [ -n "$geometry" ] && break
    else
      geometry="(xwininfo missing: geometry not checked)"
      sleep 1
      break
    fi
    sleep 0.1
  done
  sleep 0.5
  kill -TERM "$pid"
  wait "$pid"
  echo "geometry: $geometry"
  cat "$TMPDIR_PROBE/report"
' _ "$probe" 2>&1) || rc=$?
echo "$out"
[ $rc -eq 0 ] || fail "exit code $rc"
[[ $out == *"Width: 480"*"Height: 640"* || $out == *"xwininfo missing"* ]] || fail "no 480x640 window"
[[ $out == *"exit=window"* ]] || fail "the probe did not end through its window's close"
[[ $out =~ frames=([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || fail "no frames presented"
echo "== keeps drawing while another window has the focus, stops only while hidden"
# Two runs of 4 s, each with a second window (xmessage) on the screen. In the first, the other
# window takes the keyboard focus after 1 s and keeps it: the probe must go on drawing and never
# be deactivated. In the second, the probe's window is unmapped after 1 s and mapped again 1 s
# later: the probe must be deactivated and activated again once each.
rc=0
out=$(xvfb-run -a -s "-screen 0 800x800x24" bash -c '
  probe=$1
  find() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
  # Waits for the probe; one that has not ended after 10 s (it stopped drawing, so its clock
  # never ran out) is told to close from outside.
  finish() {
    for _ in $(seq 1 100); do kill -0 "$1" 2> /dev/null || break; sleep 0.1; done
    kill -TERM "$1" 2> /dev/null || true
    wait "$1" || true
  }
  xmessage -title QuilletOther -geometry 120x40+600+600 other &
  other_pid=$!
  other=$(find QuilletOther)

  "$probe" --scale 2 --seconds 4 > "$TMPDIR_PROBE/focus" &
  pid=$!
  window=$(find QuilletProbe)
  xdotool windowfocus --sync "$window"
  sleep 1
  xdotool windowfocus --sync "$other"
  [ "$(xdotool getwindowfocus)" = "$other" ] && echo "focus: other window" || echo "focus: not moved"
  finish "$pid"
  echo "focus run: $(cat "$TMPDIR_PROBE/focus")"

  "$probe" --scale 2 --seconds 4 > "$TMPDIR_PROBE/hidden" &
  pid=$!
  window=$(find QuilletProbe)
  sleep 1
  xdotool windowunmap --sync "$window"
  sleep 1
  xdotool windowmap --sync "$window"
  finish "$pid"
  echo "hidden run: $(cat "$TMPDIR_PROBE/hidden")"
  kill "$other_pid" 2> /dev/null || true
' _ "$probe" 2>&1) || rc=$?
echo "$out"
[ $rc -eq 0 ] || fail "exit code $rc"
[[ $out == *"focus: other window"* ]] || fail "the other window did not take the focus"
focus_run=$(grep "^focus run: " <<< "$out" || true)
[[ $focus_run =~ frames=([0-9]+)\ shown=([0-9]+).*\ deactivations=([0-9]+) ]] ||
  fail "no report of the focus run"
# 4 s at 20 frames a second: about 80. Frames that stopped at the focus change leave about 20.
[ "${BASH_REMATCH[1]}" -ge 50 ] || fail "only ${BASH_REMATCH[1]} frames while another window had the focus"
[ "${BASH_REMATCH[2]}" -ge 50 ] || fail "only ${BASH_REMATCH[2]} presents reached the window"
[ "${BASH_REMATCH[3]}" -eq 0 ] || fail "losing the focus deactivated the program"
[[ $(grep "^hidden run: " <<< "$out") == *" activations=1 deactivations=1 "* ]] ||
  fail "hiding and showing the window must deactivate and activate the program once each"
echo "1 passed, 0 failed"

#!/usr/bin/env bash
# SDL smoke test under Xvfb: the probe program opens its window, presents frames and exits
# cleanly both when it closes itself (the close message after 40 frames) and when it is told to
# terminate from outside (which reaches it as the close message too).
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
echo "1 passed, 0 failed"

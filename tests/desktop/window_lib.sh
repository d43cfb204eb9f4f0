# Shared by the window tests: an X display of their own (Xvfb, no window manager), the program
# started in an SDL window at scale 2 with SDL's disk audio driver, and pen input through
# xdotool at display coordinates (display pixel (x, y) is window pixel (2x, 2y)).
# Source it, then call window_setup "$@" first.

fail() { echo "FAIL: $*"; exit 1; }
# ImageMagick's own convert, even where a wrapper of that name comes first on PATH: the pixel
# comparisons need the pictures exactly as they are.
if [ -x /usr/bin/convert ]; then convert() { /usr/bin/convert "$@"; }; fi
step() { echo "== $*"; }

# window_setup: re-runs the calling script under xvfb-run when there is no display of its own
# yet, checks the tools, and makes the scratch folder ($scratch) that the exit removes.
window_setup() {
  for tool in xvfb-run xdotool import compare convert; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is missing"; exit 77; }
  done
  if [ -z "${QUILLET_WINDOW_TEST_DISPLAY:-}" ]; then
    # xvfb-run -a alone picks the first free display, and two tests starting together can
    # pick the same one; each test starts its search at a number of its own.
    exec xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 800x800x24" \
      env QUILLET_WINDOW_TEST_DISPLAY=1 bash "$0" "$@"
  fi
  # A sanitizer build of the program must not fail on what the X and audio libraries keep.
  export LSAN_OPTIONS="suppressions=$here/../display/lsan_host_libraries.supp:print_suppressions=0"
  scratch=$(mktemp -d)
  program_pid=""
  trap 'window_cleanup' EXIT
  home=$scratch/home
  runtime=$scratch/runtime
  mkdir -p "$home" "$runtime"
  chmod 700 "$runtime"
}

window_cleanup() {
  # QUILLET_WINDOW_TEST_KEEP=FOLDER keeps the scratch files (screenshots, logs) for a look.
  if [ -n "${QUILLET_WINDOW_TEST_KEEP:-}" ]; then
    mkdir -p "$QUILLET_WINDOW_TEST_KEEP" && cp -r "$scratch"/. "$QUILLET_WINDOW_TEST_KEEP"/ || true
  fi
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2> /dev/null; then
    kill -KILL "$program_pid" 2> /dev/null || true
    wait "$program_pid" 2> /dev/null || true
  fi
  rm -rf --one-file-system "$scratch"
}

# start_window QUILLET [ARGS...]: starts the program in a window with the environment of the
# scratch folder and waits until it is past its splash (unless splash_wait=no); sets
# program_pid, window, wx, wy (the window's position on the screen).
start_window() {
  local program=$1; shift
  if [ ! -f "$scratch/tabs.png" ]; then
    # The tab bar at the bottom of the Files screen, as the headless program draws it: once the
    # window shows it, the splash is over.
    mkdir -p "$scratch/reference"
    QUILLET_HOME=$scratch/reference XDG_RUNTIME_DIR=$scratch/reference "$program" --headless \
      --screenshot "$scratch/reference/files.png" --screen 0 || fail "no headless frame"
    convert "$scratch/reference/files.png" -scale 200% -crop 480x48+0+592 +repage \
      "$scratch/tabs.png"
  fi
  QUILLET_HOME=$home XDG_RUNTIME_DIR=$runtime SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILEIN=${audio_in:-/dev/null} SDL_DISKAUDIOFILE=${audio_out:-/dev/null} \
    "$program" --scale 2 "$@" > "$scratch/program.log" 2>&1 &
  program_pid=$!
  window=""
  local code
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" --name '^Quillet$' 2> /dev/null |
             head -1) || true
    [ -n "$window" ] && break
    if ! kill -0 "$program_pid" 2> /dev/null; then
      code=0
      wait "$program_pid" || code=$?
      program_pid=""
      cat "$scratch/program.log"
      ls -la "$runtime"
      fail "the program ended with $code before it showed a window"
    fi
    sleep 0.1
  done
  [ -n "$window" ] || { cat "$scratch/program.log"; fail "no Quillet window appeared in 30 s"; }
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X
  wy=$Y
  [ "$WIDTH" = 480 ] && [ "$HEIGHT" = 640 ] || fail "window of ${WIDTH}x$HEIGHT, not 480x640"
  [ "${splash_wait:-yes}" = no ] || wait_until 20 tabs_shown ||
    fail "the window never got past its splash"
}

tabs_shown() {
  shot "$scratch/now.png"
  convert "$scratch/now.png" -crop 480x48+0+592 +repage "$scratch/now_tabs.png"
  [ "$(compare -metric AE "$scratch/now_tabs.png" "$scratch/tabs.png" null: 2>&1 || true)" = 0 ]
}

# tap_and_wait X Y: a tap that opens something; waits until the window shows a change.
tap_and_wait() {
  shot "$scratch/before.png"
  tap "$1" "$2"
  wait_until 5 changed_since "$scratch/before.png" || fail "nothing happened on the tap at $1,$2"
}
changed_since() {
  shot "$scratch/now.png"
  local differing
  differing=$(compare -metric AE "$scratch/now.png" "$1" null: 2>&1 || true)
  [ "${differing%%.*}" -gt 500 ]
}

# tap X Y: the pen at display coordinates.
tap() {
  xdotool mousemove $((wx + 2 * $1 + 1)) $((wy + 2 * $2 + 1)) click 1
  sleep 0.3
}

# shot FILE: the window's pixels as a PNG.
shot() { import -window "$window" "$1"; }

# differing_pixels WINDOW.png HEADLESS.png [ROWS]: how many pixels of the window differ from the
# headless frame scaled by 2 (only the top ROWS display rows when given).
differing_pixels() {
  local crop=()
  [ -n "${3:-}" ] && crop=(-crop "480x$((2 * $3))+0+0" +repage)
  convert "$2" -scale 200% "${crop[@]}" "$scratch/scaled.png"
  convert "$1" "${crop[@]}" "$scratch/cropped.png"
  compare -metric AE "$scratch/cropped.png" "$scratch/scaled.png" null: 2>&1 || true
}

# wait_until SECONDS COMMAND...: polls the command every 0.1 s.
wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# dialog_shown: a message box is open (its dark grey face covers a good part of the window).
dialog_shown() {
  shot "$scratch/dialog.png"
  local differing
  differing=$(convert "$scratch/dialog.png" -fill "rgb(66,69,66)" -colorize 100 \
    "$scratch/face.png" && compare -metric AE -fuzz 4% "$scratch/dialog.png" \
    "$scratch/face.png" null: 2>&1) || true
  [ $((480 * 640 - ${differing%%.*})) -gt 20000 ]
}

# close_window X_CLOSE: asks the window to close as a window manager does and waits for the
# program to end; fails unless it ends with 0.
close_window() {
  "$1" "$window" || fail "could not ask the window to close"
  wait_until 10 bash -c "! kill -0 $program_pid 2> /dev/null" || fail "the window did not close"
  local code=0
  wait "$program_pid" || code=$?
  program_pid=""
  [ $code = 0 ] || { cat "$scratch/program.log"; fail "the program ended with $code"; }
}

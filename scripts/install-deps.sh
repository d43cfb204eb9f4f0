#!/usr/bin/env bash
# Installs the Debian packages Quillet needs that are not installed yet.
#   install-deps.sh run    what building and running the program needs
#   install-deps.sh test   that, plus what the tests, sanitizer and fuzz builds need
set -euo pipefail

run_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsoundtouch-dev libstb-dev libsndfile1-dev libsamplerate0-dev
)
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgsm1-dev
  xvfb xauth x11-utils
  locales
  desktop-file-utils shared-mime-info
  xdotool imagemagick man-db dpkg-dev
)

wanted=("${run_packages[@]}")
if [ "${1:-run}" = test ]; then
  wanted+=("${test_packages[@]}")
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

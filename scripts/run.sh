#!/usr/bin/env bash
# Installs what is missing, builds Quillet (Release) and starts the recorder. Arguments go to the
# program (e.g. --headless, --size 240x240, --scale 3, a recording to play).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF \
      -DQUILLET_BENCH=OFF > /dev/null
cmake --build build/release --parallel
exec build/release/app/quillet "$@"

#!/usr/bin/env bash
# Installs what is missing, builds Quillet (Release) and runs it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF \
      -DQUILLET_BENCH=OFF > /dev/null
cmake --build build/release --parallel
if [ $# -eq 0 ]; then set -- --help; fi
exec build/release/tools/quillet_tool/quillet-tool "$@"

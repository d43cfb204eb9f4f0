#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test suite three ways:
#   ThreadSanitizer (the threaded suites), AddressSanitizer+UndefinedBehaviorSanitizer with a
#   short libFuzzer run of every fuzz target, and the plain Release build with all suites.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
ctest_args=(--output-on-failure --parallel "$jobs" --timeout 900)

configure() {  # configure DIR [cmake args...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" > /dev/null
}

echo "== ThreadSanitizer: threaded suites"
configure build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_SANITIZE=thread \
  -DQUILLET_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/tsan --parallel "$jobs"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan -L threaded "${ctest_args[@]}"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer, with fuzz runs"
configure build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_SANITIZE=address \
  -DQUILLET_FUZZ=ON -DQUILLET_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build/asan --parallel "$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  ctest --test-dir build/asan "${ctest_args[@]}"

echo "== Release: all suites"
configure build/release -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --parallel "$jobs"
ctest --test-dir build/release "${ctest_args[@]}"

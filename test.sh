#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the window tests run offscreen): first
# in a second build with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), then in
# the normal build, whose ctest summary is the last thing printed. Fails when either fails.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh

export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DLUMIVEX_SANITIZE=ON \
    -DLUMIVEX_BUILD_BENCHMARKS=OFF
cmake --build build-asan
sanitized=0
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1}" \
UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    ctest --test-dir build-asan --output-on-failure -j2 || sanitized=$?

ctest --test-dir build --output-on-failure -j2
exit "$sanitized"

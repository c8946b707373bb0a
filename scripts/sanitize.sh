#!/usr/bin/env bash
# Builds a Debug tree with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs
# every test there (the screenshot generators excepted, as in ./test). The first finding stops the test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# In batches like the main tree: on a machine of two cores, compiling every file alone under the
# sanitizers took most of CI's time. `-DDROVANA_UNITY_BUILD=OFF` in any build folder still shows a file
# that leans on another's includes.
# -O1 keeps the instrumented tests fast enough for CI and the reports still point at the right lines.
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
[ -f build-sanitize/build.ninja ] || cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DDROVANA_BENCHMARKS=OFF
cmake --build build-sanitize
export QT_QPA_PLATFORM=offscreen
# Leaks are checked as well: the suite runs clean under LeakSanitizer with Qt and fontconfig as they are.
# Should a library's own cache ever show up, it goes into a suppression file here, not the check off.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -LE screenshots "$@"

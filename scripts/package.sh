#!/usr/bin/env bash
# Builds the Debian package of Drovana from a Release build in build-release/ and prints its path (the only
# line on standard output).
set -euo pipefail
cd "$(dirname "$0")/.."
{
  scripts/deps.sh
  [ -f build-release/build.ninja ] ||
    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDROVANA_BENCHMARKS=OFF
  # Only what the package holds: the programs, the program folder and the changelog.
  cmake --build build-release --target drovana quendril drovana_templates drovana_manual drovana_changelog
} >&2
rm -f build-release/drovana_*.deb
(cd build-release && cpack -G DEB >&2)
ls "$PWD"/build-release/drovana_*.deb

#!/usr/bin/env bash
# Builds the Debian package of Drovana from a Release build in build-release/ and prints its path (the only
# line on standard output).
set -euo pipefail
cd "$(dirname "$0")/.."
{
  scripts/deps.sh
  # Debian's hardening flags (stack protector, _FORTIFY_SOURCE=2, format checks, full RELRO with
  # BIND_NOW), as Debian builds its own packages; the program reads files from shared folders. Without -g
  # (the packaged programs are stripped) and without the checkout's path, so that the compiler cache serves
  # any checkout. Given at every configure, so that an older tree takes them too.
  flags() {
    DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=-fixfilepath,-fixdebugpath" \
      DEB_CXXFLAGS_MAINT_STRIP=-g dpkg-buildflags --get "$1"
  }
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDROVANA_BENCHMARKS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
  # Only what the package holds: the programs, the program folder, the documents and manual pages.
  cmake --build build-release --target drovana quendril drovana_templates drovana_manual drovana_package_docs
} >&2
rm -f build-release/drovana_*.deb
(cd build-release && cpack -G DEB >&2)
ls "$PWD"/build-release/drovana_*.deb

#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format missing: format not checked" >&2; exit 0; }
# The files git tracks and the new ones it does not ignore, so a file not yet added is checked too.
files() {
  git ls-files --cached --others --exclude-standard --deduplicate -- '*.cpp' '*.h' 2>/dev/null ||
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print
}
# One clang-format per batch of files, the batches side by side; a batch names each file it would change.
bad=$(files | xargs -P "$(nproc)" -n 16 sh -c 'for f; do [ -e "$f" ] || continue; clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' _)
if [ -n "$bad" ]; then
  echo "Not formatted (run clang-format -i on them):" >&2
  printf '  %s\n' $bad >&2
  exit 1
fi

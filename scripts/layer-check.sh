#!/usr/bin/env bash
# Fails when a file includes a layer above its own: platform/ knows nothing of the program, core/ nothing
# of the main window, the editors or the reports.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
check() { # folder, forbidden include prefixes...
  local folder=$1; shift
  local pattern
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "$*"))/"
  if grep -rnE "$pattern" "$folder" --include='*.cpp' --include='*.h'; then
    echo "^ $folder/ includes a layer above it" >&2
    status=1
  fi
}
check platform core mainwindow editors reports enginecfg drovana
check core mainwindow editors reports drovana
exit $status

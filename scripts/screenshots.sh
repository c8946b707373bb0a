#!/usr/bin/env bash
# Renders the main window of the sample company on every section and list page into PNG files:
# $DROVANA_SHOTS, else /tmp/drovana-shots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >&2
export DROVANA_SHOTS="${DROVANA_SHOTS:-/tmp/drovana-shots}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$DROVANA_SHOTS"
build/bin/test_mainwindow --gtest_filter='MainWindowTest.ScreenshotsOfEveryPage'
echo "Pictures in $DROVANA_SHOTS" >&2

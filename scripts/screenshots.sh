#!/usr/bin/env bash
# Renders the main window of the sample company on every section and list page, and the dialogs, into
# PNG files: $DROVANA_SHOTS, else /tmp/drovana-shots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >&2
export DROVANA_SHOTS="${DROVANA_SHOTS:-/tmp/drovana-shots}"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$DROVANA_SHOTS"
ctest --test-dir build --output-on-failure -L screenshots
# The charts, drawn by a test of the default run that saves its pictures when asked.
build/bin/test_mainwindow --gtest_filter='MainWykresyTest.EachChartDrawsTheSampleDataOfThisYear'
# The report preview, and the pages of a report written to PDF.
build/bin/test_platform_report --gtest_filter='PreviewTest.TurnsPages*:PdfTest.*'
pdftoppm -r 60 -png "$DROVANA_SHOTS/lista.pdf" "$DROVANA_SHOTS/lista"
echo "Pictures in $DROVANA_SHOTS" >&2

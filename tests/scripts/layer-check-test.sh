#!/usr/bin/env bash
# The layer check on a small tree: a clean tree passes, and each planted include fails it.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/layer-check.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

plant() { # file, included header
    mkdir -p "$work/$(dirname "$1")"
    printf '#pragma once\n#include "%s"\n' "$2" >"$work/$1"
}
clean_tree() {
    rm -rf "${work:?}"/*
    plant platform/os/Folders.h "platform/os/Paths.h"
    plant platform/engine/Query.h "platform/os/Folders.h"
    plant platform/ui/DBGrid.h "platform/engine/Query.h"
    plant platform/report/Report.h "platform/ui/DBGrid.h"
    plant core/uDataBase.h "platform/report/Report.h"
    plant core/uDataBase.cpp "core/uDefinicje.h"
    plant editors/uKoszty.h "core/uDataBase.h"
    plant reports/uRaporty.h "core/uDataBase.h"
    plant mainwindow/uMain.h "editors/uKoszty.h"
    plant mainwindow/uMain.cpp "reports/uRaporty.h"
    plant enginecfg/uConfigBDE.h "platform/ui/DBGrid.h"
}

failures=0
clean_tree
if ! "$check" "$work" 2>"$work.log"; then
    echo "FAIL: the clean tree is refused:" && cat "$work.log"
    failures=1
fi

# planted file, its include: each must be refused
while read -r file include; do
    clean_tree
    plant "$file" "$include"
    if "$check" "$work" 2>/dev/null; then
        echo "FAIL: $file including $include passes"
        failures=1
    fi
done <<'PLANTS'
platform/os/Shell.h platform/engine/Query.h
platform/engine/Sqlite.h platform/ui/DBGrid.h
platform/ui/Grid.h platform/report/Report.h
platform/net/HttpDownload.h platform/os/Folders.h
platform/report/Texts.h core/uDataBase.h
core/uLogin.cpp mainwindow/uMain.h
core/uTabele.h editors/uKoszty.h
editors/uNaprawy.cpp reports/uRaporty.h
reports/uWykresy.cpp editors/uKoszty.h
reports/uWykresy.h mainwindow/uMain.h
enginecfg/uConfigBDE.cpp core/uDataBase.h
enginecfg/uConfigBDE.cpp platform/report/Report.h
core/uDefinicje.cpp core/uDataBase.h
PLANTS
rm -f "$work.log"
exit $failures

#!/usr/bin/env bash
# Fails when a file includes a folder its layer may not use, or when two units of one folder include
# each other. The layers, lowest first: platform/os, platform/engine, platform/ui, platform/report (each over
# the ones before it) and platform/net (alone); core over platform; editors and reports over core, never
# each other; mainwindow over those; enginecfg over the platform's engine, os and ui only.
# Usage: layer-check.sh [source root] (the checkout by default).
set -euo pipefail
cd "${1:-"$(dirname "$0")/.."}"
status=0

platform="platform/os platform/engine platform/ui platform/report platform/net"
program="core editors reports mainwindow"
# Folders whose units never include each other in pairs (the report module and its variables, and the
# engine's paired classes, still do).
circle_free=" core editors mainwindow "
# folder: the folders it may include
declare -A allowed=(
    [platform/os]="platform/os"
    [platform/engine]="platform/engine platform/os"
    [platform/ui]="platform/ui platform/engine platform/os"
    [platform/report]="platform/report platform/ui platform/engine platform/os"
    [platform/net]="platform/net"
    [core]="core $platform"
    [editors]="editors core $platform"
    [reports]="reports core $platform"
    [mainwindow]="$program $platform"
    [enginecfg]="enginecfg platform/engine platform/os platform/ui"
    [drovana]="$program $platform"
    [tools]="tools core $platform"
)

# file:line:folder/header of every include of the program's own folders
includes() {
    grep -rnoE --include='*.cpp' --include='*.h' \
        '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](platform/[a-z]+|[a-z]+)/[^">]+' "$1" |
        sed -E 's/:[^:"<]*["<]/:/' || true
}

for folder in $(printf '%s\n' "${!allowed[@]}" | sort); do
    [[ -d $folder ]] || continue
    found=$(includes "$folder")
    # Includes of folders the layer may not use.
    if ! awk -F: -v allowed="${allowed[$folder]}" -v folder="$folder" '
        BEGIN { n = split(allowed, a, " "); known = "^(platform/[a-z]+|core|editors|reports|mainwindow|enginecfg|drovana|tools)/" }
        $3 ~ known {
            ok = 0
            for (i = 1; i <= n; ++i) if (index($3, a[i] "/") == 1) ok = 1
            if (!ok) { print $1 ":" $2 ": includes " $3 ", outside what " folder "/ may use" > "/dev/stderr"; bad = 1 }
        }
        END { exit bad }' <<<"$found"; then
        status=1
    fi
    # A unit is a header and its source of the same name; a unit that includes another of its folder
    # which includes it back is a circle.
    [[ $circle_free == *" $folder "* ]] || continue
    edges=$(awk -F: -v folder="$folder" '
        index($3, folder "/") == 1 && $3 ~ /\.h$/ {
            from = $1; sub(/\.(cpp|h)$/, "", from); to = $3; sub(/\.h$/, "", to)
            if (from != to && substr(to, length(folder) + 2) !~ /\//) print from, to
        }' <<<"$found" | sort -u)
    if [[ -n $edges ]]; then
        circles=$(awk 'NR == FNR { e[$1 " " $2] = 1; next } ($2 " " $1) in e && $1 < $2 { print "  " $1 " <-> " $2 }' \
            <(echo "$edges") <(echo "$edges"))
        if [[ -n $circles ]]; then
            echo "units of $folder/ that include each other:" >&2
            echo "$circles" >&2
            status=1
        fi
    fi
done
exit $status

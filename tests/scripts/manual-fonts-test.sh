#!/usr/bin/env bash
# The manual embeds exactly the fonts the package's copyright file names, each from a package that
# scripts/deps.sh installs, whatever fonts the machine prefers: it is rendered as the build renders it and
# once more with fontconfig preferring other families for every generic name.
#   manual-fonts-test.sh <genmanual> <Manual.html> <copyright> <deps.sh>
set -euo pipefail
genmanual=$1 html=$2 copyright=$3 deps=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/fonts.conf" <<'EOF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>sans-serif</family><prefer><family>Nimbus Sans</family></prefer></alias>
  <alias binding="strong"><family>serif</family><prefer><family>Nimbus Roman</family></prefer></alias>
  <alias binding="strong"><family>monospace</family><prefer><family>Noto Sans Mono</family><family>Nimbus Mono PS</family></prefer></alias>
  <alias binding="strong"><family>Courier New</family><prefer><family>Noto Sans Mono</family><family>Nimbus Mono PS</family></prefer></alias>
</fontconfig>
EOF

# The PostScript names the copyright file lists in brackets after each font.
named=$(grep -o '(DejaVu[A-Za-z-]*)' "$copyright" | tr -d '()' | sort -u)
# What deps.sh installs, with what those packages pull in.
installed=$(sed -n '/^packages=(/,/^)/p' "$deps" | tr -s ' ()' '\n' | grep -v '^packages=$' | grep . || true)
pulled=$(for p in $installed; do
    dpkg-query -W -f='${Depends}\n' "$p" 2>/dev/null | tr ',|' '\n\n' | sed 's/(.*//; s/ //g'
done)
status=0
for config in "" "$work/fonts.conf"; do
    pdf="$work/Manual.pdf"
    if [ -n "$config" ]; then
        FONTCONFIG_FILE=$config QT_QPA_PLATFORM=offscreen "$genmanual" "$html" "$pdf" 2>/dev/null
    else
        QT_QPA_PLATFORM=offscreen "$genmanual" "$html" "$pdf" 2>/dev/null
    fi
    embedded=$(pdffonts "$pdf" | tail -n +3 | awk '{ print $1 }' | sed 's/^[A-Z]\{6\}+//' | sort -u)
    if [ "$embedded" != "$named" ]; then
        echo "fontconfig ${config:-of the machine}: the manual embeds" $embedded "; the copyright file names" $named
        status=1
    fi
    for font in $embedded; do
        file=$(fc-list ":postscriptname=$font" file | head -n 1 | sed 's/: *$//')
        package=$(dpkg -S "$file" 2>/dev/null | cut -d: -f1 | head -n 1)
        if [ -z "$package" ] || ! printf '%s\n' $installed $pulled | grep -qx "$package"; then
            echo "$font ($file) comes from ${package:-no package}, which scripts/deps.sh does not install"
            status=1
        fi
    done
done
exit $status

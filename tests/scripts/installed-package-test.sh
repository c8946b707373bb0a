#!/usr/bin/env bash
# The installed program writes nothing into its program folder. Unpacks the package into a temporary
# root, makes the root read-only and, as a user who owns none of it, runs there:
# - a whole session (test_installed, put into the package's bin/ so that it finds the program folder as
#   the installed drovana does): the first run with the sample company, login, costs, a report to PDF, a
#   list to CSV, the deadline check, log-out;
# - the packaged drovana itself, which must still be waiting at its first-run window after a few seconds.
# Before that, the packaged programs must carry Debian's hardening: position independent, full RELRO with
# immediate binding, and a stack protector.
# Usage: installed-package-test.sh <package.deb> <test_installed binary>
set -euo pipefail
deb=$(realpath "$1")
test_binary=$(realpath "$2")
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in drovana quendril; do
  binary=$root/usr/bin/$program
  # grep reads all (no -q), so that readelf never ends on a closed pipe.
  if ! readelf -hW "$binary" | grep 'Type: *DYN' >/dev/null || ! readelf -lW "$binary" | grep GNU_RELRO >/dev/null ||
    ! readelf -dW "$binary" | grep 'FLAGS.*NOW' >/dev/null ||
    ! readelf --dyn-syms -W "$binary" | grep __stack_chk_fail >/dev/null; then
    echo "the packaged $program is not built with the hardening flags" >&2
    exit 1
  fi
done
cp "$test_binary" "$root/usr/bin/test_installed"
chmod -R a-w "$root"
mkdir "$work/home" "$work/tmp"

# Root writes through any permission, so root runs the programs as nobody.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work/home" "$work/tmp"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
in_root() {
  (cd "$work/home" && env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" DROVANA_HOME="$work/home" \
    QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 "${as_user[@]}" "$@")
}
if in_root touch "$root/usr/share/drovana/probe" 2>/dev/null; then
  echo "the unpacked program folder is writable" >&2
  exit 1
fi

in_root "$root/usr/bin/test_installed"

status=0
in_root timeout 5 "$root/usr/bin/drovana" || status=$?
if [ "$status" -ne 124 ]; then
  echo "the packaged drovana ended with $status instead of waiting at its first-run window" >&2
  exit 1
fi
if [ -e "$work/home/debug/error.txt" ]; then
  cat "$work/home/debug/error.txt" >&2
  exit 1
fi
echo "installed package: the session ran from a read-only program folder"

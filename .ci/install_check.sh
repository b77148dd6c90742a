#!/usr/bin/env bash
# The installed course: `cmake --install` into a fresh prefix gives a
# working, stripped executable, a manual page that shows the options, a
# valid desktop entry with its square icons, and no other files.
#   install_check.sh BUILD_DIR
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
data=$(mktemp -d)
trap 'rm -rf "$prefix" "$data"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
"$prefix/bin/algebra" --version | grep -q '^algebra [0-9]'
echo '"ann" <Enter> "lee" <Enter>' > "$data/keys.txt"
(cd "$data" && "$prefix/bin/algebra" --headless --start TAMRI1 --keys keys.txt --data-dir .)
test -s "$data/STUDENTS.DAT"
page="$prefix/share/man/man1/algebra.1"
test -s "$page"
if command -v man >/dev/null; then
  MANWIDTH=100 man -l "$page" 2>/dev/null | grep -q -- '--data-dir'
else
  grep -q 'data\\-dir' "$page"
fi
if readelf -S "$prefix/bin/algebra" | grep -q -e '\.debug_' -e '\.symtab'; then
  echo "the installed executable is not stripped" >&2
  exit 1
fi
# The PNG icon is 256 x 256 (the IHDR's width and height words).
icon="$prefix/share/icons/hicolor/256x256/apps/algebra.png"
test "$(od -An -j16 -N8 -tx1 "$icon" | tr -d ' \n')" = "0000010000000100"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/algebra.svg"
test -s "$prefix/share/doc/algebra/README.md"
installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
expected="./bin/algebra ./share/applications/algebra.desktop ./share/doc/algebra/README.md \
./share/icons/hicolor/256x256/apps/algebra.png ./share/icons/hicolor/scalable/apps/algebra.svg \
./share/man/man1/algebra.1 "
if [ "$installed" != "$expected" ]; then
  echo "installed: $installed" >&2
  echo "expected:  $expected" >&2
  exit 1
fi
desktop-file-validate "$prefix/share/applications/algebra.desktop"
echo "installed course checked"

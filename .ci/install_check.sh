#!/usr/bin/env bash
# The installed course: `cmake --install` into a fresh prefix gives a
# working executable, a manual page that shows the options and a valid
# desktop entry with its icon.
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
test -s "$prefix/share/pixmaps/algebra.png"
test -s "$prefix/share/doc/algebra/README.md"
desktop-file-validate "$prefix/share/applications/algebra.desktop"
echo "installed course checked"

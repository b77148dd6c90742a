#!/usr/bin/env bash
# The installed course: `cmake --install` into a fresh prefix gives a
# working, stripped executable, a manual page that shows the options and
# where the records are, a valid desktop entry for each volume whose
# command starts that volume with the records in the user's data
# directory, the square icons, the README with the guides of docs/, and
# no other files. And from a fresh clone, what .ci/setup builds is all that
# `cmake --install` takes from the build tree, so the install steps work
# after it.
#   install_check.sh BUILD_DIR
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
prefix=$(mktemp -d)
data=$(mktemp -d)
fresh=$(mktemp -d)
trap 'rm -rf "$prefix" "$data" "$fresh"' EXIT

# A fresh tree, configured for ninja only to ask it: the last command that
# makes each file the installation copies from the tree must be among the
# commands that building .ci/setup's targets runs.
read -r -a setup_targets <<<"$(sed -n 's/^build_targets=(\(.*\))$/\1/p' "$source_dir/.ci/setup")"
[ "${#setup_targets[@]}" -gt 0 ] || { echo ".ci/setup names no build targets"; exit 1; }
cmake -S "$source_dir" -B "$fresh" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$fresh" -t commands "${setup_targets[@]}" >"$fresh/setup_commands.txt"
installed_from_tree=$(find "$fresh" -name cmake_install.cmake -exec grep -ho "\"$fresh/[^\"\$]*\"" {} + |
                      tr -d '"' | grep -v '/cmake_install\.cmake$' | sort -u)
[ -n "$installed_from_tree" ] || { echo "no installed file found in the build tree's install scripts"; exit 1; }
for file in $installed_from_tree; do
  made_by=$(ninja -C "$fresh" -t commands "${file#"$fresh"/}" | tail -n 1)
  grep -qxF -- "$made_by" "$fresh/setup_commands.txt" ||
    { echo ".ci/setup (${setup_targets[*]}) does not build ${file#"$fresh"/}, which cmake --install copies"; exit 1; }
done
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
"$prefix/bin/algebra" --version | grep -q '^algebra [0-9]'
echo '"ann" <Enter> "lee" <Enter>' > "$data/keys.txt"

# From a shell the records go to the current directory.
(cd "$data" && "$prefix/bin/algebra" --headless --start TAMRI1 --keys keys.txt)
test -s "$data/STUDENTS.DAT"
rm "$data/STUDENTS.DAT" "$data/user.dat"

page="$prefix/share/man/man1/algebra.1"
test -s "$page"
if command -v man >/dev/null; then
  manual=$(MANWIDTH=100 man -l "$page" 2>/dev/null)
else
  manual=$(sed 's/\\-/-/g' "$page")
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
# The README's links to the guides work where it is installed.
for guide in $(grep -o '(docs/[^)#]*' "$source_dir/README.md" | cut -c2- | sort -u); do
  test -s "$prefix/share/doc/algebra/$guide" || { echo "the README links to $guide, which is not installed"; exit 1; }
done
guides=$(cd "$source_dir" && find docs -type f | sed 's|^|./share/doc/algebra/|')
installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
expected=$(printf '%s\n' ./bin/algebra ./lib/systemd/system/algebra-classroom.service \
  ./lib/systemd/system/algebra-classroom@.service \
  ./share/applications/algebra-volume1.desktop ./share/applications/algebra.desktop ./share/doc/algebra/README.md \
  $guides ./share/icons/hicolor/256x256/apps/algebra.png ./share/icons/hicolor/scalable/apps/algebra.svg \
  ./share/man/man1/algebra.1 | sort | tr '\n' ' ')
if [ "$installed" != "$expected" ]; then
  echo "installed: $installed" >&2
  echo "expected:  $expected" >&2
  exit 1
fi
for wanted in --data-dir --user-data-dir --volume '.local/share/algebra' TAMRI1; do
  grep -q -- "$wanted" <<<"$manual" || { echo "the manual page does not mention $wanted"; exit 1; }
done
for unit in "$prefix/lib/systemd/system/algebra-classroom.service" "$prefix/lib/systemd/system/algebra-classroom@.service"; do
  grep -q "^ExecStart=$prefix/bin/algebra serve " "$unit"
  if command -v systemd-analyze >/dev/null; then
    # The unit names the installed executable; checked for its syntax only.
    systemd-analyze verify "$unit" 2>&1 | grep -v -e "Failed to prepare" -e "not found" -e "Command .* is not executable" || true
  fi
done

# Each volume's entry: valid, named for its volume, and its command (run
# headless here) shows that volume's menu and keeps the records in
# ~/.local/share/algebra, made on first use, not in the directory it starts in.
for volume in 1 2; do
  entry=$(grep -l "^Name=Algebra 1 - Volume $volume\$" "$prefix"/share/applications/*.desktop) ||
    { echo "no desktop entry for volume $volume"; exit 1; }
  desktop-file-validate "$entry"
  command=$(sed -n 's/^Exec=algebra //p' "$entry")
  home="$data/home$volume"
  mkdir "$home"
  # shellcheck disable=SC2086  # the entry's words, as the desktop splits them
  (cd "$data" && env -u XDG_DATA_HOME HOME="$home" "$prefix/bin/algebra" $command \
     --headless --keys keys.txt --screen-text "screen$volume.txt")
  test -s "$home/.local/share/algebra/STUDENTS.DAT" || { echo "volume $volume: no records in the user's data directory"; exit 1; }
  test ! -e "$data/STUDENTS.DAT" || { echo "volume $volume: records in the starting directory"; exit 1; }
  grep -qF "Volume 1.$volume" "$data/screen$volume.txt" || { echo "volume $volume: not its menu"; cat "$data/screen$volume.txt"; exit 1; }
done
echo "installed course checked"

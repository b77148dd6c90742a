#!/usr/bin/env bash
# The include rule of the tree's rooms (docs/architecture.md): each room's
# production code includes only the rooms below it, a unit only its own
# folder among the units, and no production file includes test support
# (testing/) or a tests/ folder. Tests, benchmarks and fuzz targets may
# include any room and testing/, never another folder's tests/. Prints every include
# that breaks the rule and fails if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# room: the rooms its production code may include (besides itself).
declare -A allowed=(
  [platform]=""
  [shared]="platform"
  [records]="platform shared"
  [startup]="platform shared"
  [shell]="platform shared"
  [menu]="platform shared shell startup"
  [units]="platform shared shell startup"
  [runner]="platform shared records shell startup menu"
  [teachers]="platform shared records shell startup menu runner"
  [server]="platform shared records shell startup menu runner teachers"
  [app]="platform shared records shell startup menu runner teachers server"
  [testing]="platform shared records shell startup menu runner teachers server units"
  [bench]="platform shared records shell startup menu runner teachers server units app"
  [fuzz]="platform shared records shell startup menu runner teachers server units app"
  [tools]="platform shared"
)

faults=0
while IFS= read -r file; do
  room=${file%%/*}
  [[ -v "allowed[$room]" ]] || continue
  in_tests=0
  # Test support, benchmarks and fuzz targets are on the tests' side.
  [[ $file == */tests/* || $room == testing || $room == bench || $room == fuzz ]] && in_tests=1
  # A unit's own folder, units/<key>/, is its room.
  own=$room
  [[ $room == units ]] && own=$(cut -d/ -f1-2 <<<"$file")
  while IFS= read -r included; do
    target=${included%%/*}
    fault=""
    if [[ $included == */tests/* ]]; then
      # Only a test of the same folder may include from a tests/ folder.
      folder=${file%%/tests/*}
      [[ $in_tests == 1 && $included == "$folder"/tests/* ]] || fault="a tests/ folder"
    elif [[ $target == testing ]]; then
      [[ $in_tests == 1 ]] || fault="test support in production code"
    elif [[ $room == units && $target == units ]]; then
      [[ $included == "$own"/* ]] || fault="another unit"
    elif [[ $target != "$room" && " ${allowed[$room]} " != *" $target "* && $in_tests == 0 ]]; then
      fault="a room above $room"
    fi
    if [[ -n $fault ]]; then
      echo "$file includes $included: $fault"
      faults=$((faults + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file" | grep '/' || true)
done < <(git ls-files '*.cpp' '*.h')

if ((faults > 0)); then
  echo "$faults include(s) break the rooms' rule (docs/architecture.md)"
  exit 1
fi
echo "every include keeps to the rooms' rule"

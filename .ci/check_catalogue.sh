#!/usr/bin/env bash
# The message catalogues against the code:
#  1. every text the code marks for the catalogue (tr, trc, tr_utf8, N_)
#     has a translation in every language's catalogue (po/<code>/*.po);
#  2. no English text is left unmarked in the code of the given folders
#     (the rooms that draw or speak): a string literal that reads as words
#     (two letters and a blank, or a capitalised word) is marked or listed
#     in po/unmarked.txt (texts that are not the course's words: field
#     names, formats, file names).
# Usage: check_catalogue.sh SOURCE_DIR [FOLDER...]; without folders only 1.
set -u
source_dir="${1:?usage: check_catalogue.sh SOURCE_DIR [FOLDER...]}"
shift
cd "$source_dir" || exit 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.def' | grep -vE '(^|/)tests/|^testing/|^bench/|^fuzz/|^tools/')
# The command line's help: option and subcommand descriptions and footers.
keywords=(--keyword=tr:2 --keyword=trc:2c,3 --keyword=tr_utf8:2 --keyword=N_
          --keyword=add_option:3,3t --keyword=add_option:2,2t --keyword=add_flag:3,3t --keyword=add_flag:2,2t
          --keyword=add_subcommand:2 --keyword=footer:1)
xgettext --language=C++ --from-code=UTF-8 "${keywords[@]}" --omit-header --no-location --force-po \
  -o "$work/course.pot" "${sources[@]}" || exit 2

for dir in po/*/; do
  code=$(basename "$dir")
  msgcat --use-first --force-po -o "$work/$code.po" "$dir"*.po || exit 2
  msgmerge --quiet --no-fuzzy-matching -o "$work/$code.merged.po" "$work/$code.po" "$work/course.pot" || exit 2
  msgattrib --untranslated --no-obsolete -o "$work/$code.missing.po" "$work/$code.merged.po" || exit 2
  if grep -q '^msgid "[^"]' "$work/$code.missing.po" 2>/dev/null ||
     [ "$(grep -c '^msgid' "$work/$code.missing.po" 2>/dev/null || echo 0)" -gt 1 ]; then
    echo "messages without a $code translation:"
    grep -A1 '^msgctxt\|^msgid' "$work/$code.missing.po" | grep -v '^--$' | grep -v '^msgid ""$' | head -100
    status=1
  fi
done

if [ $# -gt 0 ]; then
  mapfile -t folder_sources < <(git ls-files "$@" | grep -E '\.(cpp|h)$' | grep -vE '(^|/)tests/')
  # Its warnings on literals that are no words (superscript digits, dots) are beside the point.
  xgettext --language=C++ --from-code=UTF-8 --extract-all --omit-header --no-location --force-po \
    -o "$work/all.pot" "${folder_sources[@]}" 2> "$work/extract.log" || { cat "$work/extract.log"; exit 2; }
  # Each literal on one line, as written in the code; the folders' literals
  # that no marked text of the whole tree is (whatever its context).
  msgids() { msgexec -i "$1" sh -c 'printf "%s\n" "$MSGEXEC_MSGID"' 2>/dev/null | sed '/^$/d' | LC_ALL=C sort -u; }
  LC_ALL=C comm -23 <(msgids "$work/all.pot") <(msgids "$work/course.pot") |
    grep -E '([A-Za-z]{2,}.* |^[A-Z][a-z]+)' | grep -vxF -f <(grep -v '^#' po/unmarked.txt 2>/dev/null; echo) \
    > "$work/english" || true
  if [ -s "$work/english" ]; then
    echo "English texts not marked for the catalogue in $*:"
    sed 's/^/  /' "$work/english"
    status=1
  fi
fi
[ $status -eq 0 ] && echo "the catalogues answer to the code"
exit $status

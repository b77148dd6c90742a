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
keywords=(--keyword=tr:2 --keyword=trc:2c,3 --keyword=tr_utf8:2 --keyword=N_)
xgettext --language=C++ --from-code=UTF-8 "${keywords[@]}" --omit-header --no-location --force-po \
  -o "$work/course.pot" "${sources[@]}" || exit 2

for dir in po/*/; do
  code=$(basename "$dir")
  msgcat --use-first --force-po -o "$work/$code.po" "$dir"*.po || exit 2
  if ! msgcmp "$work/$code.po" "$work/course.pot" 2> "$work/missing"; then
    echo "messages without a $code translation:"
    grep -E 'this message' -A0 "$work/missing" | head -50
    sed -n '1,200p' "$work/missing" | grep -E '^[^ ]' | head -5
    status=1
  fi
done

if [ $# -gt 0 ]; then
  mapfile -t folder_sources < <(git ls-files "$@" | grep -E '\.(cpp|h)$' | grep -vE '(^|/)tests/')
  xgettext --language=C++ --from-code=UTF-8 --extract-all --omit-header --no-location --force-po \
    -o "$work/all.pot" "${folder_sources[@]}" || exit 2
  # The folders' literals less the marked texts (as a literal shows them:
  # without a context); marked texts of other folders are no concern here.
  sed '/^msgctxt /d' "$work/course.pot" | msguniq --use-first --force-po -o "$work/marked.pot" - 2>/dev/null
  msgcomm --more-than=1 --force-po -o "$work/common.pot" "$work/all.pot" "$work/marked.pot" 2>/dev/null
  msgcomm --unique --force-po -o "$work/unmarked.pot" "$work/all.pot" "$work/common.pot" 2>/dev/null ||
    cp "$work/all.pot" "$work/unmarked.pot"
  # Each unmarked literal on one line, as written in the code.
  msgexec -i "$work/unmarked.pot" sh -c 'printf "%s\n" "$MSGEXEC_MSGID"' 2>/dev/null | sed '/^$/d' |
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

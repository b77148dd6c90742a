#!/usr/bin/env bash
# Fails when any of the given static libraries needs an SDL symbol: only the
# window backend and the executable may use SDL.
set -u
failed=0
for library in "$@"; do
  if nm -u "$library" 2>/dev/null | grep -E '[[:space:]]SDL_' >/dev/null; then
    echo "$library uses SDL:"
    nm -u "$library" | grep -E '[[:space:]]SDL_' | sort -u | head -5
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "no course library uses SDL ($# checked)"
exit "$failed"

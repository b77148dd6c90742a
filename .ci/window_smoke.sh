#!/usr/bin/env bash
# Starts the course in a window on a virtual X display, asks it to stop after
# two seconds (as closing the window would), and checks that it started its
# first program and ended cleanly with status 0.
set -u
xvfb_run=$1
algebra=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# In the sanitizer build: the X and D-Bus client libraries that SDL loads
# keep some allocations for the life of the process (some from libraries
# already unloaded, so no suppression can name them). Leaks of the course's
# own code are checked by every headless test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy "$xvfb_run" -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" --data-dir "$2" --trace "$2/trace.jsonl" &
  pid=$!
  sleep 2
  kill -TERM "$pid"
  wait "$pid"' _ "$algebra" "$data"
status=$?

cat "$data/trace.jsonl" 2>/dev/null
if [ "$status" -ne 0 ]; then echo "window run ended with status $status"; exit 1; fi
grep -q '"event":"program"' "$data/trace.jsonl" || { echo "no program was started"; exit 1; }
grep -q '"event":"exit","status":0' "$data/trace.jsonl" || { echo "no clean exit traced"; exit 1; }
echo "window started and closed cleanly"

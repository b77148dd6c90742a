#!/usr/bin/env bash
# Starts the course in a window on a virtual X display and asks it to stop
# (as closing the window would) two seconds in: once during the title
# picture's pause and once at the sign-in's key wait, where the window
# sleeps with no time-out and only the stop request can wake it. Checks
# that each run started its first program and ended cleanly with status 0.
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
for start in TAMRI2 VESKO2; do
  trace="$data/$start.jsonl"
  # The time-out turns a course that never wakes into a failure.
  SDL_AUDIODRIVER=dummy "$xvfb_run" -a -s "-screen 0 1280x1024x24" bash -c '
    timeout -k 5 20 "$1" --start "$2" --data-dir "$3" --trace "$4" &
    pid=$!
    sleep 2
    kill -TERM "$pid"
    wait "$pid"' _ "$algebra" "$start" "$data" "$trace"
  status=$?

  cat "$trace" 2>/dev/null
  if [ "$status" -ne 0 ]; then echo "$start: window run ended with status $status"; exit 1; fi
  grep -q '"event":"program"' "$trace" || { echo "$start: no program was started"; exit 1; }
  grep -q '"event":"first-frame"' "$trace" || { echo "$start: no frame was presented"; exit 1; }
  grep -q '"event":"exit","status":0' "$trace" || { echo "$start: no clean exit traced"; exit 1; }
done
echo "window started and closed cleanly"

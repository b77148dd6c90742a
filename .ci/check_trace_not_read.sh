#!/usr/bin/env bash
# Fails when course code (not its tests, the test harness, benches or fuzz
# targets) reads the run trace's text: the trace is for tests and outside
# checks; what the course follows comes as typed events (platform/
# course_events.h). Looks for the trace's readers: an override of
# Platform::trace, comparisons of event names, the JSON's "event" key, the
# in-memory lines and the harness's line parsers.
set -u
source_dir="${1:?usage: check_trace_not_read.sh SOURCE_DIR}"
cd "$source_dir" || exit 2
pattern='void trace\(std::string_view|event ?== ?"|\\"event\\"|trace_lines\(\)|trace_field\(|trace_event\('
# Where the trace is written and declared, and where it may be read.
allowed='^(platform/platform\.h|platform/backends/course_platform\.(h|cpp)|platform/services/trace_writer\.(h|cpp)):'
hits=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' \
         --exclude-dir=tests --exclude-dir=testing --exclude-dir=bench --exclude-dir=fuzz \
         --exclude-dir='build*' --exclude-dir=.git . | sed 's|^\./||' | grep -vE "$allowed")
if [ -n "$hits" ]; then
  echo "course code reads the run trace (fire or observe a course event instead):"
  echo "$hits"
  exit 1
fi
echo "no course code reads the run trace"

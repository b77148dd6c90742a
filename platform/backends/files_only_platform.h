// A platform for the teachers' commands, which read and write the course's
// files but show no screen and wait for no student: the common files,
// printer, trace and failure detail of every backend, with no keyboard (a
// wait for a key ends the run, as a used-up key script does), the wall
// clock, pauses that end at once and a silent bell.
#pragma once

#include "platform/backends/course_platform.h"

namespace platform {

class FilesOnlyPlatform final : public CoursePlatform {
 public:
  // Throws as CoursePlatform does.
  explicit FilesOnlyPlatform(const CommonConfig& config) : CoursePlatform(config) {}

  Key poll_key() override { return {}; }
  Key wait_key() override { throw ScriptEnded(); }
  double seconds_since_midnight() override { return local_seconds_since_midnight(); }
  void wait_seconds(double /*seconds*/) override {}
  void bell() override {}

 protected:
  double trace_seconds() override { return 0; }
};

}  // namespace platform

// The scripted student of testing/scripted_student.h under the names the tests
// use, and a headless platform it drives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "testing/scripted_student.h"

namespace course::testing {

using StudentDriver = course::ScriptedStudent;
using course::trace_event;
using course::trace_field;

// A headless platform driven by a StudentDriver, with an in-memory trace.
struct DrivenPlatform {
  explicit DrivenPlatform(std::vector<std::string> failures = {}, std::uint32_t seed = 5) {
    platform::HeadlessConfig config;
    config.more_keys = student.keys();
    config.trace_in_memory = true;
    config.seed = seed;
    config.failures = std::move(failures);
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    student.attach(*platform);
  }
  std::vector<std::string> events(const std::string& event) const {
    std::vector<std::string> out;
    for (const auto& line : platform->trace_lines())
      if (trace_event(line) == event) out.push_back(line);
    return out;
  }

  StudentDriver student;
  std::unique_ptr<platform::HeadlessPlatform> platform;
};

}  // namespace course::testing

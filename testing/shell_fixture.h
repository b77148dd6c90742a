// A headless platform with a key script, a shared state with stand-in
// images whose pixels tell which picture was put where, and a shell state
// configured with a unit's rules: the shell tests' own fixture rules by
// default, a real unit's rules where a unit tests its configuration.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_platform.h"
#include "shared/shared_state.h"
#include "shell/shell_state.h"
#include "testing/fixture_rules.h"

namespace shell::testing {

// Digit d's stand-in is 8 x 10 with one colour-3 pixel at (0, d), so the
// digit drawn at x can be read back from column x. Letter glyph g's is
// 12 x 11, all colour 2. Bar images are solid colour 3 of their real size.
inline course::SharedState stand_in_shared_state() {
  course::SharedState shared;
  for (int d = 0; d <= 9; ++d) {
    auto image = platform::Image::blank(8, 10);
    image.set_pixel(0, d, 3);
    shared.images.digit_glyphs[static_cast<std::size_t>(d)] = image;
  }
  for (int g = 1; g <= 15; ++g) {
    auto image = platform::Image::blank(12, 11);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 12; ++x) image.set_pixel(x, y, 2);
    shared.images.letter_glyphs[static_cast<std::size_t>(g)] = image;
  }
  const auto solid = [](int w, int h) {
    auto image = platform::Image::blank(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.set_pixel(x, y, 3);
    return image;
  };
  shared.images.left_arrow = solid(25, 14);
  shared.images.right_arrow = solid(25, 14);
  shared.images.to_menu = solid(64, 8);
  shared.images.another_problem = solid(120, 8);
  shared.images.space_bar = solid(102, 18);
  shared.images.erase_hint = solid(181, 15);
  for (int i = 0; i <= 9; ++i) shared.number_labels[static_cast<std::size_t>(i)] = "<" + std::to_string(i) + ">";
  return shared;
}

// Reads back which digit stand-in sits with its left column at x (-1: none).
inline int digit_at(const platform::Framebuffer& fb, int x, int pen_y) {
  for (int d = 0; d <= 9; ++d)
    if (fb.pixel(x, pen_y + d) == 3) return d;
  return -1;
}

template <class Rules>
struct BasicShellFixture {
  explicit BasicShellFixture(const std::string& keys, int lesson = 1, int mode = 3) {
    platform::HeadlessConfig config;
    config.key_script = keys;
    config.trace_in_memory = true;
    config.seed = 7;
    platform = std::make_unique<platform::HeadlessPlatform>(config);
    state = std::make_unique<ShellState>(*platform, shared, rules);
    state->position.current_lesson = lesson;
    state->position.current_mode = mode;
    state->position.problem_number = 1;
    state->problem.problem_variables[1] = "x";
    state->problem.problem_variable_glyphs[1] = 14;
  }

  // Trace lines of one event, in order.
  std::vector<std::string> events(const std::string& event) const {
    std::vector<std::string> out;
    const std::string tag = "\"event\":\"" + event + "\"";
    for (const auto& line : platform->trace_lines())
      if (line.find(tag) != std::string::npos) out.push_back(line);
    return out;
  }
  // Names of the events in order, for checking what happened before what.
  std::vector<std::string> event_names() const {
    std::vector<std::string> out;
    for (const auto& line : platform->trace_lines()) {
      const auto start = line.find("\"event\":\"") + 9;
      out.push_back(line.substr(start, line.find('"', start) - start));
    }
    return out;
  }
  platform::Framebuffer& fb() { return platform->display().pixels(); }
  std::vector<std::string> text_grid() { return platform::decode_text_grid(fb()); }

  course::SharedState shared = stand_in_shared_state();
  Rules rules;
  std::unique_ptr<platform::HeadlessPlatform> platform;
  std::unique_ptr<ShellState> state;
};

using ShellFixture = BasicShellFixture<FixtureRules>;

}  // namespace shell::testing

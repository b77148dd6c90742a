// What the units' read-aloud tests share: a table case of a unit's spoken
// forms (a problem's fields and the words they give), and the words a
// headless run said when the read-aloud key was pressed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scripted_student.h"
#include "shell/spoken_forms.h"
#include "testing/headless_run.h"

namespace course::testing {

// Problem fields as the generators return them.
inline platform::TraceField text_field(const char* name, const char* value) { return {name, std::string(value)}; }
inline platform::TraceField number_field(const char* name, long long value) { return {name, value}; }

struct SpokenFormCase {
  const char* name;
  int lesson;
  int mode;
  std::vector<platform::TraceField> fields;
  const char* words;
};

// Every case's fields read through the unit's table give the case's words
// in `language`.
inline void expect_spoken_forms(const shell::SpokenForms& forms, const std::vector<SpokenFormCase>& cases,
                                Language language = Language::english) {
  for (const SpokenFormCase& c : cases)
    EXPECT_EQ(shell::spoken_problem(forms, c.lesson, c.mode, c.fields, language).words, c.words) << c.name;
}

// The words of every "speech" event of a headless run, in order.
inline std::vector<std::string> spoken_words(const HeadlessResult& result) {
  std::vector<std::string> words;
  for (const std::string& line : result.events("speech")) words.push_back(trace_field(line, "words"));
  return words;
}

// A unit's program (by name) run from its contents menu: the keys, then
// the read-aloud key; the words it said.
inline std::vector<std::string> words_on_key(const std::string& program, const std::string& keys,
                                             std::uint32_t seed = 3, Language language = Language::english) {
  HeadlessRun run;
  run.start = program;
  run.keys = keys + " <F2>";
  run.seed = seed;
  run.language = language;
  return spoken_words(run_headless(run));
}

// What no speech may hold: the status box's letter codes ("C1 P1 M3",
// "C P M") or two copies of one sentence.
inline void expect_no_noise(const std::string& words) {
  for (const char* code : {"C1 ", "C2 ", "C3 ", "C4 ", "C P", "P0 ", "M0 ", "M3 "})
    EXPECT_EQ(words.find(code), std::string::npos) << code << " in: " << words;
  std::vector<std::string> sentences;
  std::size_t start = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k] != '.' || (k + 1 < words.size() && words[k + 1] != ' ')) continue;
    sentences.push_back(words.substr(start, k + 1 - start));
    start = k + 2;
  }
  for (std::size_t i = 0; i < sentences.size(); ++i)
    for (std::size_t j = i + 1; j < sentences.size(); ++j)
      EXPECT_NE(sentences[i], sentences[j]) << "said twice in: " << words;
}

struct LessonWords {
  int lesson;
  const char* first_words;  // what is said first: the problem
};

// For each lesson: the read-aloud key, pressed on the lesson's first
// Practice problem of the program, says the problem first, the place last
// in words, and nothing twice.
inline void expect_practice_words(const std::string& program, const std::vector<LessonWords>& lessons) {
  for (const LessonWords& c : lessons) {
    const std::vector<std::string> said = words_on_key(program, "\"" + std::to_string(c.lesson) + "\" \"3\"");
    ASSERT_EQ(said.size(), 1u) << "lesson " << c.lesson;
    EXPECT_THAT(said[0], ::testing::StartsWith(c.first_words)) << "lesson " << c.lesson;
    EXPECT_THAT(said[0], ::testing::EndsWith("Lesson " + std::to_string(c.lesson) + ", problem 1, Practice."));
    expect_no_noise(said[0]);
  }
}

// For each lesson, in Spanish: the read-aloud key on the lesson's first
// Practice problem says the problem's Spanish words first (after the label
// that leads them, if any), the place last in Spanish words, and nothing
// twice.
inline void expect_spanish_practice_words(const std::string& program, const std::vector<LessonWords>& lessons) {
  for (const LessonWords& c : lessons) {
    const std::vector<std::string> said =
        words_on_key(program, "\"" + std::to_string(c.lesson) + "\" \"3\"", 3, Language::spanish);
    ASSERT_EQ(said.size(), 1u) << "lesson " << c.lesson;
    const std::size_t at = said[0].find(c.first_words);
    ASSERT_NE(at, std::string::npos) << "lesson " << c.lesson << ": " << said[0];
    const std::string before = said[0].substr(0, at);
    EXPECT_TRUE(before.empty() || (before.ends_with(": ") && before.find(". ") == std::string::npos))
        << "lesson " << c.lesson << ", said before the problem: " << before;
    EXPECT_THAT(said[0], ::testing::EndsWith("Lección " + std::to_string(c.lesson) + ", problema 1, Práctica."));
    expect_no_noise(said[0]);
  }
}

}  // namespace course::testing

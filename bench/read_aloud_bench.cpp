// Cost of reading a screen aloud: composing the words of a full lesson
// screen (text grid, spoken mathematics) and synthesising them with the
// native voice, both done when the read-aloud key is pressed, before the
// first word is heard.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/services/read_aloud.h"
#include "platform/services/speech_synthesis.h"

namespace {

constexpr const char* story_words =
    "Bob drove his car at 45 miles per hour. 5 hours later Matt drove from the same point at 60 miles per hour. "
    "How long did it take him to catch up? Use a pencil and paper to calculate your answer. Type the answer.";

void BM_ComposeScreenWords(benchmark::State& state) {
  platform::Display display;
  for (int row = 5; row <= 21; row += 2) display.print_at(row, 3, "Mary earns $140 a week plus $14 for 3x+5=11");
  platform::SilentSpeech silent;
  platform::ReadAloud read_aloud(silent, false);
  read_aloud.set_problem("3 x squared plus 5 x plus 6.", {});
  for (auto _ : state) benchmark::DoNotOptimize(read_aloud.screen_words(display));
}
BENCHMARK(BM_ComposeScreenWords);

void BM_SynthesiseAStory(benchmark::State& state) {
  platform::SpeechSynthesis synthesis;
  if (!synthesis.available()) {
    state.SkipWithError(("no native voice: " + synthesis.missing()).c_str());
    return;
  }
  double seconds_of_speech = 0;
  for (auto _ : state) {
    const auto samples = synthesis.samples(story_words);
    seconds_of_speech = static_cast<double>(samples.size()) / synthesis.sample_rate();
  }
  state.counters["speech_seconds"] = seconds_of_speech;
}
BENCHMARK(BM_SynthesiseAStory)->Unit(benchmark::kMillisecond);

}  // namespace

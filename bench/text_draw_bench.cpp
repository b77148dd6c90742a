// Cost of the text grid: painting a full screen of characters (25 x 40
// cells) and reading the whole grid back from the pixels, which headless
// runs do for every screen they record.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/raster/text.h"

namespace {

std::string full_screen_of_text() {
  std::string text;
  for (int i = 0; i < platform::text_rows * platform::text_columns; ++i) text += static_cast<char>(33 + i % 94);
  return text;
}

void BM_PrintFullTextScreen(benchmark::State& state) {
  const std::string text = full_screen_of_text();
  platform::Display display;
  for (auto _ : state) {
    // 1000 characters: rows 1 to 25 exactly.
    display.print_at(1, 1, text);
    benchmark::DoNotOptimize(display.pixels().generation());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(BM_PrintFullTextScreen);

void BM_DecodeFullTextScreen(benchmark::State& state) {
  platform::Display display;
  display.print_at(1, 1, full_screen_of_text());
  for (auto _ : state) {
    auto lines = platform::decode_text_grid(display.pixels());
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(state.iterations() * platform::text_rows * platform::text_columns);
}
BENCHMARK(BM_DecodeFullTextScreen);

}  // namespace

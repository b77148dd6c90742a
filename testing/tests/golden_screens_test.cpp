// A few chosen screens of the course, kept as PNG pictures a person can look
// at (testing/golden/), compared pixel for pixel with what a headless run
// draws now. After a deliberate change of a screen, regenerate them with
//   COURSE_UPDATE_GOLDEN=1 ctest -R GoldenScreens
// and look at the new pictures before committing them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster/framebuffer.h"
#include "platform/raster/png_writer.h"
#include "testing/headless_run.h"

namespace {

namespace fs = std::filesystem;

// The palette index of every pixel of a 320 x 200 PNG in the course's four
// colours, or nothing when the file is missing or holds other colours.
std::optional<std::vector<std::uint8_t>> read_screen_png(const fs::path& path) {
  // libpng's simplified reader needs the struct zeroed and its version set before the first call;
  // without both, the read is refused and a good picture would count as missing.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format must be chosen before the buffer is sized, because PNG_IMAGE_SIZE works from it:
  // three bytes a pixel here, so a 320 x 200 picture takes 192000 bytes. libpng converts whatever
  // the file stores, such as a colour table, to these plain triples.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr);
  // The size is looked at only after decoding; the buffer was sized from the file's own header, so
  // a picture of another size is still read within bounds and then turned down.
  if (!read || image.width != platform::screen_width || image.height != platform::screen_height) {
    png_image_free(&image);
    return std::nullopt;
  }
  // One entry a pixel, row by row from the top: 192000 bytes give 64000 indices.
  std::vector<std::uint8_t> indices(rgb.size() / 3);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // -1 stands for "no palette colour matched yet".
    int found = -1;
    for (int c = 0; c < 4; ++c) {
      const platform::Rgb& p = platform::palette[static_cast<std::size_t>(c)];
      // The match is exact on all three channels. A picture saved again by a tool that shifts a
      // colour by even one step no longer matches.
      if (rgb[3 * i] == p.r && rgb[3 * i + 1] == p.g && rgb[3 * i + 2] == p.b) found = c;
    }
    // One foreign pixel rejects the whole picture, so the caller gets either a full set of indices
    // from 0 to 3 or nothing.
    if (found < 0) return std::nullopt;
    indices[i] = static_cast<std::uint8_t>(found);
  }
  return indices;
}

// Only the exact value "1" turns regeneration on; unset, empty or "yes" all leave the test
// comparing. The null check comes first because a std::string must not be built from a null
// pointer.
bool updating_golden() {
  const char* flag = std::getenv("COURSE_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// One row of the table below. The name serves as both file name and test name, so it must be
// unique and hold only letters, digits and underscores, as GoogleTest demands. The language stands
// last with a default, so that a row which leaves it out runs in English.
struct GoldenScreen {
  const char* name;   // testing/golden/<name>.png
  const char* start;  // first program
  const char* keys;   // key script; the run ends at its end (or at the hand-over)
  bool stop_at_handover;
  course::Language language = course::Language::english;
};

// The picture is taken where a row's keys run out, so their number matters: a lesson that gains or
// loses a space-bar pause leaves its row on a different screen. A new row fails until its picture
// has been generated.
const GoldenScreen screens[] = {
    {"title_picture", "TAMRI2", "", true},
    {"volume1_contents", "TAMRI1", R"("mary" <Enter> "smith" <Enter>)", false},
    {"linear_equations_practice", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "3" "1" "3")", false},
    {"real_numbers_number_line", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "1" "1" "1")", false},
    {"volume1_report_page", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "4" "1")", false},
    {"variables_lesson1", "TAMRI1", R"("ann" <Enter> "lee" <Enter> "2" "1" "1" <Space> <Space>)", false},
    {"variables_lesson2", "TAMRI1", R"("ann" <Enter> "lee" <Enter> "2" "2" "1" <Space> <Space>)", false},
    {"variables_lesson3", "TAMRI1", R"("ann" <Enter> "lee" <Enter> "2" "3" "1" <Space> <Space>)", false},
    {"variables_lesson4", "TAMRI1", R"("ann" <Enter> "lee" <Enter> "2" "4" "1" <Space> <Space>)", false},
    {"real_numbers_number_line_es", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "1" "1" "1" <Space> <Space>)", false,
     course::Language::spanish},
    {"variables_lesson4_es", "TAMRI1", R"("ann" <Enter> "lee" <Enter> "2" "4" "1" <Space> <Space>)", false,
     course::Language::spanish},
    {"inequalities_lesson1", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "1" "1" "1" <Space>)", false},
    {"inequalities_lesson2", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "1" "2" "1" <Space>)", false},
    {"inequalities_lesson3", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "1" "3" "1" <Space>)", false},
    {"inequalities_lesson4", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "1" "4" "1" <Space> <Space>)", false},
    {"factoring_monomials_lesson1", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "2" "1" "1" <Space> <Space>)", false},
    {"factoring_monomials_lesson2", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "2" "2" "1" <Space> <Space>)", false},
    {"factoring_monomials_lesson3", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "2" "3" "1" <Space> <Space> <Space>)", false},
    {"factoring_monomials_lesson4", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "2" "4" "1" <Space> <Space>)", false},
    {"polynomials_lesson1", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "3" "1" "1" <Space> <Space> <Space>)", false},
    {"polynomials_lesson2", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "3" "2" "1" <Space> <Space> <Space>)", false},
    {"polynomials_lesson3", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "3" "3" "1" <Space> <Space> <Space>)", false},
    {"polynomials_lesson4", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "3" "4" "1" <Space> <Space> <Space>)", false},
    {"problem_solving_lesson1", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "4" "1" "1" <Space> <Space>)", false},
    {"problem_solving_lesson2", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "4" "2" "1" <Space> <Space> <Space>)", false},
    {"problem_solving_lesson3", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "4" "3" "1" <Space>)", false},
    {"problem_solving_lesson4", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "4" "4" "1" <Space> <Space>)", false},
    {"linear_equations_lesson1_es", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "3" "1" "1" <Space>)", false,
     course::Language::spanish},
    {"inequalities_lesson4_es", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "1" "4" "1" <Space> <Space>)", false,
     course::Language::spanish},
    {"polynomials_lesson3_es", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "3" "3" "1" <Space> <Space> <Space>)", false,
     course::Language::spanish},
    {"factoring_monomials_lesson4_es", "TAMRI2", R"("ann" <Enter> "lee" <Enter> "2" "4" "1" <Space> <Space>)", false,
     course::Language::spanish},
    {"problem_solving_lesson1_es", "TAMRI2", R"("mary" <Enter> "smith" <Enter> "4" "1" "1" <Space> <Space>)", false,
     course::Language::spanish},
    // The course's frame in Spanish: the captions drawn as pictures, the
    // course title with its accented capital, the captured unit title, the
    // space bar's caption.
    {"volume1_contents_es", "TAMRI1", R"("mary" <Enter> "smith" <Enter>)", false, course::Language::spanish},
    {"real_numbers_contents_es", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "1")", false, course::Language::spanish},
    {"volume1_report_page_es", "TAMRI1", R"("mary" <Enter> "smith" <Enter> "4" "1")", false, course::Language::spanish},
};

class GoldenScreens : public ::testing::TestWithParam<GoldenScreen> {};

TEST_P(GoldenScreens, MatchTheKeptPicture) {
  const GoldenScreen& screen = GetParam();
  course::testing::HeadlessRun run;
  run.start = screen.start;
  run.keys = screen.keys;
  // Regenerating and comparing share this one seed; with another, a screen that depends on random
  // choices could differ from its kept picture.
  run.seed = 1;
  run.stop_at_handover = screen.stop_at_handover;
  run.language = screen.language;
  const course::testing::HeadlessResult result = course::testing::run_headless(run);
  // Checked before the golden file is touched, so a run that ended badly cannot overwrite a kept
  // picture.
  ASSERT_EQ(result.exit_status, 0);

  const fs::path golden = fs::path(COURSE_GOLDEN_DIR) / (std::string(screen.name) + ".png");
  if (updating_golden()) {
    ASSERT_EQ(platform::write_png(golden.string(), result.pixels), 0) << golden;
    // Nothing was compared, so the test reports itself skipped rather than passed. The macro also
    // returns, which keeps the comparison below from running.
    GTEST_SKIP() << "regenerated " << golden;
  }
  const auto kept = read_screen_png(golden);
  // A failed ASSERT leaves the test here, so kept can be dereferenced below.
  ASSERT_TRUE(kept.has_value()) << golden << " is missing or not a course screen; regenerate with COURSE_UPDATE_GOLDEN=1";
  const auto& now = result.pixels.pixels();
  // Both sides hold palette indices. Passing both end iterators makes a difference in length count
  // as a mismatch instead of reading past the shorter one.
  if (!std::equal(now.begin(), now.end(), kept->begin(), kept->end())) {
    // The drawn picture goes to the temporary directory, leaving the golden one alone, and stays
    // there to be viewed beside it. The next failure of the same row overwrites it.
    const fs::path actual = fs::temp_directory_path() / (std::string(screen.name) + ".actual.png");
    platform::write_png(actual.string(), result.pixels);
    FAIL() << "the screen differs from " << golden << "; this run drew " << actual;
  }
}

// Names each test after its row, for example
// Course/GoldenScreens.MatchTheKeptPicture/title_picture, so that one screen can be picked out
// with a filter.
INSTANTIATE_TEST_SUITE_P(Course, GoldenScreens, ::testing::ValuesIn(screens),
                         [](const ::testing::TestParamInfo<GoldenScreen>& info) { return std::string(info.param.name); });

}  // namespace

// Reading aloud on the headless backend: what the read-aloud key says and
// in which order, that it never reaches the program, the second press that
// stops, the screens and corrections said by themselves, and the native
// synthesiser's words written as a WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/backends/headless/headless_platform.h"
#include "platform/services/speech_synthesis.h"
#include "platform/tests/temp_dir.h"

namespace platform {
namespace {

// Checks what is read aloud by looking at the trace of a HeadlessPlatform, where spoken words are
// recorded as "speech" events. A test draws on the display, gives read_aloud() its problem,
// request or correction, and then waits for a key; the wait is where a scripted <F2> is handled or
// a new screen is said by itself. spoken() takes the words out of the trace for comparison. The
// last two tests leave the platform aside and run the speech synthesiser directly, and are skipped
// where it is not built in.
class ReadAloudTest : public ::testing::Test {
 protected:
  HeadlessPlatform& start(const std::string& script, bool automatic = false) {
    HeadlessConfig config;
    config.data_dir = dir_.path();
    config.key_script = script;
    config.trace_in_memory = true;
    config.read_aloud = automatic;
    platform_ = std::make_unique<HeadlessPlatform>(config);
    return *platform_;
  }
  // The trace lines of one event, in order.
  std::vector<std::string> events(const std::string& event) const {
    std::vector<std::string> out;
    // The closing quote is part of the search, so asking for "speech" does not also return the
    // "speech-stop" events.
    for (const std::string& line : platform_->trace_lines())
      if (line.find("\"event\":\"" + event + "\"") != std::string::npos) out.push_back(line);
    return out;
  }
  std::vector<std::string> spoken() const {
    std::vector<std::string> out;
    for (const std::string& line : events("speech")) {
      // The 9 is the length of the searched text, so start points at the first spoken character.
      const std::size_t start = line.find("\"words\":\"") + 9;
      // Cuts at the last quote of the line, so the words must stay the last field of the event.
      // Escapes in them are not undone.
      out.push_back(line.substr(start, line.rfind('"') - start));
    }
    return out;
  }

  testing::TempDir dir_;
  std::unique_ptr<HeadlessPlatform> platform_;
};

TEST_F(ReadAloudTest, KeySaysScreenTextThenProblemThenRequestAndIsNeverDelivered) {
  HeadlessPlatform& p = start(R"(<F2> "a")");
  bool trap_ran = false;
  p.set_trap_handler([&](const Key&) { trap_ran = true; });
  p.enable_trap(key_read_aloud, true);  // no program can claim the key
  p.display().print_at(5, 3, "Solve:");
  p.display().print_at(20, 3, "Enter the final answer only.");
  p.display().print_at(22, 3, "\x06\x06 \x03");  // the font's drawing characters say nothing
  // No printed text is given here, so the problem's words follow the whole screen text and come
  // before the request.
  p.read_aloud().set_problem("5 j plus 3 equals 38.", {});
  p.read_aloud().set_request("Type the answer.");

  // One wait handles F2 and goes on to "a"; unlike a trapped key, the read-aloud key does not make
  // the wait return empty.
  EXPECT_EQ(p.wait_key(), "a");
  EXPECT_FALSE(trap_ran);
  EXPECT_EQ(spoken(), std::vector<std::string>{"Solve: Enter the final answer only. 5 j plus 3 equals 38. Type the answer."});
  for (const std::string& key : events("key")) EXPECT_EQ(key.find("F2"), std::string::npos) << key;
}

TEST_F(ReadAloudTest, ProblemWordsStandInForItsPrintedText) {
  HeadlessPlatform& p = start("<F2>");
  p.display().print_at(5, 3, "Divide:");
  p.display().print_at(8, 12, "-8)-72 = ");
  p.display().print_at(12, 3, "Enter the answer:");
  // The third argument is the text as printed on the screen. Where it is found the words take its
  // place, so they are said between "Divide:" and "Enter the answer:" and not at the end.
  p.read_aloud().set_problem("negative 72 divided by negative 8 equals", {}, "-8)-72 = ");
  // F2 is the whole script: it is handled inside this wait, which then finds no more keys and
  // throws.
  EXPECT_THROW(p.wait_key(), ScriptEnded);
  EXPECT_EQ(spoken(), std::vector<std::string>{"Divide: negative 72 divided by negative 8 equals Enter the answer:"});
}

TEST_F(ReadAloudTest, PressWhileSpeakingStopsAndAfterTheWordsSpeaksAgain) {
  HeadlessPlatform& p = start(R"(<F2> <F2> "a" <F2> "b")");
  p.display().print_at(5, 3, "Enter your first name:");
  // No time passes between the two presses on the virtual clock, so the second one falls within
  // the words of the first and stops them.
  EXPECT_EQ(p.wait_key(), "a");
  EXPECT_EQ(events("speech-stop").size(), 1u);
  p.wait_seconds(60);  // long past the words
  EXPECT_EQ(p.wait_key(), "b");
  EXPECT_EQ(spoken().size(), 2u);
  EXPECT_EQ(events("speech-stop").size(), 1u) << "nothing was being said at the third press";
}

TEST_F(ReadAloudTest, ByItselfEachNewScreenIsSaidOnceAtItsFirstKeyWait) {
  HeadlessPlatform& p = start(R"("a" "b" "c")", true);
  p.display().print_at(6, 20, "CONTENTS");
  // Called after the drawing; nothing is said until the next key wait, by which time the screen is
  // complete.
  p.read_aloud().new_screen();
  p.wait_key();
  // Changed text alone does not count as a new screen, so the second wait adds no speech.
  p.display().print_at(21, 14, "1");  // typing on the same screen
  p.wait_key();
  EXPECT_EQ(spoken(), std::vector<std::string>{"CONTENTS"});
  // A new problem makes the screen due again, and it is read as it stands then, with the typed 1
  // included.
  p.read_aloud().set_problem("c is greater than 7.", {});
  p.wait_key();
  EXPECT_EQ(spoken().back(), "CONTENTS 1 c is greater than 7.");
}

TEST_F(ReadAloudTest, CorrectionsAreSaidByThemselvesOnlyWhenAsked) {
  // With this set, a digit after a letter is read as a power: in 3x2 the 3 stays a factor and x2
  // becomes "x squared".
  const MathReading exponents{.exponents_follow_letters = true};
  start("", true).read_aloud().set_problem("", exponents);
  // The words are expected without a key wait, unlike those of a new screen.
  platform_->read_aloud().show_correction("3x2+5x+6");
  EXPECT_EQ(spoken(), std::vector<std::string>{"The correct answer is 3 x squared plus 5 x plus 6."});

  // Starting again replaces the platform and its trace, so the correction said in the first half
  // cannot be counted here.
  start("", false).read_aloud().set_problem("", exponents);
  platform_->read_aloud().show_correction("3x2+5x+6");
  EXPECT_TRUE(spoken().empty());
}

TEST(SpeechSynthesisTest, WordsBecomeAWavFileThatIsNotSilent) {
  if (!SpeechSynthesis::built_in()) GTEST_SKIP() << "built without the speech library";
  SpeechSynthesis synthesis;
  ASSERT_TRUE(synthesis.available()) << synthesis.missing();
  const std::vector<std::int16_t> samples = synthesis.samples("3 x squared plus 5 x plus 6");
  // The sample rate is the number of samples in one second, so comparing the two compares the
  // length with a second.
  ASSERT_GT(samples.size(), static_cast<std::size_t>(synthesis.sample_rate()))
      << "seven words take more than a second";
  // Compares sizes without sign, since the loudest sample may be negative. The cast to int comes
  // first so that -32768 has a positive counterpart.
  const auto loudest = std::max_element(samples.begin(), samples.end(), [](std::int16_t a, std::int16_t b) {
    return std::abs(static_cast<int>(a)) < std::abs(static_cast<int>(b));
  });
  EXPECT_GT(std::abs(static_cast<int>(*loudest)), 3000) << "the words are audible, not near silence";
  EXPECT_TRUE(synthesis.samples("").empty());

  testing::TempDir dir;
  const auto wav = dir.path() / "words.wav";
  ASSERT_EQ(write_wav_file(wav, samples, synthesis.sample_rate()), 0);
  std::ifstream in(wav, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // A 44-byte header and two bytes for each 16-bit sample.
  ASSERT_EQ(bytes.size(), 44 + 2 * samples.size());
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // Bytes 4 to 7 hold a size that depends on the sample count, so the comparison goes on at byte
  // 8.
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  // The data are the samples themselves, little-endian.
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[44 + 2 * (loudest - samples.begin())]),
            static_cast<std::uint16_t>(*loudest) & 0xff);
}

TEST(SpeechSynthesisTest, ASynthesiserAfterAnotherStillSpeaks) {
  if (!SpeechSynthesis::built_in()) GTEST_SKIP() << "built without the speech library";
  {
    // The inner block destroys this synthesiser before the second is built, so the test covers one
    // after another, not two at once.
    SpeechSynthesis first;
    EXPECT_FALSE(first.samples("one").empty());
  }
  SpeechSynthesis second;  // the library is not started again: that would hang
  EXPECT_FALSE(second.samples("two").empty());
}

}  // namespace
}  // namespace platform

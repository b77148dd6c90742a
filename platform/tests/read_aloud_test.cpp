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
#include "platform/raster/draw.h"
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

TEST_F(ReadAloudTest, KeySaysProblemFirstThenTextThenRequestThenPlaceAndIsNeverDelivered) {
  HeadlessPlatform& p = start(R"(<F2> "a" <F3>)");
  bool trap_ran = false;
  p.set_trap_handler([&](const Key&) { trap_ran = true; });
  p.enable_trap(key_read_aloud, true);  // no program can claim the key
  p.read_aloud().set_reading({{.cells = {1, 4, 1, 7}}});
  p.display().print_at(2, 2, "C1 P3");  // the status box: the place says it
  p.display().print_at(3, 2, "M3");
  p.display().print_at(5, 3, "Solve:");
  p.display().print_at(20, 3, "Enter the final answer only.");
  p.display().print_at(22, 3, "\x06\x06 \x03");  // the font's drawing characters say nothing
  p.read_aloud().set_problem("5 j plus 3 equals 38.", {});
  p.read_aloud().set_request("Type the answer.");
  p.read_aloud().set_place("Lesson 1, problem 3, Practice.");

  EXPECT_EQ(p.wait_key(), "a");
  EXPECT_FALSE(trap_ran);
  EXPECT_THROW(p.wait_key(), ScriptEnded);
  EXPECT_EQ(spoken(), (std::vector<std::string>{
                          "Solve: 5 j plus 3 equals 38. Enter the final answer only. Type the answer. "
                          "Lesson 1, problem 3, Practice.",
                          "Lesson 1, problem 3, Practice."}));
  for (const std::string& key : events("key")) EXPECT_EQ(key.find("F"), std::string::npos) << key;
}

TEST_F(ReadAloudTest, ProblemWordsStandInForItsPrintedTextAndLabelsItSays) {
  HeadlessPlatform& p = start("<F2>");
  p.display().print_at(5, 3, "Divide:");
  p.display().print_at(8, 12, "-8)-72 = ");
  p.display().print_at(10, 3, "Find the quotient.");
  p.display().print_at(12, 3, "Enter the answer:");
  p.read_aloud().set_problem("negative 72 divided by negative 8 equals", {}, "-8)-72 = ", "Find the quotient.");
  EXPECT_THROW(p.wait_key(), ScriptEnded);
  EXPECT_EQ(spoken(), std::vector<std::string>{"Divide: negative 72 divided by negative 8 equals. Enter the answer:"});
}

// How the screen's text is put together, each on a screen of its own.
TEST_F(ReadAloudTest, TheScreenIsReadAsStructureNotRasterOrder) {
  using How = AreaReading::How;
  const ScreenReading reading{
      {.cells = {6, 6, 2, 39}, .how = How::described, .shows = "-10 0 10", .words = "A number line."},
      {.cells = {10, 15, 5, 17}, .how = How::table, .shows = "x y", .joiner = " is "},
  };
  struct Printed {
    int row;
    int column;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Printed> printed;
    const char* question;
    const char* words;
  };
  const std::vector<Case> cases{
      {"the menu's question first, key labels not said",
       {{6, 20, "CONTENTS"}, {8, 4, "<1>"}, {8, 10, "<1> Add"}, {10, 10, "<2> Subtract"}, {21, 14, "Your choice? (1-2) "}},
       "Your choice? (1-2)",
       "Your choice? 1 to 2. CONTENTS. 1 Add. 2 Subtract"},
      {"the number line's labels said once as what they are, wherever the area comes",
       {{3, 3, "Add:"}, {6, 9, "-10"}, {6, 19, "0"}, {6, 29, "10"}},
       "",
       "A number line. Add:"},
      {"labels that are not the number line's are read",
       {{6, 9, "-5"}, {6, 19, "5"}},
       "",
       "negative 5. 5"},
      {"a table row by row under its headers; a row's arrow says nothing",
       {{10, 11, "x"}, {10, 16, "y"}, {12, 5, "->"}, {12, 12, "0"}, {12, 16, "+3"}, {14, 12, "1"}},
       "",
       "x is 0, y is positive 3. x is 1, y is blank"},
      {"wrapped lines one sentence, a prompt with its answer its own, a sentence said once",
       {{3, 3, "Record the"}, {4, 3, "coordinates."}, {5, 3, "Name: Ann"}, {6, 3, "Next"},
        {18, 3, "Record the"}, {19, 3, "coordinates."}},
       "",
       "Record the coordinates. Name: Ann. Next"},
  };
  for (const Case& c : cases) {
    HeadlessPlatform& p = start("<F2>");
    p.read_aloud().set_reading(reading);
    for (const Printed& text : c.printed) p.display().print_at(text.row, text.column, text.text);
    p.read_aloud().set_question(c.question);
    EXPECT_THROW(p.wait_key(), ScriptEnded);
    EXPECT_EQ(spoken(), std::vector<std::string>{c.words}) << c.name;
  }
}

TEST_F(ReadAloudTest, TheLabelBeforeTheAnswerFieldIsSaidWithTheRequestWhileAnAnswerIsAwaited) {
  HeadlessPlatform& p = start("<F2> <F2> <F2>");
  p.display().print_at(5, 3, "Simplify and solve:");
  p.display().print_at(15, 4, "Your answer:");
  p.display().locate(15, 18);
  p.read_aloud().set_problem("f over 5 equals 7.", {});
  p.read_aloud().set_request("Type the answer.");
  p.read_aloud().answer_awaited(true);
  EXPECT_THROW(p.wait_key(), ScriptEnded);
  EXPECT_EQ(spoken().front(), "Simplify and solve: f over 5 equals 7. Your answer: type the answer.");
  p.read_aloud().answer_awaited(false);
  EXPECT_EQ(p.read_aloud().screen_words(p.display()), "Simplify and solve: f over 5 equals 7. Your answer: Type the answer.");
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

TEST_F(ReadAloudTest, ByItselfANewScreenIsSaidWholeThenOnlyWhatItGainsAsItAppears) {
  HeadlessPlatform& p = start(R"("a" "b" "c" "d" "e")", true);
  p.display().print_at(6, 20, "CONTENTS");
  p.read_aloud().new_screen();
  p.wait_key();
  p.read_aloud().answer_awaited(true);
  p.wait_key();  // the entry's first wait: nothing new
  p.display().print_at(21, 14, "1");  // what the student types is not said back
  p.wait_key();
  p.read_aloud().answer_awaited(false);
  EXPECT_EQ(spoken(), std::vector<std::string>{"CONTENTS"});

  // A demonstration's steps: each said at the pause that shows it, held
  // while the one before is still being said, and a formula drawn in
  // glyphs said as mathematics.
  p.read_aloud().set_problem("5 j plus 3 equals 38.", {});
  p.display().print_at(10, 3, "Subtract +3 from each side.");
  p.read_aloud().pausing(p.display());
  p.display().print_at(12, 3, "Divide by 5.");
  p.read_aloud().formula_drawn("5j=35");
  p.read_aloud().pausing(p.display());  // the first step is still being said
  EXPECT_EQ(spoken().back(), "5 j plus 3 equals 38. CONTENTS. Subtract positive 3 from each side. 1");
  p.wait_seconds(10);
  p.read_aloud().pausing(p.display());
  EXPECT_EQ(spoken().back(), "Divide by 5. 5 j equals 35");
  p.wait_key();
  EXPECT_EQ(spoken().size(), 3u) << "nothing new, nothing said";

  // A new screen cuts off what is left of the old one's words.
  p.read_aloud().new_screen();
  p.display().clear();
  p.display().print_at(5, 3, "Mode Selection");
  p.wait_key();
  EXPECT_EQ(spoken().back(), "Mode Selection");
}

// A formula a demonstration draws in pieces, each piece's glyphs stood in
// for by a box of ink where they would be.
TEST_F(ReadAloudTest, ByItselfAFormulaDrawnInPiecesIsSaidWholeInTheSentenceOfItsStep) {
  HeadlessPlatform& p = start(R"("a" "b" "c" "d" "e")", true);
  Framebuffer& fb = p.display().pixels();
  const auto draw = [&](std::string_view text, int left_x, int top_y) {
    const int right_x = left_x + 12 * static_cast<int>(text.size());
    fill_box(fb, left_x, top_y + 2, right_x - 2, top_y + 8, 2);
    p.read_aloud().formula_drawn(text, {.left_x = left_x, .right_x = right_x, .top_y = top_y}, &fb);
  };
  p.read_aloud().set_problem("c over 4 plus 3 equals 10.", {});
  draw("c", 144, 39);  // the problem's own fraction and the rest of it: its words say them
  draw("4", 144, 60);
  fill_box(fb, 130, 54, 170, 55, 1);
  draw("+3=10", 177, 48);
  // A numerator and a denominator with the bar drawn under them, and what
  // goes on from them along the line.
  p.display().print_at(12, 5, "Add -3 to each side.");
  draw("c", 124, 96);
  draw("4", 124, 112);
  fill_box(fb, 110, 109, 150, 110, 1);
  draw("=10-3", 160, 104);
  p.wait_key();
  EXPECT_EQ(spoken().back(), "c over 4 plus 3 equals 10. Add negative 3 to each side. c over 4 equals 10 minus 3");

  // Under a rule drawn before it, a formula is a row of working, no
  // denominator; a formula that grows along its line is said whole again.
  draw("-1", 167, 130);
  fill_box(fb, 140, 145, 260, 146, 1);
  draw("4f", 165, 150);
  draw("28", 100, 170);
  p.wait_key();
  EXPECT_EQ(spoken().back(), "negative 1. 4 f. 28");
  draw("+1=29", 124, 170);
  p.wait_key();
  EXPECT_EQ(spoken().back(), "28 plus 1 equals 29");

  // Text printed on a formula's row leads it; a cleared formula is gone.
  p.display().print_at(24, 3, "Divide by 4:");
  draw("f=7", 120, 185);
  fill_box(fb, 100, 170, 200, 181, 0);
  p.wait_key();
  EXPECT_EQ(spoken().back(), "Divide by 4: f equals 7");
  draw("5", 184, 170);
  p.wait_key();
  EXPECT_EQ(spoken().back(), "5") << "not the cleared line's end";
}

TEST_F(ReadAloudTest, CorrectionsAreSaidByThemselvesOnlyWhenAsked) {
  const MathReading exponents{.exponents_follow_letters = true};
  start("", true).read_aloud().set_problem("", exponents);
  platform_->read_aloud().show_correction("3x2+5x+6");
  platform_->read_aloud().show_correction("+");  // a sign to type, not a number
  EXPECT_EQ(spoken(), (std::vector<std::string>{"The correct answer is 3 x squared plus 5 x plus 6.",
                                                "The correct answer is the plus sign."}));

  start("", false).read_aloud().set_problem("", exponents);
  platform_->read_aloud().show_correction("3x2+5x+6");
  EXPECT_TRUE(spoken().empty());
}

// Keeps the languages it is told, for the tests of the voice's language.
class LanguageRecordingSpeech : public SilentSpeech {
 public:
  explicit LanguageRecordingSpeech(std::vector<SpeechLanguage>& told) : told_(told) {}
  void set_language(SpeechLanguage language) override { told_.push_back(language); }

 private:
  std::vector<SpeechLanguage>& told_;
};

// A headless platform whose speech engine a test sets, as a backend does.
class EnginePlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  using CoursePlatform::set_speech_engine;
};

TEST(ReadAloudVoice, TheEngineIsToldTheLanguageAndAnEngineSetLaterToo) {
  EnginePlatform p{HeadlessConfig{}};
  std::vector<SpeechLanguage> told;
  p.set_speech_engine(std::make_unique<LanguageRecordingSpeech>(told));
  p.read_aloud().set_language(SpeechLanguage::spanish);
  p.set_speech_engine(std::make_unique<LanguageRecordingSpeech>(told));
  EXPECT_EQ(told, (std::vector<SpeechLanguage>{SpeechLanguage::spanish, SpeechLanguage::spanish}));
}

TEST_F(ReadAloudTest, InSpanishItsOwnWordsTheMathematicsAndTheScreensLettersAreSpanish) {
  HeadlessPlatform& p = start("", true);
  p.read_aloud().set_language(SpeechLanguage::spanish);
  p.read_aloud().set_problem("", {.exponents_follow_letters = true});
  p.read_aloud().show_correction("3x2-5");
  p.read_aloud().show_correction("-");
  // The screen's accented letters (the font's single-byte codes) are said
  // as UTF-8; the request and the place may come as screen text or UTF-8.
  p.display().print_at(5, 3, "Escribe la respuesta. \xa8Qu\x82 eliges?");
  p.read_aloud().set_request("Escribe la respuesta final, \xadya!");
  p.read_aloud().set_place("Lección 1, problema 1, Práctica.");
  p.wait_seconds(30);  // the corrections have been said
  p.read_aloud().key_pressed(p.display());
  EXPECT_EQ(spoken(), (std::vector<std::string>{
                          "La respuesta correcta es 3 x al cuadrado menos 5.",
                          "La respuesta correcta es el signo menos.",
                          "Escribe la respuesta. ¿Qué eliges? Escribe la respuesta final, ¡ya! "
                          "Lección 1, problema 1, Práctica."}));
}

TEST(SpeechSynthesisTest, TheSpanishVoiceSaysSpanishWords) {
  if (!SpeechSynthesis::built_in()) GTEST_SKIP() << "built without the speech library";
  SpeechSynthesis synthesis;
  ASSERT_TRUE(synthesis.available()) << synthesis.missing();
  const std::vector<std::int16_t> english = synthesis.samples("tres más cinco");
  synthesis.set_language(SpeechLanguage::spanish);
  const std::vector<std::int16_t> spanish = synthesis.samples("tres más cinco");
  synthesis.set_language(SpeechLanguage::english);
  EXPECT_GT(spanish.size(), static_cast<std::size_t>(synthesis.sample_rate()) / 2);
  EXPECT_NE(spanish, english) << "the words are said in another voice";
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

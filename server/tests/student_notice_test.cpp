// The notices a student's page is told while the records cannot be stored,
// in the words the course gives them (its language's), and taken back
// with an empty notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/server/server_platform.h"
#include "platform/errors.h"
#include "shared/messages.h"

namespace classroom {
namespace {

// Stands in for the browser page: screens are dropped, and each text is kept in the order it came,
// so the test can compare what the student was told.
struct TextsPage : platform::StudentPage {
  void send_screen(std::string) override {}
  void send_text(std::string text) override { texts.push_back(std::move(text)); }
  std::vector<std::string> texts;
};

TEST(StudentNotice, InTheCoursesLanguageAndTakenBackOnceStored) {
  for (const course::Language language : {course::Language::english, course::Language::spanish}) {
    // A new platform and page for each language, so no text or notice state carries over from the
    // English round to the Spanish one.
    platform::ServerPlatform platform{platform::ServerCourseConfig{}};
    auto page = std::make_shared<TextsPage>();
    platform.attach(page);
    // The platform hands over the English words and gets back the sentence to show. This is set
    // before the first failed store, whose notice is worded through it.
    platform.set_notice_words([&](std::string_view english) { return std::string(course::tr_utf8(language, english)); });
    // Two failures in a row, then a success: the second failure must add no text, and the success
    // must send a notice with no words after it.
    platform.records_store_answered(platform::error::disk_not_ready);
    platform.records_store_answered(platform::error::disk_not_ready);
    platform.records_store_answered(platform::error::ok);
    const std::vector<std::string> expected{
        language == course::Language::english
            ? "notice The records database cannot be reached just now. Your work is kept and will be stored: press "
              "the space bar to try again in a moment."
            : "notice Ahora no se puede acceder a la base de datos de registros. Tu trabajo no se pierde y se "
              "guardará: pulsa la barra espaciadora para intentarlo de nuevo en un momento.",
        "notice "};
    // Texts of other kinds are left out. Comparing the whole list checks the wording, the order
    // and that nothing was told twice.
    std::vector<std::string> notices;
    for (const std::string& text : page->texts)
      if (text.starts_with("notice")) notices.push_back(text);
    EXPECT_EQ(notices, expected) << "told once, then taken back";
  }
}

}  // namespace
}  // namespace classroom

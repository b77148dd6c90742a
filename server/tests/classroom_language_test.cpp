// A student's page chooses the language of the course the server starts
// for it ("language es" before "start"), one student at a time: the class
// next to it keeps its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/classroom_client.h"
#include "testing/headless_run.h"

namespace classroom::testing {
namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(ClassroomLanguage, EachStudentsCourseSpeaksThePagesLanguage) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1", "--seed", "5"});
  ASSERT_TRUE(server.started());
  StudentClient spanish(server.port());
  spanish.send("language es");
  ASSERT_FALSE(spanish.start().empty());
  StudentClient english(server.port());
  ASSERT_FALSE(english.start().empty());
  // At the first prompt, then at the volume menu once signed in.
  spanish.read_until("wait");
  english.read_until("wait");
  EXPECT_NE(joined(spanish.screen_text()).find("Escribe tu nombre:"), std::string::npos) << joined(spanish.screen_text());
  EXPECT_NE(joined(english.screen_text()).find("Enter your first name:"), std::string::npos);
  spanish.type_all({"a", "n", "a", "Enter", "r", "u", "i", "z", "Enter"});
  english.type_all({"a", "n", "n", "Enter", "l", "e", "e", "Enter"});
  spanish.read_until("wait");
  english.read_until("wait");
  const std::string spanish_menu = joined(spanish.screen_text());
  const std::string english_menu = joined(english.screen_text());
  EXPECT_NE(spanish_menu.find("<1> Números reales"), std::string::npos) << spanish_menu;
  EXPECT_NE(spanish_menu.find("¿Qué eliges? (1-5)"), std::string::npos) << spanish_menu;
  EXPECT_NE(english_menu.find("<1> Real Numbers"), std::string::npos) << english_menu;
  EXPECT_EQ(server.stop(), 0);
}

TEST(ClassroomLanguage, ALanguageTheCourseLacksIsRefused) {
  const auto dir = course::testing::make_temp_dir();
  ServerProcess server({"--data-dir", dir.string(), "--start", "VESKO1"});
  ASSERT_TRUE(server.started());
  StudentClient page(server.port());
  page.send("language fr");
  page.send("start");
  EXPECT_EQ(page.read_until("session "), "") << "closed before any course started";
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace classroom::testing

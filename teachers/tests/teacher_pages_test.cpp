#include <gtest/gtest.h>

#include <map>
#include <string>

#include "teachers/teacher_pages.h"

namespace classroom {
namespace {

TEST(FormFields, DecodesTheFieldsOfAFormBody) {
  const struct {
    const char* body;
    std::map<std::string, std::string> fields;
  } cases[] = {
      {"unit=3&lesson=2", {{"unit", "3"}, {"lesson", "2"}}},
      {"password=a+b%26c%3D", {{"password", "a b&c="}}},
      {"seed=&count", {{"seed", ""}, {"count", ""}}},
      {"x=1&x=2", {{"x", "2"}}},
      {"bad=%zz%4", {{"bad", "%zz%4"}}},
      {"&&=&", {{"", ""}}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(form_fields(c.body), c.fields) << c.body;
}

TEST(TeacherPages, StudentNamesAreEscapedAndWhereaboutsNamed) {
  StudentStatus ann{.first_name = "Ann", .last_name = "<b>Lee", .program = "tamri11", .lesson = 2, .mode = 3,
                    .connected = true};
  StudentStatus bob{.first_name = "Bob", .last_name = "Ray", .program = "VESKO1", .connected = false};
  StudentStatus nobody{};
  const std::string page = teacher_report_page({ann, bob, nobody}, "<html><head></head><body>REPORT</body></html>");
  EXPECT_NE(page.find("&lt;b&gt;Lee"), std::string::npos);
  EXPECT_EQ(page.find("<b>Lee"), std::string::npos);
  EXPECT_NE(page.find("the volume 1 menu"), std::string::npos);
  EXPECT_NE(page.find("connection lost"), std::string::npos);
  EXPECT_NE(page.find("3 courses running"), std::string::npos);
  EXPECT_NE(page.find("REPORT"), std::string::npos);
  EXPECT_NE(page.find("http-equiv=\"refresh\""), std::string::npos);
  EXPECT_EQ(whereabouts(nobody), "signing in");
  EXPECT_NE(whereabouts(ann).find("Practice"), std::string::npos) << whereabouts(ann);
}

}  // namespace
}  // namespace classroom

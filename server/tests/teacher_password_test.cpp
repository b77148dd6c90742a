// The password file's forms: one unnamed line as before names (a hash or
// the password itself), or NAME:HASH lines; what each refuses, and that a
// teacher is matched by name and password together.
#include <gtest/gtest.h>

#include <sodium.h>

#include <string>

#include "server/teacher_password.h"

namespace classroom {
namespace {

// Feeds password file texts to TeacherPasswords::from_file_text and checks the fault text, whether
// a value comes back, and the named and plain flags. Parsed results are then asked for matches,
// right and wrong. The second test goes the other way: with_teacher_line takes a file's text, a
// name and a hash and gives the new text.
TEST(TeacherPasswords, TheFileIsOneUnnamedLineOrNamedHashLines) {
  // sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure, so
  // 0 or more will do.
  ASSERT_GE(sodium_init(), 0);
  const std::string ann = hash_password("ann pw");
  const std::string bo = hash_password("bo pw");
  const struct {
    const char* name;
    std::string text;
    std::string fault;  // "" when read
    // Compared only for a text that was read; in the refused rows these two values are never
    // looked at.
    bool named, plain;
  } cases[] = {
      {"an old hash file", ann + "\n", "", false, false},
      {"the password itself", "pa:55 word\r\n", "", false, true},
      {"two teachers, blank lines between", "Ann Lee:" + ann + "\n\nBo:" + bo, "", true, false},
      {"empty", "\n\n", "the teacher's password file is empty", false, false},
      {"a named line of a plain password", "Ann:" + ann + "\nBo:secret\n",
       "line 2 of the teacher's password file is no NAME:HASH (made by --hash-password FILE --teacher NAME)", false,
       false},
      {"a name twice", "Bo:" + ann + "\nBo:" + bo + "\n", "line 2 of the teacher's password file names Bo again",
       false, false},
      {"a name with a blank at its end", "Bo :" + ann + "\nAnn:" + bo,
       "line 1 of the teacher's password file: a teacher's name neither starts nor ends with a blank", false, false},
  };
  for (const auto& c : cases) {
    std::string fault;
    bool plain = false;
    const auto passwords = TeacherPasswords::from_file_text(c.text, fault, plain);
    EXPECT_EQ(fault, c.fault) << c.name;
    // A value comes back exactly when the fault is empty.
    ASSERT_EQ(passwords.has_value(), c.fault.empty()) << c.name;
    if (!passwords) continue;
    EXPECT_EQ(passwords->named(), c.named) << c.name;
    EXPECT_EQ(plain, c.plain) << c.name;
  }

  std::string fault;
  bool plain = false;
  const auto two = TeacherPasswords::from_file_text("Ann Lee:" + ann + "\nBo:" + bo + "\n", fault, plain);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->matches("Bo", "bo pw"), "Bo");
  // Bo's password is right, but not under Ann Lee's name.
  EXPECT_EQ(two->matches("Ann Lee", "bo pw"), std::nullopt);
  EXPECT_EQ(two->matches("Cy", "bo pw"), std::nullopt);
  EXPECT_EQ(two->matches("", "bo pw"), std::nullopt);
  const auto one = TeacherPasswords::from_file_text("pa:55 word\n", fault, plain);
  ASSERT_TRUE(one);
  // The unnamed teacher's name is the empty string, so a match gives "" and a miss gives nullopt;
  // the two must not be confused.
  EXPECT_EQ(one->matches("", "pa:55 word"), "") << "the unnamed teacher";
  // The colon belongs to the password here, so the part before it does not match.
  EXPECT_EQ(one->matches("", "pa"), std::nullopt);
}

TEST(TeacherPasswords, ANamedLineIsAddedOrReplacedAndAnUnnamedFileRefused) {
  std::string fault;
  EXPECT_EQ(with_teacher_line("", "Bo", "$argon2id$b", fault), "Bo:$argon2id$b\n");
  // Bo's line is replaced where it stands, the order is kept, and the last line gains its missing
  // line feed.
  EXPECT_EQ(with_teacher_line("Ann:$argon2id$a\nBo:$argon2id$b\nCy:$argon2id$c", "Bo", "$argon2id$B", fault),
            "Ann:$argon2id$a\nBo:$argon2id$B\nCy:$argon2id$c\n");
  EXPECT_EQ(with_teacher_line("$argon2id$old\n", "Bo", "$argon2id$b", fault), std::nullopt);
  EXPECT_NE(fault.find("without a teacher's name"), std::string::npos);
  for (const char* bad : {"", "a:b", " Bo", "tab\there"}) EXPECT_NE(teacher_name_fault(bad), "") << bad;
  EXPECT_EQ(teacher_name_fault("Mrs O'Neil-Smith"), "");
}

}  // namespace
}  // namespace classroom

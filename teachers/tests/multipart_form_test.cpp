// The multipart/form-data forms the teacher's page reads (the class list
// chosen as a file): the boundary a Content-Type names, the parts' names
// and bytes, and bodies that are no such form.
#include <gtest/gtest.h>

#include "teachers/multipart_form.h"

namespace classroom {
namespace {

// The media type matches in any letter case, and the space after the semicolon is optional. A
// quoted value loses its quotes and ends at the closing one, so the charset behind it stays out. A
// boundary that is missing or empty gives nullopt.
TEST(MultipartForm, TheBoundaryIsTheContentTypesParameter) {
  EXPECT_EQ(multipart_boundary("multipart/form-data; boundary=----x1"), "----x1");
  EXPECT_EQ(multipart_boundary("Multipart/Form-Data;boundary=\"a b\"; charset=utf-8"), "a b");
  EXPECT_EQ(multipart_boundary("application/x-www-form-urlencoded"), std::nullopt);
  EXPECT_EQ(multipart_boundary("multipart/form-data"), std::nullopt);
  EXPECT_EQ(multipart_boundary("multipart/form-data; boundary="), std::nullopt);
}

TEST(MultipartForm, EachPartByItsNameWithItsBytesAsSent) {
  // The line break before a delimiter belongs to the delimiter. The file part therefore keeps one
  // of the two breaks after "--Bx", and the list part, with nothing between its blank line and the
  // next delimiter, is an empty string.
  const std::string body =
      "--B\r\nContent-Disposition: form-data; name=\"token\"\r\n\r\nt0k\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"class name.csv\"\r\n"
      "Content-Type: text/csv\r\n\r\n\xEF\xBB\xBFlast,first\r\nKim,Dee\r\n--Bx\r\n\r\n"
      "--B\r\nContent-Disposition: form-data; name=\"list\"\r\n\r\n\r\n"
      "--B--\r\n";
  const auto fields = multipart_fields(body, "B");
  ASSERT_TRUE(fields.has_value());
  EXPECT_EQ(fields->at("token"), "t0k");
  EXPECT_EQ(fields->at("file"), "\xEF\xBB\xBFlast,first\r\nKim,Dee\r\n--Bx\r\n") << "a line like a delimiter is content";
  EXPECT_EQ(fields->at("list"), "");
  EXPECT_EQ(fields->size(), 3u) << "filename is no field of its own";

  // Each text fails as a whole: a form cut short gives nullopt, not the parts read so far.
  const char* const not_forms[] = {
      "",
      "token=t0k",
      "--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nno closing delimiter",
      "--B\r\nContent-Disposition: form-data\r\n\r\nno name\r\n--B--",
      "--B\r\nContent-Disposition: form-data; name=\"a\"\r\nheaders that never end\r\n--B--",
  };
  for (const char* text : not_forms) EXPECT_EQ(multipart_fields(text, "B"), std::nullopt) << text;
}

}  // namespace
}  // namespace classroom

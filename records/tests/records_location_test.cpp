#include "records/records_location.h"

#include <gtest/gtest.h>

#include <string>

namespace course {
namespace {

TEST(RecordsLocation, TellsDirectoriesFromDatabases) {
  struct Case {
    std::string text;
    RecordsLocation::Kind kind;
  };
  const Case cases[] = {
      {".", RecordsLocation::Kind::directory},
      {"/srv/class 7b/records", RecordsLocation::Kind::directory},
      {"records=old", RecordsLocation::Kind::database},  // key=value words, as libpq reads them
      {"Class=7", RecordsLocation::Kind::directory},     // keywords are lower case
      {"postgresql://db.school.example/records", RecordsLocation::Kind::database},
      {"postgres://teacher@localhost:5433/records?sslmode=require", RecordsLocation::Kind::database},
      {"postgresql:///records?host=/run/postgresql", RecordsLocation::Kind::database},
      {"service=algebra", RecordsLocation::Kind::database},
      {"dbname=records host=/tmp", RecordsLocation::Kind::database},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string refusal;
    if (c.text == "records=old") {
      // Looks like words but is no libpq keyword: refused, not taken as a directory.
      EXPECT_FALSE(parse_records_location(c.text, refusal));
      EXPECT_NE(refusal.find("libpq"), std::string::npos) << refusal;
      continue;
    }
    const auto location = parse_records_location(c.text, refusal);
    ASSERT_TRUE(location) << refusal;
    EXPECT_EQ(location->kind, c.kind);
    EXPECT_EQ(location->value, c.text);
    EXPECT_EQ(printable_records_location(*location), c.text);
  }
}

TEST(RecordsLocation, RefusesAPasswordWithoutShowingItAndSaysWhereItGoes) {
  const std::string with_password[] = {
      "postgresql://teacher:s3cret@db.school.example/records",
      "postgres://teacher:s3cret@localhost/records",
      "postgresql://teacher:@localhost/records",  // even an empty one: it is the habit that is refused
      "postgresql://db.school.example/records?user=teacher&password=s3cret",
      "postgresql://db.school.example/records?PASSWORD=s3cret",
      "host=db.school.example dbname=records password=s3cret",
      "service=algebra sslpassword=s3cret",
  };
  for (const std::string& text : with_password) {
    SCOPED_TRACE(text);
    std::string refusal;
    EXPECT_FALSE(parse_records_location(text, refusal));
    EXPECT_EQ(refusal, password_in_location_refusal);
    EXPECT_EQ(refusal.find("s3cret"), std::string::npos);
    for (const char* place : {"PGPASSFILE", "~/.pgpass", "service"}) EXPECT_NE(refusal.find(place), std::string::npos);
  }
}

TEST(RecordsLocation, RefusesWordsLibpqCannotRead) {
  for (const std::string text : {"host='unterminated", "service=algebra colour=blue", "postgresql://host/db?x=1"}) {
    SCOPED_TRACE(text);
    std::string refusal;
    EXPECT_FALSE(parse_records_location(text, refusal));
    EXPECT_TRUE(refusal.starts_with("--records: not a connection URL or service libpq can read: ")) << refusal;
  }
  std::string refusal;
  EXPECT_FALSE(parse_records_location("", refusal));
  EXPECT_FALSE(refusal.empty());
}

TEST(RecordsLocation, PrintableFormHidesAnyPassword) {
  const RecordsLocation in_user_info{RecordsLocation::Kind::database, "postgresql://teacher:s3cret@host/db"};
  EXPECT_EQ(printable_records_location(in_user_info), "postgresql://teacher:***@host/db");
  const RecordsLocation in_query{RecordsLocation::Kind::database,
                                 "postgresql://host/db?password=s3cret&sslmode=disable"};
  EXPECT_EQ(printable_records_location(in_query), "postgresql://host/db?password=***&sslmode=disable");
  const RecordsLocation in_words{RecordsLocation::Kind::database, "host=h password=s3cret dbname=db"};
  EXPECT_EQ(printable_records_location(in_words), "host=h password=*** dbname=db");
}

}  // namespace
}  // namespace course

// build/algebra with --records end to end: the records commands, the course
// and the class report on a records database give what the data directory
// gives, and a location with a password is refused before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "testing/postgres_test_database.h"

namespace course {
namespace {

namespace fs = std::filesystem;

class RecordsCommandLine : public testing::PostgresTest {
 protected:
  void SetUp() override {
    PostgresTest::SetUp();
    if (IsSkipped()) return;
    dir_ = fs::temp_directory_path() / ("records_cli_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_ / "files");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Runs build/algebra in the test's directory; its output goes to out.txt and err.txt.
  int run(const std::string& arguments) const {
    const std::string command =
        "cd '" + dir_.string() + "' && '" ALGEBRA_EXECUTABLE "' " + arguments + " > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string read(const fs::path& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string records() const { return "--records '" + url_ + "'"; }

  fs::path dir_;
};

TEST_F(RecordsCommandLine, TheCourseAndTheReportOnTheDatabaseMatchTheFiles) {
  // Ann works a lesson with her records in the data directory's files.
  std::ofstream(dir_ / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter> \"1\" \"6\" \"5\"\n";
  const std::string course = "--headless --start TAMRI1 --keys keys.txt --clock-date 2026-12-01 ";
  ASSERT_EQ(run(course + "--data-dir files"), 0) << read("err.txt");

  ASSERT_EQ(run("records init " + records()), 0) << read("err.txt");
  EXPECT_EQ(read("out.txt"), "Made the records' tables in " + url_ + " (schema version 3).\n");
  ASSERT_EQ(run("records import --from files " + records()), 0) << read("err.txt");
  EXPECT_EQ(read("out.txt"), "Imported files into " + url_ +
                                 ": 0 roster entries, 1 student records in 1 progress files, 1 visits, the "
                                 "signed-in student (user.dat).\n");
  // The teacher's report reads the same numbers from either.
  ASSERT_EQ(run("report --data-dir files"), 0) << read("err.txt");
  const std::string from_files = read("out.txt");
  ASSERT_EQ(run("report " + records()), 0) << read("err.txt");
  EXPECT_EQ(read("out.txt"), from_files);

  // She works again, once on each: the database, written out, holds what the files hold.
  ASSERT_EQ(run(course + "--data-dir files"), 0) << read("err.txt");
  ASSERT_EQ(run(course + records()), 0) << read("err.txt");
  ASSERT_EQ(run("records export --to exported " + records()), 0) << read("err.txt");
  for (const char* name : {"STUDENTS.DAT", "user.dat", "ACTIVITY.LOG"}) {
    EXPECT_EQ(read(fs::path("exported") / name), read(fs::path("files") / name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir_ / "exported" / "ROSTER.DAT")) << "no roster came in, none goes out";
  EXPECT_NE(run("records export --to exported " + records()), 0) << "never written over";
  EXPECT_NE(read("err.txt").find("is there already"), std::string::npos) << read("err.txt");
}

TEST_F(RecordsCommandLine, APasswordInTheLocationIsRefusedAndNeverShown) {
  for (const std::string arguments : {"--headless --records 'postgresql://teacher:s3cret@localhost/records'",
                                      "report --records 'postgresql://teacher:s3cret@localhost/records'",
                                      "serve --records 'host=localhost dbname=records password=s3cret'",
                                      "records init --records 'postgres://localhost/records?password=s3cret'"}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(run(arguments), 2);
    const std::string said = read("out.txt") + read("err.txt");
    EXPECT_NE(said.find("PGPASSFILE"), std::string::npos) << said;
    EXPECT_EQ(said.find("s3cret"), std::string::npos) << said;
  }
}

TEST_F(RecordsCommandLine, TheSchemaCommandsSayWhatTheyDid) {
  EXPECT_EQ(run("report " + records()), 1);
  EXPECT_NE(read("err.txt").find("algebra records init"), std::string::npos) << read("err.txt");
  ASSERT_EQ(run("records init " + records()), 0);
  ASSERT_EQ(run("records init " + records()), 0);
  EXPECT_EQ(read("out.txt"), "The records' tables are there already in " + url_ + " (schema version 3).\n");
  ASSERT_EQ(run("records upgrade " + records()), 0);
  EXPECT_EQ(read("out.txt"), "The records in " + url_ + " are at schema version 3 already; nothing to do.\n");
  EXPECT_EQ(run("records upgrade --records files"), 2);
  EXPECT_NE(read("err.txt").find("names a directory"), std::string::npos) << read("err.txt");
}

}  // namespace
}  // namespace course

// build/algebra with --records end to end: the records commands, the course,
// the class report, the teacher's changes and the classroom server's
// teacher's page on a records database give what the data directory gives,
// and a location with a password is refused before anything runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "testing/classroom_client.h"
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

TEST_F(RecordsCommandLine, TheTeachersChangesAndTheAttemptsReportOnTheDatabaseMatchTheFiles) {
  ASSERT_EQ(run("records init " + records()), 0) << read("err.txt");
  std::ofstream(dir_ / "class.csv") << "Last name,First name,Class\nLee,Ann,CLASS7B.DAT\nJones,Al,\nPo,Ed,\n";
  // A wrong answer to a Practice problem: one attempt.
  std::ofstream(dir_ / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter> \"1\" \"4\" \"3\" \"0\" <Enter>\n";
  const std::string course = "--headless --start TAMRI2 --seed 5 --keys keys.txt --clock-date 2026-12-01 ";
  // The same day's work and changes on each store; each says the same.
  const std::string stores[] = {"--data-dir files", records()};
  std::string said[2];
  for (int store = 0; store < 2; ++store) {
    const std::string& where = stores[store];
    SCOPED_TRACE(where);
    for (const std::string step :
         {"students import class.csv --teacher t", "students rename 'Jones, Al' 'Jones-Hart, Al' --teacher t",
          "students remove 'Po, Ed' --teacher t", "students reset 'Lee, Ann' --unit 1 --teacher t",
          "students list", "students history 'Lee, Ann'", "report --attempts -", "report"}) {
      if (step == "report --attempts -") {
        ASSERT_EQ(run(course + where), 0) << read("err.txt");
      }
      ASSERT_EQ(run(step + " " + where), 0) << step << ": " << read("err.txt");
      // The changes are logged at the time of the command.
      said[store] += "$ " + step + "\n" +
                     std::regex_replace(read("out.txt") + read("err.txt"),
                                        std::regex("^20[0-9-]{8} [0-9:]{8}\t", std::regex::multiline), "TIME\t");
    }
    EXPECT_EQ(run("students rename 'Nix, Cal' 'Ox, Di' " + where), 1);
    said[store] += read("err.txt");
  }
  EXPECT_NE(said[1].find("Jones-hart"), std::string::npos) << said[1];
  EXPECT_NE(said[1].find("wrong answer,,,,4,4,,800,0,1"), std::string::npos) << said[1];
  EXPECT_NE(said[1].find("no student Nix, Cal in the records database"), std::string::npos) << said[1];
  // Only where the records are differs.
  std::string from_files = said[0];
  for (std::size_t at = 0; (at = from_files.find("files", at)) != std::string::npos;)
    from_files.replace(at, 5, "the records database");
  EXPECT_EQ(said[1], from_files);
}

TEST_F(RecordsCommandLine, TheServersTeachersPageShowsTheDatabasesClass) {
  // Ann's records in the database; Bo's in the files of the server's data directory.
  const std::string course = "--headless --start TAMRI1 --keys keys.txt --clock-date 2026-12-01 ";
  std::ofstream(dir_ / "keys.txt") << "\"ann\" <Enter> \"lee\" <Enter> \"1\" \"6\" \"5\"\n";
  ASSERT_EQ(run("records init " + records()), 0) << read("err.txt");
  ASSERT_EQ(run(course + records()), 0) << read("err.txt");
  std::ofstream(dir_ / "keys.txt") << "\"bo\" <Enter> \"kim\" <Enter> \"1\" \"6\" \"5\"\n";
  ASSERT_EQ(run(course + "--data-dir files"), 0) << read("err.txt");
  ASSERT_EQ(run("report " + records()), 0) << read("err.txt");
  const std::string report = read("out.txt");
  ASSERT_NE(report.find("Lee,Ann"), std::string::npos) << report;

  const fs::path password_file = dir_ / "teacher.hash";
  std::ofstream(dir_ / "password.txt") << "pa55 word\n";
  ASSERT_EQ(run("serve --hash-password teacher.hash < password.txt"), 0) << read("err.txt");
  namespace room = classroom::testing;
  room::ServerProcess server({"--data-dir", (dir_ / "files").string(), "--records", url_, "--start", "VESKO1",
                              "--teacher-password-file", password_file.string()});
  ASSERT_TRUE(server.started()) << server.printed();
  const std::string signed_in = room::http_post(server.port(), "/teacher/sign-in", "password=pa55+word");
  ASSERT_EQ(room::status_of(signed_in), 303) << signed_in;
  const std::string set_cookie = room::header_of(signed_in, "Set-Cookie");
  const std::string cookie = "Cookie: " + set_cookie.substr(0, set_cookie.find(';')) + "\r\n";
  const std::string csv = room::http_get(server.port(), "/teacher/report.csv", cookie);
  EXPECT_EQ(room::status_of(csv), 200);
  EXPECT_EQ(room::body_of(csv), report);
  const std::string page = room::http_get(server.port(), "/teacher", cookie);
  EXPECT_NE(page.find("<td>Lee, Ann</td>"), std::string::npos) << page;
  EXPECT_EQ(page.find("Kim"), std::string::npos) << "the files' class is not the server's";
  EXPECT_EQ(server.stop(), 0);
}

TEST_F(RecordsCommandLine, APasswordInTheLocationIsRefusedAndNeverShown) {
  for (const std::string arguments : {"--headless --records 'postgresql://teacher:s3cret@localhost/records'",
                                      "report --records 'postgresql://teacher:s3cret@localhost/records'",
                                      "students list --records 'postgresql://teacher:s3cret@localhost/records'",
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

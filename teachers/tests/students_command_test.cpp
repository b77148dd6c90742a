// `algebra students` on a small class: what each action writes, what it
// refuses, and that an imported student's files hold the very bytes the
// sign-in writes for the same typed names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "shared/file_record_store.h"
#include "shared/progress_codec.h"
#include "teachers/directory_records.h"
#include "teachers/students_command.h"
#include "testing/headless_run.h"

namespace course {
namespace {

namespace fs = std::filesystem;

// Reads a directory into file name and bytes, so that comparing two maps shows a file that is
// missing or extra as well as one that differs. Binary mode matters on a platform that translates
// line ends, where a changed \r\n could pass unseen.
std::map<std::string, std::string> files_of(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().filename().string()] = bytes.str();
  }
  return files;
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// command under test opens it. Writing to the same path again replaces the old text.
void write_file(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// What a reset names, or --force.
StudentsOptions scope(int unit, int lesson = 0, bool test = false) {
  // The defaults mean the whole unit: scope(3) is all of unit 3, scope(3, 2) is its lesson 2, and
  // scope(3, 0, true) is its test.
  StudentsOptions options;
  options.unit = unit;
  options.lesson = lesson;
  options.test = test;
  return options;
}
StudentsOptions forced() {
  StudentsOptions options;
  options.force = true;
  return options;
}

// `extra` with the action on `dir`, by the teacher "mrs lee".
StudentsOptions action_on(const fs::path& dir, std::string action, std::vector<std::string> arguments,
                          StudentsOptions extra) {
  // `extra` comes by value, so a case's options can be used for a second run on another directory.
  // These four fields overwrite whatever it held; the scope, force and language pass through.
  extra.data_dir = dir.string();
  extra.teacher = "mrs lee";
  extra.action = std::move(action);
  extra.arguments = std::move(arguments);
  return extra;
}

// Gives the exit status. The tests below expect 0 for a change made, 1 for one the class's state
// or the file's content refuses, and 2 for arguments that can't be used, such as unit 8 or a name
// that is too long.
int students(const fs::path& dir, std::string action, std::vector<std::string> arguments = {},
             StudentsOptions extra = {}) {
  return run_students_command(action_on(dir, std::move(action), std::move(arguments), std::move(extra)));
}

// Signs the typed names in through a headless course on `dir`.
void sign_in(const fs::path& dir, const std::string& first, const std::string& last) {
  testing::HeadlessRun run;
  run.data_dir = dir;
  // The first name is typed before the last, the opposite of the "Last, First" order the command's
  // arguments and the CSV rows use.
  run.keys = "\"" + first + "\" <Enter> \"" + last + "\" <Enter>";
  // ASSERT_EQ returns from this helper only. The calling test goes on after a failed sign-in,
  // though it is marked as failed.
  ASSERT_EQ(testing::run_headless(run).exit_status, 0);
}

struct ImportCase {
  const char* name;
  std::string csv;
  // Keep these in the order of the CSV rows: the sign-ins run in this order, so students are added
  // in the same sequence on both sides of the comparison.
  std::vector<std::pair<std::string, std::string>> typed;  // first, last as a student types them
};

// Builds the same class twice, once by import and once by typing each name into the course, then
// compares the two directories byte for byte. The rows have mixed case, an apostrophe, a quoted
// field, a byte order mark and an empty class column.
TEST(StudentsImport, TheFilesHoldWhatTheSignInWritesForTheSameNames) {
  const ImportCase cases[] = {
      {"DefaultClassWithHeader", "Last name,First name\r\nsmith,mARY\r\nVan Dyke,jo\r\n",
       {{"mARY", "smith"}, {"jo", "Van Dyke"}}},
      {"ClassesWithoutHeaderAndABom", "\xEF\xBB\xBF" "Jones,Al,7B\nO'brien,pat,\n\"Lee Jr.\",Ann,7B\n",
       {{"Al", "Jones"}, {"pat", "O'brien"}, {"Ann", "Lee Jr."}}},
  };
  for (const ImportCase& c : cases) {
    testing::ScopedTempDir imported, signed_in;
    write_file(imported.path / "class.csv", c.csv);
    ASSERT_EQ(students(imported.path, "import", {(imported.path / "class.csv").string()}), 0) << c.name;
    // The roster is the teacher's: the sign-ins follow the one import wrote.
    if (fs::exists(imported.path / "ROSTER.DAT")) fs::copy(imported.path / "ROSTER.DAT", signed_in.path);
    for (const auto& [first, last] : c.typed) sign_in(signed_in.path, first, last);
    std::map<std::string, std::string> want = files_of(signed_in.path);
    std::map<std::string, std::string> got = files_of(imported.path);
    // class.csv was written to the imported side alone, so it could never match. The others are
    // dropped from both maps, and a difference in them doesn't fail the test; any other file has
    // to be equal.
    for (const char* other : {"user.dat", "class.csv", "CHANGES.LOG", "ACTIVITY.LOG", "LPT1.TXT"}) {
      want.erase(other);
      got.erase(other);
    }
    EXPECT_EQ(got, want) << c.name;
  }
}

// An import is all or nothing. Most of these files also hold a good row, such as Smith, Mary, and
// it must not be added either. Jones, Al is imported first so that the fifth case has somebody to
// collide with.
TEST(StudentsImport, AFaultyFileAddsNobody) {
  const std::pair<const char*, std::string> cases[] = {
      {"InvalidName", "Smith,Mary\nJones,Al3x4ndra\n"},       // a first name of 8 characters
      {"SignsTheSignInDoesNotTake", "Smith,Mary\nJo_nes,Al\n"},
      {"NoFirstName", "Smith,Mary\nJones\n"},
      {"TwiceInTheFile", "Smith,Mary\nSMITH,mary\n"},
      {"InTheClassAlready", "Jones,Al\nBrown,Cy\n"},
      {"AClassThatIsNoFile", "Smith,Mary,../up\n"},
  };
  for (const auto& [name, csv] : cases) {
    testing::ScopedTempDir dir;
    write_file(dir.path / "class.csv", "Jones,Al\n");
    ASSERT_EQ(students(dir.path, "import", {(dir.path / "class.csv").string()}), 0);
    write_file(dir.path / "class.csv", csv);
    // Taken after the faulty CSV is written, since that file lies in the same directory and would
    // otherwise count as a change. The comparison covers the logs too: a refused import leaves no
    // entry.
    const auto before = files_of(dir.path);
    EXPECT_EQ(students(dir.path, "import", {(dir.path / "class.csv").string()}), 1) << name;
    EXPECT_EQ(files_of(dir.path), before) << name;
  }
}

// The record as the class's store holds it.
std::string digits_of(const fs::path& dir, const std::string& last, const std::string& first) {
  DirectoryRecords records(dir.string());
  StudentRecordState placement;
  StudentRecord record;
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and can't be used in a
  // function that returns a string. A student who isn't found fails the test here.
  EXPECT_EQ(records.store->read_student(last, first, placement, record), 0);
  return record.progress_digits;
}

void save_digits(const fs::path& dir, const std::string& last, const std::string& first, const std::string& digits) {
  DirectoryRecords records(dir.string());
  StudentRecordState placement;
  StudentRecord record;
  // Adds the student when the class has none by that name, so a test can start from saved work
  // without a sign-in. It also fills in the placement and record number that the save below needs.
  ASSERT_EQ(records.store->find_or_add_student(last, first, placement, record), 0);
  std::int32_t written = 0;
  ASSERT_EQ(records.store->save_progress({last, first, record.record_number, digits, {}}, placement, written), 0);
}

TEST(StudentsCommand, ResetClearsTheRunAndUndoPutsItBack) {
  testing::ScopedTempDir dir;
  std::string work(progress_string_length, '0');
  // Gives fields 1 to 4 of unit 3, lesson 2 the digits 5, 6, 7 and 8. None is 0, so a cleared
  // field shows, and all differ, so a mixed-up position shows as well.
  for (const int field : {1, 2, 3, 4}) work[progress_position(3, 2, field)] = static_cast<char>('4' + field);
  save_digits(dir.path, "Smith", "Mary", work);
  struct Case {
    StudentsOptions scope;
    std::vector<int> cleared_fields;  // of unit 3, lesson 2
  };
  // The lesson scope clears fields 1 and 2, the test scope 3 and 4, and the unit scope all four. A
  // field outside the scope must keep its digit, because the whole string is compared.
  const Case cases[] = {{scope(3, 2), {1, 2}}, {scope(3, 0, true), {3, 4}}, {scope(3), {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    ASSERT_EQ(students(dir.path, "reset", {"smith, mary"}, c.scope), 0);
    std::string cleared = work;
    for (const int field : c.cleared_fields) cleared[progress_position(3, 2, field)] = '0';
    EXPECT_EQ(digits_of(dir.path, "Smith", "Mary"), cleared);
    // Undo takes no name: it puts back the latest reset. Each case relies on this, as the next one
    // starts from `work` again.
    ASSERT_EQ(students(dir.path, "undo"), 0);
    EXPECT_EQ(digits_of(dir.path, "Smith", "Mary"), work);
  }
  // Three resets were followed by three undos, so a fourth finds nothing to take back and is
  // refused.
  EXPECT_EQ(students(dir.path, "undo"), 1) << "every reset is taken back";
  EXPECT_EQ(students(dir.path, "reset", {"Nobody, Al"}, scope(1)), 1);
  // Units run from 1 to 7. The values just outside are refused as bad arguments, and the last
  // check of the test shows that no refusal touched the saved digits.
  for (const int unit : {0, 8, 9}) {
    EXPECT_EQ(students(dir.path, "reset", {"smith, mary"}, scope(unit)), 2) << "no unit " << unit;
  }
  EXPECT_EQ(digits_of(dir.path, "Smith", "Mary"), work);
}

// The guard concerns the last student to sign in, not everybody who ever did: Mary signed in too,
// yet she is renamed and later removed without force.
TEST(StudentsCommand, ASignedInStudentIsNotRenamedOrRemovedWithoutForce) {
  testing::ScopedTempDir dir;
  sign_in(dir.path, "mary", "smith");
  sign_in(dir.path, "al", "jones");  // the last sign-in: Al may be working
  EXPECT_EQ(students(dir.path, "rename", {"Jones, Al", "Jones, Alan"}), 1);
  EXPECT_EQ(students(dir.path, "remove", {"Jones, Al"}), 1);
  // Mary isn't the guarded student, so the refusal here comes from the name alone.
  EXPECT_EQ(students(dir.path, "rename", {"Smith, Mary", "Jones, Al"}), 1) << "the name is taken";
  EXPECT_EQ(students(dir.path, "rename", {"Smith, Mary", "Smith, Maria"}), 0);
  // Finding a full-length record under the new name shows that the rename moved the student's
  // record with it.
  EXPECT_EQ(digits_of(dir.path, "Smith", "Maria").size(), progress_string_length);
  EXPECT_EQ(students(dir.path, "rename", {"Jones, Al", "Jones, Alan"}, forced()), 0);
  EXPECT_EQ(students(dir.path, "remove", {"Smith, Maria"}), 0);
  EXPECT_EQ(students(dir.path, "remove", {"Smith, Maria"}), 1) << "removed already";
  EXPECT_EQ(students(dir.path, "restore", {"Smith, Maria"}), 0);
  EXPECT_EQ(students(dir.path, "restore", {"Smith, Maria"}), 1) << "restored already";
  // A first name has at most 7 characters, so this is a bad argument, status 2, and not a refusal
  // by the class's state.
  EXPECT_EQ(students(dir.path, "rename", {"Smith, Maria", "Smith, Maria with a long name"}), 2);

  // Every change is in the audit log, with the teacher and the values.
  std::vector<std::string> actions;
  DirectoryRecords records(dir.path.string());
  records.store->read_changes([&](const ChangeEntry& e) {
    EXPECT_EQ(e.teacher, "mrs lee");
    actions.push_back(e.action + " " + e.old_value + ">" + e.new_value);
  });
  // Four entries, in the order the changes were made. The refused calls and the two sign-ins add
  // none. A removal has no new value and a restore no old one, so that side of the ">" stays
  // empty.
  EXPECT_EQ(actions, (std::vector<std::string>{"rename Smith, Mary>Smith, Maria", "rename Jones, Al>Jones, Alan",
                                               "remove Smith, Maria>", "restore >Smith, Maria"}));
}

// The action's outcome in Spanish, as `algebra students ... --language es` prints it.
StudentsOutcome in_spanish(const fs::path& dir, std::string action, std::vector<std::string> arguments = {},
                           StudentsOptions extra = {}) {
  extra.language = Language::spanish;
  // Returns the status, the text and the error lines instead of an exit status alone, so the
  // wording can be compared.
  return students_action(action_on(dir, std::move(action), std::move(arguments), std::move(extra)));
}

// Runs each case in Spanish on one directory and in English on another. The cases build on each
// other, so their order matters: the renames need the import, and the first restore needs the
// removal just before it.
TEST(StudentsCommand, SaysItsResultsAndRefusalsInSpanishAndLogsTheSameChanges) {
  testing::ScopedTempDir dir, english;
  write_file(dir.path / "class.csv", "Jones,Al\nBrown,Cy\n");
  write_file(dir.path / "faulty.csv", "Lee,Ann\nJONES,al\nSmith,Al3x4ndra\n");
  write_file(dir.path / "twice.csv", "Lee,Ann\nJONES,al\n");
  struct Case {
    std::string action;
    std::vector<std::string> arguments;
    StudentsOptions extra;
    int status;
    std::string said;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"import", {(dir.path / "class.csv").string()}, {}, 0, "Estudiantes añadidos: 2\n", {}},
      {"import", {(dir.path / "faulty.csv").string()}, {}, 1, "",
       {"línea 3: no es un nombre que admita el inicio de sesión (apellido de hasta 14 caracteres, nombre de hasta 7)"}},
      {"import", {(dir.path / "twice.csv").string()}, {}, 1, "",
       {"línea 2: Jones, Al ya está en la clase (o aparece dos veces en el archivo)", "no se añadió a nadie"}},
      {"rename", {"Jones, Al", "Brown, Cy"}, {}, 1, "", {"el nombre Brown, Cy ya está en uso"}},
      {"rename", {"Jones, Al", "Jones, Alan"}, {}, 0, "Jones, Al ahora es Jones, Alan\n", {}},
      {"reset", {"Brown, Cy"}, scope(2, 3), 0,
       "Brown, Cy: se borró unidad 2, lección 3 (algebra students undo lo recupera)\n", {}},
      {"reset", {"Brown, Cy"}, scope(0), 2, "", {"reset necesita --unit, de 1 a 7"}},
      {"remove", {"Brown, Cy"}, {}, 0,
       "Se quitó a Brown, Cy de la clase (algebra students restore \"Brown, Cy\" lo devuelve)\n", {}},
      {"restore", {"Brown, Cy"}, {}, 0, "Se restauró a Brown, Cy\n", {}},
      {"restore", {"Brown, Cy"}, {}, 1, "", {"no se guarda ningún estudiante quitado con el nombre Brown, Cy"}},
      {"remove", {"Nobody"}, {}, 2, "",
       {"\"Nobody\" no es un nombre que admita el inicio de sesión (\"Apellido, Nombre\": hasta 14 y 7 letras, "
        "cifras, espacios o ' - . / :)"}},
  };
  for (const Case& c : cases) {
    const StudentsOutcome got = in_spanish(dir.path, c.action, c.arguments, c.extra);
    EXPECT_EQ(got.status, c.status) << c.action;
    EXPECT_EQ(got.said, c.said) << c.action;
    EXPECT_EQ(got.errors, c.errors) << c.action;
    // The same run in English: the change log is data, the same in either language.
    StudentsOptions extra = action_on(english.path, c.action, c.arguments, c.extra);
    // The CSV files lie in the Spanish directory only. The English run gets the same text through
    // import_text, while its argument still names the file.
    if (c.action == "import") extra.import_text = files_of(dir.path)[fs::path(c.arguments[0]).filename().string()];
    EXPECT_EQ(students_action(extra).status, c.status) << c.action;
  }
  // Cuts each log line at its first tab, dropping the time in front of it, since the two runs
  // happen at different moments. A line without a tab makes substr throw.
  const auto without_times = [](std::string log) {
    std::string kept;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) kept += line.substr(line.find('\t')) + "\n";
    return kept;
  };
  EXPECT_EQ(without_times(files_of(dir.path)["CHANGES.LOG"]), without_times(files_of(english.path)["CHANGES.LOG"]));
  // A missing data directory is refused and named in the message, even for an action that only
  // lists.
  EXPECT_EQ(in_spanish(dir.path / "none", "list").errors,
            (std::vector<std::string>{"el directorio de datos " + (dir.path / "none").string() +
                                      " no existe o no es un directorio"}));
}

}  // namespace
}  // namespace course

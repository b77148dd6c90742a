/*
 * Carries out one action on the students' records of a data directory: importing, renaming,
 * resetting, removing or restoring, or listing them and their history. students_action() checks
 * the directory, then a StudentsCommand opens the records and run() picks the action's method,
 * which checks its arguments, asks the store and gathers text and errors in the outcome. Changes
 * are written to the audit log after the store has made them. That log is also input: undo() finds
 * the reset to take back in it, and history() follows renames through it, so the wording of its
 * entries matters.
 */
#include "teachers/students_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "menu/name_capitalising.h"
#include "platform/services/file_store.h"
#include "shared/course_catalogue.h"
#include "shared/cp437_text.h"
#include "shared/messages.h"
#include "shared/progress_codec.h"
#include "shared/record_format.h"
#include "shell/keys_input.h"
#include "teachers/directory_records.h"

namespace course {

namespace {

// Whether `slot` is one of the course's units (a slot of the progress matrix it uses).
bool is_course_unit(int slot) {
  for (int volume = 1; volume <= 2; ++volume)
    for (const course::CatalogueRow* row : course::volume_units(volume))
      if (row->slot == slot) return true;
  return false;
}

// exit_done has to stay 0: reset() and undo() test the status of change_digits() as a condition
// and go on only when it is zero.
constexpr int exit_done = 0;
constexpr int exit_refused = 1;
constexpr int exit_bad_request = 2;

// printf's formatting into a string.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
  // The first call only measures, the second writes. The size + 1 lets snprintf put its
  // terminating zero where the string keeps its own. Strings must be passed as c_str(), since the
  // arguments go straight to printf's variable list.
  const int size = std::snprintf(nullptr, 0, format, args...);
  std::string text(static_cast<std::size_t>(std::max(size, 0)), '\0');
  std::snprintf(text.data(), text.size() + 1, format, args...);
  return text;
}

// A message of the catalogue in `language`, its places filled.
std::string message(Language language, std::string_view english, std::initializer_list<std::string_view> values = {}) {
  // The English text with its places still open is the key of the translation, so it is looked up
  // before the values are filled in.
  return format_message(tr_utf8(language, english), values);
}

// Takes off blanks and tabs only, at both ends; those inside the text stay.
std::string trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// A name as the sign-in would store it: what its line editor takes (at most
// `width` characters of its own set, not blanks alone), capitalised by its
// rule. Nothing for a name the sign-in could not make.
std::optional<std::string> signed_in_form(std::string_view typed, std::size_t width) {
  // Trimmed before it is measured, so blanks around a name do not count against the width, and a
  // name of blanks alone is refused as empty.
  const std::string name = trimmed(typed);
  if (name.empty() || name.size() > width) return std::nullopt;
  for (const char ch : name)
    if (!shell::is_default_line_char(ch)) return std::nullopt;
  return menu::capitalise_name(name);
}

// Both names must pass, or there is no result: half a name would match no record.
std::optional<StoredName> new_names(std::string_view last, std::string_view first) {
  const auto stored_last = signed_in_form(last, last_name_width - 1);  // the sign-in takes 14 of the 15
  const auto stored_first = signed_in_form(first, first_name_width);
  if (!stored_last || !stored_first) return std::nullopt;
  return StoredName{*stored_last, *stored_first};
}

// "Last, First" as the teacher writes it, in the form the sign-in stores.
std::optional<StoredName> names_argument(std::string_view text) {
  // The first comma parts the names, and the blank after it goes when the first name is trimmed:
  // "smith, ann" is read as "smith" and "ann".
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  return new_names(text.substr(0, comma), text.substr(comma + 1));
}

std::string shown(const StoredName& names) {
  return cp437_to_utf8(names.last_name) + ", " + cp437_to_utf8(names.first_name);
}

// The class a teacher names: a progress file, ".DAT" added to a bare name.
std::optional<std::string> class_file_of(std::string_view text) {
  // There are three results: an empty string when no class is given, a file name, or nothing for a
  // name that cannot be a progress file. The width is checked after the ending is added, so "ALG"
  // is measured as "ALG.DAT".
  std::string file = trimmed(text);
  if (file.empty()) return std::string();
  if (file.find('.') == std::string::npos) file += ".DAT";
  if (file.size() > file_name_width || !is_progress_file_name(file)) return std::nullopt;
  return file;
}

// The rows of a CSV text (RFC 4180: quoted fields, "" for a quote, CR LF or
// LF), each with the number of the line it starts on; a UTF-8 byte-order
// mark is passed over.
struct CsvRow {
  int line = 0;
  std::vector<std::string> fields;
};
// Reads one character at a time; `quoted` tells whether commas and line breaks are content or end
// a field or row. Nothing is refused here: rows with the wrong number of fields are left to
// import_students(), which can name their line.
std::vector<CsvRow> csv_rows(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<CsvRow> rows;
  // A row starts with one empty field, so that fields.back() exists before the first character
  // arrives.
  CsvRow row{.line = 1, .fields = {""}};
  int line = 1;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        row.fields.back() += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        if (ch == '\n') ++line;
        row.fields.back() += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      row.fields.emplace_back();
    } else if (ch == '\n' || ch == '\r') {
      // CR LF is passed over as one line end; otherwise the LF would end a second, empty row and
      // put every later line number out by one.
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      rows.push_back(std::move(row));
      row = {.line = ++line, .fields = {""}};
    } else {
      row.fields.back() += ch;
    }
  }
  // The last line may have no line end, so its row is added here. After a final line end this row
  // is empty, and the next step drops it.
  rows.push_back(std::move(row));
  // Only a row of one blank field is a blank line. A row of just "," has two empty fields and
  // stays, so the import reports it.
  std::erase_if(rows, [](const CsvRow& r) { return r.fields.size() == 1 && trimmed(r.fields[0]).empty(); });
  return rows;
}

// A header is known by its words, whatever their case: "Last name,First name" passes, and so does
// "LAST,FIRST,CLASS".
bool is_header(const CsvRow& row) {
  const auto lower = [](std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
  };
  return row.fields.size() >= 2 && lower(row.fields[0]).find("last") != std::string::npos &&
         lower(row.fields[1]).find("first") != std::string::npos;
}

// ---- The positions a reset clears -----------------------------------------

// What a reset names: a lesson's Practice, the unit's test, or the whole unit.
struct ResetScope {
  int unit = 0;
  int lesson = 0;  // 1..4; 0 the test or the whole unit
  bool test = false;
  // As CHANGES.LOG holds it (a data file: never translated).
  std::string detail() const {
    // parse() reads this text back when a reset is undone, so the two must change together, and
    // logs already written must stay readable.
    return "unit " + std::to_string(unit) +
           (lesson != 0 ? " lesson " + std::to_string(lesson) : test ? std::string(" test") : std::string());
  }
  // As a person reads it, in `language`.
  std::string shown(Language language) const {
    const std::string u = std::to_string(unit);
    if (lesson != 0) return message(language, N_("unit {1} lesson {2}"), {u, std::to_string(lesson)});
    return message(language, test ? N_("unit {1} test") : N_("unit {1}"), {u});
  }
  static std::optional<ResetScope> parse(std::string_view text) {
    ResetScope scope;
    // "unit 3 lesson 2" fills both numbers at the first try. "unit 3 test" and "unit 3" fill only
    // the unit, so the second try accepts them, and the ending " test" then tells them apart.
    if (std::sscanf(std::string(text).c_str(), "unit %d lesson %d", &scope.unit, &scope.lesson) == 2 ||
        std::sscanf(std::string(text).c_str(), "unit %d", &scope.unit) == 1) {
      scope.test = text.ends_with(" test");
      return scope;
    }
    return std::nullopt;
  }
  // A lesson's Practice is its fields 1 and 2, the test fields 3 and 4 of
  // the unit's four lessons; the whole unit is both.
  std::vector<std::size_t> positions() const {
    std::vector<std::size_t> at;
    for (int l = 1; l <= stored_lessons; ++l)
      for (int field = 1; field <= stored_fields; ++field) {
        const bool practice = field <= 2;
        // A lesson goes before the test flag, as in detail(): lesson 2 gives fields 1 and 2 of
        // lesson 2 even with `test` set. Without a lesson, `test` picks the fields above 2 of each
        // lesson, and neither picks them all.
        const bool wanted = lesson != 0 ? (l == lesson && practice) : test ? !practice : true;
        if (wanted) at.push_back(progress_position(unit, l, field));
      }
    return at;
  }
};

// ---- The command ----------------------------------------------------------

class StudentsCommand {
 public:
  // Keeps references to the options and the outcome, so both must outlive the command. The record
  // store is opened here, before an action is chosen.
  StudentsCommand(const StudentsOptions& options, StudentsOutcome& outcome)
      : options_(options),
        outcome_(outcome),
        records_(options.data_dir, options.records),
        where_(records_shown(options.data_dir, options.records)) {}

  int run() {
    const std::string& action = options_.action;
    if (action == "import") return import_students();
    if (action == "rename") return rename();
    if (action == "reset") return reset();
    if (action == "undo") return undo();
    if (action == "remove") return remove();
    if (action == "restore") return restore();
    if (action == "list") return list();
    if (action == "history") return history();
    say_error(N_("no action {1}"), {action});
    return exit_bad_request;
  }

 private:
  RecordStore& store() { return *records_.store; }

  // A refusal or a result in the command's language (each marked message
  // is English in the code, so the English output is that text itself).
  void say_error(std::string_view english, std::initializer_list<std::string_view> values = {}) {
    outcome_.errors.push_back(message(options_.language, english, values));
  }
  void say_line(std::string_view english, std::initializer_list<std::string_view> values) {
    outcome_.said += message(options_.language, english, values) + "\n";
  }
  // Data lines (list, history) are read by scripts: printf's form, never translated.
  template <typename... Args>
  void say(const char* format, Args... args) {
    outcome_.said += formatted(format, args...);
  }

  // Asks the store for its last failure, so it must be called right after the failing call, before
  // another use of the store can replace that failure.
  int failed(int code) {
    const std::string why = platform::describe_failure(store().last_failure(), code);
    say_error(N_("cannot change the records in {1}: {2}"), {where_, why});
    return exit_refused;
  }

  // The name for the audit log: the one given in the options, else the first of the login
  // variables that is set and not empty, else "unknown".
  std::string teacher() const {
    if (!options_.teacher.empty()) return options_.teacher;
    for (const char* variable : {"LOGNAME", "USER", "USERNAME"})
      if (const char* name = std::getenv(variable); name != nullptr && *name != '\0') return name;
    return "unknown";
  }

  // The change in the audit log; the change itself is made already, so a
  // log that cannot be written is said, not undone.
  void log_change(std::string action, const StoredName& names, std::string detail, std::string old_value,
                  std::string new_value) {
    // The action words are read again later: undo() looks for "reset" and "undo", history() for
    // "rename". Names go in as UTF-8, the form history() compares with.
    const ChangeEntry entry{.time = records_.files.local_date_time(),
                            .teacher = teacher(),
                            .action = std::move(action),
                            .last_name = cp437_to_utf8(names.last_name),
                            .first_name = cp437_to_utf8(names.first_name),
                            .detail = std::move(detail),
                            .old_value = std::move(old_value),
                            .new_value = std::move(new_value)};
    if (const int code = store().append_change(entry))
      say_error(N_("the change is made but not in {1}: {2}"),
                {change_log_file_name, platform::describe_failure(store().last_failure(), code)});
  }

  // Says itself what is wrong with the argument, so a caller that gets nothing only has to return
  // exit_bad_request.
  std::optional<StoredName> student_argument(std::size_t index) {
    if (options_.arguments.size() <= index) {
      say_error(N_("{1} needs the student as \"Last, First\""), {options_.action});
      return std::nullopt;
    }
    auto names = names_argument(options_.arguments[index]);
    if (!names)
      say_error(N_("\"{1}\" is no name the sign-in takes (\"Last, First\": up to 14 and 7 letters, digits, blanks or ' - . / :)"),
                {options_.arguments[index]});
    return names;
  }

  // A change of a signed-in student's names would leave their course's
  // save without its record: refused unless the teacher says --force.
  bool refused_while_signed_in(const StoredName& names, int& status) {
    // The live courses come first, as they are certain and can be ended. True from either check
    // means that `status` is set and the caller must return it without touching the records.
    if (refused_while_in_a_course(names, status)) return true;
    std::vector<StoredName> signed_in;
    // The sign-ins are read even with --force, so a store that cannot be read stops the change
    // either way.
    if (const int code = store().signed_in_students(signed_in)) {
      status = failed(code);
      return true;
    }
    if (options_.force || std::ranges::find(signed_in, names) == signed_in.end()) return false;
    say_error(N_("{1} may be signed in (the last sign-in here); ask them to leave the course first, or give --force"),
              {shown(names)});
    status = exit_refused;
    return true;
  }

  // A student signed in now in one of the server's courses: that course's
  // next save would write the work it holds under the names it knows, over
  // a reset or as a record of names renamed or removed. Refused unless
  // forced; forced, their courses store their work and end before the change.
  bool refused_while_in_a_course(const StoredName& names, int& status) {
    // `live` is set only where a server runs courses; without it there is no course to ask about.
    if (!options_.live) return false;
    const std::vector<StoredName>& now = options_.live->signed_in;
    if (std::ranges::find(now, names) == now.end()) return false;
    if (options_.force) {
      // Has to happen before the caller's change: a course that stored its work afterwards would
      // write over it.
      options_.live->end_courses_of(names);
      return false;
    }
    say_error(N_("{1} is signed in on this server right now; ask them to leave the course first, or tick \"even if they "
              "may be signed in now\" to end their course (their work is stored first)"),
              {shown(names)});
    status = exit_refused;
    return true;
  }

  // Says why the store refused and returns true, or returns false when it did not refuse. `names`
  // must be the student the refusal is about, which for a taken name is the new one.
  bool refusal_said(ChangeRefusal refused, const StoredName& names) {
    switch (refused) {
      case ChangeRefusal::none: return false;
      case ChangeRefusal::not_found: say_error(N_("no student {1} in {2}"), {shown(names), where_}); break;
      case ChangeRefusal::name_taken: say_error(N_("the name {1} is taken already"), {shown(names)}); break;
      case ChangeRefusal::not_removed: say_error(N_("no removed student {1} is kept"), {shown(names)}); break;
    }
    return true;
  }

  int import_students() {
    // The CSV comes either as text in the options or as the path of a file, the only argument; the
    // text wins when both are there.
    if (!options_.import_text && options_.arguments.size() != 1) {
      say_error(N_("import needs one CSV file"));
      return exit_bad_request;
    }
    std::string text = options_.import_text.value_or("");
    if (!options_.import_text) {
      if (const int code = platform::read_file_at_path(options_.arguments[0], text)) {
        say_error(N_("cannot read {1} (error {2})"), {options_.arguments[0], std::to_string(code)});
        return exit_refused;
      }
    }
    std::vector<CsvRow> rows = csv_rows(text);
    // The header goes before the loop, so that rows and students keep the same index, which the
    // messages about taken names rely on.
    if (!rows.empty() && is_header(rows.front())) rows.erase(rows.begin());
    std::vector<NewStudent> students;
    bool faulty = false;
    for (const CsvRow& row : rows) {
      const std::string line = std::to_string(row.line);
      // Two or three fields are accepted: last name, first name and perhaps the class. Any other
      // number is reported as a line without a proper name.
      const auto names = row.fields.size() >= 2 && row.fields.size() <= 3 ? new_names(row.fields[0], row.fields[1])
                                                                            : std::nullopt;
      const auto class_file = row.fields.size() == 3 ? class_file_of(row.fields[2]) : std::optional<std::string>("");
      if (!names) {
        say_error(N_("line {1}: no name the sign-in takes (last name up to 14, first name up to 7 characters)"), {line});
        faulty = true;
      } else if (!class_file) {
        say_error(N_("line {1}: the class \"{2}\" is no progress file name (up to 8 letters or digits)"),
                  {line, trimmed(row.fields[2])});
        faulty = true;
      } else {
        students.push_back({*names, *class_file});
      }
    }
    // The whole file is checked before this point, so the teacher sees each faulty line in one go,
    // and a single one keeps the file from being imported.
    if (faulty) return exit_refused;
    std::vector<std::size_t> taken;
    if (const int code = store().add_students(students, taken)) return failed(code);
    // `taken` holds indexes into `students`. They also fit `rows`, since each row gave one student
    // or the import has ended above.
    for (const std::size_t i : taken)
      say_error(N_("line {1}: {2} is in the class already (or twice in the file)"),
                {std::to_string(rows[i].line), shown(students[i].names)});
    if (!taken.empty()) {
      say_error(N_("nobody was added"));
      return exit_refused;
    }
    // One entry for each student, so that history() finds the import under that student's name. A
    // student without a class is logged with the default progress file.
    for (const NewStudent& student : students)
      log_change("import", student.names, student.class_file.empty() ? std::string(default_progress_file_name)
                                                                      : student.class_file,
                 "", shown(student.names));
    say_line(N_("{1} students added"), {std::to_string(students.size())});
    return exit_done;
  }

  int rename() {
    if (options_.arguments.size() != 2) {
      say_error(N_("rename needs the old and the new name, each as \"Last, First\""));
      return exit_bad_request;
    }
    // Both names are read before either is judged, so mistakes in both are reported together.
    const auto from = student_argument(0);
    const auto to = student_argument(1);
    if (!from || !to) return exit_bad_request;
    int status = 0;
    if (refused_while_signed_in(*from, status)) return status;
    ChangeRefusal refused = ChangeRefusal::none;
    if (const int code = store().rename_student(*from, *to, refused)) return failed(code);
    // A taken name is the new one; an unknown student is the old one.
    if (refusal_said(refused, refused == ChangeRefusal::name_taken ? *to : *from)) return exit_refused;
    // The entry is filed under the old name, with the new one as "Last, First" in new_value.
    // history() needs just this to get from a new name back to the old.
    log_change("rename", *from, "names", shown(*from), shown(*to));
    say_line(N_("{1} is now {2}"), {shown(*from), shown(*to)});
    return exit_done;
  }

  // Sets the positions of `scope` to `source`'s digits ("" : zeros).
  int change_digits(const StoredName& names, const ResetScope& scope, const std::string& source,
                    std::string& before, std::string& after) {
    ChangeRefusal refused = ChangeRefusal::none;
    const int code = store().change_progress(
        names,
        [&](std::string_view stored) {
          // Starts from the digits the store holds now and replaces only those of the scope, so
          // work in other units or lessons is untouched. `source` must be as long as the progress
          // string, because it is read at the same positions; undo() checks this first.
          std::string digits(stored);
          for (const std::size_t at : scope.positions()) digits[at] = source.empty() ? '0' : source[at];
          return digits;
        },
        before, after, refused);
    // Zero means that the digits are written and `before` and `after` can be logged; otherwise the
    // error is said already and the caller just returns the status.
    if (code != 0) return failed(code);
    return refusal_said(refused, names) ? exit_refused : exit_done;
  }

  int reset() {
    const auto names = student_argument(0);
    if (!names) return exit_bad_request;
    // The record keeps places for more units than the course has: only a
    // course's unit can be reset (the teacher's page passes any number).
    if (!is_course_unit(options_.unit)) {
      say_error(N_("reset needs --unit, 1 to 7"));
      return exit_bad_request;
    }
    const ResetScope scope{.unit = options_.unit, .lesson = options_.lesson, .test = options_.test};
    if (int status = 0; refused_while_in_a_course(*names, status)) return status;
    std::string before, after;
    if (const int status = change_digits(*names, scope, "", before, after)) return status;
    // `before` is the whole progress string, not only the cleared digits, and is what undo()
    // restores from.
    log_change("reset", *names, scope.detail(), before, after);
    say_line(N_("{1}: {2} cleared (algebra students undo takes it back)"), {shown(*names), scope.shown(options_.language)});
    return exit_done;
  }

  int undo() {
    // The resets not yet taken back, the latest last.
    std::vector<ChangeEntry> resets;
    // The log is replayed as a stack: a reset is pushed, an undo takes the latest off. After reset
    // A, reset B and one undo, B is gone and A is the next to take back, so repeated undos go back
    // one reset at a time.
    const ChangeLogReading reading = store().read_changes([&](const ChangeEntry& entry) {
      if (entry.action == "reset") resets.push_back(entry);
      if (entry.action == "undo" && !resets.empty()) resets.pop_back();
    });
    if (reading.error_code != 0) return failed(reading.error_code);
    if (resets.empty()) {
      say_error(N_("there is no reset to take back in {1}"), {change_log_file_name});
      return exit_refused;
    }
    const ChangeEntry& last = resets.back();
    const auto scope = ResetScope::parse(last.detail);
    // Checked before anything is changed: the scope tells which digits to put back, and a shorter
    // old value would be read beyond its end.
    if (!scope || last.old_value.size() != progress_string_length) {
      say_error(N_("the last reset in {1} cannot be read ({2})"), {change_log_file_name, last.detail});
      return exit_refused;
    }
    const StoredName names{last.last_name, last.first_name};
    if (int status = 0; refused_while_in_a_course(names, status)) return status;
    std::string before, after;
    // Only the digits of the reset's scope come back from the old value; work done since then in
    // other places is kept.
    if (const int status = change_digits(names, *scope, last.old_value, before, after)) return status;
    // This entry is what takes the reset off the stack at the next undo.
    log_change("undo", names, scope->detail(), before, after);
    say_line(N_("{1}: {2} as it was before the reset of {3}"), {shown(names), scope->shown(options_.language), last.time});
    return exit_done;
  }

  int remove() {
    const auto names = student_argument(0);
    if (!names) return exit_bad_request;
    int status = 0;
    if (refused_while_signed_in(*names, status)) return status;
    ChangeRefusal refused = ChangeRefusal::none;
    if (const int code = store().remove_student(*names, refused)) return failed(code);
    if (refusal_said(refused, *names)) return exit_refused;
    log_change("remove", *names, "", shown(*names), "");
    say_line(N_("{1} removed (algebra students restore \"{1}\" puts them back)"), {shown(*names)});
    return exit_done;
  }

  // Needs no check for a running course, unlike remove(): the student named here is one whose
  // record was taken away.
  int restore() {
    const auto names = student_argument(0);
    if (!names) return exit_bad_request;
    ChangeRefusal refused = ChangeRefusal::none;
    if (const int code = store().restore_student(*names, refused)) return failed(code);
    if (refusal_said(refused, *names)) return exit_refused;
    log_change("restore", *names, "", "", shown(*names));
    say_line(N_("{1} restored"), {shown(*names)});
    return exit_done;
  }

  // One line for each student, name and progress file parted by a tab. Removed students follow,
  // with the word "removed" where the file name would be.
  int list() {
    std::vector<ClassMember> members;
    if (const int code = read_class_progress(store(), members)) return failed(code);
    std::vector<StoredName> removed;
    if (const int code = store().list_removed_students(removed)) return failed(code);
    for (const ClassMember& member : members)
      say("%s\t%s\n", shown({member.last_name, member.first_name}).c_str(),
                  member.records.progress_file_name.c_str());
    for (const StoredName& names : removed) say("%s\tremoved\n", shown(names).c_str());
    return exit_done;
  }

  int history() {
    const auto names = student_argument(0);
    if (!names) return exit_bad_request;
    const std::string last = cp437_to_utf8(names->last_name);
    const std::string first = cp437_to_utf8(names->first_name);
    // The changes, the names before each rename followed back.
    std::vector<std::string> known{last + ", " + first};
    // The changes are kept in a list because they are needed twice: backwards to find the earlier
    // names, then forwards to print them in the log's order.
    std::vector<ChangeEntry> changes;
    const ChangeLogReading reading = store().read_changes([&](const ChangeEntry& e) { changes.push_back(e); });
    if (reading.error_code != 0) return failed(reading.error_code);
    // Going from the latest change to the oldest finds a chain of renames in one pass. If A became
    // B and B became C, asking for C first meets B to C and learns B, then meets A to B and learns
    // A.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
      if (it->action == "rename" && std::ranges::find(known, it->new_value) != known.end())
        known.push_back(it->last_name + ", " + it->first_name);
    for (const ChangeEntry& e : changes)
      if (std::ranges::find(known, e.last_name + ", " + e.first_name) != known.end())
        say("%s\t%s\t%s\t%s\t%s\t%s\n", e.time.c_str(), e.teacher.c_str(), e.action.c_str(), e.detail.c_str(),
                    e.old_value.c_str(), e.new_value.c_str());
    // The first function picks the visits by name, the second prints each one picked. Visits are
    // printed after the changes, not merged with them by time.
    const ActivityLogReading visits = store().read_activity_log(
        [&](std::string_view l, std::string_view f) { return l == last && f == first; },
        [&](const ActivityEntry& v) {
          say("%s\tvisit\tunit %d lesson %d mode %d\t%d tried, %d right\t%llds\n", v.time.c_str(), v.unit,
                      v.lesson, v.mode, v.tried, v.right, v.seconds);
        },
        LogCheck::wanted_lines);
    if (visits.error_code != 0) return failed(visits.error_code);
    return exit_done;
  }

  const StudentsOptions& options_;
  StudentsOutcome& outcome_;
  DirectoryRecords records_;
  std::string where_;  // the records, as messages name them
};

}  // namespace

StudentsOutcome students_action(const StudentsOptions& options) {
  StudentsOutcome outcome;
  std::error_code error;
  // With the error code passed in, a path that cannot be examined counts as no directory instead
  // of throwing. The check comes before the command is made, since making it opens the records.
  if (!std::filesystem::is_directory(options.data_dir, error)) {
    outcome.errors.push_back(
        message(options.language, N_("the data directory {1} does not exist or is no directory"), {options.data_dir}));
    outcome.status = exit_bad_request;
    return outcome;
  }
  outcome.status = StudentsCommand(options, outcome).run();
  return outcome;
}

int run_students_command(const StudentsOptions& options) {
  // Errors go to stderr and results to stdout, so a script can read the data lines alone. Both may
  // be there after a success: a change that could not be logged leaves an error but still returns
  // 0.
  const StudentsOutcome outcome = students_action(options);
  for (const std::string& error : outcome.errors) std::fprintf(stderr, "algebra students: %s\n", error.c_str());
  std::fputs(outcome.said.c_str(), stdout);
  return outcome.status;
}

}  // namespace course

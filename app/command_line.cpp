/*
 * Declares the whole command line with CLI11, parses it and leaves the result in one
 * CommandLineOptions. Parsing starts with a separate scan for the language, because the help must
 * be translated before the parser can print it. The parser is then built and translated, and the
 * arguments are read into the bound fields. After that come the conflict checks, the name of the
 * chosen subcommand and the conversion of values that were held as text. Options that several
 * commands take are all bound to the course's own fields, and share_course_options copies them
 * into each command's options at the end.
 */
#include "app/command_line.h"

#include "shared/messages.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "shared/course_catalogue.h"

namespace course {

namespace {

// The range check alone lets "nan" through (every comparison with it is
// false), and a time of day of nan would poison the virtual clock.
const CLI::Validator not_nan(
    [](std::string& text) {
      // A CLI11 validator answers with an empty string to accept and with the message to refuse.
      // Text that is no number at all makes strtod return 0 and passes here; the Range check
      // declared beside this one refuses it.
      return std::isnan(std::strtod(text.c_str(), nullptr)) ? "Value " + text + " is not a number" : std::string();
    },
    "");

// A calendar day written YYYY-MM-DD.
const CLI::Validator calendar_date(
    [](std::string& text) {
      // Uses the same function that later converts the text, so a date accepted here is certain to
      // convert.
      return parse_calendar_date(text) ? std::string() : "Value " + text + " is not a date written YYYY-MM-DD";
    },
    "");

// A unit title as --unit spells it: lower case, words joined by "-".
std::string unit_option_name(std::string_view title) {
  // Titles from the catalogue and names typed by the user both pass through here, so two spellings
  // match when their results are equal. "Linear Equations", "linear_equations" and
  // "LINEAR--equations" all become "linear-equations".
  std::string name;
  for (const char ch : title) {
    if (ch == ' ' || ch == '_' || ch == '-') {
      // A run of separators gives a single "-", and separators before the first letter give none.
      // One left at the end is cut off after the loop.
      if (!name.empty() && name.back() != '-') name += '-';
    } else {
      // std::tolower is undefined for negative values, which a plain char can hold for bytes above
      // 127, hence the cast to unsigned char first.
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  return name;
}

std::string unit_names_list() {
  // Each entry starts with its own line break, so the list can be appended straight after the
  // colon of the error message for an unknown --unit. It shows the two spellings unit_from_name
  // accepts, the number and the name.
  std::string list;
  for (int volume = 1; volume <= 2; ++volume)
    for (const CatalogueRow* row : volume_units(volume))
      list += "\n  " + std::to_string(row->slot) + " or " + unit_option_name(row->title);
  return list;
}

const char* const help_footer = N_(R"(Volumes:
  Volume 1 holds the units 1 Real Numbers, 2 Variables and 3 Linear Equations;
  its start-up program is TAMRI1 (--volume 1). Volume 2 holds the units
  4 Inequalities, 5 Factoring Monomials, 6 Polynomials and 7 Problem Solving;
  its start-up program is TAMRI2 (--volume 2), which starts when neither
  --volume nor --start is given. Its menu numbers its units 1 to 4; the
  teachers' commands use the course's numbers 1 to 7.

Records:
  The student records (STUDENTS.DAT, user.dat and the progress files a
  ROSTER.DAT names) are kept in the data directory: the current directory,
  the one --data-dir names, or with --user-data-dir the user's own,
  $XDG_DATA_HOME/algebra (~/.local/share/algebra when XDG_DATA_HOME is unset),
  made on first use. The desktop entries start the course with --user-data-dir.
  With --records postgresql://HOST/DATABASE (or service=NAME) every record is
  kept in that database instead (made with algebra records init); its
  password comes from PGPASSFILE, ~/.pg_service.conf or the environment,
  never the command line.
)");

// `algebra students` and its actions, into their own options.
// --data-dir and --records are the course's own, shared out as report's are.
void add_students_command(CLI::App& app, CommandLineOptions& course_options) {
  // A reference into the caller's object. The parser writes through it during the parse, which
  // happens after this function has returned, so nothing local may be bound to an option here.
  StudentsOptions& options = course_options.students;
  CLI::App* students = app.add_subcommand(
      "students", "Manage the class in --data-dir: import, rename, reset, undo, remove, restore, list, history");
  // Each action falls through to `students` and that to the course's parser, so shared options may
  // also stand last, as in `algebra students import class.csv --data-dir DIR`.
  students->fallthrough();
  // Exactly one action must be named. parse_command_line relies on this: it recognises the
  // students command by its action being filled in.
  students->require_subcommand(1);
  students->add_option("--data-dir", course_options.data_dir, "The class's data directory (default: current)")
      ->type_name("DIR");
  students->add_option("--records", course_options.records, "The class's records database instead (URL, service=NAME)")
      ->type_name("DIR|URL");
  students->add_option("--teacher", options.teacher, "Who is named in CHANGES.LOG (default: the user running it)")
      ->type_name("NAME");
  students->footer(
      "Names are written \"Last, First\" and taken as the sign-in takes them (up to 14 and 7 letters, digits,\n"
      "blanks or ' - . / :, capitalised by its rule). Every change is made under the records' locks and written\n"
      "to CHANGES.LOG (when, teacher, action, student, detail, old and new values). A student who may be signed\n"
      "in (the last sign-in of the directory) is not renamed or removed without --force; a reset is safe while\n"
      "they work: their next save keeps it unless they redo that very lesson or test.\n"
      "\n"
      "A removed student's record and roster lines keep their places with blank names, which no sign-in,\n"
      "report or list finds; REMOVED.LOG keeps the names for restore.\n"
      "\n"
      "Exit status: 0 done, 1 refused or the records cannot be changed, 2 a bad request.\n"
      "\n"
      "Examples:\n"
      "  algebra students --data-dir /srv/class7b import class.csv\n"
      "  algebra students reset \"Smith, Mary\" --unit 3 --lesson 2");
  // Makes one action's subcommand and returns it, so that its arguments can be chained on. The
  // callback runs during the parse, long after this lambda is gone; it therefore keeps a reference
  // to the caller's options and its own copy of the pointer to the name, which must be a string
  // literal.
  const auto action = [&](const char* name, const char* description) {
    CLI::App* sub = students->add_subcommand(name, description);
    sub->fallthrough();
    sub->final_callback([&options, name] { options.action = name; });
    return sub;
  };
  // The actions share options.arguments for their positional values. They cannot mix, since a
  // command line holds just one action.
  action("import", "Add the students of a CSV file (last name, first name, optional class; a header row may lead)")
      ->add_option("FILE", options.arguments, "The CSV file")
      ->required();
  // Both names are needed and keep their order: the present name comes first in options.arguments,
  // the new one second.
  action("rename", "Give a student new names, keeping all their work, activity and attempts")
      ->add_option("NAMES", options.arguments, "\"Last, First\" now, then \"Last, First\" new")
      ->required()
      ->expected(2);
  CLI::App* reset = action("reset", "Clear a student's work of a unit, a lesson's Practice or the unit test");
  reset->add_option("NAME", options.arguments, "\"Last, First\"")->required()->expected(1);
  reset->add_option("--unit", options.unit, "The unit, 1 to 7")->required()->check(CLI::Range(1, 7).description(""));
  // The pointer is kept so that --test can exclude it: a reset is narrowed to one lesson's
  // Practice or to the unit test, not to both. With neither option the request names the unit
  // alone.
  auto* lesson = reset->add_option("--lesson", options.lesson, "Only the lesson's Practice, 1 to 4")
                     ->check(CLI::Range(1, 4).description(""));
  reset->add_flag("--test", options.test, "Only the unit test")->excludes(lesson);
  action("undo", "Take back the last reset");
  for (const auto& [name, description] :
       {std::pair{"remove", "Take a student out of the class (kept for restore)"},
        std::pair{"restore", "Put a removed student back as they were"},
        std::pair{"history", "A student's changes and visits"}})
    action(name, description)->add_option("NAME", options.arguments, "\"Last, First\"")->required()->expected(1);
  action("list", "Every student of the class and the removed ones");
  // Passing a filter, even an empty one, makes CLI11 return the declared subcommands; without an
  // argument it would return those found by a parse, and none has run yet. The loop must come
  // after the last action is added, or it would miss it.
  for (CLI::App* sub : students->get_subcommands({}))
    if (sub->get_name() == "rename" || sub->get_name() == "remove")
      sub->add_flag("--force", options.force, "Even though the student may be signed in");
}

}  // namespace

std::optional<long long> parse_calendar_date(const std::string& text) {
  // The length is tested first, so the fixed positions read here and below exist. Signs, blanks
  // and short forms such as "2024-2-3" fail at this point.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // These are the eight positions beside the two dashes. Once they are known to be digits, the
  // std::stoi calls below cannot throw.
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  using namespace std::chrono;
  // The fields are cut at fixed offsets: "2024-02-29" gives 2024, 2 and 29. Building the date
  // checks nothing yet, so month 13 or day 0 gets this far.
  const year_month_day date{year{std::stoi(text.substr(0, 4))}, month{static_cast<unsigned>(std::stoi(text.substr(5, 2)))},
                            day{static_cast<unsigned>(std::stoi(text.substr(8, 2)))}};
  // Refuses days the calendar lacks: 2024-02-29 passes, while 2023-02-29 and 2024-04-31 do not.
  if (!date.ok()) return std::nullopt;
  // sys_days counts from 1970-01-01, which is therefore 0; 2000-01-01 gives 10957, the default of
  // clock_date_day. Earlier dates give negative numbers.
  return sys_days{date}.time_since_epoch().count();
}

std::optional<std::filesystem::path> user_data_dir(const char* xdg_data_home, const char* home) {
  // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return std::filesystem::path(xdg_data_home) / "algebra";
  // Reached when XDG_DATA_HOME is unset, empty or relative. An empty HOME counts as unset;
  // otherwise the result would be a path relative to the current directory.
  if (home != nullptr && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "algebra";
  return std::nullopt;
}

std::optional<int> unit_from_name(std::string_view text) {
  int number = 0;
  // std::from_chars skips no blanks and does not throw; on failure it reports an error and leaves
  // number alone.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number counts only if the whole text was used. "3" returns 3 here, whereas "3x" stops
  // early and goes on to the comparison by name, as does a number too large for an int.
  if (error == std::errc() && end == text.data() + text.size()) return number;
  const std::string wanted = unit_option_name(text);
  // Titles are compared in their option spelling. The kind is tested too, so a row of another kind
  // with the same title is not taken for a unit.
  for (const CatalogueRow& row : course_catalogue())
    if (row.kind == ProgramKind::unit && unit_option_name(row.title) == wanted) return row.slot;
  return std::nullopt;
}

// Overwrites the subcommands' copies each time, so a second call passes on whatever has changed in
// the course's options since the first.
void share_course_options(CommandLineOptions& options) {
  options.report.data_dir = options.data_dir;
  options.report.language = options.chosen_language;
  options.worksheet.language = options.chosen_language;
  options.students.language = options.chosen_language;
  options.report.records = options.records;
  options.students.data_dir = options.data_dir;
  options.students.records = options.records;
  options.records_command.records = options.records;
  // The one value that is not simply overwritten: a seed given to the worksheet itself wins.
  // `algebra --seed 5 worksheet` uses 5, and `algebra --seed 5 worksheet --seed 9` uses 9.
  if (!options.worksheet.seed) options.worksheet.seed = options.seed;
  classroom::ServeOptions& serve = options.serve;
  serve.data_dir = options.data_dir;
  serve.records = options.records;
  serve.start = options.start;
  serve.seed = options.seed;
  serve.failures = options.failures;
  serve.printer = options.printer;
  serve.printer_command = options.printer_command;
  serve.language = options.chosen_language;
}

// The language --language names on the command line, looked at before the
// parse so that --help, wherever it stands, is written in it.
std::optional<Language> language_on_command_line(int argc, const char* const* argv) {
  // Must stay the same as the name declared in parse_command_line, since this scan knows nothing
  // of the parser.
  constexpr std::string_view option = "--language";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The first --language decides, even if its code is unknown. The result is then empty and the
    // environment's language is used, in which the parser's own check can report the bad code. A
    // --language with no argument after it is passed over here and left to the parser.
    if (argument == option && i + 1 < argc) return language_named(argv[i + 1]);
    // The form with "=": in "--language=es" the character at index 10 is "=" and the value starts
    // at index 11. Testing for "=" keeps a longer option name with the same beginning from
    // matching.
    if (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=')
      return language_named(argument.substr(option.size() + 1));
  }
  return std::nullopt;
}

// The help's own texts (descriptions, footers, the parser's labels) in
// `language`; the option names and values stay as they are typed.
void translate_help(CLI::App& app, Language language) {
  // The texts are written in English in the code, so there is nothing to replace.
  if (language == Language::english) return;
  // The English text itself is what tr_utf8 is given to look up, here and below. Rewording a
  // description or footer therefore also changes the key under which its translation is sought.
  app.description(std::string(tr_utf8(language, app.get_description())));
  app.footer(std::string(tr_utf8(language, app.get_footer())));
  // The parser's own words: its help and version flags, its groups and labels.
  static constexpr const char* parser_words[] = {N_("Print this help message and exit"),
                                                 N_("Display program version information and exit"),
                                                 N_("Options"), N_("Subcommands")};
  (void)parser_words;
  for (CLI::Option* option : app.get_options()) {
    option->description(std::string(tr_utf8(language, option->get_description())));
    // In CLI11 an option with an empty group is hidden from the help, so an empty group has to
    // stay empty.
    if (!option->get_group().empty()) option->group(std::string(tr_utf8(language, option->get_group())));
  }
  // CLI11 subcommands take over their parent's formatter when they are created, so the recursive
  // calls set the same labels again on the same object, to the same values.
  const auto formatter = app.get_formatter();
  for (const char* label : {N_("Usage"), N_("OPTIONS"), N_("SUBCOMMANDS"), N_("SUBCOMMAND"), N_("REQUIRED"),
                            N_("Needs"), N_("Excludes"), N_("POSITIONALS")}) {
    formatter->label(label, std::string(tr_utf8(language, label)));
  }
  for (CLI::App* subcommand : app.get_subcommands({})) {
    // The group is the heading under which the parent's help lists the subcommand, so it is set
    // here; the recursive call handles the subcommand's own description, footer and options.
    subcommand->group(std::string(tr_utf8(language, subcommand->get_group())));
    translate_help(*subcommand, language);
  }
}

std::optional<int> parse_command_line(int argc, const char* const* argv, CommandLineOptions& options,
                                      std::ostream& out, std::ostream& err, Language environment_language) {
  // Settled before the parser exists, because CLI11 writes the help from whatever texts are in
  // place when the parse meets --help.
  const Language language = language_on_command_line(argc, argv).value_or(environment_language);
  options.chosen_language = language;
  CLI::App app{N_("Algebra 1: the algebra tutoring course.")};
  app.set_version_flag("--version", std::string("algebra ") + COURSE_VERSION);
  app.add_flag("--headless", options.headless, "Run without a window or sound, on a virtual clock");
  auto* start = app.add_option("--start", options.start,
                               "The first program (default TAMRI2, which starts volume 2; TAMRI1 starts volume 1)")
                    ->type_name("NAME");
  // 0 stands for "not given": the check admits only 1 and 2, so the user cannot enter it. Like
  // clock_date and unit_text further down, this local is bound by reference and must live until
  // the parse is over.
  int volume = 0;
  app.add_option("--volume", volume, "Start volume 1 or 2 (the same as --start TAMRI1 or TAMRI2)")
      ->type_name("1|2")
      ->check(CLI::IsMember({1, 2}).description(""))
      ->excludes(start);
  auto* data_dir = app.add_option("--data-dir", options.data_dir,
                                  "Directory of the course's files and records (default: current)")
                       ->type_name("DIR");
  // Sets a flag only; options.data_dir is not changed here. The exclusion covers this pair of
  // options alone, and the subcommands' options of the same names are compared after the parse.
  auto* user_data_dir = app.add_flag("--user-data-dir", options.user_data_dir,
                                     "Keep the records in $XDG_DATA_HOME/algebra (default ~/.local/share/algebra), "
                                     "made on first use")
                            ->excludes(data_dir);
  app.add_option("--records", options.records,
                 "Where the records are kept: a directory (as --data-dir), or a records database: "
                 "postgresql://HOST/DATABASE or service=NAME (no password: PGPASSFILE, ~/.pgpass or a service file)")
      ->type_name("DIR|URL");
  // The field is an optional, so seed 0 differs from no seed. Its 32-bit unsigned type sets the
  // limit of 4294967295, and the parser refuses text that does not convert.
  app.add_option("--seed", options.seed, "Fixed seed for the random numbers, 0 to 4294967295")->type_name("N");
  // The upper bound keeps the start inside one day of 86400 seconds; the default of 36000 is
  // 10:00:00. The empty description stops CLI11 from adding the range to the option's help line,
  // as with the other checks here.
  app.add_option("--clock-start", options.clock_start_seconds,
                 "Headless: virtual time of day at start, in seconds from 0 to 86399.999 (default 36000)")
      ->type_name("SECONDS")
      ->check(not_nan)
      ->check(CLI::Range(0.0, 86399.999).description(""));
  // Held as text and converted after the parse. While it stays empty, the default day in options
  // is left in place.
  std::string clock_date;
  app.add_option("--clock-date", clock_date, "Headless: the day the run begins, for the activity log (default 2000-01-01)")
      ->type_name("DATE")
      ->check(calendar_date);
  app.add_flag("--stop-at-handover", options.stop_at_handover,
               "Headless: end the run at the first hand-over, before the next program starts");
  app.add_option("--keys", options.keys, "Headless: key script file, or - for standard input")->type_name("FILE");
  app.add_option("--screenshot", options.screenshot, "Headless: write the final screen as PNG, - for standard output")->type_name("FILE");
  app.add_option("--screen-text", options.screen_text, "Headless: write the final 25 x 40 text grid, - for standard output")
      ->type_name("FILE");
  app.add_option("--trace", options.trace, "Write the run trace (JSON Lines) to a file, or - for standard output")
      ->type_name("FILE");
  app.add_option("--fail", options.failures, "Make the next COUNT operations OP on file NAME fail with CODE (repeatable)")
      ->type_name("OP:NAME:CODE[:COUNT]");
  app.add_option("--printer", options.printer, "Printer output file (default LPT1.TXT in the data directory)")
      ->type_name("FILE");
  app.add_option("--printer-command", options.printer_command, "Send printed pages to this command (no shell)")
      ->type_name("\"CMD ARGS\"");
  app.add_flag("--read-aloud", options.read_aloud,
               "Say each new screen and each correction aloud (F2 says the screen at any time); "
               "ALGEBRA_READ_ALOUD=1 does the same");
  app.add_option("--language", options.language,
                 "Language of the course: en or es (default: from LANGUAGE, LC_ALL, LC_MESSAGES or LANG)")
      ->type_name("CODE")
      ->check(CLI::Validator(
          [](const std::string& code) {
            return course::language_named(code) ? std::string() : "unknown language " + code + " (en or es)";
          },
          "", "language"));
  app.add_option("--scale", options.scale, "Window: size as a multiple of 320 pixels wide, 1 to 16 (default 4)")
      ->type_name("N")
      ->check(CLI::Range(1, 16).description(""));
  app.add_flag("--fullscreen", options.fullscreen, "Window: start in full screen");
  app.add_flag("--integer-scale", options.integer_scale, "Window: whole-number pixel sizes only");
  app.add_option("--renderer", options.renderer,
                 "Window: software (default) or accelerated; without it ALGEBRA_RENDERER chooses")
      ->type_name("software|accelerated")
      ->check(CLI::IsMember({"software", "accelerated"}).description(""));

  // The teachers' commands; --data-dir and --seed may stand after them.
  app.footer(help_footer);  // translated with the rest by translate_help
  // Without a subcommand the course itself runs. More than one is refused, so at most one command
  // name can be set after the parse.
  app.require_subcommand(0, 1);
  CLI::App* report = app.add_subcommand(
      "report", "Write the class's progress (every student of --data-dir) as CSV or HTML; writes no record");
  // Options that report does not declare itself are handed up to the course's parser, so `algebra
  // report --language es` works as well as `algebra --language es report`.
  report->fallthrough();
  // Bound to the same field as the course's --data-dir, so either position has the same effect. To
  // CLI11 it is still a separate option with its own count, which is why the pointer is kept for
  // the conflict check.
  auto* report_data_dir =
      report->add_option("--data-dir", options.data_dir, "The class's data directory, read only (default: current)")
          ->type_name("DIR");
  report->add_option("--records", options.records, "The class's records database instead (URL, service=NAME)")
      ->type_name("DIR|URL");
  auto* report_user_data_dir = report->add_flag(
      "--user-data-dir", options.user_data_dir, "Read the records the desktop entries keep ($XDG_DATA_HOME/algebra)");
  report->add_option("--csv", options.report.csv, "Write the table as CSV (RFC 4180) to this file, - for standard output")->type_name("FILE");
  report->add_option("--html", options.report.html,
                     "Write the class as one HTML page (prints on A4) to this file instead, - for standard output")
      ->type_name("FILE");
  report->add_option("--title", options.report.title, "The class in the HTML heading (default: the directory's name)")
      ->type_name("TEXT");
  // Only checked here; the date is handed on as text.
  report->add_option("--since", options.report.since,
                     "Only students who worked on or after this day; time spent counts from it")
      ->type_name("DATE")
      ->check(calendar_date);
  // The value may be left out. The string then stays empty while the option's count still shows
  // that it was given, and the code after the parse turns that into "-" for standard output.
  auto* attempts = report->add_option("--attempts", options.report.attempts,
                                      "Instead: what the class gets wrong and each student's history (ATTEMPTS.LOG) "
                                      "as CSV to FILE (- or none: standard output)")
                       ->type_name("[FILE]")
                       ->expected(0, 1);
  report->add_flag("--no-bom", options.report.no_bom, "No UTF-8 byte-order mark at the start of a CSV");
  report->footer(
      "Without --csv or --html the CSV goes to standard output. One row per student and lesson (and unit test):\n"
      "names, volume, unit, lesson, tried, correct, test items right (a lesson's items right in the last unit\n"
      "test, 0 to 5; for the test row the test's total, 0 to 20), status (mastered or passed, worked on, not\n"
      "tried; a test taken with no item right counts as worked on), then the unit's and the student's last\n"
      "activity and time spent (H:MM:SS) from ACTIVITY.LOG. A text field starting with = + - or @ gets a\n"
      "leading ' so that a spreadsheet shows it as text.\n"
      "\n"
      "Files: reads ROSTER.DAT, STUDENTS.DAT, the progress files the roster names and ACTIVITY.LOG in the\n"
      "data directory; writes only FILE (in whole: a report that fails leaves the old FILE as it was).\n"
      "\n"
      "Exit status: 0 written, 1 the records cannot be read or FILE cannot be written, above 100 a bad\n"
      "option (the command-line parser's codes).\n"
      "\n"
      "With --attempts, one CSV row per: problem (kind, unit, lesson, expected answers, times tried, right,\n"
      "wrong; most often wrong first), wrong answer (unit, lesson, expected, typed, times; most often first)\n"
      "and history (names, day, unit, lesson, mode 3 Practice or 4 test, right, wrong, visits, time spent).\n"
      "A problem of several answers lists them joined by \"; \". The CSV opens with a UTF-8 byte-order mark\n"
      "unless --no-bom is given. A record with impossible counts is named on standard error and marked damaged.\n"
      "\n"
      "Examples:\n"
      "  algebra report --data-dir /srv/class7b --html class.html --title \"Class 7B\"\n"
      "  algebra report --data-dir /srv/class7b --since 2026-09-01 > recent.csv");
  CLI::App* worksheet = app.add_subcommand(
      "worksheet", "Write a PDF worksheet of a lesson's problems with its answer key (--seed picks the problems)");
  worksheet->fallthrough();
  // Holds the unit as typed, a number or a name, until the parse is over; options.worksheet.unit
  // receives the number.
  std::string unit_text;
  worksheet
      ->add_option("--unit", unit_text,
                   "The unit: 1 to 7 (volume 1 holds 1-3, volume 2 holds 4-7) or its name, as inequalities")
      ->type_name("UNIT")
      ->required()
      ->check(CLI::Validator(
          [](std::string& text) {
            // Returning an empty string accepts the text. The list of units is put together only
            // for the refusal.
            if (unit_from_name(text)) return std::string();
            return "no unit is named " + text + "; the units are:" + unit_names_list();
          },
          ""));
  worksheet->add_option("--lesson", options.worksheet.lessons, "The lesson, 1 to 4; several in turn as 1,3; or all")
      ->type_name("LESSONS")
      ->required();
  worksheet->add_option("--count", options.worksheet.count, "How many problems, 1 to 200 (default 20)")
      ->type_name("NUMBER")
      ->check(CLI::Range(1, 200).description(""));
  // A field of its own, apart from the course's --seed; share_course_options fills it from there
  // if it is still empty.
  worksheet->add_option("--seed", options.worksheet.seed, "The seed that picks the problems (default: a fresh one, printed)")
      ->type_name("NUMBER");
  worksheet->add_option("--pdf", options.worksheet.pdf, "The PDF file to write, or - for standard output")
      ->type_name("FILE")
      ->required();
  // Kept for the exclusion below: leaving out the key and writing only the key would together
  // leave nothing to print.
  auto* no_key = worksheet->add_flag("--no-key", options.worksheet.no_key, "Leave out the answer key");
  worksheet->add_flag("--key-only", options.worksheet.key_only, "Only the answer key, without the problems")
      ->excludes(no_key);
  add_students_command(app, options);
  CLI::App* serve = app.add_subcommand(
      "serve", "Serve the course to a class of browsers, every student's records in --data-dir, with a teacher's page");
  serve->fallthrough();
  serve->add_option("--listen", options.serve.listen, "Where to listen (default 127.0.0.1:8080: this machine only)")
      ->type_name("ADDRESS:PORT");
  serve->add_option("--teacher-password-file", options.serve.password_file,
                    "The teacher's password or its hash (see --hash-password); without it no teacher's page")
      ->type_name("FILE");
  serve->add_option("--class-code", options.serve.class_code,
                    "A code the student page asks for before the course; auto: a fresh one, printed for the board")
      ->type_name("CODE");
  serve->add_option("--hash-password", options.serve.hash_password,
                    "Read a password from standard input, write its salted hash to FILE, and end")
      ->type_name("FILE");
  // Several teachers in one password file, and the page's heading.
  serve->add_option("--teacher", options.serve.teacher_name,
                    "With --hash-password: add or replace this teacher's line NAME:HASH in FILE")
      ->type_name("NAME");
  serve->add_option("--title", options.serve.title, "The heading of the teacher's page (default: the course's name)")
      ->type_name("TEXT");
  serve->add_option("--max-students", options.serve.max_students, "Courses at once, 1 to 10000 (default 40)")
      ->type_name("NUMBER")
      ->check(CLI::Range(1, 10000).description(""));
  serve->add_option("--max-message-bytes", options.serve.max_message_bytes,
                    "Largest message a page may send, 64 to 65536 (default 256)")
      ->type_name("BYTES")
      ->check(CLI::Range(64, 65536).description(""));
  serve->add_option("--keys-per-second", options.serve.keys_per_second,
                    "Sustained key rate a page may type (default 40; twice as many at once)")
      ->type_name("NUMBER")
      ->check(not_nan)
      ->check(CLI::Range(1.0, 10000.0).description(""));
  serve->add_option("--grace-seconds", options.serve.grace_seconds,
                    "How long a course waits for a lost page to come back (default 120)")
      ->type_name("SECONDS")
      ->check(not_nan)
      ->check(CLI::Range(0.0, 86400.0).description(""));
  serve->add_option("--connections-per-address", options.serve.connections_per_address,
                    "Sockets one computer may hold, 4 to 10000 (default 16); behind a proxy, see --trusted-proxy")
      ->type_name("NUMBER")
      ->check(CLI::Range(4, 10000).description(""));
  serve->add_option("--help-after-wrong", options.serve.help_after_wrong,
                    "The teacher's page marks a student after N problems wrong in a row, 1 to 100 (default 3)")
      ->type_name("N")
      ->check(CLI::Range(1, 100).description(""));
  serve->add_option("--help-after-idle-minutes", options.serve.help_after_idle_minutes,
                    "... or after M minutes without a key in the middle of a problem (default 3)")
      ->type_name("M")
      ->check(not_nan)
      ->check(CLI::Range(0.0, 1440.0).description(""));
  serve->add_option("--trusted-proxy", options.serve.trusted_proxy,
                    "Believe this TLS proxy's X-Forwarded-For/-Proto or Forwarded header (none: they are ignored)")
      ->type_name("ADDRESS");
  // The course's options that the server's courses take, listed here too.
  auto* serve_data_dir = serve->add_option("--data-dir", options.data_dir,
                                           "Directory of every student's records (default: current)")
                             ->type_name("DIR");
  serve->add_option("--records", options.records,
                    "Every student's records in a records database instead (URL, service=NAME)")
      ->type_name("DIR|URL");
  serve->add_option("--start", options.start, "The first program of each course (default TAMRI2)")->type_name("NAME");
  serve->add_option("--seed", options.seed, "Fixed seed for the random numbers, 0 to 4294967295")->type_name("N");
  serve->add_option("--fail", options.failures, "Make the next COUNT operations OP on file NAME fail with CODE (repeatable)")
      ->type_name("OP:NAME:CODE[:COUNT]");
  serve->add_option("--printer", options.printer, "Printer output file (default LPT1.TXT in the data directory)")
      ->type_name("FILE");
  serve->add_option("--printer-command", options.printer_command, "Send printed pages to this command (no shell)")
      ->type_name("\"CMD ARGS\"");
  CLI::App* records =
      app.add_subcommand("records", "Make, upgrade, fill or write out a records database (--records URL)");
  records->fallthrough();
  // Exactly one action is required, which is what lets the code after the parse take the first
  // parsed subcommand without testing for an empty list.
  records->require_subcommand(1);
  // Both levels need fallthrough: in `algebra records init --records URL` the option passes from
  // init to records, which has no such option, and on to the course's parser.
  records->add_subcommand("init", "Make the records' tables in an empty database")->fallthrough();
  records->add_subcommand("upgrade", "Bring the records' tables up to this program's version, in one transaction")
      ->fallthrough();
  CLI::App* records_import =
      records->add_subcommand("import", "Carry a data directory's records into an empty database");
  records_import->fallthrough();
  records_import->add_option("--from", options.records_command.from_dir, "The data directory read")
      ->type_name("DIR")
      ->required();
  CLI::App* records_export = records->add_subcommand("export", "Write the database's records as a data directory");
  records_export->fallthrough();
  records_export
      ->add_option("--to", options.records_command.to_dir, "The directory written (none of its record files may exist)")
      ->type_name("DIR")
      ->required();
  // Must follow the last declaration and precede the parse: it changes the options and subcommands
  // that exist at this moment, and one added later would keep its English text.
  translate_help(app, language);
  try {
    // Fills the bound fields and locals, and runs the callback that stores the students action. If
    // it throws, some fields may already be set, so the caller should not use options once a
    // status is returned.
    app.parse(argc, argv);
    // Checked here rather than declared, so the help lists plain options.
    if (!options.report.csv.empty() && !options.report.html.empty()) throw CLI::ExcludesError("--csv", "--html");
    // Adds up the counts because each parser level has its own copy of these options, which the
    // declared exclusion does not see. `algebra --user-data-dir report --data-dir DIR` counts one
    // on each side and is refused. Throwing inside the try block sends it through the same exit as
    // the parser's own conflicts.
    if (data_dir->count() + report_data_dir->count() + serve_data_dir->count() > 0 &&
        user_data_dir->count() + report_user_data_dir->count() > 0)
      throw CLI::ExcludesError("--data-dir", "--user-data-dir");
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here too, since CLI11 signals them with exceptions derived from
    // ParseError. For those, exit writes to out and returns 0; for a real fault it writes to err
    // and returns that error's code.
    return app.exit(e, out, err);
  }
  // The value alone cannot show this, because a user may type the default 36000.
  options.clock_start_given = app.count("--clock-start") > 0;
  // The option's check ran the same conversion, so a text that is not empty yields a date:
  // "2000-01-02" gives 10958.
  if (!clock_date.empty()) options.clock_date_day = *parse_calendar_date(clock_date);
  if (report->parsed()) options.command = "report";
  if (attempts->count() > 0 && options.report.attempts.empty()) options.report.attempts = "-";
  // Recognised by the action its callback stored, as add_students_command keeps its parser to
  // itself. With no subcommand at all, command stays empty and means the course.
  if (!options.students.action.empty()) options.command = "students";
  if (worksheet->parsed()) {
    options.command = "worksheet";
    // Converted only when worksheet was parsed: --unit is required and checked there, so a number
    // is certain, while for other commands unit_text is empty.
    options.worksheet.unit = *unit_from_name(unit_text);
  }
  if (serve->parsed()) options.command = "serve";
  if (records->parsed()) {
    options.command = "records";
    // Called without a filter, get_subcommands returns the subcommands found in the parse, here
    // the one required action, such as "init" or "export".
    options.records_command.action = records->get_subcommands().front()->get_name();
  }
  // Turns the volume into its start-up program, so later code needs only options.start. It comes
  // before the sharing below, so that the server's courses get this start program too.
  if (volume != 0) options.start = volume_program_row(ProgramKind::startup, volume).name;
  // Last, because it copies values the lines above may still have changed.
  share_course_options(options);
  return std::nullopt;
}

}  // namespace course

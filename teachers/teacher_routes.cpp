/*
 * Answers the teacher's HTTP requests, turning a request and the TeacherRouteInputs into a
 * finished Response. teacher_response is the dispatcher: it stops when the page is off, shows the
 * sign-in form when nobody is signed in, and only then matches path and method to a handler. Forms
 * that act on the class or sign out pass through posted_fields and form_refusal before any field
 * is used. The sign-in's result and the feed and view sockets have entry points of their own,
 * sign_in_response and teacher_socket_refusal. Nothing is remembered here between requests:
 * lasting state is reached through the data directory, records and callbacks in the inputs.
 */
#include "teachers/teacher_routes.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>

#include "teachers/class_pages.h"
#include "teachers/directory_records.h"
#include "teachers/multipart_form.h"
#include "teachers/students_command.h"
#include "teachers/teacher_commands.h"
#include "teachers/worksheet.h"
#include "teachers/teacher_pages.h"

namespace classroom {

namespace {

// The whole text must be one int: "20" gives 20 and "-3" gives -3, while "", "20x", " 20", "+20"
// and a number too large for int give nothing. Callers check the range themselves.
std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

using course::format_message;
using course::tr_utf8;

// HEAD counts as GET, so the routes that test !get take every other method, not just POST.
bool is_get(const Request& request) {
  return request.method() == http::verb::get || request.method() == http::verb::head;
}

// A plain text answer in the request's language.
Response words_response(const Request& request, http::status status, std::string_view words) {
  return text_response(request, status, std::string(words));
}

// Both forms come from the same class_report call. HTML is set into the teacher's page together
// with who is signed in now; CSV goes out as it is, for download.
Response report_response(const Request& request, const TeacherRouteInputs& inputs, course::ReportForm form,
                         const PageLanguage& language) {
  course::ClassReport report;
  if (const int code = course::class_report(inputs.data_dir, inputs.records, form, report, language.language))
    return words_response(request, http::status::internal_server_error,
                          format_message(tr_utf8(language.language, "The records cannot be read (error {1})."),
                                         {std::to_string(code)}));
  if (form == course::ReportForm::html)
    return html_response(request, http::status::ok,
                         teacher_report_page(inputs.students(), inputs.help, report.text, inputs.title,
                                             inputs.teacher.form_token, language));
  Response response = response_of(request, http::status::ok, "text/csv; charset=utf-8", std::move(report.text));
  // "attachment" makes the browser save the table as a file instead of showing it.
  response.set(http::field::content_disposition, "attachment; filename=\"class.csv\"");
  return response;
}

// Reads the form, checks it, makes the sheet and prints it as a PDF. A fault in what was typed
// brings the form back with status 400 and the reason. A part of "key" leaves out the problems,
// "problems" leaves out the key, and any other value or none prints both.
Response worksheet_response(const Request& request, const PageLanguage& language) {
  // Not const, because operator[] adds an empty string for a field that was not sent; a missing
  // field and an empty one are therefore treated alike below.
  auto fields = form_fields(request.body());
  const auto unit = whole_number(fields["unit"]);
  const auto count = whole_number(fields["count"].empty() ? "20" : fields["count"]);
  std::optional<int> seed;
  if (!fields["seed"].empty()) seed = whole_number(fields["seed"]);
  // An empty seed is allowed and means a random one, but a seed that was typed must be a number
  // from 0 up: "0" passes, "abc" and "-1" do not. The unit's range is not checked here, only that
  // it is a number.
  if (!unit || !count || *count < 1 || *count > 200 || (!fields["seed"].empty() && (!seed || *seed < 0)))
    return html_response(request, http::status::bad_request,
                         worksheet_form_page(
                             tr_utf8(language.language, "Unit, count (1 to 200) and seed are whole numbers."),
                             language));
  course::WorksheetRequest wanted{.unit = *unit, .count = *count, .language = language.language};
  if (const std::string fault = course::parse_lesson_list(fields["lesson"], wanted.lessons, wanted.language); !fault.empty())
    return html_response(request, http::status::bad_request, worksheet_form_page(fault, language));
  if (seed) {
    // The check above has ruled out negative seeds, so the cast keeps the value.
    wanted.seed = static_cast<std::uint32_t>(*seed);
  } else {
    randombytes_buf(&wanted.seed, sizeof wanted.seed);
  }
  course::Worksheet sheet;
  if (const std::string fault = course::make_worksheet(wanted, sheet); !fault.empty())
    return html_response(request, http::status::bad_request, worksheet_form_page(fault, language));
  // No creation date: the same form gives the same bytes.
  std::string pdf = course::worksheet_pdf(
      sheet, {.problems = fields["part"] != "key", .key = fields["part"] != "problems", .created = {}});
  // An empty PDF is the sign of failure. The input has passed its checks by now, so this is a
  // server error and not a fault of the form.
  if (pdf.empty())
    return words_response(request, http::status::internal_server_error,
                          tr_utf8(language.language, "The worksheet cannot be made."));
  Response response = response_of(request, http::status::ok, "application/pdf", std::move(pdf));
  // The name carries the unit and the seed really used, also when it was drawn at random: unit 3
  // with seed 42 is saved as worksheet-unit3-seed42.pdf.
  response.set(http::field::content_disposition, "attachment; filename=\"worksheet-unit" + std::to_string(*unit) +
                                                     "-seed" + std::to_string(wanted.seed) + ".pdf\"");
  return response;
}

// ---- Managing the class: `algebra students`' actions from the page --------

constexpr std::string_view class_actions[] = {"import", "rename", "reset", "undo", "remove", "restore"};

// True when the form carries the sign-in's own token (a page of another
// site cannot read it, so cannot send it).
bool carries_form_token(std::map<std::string, std::string>& fields, const TeacherSession& teacher) {
  const std::string& sent = fields["token"];
  const std::string& own = teacher.form_token;
  // An empty own token matches nothing; without that test a form with no token would equal it. The
  // sizes are compared first because sodium_memcmp reads own.size() bytes from both sides. It
  // takes the same time wherever the first difference is, so timing tells nothing about the token.
  return !own.empty() && sent.size() == own.size() && sodium_memcmp(sent.data(), own.data(), own.size()) == 0;
}

// Builds the page from two readings, the member list and the change log. An error in either is
// added to parts.fault and the page is still sent with status 200, so that what could be read is
// shown.
Response class_page_response(const Request& request, const TeacherRouteInputs& inputs, const PageLanguage& language) {
  ClassPageParts parts;
  parts.language = language;
  parts.title = inputs.title;
  parts.form_token = inputs.teacher.form_token;
  course::StudentsOptions list;
  list.data_dir = inputs.data_dir;
  list.records = inputs.records;
  list.action = "list";
  list.language = language.language;
  const course::StudentsOutcome listed = course::students_action(list);
  // The members are taken from the lines that the "list" action says, so a change to that action's
  // output must keep to what class_member_lines reads.
  parts.members = class_member_lines(listed.said);
  for (const std::string& error : listed.errors) parts.fault += error + " ";
  course::DirectoryRecords records(inputs.data_dir, inputs.records);
  const course::ChangeLogReading reading =
      records.store->read_changes([&](const course::ChangeEntry& entry) { parts.changes.push_back(entry); });
  // The entries were collected in the order read; the page gets the last one read first.
  std::ranges::reverse(parts.changes);
  if (reading.error_code != 0)
    parts.fault += format_message(tr_utf8(language.language, "CHANGES.LOG cannot be read (error {1})."),
                                  {std::to_string(reading.error_code)});
  return html_response(request, http::status::ok, class_page(parts));
}

// Exit status 0 becomes 200, 1 becomes 409 and everything else 400. Refusals made in this code
// follow the same numbers: 2 goes with a 400 answer.
http::status status_of(int exit_status) {
  return exit_status == 0 ? http::status::ok : exit_status == 1 ? http::status::conflict : http::status::bad_request;
}

// Declared early for form_refusal. The definition is in the later unnamed namespace, which is the
// same namespace within one source file.
bool from_own_origin(const Request& request);

// The fields of a form's POST: URL-encoded, or multipart/form-data (a form
// with a file field); nothing for a multipart body that cannot be read.
std::optional<std::map<std::string, std::string>> posted_fields(const Request& request) {
  if (const auto boundary = multipart_boundary(plain(request[http::field::content_type])))
    return multipart_fields(request.body(), *boundary);
  return form_fields(request.body());
}

// Why a form that changes something is not taken, as its answer: nothing
// when it is from the signed-in teacher's own page (a browser names the
// page a form was sent from, and one of another site is refused even with
// a token) and carries that sign-in's token.
std::optional<Response> form_refusal(const Request& request, std::optional<std::map<std::string, std::string>>& fields,
                                     const TeacherRouteInputs& inputs, const PageLanguage& language) {
  // This test must come first: the token check below dereferences fields.
  if (!fields)
    return words_response(request, http::status::bad_request, tr_utf8(language.language, "The form cannot be read."));
  // A request without an Origin header is not counted as foreign, and then the token alone
  // decides. An Origin of "null" is not empty and names no host, so it is refused.
  const bool foreign = !request[http::field::origin].empty() && !from_own_origin(request);
  if (foreign || !carries_form_token(*fields, inputs.teacher))
    return words_response(request, http::status::forbidden,
                          tr_utf8(language.language,
                                  "This form is not from your teacher's page (or from an earlier sign-in): open "
                                  "/teacher/class again."));
  return std::nullopt;
}

// Wraps a refusal decided here as an outcome, so that action_outcome_page shows it just as it
// shows one from students_action.
course::StudentsOutcome refused_outcome(int status, std::string error) {
  course::StudentsOutcome outcome;
  outcome.status = status;
  outcome.errors = {std::move(error)};
  return outcome;
}

// Carries out one of class_actions. The order matters: the form is accepted first, then the
// options are filled and checked, then a destructive action asks for confirmation, and only the
// call to students_action at the end acts on the records.
Response class_action_response(const Request& request, const TeacherRouteInputs& inputs, std::string_view action,
                               const PageLanguage& language) {
  const course::Language words = language.language;
  auto posted = posted_fields(request);
  if (auto refusal = form_refusal(request, posted, inputs, language)) return std::move(*refusal);
  // Safe to dereference: form_refusal has already answered when there were no fields.
  auto& fields = *posted;
  course::StudentsOptions options;
  options.data_dir = inputs.data_dir;
  options.records = inputs.records;
  options.teacher = audit_name(inputs.teacher);
  options.action = std::string(action);
  options.language = words;
  options.force = fields["force"] == "yes";
  // options.live is set only when the inputs can end courses; otherwise it stays as
  // StudentsOptions leaves it.
  if (inputs.end_courses_of) {
    course::LiveCourses live{.signed_in = {}, .end_courses_of = inputs.end_courses_of};
    // A connection whose student has no first name yet is left out, as there is no name to match
    // against the class.
    for (const StudentStatus& student : inputs.students())
      if (!student.first_name.empty()) live.signed_in.push_back(stored_names(student));
    options.live = std::move(live);
  }
  if (action == "import") {
    // The file chosen, else the list pasted in: the same text either way.
    options.import_text = fields["file"].empty() ? fields["list"] : fields["file"];
    // A list of exactly the limit still passes. The size is that of the list's text alone, without
    // the rest of the form.
    if (options.import_text->size() > class_list_limit_bytes)
      return class_list_too_large(request, inputs.title, words);
    if (options.import_text->empty())
      return html_response(
          request, http::status::bad_request,
          action_outcome_page(inputs.title, action,
                              refused_outcome(2, std::string(tr_utf8(words, "choose the class list's file, or paste the list"))),
                              language));
  } else if (action == "rename") {
    // The order counts: the student as named now, then the new name.
    options.arguments = {fields["student"], fields["new"]};
  } else if (action != "undo") {
    // This leaves reset, remove and restore, which name one student. Import has its text instead,
    // and undo takes no argument.
    options.arguments = {fields["student"]};
  }
  if (action == "reset") {
    const auto unit = whole_number(fields["unit"]);
    const std::string& lesson = fields["lesson"];
    options.unit = unit.value_or(0);
    options.test = lesson == "test";
    // One digit from 1 to 4 picks a lesson, so "3" gives options.lesson 3. "test" sets only
    // options.test, and "all" leaves lesson 0 and test false, which stands for the whole unit.
    // Anything else, such as "", "5" or "12", is refused.
    if (lesson.size() == 1 && lesson[0] >= '1' && lesson[0] <= '4') {
      options.lesson = lesson[0] - '0';
    } else if (lesson != "test" && lesson != "all") {
      return html_response(request, http::status::bad_request,
                           action_outcome_page(inputs.title, action,
                                               refused_outcome(2, std::string(tr_utf8(words, "the lesson is 1 to 4, test or all"))),
                                               language));
    }
  }
  const bool destructive = action == "remove" || action == "reset";
  // The first post of a remove or reset changes nothing: it is answered with a question, and
  // confirm_page gets the fields so that the action can be sent again. Only a post with confirm
  // "yes" goes on, and it passes all the checks above once more.
  if (destructive && fields["confirm"] != "yes") {
    const std::string& student = fields["student"];
    // Picks the question from the options just set. A reset with unit "2" and lesson "3" asks
    // about unit 2, lesson 3; with "all", lesson is 0 and test is false, so the last case asks
    // about the whole unit.
    const std::string what =
        action == "remove"   ? format_message(tr_utf8(words, "Remove {1} from the class?"), {student})
        : options.lesson != 0 ? format_message(tr_utf8(words, "Clear {1}'s work in unit {2}, lesson {3}?"),
                                               {student, fields["unit"], fields["lesson"]})
        : options.test        ? format_message(tr_utf8(words, "Clear {1}'s work in unit {2}, the unit test?"),
                                               {student, fields["unit"]})
                              : format_message(tr_utf8(words, "Clear {1}'s work in unit {2}, the whole unit?"),
                                               {student, fields["unit"]});
    return html_response(request, http::status::ok, confirm_page(inputs.title, action, what, fields, language));
  }
  const course::StudentsOutcome outcome = course::students_action(options);
  return html_response(request, status_of(outcome.status),
                       action_outcome_page(inputs.title, action, outcome, language));
}

// Signs the teacher out: the cookie is cleared and no longer signs in, and
// every feed and view it opened closes.
Response sign_out_response(const Request& request, const TeacherRouteInputs& inputs, const PageLanguage& language) {
  auto posted = posted_fields(request);
  if (auto refusal = form_refusal(request, posted, inputs, language)) return std::move(*refusal);
  // See Other makes the browser fetch /teacher with GET, so reloading the page afterwards does not
  // send the form again.
  Response response = words_response(request, http::status::see_other, tr_utf8(language.language, "Signed out."));
  response.set(http::field::location, page_link("/teacher", language));
  // Called only after the form was accepted, since the call itself ends the sign-in; what it
  // returns is the Set-Cookie value.
  if (inputs.sign_out) response.set(http::field::set_cookie, inputs.sign_out());
  return response;
}

Response attempts_page_response(const Request& request, const TeacherRouteInputs& inputs,
                                const PageLanguage& language) {
  course::DirectoryRecords records(inputs.data_dir, inputs.records);
  return html_response(request, http::status::ok,
                       attempts_page(inputs.title, menu::attempts_tables(*records.store), language));
}

}  // namespace

// The name students_action is given for who made a change; "teacher" stands in when the sign-in
// has no name.
std::string audit_name(const TeacherSession& teacher) { return teacher.name.empty() ? "teacher" : teacher.name; }

// The path must stay the one teacher_response puts together from "/teacher/class/" and "import".
bool is_class_list_upload(const Request& request) {
  return request.method() == http::verb::post && path_of(request) == "/teacher/class/import";
}

// Needs only a title and a fallback language, not the whole TeacherRouteInputs, so it can be
// answered before those are put together. The limit is shown in whole KiB, rounded down.
Response class_list_too_large(const Request& request, std::string_view title, course::Language fallback) {
  const PageLanguage language = request_language(request, fallback);
  return html_response(
      request, http::status::payload_too_large,
      action_outcome_page(title, "import",
                          refused_outcome(1, format_message(tr_utf8(language.language,
                                                                    "the class list is larger than {1} KiB; split it "
                                                                    "into smaller lists"),
                                                            {std::to_string(class_list_limit_bytes / 1024)})),
                          language));
}

// For "/teacher?lang=es" page_language gets "lang=es"; with no question mark it gets an empty
// query, and the header or the fallback decides.
PageLanguage request_language(const Request& request, course::Language fallback) {
  const std::string_view target = plain(request.target());
  const std::size_t query = target.find('?');
  return page_language(query == std::string_view::npos ? std::string_view() : target.substr(query + 1),
                       plain(request[http::field::accept_language]), fallback);
}

// The slash keeps out paths that merely begin alike, such as "/teachers".
bool is_teacher_path(std::string_view path) { return path == "/teacher" || path.starts_with("/teacher/"); }

// teacher_response has no route for this post; its answer comes from sign_in_response once there
// is a verdict.
bool is_sign_in(const Request& request) {
  return path_of(request) == "/teacher/sign-in" && request.method() == http::verb::post;
}

// Looks at the path alone. Whether the socket may be opened is for teacher_socket_refusal to say.
TeacherSocket teacher_socket_of(const Request& request) {
  const std::string_view path = path_of(request);
  if (path == "/teacher/live") return TeacherSocket::live;
  if (path == "/teacher/watch") return TeacherSocket::watch;
  return TeacherSocket::none;
}

std::string watched_student(const Request& request) {
  const std::string_view target = plain(request.target());
  const std::size_t query = target.find('?');
  if (query == std::string_view::npos) return {};
  // The map is a temporary, but the string is copied into the result before it goes. Without a
  // student field the result is empty.
  return form_fields(target.substr(query + 1))["student"];
}

namespace {

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
  // The lengths are compared first because std::equal reads as many characters of b as a has. The
  // casts are needed because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The Origin header names the host the request was sent to (either scheme:
// behind a TLS proxy the page is https while the proxy talks http).
bool from_own_origin(const Request& request) {
  const std::string_view origin = plain(request[http::field::origin]);
  const std::string_view host = plain(request[http::field::host]);
  if (host.empty()) return false;
  // What follows the scheme must equal the whole Host header, port included; a host that only
  // begins the same does not match.
  for (const std::string_view scheme : {"http://", "https://"})
    if (origin.starts_with(scheme) && same_text_ignoring_case(origin.substr(scheme.size()), host)) return true;
  return false;
}

}  // namespace

// An empty result means the socket may be opened.
std::optional<Response> teacher_socket_refusal(const Request& request, const TeacherRouteInputs& inputs) {
  const course::Language words = request_language(request, inputs.language).language;
  if (!inputs.page_on)
    return words_response(request, http::status::not_found, tr_utf8(words, "The teacher's page is off."));
  if (!inputs.signed_in)
    return words_response(request, http::status::unauthorized, tr_utf8(words, "Sign in on /teacher first."));
  // Stricter than form_refusal: a missing Origin is refused too. A browser sends the cookie with a
  // WebSocket handshake even from another site's page, and there is no form token here to tell the
  // two apart.
  if (!from_own_origin(request))
    return words_response(request, http::status::forbidden,
                          tr_utf8(words, "Only the server's own teacher's page may open this."));
  return std::nullopt;
}

// The two gates come before any routing, so the handlers below can rely on a signed-in teacher.
Response teacher_response(const Request& request, const TeacherRouteInputs& inputs) {
  const PageLanguage language = request_language(request, inputs.language);
  if (!inputs.page_on)
    return words_response(
        request, http::status::not_found,
        tr_utf8(language.language, "The teacher's page is off: start the server with --teacher-password-file."));
  // Given for every path, also unknown ones, so nothing is said about which pages exist until the
  // teacher has signed in.
  if (!inputs.signed_in)
    return html_response(request, http::status::unauthorized,
                         teacher_sign_in_page(false, inputs.asks_name, inputs.title, language));
  const std::string_view path = path_of(request);
  const bool get = is_get(request);
  if (path == "/teacher" && get) return report_response(request, inputs, course::ReportForm::html, language);
  if (path == "/teacher/report.csv" && get) return report_response(request, inputs, course::ReportForm::csv, language);
  if (path == "/teacher/worksheet" && get)
    return html_response(request, http::status::ok, worksheet_form_page("", language));
  // Must stay after the GET route for the same path: it takes whatever method is left.
  if (path == "/teacher/worksheet") return worksheet_response(request, language);
  if (path == "/teacher/class" && get) return class_page_response(request, inputs, language);
  if (path == "/teacher/attempts" && get) return attempts_page_response(request, inputs, language);
  if (path == "/teacher/sign-out" && !get) return sign_out_response(request, inputs, language);
  // Only names from class_actions reach class_action_response, which is why its last branches need
  // not handle an unknown action. A GET of one of these paths falls through to Not found.
  for (const std::string_view action : class_actions)
    if (path == "/teacher/class/" + std::string(action) && !get)
      return class_action_response(request, inputs, action, language);
  return words_response(request, http::status::not_found, tr_utf8(language.language, "Not found."));
}

// Answers a sign-in once its verdict is known. set_cookie is used only for the right verdict; a
// wrong one shows the form again with its failure notice.
Response sign_in_response(const Request& request, SignInVerdict verdict, const std::string& set_cookie,
                          const TeacherRouteInputs& inputs) {
  const PageLanguage language = request_language(request, inputs.language);
  switch (verdict) {
    case SignInVerdict::right: {
      Response response = words_response(request, http::status::see_other, tr_utf8(language.language, "Signed in."));
      response.set(http::field::location, page_link("/teacher", language));
      response.set(http::field::set_cookie, set_cookie);
      return response;
    }
    case SignInVerdict::wrong:
      return html_response(request, http::status::unauthorized,
                           teacher_sign_in_page(true, inputs.asks_name, inputs.title, language));
    case SignInVerdict::busy:
      // Leaves the switch for the answer below, which asks the browser to wait.
      break;
  }
  Response response = words_response(
      request, http::status::too_many_requests,
      tr_utf8(language.language, "A sign-in from this computer is still being checked; try again in a few seconds."));
  // In seconds, as Retry-After counts them.
  response.set(http::field::retry_after, "8");
  return response;
}

}  // namespace classroom

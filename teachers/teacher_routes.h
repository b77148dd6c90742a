// The teacher's addresses under /teacher: the class report with who works
// where, its CSV, the worksheet form and its PDF, the class's management
// (the same actions as `algebra students`, with the audit log) and what the
// class gets wrong (as `algebra report --attempts`), and signing out. Free
// functions from a parsed request and what the answer needs to a response;
// the sign-in's check is the caller's (the server's TeacherAuth), and what
// the server's courses know comes as the inputs' functions, so nothing here
// waits on a socket or knows of the server.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/student_records.h"
#include "teachers/class_status.h"
#include "teachers/http_responses.h"
#include "teachers/teacher_pages.h"

namespace classroom {

// What the sign-in's check of a password found.
enum class SignInVerdict {
  right,  // a new cookie goes with it (set_cookie)
  wrong,  // told after the address's pause
  busy,   // this address has a check or a pause running; not checked
};

// One teacher's sign-in: who (the name CHANGES.LOG gives; "" for the
// teacher of a password file without names) and the token that each of
// their forms that changes records carries.
struct TeacherSession {
  std::string name;
  std::string form_token;
};

struct TeacherRouteInputs {
  bool page_on = false;    // a teacher's password was given
  bool signed_in = false;  // the request carries a signed-in teacher's cookie
  TeacherSession teacher;  // whose, when signed in
  bool asks_name = false;  // the sign-in asks for the teacher's name
  std::string title;       // the pages' heading ("": the course's name)
  std::function<std::vector<StudentStatus>()> students;  // who works where now
  std::string data_dir;    // the class's records, for the report
  std::string records;     // or the records database they are in (--records; "": data_dir's files)
  HelpRule help;           // who is marked as maybe needing help
  // Ends the courses in which a student is signed in now, their work
  // stored first (Classroom::end_courses_of); empty: no live courses known.
  std::function<void(const course::StoredName&)> end_courses_of;
  // Ends this request's sign-in (its cookie no longer signs in); gives the
  // Set-Cookie value that clears the browser's cookie.
  std::function<std::string()> sign_out;
  // The pages' language when the request names none and its browser asks
  // for none the course has: the server's own.
  course::Language language = course::Language::english;
};

// The language of the answer to `request`: its ?lang=, else its
// Accept-Language, else `fallback` (page_language).
PageLanguage request_language(const Request& request, course::Language fallback);

// True for /teacher and the addresses under it.
bool is_teacher_path(std::string_view path);
// True for the sign-in form's POST, whose password the caller has checked
// before asking sign_in_response.
bool is_sign_in(const Request& request);

// The largest class list the page's import takes, chosen as a file or
// pasted in.
inline constexpr std::size_t class_list_limit_bytes = 256 * 1024;
// True for the import form's POST, whose body may hold a class list of up
// to class_list_limit_bytes beside the form's other fields (the caller
// lets it be that large only for a signed-in teacher's cookie).
bool is_class_list_upload(const Request& request);
// The answer to a class list larger than class_list_limit_bytes (413),
// under `title`, in the request's language (`fallback`: the server's):
// nothing was added.
Response class_list_too_large(const Request& request, std::string_view title,
                              course::Language fallback = course::Language::english);

// The teacher's WebSockets: the live feed of who works where
// (/teacher/live) and a read-only view of one student's screen
// (/teacher/watch?student=WATCH_ID).
enum class TeacherSocket { none, live, watch };
TeacherSocket teacher_socket_of(const Request& request);
// The watch id a watching socket's request names ("" for none).
std::string watched_student(const Request& request);
// Why a teacher socket's upgrade is refused, as its answer; nothing when
// it may go ahead: the teacher's page is on, the request carries a
// signed-in teacher's cookie and its Origin is this server's own (so that
// a page of another site cannot open it in the teacher's browser).
std::optional<Response> teacher_socket_refusal(const Request& request, const TeacherRouteInputs& inputs);

// The answer to any other teacher's request.
Response teacher_response(const Request& request, const TeacherRouteInputs& inputs);
// The answer to the sign-in form once its password was checked; `set_cookie`
// goes with a right one.
Response sign_in_response(const Request& request, SignInVerdict verdict, const std::string& set_cookie,
                          const TeacherRouteInputs& inputs);

// The name CHANGES.LOG gives a change made on the page by `teacher`.
std::string audit_name(const TeacherSession& teacher);

}  // namespace classroom

// The teacher's pages for managing the class and for what it gets wrong:
// the class list with the forms of `algebra students`' actions and the
// audit log, an action's outcome, the confirmation a destructive action
// asks first, and the attempts report's tables. Plain HTML, no script: each
// form that changes records carries the sign-in's token as a hidden field.
// Each page is in its PageLanguage; the outcome's and the records' own
// words (names, what `algebra students` said) are shown as they are.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/change_log.h"
#include "teachers/attempts_report.h"
#include "teachers/students_command.h"
#include "teachers/teacher_pages.h"

namespace classroom {

struct ClassMemberLine {
  std::string names;  // "Last, First"
  std::string where;  // the progress file, or "removed"
};

struct ClassPageParts {
  std::string title;       // the page's heading ("": the course's name)
  std::string form_token;  // the signed-in teacher's
  std::vector<ClassMemberLine> members;
  std::vector<course::ChangeEntry> changes;  // most recent first
  std::string fault;                         // why the class or its log could not be read ("": read)
  PageLanguage language = {};
};
std::string class_page(const ClassPageParts& parts);

// The class list as `students list` tells it ("Last, First\tFILE" lines).
std::vector<ClassMemberLine> class_member_lines(std::string_view said);

// The words that name `action` (import, rename, ...) on the page.
std::string_view action_heading(std::string_view action, course::Language language);

// What `action` did: its lines, or its messages when refused.
std::string action_outcome_page(std::string_view title, std::string_view action,
                                const course::StudentsOutcome& outcome, const PageLanguage& language = {});

// Asks before `action` (remove, reset) goes ahead: the same form again,
// `fields` (its token among them) as hidden fields and confirm=yes.
// `question` is in the page's language already.
std::string confirm_page(std::string_view title, std::string_view action, std::string_view question,
                         const std::map<std::string, std::string>& fields, const PageLanguage& language = {});

// Per lesson the problems most often wrong and the wrong answers most often
// given, per student their history, as plain tables for printing.
std::string attempts_page(std::string_view title, const menu::AttemptsTables& tables,
                          const PageLanguage& language = {});

}  // namespace classroom

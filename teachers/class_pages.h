// The teacher's pages for managing the class and for what it gets wrong:
// the class list with the forms of `algebra students`' actions and the
// audit log, an action's outcome, the confirmation a destructive action
// asks first, and the attempts report's tables. Plain HTML, no script: each
// form that changes records carries the sign-in's token as a hidden field.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shared/change_log.h"
#include "teachers/attempts_report.h"
#include "teachers/students_command.h"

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
};
std::string class_page(const ClassPageParts& parts);

// The class list as `students list` tells it ("Last, First\tFILE" lines).
std::vector<ClassMemberLine> class_member_lines(std::string_view said);

// What `action` did: its lines, or its messages when refused.
std::string action_outcome_page(std::string_view title, std::string_view action,
                                const course::StudentsOutcome& outcome);

// Asks before `action` (remove, reset) goes ahead: the same form again,
// `fields` (its token among them) as hidden fields and confirm=yes.
std::string confirm_page(std::string_view title, std::string_view action, std::string_view question,
                         const std::map<std::string, std::string>& fields);

// Per lesson the problems most often wrong and the wrong answers most often
// given, per student their history, as plain tables for printing.
std::string attempts_page(std::string_view title, const menu::AttemptsTables& tables);

}  // namespace classroom

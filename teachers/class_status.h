// Who works at what right now, as the teacher's page shows it: filled by
// whatever runs the class's courses (the classroom server), read by the
// teacher's pages, so that the pages need nothing of the server.
#pragma once

#include <string>

namespace classroom {

struct StudentStatus {
  std::string first_name;  // empty before the sign-in
  std::string last_name;
  std::string program;     // the running program
  int lesson = 0;          // of the last problem in that program (0: none yet)
  int mode = 0;
  bool connected = false;  // false during the grace period of a lost page
};

}  // namespace classroom

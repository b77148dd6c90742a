// The volume menu's error handler: every failed file, printer or hand-over
// operation of the menu comes here. It shows the message for the code in
// the lower work area, waits for the space bar, erases the message and
// returns so that the failed operation is tried again; a fault that
// persists therefore brings the message back after every space bar.
#pragma once

#include "menu/menu_state.h"
#include "platform/errors.h"

namespace menu {

class MenuErrorHandler final : public platform::ErrorHandler {
 public:
  explicit MenuErrorHandler(MenuState& state) : state_(state) {}
  // Clears the work area, prints the message at row 18, column 3 in 36
  // columns, pauses for the space bar and fills (10, 136)-(310, 172) with
  // colour 0. The screen behind the message is intentionally not restored:
  // the menu goes on from the failed statement.
  void handle(int code) override;

 private:
  MenuState& state_;
};

}  // namespace menu

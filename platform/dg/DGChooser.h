// Internal to the stand-in dialog manager: a standard chooser (colour, file, folder) shown as
// a system dialog window with its title, answered by the scripted user's next answer of the
// kind; none (also after a cancel) when the user gave none. The standard dialogs also look at
// the user's next action without taking it.
#pragma once

#include <optional>
#include <string>

#include "platform/dg/DGScriptedUser.h"

namespace dg::detail {

std::optional<UserAction> RunChooser(const std::string& title, UserActionKind answerKind);
// The scripted user's next action, left in the queue; null when there is none.
const UserAction* FrontUserAction();

}  // namespace dg::detail

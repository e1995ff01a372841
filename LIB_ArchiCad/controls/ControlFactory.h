// archiCad::ui::CreateControlByClassName: a new control of the class that a layout text or
// the layout editor names (the registered names, letter case counting); every name the
// list does not hold, "UIControl" and "UIBindedControl" among them, gives a plain UIControl.
// `withComponents` builds a roll group's header and body. Null when memory cannot be had.
#pragma once

#include <memory>
#include <string>

#include "LIB_ArchiCad/controls/UIControl.h"

namespace archiCad::ui {

std::unique_ptr<UIControl> CreateControlByClassName(const std::string& className, bool withComponents);

}  // namespace archiCad::ui

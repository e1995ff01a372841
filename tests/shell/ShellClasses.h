// The shell's classes registered and numbered once per test program, with the global
// settings' display modes that the 3D view pages choose from.
#pragma once

#include <gtest/gtest.h>

#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "tclass/ClassInfo.h"

namespace tsltest {

inline void PrepareShellClasses()
{
    plugin::RegisterClasses();
    ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    plugin::Globals& globals = plugin::Globals::Instance();
    if (globals.displayModes.empty()) globals.BuildDisplayModes();
}

}  // namespace tsltest

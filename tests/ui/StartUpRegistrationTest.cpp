// The add-on registers its classes during its static start, in whatever order the statics
// of its files run: registered from a static of this file, before the framework's own
// statics are made, the descriptors still name their enumerations in layout texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "tclass/TextFormat.h"
#include "tests/ui/ControlClassRegistration.h"

namespace {

using namespace archiCad::ui;

const bool registeredAtStart = [] {
    tsltest::RegisterUIClasses();
    return true;
}();

bool Writes(tclass::Class& object, const std::string& line)
{
    std::vector<std::string> lines;
    tclass::WriteText(tclass::Class::MakeHandle(&object), lines, "");
    for (const std::string& written : lines)
        if (written == line) return true;
    ADD_FAILURE() << "no line " << line;
    return false;
}

TEST(StartUpRegistration, ClassesRegisteredAtTheStaticStartNameTheirEnumerations)
{
    ASSERT_TRUE(registeredAtStart);
    UIControl control;
    EXPECT_TRUE(Writes(control, "\tanchors=fix,fix,none,none"));
    EXPECT_TRUE(Writes(control, "\ttextStyle=normal"));
    EXPECT_TRUE(Writes(control, "\ttextAlign=left"));
    EXPECT_TRUE(Writes(control, "\tupdateMode=normal"));
    UIRoll roll;
    EXPECT_TRUE(Writes(roll, "\tinitState=undefined"));
}

}  // namespace

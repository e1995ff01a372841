// A sub-folder rule read from the stored preferences that climbs out of its folder with a
// ".." step: reported with the file and the setting, and kept as the user left it.
#include <gtest/gtest.h>

#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/PreferencesFile.h"
#include "foundation/Mutex.h"
#include "import/MessageLog.h"
#include "tclass/ClassInfo.h"
#include "tests/shell/AddOnFixture.h"

namespace {

using tsltest::AddOnTest;
using tsltest::LoadedAddOn;

std::vector<std::string> LoggedErrors()
{
    std::vector<std::string> errors;
    MessageLog::GlobalMutex().Lock();
    for (const LogMessage& message : MessageLog::Global().messages)
        if (message.level == logError) errors.push_back(message.text);
    MessageLog::GlobalMutex().Unlock();
    return errors;
}

TEST_F(AddOnTest, AStoredSubFolderRuleWithAParentStepIsReportedAndKept)
{
    plugin::RegisterClasses();
    ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    WritePreferences("\tsaveLibSubFolder=\"..\\\\Out\"\r\n\tsaveTextureSubFolder=\"Maps\"\r\n");
    plugin::Globals& globals = plugin::Globals::Instance();
    const PartFolderSettings before = globals.partFolders;
    const size_t logged = LoggedErrors().size();
    ASSERT_TRUE(plugin::ReadPreferences(globals)) << plugin::PreferencesPath();
    plugin::ReportParentSteps(globals);
    const std::vector<std::string> errors = LoggedErrors();
    ASSERT_EQ(errors.size(), logged + 1);
    EXPECT_EQ(errors.back(), plugin::PreferencesPath() +
                                 ": saveLibSubFolder \"..\\Out\" holds a \"..\" folder, which leads out of its folder; "
                                 "nothing is written through it until it is changed");
    EXPECT_EQ(globals.partFolders.saveLibSubFolder, "..\\Out");
    globals.partFolders = before;

    // The add-on's own start and stop leave the rule in the file as it was.
    {
        LoadedAddOn addOn(26);
        ASSERT_TRUE(addOn.Loaded());
        addOn.GiveHostTable();
        addOn.Start();
        ASSERT_EQ(addOn.funcs.freeData(), NoError);
    }
    const std::string written = ReadFile(PreferencesFile());
    EXPECT_NE(written.find("\tsaveLibSubFolder=\"..\\\\Out\"\r\n"), std::string::npos) << written;
}

}  // namespace

// Host materials from the property page's materials over the opened sample cube: names by
// the naming rule, the question for a taken name with its "All" answers and a closed
// question that skips, the values handed to the host (the emission by the HSV value times
// the factor, the texture unless switched off), the assignment and its events.
#include <gtest/gtest.h>

#include "LIB_ArchiCad/UIDialog.h"
#include "Src/Globals.h"
#include "Src/OverwriteOrRename.h"
#include "Src/achost/HostAttributes.h"
#include "foundation/WideText.h"
#include "libpart/NamingRule.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/standin/HostProjectInfo.h"
#include "tests/shell/PagePropertiesFixture.h"

namespace {

using tsltest::PagePropertiesTest;
using ui::PageOverwriteOrRename;

class PagePropertiesMaterialsTest : public PagePropertiesTest {
protected:
    void SetUp() override
    {
        PagePropertiesTest::SetUp();
        PageOverwriteOrRename::Reset();
        archiCad::ui::UIDialog::Reset();
        plugin::Globals& globals = plugin::Globals::Instance();
        globals.materialNamingRule = "%LibObjectName%_%MaterialName%";
        globals.importTextures = 0;
        globals.autoAssignCreatedMaterials = 1;
        checker = Find<te3d::Material>("checker");
        red = Find<te3d::Material>("red");
        ASSERT_NE(checker, nullptr);
        ASSERT_NE(red, nullptr);
        Select({checker, red});
        EventNames();
    }
    void TearDown() override
    {
        dg::ClearUserActions();
        host::HostProjectInfo::Get().Reset();
        PageOverwriteOrRename::Reset();
        archiCad::ui::UIDialog::Reset();
        plugin::Globals::Instance().importTextures = 1;
        PagePropertiesTest::TearDown();
    }
    std::string HostName(const te3d::Material& material) const
    {
        return NamingRule::Expand(scene, plugin::Globals::Instance().materialNamingRule, material.GetName());
    }
    static API_AttributeRecord HostMaterial(const std::string& name)
    {
        API_AttributeRecord record;
        EXPECT_TRUE(achost::FindAttribute(name, record, false)) << name;
        return record;
    }
    static int16_t Take(const std::string& name, float ambient)
    {
        achost::MaterialValues values;
        values.name = name;
        values.ambient = ambient;
        return achost::CreateMaterial(values);
    }
    static std::vector<std::string> QuestionNames()
    {
        std::vector<std::string> names;
        for (const PageOverwriteOrRename::Question& question : PageOverwriteOrRename::TakeQuestions()) {
            EXPECT_EQ(question.idName, "createACMaterial");
            EXPECT_EQ(question.title, "Tessaline - Material with same name already exists in project");
            EXPECT_EQ(question.mode, PageOverwriteOrRename::modeMaterial);
            EXPECT_TRUE(question.several);
            names.push_back(question.name);
        }
        return names;
    }

    // "Create" on the material group, the options dialog ended by its button (1 "Create",
    // 2 "Cancel"); the alerts shown, as title, large text and small text.
    std::vector<std::string> ClickCreate(int16_t button)
    {
        dg::UserAction click;
        click.dialog = "Tessaline - Create ARCHICAD Material(s)";
        click.item = button;
        dg::QueueUserAction(click);
        const size_t before = host::StandInHost::Get().Alerts().size();
        Act("material::importToAC", ui::PageProperties::messageClick);
        std::vector<std::string> alerts;
        const std::vector<host::AlertRecord> all = host::StandInHost::Get().Alerts();
        for (size_t i = before; i < all.size(); ++i)
            alerts.push_back(all[i].title + ": " + all[i].largeText + " / " + all[i].smallText);
        return alerts;
    }

    te3d::Material* checker = nullptr;
    te3d::Material* red = nullptr;
};

TEST_F(PagePropertiesMaterialsTest, CreateAsksForTheOptionsAndTellsHowItEnded)
{
    const int16_t create = 1, cancel = 2;
    // Cancelled: nothing is made, nothing told.
    EXPECT_TRUE(ClickCreate(cancel).empty());
    API_AttributeRecord none;
    EXPECT_FALSE(achost::FindAttribute(HostName(*checker), none, false));

    EXPECT_EQ(ClickCreate(create),
              std::vector<std::string>{"Tessaline: The Create ARCHICAD Material(s) function finished! / "});
    HostMaterial(HostName(*checker));
    HostMaterial(HostName(*red));

    // A rule that gives no name makes nothing: the user is told which failed, not that all went well.
    plugin::Globals::Instance().materialNamingRule = "%Nothing%";
    EXPECT_EQ(ClickCreate(create),
              std::vector<std::string>{"Tessaline: These ARCHICAD material(s) could not be created: / checker\nred"});

    // Without a project the check tells the user and nothing is asked.
    host::HostProjectInfo::Get().SetProjectOpen(false);
    const std::vector<std::string> alerts = ClickCreate(create);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("Tessaline - Import Error: Please open/create an ARCHICAD project first.", 0), 0u);
    dg::ClearUserActions();
}

TEST_F(PagePropertiesMaterialsTest, NewNamesAreCreatedAssignedAndTold)
{
    checker->emissive = {0.5f, 0.25f, 0.0f};
    checker->emissiveAtt = 0.5f;
    red->disableTexture = true;
    EXPECT_TRUE(page->CreateHostMaterials().empty());
    EXPECT_TRUE(QuestionNames().empty());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"item_selectionChanged", "itemValueBasicChanged"}));

    const API_AttributeRecord made = HostMaterial(HostName(*checker));
    EXPECT_EQ(checker->type, 1);
    EXPECT_EQ(checker->ACmaterial, made.header.index);
    EXPECT_EQ(red->type, 1);
    EXPECT_EQ(red->ACmaterial, HostMaterial(HostName(*red)).header.index);
    // Its value halved by the factor, the hue kept.
    EXPECT_NEAR(made.emissionRGB.f_red, 0.25, 1e-3);
    EXPECT_NEAR(made.emissionRGB.f_green, 0.125, 1e-3);
    EXPECT_NEAR(made.emissionRGB.f_blue, 0.0, 1e-3);
    EXPECT_EQ(made.emissionAtt, 0);
    EXPECT_EQ(tutil::Utf16ToUtf8(made.texture.fileName), "checker.tga");
    EXPECT_EQ(made.texture.xSize, 1.0);
    EXPECT_EQ(tutil::Utf16ToUtf8(HostMaterial(HostName(*red)).texture.fileName), "");
}

TEST_F(PagePropertiesMaterialsTest, TakenNamesFollowTheAnswers)
{
    const struct {
        const char* what;
        std::vector<int16_t> answers;  // 0: the question's close box
        std::vector<std::string> asked;
        bool checkerOverwritten, redOverwritten;
    } cases[] = {
        {"overwrite all at the first", {3}, {"checker"}, true, true},
        {"skip all at the first", {4}, {"checker"}, false, false},
        {"skip, then overwrite", {2, 1}, {"checker", "red"}, false, true},
        {"a closed question skips", {0, 0}, {"checker", "red"}, false, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names of their own in each round.
        plugin::Globals::Instance().materialNamingRule = "round" + std::to_string(++round) + "_%MaterialName%";
        const int16_t checkerIndex = Take(HostName(*checker), 0.0f), redIndex = Take(HostName(*red), 0.0f);
        ASSERT_NE(checkerIndex, 0);
        for (int16_t answer : c.answers) PageOverwriteOrRename::QueueAnswer(answer, "");
        checker->ambient = red->ambient = 0.7f;
        checker->type = red->type = 0;
        EXPECT_TRUE(page->CreateHostMaterials().empty());
        std::vector<std::string> asked;
        for (const std::string& name : QuestionNames()) asked.push_back(name.substr(name.rfind('_') + 1));
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(HostMaterial(HostName(*checker)).ambientPc, c.checkerOverwritten ? 70 : 0);
        EXPECT_EQ(HostMaterial(HostName(*red)).ambientPc, c.redOverwritten ? 70 : 0);
        // Skipped or not, a material is assigned the host material of its name.
        EXPECT_EQ(checker->ACmaterial, checkerIndex);
        EXPECT_EQ(red->ACmaterial, redIndex);
        EXPECT_EQ(checker->type, 1);
    }
}

TEST_F(PagePropertiesMaterialsTest, NothingIsAssignedWhenTheSettingIsOff)
{
    plugin::Globals::Instance().autoAssignCreatedMaterials = 0;
    EXPECT_TRUE(page->CreateHostMaterials().empty());
    EXPECT_EQ(checker->type, 0);
    EXPECT_TRUE(EventNames().empty());
    HostMaterial(HostName(*checker));
}

}  // namespace

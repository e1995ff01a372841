// A palette page whose controls are bound to two lamps of the page's registry, driven by the
// scripted user as the host program's script drives it: the controls show the lamps' values
// ("(mixed)" where the lamps disagree), what the user checks, types and chooses reaches both
// lamps, the page's events go out on the bus, and the palette is painted as the user sees it.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIView.h"
#include "LIB_ArchiCad/controls/ControlClasses.h"
#include "platform/dg/DGDecimalChar.h"
#include "platform/dg/DGPicture.h"
#include "tclass/ClassDress.h"
#include "tclass/ClassInfo.h"
#include "tclass/MemberOffset.h"
#include "tests/common/DialogPictures.h"
#include "tests/ui/ControlClassRegistration.h"
#include "tests/ui/UIFixture.h"

namespace {

using namespace archiCad::ui;

class Lamp : public tclass::Class {
public:
    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }

    uint8_t isOn = 0;
    double brightness = 0.0;
    double tilt = 0.0;  // radians
    int16_t beam = 0;   // spot, flood, wide
    int16_t mount = 0;  // ceiling, wall, floor
    std::array<float, 3> colour{};

    struct Dress : tclass::ClassDress {
        Dress()
        {
            name = "Lamp";
            AddBoolVar("isOn", TCLASS_OFFSET(Lamp, isOn));
            AddDoubleVar("brightness", TCLASS_OFFSET(Lamp, brightness));
            AddDoubleVar("tilt", TCLASS_OFFSET(Lamp, tilt), UIEdit::subKindAngle);
            AddEnumMember("beam", TCLASS_OFFSET(Lamp, beam),
                          {{"spot", "Spot", ""}, {"flood", "Flood", ""}, {"wide", "Wide", ""}});
            AddEnumMember("mount", TCLASS_OFFSET(Lamp, mount),
                          {{"ceiling", "Ceiling", ""}, {"wall", "Wall", ""}, {"floor", "Floor", ""}});
            AddFloat3Var("colour", TCLASS_OFFSET(Lamp, colour));
        }
    };
};

// The page of a lamp palette, built as a layout would build it. Like the editor's pages it
// posts an event for every change, and shows the lamps' values again when it hears it.
class LampPage : public UIPage {
public:
    explicit LampPage(std::vector<Lamp*> lamps) : UIPage("lamps", "Lamp")
    {
        root.rectangle = {0, 0, 300, 250};
        Add<UICheck>("isOn", "On", {10, 10, 150, 28});
        Add<UILabel>("", "Brightness", {10, 38, 90, 56});
        Add<UIEdit>("brightness", nullptr, {96, 36, 196, 58});
        Add<UILabel>("", "Tilt", {10, 66, 90, 84});
        Add<UIEdit>("tilt", nullptr, {96, 64, 196, 86});
        Add<UILabel>("", "Beam", {10, 96, 90, 114});
        Add<UIPopUp>("beam", nullptr, {96, 94, 196, 116});
        Add<UILabel>("", "Colour", {210, 38, 290, 56});
        Add<UIColor>("colour", nullptr, {210, 60, 260, 86});
        UIGroup& mount = Add<UIGroup>("mount", "Mount", {10, 126, 290, 236});
        for (const char* place : {"Ceiling", "Wall", "Floor"}) {
            const int16_t top = static_cast<int16_t>(mount.children.size() * 26 + 148);
            Add<UIRadio>("", place, {20, top, 200, static_cast<int16_t>(top + 18)}, &mount).isComponentChild = true;
        }
        bindables.AddClass(Lamp::StaticClassInfo().dress);
        for (Lamp* lamp : lamps) bindables.AddInstance(lamp);
        RebuildControlIndex();
    }
    void OnOpen() override { RefreshBoundValues(true); }
    void OnControlAction(UIControl& control, int16_t, DGMessageData, bool&) override
    {
        PostEvent(this, "lampChanged", this, &control, false, 0);
    }
    void OnMessage(const UIEvent& event) override
    {
        heard.push_back(event.name);
        if (event.name == "lampChanged") RefreshBoundValues(false);
    }
    template <class T>
    T& Add(const char* name, const char* text, ControlRect design, UIControl* parent = nullptr)
    {
        auto* control = static_cast<T*>((parent ? parent : &root)->InsertChild(std::make_unique<T>(), -1));
        control->idName = name;
        if (text) control->text = text;
        control->rectangle = design;
        return *control;
    }
    template <class T>
    T& Named(const char* name)
    {
        return dynamic_cast<T&>(*FindControl(name));
    }

    std::vector<std::string> heard;
};

class PaletteValues : public tsltest::UITest {
protected:
    void SetUp() override
    {
        tsltest::UITest::SetUp();
        tsltest::RegisterUIClasses();
        static const bool registered = [] {
            tclass::ClassInfo::RegisterUnder(Lamp::StaticClassInfo(), nullptr, "Lamp", "", 0, new Lamp::Dress, false,
                                             nullptr);
            return true;
        }();
        (void)registered;
        dg::SetLanguageDecimalChar(u',');
    }
    void TearDown() override
    {
        UIContext::Get().RecordEvents(false);
        tsltest::UITest::TearDown();
    }
    // The item's picture: a tab page's items are reported in the coordinates of the dialog
    // that holds the page.
    static DGRect InPicture(const UIControl& control) { return DGGetItemRect(control.DialogId(), control.itemId); }
    static const dg::ItemState& ItemOf(const UIControl& control)
    {
        return *dg::FindItem(control.DialogId(), control.itemId);
    }
    static std::string Id(const UIControl& control) { return std::to_string(control.itemId); }
};

TEST_F(PaletteValues, TheScriptedUserChangesBothLampsThroughThePalette)
{
    Lamp first, second;
    first.brightness = 0.5;
    second.brightness = 0.8;  // the two disagree here only
    first.tilt = second.tilt = std::numbers::pi / 4;
    first.beam = second.beam = 1;
    first.colour = second.colour = {1.0f, 0.5f, 0.0f};
    auto owned = std::make_unique<LampPage>(std::vector<Lamp*>{&first, &second});
    LampPage& page = *owned;
    UIDialog* dialog = UIDialog::OpenPage(std::move(owned), 320, 270, "{6C1A3B52-0000-4000-8000-00000000AA01}", false,
                                          nullptr, 0, 0, 0);
    ASSERT_NE(dialog, nullptr);
    DGSetDialogTitle(dialog->hostId, GS::UniString::FromUtf8("Lamps"));
    auto& isOn = page.Named<UICheck>("isOn");
    auto& brightness = page.Named<UIEdit>("brightness");
    auto& tilt = page.Named<UIEdit>("tilt");
    auto& beam = page.Named<UIPopUp>("beam");
    auto& colour = page.Named<UIColor>("colour");
    auto& mount = page.Named<UIGroup>("mount");
    UIControl& wall = *mount.children[1];

    // What the palette shows when it opens.
    EXPECT_EQ(ItemOf(isOn).value, 0.0);
    EXPECT_TRUE(ItemOf(brightness).various);
    EXPECT_EQ(ItemOf(brightness).variousText, "(mixed)");
    EXPECT_EQ(ItemOf(tilt).text, "45,0\xC2\xB0");
    EXPECT_FALSE(ItemOf(tilt).various);
    EXPECT_EQ(ItemOf(beam).value, 2.0);
    EXPECT_EQ(ItemOf(colour).background.red, 65535);
    EXPECT_EQ(ItemOf(*mount.children[0]).value, 1.0);
    const std::string folder = tsltest::PictureFolder("tsl-palette-values");
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(dg::WriteSnapshots(folder, 1, written, error)) << error;
    std::cout << "the palette as it opened is " << written.at(0) << "\n";

    // The user's session, as the host program's script gives it.
    UIContext::Get().RecordEvents(true);
    for (const std::string& line : {
             "click " + Id(isOn) + " in Lamp",
             "type " + Id(brightness) + " 0,75 in Lamp",
             "type " + Id(tilt) + " 90 in Lamp",
             "choose " + Id(beam) + " Wide in Lamp",
             "click " + Id(wall) + " in Lamp",
             "click " + Id(colour) + " in Lamp",
             std::string("color 0 32768 65535"),
         })
        Queue(line);
    dg::RunUserActions();
    EXPECT_FALSE(dg::HasUserActions());

    for (const Lamp* lamp : {&first, &second}) {
        EXPECT_EQ(lamp->isOn, 1);
        EXPECT_EQ(lamp->brightness, 0.75);
        EXPECT_EQ(lamp->tilt, 1.5707963267948828);
        EXPECT_EQ(lamp->beam, 2);
        EXPECT_EQ(lamp->mount, 1);
        EXPECT_EQ(lamp->colour, (std::array<float, 3>{0.0f, 32768.0f / 65535.0f, 1.0f}));
    }
    // One event per action, the acted-on control (the radio's group) as its data, among the
    // idle rounds' "timeChanged".
    const std::vector<UIControl*> acted = {&isOn, &brightness, &tilt, &beam, &mount, &colour};
    std::vector<PostedEvent> events;
    for (PostedEvent& event : UIContext::Get().TakeRecordedEvents())
        if (event.name != "timeChanged") events.push_back(event);
    ASSERT_EQ(events.size(), acted.size());
    for (size_t i = 0; i < acted.size(); ++i) {
        EXPECT_EQ(events[i].name, "lampChanged") << i;
        EXPECT_EQ(events[i].sender, &page) << i;
        EXPECT_EQ(events[i].data, acted[i]) << i;
    }
    std::erase(page.heard, "timeChanged");
    EXPECT_EQ(page.heard, std::vector<std::string>(acted.size(), "lampChanged"));
    // The page showed the values again: the lamps agree now.
    EXPECT_FALSE(ItemOf(brightness).various);
    EXPECT_EQ(ItemOf(brightness).text, "0,75");
    EXPECT_EQ(ItemOf(tilt).text, "90,0\xC2\xB0");

    written.clear();
    ASSERT_TRUE(dg::WriteSnapshots(folder, 2, written, error)) << error;
    std::cout << "the palette after the session is " << written.at(0) << "\n";
    const dg::Picture shown = dg::PaintDialog(dialog->hostId);
    const DGRect swatch = InPicture(colour);
    EXPECT_EQ(shown.At(swatch.left + 5, swatch.top + 5), 0xFF0080FFu);
    EXPECT_GT(tsltest::DarkPixels(shown, InPicture(brightness)), 10);  // its value, no longer "(mixed)"
    const DGRect checkBox = InPicture(isOn);
    EXPECT_GT(tsltest::DarkPixels(
                  shown, {checkBox.left, checkBox.top, static_cast<int16_t>(checkBox.left + 16), checkBox.bottom}),
              10);
}

}  // namespace

// The overlay controls in a view on the shared device's painter: the layouts' placing, the
// button's fitting, ids and clicks, the pop-up's menu protocol with the page that shows the
// menu, the accept badge and the task. What is drawn is read back from the painter's 2D list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "Src/Page3dView.h"
#include "foundation/UserInterface.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/standin/HostContextMenus.h"
#include "platform/standin/StandInHost.h"
#include "tests/view/PainterState.h"
#include "tests/vulkan/PainterFixture.h"
#include "view/PickingColour.h"
#include "view/TVView.h"
#include "view/UIControl.h"
#include "view/UIPopUp.h"
#include "view/UITask.h"
#include "view/WidgetRegistry.h"
#include "view/WidgetSelfEvent.h"
#include "vulkan/MainDevice.h"

namespace {

// Keeps every posted event with its owned data, freed when the interface goes.
class KeepingInterface : public tutil::UserInterface {
public:
    // One posted event as the bus handed it over. When owned is true, the data block belongs to
    // this record and the destructor frees it.
    struct Event {
        std::string name;
        void* sender;
        void* data;
        bool owned;
    };
    KeepingInterface() { tutil::InstallUserInterface(this); }
    ~KeepingInterface() override
    {
        // The interface is taken out before its events are freed, so nothing posted during the
        // cleanup can reach an object that is half gone.
        tutil::InstallUserInterface(nullptr);
        for (Event& event : events)
            if (event.owned && event.data) {
                // BMKillPtr takes the address of a GSPtr, so the untyped pointer goes through a
                // local first. Events posted without data or without ownership are skipped.
                GSPtr block = static_cast<GSPtr>(event.data);
                BMKillPtr(&block);
            }
    }
    int16_t Alert(tutil::AlertKind, const std::string&, const std::string&, const std::string&, const std::string&,
                  const std::string&, const std::string&) override
    {
        return 0;
    }
    // The short form goes through the full one with no sender, no data and no ownership, so both
    // kinds end up in the same list in posting order.
    void PostEvent(const std::string& name) override { PostEvent(name, nullptr, nullptr, false, 0); }
    void PostEvent(const std::string& name, void* sender, void* data, bool ownsData, int32_t) override
    {
        // The last number of the call is not kept, so no test here can check it.
        events.push_back({name, sender, data, ownsData});
    }
    // The bus's record of a kept event, as the page receives it.
    void Fill(archiCad::ui::UIEvent& event, size_t index) const
    {
        // Copies the data pointer but not the ownership. The block stays with the kept record, so
        // the keeper must outlive every use of the filled event.
        event.name = events[index].name;
        event.sender = events[index].sender;
        event.data = events[index].data;
    }
    std::vector<Event> events;
};

// An owner that records the reports of its controls.
class Owner : public tegl::Widget {
public:
    void Register() override {}
    void Draw() override {}
    // Returning true reports the action as handled. Tests that need a different answer override
    // this method.
    bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override
    {
        reports.push_back({sender, code, value});
        return true;
    }
    void OnSelfEvent(uint64_t value) override { selfEvents.push_back(value); }
    struct Report {
        tgl::Widget* sender;
        int32_t code;
        uint64_t value;
    };
    std::vector<Report> reports;
    std::vector<uint64_t> selfEvents;
};

class UIControls : public tsltest::PainterTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base set-up leaves just that function, so it has to be asked
        // for here before the device is used.
        PainterTest::SetUp();
        if (HasFatalFailure()) return;
        view = std::make_unique<tegl::TVView>(vulkan);
        view->Resize(800, 600);
        StartFrame();
    }
    void TearDown() override
    {
        // The view was built on the base fixture's device, so it goes before that fixture is torn
        // down.
        view.reset();
        PainterTest::TearDown();
    }
    // Begins a new registry frame, after which a test adds its widgets again to give them ids. The
    // 2D list is emptied too, so Vertices2D() holds just what is drawn after this call.
    void StartFrame(bool picking = false)
    {
        view->registry.StartFrame(view.get(), &page, 1, picking, true);
        tegl::ClearOverlayBlock(block2D);
    }
    // The pointer exactly on the widget's first id (0: on nothing).
    void HoverOn(const tgl::Widget* widget)
    {
        // Reads the id the widget got from its latest registration, so the widget must have been
        // added to the registry before it can be hovered.
        view->registry.hoverId = widget ? widget->firstId : 0;
        view->registry.hitExact = widget != nullptr;
    }
    std::set<uint32_t> Colours() const
    {
        // A set keeps each colour once, so count() on the result is 0 or 1 and tells whether a
        // colour was used, not how often.
        std::set<uint32_t> colours;
        for (const tegl::Overlay2DVertex& v : Vertices2D()) colours.insert(v.color);
        return colours;
    }
    // A button of a fixed size.
    struct Sized : tegl::Widget_UIButton {
        Sized(float width, float height)
        {
            // Without this the button would take its width from its label and the sizes given by
            // the tests would not hold. The height is not fitted by default.
            fitWidth = false;
            rect = {0, 0, width, height};
        }
    };

    tegl::ViewPage page;
    std::unique_ptr<tegl::TVView> view;
};

TEST_F(UIControls, ARowPlacesItsChildrenInsideItsInsetsAndGrowsToThem)
{
    tegl::Widget_UILayout_Horizontal row;
    row.rect = {100, 50, 100, 50};
    std::fill(std::begin(row.insets), std::end(row.insets), 4.0f);
    Sized first(20, 16), second(30, 16);
    tegl::Widget_UIControl::AddChild(row, first);
    tegl::Widget_UIControl::AddChild(row, second);
    EXPECT_EQ(first.parent, &row);
    view->registry.Add(row);
    // The inset of 4 moves the first child from the row's corner (100, 50) to (104, 54), and its
    // own 20 by 16 gives the far corner (124, 70).
    EXPECT_EQ(first.rect, (tegl::OverlayRect{104, 54, 124, 70}));
    // Children are 2 units apart: 124 + 2 = 126, and 30 more gives 156.
    EXPECT_EQ(second.rect, (tegl::OverlayRect{126, 54, 156, 70}));
    EXPECT_FLOAT_EQ(row.rect[0], 100.0f);
    EXPECT_FLOAT_EQ(row.rect[1], 50.0f);
    // The row started with no size. Its right side is the last child's 156 plus the inset of 4,
    // and its bottom is 70 + 4 = 74.
    EXPECT_FLOAT_EQ(row.rect[2], 160.0f);
    EXPECT_FLOAT_EQ(row.rect[3], 74.0f);
    // The row first, then its children, each with the next id.
    ASSERT_EQ(view->registry.widgets.size(), 3u);
    EXPECT_EQ(view->registry.widgets[0], &row);
    EXPECT_EQ(first.firstId, row.firstId + 1);
    EXPECT_EQ(second.firstId, row.firstId + 2);
}

TEST_F(UIControls, AColumnStacksItsChildrenAndAnEmptyLayoutTakesOnlyItsInsets)
{
    tegl::Widget_UILayout_Vertical column;
    column.rect = {10, 20, 10, 20};
    Sized first(20, 16), second(30, 10);
    tegl::Widget_UIControl::AddChild(column, first);
    tegl::Widget_UIControl::AddChild(column, second);
    view->registry.Add(column);
    // The first child ends at 20 + 16 = 36, and the gap of 2 puts the second at 38.
    EXPECT_EQ(second.rect, (tegl::OverlayRect{10, 38, 40, 48}));
    // Across the stacking direction the widest child decides: 10 + 30 = 40, though the first child
    // ends at 30. No insets were set, so the bottom is the last child's 48.
    EXPECT_EQ(column.rect, (tegl::OverlayRect{10, 20, 40, 48}));

    tegl::Widget_UILayout_Horizontal empty;
    empty.rect = {100, 50, 100, 50};
    empty.insets[2] = 3;
    empty.insets[3] = 5;
    view->registry.Add(empty);
    EXPECT_EQ(empty.rect, (tegl::OverlayRect{100, 50, 3, 5}));
}

TEST_F(UIControls, AFittedButtonIsItsLabelAndEightWideAndSixteenHigh)
{
    tegl::Widget_UIButton button;
    EXPECT_TRUE(button.fitWidth);
    EXPECT_FALSE(button.fitHeight);
    EXPECT_FLOAT_EQ(button.rect[3] - button.rect[1], 16.0f);
    button.SetText("Orbit the view");
    EXPECT_EQ(button.GetText(), "Orbit the view");
    // The rectangle starts one unit wide, so the width expected below can come from the fitting
    // alone.
    button.rect = {30, 40, 31, 56};
    view->registry.Add(button);
    button.FitToText(true, true);
    // The label is measured on the same device instead of being written as a number, so the check
    // does not depend on the font's metrics.
    const float labelWidth = vulkan->MeasureText("Orbit the view", {0, 0}, {0, 0}).z;
    EXPECT_FLOAT_EQ(button.rect[2] - button.rect[0], labelWidth + 8.0f);
    EXPECT_FLOAT_EQ(button.rect[3] - button.rect[1], 16.0f);
}

TEST_F(UIControls, ATransparentButtonTakesItsIdButDrawsNothingAndAHiddenOneTakesNone)
{
    tegl::Widget_UILayout_Horizontal row;
    Sized clear(20, 16), hidden(20, 16), shown(20, 16);
    // Opacity and visibility differ in effect: a button at opacity 0 is still registered and can
    // be hit, while an invisible one is left out of the frame.
    clear.opacity = 0;
    hidden.visible = false;
    for (Sized* button : {&clear, &hidden, &shown}) tegl::Widget_UIControl::AddChild(row, *button);
    Owner owner;
    clear.owner = &owner;
    view->registry.Add(row);
    EXPECT_EQ(clear.idCount, 1u);
    EXPECT_EQ(hidden.idCount, 0u);
    EXPECT_EQ(hidden.passFlags, 0u);
    EXPECT_EQ(std::count(view->registry.widgets.begin(), view->registry.widgets.end(), &hidden), 0);
    // Three ids are used up, by the row, the clear button and the shown one. The hidden button
    // between them leaves no gap.
    EXPECT_EQ(view->registry.nextPickId, row.firstId + 3);

    // Drawing must leave the painter's state as it found it, whether or not anything was drawn,
    // because the next widget draws with the same device.
    const tsltest::PainterState before = tsltest::StateOf(*vulkan);
    clear.Draw();
    EXPECT_TRUE(Vertices2D().empty());
    EXPECT_EQ(tsltest::StateOf(*vulkan), before);
    shown.Draw();
    EXPECT_FALSE(Vertices2D().empty());
    EXPECT_EQ(tsltest::StateOf(*vulkan), before);

    HoverOn(&clear);
    EXPECT_TRUE(view->registry.DispatchClick());  // still answers clicks
    ASSERT_EQ(owner.reports.size(), 1u);
    EXPECT_EQ(owner.reports[0].sender, &clear);
}

TEST_F(UIControls, ADisabledButtonIgnoresClicksAndShowsNoHelp)
{
    Sized button(40, 16);
    Owner owner;
    button.owner = &owner;
    button.helpText = "Show the nodes";
    view->registry.Add(button);
    HoverOn(&button);
    // The tip belongs to the view and not to the button. It starts hidden, so the text found later
    // must come from the button's OnHover().
    view->WidgetSet().toolTip.Hide();
    view->registry.Add(view->WidgetSet().toolTip);

    button.disabled = true;
    // The pointer is on the button and the owner is set, so the disabled flag alone makes the
    // click go unanswered.
    EXPECT_FALSE(view->registry.DispatchClick());
    EXPECT_FALSE(button.OnHover(true));
    EXPECT_TRUE(owner.reports.empty());

    button.disabled = false;
    // Nothing but the flag has changed since the refusal above, so the same hover now fills the
    // tip and the same click reaches the owner.
    EXPECT_TRUE(button.OnHover(true));
    EXPECT_EQ(view->WidgetSet().toolTip.lines, std::vector<std::string>{"Show the nodes"});
    EXPECT_TRUE(view->registry.DispatchClick());
    ASSERT_EQ(owner.reports.size(), 1u);
    EXPECT_EQ(owner.reports[0].sender, &button);
    EXPECT_EQ(owner.reports[0].code, 0);
    EXPECT_FALSE(view->WidgetSet().toolTip.fade.started);  // a click hides the tip
}

TEST_F(UIControls, AHoveredButtonTurnsAccentAndItsPickingFillIsItsId)
{
    Sized button(40, 16);
    button.label = "Deb";
    view->registry.Add(button);
    button.Draw();
    // The face is drawn first, so the first vertex carries its colour.
    const uint32_t rest = Vertices2D()[0].color;
    EXPECT_EQ(rest, tegl::PackOverlayColor(0.98f, 0.98f, 0.98f, 0.4f));

    // The id from the first frame can be used for the second, because the button is again the
    // first widget added and gets the same number.
    HoverOn(&button);
    StartFrame();
    HoverOn(&button);
    view->registry.Add(button);
    button.Draw();
    EXPECT_EQ(Vertices2D()[0].color, tegl::PackOverlayColor(0.16f, 0.5f, 1.0f, 0.5f));

    StartFrame(true);
    view->registry.Add(button);
    // With antialiasing off the picking fill is a single quad of four vertices. A softened edge
    // would blend colours, and a blended colour no longer reads back as the button's id.
    vulkan->antialias = false;
    button.Draw();
    const std::vector<tegl::Overlay2DVertex> picking = Vertices2D();
    ASSERT_EQ(picking.size(), 4u);
    const std::array<float, 4> id = tegl::PickingColour(button.firstId);
    EXPECT_EQ(picking[0].color, tegl::PackOverlayColor(id[0], id[1], id[2], id[3]));
}

TEST_F(UIControls, AnIconButtonDrawsOnlyItsIconHalfClearAtRestAndItsHoverIconWhenHovered)
{
    Sized button(16, 16);
    button.label = "never drawn";
    // The first name is the icon at rest and the second the one under the pointer, which is left
    // empty here to test a missing hover icon.
    button.SetIcons("ok.svg", "");
    view->registry.Add(button);
    button.Draw();
    const std::vector<tegl::Overlay2DVertex> rest = Vertices2D();
    ASSERT_FALSE(rest.empty());
    // The icon's own stroke colour (#1a80ff) at half its opacity, and no face.
    EXPECT_EQ(Colours().count(tegl::PackOverlayColor(0.98f, 0.98f, 0.98f, 0.4f)), 0u);
    // The top byte of a packed colour is its alpha. Half of 255 is 127.5, so 128 allows for
    // rounding up.
    for (const tegl::Overlay2DVertex& v : rest) EXPECT_LE(v.color >> 24, 128u);

    StartFrame();
    view->registry.Add(button);
    HoverOn(&button);
    button.Draw();
    EXPECT_TRUE(Vertices2D().empty());  // hovered without a hover icon: nothing
    // No new frame is needed: the list was just found empty, so whatever it holds after the next
    // draw comes from the new hover icon.
    button.SetIcons("ok.svg", "ok.svg");
    button.Draw();
    EXPECT_FALSE(Vertices2D().empty());
}

TEST_F(UIControls, ClicksThatAnOwnerDefersReachItsSelfEventWithTheClickedControl)
{
    // Instead of recording the report at once, this owner turns it into a posted event, which
    // comes back later through OnSelfEvent().
    struct DeferringOwner : Owner {
        bool OnChildAction(tgl::Widget* sender, int32_t code, uint64_t value) override
        {
            return DeferChildAction(*this, sender, code, value);
        }
    } owner;
    Sized button(40, 16);
    button.owner = &owner;
    // Must be installed before the click, since the deferred report is posted while the click is
    // being dispatched.
    KeepingInterface ui;
    view->registry.Add(owner);
    view->registry.Add(button);
    HoverOn(&button);
    EXPECT_TRUE(view->registry.DispatchClick());
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].name, tegl::kWidgetSelfEventName);
    EXPECT_EQ(ui.events[0].sender, &page);
    // No page receives messages in this test, so the kept data is delivered directly, as the
    // page's message handling would have it done.
    EXPECT_TRUE(tegl::DeliverWidgetSelfEvent(ui.events[0].data));
    // The deferred value is the clicked control's address as a number, which tells the owner which
    // control was meant.
    EXPECT_EQ(owner.selfEvents, std::vector<uint64_t>{reinterpret_cast<uintptr_t>(&button)});
}

// One state of a pop-up: whether it has a bound variable, the number in that variable, and whether
// the value must be shown in red.
struct UnknownCase {
    bool bound;
    int16_t value;
    bool red;
};

TEST_F(UIControls, APopUpShowsItsChoiceOrUnknownValueInRed)
{
    // Three choices make 0 to 2 valid. 3 is one past the end and -1 lies below the start, so both
    // are unknown. The last case has no variable at all, which counts as unknown even though its
    // number would be valid.
    const UnknownCase cases[] = {
        {true, 2, false}, {true, 0, false}, {true, 3, true}, {true, -1, true}, {false, 0, true}};
    const uint32_t red = tegl::PackOverlayColor(1, 0, 0, 0.8f);
    for (const UnknownCase& c : cases) {
        tegl::Widget_UIPopUp popUp;
        popUp.rect = {10, 10, 110, 40};
        popUp.label = "Shading";
        popUp.choices = {"Flat", "Smooth", "Wire"};
        // The pop-up holds a pointer to this variable, so both live for the same pass of the loop.
        int16_t value = c.value;
        popUp.boundValue = c.bound ? &value : nullptr;
        StartFrame();
        view->registry.Add(popUp);
        const tsltest::PainterState before = tsltest::StateOf(*vulkan);
        popUp.Draw();
        EXPECT_EQ(Colours().count(red), c.red ? 1u : 0u) << c.value;
        EXPECT_EQ(tsltest::StateOf(*vulkan), before);
    }
}

// The pop-up's menu through the page that shows it, on a stand-in host.
class PopUpMenus : public UIControls {
protected:
    void SetUp() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        UIControls::SetUp();
        if (HasFatalFailure()) return;
        popUp.choices = {"Flat", "Smooth", "Wire"};
        popUp.boundValue = &value;
        // The base set-up started the frame for a different page. It is started again for this
        // one, because the pop-up posts its menu in the name of the registry's page and the page
        // ignores events of others.
        view->registry.StartFrame(view.get(), &page3d.variables, 1, false, true);
        view->registry.Add(popUp);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp(): the view goes while the host is still installed.
        UIControls::TearDown();
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
    }
    ui::Page3dView page3d{"3dView", "3D View"};
    tegl::Widget_UIPopUp popUp;
    int16_t value = 0;
};

TEST_F(PopUpMenus, AClickPostsOneMenuUntilItsChoiceComesBack)
{
    KeepingInterface ui;
    // The click marks the pop-up as open and posts an event. The menu itself is not shown until
    // the page receives that event.
    EXPECT_TRUE(popUp.OnClick());
    EXPECT_TRUE(popUp.open);
    EXPECT_TRUE(popUp.OnClick());  // a second quick click posts nothing
    ASSERT_EQ(ui.events.size(), 1u);
    EXPECT_EQ(ui.events[0].name, "lala");
    EXPECT_EQ(ui.events[0].sender, &page3d.variables);
    EXPECT_TRUE(ui.events[0].owned);

    // The answer has to be queued before the message is delivered, because the menu is shown and
    // answered inside OnMessage(). Wire is the third line, so the variable becomes 2.
    host::HostContextMenus::Get().QueueChoice("Wire");
    archiCad::ui::UIEvent event;
    ui.Fill(event, 0);
    page3d.OnMessage(event);
    EXPECT_EQ(host::HostContextMenus::Get().Shown().back().lines, (std::vector<std::string>{"Flat", "Smooth", "Wire"}));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(popUp.open);

    // Dismissed: the value stays, the next click may post again.
    EXPECT_TRUE(popUp.OnClick());
    ASSERT_EQ(ui.events.size(), 2u);
    // An empty choice stands for a menu closed without choosing.
    host::HostContextMenus::Get().QueueChoice("");
    ui.Fill(event, 1);
    page3d.OnMessage(event);
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(popUp.open);
}

TEST_F(PopUpMenus, TheChoiceIsStoredAsASixteenBitNumber)
{
    // The cases run in order on one variable. 65537 is 65536 + 1, so 1 is left in sixteen bits,
    // and the dismissed case at the end must find the -2 stored just before it.
    const struct {
        const char* name;
        int16_t stored;
    } cases[] = {{"0", 0}, {"1", 1}, {"65537", 1}, {"-2", -2}, {"", -2}};  // dismissed: kept
    for (const auto& c : cases) {
        // Set directly, as no click opened the menu. ApplyChoice() must clear it for a dismissal
        // as well, or the pop-up would take no further click.
        popUp.open = true;
        popUp.ApplyChoice(c.name);
        EXPECT_FALSE(popUp.open);
        EXPECT_EQ(value, c.stored) << c.name;
    }
    // A command's name is the choice's index in decimal, which is the form ApplyChoice() reads
    // back.
    EXPECT_EQ(tegl::Widget_UIPopUp::CommandName(12), "12");
}

TEST_F(PopUpMenus, WithoutChoicesOrWithoutAPageNoMenuIsPostedAndNothingStaysOpen)
{
    KeepingInterface ui;
    popUp.choices.clear();
    // The click still counts as handled although there is nothing to show. What matters is that
    // open stays false, since no answer would ever come to clear it.
    EXPECT_TRUE(popUp.OnClick());
    EXPECT_FALSE(popUp.open);
    popUp.choices = {"Flat"};
    // The page is the event's sender, so without one there is nobody to show the menu.
    view->registry.page = nullptr;
    EXPECT_TRUE(popUp.OnClick());
    EXPECT_FALSE(popUp.open);
    EXPECT_TRUE(ui.events.empty());
    popUp.disabled = true;
    // A disabled pop-up refuses the click itself, unlike the two cases above, which accept it and
    // do nothing.
    EXPECT_FALSE(popUp.OnClick());
}

TEST_F(PopUpMenus, AMenuEventOfAPopUpThatIsGoneShowsNothing)
{
    KeepingInterface ui;
    {
        // This pop-up ends with the inner block while its event is still waiting, as happens when
        // a widget is removed between the click and the page's turn.
        tegl::Widget_UIPopUp gone;
        gone.choices = {"A"};
        view->registry.Add(gone);
        EXPECT_TRUE(gone.OnClick());
    }
    ASSERT_EQ(ui.events.size(), 1u);
    const size_t shown = host::HostContextMenus::Get().Shown().size();
    archiCad::ui::UIEvent event;
    ui.Fill(event, 0);
    // The page must find out that the pop-up no longer exists without touching its memory, so the
    // number of menus shown stays the same.
    page3d.OnMessage(event);
    EXPECT_EQ(host::HostContextMenus::Get().Shown().size(), shown);
    EXPECT_EQ(tegl::FindPopUpOfEvent(nullptr), nullptr);

    // Another page's events are not this page's to show.
    EXPECT_TRUE(popUp.OnClick());
    archiCad::ui::UIEvent foreign;
    // Index 1, because the event at index 0 came from the pop-up that is gone.
    ui.Fill(foreign, 1);
    foreign.sender = &page;
    page3d.OnMessage(foreign);
    // The message was ignored, so the pop-up still waits for its answer.
    EXPECT_TRUE(popUp.open);
}

TEST_F(PopUpMenus, ThePageHandsItsWidgetsSelfEventsToThem)
{
    KeepingInterface ui;
    Owner owner;
    view->registry.Add(owner);
    EXPECT_TRUE(owner.PostSelfEvent(42));
    EXPECT_TRUE(owner.PostSelfEvent(43));
    ASSERT_EQ(ui.events.size(), 2u);
    archiCad::ui::UIEvent event;
    ui.Fill(event, 0);
    page3d.OnMessage(event);
    ui.Fill(event, 1);
    // The data is still a valid self event for the same owner. The changed sender alone must make
    // the page drop it, so 43 does not arrive.
    event.sender = &page;  // another page's
    page3d.OnMessage(event);
    EXPECT_EQ(owner.selfEvents, std::vector<uint64_t>{42});
}

TEST_F(UIControls, TheAcceptBadgeIsATwentyTwoSquareTickRecolouredInTheList)
{
    tegl::Widget_UIAccept badge;
    EXPECT_EQ(badge.rect, (tegl::OverlayRect{0, 0, 22, 22}));
    EXPECT_EQ(badge.helpText, "Click to Accept\nor\nClick to Dismiss");
    badge.MoveTo(100, 100);
    view->registry.Add(badge);
    badge.Draw();
    const std::vector<tegl::Overlay2DVertex> rest = Vertices2D();
    ASSERT_FALSE(rest.empty());
    // Packed bytes with alpha at the top: a dark grey of 76 at alpha 63 for the shadow, and a pale
    // green of 178, 229, 178 at alpha 252 for the tick.
    const uint32_t shadow = 76u | 76u << 8 | 76u << 16 | 63u << 24, tick = 178u | 229u << 8 | 178u << 16 | 252u << 24;
    EXPECT_EQ(Colours(), (std::set<uint32_t>{shadow, tick}));
    // The order matters as well as the colours: the shadow has to come first so that the tick lies
    // over it.
    EXPECT_EQ(rest.front().color, shadow);
    EXPECT_EQ(rest.back().color, tick);

    StartFrame();
    view->registry.Add(badge);
    HoverOn(&badge);
    badge.Draw();
    EXPECT_FALSE(Vertices2D().empty());
    EXPECT_EQ(Colours().count(shadow) + Colours().count(tick), 0u);  // its own colours
}

TEST_F(UIControls, ATaskPlacesItsBadgeAtItsUpperRightAndTheBadgeHidesIt)
{
    tegl::Widget_UITask task;
    Owner owner;
    task.owner = &owner;
    EXPECT_EQ(task.rect, (tegl::OverlayRect{0, 0, 52, 52}));
    task.MoveTo(300, 200);
    view->registry.Add(task);
    // The badge starts 20 right of the task's centre and 24 above it: 326 + 20 = 346 and 226 - 24
    // = 202. Its size of 22 gives 368 and 224.
    EXPECT_EQ(task.accept.rect, (tegl::OverlayRect{346, 202, 368, 224}));  // centre (326, 226)
    // Adding the task registers its badge too, directly after it, so the two blocks of ids follow
    // each other.
    EXPECT_EQ(task.accept.firstId, task.firstId + 1);
    ASSERT_EQ(view->registry.widgets.size(), 2u);
    EXPECT_EQ(view->registry.widgets[0], &task);

    // The hover test over both blocks.
    view->registry.hitExact = true;
    // Both ids of the pair count as hovered. The id just after the badge and 0, which means
    // nothing is hit, do not.
    const struct {
        uint32_t id;
        bool inRange;
    } cases[] = {{task.firstId, true}, {task.accept.firstId, true}, {task.accept.firstId + 1, false}, {0, false}};
    for (const auto& c : cases) {
        view->registry.hoverId = c.id;
        EXPECT_EQ(tutil::IsIndexInRange(task, task, task.accept), c.inRange) << c.id;
    }

    HoverOn(&task);
    EXPECT_TRUE(view->registry.DispatchClick());
    ASSERT_EQ(owner.reports.size(), 1u);
    EXPECT_EQ(owner.reports[0].sender, &task);
    EXPECT_EQ(owner.reports[0].value, reinterpret_cast<uintptr_t>(&task));

    HoverOn(&task.accept);
    EXPECT_TRUE(view->registry.DispatchClick());
    EXPECT_FALSE(task.visible);
    EXPECT_EQ(owner.reports.size(), 1u);  // the owner is not told
    StartFrame();
    view->registry.Add(task);
    EXPECT_EQ(task.idCount, 0u);
    // A hidden task takes no ids, yet its badge is still bound to the registry.
    EXPECT_EQ(task.accept.registry, &view->registry);
    EXPECT_TRUE(view->registry.widgets.empty());
}

TEST_F(UIControls, ADraggedTaskFollowsThePointerInUnitsAndComesBack)
{
    tegl::Widget_UITask task;
    task.MoveTo(100, 100);
    // The mouse positions are in pixels and the rectangles in units, so movements are divided by
    // this scale.
    view->uiScale = 1.5f;
    view->registry.Add(task);
    HoverOn(&task);
    view->mouse.action = 2;  // drag
    view->mouse.pressPosition[0] = 200;
    view->mouse.currentPosition[0] = 230;
    // The pointer moved 230 - 200 = 30 pixels, which is 20 units at a scale of 1.5. The left side
    // goes from 100 to 120, and the height stays as it was.
    EXPECT_EQ(task.GetRect(), (tegl::OverlayRect{120, 100, 172, 152}));
    EXPECT_TRUE(task.OnMouseDown());
    view->mouse.action = 3;
    // GetRect() adds the offset just while the drag lasts. The stored rectangle was not changed,
    // so the task returns to its place.
    EXPECT_EQ(task.GetRect(), task.rect);
    view->mouse.button = 1;
    EXPECT_FALSE(task.OnMouseDown());
}

TEST_F(UIControls, ATaskDrawsItsDiscUnlessItsBadgeIsHovered)
{
    tegl::Widget_UITask task;
    task.MoveTo(100, 100);
    view->registry.Add(task);
    const tsltest::PainterState before = tsltest::StateOf(*vulkan);
    task.Draw();
    const size_t atRest = Vertices2D().size();
    EXPECT_GT(atRest, 0u);
    EXPECT_EQ(Colours().count(tegl::PackOverlayColor(0.9f, 0.9f, 0.9f, 1.0f)), 1u);
    EXPECT_EQ(tsltest::StateOf(*vulkan), before);

    StartFrame();
    view->registry.Add(task);
    // Set after Add(), since the badge gets its id when the task is registered.
    HoverOn(&task.accept);
    task.Draw();
    EXPECT_TRUE(Vertices2D().empty());  // no disc, no shadow, and no icon set
}

}  // namespace

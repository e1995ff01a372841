// The widget base's defaults, its entry in the live-widget table, the hover test and the
// posting of self events.
#include "view/Widget.h"

#include "view/WidgetRegistry.h"
#include "view/WidgetSelfEvent.h"

namespace tgl {

// The handle from the live-widget table stays with the widget until the destructor gives it back,
// so events can name a widget by handle instead of by pointer.
Widget::Widget() : handle(tegl::LiveWidgets::Enter(this)) {}

Widget::~Widget() { tegl::LiveWidgets::Leave(handle); }

void Widget::DrawThumbnail(int32_t, void*) {}
bool Widget::OnMouseDown() { return false; }
bool Widget::OnClick() { return false; }
// False means not taken: the view window then selects the scene itself.
bool Widget::OnDoubleClick() { return false; }
bool Widget::OnDrag() { return false; }
bool Widget::OnHover(bool) { return false; }
bool Widget::OnKey(const KeyEvent&, int32_t) { return false; }
bool Widget::OnChildAction(Widget*, int32_t, uint64_t) { return false; }
void Widget::OnSelfEvent(uint64_t) {}
uint32_t Widget::HoveredVertex(float*) { return tegl::kNoElement; }
uint32_t Widget::HoveredEdge(float*) { return tegl::kNoElement; }
uint32_t Widget::HoveredPolygon() { return tegl::kNoElement; }
tegl::PickHit Widget::HitPoint() { return {}; }
uint32_t Widget::HoveredMaterialSlot() { return tegl::kNoElement; }
te3d::Material* Widget::HoveredMaterial() { return nullptr; }
t3d::Item* Widget::HoveredItem() { return nullptr; }

}  // namespace tgl

namespace tegl {

bool Widget::IsHovered() const
{
    // A widget that is not interactive counts as hovered only on an exact hit; an interactive one
    // also accepts a near one.
    if (!registry || !(interactive || registry->hitExact)) return false;
    // Unsigned: an id below firstId wraps far above the block.
    return registry->hoverId - firstId < idCount;
}

// False, with nothing posted, while the widget has no registry or the registry has no page.
bool Widget::PostSelfEvent(uint64_t value)
{
    if (!registry || !registry->page) return false;
    return PostWidgetSelfEvent(registry->page, {Handle(), value});
}

bool Widget::PostSelfEventAbout(const tgl::Widget& subject)
{
    if (!registry || !registry->page) return false;
    // The flag added to the handle tells the receiver that the value is another widget's handle,
    // not a plain number.
    return PostWidgetSelfEvent(registry->page, {Handle() | kValueIsWidget, subject.Handle()});
}

// Passes on only who sent the action; its other two arguments are dropped. The answer is true even
// without a sender or when the post fails.
bool Widget::DeferChildAction(Widget& widget, tgl::Widget* sender, int32_t, uint64_t)
{
    if (sender) widget.PostSelfEventAbout(*sender);
    return true;
}

}  // namespace tegl

// The widget base: everything a 3D view shows is a widget that registers itself every frame
// in the view's widget registry, takes a block of picking ids and the drawing passes it
// draws in, and answers the input and hover questions the registry routes to it.
#pragma once

#include <cstdint>
#include <limits>

#include "view/LiveWidgets.h"

namespace t3d {
class Item;
}
namespace te3d {
class Material;
}
namespace tgl {
struct KeyEvent;
}

namespace tegl {

class WidgetRegistry;

// A world-space point under the cursor; x = +infinity (y = z = 0) is no hit.
struct PickHit {
    double x = std::numeric_limits<double>::infinity();
    double y = 0.0;
    double z = 0.0;

    bool IsHit() const { return x != std::numeric_limits<double>::infinity(); }
};

constexpr uint32_t kNoElement = 0xFFFFFFFFu;

}  // namespace tegl

namespace tgl {

class Widget {
public:
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The registry that registered the widget last; the view, the device and the pass
    // being drawn are reached through it.
    tegl::WidgetRegistry* registry = nullptr;
    uint32_t firstId = 0;
    uint32_t idCount = 0;  // 0: the widget cannot be picked
    uint32_t passFlags = 0;
    // Hovered also when its id was found only near the cursor, within the pick radius.
    bool interactive = false;

    // Sets idCount and passFlags, and may add child widgets to the registry.
    virtual void Register() = 0;
    // Draws the pass the registry's mode names.
    virtual void Draw() = 0;
    virtual void DrawThumbnail(int32_t kind, void* thumbnailTarget);
    // The event slots read the view's current mouse event; true when handled.
    virtual bool OnMouseDown();
    virtual bool OnClick();
    virtual bool OnDoubleClick();
    virtual bool OnDrag();
    virtual bool OnHover(bool entered);
    virtual bool OnKey(const KeyEvent& key, int32_t flags);
    virtual bool OnChildAction(Widget* sender, int32_t code, uint64_t value);
    // Called on the UI thread for a value this widget posted with PostSelfEvent.
    virtual void OnSelfEvent(uint64_t value);
    virtual uint32_t HoveredVertex(float* distance);
    virtual uint32_t HoveredEdge(float* distance);
    virtual uint32_t HoveredPolygon();
    virtual tegl::PickHit HitPoint();
    virtual uint32_t HoveredMaterialSlot();
    virtual te3d::Material* HoveredMaterial();
    virtual t3d::Item* HoveredItem();

    // The widget's entry in the process-wide table of live widgets; events name the
    // widget by it, never by its address.
    tegl::WidgetHandle Handle() const { return handle; }

protected:
    Widget();

private:
    tegl::WidgetHandle handle;
};

}  // namespace tgl

namespace tegl {

// The base of every concrete widget.
class Widget : public tgl::Widget {
public:
    // The current pick lies in the widget's id block and the widget accepts it (it is
    // interactive, or the id lies exactly under the cursor).
    bool IsHovered() const;

    // Has OnSelfEvent(value) called on the UI thread through a "widget_self" event; false
    // when the event could not be posted (no registry yet, or no memory for its record).
    bool PostSelfEvent(uint64_t value);
    // The same with a widget as the value: OnSelfEvent receives its address, and the event
    // is dropped when either widget is gone by then.
    bool PostSelfEventAbout(const tgl::Widget& subject);

    // The OnChildAction body of owners that act on their children's clicks on the UI
    // thread: OnSelfEvent of the widget later receives the clicked child (the sender) as its
    // value; the code and the value are dropped. True: the click is taken.
    static bool DeferChildAction(Widget& widget, tgl::Widget* sender, int32_t code, uint64_t value);
};

}  // namespace tegl

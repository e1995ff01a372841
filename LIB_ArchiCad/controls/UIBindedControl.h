// archiCad::ui::UIBindedControl: a control that can be bound to a variable of reflected
// objects (the base of every control class but UISpin). It holds the binding, the bound
// member's key and the element it shows, and the host object made for its item; and it
// steps the number it shows with the mouse, in display units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "LIB_ArchiCad/controls/UIControl.h"
#include "platform/dg/DGItemObject.h"

namespace archiCad::ui {

class UIBindedControl : public ControlClass<UIBindedControl, UIControl> {
public:
    static constexpr const char* registeredName = "UIBindedControl";

    // Virtual operations of bound controls, in slot order after UIControl's.
    // For controls whose items already exist: takes the member key, the owner (as parent;
    // the owner's child list takes the control over, so it must come from new) and the host
    // reference; the children get the items from `firstItem` on, in child order, and their
    // rectangles from them; the control then spans them. The next free item id.
    virtual int16_t AttachToDialog(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner);
    // The item's value into the bound variables; true when it changed one.
    virtual bool ReadValue(UIPage& page);
    // The bound variables' value into the item.
    virtual void WriteValue(UIPage& page);
    // A host object for the item, kept as `itemObject`.
    virtual void CreateItemObject(DG::Panel& panel);

    // The control's list holds an object, or, when recursive, that of a bound descendant
    // reached through bound controls only.
    bool HasBoundObjects(bool recursive) const;
    // The number shown in display units (degrees for angles, percent for ratios an edit
    // shows as such): the item's integer value for a member that is no real number; 0
    // without a plain-variable binding.
    double GetDisplayValue() const;

    // The component labels of the compound control this control belongs to take the
    // mixed-value colour.
    void MarkMixedLabels();
    // The item's various state: on with the text "(mixed)" when the bound objects disagree
    // (after the labels took the mixed colour, when asked), else off; `showsMixed` follows.
    void ShowMixed(bool mixed, bool withLabels);
    static constexpr const char* mixedText = "(mixed)";
    // The value into the item with the mixed state and the labels' colour: the page shows a
    // binding-only member's value itself and says whether it is mixed; any other goes through
    // `show` (the binding, its member and the control's index), which answers false when the
    // objects hold nothing it shows, and is mixed when they disagree at the index.
    using ShowBound = std::function<bool(const Binding&, const tclass::VarDress&, uint16_t)>;
    void ShowWithMixedState(UIPage& page, const ShowBound& show);
    // A value the control read for a binding-only member goes to the page; true when the
    // page says it changed something.
    bool HandToPage(UIPage& page, const Binding& binding, const void* value);
    // Number stepping. The value shown, set from display units (degrees for angles, percent
    // for ratios in a custom-mode edit); nothing without a plain-variable binding.
    void SetDisplayValue(double value);
    // The step for one unit of mouse movement, in display units; 0 without a binding.
    double DefaultStep() const;
    // The step after the modifier keys (Alt: 100 times, Shift or Ctrl: a hundredth) and,
    // in a custom-mode edit, no finer than its decimals.
    double ModifierStep(double step) const;

    const tclass::Dress* boundDress = nullptr;
    std::shared_ptr<tclass::ObjectList> boundObjects;
    int32_t memberKey = -1;  // the bound member's key taken as unsigned; -1 unbound
    int16_t arrayIndex = 0;  // used as unsigned
    std::unique_ptr<DG::Item> itemObject;
    // Run-time only: the item shows "(mixed)" and the user has not acted on it since. Such an
    // item holds no value of the user's, only the first object's: reading it would give that
    // to every object, so the value operations read nothing from it.
    bool showsMixed = false;

protected:
    // The first step of every attaching form: the member key, the owner as parent (the owner's
    // child list takes the control over when it does not hold it yet) and the host reference.
    void AttachTo(HostRef* reference, int32_t key, UIControl* owner);
    // The item's minimum and maximum from the limits that are in force, truncated toward zero.
    void ApplyLongLimits() const;
    // The form of the controls that own an item around their children (groups, buttons):
    // the base form, then the control itself takes the host reference and `firstItem`.
    // Its item id plus 1.
    int16_t AttachWithOwnItem(HostRef* reference, int16_t firstItem, int32_t key, UIControl* owner);
};

}  // namespace archiCad::ui

// Binding a page's controls to variables of its bindable objects by their idName
// ("member", "Class::member", either with "[index]"), unbinding them, and writing the
// bound variables into the items. The index comes from layout text: it is checked against
// the member's element count before it ever reaches an object's memory.
#include <cctype>
#include <cstdint>
#include <string>

#include "LIB_ArchiCad/UIPage.h"
#include "LIB_ArchiCad/controls/UIBindedControl.h"
#include "foundation/ErrorLog.h"
#include "foundation/StringSplit.h"

namespace archiCad::ui {

namespace {

constexpr size_t kLoggedNameLength = 200;

// The number after "[" read as atoi reads it (white space, a sign, the digits up to the
// first other character; none gives 0), but held wide enough that no text overflows it.
int64_t ReadIndex(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int64_t value = 0;
    constexpr int64_t kBeyondAnyIndex = int64_t{1} << 32;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        if (value < kBeyondAnyIndex) value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

// How many elements the member has where the control will read it: a fixed count, else
// the first object's list; -1 while a list has no object to ask yet.
int64_t ElementCount(const tclass::Dress& member, const tclass::ObjectList* objects)
{
    const auto* variable = dynamic_cast<const tclass::VarDress*>(&member);
    if (variable && !variable->IsList()) return static_cast<int64_t>(variable->count);
    if (!objects || objects->empty()) return -1;
    return static_cast<int64_t>(member.GetElementCount(objects->front()));
}

void Unbind(UIBindedControl& control)
{
    control.memberKey = -1;
    control.arrayIndex = 0;
    control.boundDress = nullptr;
    control.boundObjects.reset();
}

void LogRefusedIndex(const UIBindedControl& control)
{
    const std::string name = control.idName.substr(0, kLoggedNameLength);
    const std::string what = "\"" + name + (control.idName.size() > kLoggedNameLength ? "...\"" : "\"") +
                             ": the index lies outside the member; the control stays unbound";
    tutil::LogError("layout binding", what.c_str());
}

void Resolve(UIBindedControl& control, const tclass::InstanceRegistry& bindables)
{
    const std::vector<std::string> parts = tutil::Split(control.idName, "::", false);
    if (parts.empty()) {
        Unbind(control);
        return;
    }
    const std::string className = parts.size() >= 2 ? parts[0] : std::string();
    std::string memberName = parts.size() >= 2 ? parts[1] : control.idName;
    int64_t index = 0;
    if (const size_t bracket = memberName.rfind('['); bracket != std::string::npos) {
        index = ReadIndex(memberName.substr(bracket + 1));
        memberName.resize(bracket);
    }
    control.arrayIndex = 0;
    const tclass::ObjectHandle found = bindables.FindMember(className, memberName);
    control.boundDress = found.descriptor;
    control.boundObjects = found.objects;
    if (!found.descriptor || !found.objects) return;
    if (!found.descriptor->IsTransient()) {
        const int64_t count = ElementCount(*found.descriptor, found.objects.get());
        // A list without an object yet is checked at every refresh instead.
        if (index < 0 || index > UINT16_MAX || (count >= 0 && index >= count)) {
            Unbind(control);
            LogRefusedIndex(control);
            return;
        }
    }
    control.arrayIndex = static_cast<int16_t>(static_cast<uint16_t>(index));
    control.memberKey = static_cast<uint16_t>(found.descriptor->key);
}

}  // namespace

void UIPage::RebuildControlIndex()
{
    boundControls.clear();
    IndexControls(root);
}

void UIPage::IndexControls(UIControl& control)
{
    for (auto& child : control.children) {
        if (auto* bound = dynamic_cast<UIBindedControl*>(child.get()); bound && !bound->idName.empty()) {
            boundControls.push_back(bound);
            Resolve(*bound, bindables);
        }
        IndexControls(*child);
    }
}

void UIPage::UnbindAll() { UnbindControls(root); }

void UIPage::UnbindControls(UIControl& control)
{
    for (auto& child : control.children) {
        auto* bound = dynamic_cast<UIBindedControl*>(child.get());
        if (!bound) continue;
        Unbind(*bound);
        UnbindControls(*bound);
    }
}

void UIPage::RefreshBoundValues(bool applyStates)
{
    for (UIBindedControl* control : boundControls) {
        if (!control->boundDress || !control->boundObjects) continue;
        const tclass::Dress& member = *control->boundDress;
        if (member.IsTransient()) {
            control->WriteValue(*this);
            continue;
        }
        if (control->boundObjects->empty()) continue;
        const tclass::Class* first = control->boundObjects->front();
        const uint16_t index = static_cast<uint16_t>(control->arrayIndex);
        // A list shorter than the index has no element to show: as a null address.
        if (index >= member.GetElementCount(first)) continue;
        if (member.ElementAt(first, index)) control->WriteValue(*this);
    }
    if (applyStates) root.ApplyStates(*this, true, true);
}

}  // namespace archiCad::ui

// The parts every editor page class shares, written once: its class record (built empty at
// the first call of StaticClassInfo), the pointer that start-up stores and GetClassInfo
// answers, and RegisterClass, which links the record under the page record "UIPage"
// (replacements followed) with a creator that makes nothing, since pages are made by
// their openers, by other pages or by the main palette, never by class name. A page class
// that declares a Dress of its own (derived from archiCad::ui::UIPage::Dress) gets a new
// one; any other shares the page record's descriptor, or a new plain page descriptor when
// that record has none.
#pragma once

#include <string>
#include <type_traits>

#include "LIB_ArchiCad/UIPage.h"
#include "foundation/Guid.h"
#include "tclass/ClassInfo.h"

namespace ui {

// Names the record, links it and completes the registration with version 0 and the GUID.
void RegisterPageRecord(tclass::ClassInfo& record, const std::string& name, const tutil::Guid& guid,
                        tclass::ClassDress* own);

template <class Self>
class PageClass : public archiCad::ui::UIPage {
public:
    using UIPage::UIPage;

    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    static inline tclass::ClassInfo* classInfo = &StaticClassInfo();
    const tclass::ClassInfo* GetClassInfo() const override { return classInfo; }

    static void RegisterClass(const std::string& name, const tutil::Guid& guid)
    {
        tclass::ClassDress* own = nullptr;
        if constexpr (!std::is_same_v<typename Self::Dress, archiCad::ui::UIPage::Dress>)
            own = new typename Self::Dress;
        RegisterPageRecord(StaticClassInfo(), name, guid, own);
    }
};

}  // namespace ui

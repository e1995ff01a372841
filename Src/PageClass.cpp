// The registration of an editor page class under the page record.
#include "Src/PageClass.h"

namespace ui {

namespace {

tclass::Class* MakesNothing() { return nullptr; }

}  // namespace

void RegisterPageRecord(tclass::ClassInfo& record, const std::string& name, const tutil::Guid& guid,
                        tclass::ClassDress* own)
{
    tclass::ClassInfo& pages = archiCad::ui::UIPage::StaticClassInfo();
    tclass::ClassDress* dress = own;
    if (!dress) dress = pages.Final()->dress;
    if (!dress) dress = new archiCad::ui::UIPage::Dress;
    tclass::ClassInfo::RegisterUnder(record, &pages, name, "", 0, dress, false, &MakesNothing);
    record.guid = guid;
}

}  // namespace ui

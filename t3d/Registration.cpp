// Registration of the scene classes that share their parent's descriptor.
#include "t3d/Registration.h"

namespace t3d {

void RegisterSharingDress(tclass::ClassInfo& record, tclass::ClassInfo& parent, const std::string& name,
                          tclass::Factory factory)
{
    tclass::ClassDress* dress = parent.Final()->dress;
    if (dress == nullptr) {
        dress = new tclass::Class::Dress;
    }
    tclass::ClassInfo::RegisterUnder(record, &parent, name, "", 0, dress, false, factory);
}

}  // namespace t3d

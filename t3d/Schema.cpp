// Registration of "Schema", which shares the empty descriptor of "Item".
#include "t3d/Schema.h"

#include "t3d/Registration.h"

namespace t3d {

tclass::ClassInfo& Schema::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Schema::RegisterClass()
{
    RegisterSharingDress(StaticClassInfo(), Item::StaticClassInfo(), "Schema", &MakeInstance<Schema>);
}

}  // namespace t3d

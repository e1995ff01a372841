// Registration of "Schema", which shares the empty descriptor of "Item", and the
// collection of the items the schema graph shows.
#include "t3d/Schema.h"

#include "t3d/ItemX.h"
#include "t3d/Registration.h"
#include "t3d/Scene.h"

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

void Schema::CollectItems(Item* item, std::vector<Item*>& out, bool includeSelf)
{
    if (!item) return;
    const bool itemX = IsKind(ItemX::StaticClassInfo(), item);
    if (includeSelf && itemX && item->IsSelected()) out.push_back(item);
    for (std::size_t i = 0; i < item->ComponentCount(); ++i) {
        Item* component = item->Component(i);
        if (!IsKind(ItemX::StaticClassInfo(), component)) continue;
        if (IsKind(Scene::StaticClassInfo(), component))
            CollectItems(component, out, true);
        else if (component->IsSelected())
            out.push_back(component);
    }
}

}  // namespace t3d

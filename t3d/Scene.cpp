// Registration of "Scene", which shares the descriptor of "Locator".
#include "t3d/Scene.h"

#include "t3d/Registration.h"

namespace t3d {

tclass::ClassInfo& Scene::StaticClassInfo()
{
    static tclass::ClassInfo record;
    return record;
}

void Scene::RegisterClass()
{
    tclass::ClassDress* dress = Locator::StaticClassInfo().Final()->dress;
    tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &Locator::StaticClassInfo(), "Scene", "", 0,
                                     dress ? dress : new Locator::Dress, false, &MakeInstance<Scene>);
}

}  // namespace t3d

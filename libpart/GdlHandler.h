// The add-on's GDL handler: it answers a part's parameter script by rescaling the
// stored scene, and its 2D and 3D scripts with the scene's hotspots, symbol and bodies.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "foundation/Transform.h"
#include "libpart/GdlOutput.h"
#include "libpart/te3d/GdlManager.h"

namespace t3d {
class Locator;
}
namespace te3d {
class Mesh;
class Scene;
}  // namespace te3d

namespace lib {

class TessalineGDLHandler : public archiCad::lib::gdl::GDLManager {
public:
    // The GDL group of each mesh defined during one 3D answer.
    using GroupRecord = std::map<const te3d::Mesh*, API_Guid>;

    void ParametersAffectGeometry(const std::vector<int32_t>& changed, bool& reload, bool& rebuild) override;
    bool OnParameterChange(const std::string& name) override;
    bool Output2D(bool flag) override;
    bool Output3D(bool flag) override;
    std::unique_ptr<archiCad::lib::gdl::GDLCache> CreateCache() override;

    // From the call's arguments, else the query interface, else the part's record; 0 when absent.
    double GetParamValue(const std::string& name) const;
    void SetParamValue(const std::string& name, double value) const;

    // `materials` gathers the materials of the whole answer; the group record is copied
    // into each child's walk. Each reachable locator is drawn once, so looping links end.
    void OutputLocatorGroups(const t3d::Locator& item, GroupRecord record, int16_t linePen, bool hideEdges,
                             int16_t defaultMaterial, GdlOutput::DefinedMaterials& materials,
                             const tvect::Transformd& parent) const;

    // The host detail level of the add-on's parts (0 full, 1 simplified, 2 schematic): the
    // preference detailLevelAC, which the shell keeps here. The GDL threads read it.
    std::atomic<int16_t> hostDetailLevel{0};

private:
    te3d::Scene* CurrentScene() const;
    tvect::M33<double> Scaling() const;
};

}  // namespace lib

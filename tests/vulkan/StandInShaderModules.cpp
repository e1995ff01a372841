// Stand-in built-in shader modules for the tests: the shaders of standin_shaders/, compiled
// when the tests are built. They are dropped once the real modules are built into the add-on.
#include <cstdint>
#include <span>
#include <string_view>

#include "shader_direct2d.frag.h"
#include "shader_direct2d.vert.h"
#include "shader_direct3d.frag.h"
#include "shader_direct3d.vert.h"
#include "shader_edge.frag.h"
#include "shader_edge.vert.h"
#include "shader_edgeInstance.vert.h"
#include "shader_edgeThickLine.vert.h"
#include "shader_elementOverlay.frag.h"
#include "shader_elementOverlay.vert.h"
#include "shader_gradient.frag.h"
#include "shader_gradient.vert.h"
#include "shader_grid.frag.h"
#include "shader_grid.vert.h"
#include "shader_point.frag.h"
#include "shader_point.vert.h"
#include "shader_scanPolys.frag.h"
#include "shader_scanPolys.vert.h"
#include "shader_solid.frag.h"
#include "shader_solid.vert.h"
#include "shader_wire.frag.h"
#include "shader_wire.vert.h"

#include "vulkan/ShaderModules.h"

namespace tgl {

// Scans the table in order and returns a view of the words of the first entry whose name equals
// the argument. The match is exact, case and stage suffix included: "shader_edge.vert" is found,
// while "shader_edge" or "shader_edge.vert.spv" gives an empty span. A caller has to test for
// that, since an unknown name raises no error here.
std::span<const uint32_t> ShaderModuleWords(std::string_view fileName)
{
    // Both members are views, so an entry copies neither the name nor the words.
    struct Module {
        std::string_view name;
        std::span<const uint32_t> words;
    };
    // Static, so the table is built once, on the first call. A new shader needs its header
    // included above and a row here, or its lookup comes back empty.
    static const Module modules[] = {
        {"shader_direct2d.frag", k_shader_direct2d_frag},
        {"shader_direct2d.vert", k_shader_direct2d_vert},
        {"shader_direct3d.frag", k_shader_direct3d_frag},
        {"shader_direct3d.vert", k_shader_direct3d_vert},
        {"shader_edge.frag", k_shader_edge_frag},
        {"shader_edge.vert", k_shader_edge_vert},
        {"shader_edgeInstance.vert", k_shader_edgeInstance_vert},
        {"shader_edgeThickLine.vert", k_shader_edgeThickLine_vert},
        {"shader_elementOverlay.frag", k_shader_elementOverlay_frag},
        {"shader_elementOverlay.vert", k_shader_elementOverlay_vert},
        {"shader_gradient.frag", k_shader_gradient_frag},
        {"shader_gradient.vert", k_shader_gradient_vert},
        {"shader_grid.frag", k_shader_grid_frag},
        {"shader_grid.vert", k_shader_grid_vert},
        {"shader_point.frag", k_shader_point_frag},
        {"shader_point.vert", k_shader_point_vert},
        {"shader_scanPolys.frag", k_shader_scanPolys_frag},
        {"shader_scanPolys.vert", k_shader_scanPolys_vert},
        {"shader_solid.frag", k_shader_solid_frag},
        {"shader_solid.vert", k_shader_solid_vert},
        {"shader_wire.frag", k_shader_wire_frag},
        {"shader_wire.vert", k_shader_wire_vert},
    };
    // The span is returned by value and points at the shader's array, not at the table entry.
    for (const Module& module : modules)
        if (module.name == fileName) return module.words;
    // No name matched: the span has size zero.
    return {};
}

}  // namespace tgl

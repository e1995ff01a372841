// The built-in shader modules as embedded: the module set and its numbering, the common
// properties of every module, validity, the specialisation constant, and the layouts of
// the blocks, bindings and interfaces that the host records and pipeline layouts rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "tests/common/TempFolder.h"
#include "tests/vulkan/SpirvReader.h"
#include "vulkan/shaders/BuiltInShaders.h"

namespace {

using tegl::BuiltInShaderModule;
using tegl::ShaderModuleId;
using tegl::ShaderStage;
using tsltest::SpirvModule;
namespace spv = tsltest::spv;

// Parses a module on its first request and hands back the same parsed copy from then on, so tests
// that walk the whole set share the work. References stay valid while later modules are added,
// because std::map doesn't move its nodes on insertion. The map is filled without a lock, so calls
// have to come from one thread.
const SpirvModule& Read(ShaderModuleId id)
{
    static std::map<ShaderModuleId, SpirvModule> read;
    auto it = read.find(id);
    if (it == read.end()) it = read.emplace(id, SpirvModule(tegl::GetBuiltInShaderModule(id).words)).first;
    return it->second;
}

// Resolves the name to its number and goes on through the overload above, so both share one cache.
// An unknown name records a failure and then falls back to SolidVert, since a reference has to be
// returned; failures reported after that one may only be its consequence.
const SpirvModule& Read(const std::string& name)
{
    const BuiltInShaderModule* module = tegl::FindBuiltInShaderModule(name);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
    // result can't do.
    EXPECT_NE(module, nullptr) << name;
    return Read(module ? module->id : ShaderModuleId::SolidVert);
}

// A member of a block: its struct's type id (0 when the struct or the member is missing)
// and the member's index.
struct BlockMember {
    uint32_t type = 0;
    uint32_t index = 0;
};

// Both misses give the default value, so callers need to check only the type. The index can't
// serve as the sign of a miss, because 0 is also the index of a struct's first member.
BlockMember FindBlockMember(const SpirvModule& spirv, const std::string& structName, const std::string& member)
{
    const uint32_t type = spirv.Struct(structName);
    if (type == 0) return {};
    const std::optional<uint32_t> index = spirv.MemberIndex(type, member);
    return index ? BlockMember{type, *index} : BlockMember{};
}

// The position in the table fixes the number: row i must be module i + 1, so
// shader_edgeThickLine.vert in row 6 has number 7. A module put in the middle would shift the
// numbers of those behind it and fail from there on.
TEST(BuiltInShaders, TheSetHoldsTheTwentyFourModulesInNumberOrder)
{
    struct Row {
        const char* name;
        ShaderStage stage;
    };
    // shader_edge.frag stands here three times, under the numbers 6, 8 and 10, so a number
    // identifies an entry but a name need not.
    const Row expected[] = {
        {"shader_solid.vert", ShaderStage::Vertex},          {"shader_solid.frag", ShaderStage::Fragment},
        {"shader_wire.vert", ShaderStage::Vertex},           {"shader_wire.frag", ShaderStage::Fragment},
        {"shader_edge.vert", ShaderStage::Vertex},           {"shader_edge.frag", ShaderStage::Fragment},
        {"shader_edgeThickLine.vert", ShaderStage::Vertex},  {"shader_edge.frag", ShaderStage::Fragment},
        {"shader_edgeInstance.vert", ShaderStage::Vertex},   {"shader_edge.frag", ShaderStage::Fragment},
        {"shader_scanPolys.vert", ShaderStage::Vertex},      {"shader_scanPolys.frag", ShaderStage::Fragment},
        {"shader_gradient.vert", ShaderStage::Vertex},       {"shader_gradient.frag", ShaderStage::Fragment},
        {"shader_grid.vert", ShaderStage::Vertex},           {"shader_grid.frag", ShaderStage::Fragment},
        {"shader_elementOverlay.vert", ShaderStage::Vertex}, {"shader_elementOverlay.frag", ShaderStage::Fragment},
        {"shader_direct2d.vert", ShaderStage::Vertex},       {"shader_direct2d.frag", ShaderStage::Fragment},
        {"shader_direct3d.vert", ShaderStage::Vertex},       {"shader_direct3d.frag", ShaderStage::Fragment},
        {"shader_point.vert", ShaderStage::Vertex},          {"shader_point.frag", ShaderStage::Fragment},
    };
    auto modules = tegl::BuiltInShaderModules();
    // Fatal, because the loop below indexes both tables up to 23.
    ASSERT_EQ(modules.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(static_cast<int>(modules[i].id), i + 1);
        EXPECT_EQ(modules[i].name, expected[i].name);
        EXPECT_EQ(modules[i].stage, expected[i].stage);
        // Compares addresses: the lookup by number has to return the table's own entry, not an
        // equal copy.
        EXPECT_EQ(&tegl::GetBuiltInShaderModule(modules[i].id), &modules[i]);
    }
}

TEST(BuiltInShaders, TheThreeEdgeFamiliesShareOneFragmentShaderAndNamesFindTheirModule)
{
    const BuiltInShaderModule& edge = tegl::GetBuiltInShaderModule(ShaderModuleId::EdgeFrag);
    // Compares the data pointers, so the three entries must refer to the same stored words; equal
    // copies of them would fail.
    for (ShaderModuleId id : {ShaderModuleId::EdgeThickLineFrag, ShaderModuleId::EdgeInstanceFrag})
        EXPECT_EQ(tegl::GetBuiltInShaderModule(id).words.data(), edge.words.data());
    // Three entries carry this name, and the lookup must settle on EdgeFrag. Going from a
    // thick-line or instance entry to its name and back therefore changes the number, though not
    // the words.
    EXPECT_EQ(tegl::FindBuiltInShaderModule("shader_edge.frag"), &edge);
    EXPECT_EQ(tegl::FindBuiltInShaderModule("shader_point.vert")->id, ShaderModuleId::PointVert);
    EXPECT_EQ(tegl::FindBuiltInShaderModule("shader_edge.geom"), nullptr);
}

TEST(BuiltInShaders, ModuleBytesAreTheWordsInLittleEndianOrder)
{
    const BuiltInShaderModule& module = tegl::GetBuiltInShaderModule(ShaderModuleId::GridFrag);
    std::vector<uint8_t> bytes = module.CopyBytes();
    // Four bytes for each word, with no header or padding added by the copy.
    ASSERT_EQ(bytes.size(), module.words.size() * 4);
    // A SPIR-V module opens with the magic number 0x07230203. Its lowest byte comes first here,
    // which gives 03 02 23 07.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<uint8_t>{0x03, 0x02, 0x23, 0x07}));
}

// Keeping the names matters beyond this test: the layout tests below find structs, members and
// variables by name, so modules stripped of them would fail there too.
TEST(BuiltInShaders, EveryModuleHasTheCommonProperties)
{
    for (const BuiltInShaderModule& module : tegl::BuiltInShaderModules()) {
        SCOPED_TRACE(std::string(module.name));
        // Stops before an empty module reaches the parser.
        ASSERT_FALSE(module.words.empty());
        const SpirvModule& spirv = Read(module.id);
        EXPECT_EQ(spirv.error, "");
        EXPECT_EQ(spirv.magic, 0x07230203u);
        // The major version sits in bits 16 to 23 and the minor in bits 8 to 15, so this is SPIR-V
        // 1.0, the version that Vulkan 1.0 accepts.
        EXPECT_EQ(spirv.version, 0x00010000u);
        // The list is compared whole, so any added capability fails; many of them need a device
        // feature to be enabled first.
        EXPECT_EQ(spirv.capabilities, std::vector<uint32_t>{1});  // Shader only
        EXPECT_EQ(spirv.imports, std::vector<std::string>{"GLSL.std.450"});
        EXPECT_EQ(spirv.addressing, 0u);   // Logical
        EXPECT_EQ(spirv.memoryModel, 1u);  // GLSL450
        // Fatal, since the checks below read entry point 0.
        ASSERT_EQ(spirv.entryPoints.size(), 1u);
        EXPECT_EQ(spirv.entryPoints[0].name, "main");
        bool vertex = module.stage == ShaderStage::Vertex;
        EXPECT_EQ(spirv.entryPoints[0].model, vertex ? spv::Vertex : spv::Fragment);
        if (!vertex) {
            // Vulkan requires this origin for fragment shaders. As it must be the only mode, a
            // shader that starts to write its own depth fails here, because that needs the
            // DepthReplacing mode as well.
            EXPECT_EQ(spirv.executionModes, std::vector<uint32_t>{spv::OriginUpperLeft});
            uint32_t out = spirv.Variable("outColor");
            EXPECT_EQ(spirv.StorageClassOf(out), spv::Output);
            // Location 0 is the first colour attachment of the subpass. A missing decoration fails
            // too, since an empty optional doesn't equal 0.
            EXPECT_EQ(spirv.Decoration(out, spv::Location), 0u);
        }
        // Names kept, no source text or line information.
        EXPECT_EQ(spirv.names.at(spirv.entryPoints[0].function), "main");
        EXPECT_EQ(spirv.sourceTextCount, 0);
        EXPECT_EQ(spirv.opcodeCounts.count(spv::OpLine), 0u);
        EXPECT_EQ(spirv.opcodeCounts.count(spv::OpString), 0u);
    }
}

// The validator of spirv-tools, run on the embedded words as the device receives them.
TEST(BuiltInShaders, EveryModuleIsValidForVulkan10)
{
    tsltest::TempFolder folder;
    for (const BuiltInShaderModule& module : tegl::BuiltInShaderModules()) {
        SCOPED_TRACE(std::string(module.name));
        std::vector<uint8_t> bytes = module.CopyBytes();
        // Named by number, because shader_edge.frag is the name of three modules and their files
        // and reports should stay apart.
        std::string file = std::to_string(static_cast<int>(module.id)) + ".spv";
        // The iterator-range constructor keeps zero bytes, which SPIR-V words are full of;
        // building the string from a plain char pointer would stop at the first one.
        folder.WriteBytes(file, std::string(bytes.begin(), bytes.end()));
        std::string path = folder.Host() + "/" + file;
        std::string report = path + ".txt";
        // Standard output is redirected first and standard error then joined to it, so the report
        // holds both. The quotes keep a path with spaces in one piece.
        std::string command =
            std::string(TSL_SPIRV_VAL) + " --target-env vulkan1.0 '" + path + "' > '" + report + "' 2>&1";
        // Zero means that the validator ran and accepted the module. A validator that can't be
        // started also gives a nonzero status, so the test fails instead of passing unchecked. The
        // report is read only on failure, as the streamed message isn't evaluated otherwise.
        EXPECT_EQ(std::system(command.c_str()), 0) << folder.ReadBytes(file + ".txt");
    }
}

TEST(BuiltInShaders, OnlyTheSolidAndEdgeFragmentShadersHaveTheSpecialisationConstantTYPE)
{
    // A set of names, so the three entries of shader_edge.frag merge into one and the final
    // comparison needs two names for four modules.
    std::set<std::string> withType;
    for (const BuiltInShaderModule& module : tegl::BuiltInShaderModules()) {
        SCOPED_TRACE(std::string(module.name));
        const SpirvModule& spirv = Read(module.id);
        std::vector<uint32_t> specIds;
        for (uint32_t id : spirv.IdsOf(spv::OpSpecConstant)) {
            if (auto specId = spirv.Decoration(id, spv::SpecId)) specIds.push_back(*specId);
            // The host sets a specialisation constant through its SpecId; one without that
            // decoration is out of its reach and isn't checked.
            if (!spirv.HasDecoration(id, spv::SpecId)) continue;
            EXPECT_EQ(spirv.names.at(id), "TYPE");
            // Two lookups: the constant's definition holds the id of its type, and that id's
            // definition holds the type's opcode and operands.
            const auto& type = spirv.definitions.at(spirv.definitions.at(id).resultType);
            EXPECT_EQ(type.opcode, spv::OpTypeInt);
            EXPECT_EQ(type.operands, (std::vector<uint32_t>{32, 0}));                // 32-bit unsigned
            // A pipeline created without specialisation data runs the shader with this default, so
            // TYPE is then 0.
            EXPECT_EQ(spirv.definitions.at(id).operands, std::vector<uint32_t>{0});  // default 0
        }
        if (specIds.empty()) continue;
        // Exactly one constant, with id 0. A second one with id 1 would make the list {0, 1} and
        // fail, as the host would have to supply it as well.
        EXPECT_EQ(specIds, std::vector<uint32_t>{0});
        withType.insert(std::string(module.name));
    }
    EXPECT_EQ(withType, (std::set<std::string>{"shader_solid.frag", "shader_edge.frag"}));
}

// The host records are laid out byte for byte as these members.
TEST(BuiltInShaders, UniformAndStorageBlocksHaveTheHostRecordsOffsets)
{
    struct Row {
        const char* module;
        const char* structName;
        const char* member;
        // Bytes from the start of structName itself, not of the outermost block: the offsets given
        // for Material count anew in each element of the materials array.
        uint32_t offset;
    };
    std::vector<Row> rows;
    // Each module carries its own declaration of Matrices3D, so each is checked. The gradient,
    // direct2d and direct3d vertex shaders are left out because they read no matrices, as the
    // descriptor table below shows.
    for (const char* module : {"shader_solid.vert", "shader_wire.vert", "shader_edge.vert", "shader_edgeThickLine.vert",
                               "shader_edgeInstance.vert", "shader_scanPolys.vert", "shader_grid.vert",
                               "shader_elementOverlay.vert", "shader_point.vert"}) {
        // A matrix of four columns at 16 bytes each takes 64 bytes, which puts the three matrices
        // at 0, 64 and 128 and viewPos at 192.
        rows.push_back({module, "Matrices3D", "proj", 0});
        rows.push_back({module, "Matrices3D", "proj_depthBiased", 64});
        rows.push_back({module, "Matrices3D", "view", 128});
        rows.push_back({module, "Matrices3D", "viewPos", 192});
    }
    for (const char* module : {"shader_edge.vert", "shader_edgeThickLine.vert", "shader_edgeInstance.vert"})
        rows.push_back({module, "ViewSize", "size", 0});
    // lightPos at 64 leaves room for just three floats, and isDoubleSidedShading follows directly
    // at 76. A host record that pads three floats to 16 bytes would move the members behind it and
    // the shader would read the wrong values.
    const Row solid[] = {
        {"shader_solid.frag", "EnvSettings", "settings", 0},
        {"shader_solid.frag", "Settings", "colorOverlay", 0},
        {"shader_solid.frag", "Settings", "colorOverlayWeak", 16},
        {"shader_solid.frag", "Settings", "colorHovered", 32},
        {"shader_solid.frag", "Settings", "lightColor", 48},
        {"shader_solid.frag", "Settings", "lightPos", 64},
        {"shader_solid.frag", "Settings", "isDoubleSidedShading", 76},
        {"shader_solid.frag", "Settings", "isSpecularDisabled", 80},
        {"shader_solid.frag", "Materials", "materials", 0},
        {"shader_solid.frag", "Material", "diffuseColor", 0},
        {"shader_solid.frag", "Material", "specularColor", 16},
        {"shader_solid.frag", "Material", "emissionColor", 32},
        {"shader_solid.frag", "Material", "fillColor", 48},
        {"shader_solid.frag", "Material", "uvScale", 64},
        {"shader_solid.frag", "Material", "diffuseAtt", 72},
        {"shader_solid.frag", "Material", "ambientAtt", 76},
        {"shader_solid.frag", "Material", "shininess", 80},
        {"shader_solid.frag", "Material", "transparency", 84},
        {"shader_solid.frag", "Material", "mode2d", 88},
        {"shader_solid.frag", "Material", "isFillTextureEnabled", 92},
        {"shader_solid.frag", "Material", "isTextureAlphaEnabled", 96},
    };
    rows.insert(rows.end(), std::begin(solid), std::end(solid));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.module) + " " + row.structName + "." + row.member);
        const SpirvModule& spirv = Read(row.module);
        const BlockMember m = FindBlockMember(spirv, row.structName, row.member);
        // A miss in FindBlockMember shows as type 0. It is fatal, because the lookups below need a
        // real struct and member.
        ASSERT_NE(m.type, 0u);
        EXPECT_EQ(spirv.MemberDecoration(m.type, m.index, spv::Offset), row.offset);
        // The stride applies to matrices only. At 16 bytes a column of four floats has no gap
        // behind it, so the host can copy the 16 floats in one block.
        if (spirv.definitions.at(spirv.MemberType(m.type, m.index)).opcode == spv::OpTypeMatrix) {
            EXPECT_EQ(spirv.MemberDecoration(m.type, m.index, spv::MatrixStride), 16u);
        }
    }

    const SpirvModule& frag = Read("shader_solid.frag");
    uint32_t materials = frag.Struct("Materials");
    uint32_t array = frag.MemberType(materials, 0);
    EXPECT_EQ(frag.definitions.at(array).opcode, spv::OpTypeRuntimeArray);
    // The last member of Material starts at 96, and the stride goes up to a multiple of 16.
    // Element i starts at i * 112, so the uvScale of the second material lies at 112 + 64 = 176.
    // The host's record has to be padded to the same size.
    EXPECT_EQ(frag.Decoration(array, spv::ArrayStride), 112u);
    // The end of the last member without rounding up: isSpecularDisabled at 80 plus 4 bytes gives
    // 84. In the same way viewPos at 192 plus three floats gives 204 below.
    EXPECT_EQ(frag.EndOf(frag.Struct("Settings")), 84u);
    EXPECT_EQ(Read("shader_solid.vert").EndOf(Read("shader_solid.vert").Struct("Matrices3D")), 204u);
}

// Each module's push-constant block lies inside the range its pipeline layouts declare for
// its stage, and within the 128 bytes every device offers.
TEST(BuiltInShaders, PushConstantBlocksLieInTheirStageRanges)
{
    struct Range {
        ShaderModuleId id;
        uint32_t begin, end;  // end 0: the module has no push constants
    };
    // Within a pair the fragment range begins where the vertex range ends, as with 0 to 64 and 64
    // to 72 for the solid shaders, so pushing one stage's constants leaves the other's alone.
    // EdgeThickLineFrag and EdgeInstanceFrag have no rows, because they share the words of
    // EdgeFrag.
    const Range ranges[] = {
        {ShaderModuleId::SolidVert, 0, 64},
        {ShaderModuleId::SolidFrag, 64, 72},
        {ShaderModuleId::WireVert, 0, 64},
        {ShaderModuleId::WireFrag, 64, 96},
        {ShaderModuleId::EdgeVert, 0, 80},
        {ShaderModuleId::EdgeFrag, 80, 112},
        {ShaderModuleId::EdgeThickLineVert, 0, 80},
        {ShaderModuleId::EdgeInstanceVert, 0, 80},
        {ShaderModuleId::ScanPolysVert, 0, 68},
        {ShaderModuleId::ScanPolysFrag, 0, 0},
        {ShaderModuleId::GradientVert, 0, 80},
        {ShaderModuleId::GradientFrag, 0, 0},
        {ShaderModuleId::GridVert, 0, 32},
        {ShaderModuleId::GridFrag, 32, 48},
        {ShaderModuleId::ElementOverlayVert, 0, 112},
        {ShaderModuleId::ElementOverlayFrag, 112, 128},
        {ShaderModuleId::Direct2dVert, 0, 16},
        {ShaderModuleId::Direct2dFrag, 0, 0},
        {ShaderModuleId::Direct3dVert, 0, 16},
        {ShaderModuleId::Direct3dFrag, 0, 0},
        {ShaderModuleId::PointVert, 0, 80},
        {ShaderModuleId::PointFrag, 80, 112},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(std::string(tegl::GetBuiltInShaderModule(range.id).name));
        const SpirvModule& spirv = Read(range.id);
        std::vector<uint32_t> blocks;
        // A variable's type is a pointer to its block, so the pointee is the struct that carries
        // the member offsets.
        for (uint32_t id : spirv.IdsOf(spv::OpVariable))
            if (spirv.StorageClassOf(id) == spv::PushConstant) blocks.push_back(spirv.PointeeOf(id));
        if (range.end == 0) {
            EXPECT_TRUE(blocks.empty());
            continue;
        }
        // Vulkan allows an entry point only one push-constant block; a second would also escape
        // the range checks below, which look at the first.
        ASSERT_EQ(blocks.size(), 1u);
        // A fragment block doesn't start at 0 but at its own offset, such as 64 in
        // shader_solid.frag, so the first member's offset is the block's lower end.
        uint32_t first = spirv.MemberDecoration(blocks[0], 0, spv::Offset).value_or(~0u);
        EXPECT_GE(first, range.begin);
        // Both ends count from the start of push-constant memory. ElementOverlayFrag's range
        // already ends at 128, so members added behind it can't fit.
        EXPECT_LE(spirv.EndOf(blocks[0]), range.end);
        EXPECT_LE(spirv.EndOf(blocks[0]), 128u);
    }
}

TEST(BuiltInShaders, PushConstantMembersHaveTheirOffsets)
{
    struct Row {
        const char* module;
        const char* structName;
        const char* member;
        uint32_t offset;
        uint32_t arrayStride;  // 0 for a member that is no array
    };
    // Offsets count from the named struct, which matters for the nested MaterialInfo: matInfo
    // starts at 64, so matIndex at 4 is byte 68 of push-constant memory. Array sizes follow from
    // the neighbours: pos at 16 with stride 8 and uv at 48 leave room for four entries, and
    // vertices from 64 to 112 with stride 16 for three.
    const Row rows[] = {
        {"shader_solid.vert", "PushConsts", "transf", 0, 0},
        {"shader_solid.frag", "PushConsts2", "matInfo", 64, 0},
        {"shader_solid.frag", "MaterialInfo", "flags", 0, 0},
        {"shader_solid.frag", "MaterialInfo", "matIndex", 4, 0},
        {"shader_wire.frag", "PushConsts", "color", 64, 0},
        {"shader_wire.frag", "PushConsts", "depthBias", 80, 0},
        {"shader_edge.vert", "PushConsts", "thickness", 64, 0},
        {"shader_edge.vert", "PushConsts", "startId", 68, 0},
        {"shader_edgeThickLine.vert", "PushConsts", "startId", 68, 0},
        {"shader_edgeInstance.vert", "PushConsts", "thickness", 64, 0},
        {"shader_edge.frag", "PushConsts", "color", 80, 0},
        {"shader_edge.frag", "PushConsts", "depthBias", 96, 0},
        {"shader_scanPolys.vert", "PushConsts", "startVertId", 64, 0},
        {"shader_point.vert", "PushConsts", "pointSize", 64, 0},
        {"shader_point.frag", "PushConsts", "color", 80, 0},
        {"shader_point.frag", "PushConsts", "colorBorder", 96, 0},
        {"shader_elementOverlay.vert", "PushConsts", "transf", 0, 0},
        {"shader_elementOverlay.vert", "PushConsts", "vertices", 64, 16},
        {"shader_elementOverlay.frag", "PushConsts", "color", 112, 0},
        {"shader_direct2d.vert", "PushConstants", "scale", 0, 0},
        {"shader_direct2d.vert", "PushConstants", "translate", 8, 0},
        {"shader_direct3d.vert", "PushConstants", "translate", 8, 0},
        {"shader_gradient.vert", "PushConstants", "translate", 8, 0},
        {"shader_gradient.vert", "PushConstants", "pos", 16, 8},
        {"shader_gradient.vert", "PushConstants", "uv", 48, 8},
        {"shader_grid.vert", "PushConstants", "pos", 0, 8},
        {"shader_grid.frag", "PushConsts", "gridNumMain", 32, 0},
        {"shader_grid.frag", "PushConsts", "gridNumSub", 40, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.module) + " " + row.structName + "." + row.member);
        const SpirvModule& spirv = Read(row.module);
        const BlockMember m = FindBlockMember(spirv, row.structName, row.member);
        ASSERT_NE(m.type, 0u);
        EXPECT_EQ(spirv.MemberDecoration(m.type, m.index, spv::Offset), row.offset);
        if (row.arrayStride != 0) {
            // The stride is a decoration of the array type, unlike the offset, which belongs to
            // the struct's member. Hence the lookup by the member's type.
            EXPECT_EQ(spirv.Decoration(spirv.MemberType(m.type, m.index), spv::ArrayStride), row.arrayStride);
        }
    }
}

// Descriptors by set; binding 0 is the only binding of every set, and no module reads a
// descriptor beyond these.
TEST(BuiltInShaders, DescriptorsSitInTheirSets)
{
    struct Row {
        const char* module;
        std::map<std::string, uint32_t> sets;
    };
    const std::map<std::string, uint32_t> matrices{{"matrices3D", 0}};
    const std::map<std::string, uint32_t> edge{{"matrices3D", 0}, {"viewSize", 1}};
    // An empty map is a check too: the module must then have no descriptor at all.
    const std::map<std::string, uint32_t> none;
    // The sets of paired stages don't overlap. The solid vertex shader uses set 0 and its fragment
    // shader sets 1 to 3, while the direct2d fragment shader can start at 0 because its vertex
    // shader has none.
    const Row rows[] = {
        {"shader_solid.vert", matrices},
        {"shader_solid.frag", {{"EnvSettings", 1}, {"Materials", 2}, {"texSampler", 3}}},
        {"shader_wire.vert", matrices},
        {"shader_wire.frag", none},
        {"shader_edge.vert", edge},
        {"shader_edgeThickLine.vert", edge},
        {"shader_edgeInstance.vert", edge},
        {"shader_edge.frag", none},
        {"shader_scanPolys.vert", matrices},
        {"shader_scanPolys.frag", none},
        {"shader_gradient.vert", none},
        {"shader_gradient.frag", none},
        {"shader_grid.vert", matrices},
        {"shader_grid.frag", none},
        {"shader_elementOverlay.vert", matrices},
        {"shader_elementOverlay.frag", none},
        {"shader_direct2d.vert", none},
        {"shader_direct2d.frag", {{"fontSampler", 0}}},
        {"shader_direct3d.vert", none},
        {"shader_direct3d.frag", none},
        {"shader_point.vert", matrices},
        {"shader_point.frag", none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.module);
        const SpirvModule& spirv = Read(row.module);
        size_t descriptors = 0;
        for (uint32_t id : spirv.IdsOf(spv::OpVariable))
            if (spirv.HasDecoration(id, spv::DescriptorSet)) ++descriptors;
        // The count catches a descriptor that the row doesn't list, and the lookups by name below
        // catch a listed one that is absent.
        EXPECT_EQ(descriptors, row.sets.size());
        for (const auto& [name, set] : row.sets) {
            SCOPED_TRACE(name);
            uint32_t variable = spirv.Variable(name);
            ASSERT_NE(variable, 0u);
            EXPECT_EQ(spirv.Decoration(variable, spv::DescriptorSet), set);
            EXPECT_EQ(spirv.Decoration(variable, spv::Binding), 0u);
        }
    }
}

TEST(BuiltInShaders, VertexInputsHaveTheLocationsOfTheVertexLayouts)
{
    struct Row {
        const char* module;
        std::map<std::string, uint32_t> locations;
    };
    // The same name can have different locations: inNormal1 is 2 in shader_edge.vert but 1 in
    // shader_edgeThickLine.vert, which has no inDir, so their vertex layouts aren't
    // interchangeable. shader_edgeInstance.vert skips 1 because its inPosition holds two vec3 and
    // takes locations 0 and 1. The modules with empty rows draw without vertex buffers.
    const Row rows[] = {
        {"shader_solid.vert", {{"inPosition", 0}, {"inNormal", 1}, {"inTexCoord", 2}}},
        {"shader_wire.vert", {{"inPosition", 0}}},
        {"shader_scanPolys.vert", {{"inPosition", 0}}},
        {"shader_point.vert", {{"inPosition", 0}}},
        {"shader_edge.vert", {{"inPosition", 0}, {"inDir", 1}, {"inNormal1", 2}, {"inNormal2", 3}}},
        {"shader_edgeThickLine.vert", {{"inPosition", 0}, {"inNormal1", 1}, {"inNormal2", 2}}},
        {"shader_edgeInstance.vert", {{"inPosition", 0}, {"inCenter1", 2}, {"inCenter2", 3}}},
        {"shader_direct2d.vert", {{"inPos", 0}, {"inUV", 1}, {"inColor", 2}}},
        {"shader_direct3d.vert", {{"inPosition", 0}, {"inUV", 1}, {"inColor", 2}}},
        {"shader_gradient.vert", {}},
        {"shader_grid.vert", {}},
        {"shader_elementOverlay.vert", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.module);
        const SpirvModule& spirv = Read(row.module);
        // Compared whole with the row, so an extra, renamed or moved input fails. Built-in inputs
        // are passed over, as they have no location.
        std::map<std::string, uint32_t> found;
        for (uint32_t id : spirv.IdsOf(spv::OpVariable))
            if (spirv.StorageClassOf(id) == spv::Input && !spirv.IsBuiltIn(id))
                found[spirv.names.at(id)] = spirv.Decoration(id, spv::Location).value_or(~0u);
        EXPECT_EQ(found, row.locations);
    }
    const SpirvModule& instance = Read("shader_edgeInstance.vert");
    EXPECT_EQ(instance.SizeOf(instance.PointeeOf(instance.Variable("inPosition"))), 24u);  // two vec3
}

// The values a vertex shader hands on, by location with their flat decoration; every
// fragment input must be written by each vertex shader it is paired with.
TEST(BuiltInShaders, VaryingsMatchBetweenThePairedStages)
{
    struct Varying {
        std::string name;
        uint32_t location;
        bool flat;
        // The name takes part in the comparison, so renaming a fragment input fails against the
        // expected list even when the location stays.
        bool operator==(const Varying&) const = default;
    };
    // Collects the variables of one storage class by location. The map's order makes the result
    // independent of the order in which the module declares them.
    auto varyings = [](const SpirvModule& spirv, uint32_t storage) {
        std::map<uint32_t, Varying> byLocation;
        for (uint32_t id : spirv.IdsOf(spv::OpVariable)) {
            // Built-ins such as the clip position are matched by their kind and carry no location.
            if (spirv.StorageClassOf(id) != storage || spirv.IsBuiltIn(id)) continue;
            uint32_t location = spirv.Decoration(id, spv::Location).value_or(~0u);
            byLocation[location] = {spirv.names.at(id), location, spirv.HasDecoration(id, spv::Flat)};
        }
        return byLocation;
    };
    struct Pair {
        ShaderModuleId vertex, fragment;
        std::vector<Varying> expected;  // as the fragment shader reads them
    };
    // Three vertex shaders feed the same fragment words, so each must write these three locations
    // with the same flat decoration. A change in one family has to be made in the others.
    const std::vector<Varying> edge = {{"edgeType", 0, true}, {"firstVertId", 1, true}, {"cull", 2, false}};
    const std::vector<Varying> overlay = {{"inUV", 0, false}, {"inColor", 1, false}};
    const Pair pairs[] = {
        {ShaderModuleId::SolidVert,
         ShaderModuleId::SolidFrag,
         {{"normal", 0, false}, {"worldPos", 1, false}, {"viewPos", 2, false}, {"texCoord", 3, false}}},
        {ShaderModuleId::WireVert, ShaderModuleId::WireFrag, {}},
        {ShaderModuleId::EdgeVert, ShaderModuleId::EdgeFrag, edge},
        {ShaderModuleId::EdgeThickLineVert, ShaderModuleId::EdgeThickLineFrag, edge},
        {ShaderModuleId::EdgeInstanceVert, ShaderModuleId::EdgeInstanceFrag, edge},
        {ShaderModuleId::ScanPolysVert, ShaderModuleId::ScanPolysFrag, {{"firstVertId", 0, true}}},
        {ShaderModuleId::GradientVert, ShaderModuleId::GradientFrag, {{"inUV", 0, false}}},
        {ShaderModuleId::GridVert, ShaderModuleId::GridFrag, {{"inUV", 0, false}}},
        {ShaderModuleId::ElementOverlayVert, ShaderModuleId::ElementOverlayFrag, {}},
        {ShaderModuleId::Direct2dVert, ShaderModuleId::Direct2dFrag, overlay},
        {ShaderModuleId::Direct3dVert, ShaderModuleId::Direct3dFrag, overlay},
        {ShaderModuleId::PointVert, ShaderModuleId::PointFrag, {}},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(tegl::GetBuiltInShaderModule(pair.vertex).name));
        std::map<uint32_t, Varying> inputs = varyings(Read(pair.fragment), spv::Input);
        std::map<uint32_t, Varying> outputs = varyings(Read(pair.vertex), spv::Output);
        std::vector<Varying> read;
        // The map yields ascending locations, which is the order the expected lists are written
        // in.
        for (const auto& [location, varying] : inputs) read.push_back(varying);
        EXPECT_EQ(read.size(), pair.expected.size());
        if (read != pair.expected) ADD_FAILURE() << "the fragment inputs differ from the expected ones";
        // Together with the search for each input below, equal counts mean that the vertex shader
        // hands on nothing the fragment shader leaves unread.
        EXPECT_EQ(outputs.size(), inputs.size());
        for (const auto& [location, input] : inputs) {
            SCOPED_TRACE(input.name);
            ASSERT_EQ(outputs.count(location), 1u);
            // Stages are joined by location, so the names aren't compared here and may differ
            // between the two shaders.
            EXPECT_EQ(outputs.at(location).flat, input.flat);
        }
    }
}

// Culling must not rest on NaN clip coordinates, which drivers may rasterise: no module
// holds a floating-point NaN constant, and the edge fragment shader discards.
TEST(BuiltInShaders, NoModuleCullsWithANaNConstant)
{
    for (const BuiltInShaderModule& module : tegl::BuiltInShaderModules()) {
        SCOPED_TRACE(std::string(module.name));
        const SpirvModule& spirv = Read(module.id);
        // Scalars are enough, because a constant vector is composed of the ids of scalar
        // constants, which are visited here themselves.
        for (uint32_t id : spirv.IdsOf(spv::OpConstant)) {
            const auto& constant = spirv.definitions.at(id);
            if (spirv.definitions.at(constant.resultType).opcode != spv::OpTypeFloat) continue;
            float value;
            // Operands are raw 32-bit words. Copying the bits restores the float, whereas a cast
            // would turn the bit pattern into a large number and hide a NaN. One word is enough,
            // as 64-bit floats need a capability that no module has.
            std::memcpy(&value, &constant.operands[0], 4);
            EXPECT_FALSE(std::isnan(value)) << "constant %" << id;
        }
    }
    // count tells only whether the opcode occurs, as 0 or 1. OpKill is what discard becomes in
    // SPIR-V, and the check holds for the thick-line and instance entries too, as they share these
    // words.
    EXPECT_GT(Read(ShaderModuleId::EdgeFrag).opcodeCounts.count(spv::OpKill), 0u);
}

}  // namespace

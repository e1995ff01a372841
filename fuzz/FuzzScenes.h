// Small export scenes built the way the loaders link them, for the targets and the seed
// programs that need a scene: boxes under locators, materials with a texture, a locator
// tree, one mesh placed twice, the detail modes and hidden locators.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libpart/te3d/LibraryObject.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/MeshDisplayBuffers.h"
#include "libpart/te3d/Scene.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/MeshMaps.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"
#include "t3d/Transform.h"

namespace fuzzscenes {

inline t3d::Transform* TransformOf(t3d::Locator& locator)
{
    for (size_t i = 0; i < locator.ComponentCount(); ++i)
        if (auto* transform = dynamic_cast<t3d::Transform*>(locator.Component(i))) return transform;
    return nullptr;
}

inline t3d::Locator* AddLocator(te3d::Scene& scene, t3d::ItemX& parent, const std::string& name,
                                const tvect::V3<double>& position = {}, const tvect::V3<double>& rotation = {})
{
    auto* locator = new t3d::Locator;
    locator->SetName(name);
    scene.AddComponent(locator);
    if (!locator->FindDestSlot("Geometry")) locator->AddDestSlot("Geometry");
    t3d::ItemX::LinkSlots(&parent, "parent", locator, "children");
    if (t3d::Transform* transform = TransformOf(*locator)) {
        transform->position = position;
        transform->rotation = rotation;
    }
    return locator;
}

// One box per material (none: one box without), polygon group i drawn with material i.
inline te3d::Mesh* AddBoxMesh(te3d::Scene& scene, const std::string& name, const std::vector<t3d::Material*>& materials,
                              bool withUv)
{
    auto* mesh = new te3d::Mesh;
    mesh->SetName(name);
    scene.AddComponent(mesh);
    const size_t boxes = materials.empty() ? 1 : materials.size();
    for (size_t i = 0; i < boxes; ++i) {
        const double x = 2.0 * static_cast<double>(i);
        mesh->data.AddBox({x, 0, 0}, {x + 1, 0.5, 0.25}, static_cast<int16_t>(i));
        auto* part = new t3d::GeomPart;
        mesh->AddComponent(part);
        if (!materials.empty()) part->SetMaterial(materials[i]);
    }
    if (withUv) {
        auto* uv = mesh->data.AddMap<t3d::Map_UV_i>(t3d::MapDomain::Corner);
        uv->values = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (size_t c = 0; c < mesh->data.corners.size(); ++c) uv->indices.push_back(static_cast<uint32_t>(c % 4));
        mesh->data.uvMap = uv;
    }
    mesh->Rebuild();
    return mesh;
}

inline void Place(t3d::Locator& locator, te3d::Mesh& mesh)
{
    t3d::ItemX::LinkSlots(&locator, "Locator", &mesh, "Geometry");
}

inline te3d::Material* AddMaterial(te3d::Scene& scene, const std::string& name, const tvect::V3<float>& diffuse)
{
    auto* material = new te3d::Material;
    material->SetName(name);
    material->diffuse = diffuse;
    scene.AddComponent(material);
    return material;
}

// A texture as texture writing leaves it once its file is in the library.
inline void AddTexture(te3d::Scene& scene, te3d::Material& material, const std::string& file)
{
    auto* placement = new t3d::TexturePlacement;
    placement->scale = {2, 0.5};
    material.AddComponent(placement);
    t3d::Texture* texture = scene.FindOrAddTexture("image", file, "C:\\Textures\\" + file);
    if (texture == nullptr) return;
    texture->path = {file, "C:\\Textures\\" + file};
    texture->pathSource = {1, 0};
    t3d::ItemX::LinkSlots(placement, "TexturePlacement", texture, "Texture");
}

using NamedScene = std::pair<std::string, std::unique_ptr<te3d::Scene>>;

// The scenes by name; the classes must be registered.
inline std::vector<NamedScene> Scenes()
{
    std::vector<NamedScene> scenes;
    const auto add = [&scenes](const std::string& name) -> te3d::Scene& {
        scenes.emplace_back(name, std::make_unique<te3d::Scene>());
        scenes.back().second->SetName(name);
        return *scenes.back().second;
    };

    add("empty");

    te3d::Scene& box = add("box");
    Place(*AddLocator(box, box, "Box"), *AddBoxMesh(box, "Box", {}, false));

    // Materials, one textured, a uv map and the part's settings.
    te3d::Scene& materials = add("materials");
    auto* settings = new te3d::LibraryObject;
    settings->author = "Author";
    settings->description = "A chair";
    settings->floorBorderPen = 5;
    settings->floorBackgroundFill = 6;
    settings->symbolLinePen = 3;
    settings->hideEdgeLines = true;
    materials.AddComponent(settings);
    te3d::Material* wood = AddMaterial(materials, "Wood", {0.6f, 0.4f, 0.2f});
    AddTexture(materials, *wood, "wood.png");
    te3d::Material* red = AddMaterial(materials, "Red", {1, 0, 0});
    Place(*AddLocator(materials, materials, "Chair"), *AddBoxMesh(materials, "Chair", {wood, red}, true));

    // Three levels of rotated and moved locators, a mesh at each.
    te3d::Scene& tree = add("locator-tree");
    t3d::Locator* root = AddLocator(tree, tree, "Root", {1, 2, 0}, {0, 0, 1.5707963267948966});
    t3d::Locator* left = AddLocator(tree, *root, "Left", {-1, 0, 0});
    t3d::Locator* right = AddLocator(tree, *root, "Right", {1, 0, 0.5}, {0.5, 0, 0});
    t3d::Locator* leaf = AddLocator(tree, *right, "Leaf", {0, 0, 1});
    Place(*root, *AddBoxMesh(tree, "RootBox", {}, false));
    Place(*left, *AddBoxMesh(tree, "LeftBox", {}, false));
    Place(*leaf, *AddBoxMesh(tree, "LeafBox", {}, true));

    // One mesh placed by a locator and by its child.
    te3d::Scene& twice = add("two-locators");
    te3d::Mesh* shared = AddBoxMesh(twice, "Shared", {AddMaterial(twice, "Blue", {0, 0, 1})}, false);
    t3d::Locator* parent = AddLocator(twice, twice, "Parent");
    t3d::Locator* child = AddLocator(twice, *parent, "Child", {0, 0, 1}, {0.5, 0, 0});
    Place(*parent, *shared);
    Place(*child, *shared);

    // The detail modes of the host's parts, and a hidden locator.
    te3d::Scene& modes = add("detail-modes");
    te3d::Mesh* reduced = AddBoxMesh(modes, "Reduced", {}, false);
    reduced->displayMode = {te3d::partPolyReduced, te3d::partBoundingBox, te3d::partHidden};
    reduced->subdivPolys = true;
    reduced->recalcNormals = true;
    Place(*AddLocator(modes, modes, "Shown"), *reduced);
    t3d::Locator* hidden = AddLocator(modes, modes, "Hidden");
    hidden->SetVisible(false);
    Place(*hidden, *AddBoxMesh(modes, "InHidden", {}, false));
    return scenes;
}

}  // namespace fuzzscenes

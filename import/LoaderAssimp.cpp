// The built-in loader: reading a file with the model-import library and turning its
// scene into scene items.
#include "import/LoaderAssimp.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <vector>

#include "foundation/DeveloperSwitches.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"
#include "import/AssimpLibrary.h"
#include "import/EmbeddedTexture.h"
#include "import/MessageLog.h"
#include "import/ModelFileUnits.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "platform/win/WinFiles.h"
#include "t3d/Camera.h"
#include "t3d/EmbeddedImage.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Registration.h"
#include "t3d/Slot.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"

namespace {

// Join identical vertices, find degenerates, find invalid data. Missing normals are not
// generated here: the library would give every face its own vertices for them, and no
// edge would be shared; the loader gives the corners their face normals instead.
static_assert(LoaderAssimp::kPostProcessing ==
                  (aiProcess_JoinIdenticalVertices | aiProcess_FindDegenerates | aiProcess_FindInvalidData),
              "the built-in loader's steps stay as they are");

// Reads a model file through the Assimp functions and rebuilds its node tree as scene items. Open
// imports the file and keeps the library scene, Count and Load read from it, and Close releases
// it, so the calls come in that order. Load walks the nodes from the root down, parents before
// children; materials and embedded pictures are converted when a mesh first needs them. Lookup
// maps let later uses share the same material or picture, and they are emptied both when Load
// starts and in Close.
const LoaderFormat kFormats[] = {
    {"fbx", "Autodesk FBX", 2},
    {"obj", "Wavefront OBJ", 2},
    {"dae", "Collada DAE", 2},
    {"3ds", "3D Studio 3DS", 2},
    {"dxf", "AutoCAD DXF", 2},
    {"abc", "Alembic ABC", 2},
    {"lxo", "Modo", 3},
    {"lwo", "LightWave", 3},
    {"lws", "LightWave Scene", 3},
    {"stl", "Stereolithography", 2},
    {"blend", "Blender 3D", 3},
    {"glTF", "Graphics Library Transmission Format", 3},
    {"glb", "glTF Binary", 3},
    {"x3d", "X3D", 3},
};
const LoaderFormat kDeveloperFormats[] = {{"ifc", "IFC", 2}, {"stp", "STEP", 2}};

// Made through the class record (so the export class replacing it), a component of the
// scene, owned by it, with id and name.
template <class X>
X* NewSceneItem(te3d::Scene* scene, const std::string& name)
{
    X* item = t3d::CreateThroughRegistry<X>(X::StaticClassInfo());
    // On null nothing has been added to the scene; the callers in this file test for it before
    // using the item.
    if (!item) return nullptr;
    scene->AddComponent(item);
    item->SetOwner(scene);
    item->SetId(name);
    item->SetName(name);
    return item;
}

tvect::V3<float> ReadColour(const AssimpFunctions& ai, const aiMaterial* material, const char* key)
{
    aiColor4D colour(0, 0, 0, 0);
    // A failed lookup resets the colour, so a missing key gives black. Alpha is dropped.
    if (ai.getMaterialColor(material, key, 0, 0, &colour) != aiReturn_SUCCESS) colour = aiColor4D(0, 0, 0, 0);
    return {colour.r, colour.g, colour.b};
}

}  // namespace

// The qualified name binds the call to this class's Close. After an earlier Close importedScene is
// null, so the library scene is not released twice.
LoaderAssimp::~LoaderAssimp() { LoaderAssimp::Close(); }

LoaderRecord LoaderAssimp::MakeRecord(uint8_t debugLevel)
{
    uint32_t major = 0, minor = 0, patch = 0;
    GetAssimpVersion(major, minor, patch);
    LoaderRecord record;
    record.name = "Assimp Loader";
    record.version = "1.0.0";
    record.guid = tutil::GuidFromString("9C4E1A07-5B32-4D8F-A6E1-2F7B0C93D458");
    record.description =
        "This Loader uses the Assimp library:\nThe Asset-Importer-Lib(in short assimp) is a library to load and "
        "process geometric scenes from various 3D - Dataformats.\n* ASSIMP Library " +
        tutil::UIntToText(major) + "." + tutil::UIntToText(minor) + "." + tutil::UIntToText(patch) +
        ". Copyright(c) 2006 - 2021, assimp team. All rights reserved.";
    record.formats.assign(std::begin(kFormats), std::end(kFormats));
    // The developer formats go behind the fixed ones: 14 formats at level 0, 16 above it.
    if (debugLevel > 0)
        record.formats.insert(record.formats.end(), std::begin(kDeveloperFormats), std::end(kDeveloperFormats));
    record.create = &LoaderAssimp::Create;
    return record;
}

bool LoaderAssimp::Open(const std::string& path, te3d::Scene* scene)
{
    auto* log = static_cast<MessageLog*>(callbacks.log.log);
    // The function table used below needs the library loaded, so this comes before any call into
    // it.
    if (!EnsureAssimpLoaded(log)) return false;
    if (callbacks.checks.CheckObjMaterials) callbacks.checks.CheckObjMaterials(&path, false, true, true, true);
    target = scene;
    const AssimpFunctions& ai = AssimpLibrary::Process().Functions();
    importedScene = ai.importFile(win::CRuntimePath(path).c_str(), LoaderAssimp::kPostProcessing);
    if (!importedScene) {
        const char* error = ai.getErrorString();
        // A std::string must not be built from a null pointer, so a missing error message becomes
        // an empty text.
        const std::string text = error ? error : "";
        if (callbacks.log.LogError) callbacks.log.LogError(callbacks.log.log, &text, logTextOnly);
        return false;
    }
    // Kept for later steps: Load passes the extension to the unit report, and EmbeddedImageOf
    // names otherwise nameless pictures after modelName.
    extension = tutil::ToUpper(tutil::FileExtension(path));
    modelName = tutil::FileName(path, true);
    return true;
}

int32_t LoaderAssimp::Count()
{
    if (!importedScene) return 0;
    // One step is one face, the unit in which FillMesh advances the progress: meshes of 200 and
    // 300 faces give 500. The sum is 64 bits wide and capped, so a huge model cannot turn the
    // count negative.
    uint64_t faces = 0;
    for (unsigned i = 0; i < importedScene->mNumMeshes; ++i) faces += importedScene->mMeshes[i]->mNumFaces;
    return static_cast<int32_t>(std::min<uint64_t>(faces, INT32_MAX));
}

bool LoaderAssimp::Load(double* scale, int16_t* orientation)
{
    // The units are reported even without an imported scene; the metadata is then null, and Load
    // succeeds without adding items.
    ReportModelFileUnits(extension, importedScene ? importedScene->mMetaData : nullptr, scale, orientation);
    materials.clear();
    cameras.clear();
    embeddedImages.clear();
    if (!importedScene) return true;
    for (unsigned i = 0; i < importedScene->mNumCameras; ++i) {
        const aiCamera* camera = importedScene->mCameras[i];
        // Cameras are found by node name later, as Assimp ties a camera to the node of the same
        // name. With duplicate names emplace keeps the first.
        cameras.emplace(camera->mName.C_Str(), camera);
    }
    if (importedScene->mRootNode) ConvertNode(importedScene->mRootNode, target);
    return true;
}

void LoaderAssimp::Close()
{
    // The material keys and camera pointers point into the library scene, so the maps are emptied
    // before it is released.
    materials.clear();
    cameras.clear();
    embeddedImages.clear();
    if (importedScene) AssimpLibrary::Process().Functions().releaseImport(importedScene);
    importedScene = nullptr;
}

void LoaderAssimp::ConvertNode(const aiNode* node, t3d::Item* parent)
{
    const std::string name = node->mName.C_Str();
    t3d::Locator* item = nullptr;
    auto camera = cameras.find(name);
    // Only a node without meshes can become a camera. One that has both stays a locator, which
    // then carries the mesh.
    if (node->mNumMeshes == 0 && GetDebugLevel() > 0 && camera != cameras.end()) {
        if (auto* made = NewSceneItem<t3d::Camera>(target, name)) {
            made->FOV = camera->second->mHorizontalFOV;
            item = made;
        }
    } else {
        item = NewSceneItem<t3d::Locator>(target, name);
    }
    // Without an item there is no parent for what follows, so the node's meshes and its whole
    // subtree are left out.
    if (!item) return;
    if (parent && callbacks.LinkChild) callbacks.LinkChild(parent, item);

    const aiMatrix4x4& m = node->mTransformation;
    LoaderTransform transform;
    // Assimp matrices hold the translation in the fourth column, so the 3x3 part is copied row by
    // row and a4, b4, c4 become t. A node moved by (5, 0, 2) gives t = {5, 0, 2}. The fourth row
    // is not carried over.
    transform.m = {{m.a1, m.a2, m.a3, m.b1, m.b2, m.b3, m.c1, m.c2, m.c3}};
    transform.t = {m.a4, m.b4, m.c4};
    if (callbacks.SetTransform) callbacks.SetTransform(item, &transform, 3);

    ConvertMeshes(node, item);
    for (unsigned i = 0; i < node->mNumChildren; ++i) ConvertNode(node->mChildren[i], item);
}

void LoaderAssimp::ConvertMeshes(const aiNode* node, t3d::Item* item)
{
    if (node->mNumMeshes == 0) return;
    // A node "Leg" gets the mesh "Leg_mesh". Nodes that use the same library mesh each get their
    // own filled copy.
    const std::string name = std::string(node->mName.C_Str()) + "_mesh";
    auto* mesh = NewSceneItem<t3d::Mesh>(target, name);
    if (!mesh) return;
    if (callbacks.AttachGeometry) callbacks.AttachGeometry(item, mesh);

    // The library does not check the indices it hands over unless asked to validate its
    // scene: meshes and vertices out of range are passed over.
    std::vector<const aiMesh*> sources;
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
        if (node->mMeshes[i] < importedScene->mNumMeshes) sources.push_back(importedScene->mMeshes[node->mMeshes[i]]);
    // If no index was in range, sources is empty and the mesh item stays in the scene without
    // vertices.
    FillMesh(mesh, sources);
}

t3d::Material* LoaderAssimp::ConvertMaterial(const aiMaterial* libraryMaterial)
{
    // Null is a valid key here: FillMesh passes it for a material index out of range, and all such
    // meshes share one "Default Material".
    auto known = materials.find(libraryMaterial);
    if (known != materials.end()) return known->second;
    const AssimpFunctions& ai = AssimpLibrary::Process().Functions();

    std::string name = "Default Material";
    if (libraryMaterial) {
        aiString text;
        // A library material without a name gets an empty one, not the default name.
        name = ai.getMaterialString(libraryMaterial, "?mat.name", 0, 0, &text) == aiReturn_SUCCESS ? text.C_Str() : "";
    }
    auto* material = NewSceneItem<t3d::Material>(target, name);
    if (!material) return nullptr;
    t3d::TexturePlacement* placement = material->AddTexturePlacement();
    // Stored before the early returns below, so a material without a usable texture is also
    // reused. A failed creation is not stored and is tried again for the next mesh.
    materials.emplace(libraryMaterial, material);
    if (!libraryMaterial) return material;

    material->diffuse = ReadColour(ai, libraryMaterial, "$clr.diffuse");
    material->specular = ReadColour(ai, libraryMaterial, "$clr.specular");
    material->emissive = ReadColour(ai, libraryMaterial, "$clr.emissive");
    material->reflective = ReadColour(ai, libraryMaterial, "$clr.reflective");
    float opacity = 1;
    // Tells the library how many floats fit into opacity.
    unsigned count = 1;
    if (ai.getMaterialFloatArray(libraryMaterial, "$mat.opacity", 0, 0, &opacity, &count) != aiReturn_SUCCESS)
        opacity = 1;
    // Transparency is the complement of opacity: 0.25 gives 0.75, and 1.5 is clamped to 1 and
    // gives 0. A missing value counts as opaque.
    material->transparentFactor = 1 - std::clamp(opacity, 0.0f, 1.0f);

    const unsigned textures = ai.getMaterialTextureCount(libraryMaterial, aiTextureType_DIFFUSE);
    if (textures == 0 || !placement) return material;
    aiString path;
    // The last diffuse texture is taken, index 2 of three. The test for 0 above keeps the unsigned
    // subtraction from wrapping.
    if (ai.getMaterialTexture(libraryMaterial, aiTextureType_DIFFUSE, textures - 1, &path, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr) != aiReturn_SUCCESS)
        return material;
    const std::string reference = path.C_Str();
    if (reference.empty()) return material;
    std::shared_ptr<const t3d::EmbeddedImage> picture = EmbeddedImageOf(reference);
    if (!picture && reference[0] == '*') return material;  // an embedded texture that is not there
    const std::string id = "image";
    const std::string textureName = picture ? picture->fileName : tutil::FileName(reference, false);
    t3d::Item* texture = nullptr;
    if (callbacks.FindOrAddTexture) callbacks.FindOrAddTexture(&texture, target, &id, &textureName, &reference);
    // The callback yields a plain item pointer, so its class is checked before the cast.
    if (!t3d::Item::IsKind(t3d::Texture::StaticClassInfo(), texture)) return material;
    auto* found = static_cast<t3d::Texture*>(texture);
    // The texture may have existed already; a picture it holds is kept.
    if (picture && !found->embedded) found->embedded = picture;
    t3d::ItemX::LinkSlots(placement, "TexturePlacement", found, "Texture");
    return material;
}

std::shared_ptr<const t3d::EmbeddedImage> LoaderAssimp::EmbeddedImageOf(const std::string& reference)
{
    // "*n" is the n-th embedded texture; another name finds the embedded texture of that
    // file name, when the file carries one.
    if (!importedScene->HasTextures()) return nullptr;
    const auto [texture, index] = importedScene->GetEmbeddedTextureAndIndex(reference.c_str());
    if (!texture) return nullptr;
    // The key is the texture number, so "*0" and a file name that lead to the same texture share
    // one picture.
    auto known = embeddedImages.find(index);
    if (known != embeddedImages.end()) return known->second;
    // A picture the model names by file keeps that name; one known only by its number is
    // named after the model, "<model>_texture<n>".
    std::string baseName = tutil::FileName(texture->mFilename.C_Str(), true);
    // For a nameless texture, the reference "maps/wood.png" gives "wood", while "*2" in the model
    // "chair" gives "chair_texture2".
    if (baseName.empty() || baseName[0] == '*') baseName = reference[0] == '*' ? "" : tutil::FileName(reference, true);
    if (baseName.empty()) baseName = modelName + "_texture" + tutil::IntToText(index);
    // The result is stored even if null, so the same texture is not read a second time.
    return embeddedImages[index] = ReadEmbeddedTexture(*texture, baseName);
}

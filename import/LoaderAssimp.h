// LoaderAssimp: the built-in loader over the model-import library. Every node becomes a
// locator (or a camera, at a developer debug level above 0), a node's meshes become one
// mesh, every library material one material with a texture placement and at most one
// texture, whose picture may be embedded in the file.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "import/Loader.h"
#include "import/LoaderRegistry.h"

struct aiCamera;
struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;

namespace t3d {
struct EmbeddedImage;
class Item;
class Material;
class Mesh;
}  // namespace t3d

class LoaderAssimp : public Loader_Internal<LoaderAssimp>, public Loader {
public:
    // The library's post-processing steps the file is read with.
    static constexpr unsigned kPostProcessing = 0x30002;

    ~LoaderAssimp() override;

    // The record "Assimp Loader"; the formats "ifc" and "stp" only above level 0.
    static LoaderRecord MakeRecord(uint8_t debugLevel);

    bool Open(const std::string& path, te3d::Scene* scene) override;
    int32_t Count() override;
    bool Load(double* scale, int16_t* orientation) override;
    void Close() override;

private:
    void ConvertNode(const aiNode* node, t3d::Item* parent);
    void ConvertMeshes(const aiNode* node, t3d::Item* item);
    // Fills a new mesh with the vertices, polygons and maps of the node's library meshes.
    void FillMesh(t3d::Mesh* mesh, const std::vector<const aiMesh*>& sources);
    t3d::Material* ConvertMaterial(const aiMaterial* material);
    // The picture the file embeds for a material's texture reference; null when none.
    std::shared_ptr<const t3d::EmbeddedImage> EmbeddedImageOf(const std::string& reference);

    const aiScene* importedScene = nullptr;
    std::string extension;  // upper case
    te3d::Scene* target = nullptr;
    std::map<const aiMaterial*, t3d::Material*> materials;
    std::map<std::string, const aiCamera*> cameras;
    // The file name without extension.
    std::string modelName;
    std::map<int, std::shared_ptr<const t3d::EmbeddedImage>> embeddedImages;  // by texture number
};

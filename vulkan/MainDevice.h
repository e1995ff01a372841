// tegl::TVulkan: the add-on's device. Constructing it starts Vulkan at once; when that
// fails it stays alive without a device and the add-on runs with its views disabled.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "vulkan/FontAtlas.h"
#include "vulkan/PipelineTable.h"
#include "vulkan/TVulkan.h"
#include "vulkan/scene/ActiveScene.h"

namespace tegl {

class TVulkan : public tgl::TVulkan {
public:
    TVulkan();
    ~TVulkan() override;

    // Fills the six descriptor layouts; their set layouts are made by the first pipeline.
    bool CreateDescriptorLayouts() override;
    // The 31 pipelines of a render pass from the built-in shader modules, which live only
    // during the build.
    PipelineTable* BuildPipelines(const tgl::RenderPassKey& key, VkRenderPass renderPass) override;
    // Creates the description's pipeline into the entry and gives it its debug name.
    void CreatePipeline(VkRenderPass renderPass, tgl::PipelineDesc description, const char* name, tgl::Pipeline& entry,
                        const std::vector<uint32_t>& dynamicStates);
    // Requirements, log path, Init, then the Vulkan-unavailable report.
    void Startup();
    // Makes the scene (or none) the device's active scene, under the device lock.
    void SetActiveScene(t3d::Scene* scene);
    // The atlas of a UI scale, made on the first request for exactly that value; a scale
    // that is not a positive number gets the atlas of scale 1.
    tgl::FontAtlas* GetFontAtlas(float scale);
    // The nine atlas faces: normal, small and big size, each regular, bold and italic.
    std::vector<tgl::FontAtlas::Face> FontFaces() const;

    ActiveSceneRecord& activeScene;             // the process's record; the views draw its scene
    const char* regularFontFile = "arial.ttf";  // UI font files in the Fonts folder
    const char* boldFontFile = "arialbd.ttf";
    const char* italicFontFile = "ariali.ttf";
    float smallTextSize = 9, normalTextSize = 12, bigTextSize = 15;  // logical units
    std::map<float, std::unique_ptr<tgl::FontAtlas>> fontAtlases;    // by UI scale
    DescriptorLayouts layouts;
    tgl::FontAtlas* currentAtlas = nullptr;  // the atlas the overlay text is drawn with; not owned

private:
    // The atlases' textures, the atlases and the font files' bytes.
    void DestroyFontAtlases();
};

// The requirements the add-on's device is chosen by.
tgl::DeviceRequirements MainDeviceRequirements();

}  // namespace tegl

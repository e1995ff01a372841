// The batch import's question for a part name that is already taken.
#include "Src/BatchPartNames.h"

#include <utility>

#include "libpart/TextureWriting.h"
#include "libpart/te3d/Scene.h"

namespace plugin {

namespace {

constexpr int kLastNumber = 9999;

}  // namespace

BatchPartNames::BatchPartNames(const PartFolderSettings& folders, AskName ask, bool several)
    : folders_(folders), ask_(std::move(ask)), several_(several)
{
}

bool BatchPartNames::Choose(te3d::Scene& scene)
{
    if (overwriteAll_ || !LibraryPartWriter::PartExists(scene, folders_)) return true;
    if (skipAll_ || !ask_) return false;
    const std::string proposed = FreeNumberedName(scene, folders_);
    std::string name = proposed;
    const NameQuestion question{"batchImport", "Tessaline - Library Part Name already exists in Library",
                                NameQuestion::modeLibraryPart, several_};
    switch (ask_(question, name)) {
    case 1: break;
    case 3: overwriteAll_ = true; break;
    case 4: skipAll_ = true; return false;
    default: return false;  // "Skip", or closed otherwise
    }
    // The name becomes the part's file name: one that could lead elsewhere is not taken.
    scene.SetName(!name.empty() && te3d::SafeTextureFileName(name) == name ? name : proposed);
    return true;
}

std::string FreeNumberedName(te3d::Scene& scene, const PartFolderSettings& folders)
{
    const std::string taken = scene.GetName();
    std::string free = taken;
    for (int number = 2; number <= kLastNumber; ++number) {
        scene.SetName(taken + "_" + std::to_string(number));
        if (!LibraryPartWriter::PartExists(scene, folders)) {
            free = scene.GetName();
            break;
        }
    }
    scene.SetName(taken);
    return free;
}

}  // namespace plugin

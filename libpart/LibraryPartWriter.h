// LibraryPartWriter: writes a scene as a host library part: the target folder, the host
// record, every section in the part's fixed order (parameters, parameter script, 3D and
// 2D scripts, the stored scene, the floor picture and 2D drawing, the preview picture,
// the texts) and the texture files the part's materials name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/Transform.h"
#include "platform/host/HostRecords.h"
#include "t3d/Image.h"

namespace t3d {
class Locator;
class Material;
class Mesh;
class Texture;
}  // namespace t3d
namespace te3d {
class Scene;
}
class SceneDocument;

// What the writer takes from the preferences, which its caller hands in: where parts and
// their textures are written (saveLibTo to saveTextureSubFolder), and the host's detail
// level that the GDL bodies are written for.
struct PartFolderSettings {
    int16_t saveLibTo = 0;  // 0 the embedded library, 1 the custom folder
    std::string saveLibCustomFolder;
    uint8_t saveLibHasSubFolder = 1;
    std::string saveLibSubFolder = "Tessaline";  // a naming template
    int16_t saveTextureTo = 0;  // 0 the part's import folder, 1 the embedded library, 2 the custom folder
    std::string saveTextureCustomFolder;
    uint8_t saveTextureHasSubFolder = 0;
    std::string saveTextureSubFolder = "Texture";  // a naming template
};

// The question asked when a texture's file name (WriteTextures) or a part's name (the
// batch import) is taken in the library, which the editor's overwrite-or-rename page answers.
struct NameQuestion {
    static constexpr int32_t modeTexture = 0;
    static constexpr int32_t modeLibraryPart = 2;

    std::string idName;  // the page that asks
    std::string title;
    int32_t mode = modeTexture;
    bool several = false;  // more textures follow: the "All" answers apply
};
// The button that closed the question: 1 "Overwrite", 2 "Skip", 3 "Overwrite All", 4 "Skip
// All", any other value when it was closed otherwise (the name is then skipped, as with
// "Skip"). The name comes back as the user edited it.
using AskName = std::function<int16_t(const NameQuestion& question, std::string& name)>;

class LibraryPartWriter {
public:
    // Min x, min y, min z, max x, max y, max z.
    using SceneBox = std::array<double, 6>;

    // Names given while one GDL body is built.
    struct MaterialMap : std::map<const t3d::Material*, std::string> {};
    using TextureKey = std::tuple<const t3d::Texture*, double, double, int32_t>;
    struct TextureMap : std::map<TextureKey, std::string> {};
    struct GroupMap : std::map<const t3d::Mesh*, std::string> {};

    // The whole write. False when the folder or the create failed, when a script, the
    // stored scene or a text section could not be written, or when the save failed; a
    // part whose stored scene could not be written is not saved. Once the part is saved,
    // the document's open-list scene of its name mirrors the scene (none: no document).
    // GDL bodies are written from the display copies of the host's detail level
    // (detailLevelAC: 0 full, 1 simplified, 2 schematic).
    static bool CreateLibraryObject(te3d::Scene& scene, API_LibPart& part, const PartFolderSettings& folders,
                                    int hostDetailLevel, SceneDocument* document);
    // True when a part of the scene's name is in the folder it would be written to.
    static bool PartExists(const te3d::Scene& scene, const PartFolderSettings& folders);
    static bool ImportFolderLocation(const te3d::Scene& scene, const PartFolderSettings& folders,
                                     IO::Location& location);
    static void ImportFolderPath(const te3d::Scene& scene, const PartFolderSettings& folders, bool& embedded,
                                 std::string& path);
    // The naming template expanded for the scene; the scene's name enters it as one safe
    // folder name, so that it cannot lead out of the library folder.
    static std::string SubFolder(const te3d::Scene& scene, const std::string& templateText);

    // The scene's box over its visible geometry; zeros when it shows nothing.
    static SceneBox ComputeSceneBox(te3d::Scene& scene);

    // 3D script and GDL body. The bodies are the meshes' host display copies, rebuilt for the
    // host's detail level (0 full, 1 simplified, 2 schematic).
    static uint32_t Write3DScript(te3d::Scene& scene, int16_t saveMode, int hostDetailLevel,
                                  const std::string& pairList);
    static void BuildGdlBody(te3d::Scene& scene, int hostDetailLevel, std::string& text);
    static void WriteMaterialDefinition(std::string& text, const t3d::Material& material, const std::string& name,
                                        TextureMap& textures);
    // A mesh hidden at the host's detail level is left out, as the GDL handler leaves it out.
    // Each reachable locator is written once, so looping links end.
    static void WriteLocatorGroups(std::string& text, const t3d::Locator& locator, GroupMap& groups,
                                   const MaterialMap& materials, bool hideEdges, int hostDetailLevel,
                                   const tvect::Transform<double>& parent);

    // Parameters ('PARD') and the parameter script ('VLSC'); the parameter pair list.
    // `written` is false when the parameter script section could not be written.
    static std::string WriteParameterScript(const API_LibPart& part, const SceneBox& box, int16_t saveMode,
                                            bool& written);
    static std::string WriteParameters(const API_LibPart& part, const SceneBox& box);

    // 2D script, floor picture with 2D drawing, preview picture.
    static uint32_t Write2DScript(int16_t saveMode, int16_t floorBorderPen, int16_t fillPen, int16_t fillBackgroundPen,
                                  const SceneBox& box, const std::string& pairList);
    static uint32_t Write2DDrawing(te3d::Scene& scene);
    static uint32_t WritePreviewPicture(const t3d::Image& snapshot);

    // Texture files: false when the folder cannot be resolved or a texture was skipped. A
    // name taken in the library is asked about; without `ask` it is written over. The file
    // names that could not be written (an unreadable source, a full disk) are added to
    // `notWritten` when given.
    static bool WriteTextures(const te3d::Scene& scene, const PartFolderSettings& folders,
                              const std::vector<t3d::Texture*>& textures, bool rewritePaths, const AskName& ask,
                              std::vector<std::string>* notWritten = nullptr);
    static bool TextureFolderLocation(const te3d::Scene& scene, const PartFolderSettings& folders,
                                      IO::Location& location);

    // Begins, writes and ends one section; false when any of the three failed. A text
    // section holds the text up to its first zero byte.
    static bool WriteSection(uint32_t type, int16_t subIdent, const void* bytes, size_t size);
    static bool WriteTextSection(uint32_t type, int16_t subIdent, const std::string& text);
};

// The add-on's temporary folder, inside its data folder.
std::string GetTempFolder();

// Fuzz target of model import: the bytes after the first (which picks the extension, see
// ModelLoaderFormats.h) as a model file, imported as the add-on imports a chosen file
// (the scene document's file import with the built-in loader that the extension's entry
// offers first). Any file must give a scene or a refusal without a crash or a read out of
// bounds, and an imported scene must survive the stored-scene round trip: written as a
// scene stream, read back whole, and written again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Src/ClassRegistration.h"
#include "fuzz/ClearGlobalLog.h"
#include "fuzz/ModelLoaderFormats.h"
#include "import/LoaderAssimp.h"
#include "import/LoaderRegistry.h"
#include "import/MessageLog.h"
#include "import/SceneDocument.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Scene.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

// The model file, one per process, rewritten for every input.
const tsltest::TempFolder& Folder()
{
    static const tsltest::TempFolder folder;
    return folder;
}

LoaderRegistry& Loaders()
{
    static LoaderRegistry registry;
    return registry;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    Loaders().RegisterLoader(LoaderAssimp::MakeRecord(0));
    Loaders().RebuildExtensionTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::string name = std::string("model.") + tslfuzz::ModelExtensionOf(data[0]);
    std::ofstream(Folder().Host() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    SceneDocument document;
    document.loaders = &Loaders();
    MessageLog log;
    tutil::Guid loaderGuid;
    bool alreadyOpen = false;
    float seconds = 0;
    const std::unique_ptr<te3d::Scene> scene(
        document.ImportFile(Folder().Path(name), true, loaderGuid, log, alreadyOpen, seconds, false, ""));
    if (scene) {
        std::vector<uint8_t> first, second;
        if (SceneStream::Write(*scene, first)) {
            te3d::Scene again;
            std::string error;
            if (SceneStream::Read(first.data(), first.size(), again, &error) != SceneStream::ReadResult::ok)
                std::abort();
            if (!SceneStream::Write(again, second) || second != first) std::abort();
        }
    }
    tslfuzz::ClearGlobalLog();
    return 0;
}

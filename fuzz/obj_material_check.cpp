// Fuzz target of the OBJ material check that the built-in loader runs (at a developer
// debug level above 0) before it reads an OBJ file: an OBJ file and a material library
// made from the bytes (see ObjMaterialCheckInput.h) must be checked without a crash or a
// read out of bounds. It warns at most once, never for a file that names no material
// library, and never when a same-named library is there and the switch skips the check.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "foundation/DeveloperSwitches.h"
#include "foundation/Unscramble.h"
#include "fuzz/ClearGlobalLog.h"
#include "fuzz/ObjMaterialCheckInput.h"
#include "import/LoaderCallbackTable.h"
#include "tests/common/RecordingUserInterface.h"
#include "tests/common/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The documents folder of this process: its data folder holds the debug level file.
const tsltest::TempFolder& Documents()
{
    static const tsltest::TempFolder folder;
    return folder;
}

// The model's folder, emptied for every input.
const tsltest::TempFolder& Models()
{
    static const tsltest::TempFolder folder;
    return folder;
}

void WriteFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TSL_DOCUMENTS_FOLDER", Documents().Host().c_str(), 1);
    // The level file's name is kept scrambled, as the switches keep it.
    WriteFile(fs::path(Documents().Host()) / "Tessaline" / tutil::Unscramble("jkr@zy|iw2ryhyr"), "level=1\n");
    if (GetDebugLevel() == 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t control = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t marker = rest.find(tslfuzz::kMtlMarker);
    const std::string_view obj = rest.substr(0, marker);
    const std::string_view mtl =
        marker == std::string_view::npos ? std::string_view() : rest.substr(marker + tslfuzz::kMtlMarker.size());

    const fs::path folder = Models().Host();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    WriteFile(folder / "model.obj", obj);
    const auto place = static_cast<tslfuzz::MtlPlace>((control >> 4) & 3);
    switch (place) {
    case tslfuzz::MtlPlace::none: break;
    case tslfuzz::MtlPlace::beside: WriteFile(folder / "materials.mtl", mtl); break;
    case tslfuzz::MtlPlace::sameNamed: WriteFile(folder / "model.mtl", mtl); break;
    case tslfuzz::MtlPlace::subFolder: WriteFile(folder / "lib" / "materials.mtl", mtl); break;
    }

    const bool skipSameNamed = control & 8;
    tsltest::RecordingUserInterface ui;
    const std::string path = Models().Path("model.obj");
    CheckObjMaterials(&path, control & 1, control & 2, control & 4, skipSameNamed);
    if (ui.alerts.size() > 1) std::abort();
    if (!ui.alerts.empty() &&
        (obj.find("mtllib") == std::string_view::npos || (skipSameNamed && place == tslfuzz::MtlPlace::sameNamed)))
        std::abort();
    tslfuzz::ClearGlobalLog();
    return 0;
}

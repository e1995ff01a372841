// Fuzz target of the preferences file: any bytes as the file "Tessaline.VO26.PREFS" in
// the data folder, read into the add-on's global state object and written back, must
// settle after that one save: reading the written file into a fresh object gives every
// saved member equal to the first read's, and writing that object gives the same bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Src/ClassRegistration.h"
#include "Src/Globals.h"
#include "Src/PreferencesFile.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassInfo.h"
#include "tests/common/TempFolder.h"

namespace {

// The documents folder of this process, which holds the data folder.
const tsltest::TempFolder& Documents()
{
    static const tsltest::TempFolder folder;
    return folder;
}

std::string PreferencesFile() { return win::ToHostPath(plugin::PreferencesPath().c_str()); }

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every saved member of the two objects, element by element, as the class describes them.
bool SameSavedMembers(const plugin::Globals& a, const plugin::Globals& b)
{
    const tclass::ClassDress& dress = *plugin::Globals::StaticClassInfo().dress;
    for (const tclass::DressSlot& slot : dress.members) {
        const tclass::Dress& member = *slot.member;
        if (!member.IsStored()) continue;
        const uint64_t count = member.GetElementCount(&a);
        if (member.GetElementCount(&b) != count) return false;
        for (uint64_t i = 0; i < count; ++i)
            if (!member.Equals(&a, &b, i)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TSL_DOCUMENTS_FOLDER", Documents().Host().c_str(), 1);
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::filesystem::create_directories(Documents().Host() + "/Tessaline");
    std::ofstream(PreferencesFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    plugin::Globals first;
    if (!plugin::ReadPreferences(first) || !plugin::WritePreferences(first)) std::abort();
    const std::string written = ReadBytes(PreferencesFile());

    plugin::Globals second;
    if (!plugin::ReadPreferences(second) || !SameSavedMembers(first, second)) std::abort();
    if (!plugin::WritePreferences(second) || ReadBytes(PreferencesFile()) != written) std::abort();
    return 0;
}

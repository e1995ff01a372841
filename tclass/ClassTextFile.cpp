// Saving and loading an object as a text file in the text object format.
#include "foundation/Files.h"
#include "foundation/TextLines.h"
#include "tclass/Class.h"
#include "tclass/TextFormat.h"

namespace tclass {

bool Class::SaveText(const std::string& path)
{
    std::vector<std::string> lines;
    WriteText(MakeHandle(this), lines, "");
    return tutil::WriteTextLines(path, lines);
}

bool Class::LoadText(const std::string& path)
{
    std::vector<std::string> lines;
    if (!tutil::FileCanBeOpened(path) || !tutil::ReadTextLines(path, lines)) return false;
    size_t index = 0;
    ReadText(MakeHandle(this), lines, index, false, path);
    return true;
}

}  // namespace tclass

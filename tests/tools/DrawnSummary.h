// The summary line the host program's evaluation wrote of one part, without the part's name;
// empty when it wrote none.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace tsltest {

inline std::string DrawnSummary(const std::filesystem::path& folder, const std::string& part)
{
    std::ifstream file(folder / "summary.txt");
    std::string line, found;
    while (std::getline(file, line))
        if (line.rfind(part + ": ", 0) == 0) found = line.substr(part.size() + 2);
    return found;
}

}  // namespace tsltest

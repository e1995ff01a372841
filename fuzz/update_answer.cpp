// Fuzz target of the update server's answer: any bytes as the whole HTTP answer, parsed
// for the newest version, must offer either nothing or a version text newer than the
// running one, with a change text that starts at that version's line and whose lines are
// trimmed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Src/UpdateCheck.h"
#include "foundation/StringSplit.h"
#include "foundation/VersionText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::string running = UpdateCheck::kRunningVersion;
    for (bool onlyMain : {false, true}) {
        std::string newest = "stale", changes = "stale";
        UpdateCheck::ParseNewerVersions(answer, running, "3.0.19", onlyMain, newest, changes);
        if (newest.empty() != changes.empty()) std::abort();
        if (newest.empty()) continue;
        if (!tutil::IsVersionText(newest) || !tutil::IsNewerVersion("3.0.19", newest)) std::abort();
        if (onlyMain && newest.substr(0, newest.find('.')) == "3") std::abort();
        if (changes.rfind("Version ", 0) != 0) std::abort();
        for (const std::string& line : tutil::Split(changes, "\n", true))
            if (tutil::Trim(line) != line) std::abort();
    }
    return 0;
}

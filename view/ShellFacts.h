// tegl::ShellFacts: what the view's developer panels show of the shell's state, which the
// view cannot reach itself: the scene counts of the scene document, the time the update
// checks took, and the folder whose SVG icons the pixel test draws. The shell installs
// them at start; until then the counts and the time answer 0 and the folder is empty. The
// answers are asked for on the view threads, under the device lock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tegl {

struct SceneCounts {
    uint64_t opened = 0;   // the scenes open in the editor
    uint64_t library = 0;  // the scenes read from library parts for the host's scripts
};

struct ShellFacts {
    std::function<SceneCounts()> sceneCounts;
    std::function<float()> updateCheckSeconds;
    // From the settings file; empty: the pixel test draws no icons.
    std::string pixelTestFolder;
};

// The process's record; the shell fills it, tests set what they need.
ShellFacts& InstalledShellFacts();

}  // namespace tegl

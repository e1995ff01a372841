// ProgressWindow: the guard of the host's process window for one command. The flag it
// shares with the model importer (importProgressOpen) makes an import started inside the
// command add its phases to the command's window instead of opening a second one.
#pragma once

#include <cstdint>
#include <string>

struct ProgressWindow {
    int32_t startTicks = 0;
    int32_t endTicks = 0;
    float phaseMax = 1.0f;
    int32_t phaseValue[2] = {};
    bool keepOpen = false;  // a window was open already: neither opened nor closed here

    // Opens the window with the title, phase count and the first phase's subtitle,
    // unless one is open already.
    void Open(const std::string& title, int32_t phases, const std::string& firstPhase);
    // The next phase, only in a window this guard opened.
    void NextPhase(const std::string& subtitle);
    // Whether the user cancelled the host's process window.
    static bool Cancelled();
    void Close();
};

// Peak resident memory of the benchmark process, resettable between runs (Linux /proc):
// the one reader every benchmark's peak counter uses. Reset just before a benchmark's
// timed loop, so that a row and its baseline each show their own peak, not the process's.
#pragma once

#include <fstream>
#include <string>

namespace tslbench {

// Starts a new high-water mark of the resident set.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The resident set's high-water mark since the last reset, in MiB.
inline double PeakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kib = 0;
            status >> kib;
            return kib / 1024;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

}  // namespace tslbench

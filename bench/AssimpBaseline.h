// The baseline of the import benchmarks: assimp alone reading the file, with the
// post-processing the built-in loader asks for, and its peak memory.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "bench/PeakMemory.h"
#include "import/AssimpLibrary.h"
#include "import/LoaderAssimp.h"

namespace tslbench {

inline void RunAssimpAlone(benchmark::State& state, const std::string& path)
{
    if (!EnsureAssimpLoaded(nullptr)) {
        state.SkipWithError("assimp cannot be loaded");
        return;
    }
    const AssimpFunctions& ai = AssimpLibrary::Process().Functions();
    ResetPeakMemory();
    for (auto _ : state) {
        const aiScene* scene = ai.importFile(path.c_str(), LoaderAssimp::kPostProcessing);
        if (!scene) state.SkipWithError("import failed");
        ai.releaseImport(scene);
    }
    state.counters["peak_MiB"] = PeakMiB();
}

}  // namespace tslbench

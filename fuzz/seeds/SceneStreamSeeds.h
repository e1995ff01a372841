// Scene streams for the seed programs, written by the project's own writer: the small
// scenes of FuzzScenes.h and the model fixtures as the built-in loader imports them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Src/ClassRegistration.h"
#include "fuzz/FuzzScenes.h"
#include "import/LoaderAssimp.h"
#include "import/LoaderCallbackTable.h"
#include "import/MessageLog.h"
#include "import/RunLoader.h"
#include "import/SceneStream.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "tclass/ClassInfo.h"

namespace seeds {

using NamedBytes = std::pair<std::string, std::vector<uint8_t>>;

// The streams by seed name; a scene that cannot be loaded or written is named on stderr
// and left out.
inline std::vector<NamedBytes> SceneStreams()
{
    plugin::RegisterClasses();
    tclass::ClassInfo::NumberAll(0, 0);
    host::StandInHost::Get().Install();
    std::vector<NamedBytes> streams;
    const auto write = [&streams](const std::string& name, const te3d::Scene& scene) {
        std::vector<uint8_t> bytes;
        if (SceneStream::Write(scene, bytes))
            streams.emplace_back(name, std::move(bytes));
        else
            std::fprintf(stderr, "the scene %s cannot be written\n", name.c_str());
    };
    for (const fuzzscenes::NamedScene& named : fuzzscenes::Scenes()) write(named.first, *named.second);
    for (const char* model : {"cube.obj", "cube.gltf", "cube.dae"}) {
        te3d::Scene scene;
        MessageLog log;
        LoaderProgressState progress;
        const std::string path = win::FromHostPath(std::string(TSL_TEST_DATA) + "/models/" + model);
        if (RunLoader(LoaderAssimp::MakeRecord(0), path, scene, log, progress))
            write(model, scene);
        else
            std::fprintf(stderr, "the model %s cannot be loaded\n", model);
    }
    host::StandInHost::Get().Uninstall();
    return streams;
}

}  // namespace seeds

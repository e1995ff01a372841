// The part names of one batch import. A model whose part name is taken in its folder,
// by an earlier file of the batch or a part from before, is asked about with a free
// numbered name proposed; nothing is written over without an answer, and the "All"
// answers hold for the rest of the batch.
#pragma once

#include <string>

#include "libpart/LibraryPartWriter.h"

namespace te3d {
class Scene;
}

namespace plugin {

class BatchPartNames {
public:
    // `several`: the batch holds more than one file, so the "All" answers mean something.
    BatchPartNames(const PartFolderSettings& folders, AskName ask, bool several);

    // True when the scene is to be written, under the name it bears now (the answer may
    // have renamed it); false when it is skipped.
    bool Choose(te3d::Scene& scene);

private:
    const PartFolderSettings& folders_;
    AskName ask_;
    bool several_ = false;
    bool overwriteAll_ = false;
    bool skipAll_ = false;
};

// The scene's name with the first number from 2 on ("name_2") under which its folder
// holds no part; the name itself when none of the numbers is free.
std::string FreeNumberedName(te3d::Scene& scene, const PartFolderSettings& folders);

}  // namespace plugin

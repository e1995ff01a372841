// Loader: opens one model file, fills one target scene and closes it again. A loader
// lives for one import; the importer copies the filled callback table into it first.
#pragma once

#include <cstdint>
#include <string>

#include "import/LoaderCallbackTable.h"

namespace te3d {
class Scene;
}

class Loader {
public:
    virtual ~Loader() = default;

    // False leaves nothing to close: a loader releases what a failed open acquired.
    virtual bool Open(const std::string& path, te3d::Scene* scene) = 0;
    // The number of progress steps that Load reports.
    virtual int32_t Count() { return 1; }
    // Writes the file's unit scale and up-axis only when the file or its format fixes
    // them; the caller presets them to -1000 and -100.
    virtual bool Load(double* scale, int16_t* orientation) = 0;
    virtual void Close() {}

    LoaderCallbackTable callbacks{};
};

// The factory of a built-in loader class.
template <class L>
class Loader_Internal {
public:
    static Loader* Create() { return new L; }
};

// Loader_Plugin: the loader of one import through a plug-in's four functions, which get
// the plug-in's own handle and the loader's callback table.
#pragma once

#include "import/Loader.h"
#include "import/LoaderRegistry.h"

class Loader_Plugin : public Loader {
public:
    explicit Loader_Plugin(const LoaderRecord& loaderRecord) : record(loaderRecord) {}

    bool Open(const std::string& path, te3d::Scene* scene) override;
    int32_t Count() override;
    bool Load(double* scale, int16_t* orientation) override;
    // Closing is the importer's call after a successful open; the destructor never closes.
    void Close() override;

    LoaderRecord record;
    void* handle = nullptr;  // the plug-in's, set by its fnOpen
};

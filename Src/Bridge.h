// The bridge to the GDL extension: a record at a fixed address inside the add-on, and a
// small file that tells the extension (loaded by the host into the same process) where
// the record is. The extension reads the two pointers at offsets 48 and 56 of the
// record, so the layout of Bridge below is fixed.
#pragma once

#include <cstdint>
#include <string>

namespace lib {
class TessalineGDLHandler;
}

namespace tbridge {

class TBridge {
public:
    TBridge() = default;
    TBridge(const TBridge&) = delete;
    TBridge& operator=(const TBridge&) = delete;
    // Removes the file of the cached path.
    virtual ~TBridge();

    // The folder and file name of the bridge file, before the process id.
    virtual void GetFileLocation(std::string& folder, std::string& name) const = 0;

    // The cached path, built on first success: the folder (created when missing) joined
    // with the name, ".", and the process id. Empty, and nothing cached, on failure.
    std::string GetFilePath();
    // Writes the record's address into a new file; false when it cannot be written.
    bool Publish();

private:
    std::string path;  // offset 8
};

}  // namespace tbridge

class Bridge : public tbridge::TBridge {
public:
    // The data folder joined with "temp", and "youCanDeleteThisFileIfArchiCadIsNotRunning".
    void GetFileLocation(std::string& folder, std::string& name) const override;

    uint64_t reserved = 0;                           // offset 40
    lib::TessalineGDLHandler* gdlHandler = nullptr;  // offset 48
    const void* gdlOutputEntry = nullptr;            // offset 56
};

// The scene stream: a whole export scene in binary form, as library parts store it in
// their own data section 'tscu'. A header, then the scene's records in the binary object
// format, an item's components nested between "components begin" and "end" records and
// links between slots of different items written as the far slot's GUID.
//
// Header: magic 0x14AB6F73, uint16 format version 2, "3.0.18" with its NUL, ten zero
// uint32 words, a flags byte 1; the items follow at offset 54.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Guid.h"
#include "tclass/BinaryWriter.h"

namespace t3d {
class Item;
}
namespace te3d {
class Scene;
}

class SceneStream {
public:
    static constexpr uint32_t magic = 0x14AB6F73;
    static constexpr uint16_t formatVersion = 2;

    // Replaces the bytes by the stream of the scene. False, with the bytes empty and an
    // error in the global log naming the item, when an item could not be written (its
    // mesh block could not be compressed). The meshes' blocks are compressed beforehand
    // side by side (PrepareExtraBlocks); the stream is the same whatever the number of threads.
    static bool Write(const te3d::Scene& scene, std::vector<uint8_t>& bytes);
    // The extra block of an item made beforehand, as its class's hook made it.
    struct PreparedBlock {
        bool written = false;
        std::vector<uint8_t> bytes;
        std::vector<std::string> report;
    };
    using PreparedBlocks = std::unordered_map<const t3d::Item*, PreparedBlock>;

    // Appends the record sequence of one item and, nested, of what it owns; an item in
    // `prepared` takes its extra block from there. False when an item could not be
    // written: `failure` then says which and why, and the bytes end inside the item.
    static bool WriteItem(std::vector<uint8_t>& bytes, tclass::BinarySchemaTable& table, const t3d::Item* item,
                          std::string& failure, const PreparedBlocks* prepared = nullptr);
    // The extra blocks that WriteItem writes of `item` and its components whose class
    // makes them independently (the meshes' blocks), made by tutil::WorkerCount threads.
    static PreparedBlocks PrepareExtraBlocks(const t3d::Item* item);

    enum class ReadResult {
        ok,
        wrongMagic,    // not a scene stream: nothing was read
        newerVersion,  // a later format: nothing was read
        damaged,       // a record is cut off or inconsistent; `error` says which
    };
    // Rebuilds the scene from `size` bytes. Never reads past them. After `damaged`, the
    // scene holds the items built before the damage, links joined as after a whole read,
    // and `error` says what was wrong and at which byte.
    static ReadResult Read(const uint8_t* data, size_t size, te3d::Scene& scene, std::string* error);

    // The scene stored in the 'tscu' section of a host library part, named `name` and
    // appended to the list; none when the host gives no such section or it is not a
    // scene stream. A newer stream warns (unless the user chose to skip the warnings)
    // and gives a scene without stored items. A damaged one keeps what could be read and
    // is logged as an error naming the part and the damage, also written to the host's
    // session report. Without mayAsk (off the UI thread, where the host may not be
    // called) the warning and the error go to the global log only. `skipWarnings` is the session's choice to
    // skip those warnings, read and set by the warning; null warns every time.
    static te3d::Scene* ReadFromLibraryPart(std::vector<te3d::Scene*>& list, int32_t libInd, const std::string& name,
                                            bool mayAsk = true, bool* skipWarnings = nullptr);

    // The item itself or, depth first, one of the components it owns (or that have no
    // owner) whose GUID equals `guid`; link ends are not followed.
    static t3d::Item* FindItemByGuid(t3d::Item* item, const tutil::Guid& guid);
};

// The add-on's bridge record as the GDL extension reaches it: the address in the bridge
// file of this process, trusted only after the checks below, and the two pointers read
// from it. Record layout (64 bytes): the record class's table at offset 0, the GDL handler
// at 48, the GDL output entry at 56.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gs/UniString.h"
#include "platform/host/GdlOutput.h"
#include "platform/host/HostRecords.h"

namespace gdx {

// The add-on's GDL output entry: handler, argument list and text table, output interface,
// transformation, the six request values, and the flag that keys the part's cache entry by
// its file name.
using GdlOutputEntry = int (*)(void* handler, const GDLArgument* arguments, size_t argumentCount,
                               const GS::UniString* texts, size_t textCount, const GDLOutputInterface* output,
                               const TRANMAT* transformation, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                               bool byFileName);

constexpr uint64_t kBridgeRecordSize = 64;
constexpr uint64_t kBridgeHandlerOffset = 48;
constexpr uint64_t kBridgeEntryOffset = 56;

struct BridgeTarget {
    void* handler = nullptr;
    GdlOutputEntry entry = nullptr;
};

// Reads the bridge file of this process in `bridgeFolder` (a program path) and checks the
// record it names against the add-on module loaded from `addOnPath` (a Linux path). False,
// with the reason naming the file, when the add-on is not loaded, the file is missing or
// not trusted (see ReadBridgeAddress), or the record fails CheckBridgeRecord.
bool ReachBridge(const std::string& bridgeFolder, const std::string& addOnPath, BridgeTarget& target,
                 std::string& failure);

// The checks of an address before anything reads through it: the record's 64 bytes are
// mapped readable and lie in the add-on module's image (the record is a static of the
// add-on), its first word points into that image (the record class's table), the handler
// is set and the entry points into an executable segment of the module. False with the
// reason otherwise; nothing is read from memory that was not checked first.
bool CheckBridgeRecord(uint64_t address, const std::string& addOnPath, BridgeTarget& target, std::string& failure);

}  // namespace gdx

// The bridge record's checks: the process's memory map first, then the add-on's image.
#include "platform/gdx/BridgeRecord.h"

#include <cstring>

#include "platform/gdx/ModuleImage.h"
#include "platform/gdx/ProcessMemory.h"
#include "platform/host/BridgeFile.h"

namespace gdx {

namespace {

// Does no checking of its own: the eight bytes at address + offset must already be known to be
// readable. The copy also works for an address that is not aligned.
uint64_t WordAt(uint64_t address, uint64_t offset)
{
    uint64_t word = 0;
    std::memcpy(&word, reinterpret_cast<const void*>(static_cast<uintptr_t>(address + offset)), sizeof word);
    return word;
}

}  // namespace

bool CheckBridgeRecord(uint64_t address, const std::string& addOnPath, BridgeTarget& target, std::string& failure)
{
    const ModuleImage addOn = ModuleImage::Find(addOnPath);
    if (!addOn.Loaded()) {
        failure = "the add-on " + addOnPath + " is not loaded";
        return false;
    }
    // Comes before the first WordAt. The 64 bytes cover all three words read below, the last of
    // which ends at 56 + 8 = 64.
    if (!IsReadableMemory(address, kBridgeRecordSize)) {
        failure = "the record's address " + std::to_string(address) + " is not readable memory of this process";
        return false;
    }
    // Readable memory alone is not enough, as the process's heap and other modules are readable
    // too.
    if (!addOn.Holds(address, kBridgeRecordSize, false)) {
        failure = "the record's address " + std::to_string(address) + " lies outside the add-on";
        return false;
    }
    const uint64_t table = WordAt(address, 0);
    if (!addOn.Holds(table, sizeof(uint64_t), false)) {
        failure = "the record at " + std::to_string(address) + " has no table of the add-on";
        return false;
    }
    const uint64_t handler = WordAt(address, kBridgeHandlerOffset);
    const uint64_t entry = WordAt(address, kBridgeEntryOffset);
    // Unlike the table and the entry, the handler is not required to lie in the add-on's image;
    // only zero is refused.
    if (handler == 0) {
        failure = "the record at " + std::to_string(address) + " holds no GDL handler";
        return false;
    }
    // The last argument asks for executable memory here, where the checks above pass false. One
    // byte is enough, since only the start of the function is known.
    if (!addOn.Holds(entry, 1, true)) {
        failure = "the record at " + std::to_string(address) + " has no entry into the add-on's code";
        return false;
    }
    // Written only after the last check, so a false return leaves the caller's target as it was.
    target.handler = reinterpret_cast<void*>(static_cast<uintptr_t>(handler));
    target.entry = reinterpret_cast<GdlOutputEntry>(static_cast<uintptr_t>(entry));
    return true;
}

bool ReachBridge(const std::string& bridgeFolder, const std::string& addOnPath, BridgeTarget& target,
                 std::string& failure)
{
    // Built just for the messages; the reading below takes the folder.
    const std::string file = bridgeFolder + "\\" + host::BridgeFileName(host::CurrentProcessId());
    // Asked before the bridge file is read, so an add-on that is not loaded is reported as such
    // and not as a bad file. CheckBridgeRecord asks again because it can also be called on its
    // own.
    if (!ModuleImage::Find(addOnPath).Loaded()) {
        failure = "the add-on " + addOnPath + " is not loaded";
        return false;
    }
    const uint64_t address = host::ReadBridgeAddress(bridgeFolder);
    // Zero is the reader's one sign of failure, which is why the message lists several possible
    // causes.
    if (address == 0) {
        failure = "bridge file " + file + ": missing, or not a file of this process and user holding an address";
        return false;
    }
    if (!CheckBridgeRecord(address, addOnPath, target, failure)) {
        // Puts the file's name in front of the reason CheckBridgeRecord has just written.
        failure = "bridge file " + file + ": " + failure;
        return false;
    }
    return true;
}

}  // namespace gdx

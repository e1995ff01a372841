// Filling the callback table, and its progress, check and log records.
#include "import/LoaderCallbackTable.h"

#include "import/MessageLog.h"
#include "platform/host/AddOnInterface.h"

// Fills the function table that loaders call back through, and supplies its progress and log
// functions. Fill has the item and mesh entries written first, then sets the function entries of
// the three records; it does not itself set the progress state or the log. Those two reach the
// functions as untyped pointers, which are cast back to their types on each call.
void FillItemEntries(LoaderCallbackTable& table);
void FillMeshEntries(LoaderCallbackTable& table);

namespace {

void ResizeTo1000(std::vector<uint32_t>* list) { list->resize(1000, 0); }

void LogInfo(void* log, const std::string* text, int32_t value)
{
    static_cast<MessageLog*>(log)->Add(logInformation, *text, value);
}
void LogWarning(void* log, const std::string* text, int32_t value)
{
    static_cast<MessageLog*>(log)->Add(logWarning, *text, value);
}
void LogError(void* log, const std::string* text, int32_t value)
{
    static_cast<MessageLog*>(log)->Add(logError, *text, value);
}
void Reserved() {}

// Hands the position to the host only when the whole percentage grows.
bool ShowProgress(LoaderProgressState& progress)
{
    if (progress.disabled) return true;
    // The scale is 100 / Count: with 400 steps it is 0.25, so position 100 gives 25 and 103 still
    // gives 25, which is not sent again.
    const auto percent = static_cast<uint32_t>(static_cast<float>(progress.position) * progress.scale);
    if (percent > progress.lastPercent) {
        progress.lastPercent = percent;
        int32_t value = static_cast<int32_t>(progress.position);
        ACAPI_Interface(APIIo_SetProcessValueID, &value, nullptr);
    }
    return true;
}

}  // namespace

bool ProgressAdvance(void* state, uint32_t n)
{
    auto& progress = *static_cast<LoaderProgressState*>(state);
    if (progress.disabled) return true;
    progress.position += n;
    return ShowProgress(progress);
}

bool ProgressSetPosition(void* state, uint32_t n)
{
    auto& progress = *static_cast<LoaderProgressState*>(state);
    if (progress.disabled) return true;
    // The position may also go back; lastPercent does not, so the host hears nothing until the old
    // percentage is passed.
    progress.position = n;
    return ShowProgress(progress);
}

void LoaderCallbackTable::Fill(LoaderCallbackTable& table)
{
    FillItemEntries(table);
    FillMeshEntries(table);
    table.progress.ProgressAdvance = &ProgressAdvance;
    table.progress.ProgressSetPosition = &ProgressSetPosition;
    table.checks.ResizeTo1000 = &ResizeTo1000;
    table.checks.CheckObjMaterials = &CheckObjMaterials;
    table.log.LogInfo = &LogInfo;
    table.log.LogWarning = &LogWarning;
    table.log.LogError = &LogError;
    // A call through a reserved entry does nothing instead of following a null pointer.
    for (auto& entry : table.log.reserved) entry = &Reserved;
}

const LoaderCallbackTable& LoaderCallbackTable::Entries()
{
    // Built once, on the first call; the empty braces start every pointer at null.
    static const LoaderCallbackTable table = [] {
        LoaderCallbackTable t{};
        Fill(t);
        return t;
    }();
    return table;
}

// The batch import's closing report and the reasons it gives.
#include "Src/BatchReport.h"

#include "Src/OpenCommands.h"
#include "import/MessageLog.h"
#include "import/SceneOperations.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Mesh.h"

namespace plugin {

namespace {

// The batch shares one log among its files, so the search starts at the caller's mark, the log
// size taken before the import; errors of earlier files are passed over. The result points into
// the log and must not outlive a change to its messages.
const LogMessage* FirstError(const MessageLog& log, size_t firstMessage)
{
    for (size_t i = firstMessage; i < log.messages.size(); ++i)
        if (log.messages[i].level == logError) return &log.messages[i];
    return nullptr;
}

// Loaders end their texts with line breaks at times; the report keeps one line per file.
std::string Trimmed(std::string text)
{
    const size_t end = text.find_last_not_of(" \t\r\n");
    // For "ab\n" the last kept character is at 1, so erasing starts at 2; a text of nothing but
    // blanks gives npos and is erased whole.
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace

void BatchReport::NotWritten(const std::string& path, const std::string& reason)
{
    entries_.emplace_back(path, Trimmed(reason));
}

std::string BatchReport::Text(size_t fileCount) const
{
    if (entries_.empty()) return {};
    std::string text = std::to_string(entries_.size()) + " of " + std::to_string(fileCount) +
                       (fileCount == 1 ? " file was" : " files were") + " not written:";
    for (const auto& [path, reason] : entries_) text += "\n" + path + ": " + reason;
    return text;
}

// ImportOne asks this even when a scene came back, so a model read with an error is reported
// instead of written.
bool ImportLoggedError(const MessageLog& log, size_t firstMessage) { return FirstError(log, firstMessage) != nullptr; }

std::string ImportFailureReason(const MessageLog& log, size_t firstMessage, bool loaderFound)
{
    if (const LogMessage* error = FirstError(log, firstMessage)) return ImportErrorDetails(error->code, error->text);
    // A loader that failed without logging an error still gets a reason, worded by
    // ImportErrorDetails from an empty text.
    return loaderFound ? ImportErrorDetails(logTextOnly, std::string()) : "No loader reads this file format.";
}

bool HasPolygons(const te3d::Scene& scene)
{
    // One mesh with a polygon is enough, so the search ends at the first.
    for (const t3d::Mesh* mesh : CollectMeshes(scene))
        if (mesh->data.polygonCount > 0) return true;
    return false;
}

}  // namespace plugin

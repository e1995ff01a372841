// What the batch import tells at its end: every chosen model file that gave no library
// part, with the reason (the loader's own words where it gave some).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class MessageLog;

namespace te3d {
class Scene;
}

namespace plugin {

class BatchReport {
public:
    void NotWritten(const std::string& path, const std::string& reason);
    // The smaller text of the final box: one line per file not written; empty when every
    // one of `fileCount` files was written.
    std::string Text(size_t fileCount) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// True when the import logged an error at or after `firstMessage`.
bool ImportLoggedError(const MessageLog& log, size_t firstMessage);
// Why an import gave no scene to write: the first error it logged at or after
// `firstMessage`, in the open command's words; without a loader for the file's format,
// that no loader reads it.
std::string ImportFailureReason(const MessageLog& log, size_t firstMessage, bool loaderFound);
// True when a mesh of the scene holds a polygon: points, lines and empty scenes make no part.
bool HasPolygons(const te3d::Scene& scene);

}  // namespace plugin

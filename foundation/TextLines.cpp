// Line files: read through tutil::TextFile in text mode, written whole and atomically.
#include "foundation/TextLines.h"

#include "foundation/Files.h"
#include "foundation/TextFile.h"

namespace tutil {

namespace {

constexpr uint32_t kLineBuffer = 1024;  // one line: up to 1023 bytes without its line feed

}  // namespace

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    TextFile file;
    if (!file.OpenRead(path, false)) return false;
    // A longer line is gathered chunk by chunk rather than ending the reading early, so
    // a caller that writes the lines back keeps the whole file.
    std::string line;
    bool inLine = false;
    for (;;) {
        size_t length = 0;
        const TextFile::Chunk chunk = file.ReadChunk(kLineBuffer, length);
        if (chunk == TextFile::Chunk::End) break;
        line.append(file.buffer_.get(), length);
        inLine = true;
        if (chunk == TextFile::Chunk::Line) {
            lines.push_back(std::move(line));
            line.clear();
            inLine = false;
        }
    }
    if (inLine) lines.push_back(std::move(line));  // a long last line that ended with the file
    return true;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    // Text mode's CR LF for every line feed, also one inside a line.
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        for (const char c : lines[i]) {
            if (c == '\n') text += '\r';
            text += c;
        }
    }
    return WriteFileAtomically(path, text);
}

}  // namespace tutil

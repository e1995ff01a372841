// tutil::TextFile: a narrow file stream for line-wise reading and text writing.
// Text mode stores a line feed as CR LF and reads CR LF back as a line feed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace win {
struct FILE;
}

namespace tutil {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    bool OpenRead(const std::string& path, bool binary);               // shared; closes a file already open
    bool OpenWrite(const std::string& path, bool append, bool flush);  // text mode, truncating unless append
    bool Close();                                                      // false when buffered text could not be stored
    bool IsOpen() const { return isOpen_; }

    // The next line without its line feed, in the object's buffer (valid until the next
    // call); null at the end of the file, or when the line is longer than maxLength - 1
    // bytes (the line's first bytes are then consumed).
    const char* ReadLine(uint32_t maxLength);
    bool Write(std::string_view text);  // false when not open for writing or the write failed

private:
    enum class Chunk { End, Line, Partial };
    // Reads up to maxLength - 1 bytes of the current line into the buffer.
    Chunk ReadChunk(uint32_t maxLength, size_t& length);
    friend bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

    win::FILE* file_ = nullptr;
    bool flush_ = false;
    uint32_t bufferSize_ = 0;
    bool isOpen_ = false;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace tutil

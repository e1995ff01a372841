// tutil::TextFile over the platform's file streams.
#include "foundation/TextFile.h"

#include "platform/win/WinFiles.h"

namespace tutil {

// Owns one file stream at a time, which is closed on reopening and on destruction. Reading goes
// through ReadChunk, which fills a buffer that grows to the largest length asked for and is reused
// by the next call.
TextFile::~TextFile() { Close(); }

bool TextFile::OpenRead(const std::string& path, bool binary)
{
    Close();
    file_ = win::_fsopen(path.c_str(), binary ? "rb" : "rt", win::SH_DENYNO);
    isOpen_ = file_ != nullptr;
    return isOpen_;
}

bool TextFile::OpenWrite(const std::string& path, bool append, bool flush)
{
    Close();
    file_ = win::_fsopen(path.c_str(), append ? "at" : "wt", win::SH_DENYNO);
    flush_ = flush;
    isOpen_ = file_ != nullptr;
    return isOpen_;
}

bool TextFile::Close()
{
    const bool closed = file_ == nullptr || win::fclose(file_) == 0;
    // Cleared even when closing fails, as the stream must not be used after fclose.
    file_ = nullptr;
    isOpen_ = false;
    return closed;
}

TextFile::Chunk TextFile::ReadChunk(uint32_t maxLength, size_t& length)
{
    length = 0;
    if (!isOpen_ || maxLength == 0) return Chunk::End;
    if (bufferSize_ < maxLength) {
        buffer_ = std::make_unique_for_overwrite<char[]>(maxLength);
        bufferSize_ = maxLength;
    }
    int c = win::fgetc(file_);
    if (c == win::EOF_CHAR) return Chunk::End;
    // One byte stays free for the terminator: with maxLength 4, "abcdef" comes as "abc" (Partial),
    // then "def" (Line).
    while (c != win::EOF_CHAR && c != '\n' && length < maxLength - 1) {
        buffer_[length++] = static_cast<char>(c);
        c = win::fgetc(file_);
    }
    buffer_[length] = '\0';
    // A last line without a line feed still counts as a line; the next call returns End.
    if (c == win::EOF_CHAR || c == '\n') return Chunk::Line;
    // The buffer is full and `c` is one more byte of the same line.
    win::ungetc(c, file_);
    return Chunk::Partial;
}

const char* TextFile::ReadLine(uint32_t maxLength)
{
    size_t length = 0;
    return ReadChunk(maxLength, length) == Chunk::Line ? buffer_.get() : nullptr;
}

bool TextFile::Write(std::string_view text)
{
    if (!isOpen_) return false;
    if (win::fwrite(text.data(), 1, text.size(), file_) != text.size()) return false;
    // Without flush_, true only means the stream took the text; a later storing error shows in
    // Close.
    return !flush_ || win::fflush(file_) == 0;
}

}  // namespace tutil

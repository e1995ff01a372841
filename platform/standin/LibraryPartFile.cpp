// Reading and writing the stand-in's library part container.
#include "platform/standin/LibraryPartFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/win/WinAtomicFile.h"

namespace host {

namespace {

// Converts a list of typed sections to and from one flat byte container, and stores that container
// as a file. ToBytes writes a ten-byte head and then each section's header and data; FromBytes
// walks the same layout and accepts it only if it ends exactly at the last byte. Read and Write
// wrap these two with file access. A failed read leaves the section list empty, not partly filled.
constexpr char kMagic[4] = {'T', 'S', 'L', 'P'};
constexpr uint16_t kVersion = 1;
constexpr size_t kSectionHeader = 4 + 2 + 8;

// Writes the lowest byte first by shifting, so the file is the same on any machine: the uint16
// value 0x0102 becomes 02 01.
template <class T>
void Put(std::vector<uint8_t>& out, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

// Reverses Put byte by byte, which also avoids unaligned reads. The caller must have checked that
// sizeof(T) bytes are there.
template <class T>
T Get(const uint8_t* p)
{
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<uint64_t>(p[i]) << (8 * i);
    return static_cast<T>(value);
}

}  // namespace

const LibraryPartSection* LibraryPartFile::Find(uint32_t type, int16_t subIdent) const
{
    for (const LibraryPartSection& section : sections)
        if (section.type == type && section.subIdent == subIdent) return &section;
    return nullptr;
}

bool LibraryPartFile::FromBytes(const uint8_t* bytes, size_t size)
{
    sections.clear();
    // The head is 4 + 2 + 4 = 10 bytes. The size test comes first, so an empty file never has its
    // bytes looked at.
    if (size < 10 || std::memcmp(bytes, kMagic, 4) != 0 || Get<uint16_t>(bytes + 4) != kVersion) return false;
    const uint32_t count = Get<uint32_t>(bytes + 6);
    size_t pos = 10;
    // Sections gather in a local list and move to the member only at the end. Nothing is reserved
    // from the count, so an inflated one just fails at the first missing header.
    std::vector<LibraryPartSection> read;
    for (uint32_t i = 0; i < count; ++i) {
        if (size - pos < kSectionHeader) return false;
        LibraryPartSection section;
        section.type = Get<uint32_t>(bytes + pos);
        section.subIdent = Get<int16_t>(bytes + pos + 4);
        const uint64_t length = Get<uint64_t>(bytes + pos + 6);
        pos += kSectionHeader;
        // Comparing with the bytes left avoids adding an untrusted length to pos, which could
        // wrap. In a 30-byte file with one section, the data starts at 24 and its length must be
        // 6.
        if (length > size - pos) return false;
        section.data.assign(bytes + pos, bytes + pos + length);
        pos += length;
        read.push_back(std::move(section));
    }
    if (pos != size) return false;
    sections = std::move(read);
    return true;
}

std::vector<uint8_t> LibraryPartFile::ToBytes() const
{
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    Put<uint16_t>(out, kVersion);
    Put<uint32_t>(out, static_cast<uint32_t>(sections.size()));
    for (const LibraryPartSection& section : sections) {
        Put<uint32_t>(out, section.type);
        Put<uint16_t>(out, static_cast<uint16_t>(section.subIdent));
        Put<uint64_t>(out, section.data.size());
        out.insert(out.end(), section.data.begin(), section.data.end());
    }
    return out;
}

bool LibraryPartFile::Read(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) {
        sections.clear();
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(bytes.data(), bytes.size());
}

bool LibraryPartFile::Write(const std::string& hostPath) const
{
    // A part is replaced whole or not at all: a full disk never leaves a cut part behind.
    const std::vector<uint8_t> bytes = ToBytes();
    return win::WriteFileAtomically(hostPath.c_str(), bytes.data(), bytes.size());
}

}  // namespace host

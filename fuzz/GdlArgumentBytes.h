// The byte form of an OUTPUT call's argument list and text table, shared by the target
// that decodes it and the seed program that encodes the lists the written scripts pass.
// A run of entries, each a tag byte and its payload (integers little-endian):
//   0 text:      length byte, bytes; a new text and a text argument that indexes it
//   1 integer:   int32
//   2 real:      double
//   3 raw:       int32 kind, int32 value; any kind, a text index possibly out of range
//   4 text only: length byte, bytes; a text no argument indexes (yet)
// Other tags are read as tag % 5; a cut entry ends the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/host/GdlQuery.h"

namespace gdlbytes {

enum Tag : uint8_t { text = 0, integer = 1, real = 2, raw = 3, textOnly = 4 };

struct Arguments {
    std::vector<GDLArgument> arguments;
    std::vector<GS::UniString> texts;
};

inline Arguments Decode(const uint8_t* data, size_t size)
{
    Arguments out;
    size_t pos = 0;
    const auto take = [&](void* value, size_t n) {
        if (size - pos < n) return false;
        std::memcpy(value, data + pos, n);
        pos += n;
        return true;
    };
    while (pos < size) {
        const uint8_t tag = data[pos++] % 5;
        GDLArgument argument;
        if (tag == text || tag == textOnly) {
            uint8_t length = 0;
            if (!take(&length, 1) || size - pos < length) break;
            out.texts.push_back(
                GS::UniString::FromUtf8(std::string(reinterpret_cast<const char*>(data + pos), length)));
            pos += length;
            if (tag == textOnly) continue;
            argument.kind = GDLArg_Text;
            argument.value.integer = static_cast<int32_t>(out.texts.size() - 1);
        } else if (tag == integer) {
            if (!take(&argument.value.integer, 4)) break;
        } else if (tag == real) {
            argument.kind = GDLArg_Real;
            if (!take(&argument.value.real, 8)) break;
        } else {
            if (!take(&argument.kind, 4) || !take(&argument.value.integer, 4)) break;
        }
        out.arguments.push_back(argument);
    }
    return out;
}

// The bytes that decode to the list: a text argument that indexes the next new text
// carries it, any other argument goes as its kind; texts no argument reached follow.
inline std::vector<uint8_t> Encode(const std::vector<GDLArgument>& arguments, const std::vector<GS::UniString>& texts)
{
    std::vector<uint8_t> out;
    size_t carried = 0;
    const auto put = [&out](const void* value, size_t n) {
        const auto* bytes = static_cast<const uint8_t*>(value);
        out.insert(out.end(), bytes, bytes + n);
    };
    const auto putText = [&](Tag tag, const GS::UniString& value) {
        std::string utf8 = value.ToUtf8();
        if (utf8.size() > 255) utf8.resize(255);
        out.push_back(tag);
        out.push_back(static_cast<uint8_t>(utf8.size()));
        put(utf8.data(), utf8.size());
    };
    for (const GDLArgument& argument : arguments) {
        if (argument.kind == GDLArg_Text && argument.value.integer >= 0 &&
            static_cast<size_t>(argument.value.integer) == carried && carried < texts.size()) {
            putText(text, texts[carried++]);
        } else if (argument.kind == GDLArg_Integer) {
            out.push_back(integer);
            put(&argument.value.integer, 4);
        } else if (argument.kind == GDLArg_Real) {
            out.push_back(real);
            put(&argument.value.real, 8);
        } else {
            out.push_back(raw);
            put(&argument.kind, 4);
            put(&argument.value.integer, 4);
        }
    }
    for (; carried < texts.size(); ++carried) putText(textOnly, texts[carried]);
    return out;
}

}  // namespace gdlbytes

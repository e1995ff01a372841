/*
 * Decodes a SPIR-V word stream once, in the constructor, into lookup tables keyed by id, and
 * answers questions from those tables afterwards. The name lookups turn a shader identifier into
 * an id, which the type, decoration and size queries then take. Variables lead to their types
 * through the pointer type that each one has as its result type. Sizes are worked out recursively
 * from the type definitions together with the offset and stride decorations. A failed parse keeps
 * what was read before the fault, so check error before relying on an answer.
 */
#include "tests/vulkan/SpirvReader.h"

#include <algorithm>

namespace tsltest {
namespace {

// The nul-terminated literal string that starts at operand word `start`.
std::string LiteralString(const std::vector<uint32_t>& words, size_t start)
{
    std::string text;
    for (size_t i = start; i < words.size(); ++i) {
        for (int byte = 0; byte < 4; ++byte) {
            // Characters are packed with the first in the lowest byte: the word 0x6E69616D reads
            // as "main", and the zero word after it ends the string.
            char c = static_cast<char>((words[i] >> (8 * byte)) & 0xFF);
            if (c == '\0') return text;
            text += c;
        }
    }
    // Reached when the words end before a nul, or when start is past the end; the text is then
    // whatever was collected, possibly empty.
    return text;
}

}  // namespace

SpirvModule::SpirvModule(std::span<const uint32_t> words)
{
    if (words.size() < 5) {
        error = "shorter than the 5-word header";
        return;
    }
    // The magic number is stored without being compared, so checking it is left to the caller.
    magic = words[0];
    version = words[1];
    size_t at = 5;
    while (at < words.size()) {
        // The high half is the length in words including this one, the low half the opcode:
        // 0x0004003B is a 4-word OpVariable (59). A count of 0 would never move the loop forward,
        // so it is treated as an error.
        uint32_t count = words[at] >> 16;
        uint32_t opcode = words[at] & 0xFFFF;
        if (count == 0 || at + count > words.size()) {
            error = "instruction at word " + std::to_string(at) + " runs past the end";
            return;
        }
        // The opcode word is left out, so op[0] is the first operand. The size checks in the cases
        // below skip an instruction that is too short without setting error.
        std::vector<uint32_t> op(words.begin() + at + 1, words.begin() + at + count);
        at += count;
        ++opcodeCounts[opcode];
        switch (opcode) {
        case spv::OpSource:
            // The first two operands are language and version; a third means that a file or source
            // text is present.
            if (op.size() > 2) ++sourceTextCount;
            break;
        case spv::OpName:
            if (!op.empty()) names[op[0]] = LiteralString(op, 1);
            break;
        case spv::OpMemberName:
            if (op.size() > 1) memberNames[{op[0], op[1]}] = LiteralString(op, 2);
            break;
        case spv::OpExtInstImport:
            if (!op.empty()) imports.push_back(LiteralString(op, 1));
            break;
        case spv::OpMemoryModel:
            if (op.size() == 2) addressing = op[0], memoryModel = op[1];
            break;
        case spv::OpEntryPoint:
            // The literal stops at its nul, so the interface ids that follow the name are not
            // read.
            if (op.size() > 2) entryPoints.push_back({op[0], op[1], LiteralString(op, 2)});
            break;
        case spv::OpExecutionMode:
            if (op.size() > 1) executionModes.push_back(op[1]);
            break;
        case spv::OpCapability:
            if (!op.empty()) capabilities.push_back(op[0]);
            break;
        case spv::OpDecorate:
            // One id can carry several decorations, hence the multimap. The stored vector starts
            // with the decoration number and is never empty, which the lookups rely on.
            if (op.size() > 1) decorations_.emplace(op[0], std::vector<uint32_t>(op.begin() + 1, op.end()));
            break;
        case spv::OpMemberDecorate:
            if (op.size() > 2)
                memberDecorations_.emplace(std::pair{op[0], op[1]}, std::vector<uint32_t>(op.begin() + 2, op.end()));
            break;
        case spv::OpTypeInt:
        case spv::OpTypeFloat:
        case spv::OpTypeVector:
        case spv::OpTypeMatrix:
        case spv::OpTypeArray:
        case spv::OpTypeRuntimeArray:
        case spv::OpTypeStruct:
        case spv::OpTypePointer:
            // Type instructions have no result type, so the result id comes first and the last
            // field is 0.
            if (!op.empty()) definitions[op[0]] = {opcode, std::vector<uint32_t>(op.begin() + 1, op.end()), 0};
            break;
        case spv::OpConstant:
        case spv::OpSpecConstant:
        case spv::OpVariable:
            // Here the result type comes before the id. The remaining operands start with the
            // storage class for a variable and with the value for a constant.
            if (op.size() > 1) definitions[op[1]] = {opcode, std::vector<uint32_t>(op.begin() + 2, op.end()), op[0]};
            break;
        default: break;
        }
    }
}

// Yields the first parameter, or 0 for a decoration without one: Binding 3 gives 3, Flat gives 0.
// Test has_value for presence, since 0 is also a valid parameter.
std::optional<uint32_t> SpirvModule::Decoration(uint32_t id, uint32_t decoration) const
{
    auto [begin, end] = decorations_.equal_range(id);
    for (auto it = begin; it != end; ++it)
        if (it->second[0] == decoration) return it->second.size() > 1 ? it->second[1] : 0;
    return std::nullopt;
}

std::optional<uint32_t> SpirvModule::MemberDecoration(uint32_t structId, uint32_t member, uint32_t decoration) const
{
    auto [begin, end] = memberDecorations_.equal_range({structId, member});
    for (auto it = begin; it != end; ++it)
        if (it->second[0] == decoration) return it->second.size() > 1 ? it->second[1] : 0;
    return std::nullopt;
}

std::vector<uint32_t> SpirvModule::IdsOf(uint32_t opcode) const
{
    std::vector<uint32_t> ids;
    for (const auto& [id, definition] : definitions)
        if (definition.opcode == opcode) ids.push_back(id);
    return ids;
}

uint32_t SpirvModule::StorageClassOf(uint32_t variable) const
{
    auto it = definitions.find(variable);
    // The fallback is ~0u because 0 is itself a storage class, UniformConstant.
    return it == definitions.end() || it->second.operands.empty() ? ~0u : it->second.operands[0];
}

uint32_t SpirvModule::PointeeOf(uint32_t variable) const
{
    auto it = definitions.find(variable);
    if (it == definitions.end()) return 0;
    auto pointer = definitions.find(it->second.resultType);
    // A pointer type's operands are storage class and pointee, so the second is wanted. 0 can mean
    // "none" because SPIR-V ids start at 1.
    return pointer == definitions.end() || pointer->second.operands.size() < 2 ? 0 : pointer->second.operands[1];
}

uint32_t SpirvModule::Variable(const std::string& name) const
{
    // Both names are tried on one variable before the next, so the lowest id that matches either
    // way wins.
    for (uint32_t id : IdsOf(spv::OpVariable)) {
        auto own = names.find(id);
        if (own != names.end() && own->second == name) return id;
        auto block = names.find(PointeeOf(id));
        if (block != names.end() && block->second == name) return id;
    }
    return 0;
}

uint32_t SpirvModule::Struct(const std::string& name) const
{
    uint32_t found = 0;
    for (uint32_t id : IdsOf(spv::OpTypeStruct)) {
        auto own = names.find(id);
        if (own == names.end() || own->second != name) continue;
        // Only a laid-out struct has an Offset on member 0, so such a match is returned at once;
        // the first plain match is kept as a fallback.
        if (MemberDecoration(id, 0, spv::Offset)) return id;
        if (found == 0) found = id;
    }
    return found;
}

bool SpirvModule::IsBuiltIn(uint32_t variable) const
{
    // For a block the BuiltIn decorations sit on the members, and the first member stands for the
    // block. Presence is tested, not the value, as the Position built-in is number 0.
    return HasDecoration(variable, spv::BuiltIn) || MemberDecoration(PointeeOf(variable), 0, spv::BuiltIn);
}

std::optional<uint32_t> SpirvModule::MemberIndex(uint32_t structId, const std::string& member) const
{
    for (const auto& [key, name] : memberNames)
        if (key.first == structId && name == member) return key.second;
    return std::nullopt;
}

uint32_t SpirvModule::MemberType(uint32_t structId, uint32_t member) const
{
    auto it = definitions.find(structId);
    return it == definitions.end() || member >= it->second.operands.size() ? 0 : it->second.operands[member];
}

uint32_t SpirvModule::SizeOf(uint32_t type) const
{
    auto it = definitions.find(type);
    if (it == definitions.end()) return 0;
    const Definition& t = it->second;
    switch (t.opcode) {
    case spv::OpTypeInt:
    // Widths are in bits: a 32-bit float takes 4 bytes, and a vector of three of them 3 * 4 = 12,
    // without padding.
    case spv::OpTypeFloat: return t.operands[0] / 8;
    case spv::OpTypeVector: return t.operands[1] * SizeOf(t.operands[0]);
    case spv::OpTypeMatrix: return t.operands[1] * SizeOf(t.operands[0]);
    case spv::OpTypeArray: {
        // The length operand is the id of a constant, not the number itself. The stride includes
        // padding: four elements with stride 16 take 64 bytes even if each is 12 bytes long.
        auto length = definitions.find(t.operands[1]);
        uint32_t count =
            length == definitions.end() || length->second.operands.empty() ? 0 : length->second.operands[0];
        return count * Decoration(type, spv::ArrayStride).value_or(SizeOf(t.operands[0]));
    }
    case spv::OpTypeStruct: return EndOf(type);
    // Runtime arrays end up here, so they add nothing beyond their offset to the size of a struct.
    default: return 0;
    }
}

uint32_t SpirvModule::MemberSize(uint32_t structId, uint32_t member) const
{
    uint32_t type = MemberType(structId, member);
    auto it = definitions.find(type);
    // The matrix stride is decorated on the struct member, so SizeOf cannot see it from the type.
    // Three columns of three floats take 36 bytes packed but 3 * 16 = 48 with stride 16.
    if (it != definitions.end() && it->second.opcode == spv::OpTypeMatrix) {
        if (auto stride = MemberDecoration(structId, member, spv::MatrixStride))
            return it->second.operands[1] * *stride;
    }
    return SizeOf(type);
}

uint32_t SpirvModule::EndOf(uint32_t structId) const
{
    auto it = definitions.find(structId);
    if (it == definitions.end()) return 0;
    // The maximum is taken over the members because their offsets need not ascend. A 12-byte
    // vector at 0 and a float at 12 end at 16; padding after the last member is not counted.
    uint32_t end = 0;
    for (uint32_t m = 0; m < it->second.operands.size(); ++m)
        end = std::max(end, MemberDecoration(structId, m, spv::Offset).value_or(0) + MemberSize(structId, m));
    return end;
}

}  // namespace tsltest

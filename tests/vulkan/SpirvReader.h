// A small reader of the SPIR-V facts the shader tests check: the header, capabilities,
// imports, the memory model, entry points and execution modes, names, decorations,
// types, constants and variables. It reads the instruction stream only and checks no
// semantics; a stream that does not fit its word counts is reported in error.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tsltest {

namespace spv {
// Opcodes.
constexpr uint32_t OpSource = 3, OpName = 5, OpMemberName = 6, OpString = 7, OpLine = 8, OpExtInstImport = 11,
                   OpMemoryModel = 14, OpEntryPoint = 15, OpExecutionMode = 16, OpCapability = 17, OpTypeInt = 21,
                   OpTypeFloat = 22, OpTypeVector = 23, OpTypeMatrix = 24, OpTypeArray = 28, OpTypeRuntimeArray = 29,
                   OpTypeStruct = 30, OpTypePointer = 32, OpConstant = 43, OpSpecConstant = 50, OpVariable = 59,
                   OpDecorate = 71, OpMemberDecorate = 72, OpKill = 252;
// Decorations.
constexpr uint32_t SpecId = 1, ArrayStride = 6, MatrixStride = 7, BuiltIn = 11, Flat = 14, Location = 30, Binding = 33,
                   DescriptorSet = 34, Offset = 35;
// Storage classes.
constexpr uint32_t UniformConstant = 0, Input = 1, Uniform = 2, Output = 3, PushConstant = 9;
// Execution models and modes.
constexpr uint32_t Vertex = 0, Fragment = 4, OriginUpperLeft = 7;
}  // namespace spv

struct SpirvEntryPoint {
    uint32_t model = 0;
    uint32_t function = 0;
    std::string name;
};

class SpirvModule {
public:
    explicit SpirvModule(std::span<const uint32_t> words);

    std::string error;  // empty when the whole stream was read
    uint32_t magic = 0;
    uint32_t version = 0;
    std::vector<uint32_t> capabilities;
    std::vector<std::string> imports;
    uint32_t addressing = ~0u;
    uint32_t memoryModel = ~0u;
    std::vector<SpirvEntryPoint> entryPoints;
    std::vector<uint32_t> executionModes;
    std::map<uint32_t, int> opcodeCounts;
    int sourceTextCount = 0;  // OpSource instructions that carry a file or text

    // The instruction words after the opcode word, by result id, for types and constants.
    struct Definition {
        uint32_t opcode = 0;
        std::vector<uint32_t> operands;  // after the result id (for OpType*) or after type and id
        uint32_t resultType = 0;         // constants and variables
    };
    std::map<uint32_t, Definition> definitions;
    std::map<uint32_t, std::string> names;
    std::map<std::pair<uint32_t, uint32_t>, std::string> memberNames;

    std::optional<uint32_t> Decoration(uint32_t id, uint32_t decoration) const;
    bool HasDecoration(uint32_t id, uint32_t decoration) const { return Decoration(id, decoration).has_value(); }
    std::optional<uint32_t> MemberDecoration(uint32_t structId, uint32_t member, uint32_t decoration) const;

    // Ids of the definitions of one opcode (in id order).
    std::vector<uint32_t> IdsOf(uint32_t opcode) const;
    // The variable named so, or the variable whose block type is named so (for blocks
    // without an instance name); 0 when there is none.
    uint32_t Variable(const std::string& name) const;
    uint32_t StorageClassOf(uint32_t variable) const;
    uint32_t PointeeOf(uint32_t variable) const;
    // A built-in variable, or a block of built-ins such as gl_PerVertex.
    bool IsBuiltIn(uint32_t variable) const;
    // The struct type named so, the laid-out one (with member offsets) where the compiler
    // also made a plain copy for function-local values; 0 when there is none.
    uint32_t Struct(const std::string& name) const;
    std::optional<uint32_t> MemberIndex(uint32_t structId, const std::string& member) const;
    uint32_t MemberType(uint32_t structId, uint32_t member) const;
    // Bytes a value of the type takes (a member's matrix stride taken from the struct).
    uint32_t SizeOf(uint32_t type) const;
    // One past the last byte of the struct's members.
    uint32_t EndOf(uint32_t structId) const;

private:
    std::multimap<uint32_t, std::vector<uint32_t>> decorations_;
    std::multimap<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> memberDecorations_;
    uint32_t MemberSize(uint32_t structId, uint32_t member) const;
};

}  // namespace tsltest

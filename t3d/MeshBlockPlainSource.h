// Internal to the mesh block writer: the plain version-1 tables of a mesh, handed out
// piece by piece to the stream encoder, so that the whole plain block is never built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/CompressedBlock.h"

namespace t3d {

class MeshData;
struct MeshEdge;
struct MeshPolygon;

class MeshBlockPlainSource final : public tutil::PlainSource {
public:
    // The mesh must stay unchanged while the source is read.
    explicit MeshBlockPlainSource(const MeshData& mesh);

    size_t Read(uint8_t* to, size_t size) override;
    // The length of the whole plain block.
    uint64_t Size() const { return size_; }

private:
    // A stretch of the block: small fixed bytes, or a table of the mesh written in steps.
    struct Piece {
        size_t RecordBytes() const { return bytes ? 1 : words ? 4 : edges ? 8 : 6; }

        std::vector<uint8_t> fixed;
        const uint8_t* bytes = nullptr;
        const uint32_t* words = nullptr;
        const MeshEdge* edges = nullptr;
        const MeshPolygon* polygons = nullptr;
        size_t count = 0;  // of the table's records
    };

    std::vector<uint8_t>& Fixed();
    template <class Record>
    void AddTable(const Record* records, size_t count);
    // Replaces the staged bytes by the next step of the block; false once all is given.
    bool Stage();

    std::vector<Piece> pieces_;
    size_t piece_ = 0;   // being staged
    size_t record_ = 0;  // next record of it
    std::vector<uint8_t> staged_;
    size_t taken_ = 0;  // of staged_
    uint64_t size_ = 0;
};

}  // namespace t3d

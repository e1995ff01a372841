// The plain version-1 mesh block as pieces: the small fixed fields gathered as they come,
// the tables read from the mesh in steps of a few ten kilobytes.
#include "t3d/MeshBlockPlainSource.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "foundation/ByteBuffer.h"
#include "t3d/MeshData.h"

namespace t3d {

using tutil::ByteBuffer;

namespace {

// The constructor walks the mesh once and lays the block out as an ordered list of pieces: runs of
// small fields kept as ready bytes, and pointers into the mesh's own tables. Read copies from the
// staged bytes and calls Stage for the next piece, or the next step of a table, when they run out,
// so a request may end in the middle of a record. Stage moves only forward, so a source can be
// read through once.
constexpr size_t kHeaderBytes = 40;
constexpr size_t kStepBytes = size_t(1) << 16;

// A slot without a map still writes 16 zero bytes, which keeps the slots after it in place.
void WriteGuidOf(std::vector<uint8_t>& out, const Map* map)
{
    const tutil::Guid none{};
    ByteBuffer::Write128(out, map != nullptr ? map->guid.bytes.data() : none.bytes.data());
}

}  // namespace

template <class Record>
void MeshBlockPlainSource::AddTable(const Record* records, size_t count)
{
    // A count of 0 marks a piece of fixed bytes, so an empty table gets no piece and the fields
    // around it stay together in one.
    if (count == 0) return;
    Piece& piece = pieces_.emplace_back();
    piece.count = count;
    if constexpr (std::is_same_v<Record, uint8_t>) piece.bytes = records;
    if constexpr (std::is_same_v<Record, uint32_t>) piece.words = records;
    if constexpr (std::is_same_v<Record, MeshEdge>) piece.edges = records;
    if constexpr (std::is_same_v<Record, MeshPolygon>) piece.polygons = records;
}

MeshBlockPlainSource::MeshBlockPlainSource(const MeshData& mesh)
{
    for (size_t i = 0; i < kHeaderBytes / 4; ++i) ByteBuffer::WriteU32(Fixed(), 0);
    for (const MapList* list : mesh.MapLists()) {
        ByteBuffer::WriteU32(Fixed(), static_cast<uint32_t>(list->size()));
        for (const std::unique_ptr<Map>& map : *list) {
            ByteBuffer::WriteU32(Fixed(), map->tag);
            ByteBuffer::Write128(Fixed(), map->guid.bytes.data());
            const std::vector<uint32_t>* indices = map->Indices();
            const size_t indexCount = indices != nullptr ? indices->size() : 0;
            ByteBuffer::WriteU32(Fixed(), static_cast<uint32_t>(indexCount));
            if (indexCount != 0) AddTable(indices->data(), indexCount);
            // The length goes out in bytes, not in values: ten values of 12 bytes write 120.
            const size_t valueBytes = map->Size() * map->ValueSize();
            ByteBuffer::WriteU32(Fixed(), static_cast<uint32_t>(valueBytes));
            if (valueBytes != 0) AddTable(map->ValueBytes(), valueBytes);
        }
    }
    ByteBuffer::WriteU16(Fixed(), 3);
    WriteGuidOf(Fixed(), mesh.positionMap);
    WriteGuidOf(Fixed(), mesh.normalMap);
    WriteGuidOf(Fixed(), mesh.uvMap);

    ByteBuffer::WriteU32(Fixed(), static_cast<uint32_t>(mesh.edges.size()));
    AddTable(mesh.edges.data(), mesh.edges.size());
    ByteBuffer::WriteU32(Fixed(), static_cast<uint32_t>(mesh.polygons.size()));
    AddTable(mesh.polygons.data(), mesh.polygons.size());
    ByteBuffer::WriteU32(Fixed(), static_cast<uint32_t>(mesh.corners.size()));
    // Corners are signed edge references and go out as their two's complement bits, so -5 is
    // written as 0xFFFFFFFB.
    AddTable(reinterpret_cast<const uint32_t*>(mesh.corners.data()), mesh.corners.size());
    for (const Piece& piece : pieces_)
        size_ += piece.count != 0 ? piece.count * piece.RecordBytes() : piece.fixed.size();
}

// Starts a new piece after a table, so that later fields cannot land in front of it. Use the
// reference at once: the next added piece may move the pieces in memory.
std::vector<uint8_t>& MeshBlockPlainSource::Fixed()
{
    if (pieces_.empty() || pieces_.back().count != 0) pieces_.emplace_back();
    return pieces_.back().fixed;
}

bool MeshBlockPlainSource::Stage()
{
    staged_.clear();
    taken_ = 0;
    if (piece_ == pieces_.size()) return false;
    const Piece& piece = pieces_[piece_];
    if (piece.count == 0) {
        staged_ = piece.fixed;
        ++piece_;
        return true;
    }
    const size_t recordBytes = piece.RecordBytes();
    const size_t first = record_;
    // A step holds whole records only: 65536 / 6 gives 10922 polygons, or 65532 bytes, while edges
    // fill the step exactly with 8192.
    const size_t last = std::min(piece.count, first + kStepBytes / recordBytes);
    if (piece.bytes) {
        ByteBuffer::WriteBytes(staged_, piece.bytes + first, last - first);
    } else if (piece.words) {
        ByteBuffer::WriteU32Array(staged_, piece.words + first, last - first);
    } else if (piece.edges) {
        for (size_t i = first; i < last; ++i) {
            ByteBuffer::WriteU32(staged_, piece.edges[i].from);
            ByteBuffer::WriteU32(staged_, piece.edges[i].to);
        }
    } else {
        for (size_t i = first; i < last; ++i) {
            // The first corner of a polygon is not stored, as it is the sum of the counts before
            // it.
            ByteBuffer::WriteU32(staged_, piece.polygons[i].count);
            ByteBuffer::WriteU16(staged_, static_cast<uint16_t>(piece.polygons[i].group));
        }
    }
    record_ = last;
    if (record_ == piece.count) {
        ++piece_;
        record_ = 0;
    }
    return true;
}

size_t MeshBlockPlainSource::Read(uint8_t* to, size_t size)
{
    size_t given = 0;
    while (given < size) {
        // Bytes left over from an earlier call are used up before more are staged, and a result
        // shorter than the request means the block has ended.
        if (taken_ == staged_.size() && !Stage()) break;
        const size_t n = std::min(size - given, staged_.size() - taken_);
        std::memcpy(to + given, staged_.data() + taken_, n);
        taken_ += n;
        given += n;
    }
    return given;
}

}  // namespace t3d

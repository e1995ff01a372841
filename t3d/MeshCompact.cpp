// Compaction: one linear pass that purges deleted elements and renumbers every
// table and map.
#include "t3d/MeshData.h"

namespace t3d {

namespace {

// Squeezes deleted elements out of the mesh tables and renumbers the links between them. Compact
// first drops polygons on lost edges, then shrinks the tables, gathering a remap from old to new
// index for vertices, edges and polygons and a flag per old position for corners. Links and
// attribute maps are rewritten after that, so those loops visit only survivors. Vertices, edges
// and polygons keep their relative order, which lets the maps close their gaps the same way.
template <class Record>
bool CompactTable(std::vector<Record>& table, uint32_t live, std::vector<uint32_t>& remap)
{
    // On false the remap stays empty and must not be used.
    if (table.size() <= live) return false;
    remap.assign(table.size(), kInvalidIndex);
    uint32_t next = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].IsDeleted()) continue;
        // next never passes i, so no unread record is overwritten. With records 1 and 3 of five
        // deleted, remap ends as 0, invalid, 1, invalid, 2.
        if (next != i) table[next] = std::move(table[i]);
        remap[i] = next++;
    }
    table.resize(next);
    return true;
}

uint32_t Renumber(const std::vector<uint32_t>& remap, uint32_t index)
{
    // kInvalidIndex lies past the end of the remap too, so an edge side without a polygon stays
    // unset.
    return index < remap.size() ? remap[index] : kInvalidIndex;
}

}  // namespace

void MeshData::Compact(bool purgeUnusedValues)
{
    if (!needsCompaction) return;

    // A polygon still on an edge that is gone (edits of a mesh whose stored topology was not
    // sound can leave one) goes too: its corners would be renumbered to no edge at all.
    for (uint32_t p = 0; p < polygons.size(); ++p) {
        const MeshPolygon& polygon = polygons[p];
        if (polygon.IsDeleted()) continue;
        for (uint32_t i = 0; i < polygon.count; ++i) {
            const uint32_t e = CornerEdge(corners[polygon.first + i]);
            if (e < edges.size() && !edges[e].IsDeleted()) continue;
            // No cascade: edges and vertices left bare here stay. The call lowers polygonCount and
            // cornerCount, so this pass has to precede the size comparisons below.
            DeletePolygon(p, false, false);
            break;
        }
    }

    std::vector<uint32_t> vertexRemap;
    std::vector<uint32_t> edgeRemap;
    std::vector<uint32_t> polygonRemap;
    const bool verticesPurged = CompactTable(vertices, vertexCount, vertexRemap);
    const bool edgesPurged = CompactTable(edges, edgeCount, edgeRemap);

    std::vector<bool> cornerPurged;
    const bool cornersPurged = corners.size() > cornerCount;
    if (cornersPurged) {
        cornerPurged.assign(corners.size(), true);
        std::vector<int32_t> kept;
        kept.reserve(cornerCount);
        for (MeshPolygon& polygon : polygons) {
            if (polygon.IsDeleted()) continue;
            const auto first = static_cast<uint32_t>(kept.size());
            for (uint32_t i = 0; i < polygon.count; ++i) {
                kept.push_back(corners[polygon.first + i]);
                cornerPurged[polygon.first + i] = false;
            }
            // Replaced only after the loop, which still finds the old corners through it.
            polygon.first = first;
        }
        corners.swap(kept);
    }
    const bool polygonsPurged = CompactTable(polygons, polygonCount, polygonRemap);

    if (edgesPurged) {
        for (VertexLinks& links : vertices) {
            for (uint32_t i = 0; i < links.count; ++i) links.list[i] = Renumber(edgeRemap, links.list[i]);
        }
        for (int32_t& r : corners) {
            const uint32_t e = Renumber(edgeRemap, CornerEdge(r));
            // The sign carries the direction and must survive: when edge 7 becomes 4, +8 turns
            // into +5 and -8 into -5, because ~4 is -5.
            r = r > 0 ? static_cast<int32_t>(e + 1) : static_cast<int32_t>(~e);
        }
    }
    if (verticesPurged) {
        for (MeshEdge& edge : edges) {
            edge.from = Renumber(vertexRemap, edge.from);
            edge.to = Renumber(vertexRemap, edge.to);
        }
    }
    if (polygonsPurged) {
        for (MeshEdge& edge : edges) {
            edge.poly0 = Renumber(polygonRemap, edge.poly0);
            edge.poly1 = Renumber(polygonRemap, edge.poly1);
        }
    }

    // These guards are essential: without a purge the remap is empty, and KeepMapped would cut the
    // map down to no entries.
    if (verticesPurged) {
        for (const std::unique_ptr<Map>& map : vertexMaps) map->KeepMapped(vertexRemap);
    }
    if (edgesPurged) {
        for (const std::unique_ptr<Map>& map : edgeMaps) map->KeepMapped(edgeRemap);
    }
    if (polygonsPurged) {
        for (const std::unique_ptr<Map>& map : polygonMaps) map->KeepMapped(polygonRemap);
    }
    if (cornersPurged) {
        for (const std::unique_ptr<Map>& map : cornerMaps) map->KeepUnflagged(cornerPurged);
    }

    // The flag stays set if a live count still disagrees with its table.
    needsCompaction = vertices.size() != vertexCount || edges.size() != edgeCount || polygons.size() != polygonCount ||
                      corners.size() != cornerCount;
    // Reached only when the mesh needed compaction, since the early return skips this as well.
    if (purgeUnusedValues) {
        for (MapList* list : MapLists()) {
            for (const std::unique_ptr<Map>& map : *list) map->PurgeUnusedValues();
        }
    }
}

}  // namespace t3d

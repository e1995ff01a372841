// One host element's 3D model read into body locators and meshes, with its materials.
#include <cmath>

#include "Src/achost/HostMatrices.h"
#include "foundation/Paths.h"
#include "foundation/WideText.h"
#include "import/HostElementImport.h"
#include "import/LoaderCallbackTable.h"
#include "libpart/te3d/Scene.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/host/ModelInterface.h"
#include "t3d/Locator.h"
#include "t3d/Material.h"
#include "t3d/Mesh.h"
#include "t3d/MeshMaps.h"
#include "t3d/Texture.h"
#include "t3d/TexturePlacement.h"

namespace {

// Reads the bodies of one host element and rebuilds each as a locator with a mesh below the
// element's locator. For each body the vertices go in first, then the polygons, which refer to
// them by number and bring material group, normals and texture coordinates. Simple polygons are
// walked edge by edge, and those with holes are split by the host. Flat normals are written first,
// and SmoothHostNormals blends them once the mesh is complete. Vertex and polygon numbers count
// from 1 within the body read last, so reading another body in between would redirect them.
tvect::V3<float> Colour(const API_RGBColor& c)
{
    return {static_cast<float>(c.f_red), static_cast<float>(c.f_green), static_cast<float>(c.f_blue)};
}

std::string Text(const char16_t* field, size_t capacity)
{
    // The capacity bounds the scan because a completely filled field has no terminating zero.
    size_t length = 0;
    while (length < capacity && field[length]) ++length;
    return tutil::Utf16ToUtf8(std::u16string(field, length));
}

// A polygon of the host walked along its edges: 0-based vertex numbers and, per corner,
// whether its edge is smooth.
bool WalkPolygon(const API_Component3D& pgon, std::vector<uint32_t>& vertices, std::vector<bool>& smooth)
{
    for (int32_t k = pgon.pgon.fpedg; k <= pgon.pgon.lpedg; ++k) {
        API_Component3D pedg;
        pedg.typeID = API_PedgID;
        pedg.index = k;
        if (ACAPI_3D_GetComponent(&pedg) != NoError) return false;
        API_Component3D edge;
        edge.typeID = API_EdgeID;
        // The sign of the entry gives the direction in which the polygon runs along the edge, and
        // its absolute value is the edge number. With edge 7 going from vertex 3 to 5, an entry of
        // 7 yields vertex 3, stored as 2, and -7 yields vertex 5, stored as 4.
        edge.index = std::abs(pedg.pedg.pedg);
        if (ACAPI_3D_GetComponent(&edge) != NoError) return false;
        const int32_t number = pedg.pedg.pedg < 0 ? edge.edge.vert2 : edge.edge.vert1;
        if (number < 1) return false;
        vertices.push_back(static_cast<uint32_t>(number - 1));
        // Both lists grow together, so entry c of each describes the same corner and the edge that
        // leaves it.
        smooth.push_back((edge.edge.status & APIEdge_Smooth) != 0);
    }
    return true;
}

// The sub-polygons of a polygon with holes, in the mesh's 0-based vertex numbers (the
// host numbers vertices from 1 in both answers). The handle's own counts are checked
// against its size.
std::vector<std::vector<uint32_t>> Decompose(int32_t ipgon, uint32_t vertexCount)
{
    std::vector<std::vector<uint32_t>> parts;
    GSHandle handle = nullptr;
    if (ACAPI_3D_DecomposePgon(ipgon, &handle) != NoError || !handle) {
        BMKillHandle(&handle);
        return parts;
    }
    const auto* numbers = reinterpret_cast<const int32_t*>(*handle);
    const size_t size = static_cast<size_t>(BMGetHandleSize(handle)) / sizeof(int32_t);
    size_t at = 0;
    // Counts arrive negated, followed by their data. The numbers -2, -4, 1, 2, 3, 4, -3, 4, 5, 6
    // give the parts (0, 1, 2, 3) and (3, 4, 5). Negating in 64 bits keeps the smallest 32-bit
    // value from overflowing.
    const int64_t count = size > 0 ? -int64_t{numbers[at++]} : 0;
    for (int64_t s = 0; s < count && at < size; ++s) {
        const int64_t n = -int64_t{numbers[at++]};
        // A count with the wrong sign, or one larger than what is left in the handle, ends the
        // reading; the parts gathered so far are kept.
        if (n < 0 || static_cast<uint64_t>(n) > size - at) break;
        std::vector<uint32_t> part;
        bool valid = true;
        for (int64_t k = 0; k < n; ++k) {
            const int32_t number = numbers[at++];
            // A bad number spoils the part but does not stop the loop, since the remaining numbers
            // must still be consumed for the next count to be read at the right place.
            valid = valid && number >= 1 && static_cast<uint32_t>(number) <= vertexCount;
            part.push_back(static_cast<uint32_t>(number - 1));
        }
        if (valid && part.size() >= 3) parts.push_back(std::move(part));
    }
    BMKillHandle(&handle);
    return parts;
}

}  // namespace

t3d::Material* ImportHostMaterial(ImportOptions& options, const API_UMaterial& host, int32_t index)
{
    te3d::Scene& scene = *options.source;
    // The id built from the host index is what makes reuse work: a later polygon, body or element
    // with the same index finds this material again. A material found this way is returned as it
    // stands, without reading the host values again.
    const std::string id = "ARCHICAD:::" + std::to_string(index);
    for (size_t i = 0; i < scene.ComponentCount(); ++i) {
        t3d::Item* item = scene.Component(i);
        if (t3d::Item::IsKind(t3d::Material::StaticClassInfo(), item) && item->GetId() == id)
            return static_cast<t3d::Material*>(item);
    }
    const std::string name = index == 0 ? "[AC Default Material]" : Text(host.name, std::size(host.name));
    LoaderItem* made = nullptr;
    LoaderCallbackTable::Entries().NewMaterial(&made, &scene, &id, &name);
    auto* material = static_cast<t3d::Material*>(made);
    if (!material) return nullptr;
    // The placement is made even when the host material has no texture; its scale and texture link
    // are filled in further down only when there is a file name.
    LoaderItem* placementItem = nullptr;
    const std::string none;
    LoaderCallbackTable::Entries().NewTexturePlacement(&placementItem, material, &none, &none);
    if (host.attrIndex != 0) {
        material->type = 1;
        material->ACmaterial = host.attrIndex;
    } else {
        material->type = 0;
    }
    material->diffuse = Colour(host.surfaceRGB);
    material->specular = Colour(host.specularRGB);
    material->emissive = Colour(host.emissionRGB);
    // Host values are whole-number scales brought to fractions: 75 percent becomes 0.75, an
    // emission attenuation of 65535 becomes 1, and a shine of 2500 becomes 0.25.
    material->ambient = host.ambientPc / 100.0f;
    material->diffuseAtt = host.diffusePc / 100.0f;
    material->specularAtt = host.specularPc / 100.0f;
    material->emissiveAtt = host.emissionAtt / 65535.0f;
    material->shininess = host.shine / 10000.0f;
    material->transparentFactor = host.transpPc / 100.0f;
    const std::string textureName =
        tutil::FileName(Text(host.texture.fileName, std::size(host.texture.fileName)), false);
    if (placementItem && !textureName.empty()) {
        auto* placement = static_cast<t3d::TexturePlacement*>(placementItem);
        // The scale is the reciprocal of the texture's size, so a width of 0.5 gives 2 repeats per
        // unit. A zero size would divide by zero, so the placement then keeps its own scale.
        if (host.texture.xSize != 0 && host.texture.ySize != 0)
            placement->scale = {static_cast<float>(1 / host.texture.xSize), static_cast<float>(1 / host.texture.ySize)};
        if (t3d::Texture* texture = scene.FindOrAddTexture("image", textureName, textureName)) {
            if (!texture->pathSource.empty()) texture->pathSource[0] = 1;
            LoaderCallbackTable::Entries().LinkTexture(placement, texture);
        }
    }
    return material;
}

void ImportHostElement3D(ImportOptions& options, const API_ElemInfo3D& info, t3d::Locator* elementLocator,
                         const tvect::Transformd& elementPlacement)
{
    te3d::Scene& scene = *options.source;
    const LoaderCallbackTable& entries = LoaderCallbackTable::Entries();
    const std::string elementName = elementLocator->GetName();
    int32_t i = -1;
    for (int32_t b = info.fbody; b <= info.lbody; ++b) {
        // Counted before any skip, so the number follows the body's position in the element. If
        // the second of three bodies is empty, the names end in _0 and _2.
        ++i;
        API_Component3D body;
        body.typeID = API_BodyID;
        body.index = b;
        if (ACAPI_3D_GetComponent(&body) != NoError || body.body.nPgon <= 0) continue;
        TRANMAT tranmat = body.body.tranmat;
        // When all three diagonal terms are practically zero, the first is raised to 1e-8, a
        // change far too small to move the geometry visibly.
        if (std::fabs(tranmat.tmx[0]) < 1e-8 && std::fabs(tranmat.tmx[5]) < 1e-8 && std::fabs(tranmat.tmx[10]) < 1e-8)
            tranmat.tmx[0] = 1e-8;
        // The body locator hangs below the element's locator, so its transform has to be expressed
        // relative to the element's placement; otherwise that placement would be applied twice.
        const tvect::Transformd bodyPlacement =
            tvect::Transformd::Relative(achost::FromTranMatRecord(tranmat, 1), elementPlacement);

        const std::string index = std::to_string(i);
        const std::string bodyId = "body_" + index, bodyName = elementName + "_" + index;
        LoaderItem* bodyLocator = nullptr;
        entries.NewLocator(&bodyLocator, &scene, &bodyId, &bodyName);
        if (!bodyLocator) continue;
        entries.LinkChild(elementLocator, bodyLocator);
        entries.SetTransform(bodyLocator, &bodyPlacement, 0);
        const std::string meshId = "Mesh_" + index, meshName;
        LoaderItem* meshItem = nullptr;
        entries.NewMesh(&meshItem, &scene, &meshId, &meshName);
        if (!meshItem) continue;
        entries.AttachGeometry(bodyLocator, meshItem);
        entries.NewPositionMap(meshItem, true);
        entries.NewNormalMap(meshItem, true);
        entries.NewUVMap(meshItem, true);
        t3d::MeshData& data = static_cast<t3d::Mesh*>(meshItem)->data;

        // Declared outside the loop on purpose of numbering: a vertex that cannot be read is still
        // added, at the previous position or the origin. Skipping it would shift the later ones,
        // and host vertex j must stay mesh vertex j - 1.
        double position[3] = {0, 0, 0};
        for (int32_t j = 1; j <= body.body.nVert; ++j) {
            API_Component3D vert;
            vert.typeID = API_VertID;
            vert.index = j;
            if (ACAPI_3D_GetComponent(&vert) == NoError) {
                position[0] = vert.vert.x;
                position[1] = vert.vert.y;
                position[2] = vert.vert.z;
            }
            entries.AddMeshVertex(meshItem, position);
        }
        const uint32_t vertexCount = static_cast<uint32_t>(data.vertices.size());

        std::vector<bool> smoothEdges;
        // Remembers the last material looked up, so a run of polygons with the same index shares
        // one lookup and one group.
        int32_t lastMaterial = -1;
        int32_t group = -1;
        for (int32_t j = 1; j <= body.body.nPgon; ++j) {
            API_Component3D pgon;
            pgon.typeID = API_PgonID;
            pgon.index = j;
            if (ACAPI_3D_GetComponent(&pgon) != NoError) continue;
            // A polygon index of 0 means it has no material of its own, and the body's material
            // applies.
            const int32_t materialIndex = pgon.pgon.iumat != 0 ? pgon.pgon.iumat : body.body.iMaterial;
            if (pgon.pgon.lpedg - pgon.pgon.fpedg + 1 < 3) continue;
            // Only walked polygons supply smooth flags. The host's split returns plain vertex
            // lists, which say nothing about the edges.
            const bool walked = (pgon.pgon.status & APIPgon_Holes) == 0;
            std::vector<std::vector<uint32_t>> lists;
            std::vector<bool> cornerSmooth;
            if (walked) {
                std::vector<uint32_t> vertices;
                if (!WalkPolygon(pgon, vertices, cornerSmooth)) continue;
                bool inRange = true;
                for (uint32_t v : vertices) inRange = inRange && v < vertexCount;
                // One vertex number beyond the mesh drops the whole polygon, before its list
                // reaches AddMeshPolygon.
                if (!inRange) continue;
                lists.push_back(std::move(vertices));
            } else {
                lists = Decompose(j, vertexCount);
            }
            for (const std::vector<uint32_t>& list : lists) {
                const uint32_t polygon =
                    entries.AddMeshPolygon(meshItem, static_cast<uint32_t>(list.size()), list.data());
                if (polygon == t3d::kInvalidIndex) continue;
                if (materialIndex != lastMaterial) {
                    lastMaterial = materialIndex;
                    API_Component3D umat;
                    umat.typeID = API_UmatID;
                    umat.index = materialIndex;
                    t3d::Material* material = nullptr;
                    // Index 0 is accepted even if the host read fails, because it stands for the
                    // default material. For other indices a failed read leaves the material null.
                    if (ACAPI_3D_GetComponent(&umat) == NoError || materialIndex == 0)
                        material = ImportHostMaterial(options, umat.umat, materialIndex);
                    group = entries.GroupForMaterial(meshItem, material);
                }
                entries.SetPolygonGroup(meshItem, polygon, group);

                API_Component3D vect;
                vect.typeID = API_VectID;
                // The sign of the vector number tells whether the normal is reversed: -12 reads
                // vector 12, and (0, 0, 1) becomes (0, 0, -1).
                vect.index = std::abs(pgon.pgon.ivect);
                tvect::V3<float> normal;
                if (ACAPI_3D_GetComponent(&vect) == NoError)
                    normal = {static_cast<float>(vect.vect.x), static_cast<float>(vect.vect.y),
                              static_cast<float>(vect.vect.z)};
                normal.Normalize();
                if (pgon.pgon.ivect < 0) normal = {-normal.x, -normal.y, -normal.z};
                const t3d::MeshPolygon& record = data.polygons[polygon];
                for (uint32_t c = 0; c < record.count; ++c) entries.SetCornerNormal(meshItem, polygon, c, &normal.x);

                if (walked) {
                    // Adding the polygon may have created edges, so the flags grow to match before
                    // they are indexed by edge number.
                    smoothEdges.resize(data.edges.size(), false);
                    for (uint32_t c = 0; c < record.count; ++c) {
                        const uint32_t edge = t3d::CornerEdge(data.corners[record.first + c]);
                        // An edge counts as smooth when the polygon is curved and the host marks
                        // that edge smooth. Two polygons sharing an edge write the same flag, and
                        // the later one decides.
                        smoothEdges[edge] =
                            (pgon.pgon.status & APIPgon_Curved) != 0 && c < cornerSmooth.size() && cornerSmooth[c];
                    }
                }

                entries.AddUVs(meshItem, record.count);
                for (uint32_t c = 0; c < record.count; ++c) {
                    tvect::V3<double> corner;
                    entries.CornerPosition(&corner, meshItem, polygon, c);
                    API_TexCoordPars pars;
                    // This is the host's polygon number, not the mesh's: every piece of a split
                    // polygon asks with the number of the polygon it came from.
                    pars.ipgon = j;
                    pars.surfacePoint = {corner.x, corner.y, corner.z};
                    API_UVCoord uv;
                    ACAPI_3D_GetTextureCoord(pars, &uv);
                    const float value[2] = {static_cast<float>(uv.u), static_cast<float>(uv.v)};
                    entries.SetCornerUV(meshItem, polygon, c, value);
                }
            }
        }
        if (!data.vertices.empty()) {
            // Edges added after the last walked polygon still lack a flag and count as hard.
            // Smoothing waits until here because it crosses from polygon to polygon and needs the
            // neighbours in place.
            smoothEdges.resize(data.edges.size(), false);
            SmoothHostNormals(data, smoothEdges);
        }
    }
}

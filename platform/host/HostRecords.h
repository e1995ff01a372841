// The host records that the add-on fills or reads: elements and their memos, parameters,
// attributes, library parts, storeys, libraries, the 3D model's components and matrices.
// The layouts are the stand-in's own; only the fields the add-on uses are present. Every
// record is plain data, so it can be zero-filled and held in host memory handles.
#pragma once

#include <array>
#include <cstdint>

#include "platform/gs/MemoryHandles.h"
#include "platform/host/AddOnInterface.h"
#include "platform/io/Location.h"

constexpr GSErrCode APIERR_NOSEL = static_cast<GSErrCode>(0x810600CE);  // nothing is selected
constexpr GSErrCode APIERR_BADNAME = static_cast<GSErrCode>(0x81060021);
constexpr GSErrCode APIERR_NAMEALREADYUSED = static_cast<GSErrCode>(0x810600B7);

struct API_Guid {
    std::array<uint8_t, 16> bytes{};
    friend bool operator==(const API_Guid&, const API_Guid&) = default;
};

// Element types (API_ObjectID, 6, is in AddOnInterface.h).
constexpr int32_t API_WallID = 1;
constexpr int32_t API_ColumnID = 2;
constexpr int32_t API_BeamID = 3;
constexpr int32_t API_LampID = 7;
constexpr int32_t API_SlabID = 8;
constexpr int32_t API_RoofID = 9;
constexpr int32_t API_MeshID = 10;

struct API_Coord {
    double x = 0, y = 0;
};
struct API_Coord3D {
    double x = 0, y = 0, z = 0;
};
struct API_RGBColor {
    double f_red = 0, f_green = 0, f_blue = 0;
};

struct API_Elem_Head {
    int16_t typeID = 0;
    API_Guid guid;
    bool hasMemo = false;
};

// The element record; the object fields serve objects and lamps.
struct API_Element {
    API_Elem_Head header;
    int16_t floorInd = 0;  // storey index
    double level = 0;      // elevation above the storey
    double angle = 0;      // about Z, radians
    bool reflected = false;
    double xRatio = 0, yRatio = 0;  // the A and B sizes
    int32_t libInd = 0;
    API_Coord pos;
    int16_t objectValue = 0;  // the 16-bit object field the object tool's default carries
};

// Parameter type codes.
constexpr int32_t APIParT_Integer = 1;
constexpr int32_t APIParT_Length = 2;
constexpr int32_t APIParT_Angle = 3;
constexpr int32_t APIParT_RealNum = 4;
constexpr int32_t APIParT_CString = 12;

struct API_AddParType {
    int32_t typeID = 0;
    int16_t index = 0;  // cleared by the add-on
    char name[32] = {};
    char16_t uDescname[64] = {};
    int16_t flags = 0;
    double value_real = 0;
    char16_t value_uStr[256] = {};
};

// A memo's parameter list is a handle of API_AddParType records.
struct API_ElementMemo {
    GSHandle params = nullptr;
};
constexpr uint64_t APIMemoMask_AddPars = 0x3FFFFFFFBFFFFFFFull;
constexpr uint64_t APIMemoMask_AddParsOnly = 4;  // an element change that replaces the parameter list only

// Parameter editing requests of ACAPI_Interface:
//   'OPAR' open:   par1 const API_ParamOwnerType*
//   'GPAR' get:    par1 API_GetParamsType* (its list handle is the caller's to free)
//   'CHGP' change: par1 const API_ChangeParamType*
//   'CPAR' close
struct API_ParamOwnerType {
    API_Guid guid;
    int32_t libInd = 0;
    int32_t typeID = 0;
};
struct API_GetParamsType {
    int32_t count = 0;
    GSHandle params = nullptr;
};
struct API_ChangeParamType {
    char name[32] = {};
    double realValue = 0;
    const char16_t* uStrValue = nullptr;  // set for a text parameter
};

// Attributes.
constexpr int16_t API_PenID = 1;
constexpr int16_t API_FilltypeID = 4;
constexpr int16_t API_MaterialID = 6;

// Fill kinds: 0 a hatch of lines, 1 a symbol fill, 2 solid, 3 an image fill, which has no
// 8-byte pattern of its own.
constexpr int16_t API_ImageFill = 3;
// The texture status bit of a material that has a texture.
constexpr int16_t API_TextureLinked = 0x1000;

// A texture: the file's path or name (empty: none), status flags and size.
struct API_Texture {
    char16_t fileName[256] = {};
    int16_t status = 0;
    double xSize = 0, ySize = 0;
};

struct API_Attr_Head {
    int16_t typeID = 0;
    int16_t index = 0;
    char name[256] = {};
    API_Guid guid;
    GS::UniString* uniStringNamePtr = nullptr;  // receives the Unicode name on a get
};

struct API_AttributeRecord {
    API_Attr_Head header;
    // Pens.
    API_RGBColor penColor;
    double penWidth = 0;                         // millimetres
    GS::UniString* penDescriptionPtr = nullptr;  // receives the description on a get
    // Fills.
    int16_t fillKind = 0;
    std::array<uint8_t, 8> fillPattern{};  // one byte per row, the top row first
    // Materials.
    int16_t ambientPc = 0, diffusePc = 0, specularPc = 0, transpPc = 0, shine = 0, emissionAtt = 0;
    API_RGBColor surfaceRGB, specularRGB, emissionRGB;
    API_Texture texture;
    int16_t materialFill = 0;  // the index of the fill the material's surface shows; 0 none
};

// Library parts.
constexpr int32_t APILib_ObjectID = 4;
constexpr int32_t APILib_LampID = 5;
constexpr int32_t APILib_PictID = 11;

// The version-26 record of 1344 bytes; the fields the add-on sets lie at the host's offsets.
struct API_LibPart {
    int32_t typeID = 0;
    int32_t index = 0;
    char16_t docu_UName[256] = {};  // offset 8
    char16_t file_UName[256] = {};  // offset 520
    uint8_t statusBytes[2] = {};    // offset 1032
    uint16_t placeFlags = 0;        // offset 1034
    int32_t ownerID = 0;            // offset 1036
    uint8_t reserved1[32] = {};
    IO::Location* location = nullptr;  // offset 1072; allocated by the host on a search or get; the caller deletes it
    uint8_t reserved2[132] = {};
    char parentUnID[128] = {};  // offset 1212
    uint8_t reserved3[4] = {};
};
static_assert(sizeof(API_LibPart) == 1344);

struct API_StoryType {
    int16_t index = 0;
    double level = 0;
};
// 'GSTO': par1 API_StoryInfo*; data is a handle of API_StoryType records, which the caller frees.
struct API_StoryInfo {
    int16_t firstStory = 0, lastStory = 0;
    GSHandle data = nullptr;
};

struct API_LibraryInfo {
    IO::Location location;
};

// The 3D model of an element.
struct API_ElemInfo3D {
    int32_t fbody = 0, lbody = 0;  // 1-based body indexes; lbody < fbody when there is none
};

constexpr int16_t API_BodyID = 1;
constexpr int16_t API_PgonID = 2;
constexpr int16_t API_PedgID = 3;
constexpr int16_t API_EdgeID = 4;
constexpr int16_t API_VertID = 5;
constexpr int16_t API_VectID = 6;
constexpr int16_t API_UmatID = 7;

// TRANMAT: a status word and 3 rows of 4 doubles, the fourth column the translation.
struct TRANMAT {
    int16_t status = 0;
    double tmx[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};

struct API_UMaterial {
    int16_t ambientPc = 0, diffusePc = 0, specularPc = 0, transpPc = 0, shine = 0;
    uint16_t emissionAtt = 0;
    API_RGBColor surfaceRGB, specularRGB, emissionRGB;
    int16_t attrIndex = 0;  // the project material it shows; 0 for none
    char16_t name[256] = {};
    API_Texture texture;
};

// One 3D component asked for by kind and 1-based index (the index counts within the
// body the last body query selected).
struct API_Component3D {
    int16_t typeID = 0;
    int32_t index = 0;
    struct {
        int32_t nPgon = 0, nVert = 0, iMaterial = 0;
        TRANMAT tranmat;
    } body;
    struct {
        double x = 0, y = 0, z = 0;
    } vert, vect;
    struct {
        int32_t status = 0, fpedg = 0, lpedg = 0, iumat = 0, ivect = 0;
    } pgon;
    struct {
        int32_t pedg = 0;
    } pedg;
    struct {
        int32_t vert1 = 0, vert2 = 0, status = 0;
    } edge;
    API_UMaterial umat;
};

constexpr int32_t APIPgon_Holes = 0x20;
constexpr int32_t APIPgon_Curved = 0x2;
constexpr int32_t APIEdge_Smooth = 0x2;

// 'GTEX': the texture coordinate of a point on a polygon.
struct API_TexCoordPars {
    int32_t ipgon = 0;
    API_Coord3D surfacePoint;
};
struct API_UVCoord {
    double u = 0, v = 0;
};

struct API_SelectionInfo {
    int32_t typeID = 0;  // 0: no selection
    int32_t sel_nElem = 0;
};

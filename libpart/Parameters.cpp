// The part's parameter records and the 'PARD' section built from them.
#include "libpart/Parameters.h"

#include <cstring>

#include "Src/achost/HostLibraryParts.h"
#include "libpart/GdlText.h"
#include "libpart/LibraryPartWriter.h"
#include "platform/host/LibPartInterface.h"

namespace {

// Builds the part's parameter records, has the host turn them into the 'PARD' section, and derives
// the scripts' pair list from the same records. WriteParameters allocates one cleared handle for
// this fixed number of records and fills it through a running count, so a further record needs a
// higher number here. The pair list is read from that handle before it is freed.
constexpr int32_t kRecordCount = 6;
constexpr int32_t APIParT_Title = 15;

void AddPair(std::string& list, const std::string& name)
{
    // The separator leads, so the list can follow directly on earlier arguments; the entry for A
    // reads "A",A on its own line.
    list += ",";
    list += GdlScript::Eol();
    list += "\"" + name + "\"," + name;
}

}  // namespace

namespace GdlScript {

std::string ParameterPairs(int32_t count, const API_AddParType* records)
{
    std::string list;
    for (const char* name : {"A", "B", "ZZYZX"}) AddPair(list, name);
    for (int32_t i = 0; records && i < count; ++i) {
        const int32_t type = records[i].typeID;
        // Titles (15) and the types 5 to 7 and 14 get no pair. The name is read only up to its
        // field's size, so one that fills the field without a zero byte is not overrun.
        if ((type >= 1 && type <= 4) || (type >= 8 && type <= 13))
            AddPair(list, std::string(records[i].name, strnlen(records[i].name, sizeof records[i].name)));
    }
    return list;
}

}  // namespace GdlScript

std::string LibraryPartWriter::WriteParameters(const API_LibPart& part, const SceneBox& box)
{
    GSHandle records = BMAllocateHandle(kRecordCount * static_cast<int32_t>(sizeof(API_AddParType)), ALLOCATE_CLEAR, 0);
    if (!records) return {};
    const double dx = box[3] - box[0], dy = box[4] - box[1], dz = box[5] - box[2];
    int16_t count = 0;
    achost::AppendParamRecord(records, count, APIParT_Title, 0, "_titleTransf", "Transforms");
    // A scale of 1 matches the sizes given below, which are the scene's own extents.
    for (const char* axis : {"X", "Y", "Z"})
        if (API_AddParType* record = achost::AppendParamRecord(
                records, count, APIParT_RealNum, 1, std::string("_scl") + axis, (std::string("Scale ") + axis).c_str()))
            record->value_real = 1.0;
    if (API_AddParType* record = achost::AppendParamRecord(records, count, APIParT_Integer, 128, "_trigger", "Trigger"))
        record->value_real = 0;
    if (API_AddParType* record = achost::AppendParamRecord(records, count, APIParT_Length, 0, "ZZYZX", "Height"))
        record->value_real = dz;

    GSHandle section = nullptr;
    // A and B have no record of their own; their values go to the host here as dx and dy.
    ACAPI_LibPart_GetSect_ParamDef(&part, records, dx, dy, &section);
    API_LibPartDetails details;
    details.bytes[1] = 0;
    details.bytes[5] = 1;
    ACAPI_LibPart_SetDetails_ParamDef(&part, section, &details);
    // Without a section from the host nothing is added, yet the pairs are still returned.
    if (section) {
        API_LibPartSectionHeader header;
        header.sectType = HostCode("PARD");
        ACAPI_LibPart_AddSectionHandle(&header, section, nullptr);
        BMKillHandle(&section);
    }
    const std::string pairs = GdlScript::ParameterPairs(count, reinterpret_cast<const API_AddParType*>(*records));
    BMKillHandle(&records);
    return pairs;
}

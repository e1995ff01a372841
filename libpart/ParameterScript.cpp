// The parameter script ('VLSC'): keeps the part's sizes and its scale parameters in step.
#include "libpart/GdlAddOnBlock.h"
#include "libpart/GdlText.h"
#include "libpart/LibraryPartWriter.h"
#include "platform/host/LibPartInterface.h"

using GdlScript::D;
using GdlScript::Line;

namespace {

// An extent of 0 has no scale to derive from the size: those relations are left out, so
// that the script never divides by zero.
std::string ScriptText(const LibraryPartWriter::SceneBox& box)
{
    const double dx = box[3] - box[0], dy = box[4] - box[1], dz = box[5] - box[2];
    std::string s;
    Line(s, "if GLOB_MODPAR_NAME = \"A\" then");
    // The scale is the size over the modelled extent: with a box 2 wide, setting A to 3 gives
    // _sclX 1.5.
    if (dx != 0) Line(s, "parameters _sclX=A/(" + D(dx) + ")");
    Line(s, "endif");
    Line(s, "if GLOB_MODPAR_NAME = \"B\" then");
    if (dy != 0) Line(s, "parameters _sclY=B/(" + D(dy) + ")");
    Line(s, "endif");
    Line(s, "if GLOB_MODPAR_NAME = \"ZZYZX\" then");
    if (dz != 0) {
        Line(s, "parameters _sclZ=ZZYZX/(" + D(dz) + ")");
        // Both levels follow the height from the scene's origin, not from the box's bottom: for z
        // from 1 to 3 and ZZYZX set to 4, the factor is 2 and the levels become 2 and 6. The
        // brackets keep a negative level's minus sign apart from the "*".
        Line(s, "parameters ac_bottomlevel=ZZYZX/(" + D(dz) + ")*(" + D(box[2]) + ")");
        Line(s, "parameters ac_toplevel=ZZYZX/(" + D(dz) + ")*(" + D(box[5]) + ")");
    }
    Line(s, "endif");
    Line(s, "if GLOB_MODPAR_NAME = \"_sclX\" then");
    // The way back from scale to size only multiplies, so it needs no test for a zero extent; A is
    // then simply 0.
    Line(s, "parameters A=(" + D(dx) + ")*_sclX");
    Line(s, "endif");
    Line(s, "if GLOB_MODPAR_NAME = \"_sclY\" then");
    Line(s, "parameters B=(" + D(dy) + ")*_sclY");
    Line(s, "endif");
    Line(s, "if GLOB_MODPAR_NAME = \"_sclZ\" then");
    Line(s, "parameters ZZYZX=(" + D(dz) + ")*_sclZ");
    Line(s, "parameters ac_bottomlevel=_sclZ*(" + D(box[2]) + ")");
    Line(s, "parameters ac_toplevel=_sclZ*(" + D(box[5]) + ")");
    Line(s, "endif");
    return s;
}

}  // namespace

std::string LibraryPartWriter::WriteParameterScript(const API_LibPart& part, const SceneBox& box, int16_t saveMode,
                                                    bool& written)
{
    // This comes first because it adds the 'PARD' section and returns the pair list that the
    // add-on block below needs.
    const std::string pairs = WriteParameters(part, box);
    const std::string script = ScriptText(box);
    std::string text;
    // Mode 1 stores the plain script; other modes wrap it in an add-on block with the pairs. The
    // caller gets the pairs either way.
    if (saveMode == 1)
        text = script;
    else
        GdlScript::AddOnBlockParameters(text, "tessaline_GDL", pairs, script);
    written = WriteTextSection(HostCode("VLSC"), 0, text);
    return pairs;
}

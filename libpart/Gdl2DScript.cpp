// The 2D script section: the plan view through the add-on, a filled box with hotspots
// as its fallback, and the floor picture placed over the box in every mode.
#include "libpart/GdlAddOnBlock.h"
#include "libpart/GdlMeshBody.h"
#include "libpart/GdlText.h"
#include "libpart/LibraryPartWriter.h"
#include "platform/host/LibPartInterface.h"

using GdlScript::D;
using GdlScript::I;
using GdlScript::Line;

uint32_t LibraryPartWriter::Write2DScript(int16_t saveMode, int16_t floorBorderPen, int16_t fillPen,
                                          int16_t fillBackgroundPen, const SceneBox& box, const std::string& pairList)
{
    const double minX = box[0], minY = box[1], maxX = box[3], maxY = box[4];
    API_LibPartSectionHeader header;
    header.sectType = HostCode("2DSC");
    // The text is written even when the host refused the begin: the write and end decide.
    ACAPI_LibPart_NewSection(&header);

    std::string text;
    Line(text, "DRAWINDEX 10");
    std::string fallback;
    Line(fallback, "MUL2 _sclX,_sclY");
    if (floorBorderPen != 0) Line(fallback, "PEN " + I(floorBorderPen));
    Line(fallback, "DEFINE EMPTY_FILL Tessaline_AirSpace");
    Line(fallback, "FILL Tessaline_AirSpace");
    Line(fallback, "POLY2_b 4," + I(floorBorderPen != 0 ? 7 : 6) + "," + I(fillPen) + "," + I(fillBackgroundPen) + "," +
                       D(minX) + "," + D(minY) + ",33," + D(minX) + "," + D(maxY) + ",33," + D(maxX) + "," + D(maxY) +
                       ",33," + D(maxX) + "," + D(minY) + ",33");
    GdlScript::Hotspots2D(fallback, minX, minY, maxX, maxY);
    Line(fallback, "HOTSPOT2 " + D((maxX + minX) * 0.5) + "," + D((maxY + minY) * 0.5));
    if (saveMode == 1) {
        text += fallback;
    } else {
        Line(fallback, "DEL 1");
        GdlScript::AddOnBlock2D(text, "tessaline_GDL", pairList, fallback);
        Line(text, "MUL2 _sclX,_sclY");
    }
    Line(text, "ADD2 " + D(minX) + "," + D(minY));
    Line(text, "DRAWINDEX 20");
    Line(text, "PICTURE2{2} 1," + D(maxX - minX) + "," + D(maxY - minY) + ",1");
    Line(text, "DEL 1");
    Line(text, "FRAGMENT2 ALL,0");

    const bool written = text.size() <= INT32_MAX &&
                         ACAPI_LibPart_WriteSection(static_cast<int32_t>(text.size()), text.data()) == NoError;
    const bool ended = ACAPI_LibPart_EndSection() == NoError;
    return written && ended ? static_cast<uint32_t>(text.size()) : 0;
}

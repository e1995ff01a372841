// The toolbar's update command: the active scene written again into its library part, the
// Object tool's default and the placed instances of the part refreshed in one host command,
// and the user told whether all of it worked.
#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/PageOptions.h"
#include "Src/achost/HostLibraryParts.h"
#include "Src/achost/HostObjectTool.h"
#include "Src/achost/HostObjects.h"
#include "Src/achost/HostText.h"
#include "foundation/NumberText.h"
#include "foundation/Paths.h"
#include "libpart/GdlHandler.h"
#include "libpart/te3d/Scene.h"

namespace ui {

namespace {

// The GDL handler serves the part's file afresh: the entries of "<name>.gsm", the host's
// usual part file, and of the file the host lists the part under when it names it otherwise.
void MarkPartFileUsed(const std::string& name)
{
    lib::TessalineGDLHandler* handler = plugin::Globals::Instance().bridge.gdlHandler;
    if (!handler) return;
    const std::string usual = name + ".gsm";
    handler->Invalidate(usual);
    const std::string path = achost::LibraryPartFilePath(achost::ToUniString(name), false);
    if (const std::string listed = tutil::FileName(path, false); !listed.empty() && listed != usual)
        handler->Invalidate(listed);
}

// Each placed object of the part that has the "_sclZ" parameter gets "_trigger" set to 0,
// after which the host evaluates it again with the new part. Why any of it failed; empty
// when all went through.
std::string RefreshPlacedObjects(const std::string& name, int32_t partIndex)
{
    GSErrCode listed = NoError;
    const std::vector<API_Guid> objects = achost::PlacedObjects(listed);
    int32_t refused = 0;
    const GSErrCode ran = achost::RunUndoableCommand("\"" + name + "\" updated (NO UNDO)", [&]() -> GSErrCode {
        if (listed != NoError) return NoError;
        for (const API_Guid& guid : objects) {
            API_Element element;
            if (!achost::GetElement(guid, element) || element.libInd != partIndex) continue;
            double scaleZ = 0;
            if (!achost::ObjectParameterValue(element, "_sclZ", scaleZ)) continue;
            if (!achost::SetObjectParameter(element, "_trigger", 0, "")) ++refused;
        }
        return NoError;
    });
    if (listed != NoError) return "The host did not list the placed objects, so they still show the old part.";
    if (ran != NoError) return "The host refused the update command, so the placed objects still show the old part.";
    if (refused > 0)
        return "The host refused to refresh " + tutil::IntToText(refused) +
               " placed object(s), which still show the old part.";
    return {};
}

}  // namespace

void PageOptions::UpdateLibraryObject()
{
    te3d::Scene* scene = ActiveScene();
    if (!scene) return;
    const std::string name = scene->GetName();
    archiCad::ui::UIContext& context = archiCad::ui::UIContext::Get();
    // The handler's entries are marked before the part is written again.
    MarkPartFileUsed(name);
    API_LibPart part;
    if (!WriteLibraryPart(*scene, part)) {
        context.AlertType1("Tessaline", "The Library object \"" + name + "\" could not be updated!",
                           "The library part could not be written; the placed objects still show the old part.", "OK");
        return PostChangeEvents();
    }
    // The written part as the host lists it.
    const int32_t index = achost::FindLibraryPartIndex(achost::ToUniString(name), false);
    if (API_Element tool; index > 0 && achost::GetObjectToolDefault(tool) == NoError && tool.libInd == index)
        achost::SetObjectToolDefault(index, PageOptions::kObjectToolValue);
    if (const std::string failure = RefreshPlacedObjects(name, index); failure.empty())
        context.AlertType3("Tessaline", "The Library object has been updated!", "", "OK");
    else
        context.AlertType1("Tessaline", "The Library object \"" + name + "\" was written, but not fully updated!",
                           failure, "OK");
    PostChangeEvents();
}

}  // namespace ui

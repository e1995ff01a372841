// Small export scenes for the GDL tests: locators under a scene, box meshes with an
// optional material, built the way the loaders link them.
#pragma once

#include <atomic>
#include <memory>

#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "t3d/GeomPart.h"
#include "t3d/Locator.h"

namespace gdltest {

inline t3d::Locator* AddLocator(te3d::Scene& scene, t3d::ItemX& parent)
{
    auto* locator = new t3d::Locator;
    scene.AddComponent(locator);
    // AddBoxMesh links its mesh under the name "Geometry", so the slot has to exist by then. The
    // check avoids adding it twice.
    if (!locator->FindDestSlot("Geometry")) locator->AddDestSlot("Geometry");
    t3d::ItemX::LinkSlots(&parent, "parent", locator, "children");
    return locator;
}

inline te3d::Mesh* AddBoxMesh(te3d::Scene& scene, t3d::Locator& locator, const tvect::V3<double>& min,
                              const tvect::V3<double>& max, t3d::Material* material = nullptr)
{
    auto* mesh = new te3d::Mesh;
    // The box goes into group 0, which is the index of the single geometry part added next.
    mesh->data.AddBox(min, max, 0);
    auto* part = new t3d::GeomPart;
    mesh->AddComponent(part);
    // Runs once both the box and its part are in place, so that the rebuild works on the complete
    // mesh.
    mesh->Rebuild();
    if (material != nullptr) part->SetMaterial(material);
    scene.AddComponent(mesh);
    t3d::ItemX::LinkSlots(&locator, "Locator", mesh, "Geometry");
    return mesh;
}

inline te3d::Material* AddMaterial(te3d::Scene& scene, const char* name)
{
    auto* material = new te3d::Material;
    scene.AddComponent(material);
    material->SetName(name);
    return material;
}

}  // namespace gdltest

#include <cstring>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "libpart/GdlHandler.h"
#include "libpart/GdlOutput.h"
#include "libpart/GdlOutputCallback.h"
#include "libpart/GdlSceneCache.h"
#include "platform/standin/GdlRecording.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"
#include "tests/common/SceneClassRegistration.h"

namespace gdltest {

// The scene document as the handler sees it: scenes by part name, with call counts.
struct SceneShelf {
    // Plain pointers that the shelf does not own: neither Find nor Close deletes a scene, so
    // whoever fills the map also sees to their lifetime.
    std::map<std::string, te3d::Scene*> scenes;
    std::atomic<int> finds{0};
    std::atomic<int> closes{0};

    static SceneShelf& Get()
    {
        // One shared instance, because Find and Close are installed as plain function pointers and
        // have no object of their own to keep state in.
        static SceneShelf shelf;
        return shelf;
    }
    static te3d::Scene* Find(const std::string& name, int32_t)
    {
        // Counts before the lookup, so a request for an unknown part, which returns null, is
        // counted too.
        ++Get().finds;
        const auto it = Get().scenes.find(name);
        return it != Get().scenes.end() ? it->second : nullptr;
    }
    static void Close(te3d::Scene*) { ++Get().closes; }
};

inline API_AddParType Param(const char* name, int32_t typeID, double value)
{
    API_AddParType p;
    p.typeID = typeID;
    std::strncpy(p.name, name, sizeof p.name - 1);
    p.value_real = value;
    return p;
}

// A host with one library part "Box.gsm" of the written part's parameters, a handler,
// and requests made as the GDL extension makes them.
class GdlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tsltest::RegisterSceneClasses(); }
    void SetUp() override
    {
        // Clears what an earlier test may have left before the host is installed and filled.
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        host::HostLibraryPart part;
        part.documentName = "Box";
        part.fileName = "Box.gsm";
        part.path = "C:\\Lib\\Box.gsm";
        for (const char* name : {"A", "B", "ZZYZX", "ac_bottomlevel", "ac_toplevel"})
            part.parameters.push_back(Param(name, APIParT_Length, 1));
        for (const char* name : {"_sclX", "_sclY", "_sclZ"}) part.parameters.push_back(Param(name, APIParT_RealNum, 1));
        for (const char* name : {"_rotX", "_rotY"}) part.parameters.push_back(Param(name, APIParT_Angle, 0));
        part.parameters.push_back(Param("_trigger", APIParT_Integer, 0));
        part.parameters.push_back(Param("mat", APIParT_Integer, 3));
        host::HostProject::Get().libraryParts.push_back(part);
        // A copy, so both parts have the same parameters and the same path; document name and file
        // name tell them apart. Box has to go in first, since IndexOf reads libraryParts[0].
        host::HostLibraryPart other = part;
        other.documentName = "Other";
        other.fileName = "Other.gsm";
        host::HostProject::Get().libraryParts.push_back(other);
        SceneShelf::Get().scenes.clear();
        SceneShelf::Get().finds = 0;
        SceneShelf::Get().closes = 0;
        lib::InstallGdlSceneSource({&SceneShelf::Find, &SceneShelf::Close});
    }
    void TearDown() override
    {
        // The handler is cleared while the shelf is still the scene source, so scenes it closes
        // now still go through SceneShelf::Close. The host goes last.
        handler.Clear();
        lib::InstallGdlSceneSource({});
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Uninstall();
    }

    // Index of a parameter of "Box.gsm".
    static int32_t IndexOf(const std::string& name)
    {
        // The index follows the order of the push_back calls in SetUp: "A" is 0, "_sclX" is 5 and
        // "mat" is 11. An unknown name gives -1.
        const auto& list = host::HostProject::Get().libraryParts[0].parameters;
        for (size_t i = 0; i < list.size(); ++i)
            if (name == list[i].name) return static_cast<int32_t>(i);
        return -1;
    }

    // One OUTPUT call: 2D (script type 2), 3D (3) or parameter script (5, with `changed`),
    // in context 2 for 2D and 3 otherwise unless given,
    // with the parameter pairs after GLOB_PARAMLIST.
    int Call(host::GdlOutputRecorder& recorder, host::GdlOutputRecorder::Request kind,
             const std::map<std::string, double>& values = {}, const std::string& file = "Box.gsm",
             int32_t context = -1, const std::string& changed = "", const TRANMAT* transformation = nullptr,
             lib::TessalineGDLHandler* target = nullptr)
    {
        host::GdlArgumentList list;
        // A negative context asks for the default: 3 for a 3D request, and 2 for both the 2D and
        // the parameter script request.
        if (context < 0)  // the floor plan, or the 3D window
            context = kind == host::GdlOutputRecorder::request3D ? 3 : 2;
        list.AddInteger("GLOB_CONTEXT", context);
        list.AddText("GLOB_INTGUID", "");
        list.AddInteger("GLOB_SCRIPT_TYPE", kind == host::GdlOutputRecorder::requestParameters ? 5
                                            : kind == host::GdlOutputRecorder::request2D       ? 2
                                                                                               : 3);
        list.AddText("gsmFileName", file);
        // Has to come before GLOB_PARAMLIST, because what follows that marker is read as parameter
        // pairs.
        if (kind == host::GdlOutputRecorder::requestParameters) list.AddText("GLOB_MODPAR_NAME", changed);
        list.AddText("GLOB_PARAMLIST", "Y");
        // The map yields its names sorted, not in the order of the part's parameters, and each
        // value is sent as a real, even for an integer parameter such as "mat".
        for (const auto& [name, value] : values) list.AddReal(name, value);
        const TRANMAT identity = GdlOutput::IdentityTransformation();
        GDLOutputInterface& out = recorder.Begin(kind);
        // The callback gets raw pointers into the list and to the local identity matrix, so both
        // must live until it returns and nothing may be added to the list once data() is taken.
        // Its result goes back to the test unchanged.
        return GdlOutputCallback(target != nullptr ? target : &handler, list.arguments.data(), list.arguments.size(),
                                 list.texts.data(), list.texts.size(), &out,
                                 transformation != nullptr ? transformation : &identity, 11, 2, 0, 9, 15, 16, true);
    }

    // GoogleTest makes a new fixture object for each test, so no handler state passes from one to
    // the next. A test that needs a second handler passes it to Call as target.
    lib::TessalineGDLHandler handler;
};

}  // namespace gdltest

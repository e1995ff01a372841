// Test helpers of the batch import: model files made in the test's folder, the alerts the
// stand-in host showed, and a written part drawn as the host's 3D script asks for it,
// through the GDL entry of the bridge record.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "Src/Globals.h"
#include "Src/OverwriteOrRename.h"
#include "libpart/GdlOutputCallback.h"
#include "platform/host/GdlQuery.h"
#include "platform/standin/GdlRecording.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/StandInHost.h"

namespace tsltest {

// A tetrahedron: four triangles, no material file.
constexpr const char* kTetrahedronObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\nf 1 4 3\nf 2 3 4\n";

// A batch starts with no queued or recorded overwrite-or-rename answers.
class BatchTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ui::PageOverwriteOrRename::Reset();
    }
    void TearDown() override
    {
        ui::PageOverwriteOrRename::Reset();
        EditorTest::TearDown();
    }
    // The textured cube as `<subFolder>/<name>.obj`, beside its material file and texture.
    std::string CubeNamed(const std::string& name, const std::string& subFolder = "") const
    {
        const std::filesystem::path models = std::string(TSL_TEST_DATA) + "/models";
        const std::filesystem::path target = folder_ / subFolder;
        std::filesystem::create_directories(target);
        std::error_code ignored;
        for (const char* file : {"cube.mtl", "checker.tga"})
            std::filesystem::copy_file(models / file, target / file, std::filesystem::copy_options::skip_existing,
                                       ignored);
        std::filesystem::copy_file(models / "cube.obj", target / (name + ".obj"));
        return win::FromHostPath((target / (name + ".obj")).string());
    }
    // A model file of that text as `<subFolder>/<file>`.
    std::string ModelText(const std::string& file, const std::string& text, const std::string& subFolder = "") const
    {
        const std::filesystem::path target = folder_ / subFolder;
        std::filesystem::create_directories(target);
        std::ofstream(target / file, std::ios::binary) << text;
        return win::FromHostPath((target / file).string());
    }
    static std::vector<host::AlertRecord> Alerts() { return host::StandInHost::Get().Alerts(); }
    static std::vector<std::string> InfoTitles()
    {
        std::vector<std::string> titles;
        for (const host::AlertRecord& alert : Alerts()) titles.push_back(alert.title + ": " + alert.largeText);
        return titles;
    }
    // The smaller text of the batch's closing box.
    static std::string FinalReport()
    {
        const std::vector<host::AlertRecord> alerts = Alerts();
        if (alerts.empty() || alerts.back().largeText != "Batch Import Finished.") return "<no closing box>";
        return alerts.back().smallText;
    }

    // The parts of the library folder as the project's library parts, as the host loads them.
    static void LoadLibrary()
    {
        host::HostProject& project = host::HostProject::Get();
        project.libraryParts.clear();
        const host::StandInHost& standIn = host::StandInHost::Get();
        const std::vector<std::string> names = standIn.LibraryPartNames();
        for (size_t i = 0; i < names.size(); ++i) {
            host::HostLibraryPart part;
            part.path = win::FromHostPath(standIn.LibraryPartPath(static_cast<int32_t>(i) + 1));
            part.fileName = part.documentName = names[i] + ".tlp";
            project.libraryParts.push_back(part);
        }
    }
    // The polygons of the part's 3D answer; -1 when the add-on could not answer.
    static int DrawnPolygons(const std::string& name)
    {
        LoadLibrary();
        host::GdlArgumentList list;
        list.AddInteger("GLOB_CONTEXT", 3);
        list.AddText("GLOB_INTGUID", "");
        list.AddInteger("GLOB_SCRIPT_TYPE", 3);
        list.AddText("gsmFileName", name + ".tlp");
        const Bridge& bridge = plugin::Globals::Instance().bridge;
        const auto entry = reinterpret_cast<decltype(&GdlOutputCallback)>(bridge.gdlOutputEntry);
        if (!entry || !bridge.gdlHandler) return -1;
        host::GdlOutputRecorder recorder;
        const GDLOutputInterface& output = recorder.Begin(host::GdlOutputRecorder::request3D);
        const TRANMAT identity;
        if (entry(bridge.gdlHandler, list.arguments.data(), list.arguments.size(), list.texts.data(), list.texts.size(),
                  &output, &identity, 0, 0, 0, 0, 0, 0, true) != 0)
            return -1;
        int polygons = 0;
        for (const host::GdlRecording::Group& group : recorder.recording.groups)
            for (const host::GdlRecording::Body& body : group.bodies)
                polygons += static_cast<int>(body.polygons.size());
        return polygons;
    }
};

}  // namespace tsltest

// Drawing the written parts back through the GDL extension module.
#include "tools/host/PartEvaluation.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "platform/gs/UniString.h"
#include "platform/standin/GdlRecording.h"
#include "platform/standin/HostProject.h"
#include "platform/standin/LibraryPartFile.h"
#include "platform/standin/StandInHost.h"
#include "platform/win/WinFiles.h"
#include "tools/host/PartDrawing.h"
#include "tools/host/PartDrawingLines.h"
#include "tools/host/PartPictures.h"
#include "tools/host/PartScripts.h"

namespace tessaline_host {

namespace {

// Draws the library's parts again, writes the results to a folder and gives each drawn part a line
// of figures. The parts are first loaded into the shared project; then each file is read again,
// its scripts are run, its contour lines join the plan, and the recordings go out as OBJ and SVG.
// The 3D figures are gathered body by body, each widening the bounding box, and turned into text
// at the end. A part that cannot be read or run makes the final answer false, but the loop goes on
// to the next one.
struct Summary {
    size_t meshes = 0, polygons = 0, materials = 0, textures = 0;
    double low[3], high[3];
    Summary()
    {
        // The box starts inside out, so the first vertex sets both ends, and a low end still above
        // the high one means that no vertex came.
        for (int i = 0; i < 3; ++i) {
            low[i] = std::numeric_limits<double>::max();
            // lowest() is the most negative double; min() would be the smallest positive one and
            // would spoil boxes that lie below zero.
            high[i] = std::numeric_limits<double>::lowest();
        }
    }
    // Without a `place` the vertices are taken as they stand. A body counts again for each call,
    // so a group placed twice gives its meshes and polygons twice.
    void Add(const host::GdlRecording::Body& body, const TRANMAT* place)
    {
        ++meshes;
        polygons += body.polygons.size();
        for (const host::GdlRecording::Vertex& v : body.vertices) {
            double p[3] = {v.x, v.y, v.z};
            if (place) {
                // The matrix holds three rows of four, the shift last in each. With a first row of
                // 1 0 0 5, a vertex at x = 2 lands at 7. The sums read `v`, not `p`, because `p`
                // is overwritten row by row.
                const double* m = place->tmx;
                for (int r = 0; r < 3; ++r)
                    p[r] = m[4 * r] * v.x + m[4 * r + 1] * v.y + m[4 * r + 2] * v.z + m[4 * r + 3];
            }
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], p[i]);
                high[i] = std::max(high[i], p[i]);
            }
        }
    }
    // A part whose drawing wrote to the session report is marked damaged.
    std::string Text(const std::string& name, bool damaged) const
    {
        // Rounded as printed, so that a coordinate a hair below zero does not print as -0.0000.
        const auto shown = [](double value) {
            // For -0.00001 the rounding gives -0.0, which equals 0.0 and so is replaced by the
            // plain zero.
            const double rounded = std::round(value * 1e4) / 1e4;
            return rounded == 0.0 ? 0.0 : rounded;
        };
        char box[256] = "empty";
        // Bodies without vertices leave the box inside out, and the text then stays "empty"
        // although meshes are counted.
        if (meshes > 0 && low[0] <= high[0])
            std::snprintf(box, sizeof box, "(%.4f %.4f %.4f) - (%.4f %.4f %.4f) m", shown(low[0]), shown(low[1]),
                          shown(low[2]), shown(high[0]), shown(high[1]), shown(high[2]));
        std::ostringstream out;
        out << name << (damaged ? " (damaged)" : "") << ": meshes " << meshes << ", polygons " << polygons
            << ", materials " << materials << ", textures " << textures << ", bounding box " << box;
        return out.str();
    }
};

Summary Summarise(const host::GdlRecording& recording)
{
    Summary summary;
    // Groups are found by comparing the bytes of their guid; a group that no placement names adds
    // no mesh and does not widen the box.
    for (const host::GdlRecording::Placement& placement : recording.placements)
        for (const host::GdlRecording::Group& group : recording.groups)
            if (std::memcmp(&group.guid, &placement.guid, sizeof group.guid) == 0)
                for (const host::GdlRecording::Body& body : group.bodies) summary.Add(body, &placement.transformation);
    for (const host::GdlRecording::Body& body : recording.looseBodies) summary.Add(body, nullptr);
    // The materials the drawn polygons use, by the index their definition answered: a
    // script's own default material that no polygon takes is not counted.
    std::set<int32_t> used;
    const auto use = [&](const host::GdlRecording::Body& body) {
        for (const host::GdlRecording::Polygon& polygon : body.polygons) used.insert(polygon.material);
    };
    for (const host::GdlRecording::Group& group : recording.groups)
        for (const host::GdlRecording::Body& body : group.bodies) use(body);
    for (const host::GdlRecording::Body& body : recording.looseBodies) use(body);
    // A set, so that a shared texture counts once: two used materials with the same texture give
    // materials 2, textures 1.
    std::set<std::string> textures;
    for (const host::GdlRecording::Material& material : recording.materials) {
        if (material.index == 0 || used.count(material.index) == 0) continue;
        ++summary.materials;
        if (!material.texture.empty()) textures.insert(material.texture);
    }
    summary.textures = textures.size();
    return summary;
}

// The parts of the library folder become the project's library parts, in the library's
// index order, as the host loads its libraries.
void LoadLibrary()
{
    host::HostProject& project = host::HostProject::Get();
    // Emptied first, so that a second evaluation does not list the parts twice.
    project.libraryParts.clear();
    const host::StandInHost& standIn = host::StandInHost::Get();
    const std::vector<std::string> names = standIn.LibraryPartNames();
    for (size_t i = 0; i < names.size(); ++i) {
        host::HostLibraryPart part;
        // The library counts its parts from 1 while `names` starts at 0, hence the added one.
        const std::string hostPath = standIn.LibraryPartPath(static_cast<int32_t>(i) + 1);
        part.path = win::FromHostPath(hostPath);
        part.fileName = part.documentName = names[i] + ".tlp";
        host::LibraryPartFile file;
        PartParameters parameters;
        // A part that cannot be read is still added below; leaving it out would shift the index of
        // each part after it.
        if (!file.Read(hostPath) || !ReadParameters(file, parameters))
            std::printf("evaluation: the parameters of %s cannot be read\n", names[i].c_str());
        part.a = parameters.a;
        part.b = parameters.b;
        part.parameters = parameters.records;
        project.libraryParts.push_back(part);
    }
}

// The texts a 3D script wrote (a fallback's warning), when it wrote any.
std::string ModelTexts(const host::GdlScriptRecorder& model)
{
    std::string text;
    // The first text brings the heading and later ones only a space: a and b give `, texts "a"
    // "b"`.
    for (const gdl::Text& written : model.texts) text += (text.empty() ? ", texts \"" : " \"") + written.text + "\"";
    return text;
}

// The 2D result: the filled polygons, hotspots and contour lines drawn, and whether the
// part's picture was placed.
std::string PlanText(const host::GdlScriptRecorder& plan)
{
    const host::GdlRecording& r = plan.recording;
    return "; 2D: polygons " + std::to_string(r.fills.size()) + ", hotspots " + std::to_string(r.hotspots2D.size()) +
           ", " + std::to_string(r.lines2D.size()) + " contour lines" +
           (plan.pictures.empty() ? ", no picture" : ", picture placed");
}

}  // namespace

bool EvaluateLibraryParts(const GDLExtensionFunctions* extension, const std::string& outFolder)
{
    std::error_code code;
    std::filesystem::create_directories(outFolder, code);
    std::ofstream summaryFile(std::filesystem::path(outFolder) / "summary.txt", std::ios::binary);
    LoadLibrary();
    const host::StandInHost& standIn = host::StandInHost::Get();
    const std::vector<std::string> names = standIn.LibraryPartNames();
    // The folder's error code is not looked at, because a folder that could not be made shows here
    // as a stream that did not open. An empty library also counts as a failure.
    bool drawn = !names.empty() && summaryFile.good();
    if (names.empty()) std::printf("evaluation: the library holds no parts\n");
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        host::LibraryPartFile file;
        if (!file.Read(standIn.LibraryPartPath(static_cast<int32_t>(i) + 1))) {
            std::printf("evaluation: the part file of %s cannot be read\n", name.c_str());
            drawn = false;
            continue;
        }
        PartParameters parameters;
        // LoadLibrary has already printed a failure to read the parameters, so the answer is not
        // looked at again.
        ReadParameters(file, parameters);
        // Taken before the drawing and compared after the files are written: 4 lines before and 6
        // after mark the part as damaged. The mark alone does not change the function's answer.
        const size_t reportLines = standIn.ReportLines().size();
        PartDrawing drawing;
        DrawPart(ReadScripts(file), parameters, name + ".tlp", extension, drawing);
        for (const std::string& error : drawing.errors)
            std::printf("evaluation: %s: %s\n", name.c_str(), error.c_str());
        // A part with a script error gets neither files nor a summary line.
        if (!drawing.errors.empty()) {
            drawn = false;
            continue;
        }
        std::string drawingError;
        // This has to come before the SVG is written, as it adds to the plan's recording. A
        // drawing that cannot be read is only printed; the part goes on without its contour lines.
        if (!PlaceDrawingLines(file, drawing.plan, drawingError))
            std::printf("evaluation: %s: %s\n", name.c_str(), drawingError.c_str());
        // The endings are appended to the text of this path instead of replacing an extension, so
        // a part named "Tap.v2" keeps its full name in "Tap.v2.obj".
        const std::filesystem::path base = std::filesystem::path(outFolder) / name;
        // When the OBJ cannot be written, the SVG is not tried.
        const bool written = drawing.model.recording.WriteObj(base.string() + ".obj") &&
                             drawing.plan.recording.WriteSvg(base.string() + ".svg");
        const bool damaged = standIn.ReportLines().size() > reportLines;
        const PartPicturesResult pictures = WritePartPictures(file, base.string());
        for (const std::string& error : pictures.errors)
            std::printf("evaluation: %s: %s\n", name.c_str(), error.c_str());
        const std::string line = Summarise(drawing.model.recording).Text(name, damaged) + ModelTexts(drawing.model) +
                                 PlanText(drawing.plan) + pictures.text + "\n";
        std::printf("%s", line.c_str());
        summaryFile << line;
        // The summary line is already out by now, so a part that fails here keeps its figures in
        // the file. When both reasons hold, only the unanswered statements are named.
        if (drawing.unanswered > 0 || !written) {
            std::printf("evaluation: %s %s\n", name.c_str(),
                        drawing.unanswered > 0 ? "was not answered by the add-on" : "OBJ or SVG not written");
            drawn = false;
        }
        if (!pictures.written) drawn = false;
    }
    // A failed write stays in the stream's state, so this look also catches one from an earlier
    // part's line.
    return drawn && summaryFile.good();
}

}  // namespace tessaline_host

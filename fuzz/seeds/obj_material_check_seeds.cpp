// Seeds of obj_material_check: the cube of the fixtures with its material library, its
// "mtllib" line naming the library where the input puts it, a missing one, a path into a
// folder and several libraries, each under the switches the built-in loader passes and
// under the others.
#include <string>

#include "fuzz/ObjMaterialCheckInput.h"
#include "fuzz/seeds/SeedFiles.h"

namespace {

// The cube's OBJ file with its "mtllib" line replaced.
std::string CubeNaming(const std::string& obj, const std::string& mtllibLines)
{
    const size_t end = obj.find('\n');
    return mtllibLines + obj.substr(end == std::string::npos ? obj.size() : end + 1);
}

}  // namespace

int main(int argc, char** argv)
{
    using tslfuzz::MtlPlace;
    const auto folder = tslfuzz::SeedFolder(argc, argv);
    const std::string obj = tslfuzz::ReadFixture("models/cube.obj");
    const std::string mtl = tslfuzz::ReadFixture("models/cube.mtl");
    const struct {
        const char* name;
        std::string obj;
        MtlPlace place;
    } files[] = {
        {"as-shipped", obj, MtlPlace::beside},
        {"beside", CubeNaming(obj, "mtllib materials.mtl\n"), MtlPlace::beside},
        {"same-named", CubeNaming(obj, "mtllib other.mtl\n"), MtlPlace::sameNamed},
        {"sub-folder", CubeNaming(obj, "mtllib\tlib\\materials.mtl\n"), MtlPlace::subFolder},
        {"by-name", CubeNaming(obj, "mtllib far/away/materials.mtl\n"), MtlPlace::beside},
        {"missing", CubeNaming(obj, "mtllib missing.mtl\n"), MtlPlace::none},
        {"several", CubeNaming(obj, "mtllib materials.mtl\r\n  mtllib   missing.mtl  \nmtllibx.mtl\n"),
         MtlPlace::beside},
        {"none", CubeNaming(obj, ""), MtlPlace::none},
    };
    // The built-in loader's switches first: not as written, beside the file, by name, skip.
    const struct {
        const char* name;
        bool asWritten, beside, byName, skip;
    } switches[] = {{"loader", false, true, true, true}, {"as-written", true, false, false, false}};
    for (const auto& file : files)
        for (const auto& s : switches)
            tslfuzz::WriteSeed(folder, std::string(file.name) + "-" + s.name,
                               std::string(1, static_cast<char>(tslfuzz::ObjCheckControlByte(
                                                  s.asWritten, s.beside, s.byName, s.skip, file.place))) +
                                   file.obj + std::string(tslfuzz::kMtlMarker) + mtl);
    return 0;
}

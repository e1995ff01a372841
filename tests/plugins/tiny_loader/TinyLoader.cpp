// A loader plug-in for the tests: the "tiny" text format, one mesh per file, built only
// through the callback table. Lines, after a first line "tiny":
//   unit <metres per unit>        up <orientation>
//   material <name> <transparency>   (later faces use it)
//   texture <path>                   (a texture of the scene)
//   v <x> <y> <z>                 f <vertex> <vertex> <vertex> ...   (1-based)
// Anything else, an index out of range or a file above 1 MiB fails the open.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "import/LoaderCallbackTable.h"
#include "import/LoaderPluginInterface.h"
#include "platform/win/WinFiles.h"

namespace {

// Reads a small text model into memory and hands it to the host's scene through the callback
// table. pluginMain registers four functions that share one TinyFile: Open parses the file and
// returns the object as the handle, Count and Load read it, and Close deletes it. Load uses the
// table and scene pointers that Open stored, so both must stay valid until Load has run. Nothing
// reaches the scene before Load, so a file that fails to parse leaves the scene untouched.
constexpr std::streamoff kMaxFileSize = 1 << 20;

struct TinyFace {
    std::vector<uint32_t> vertices;  // 0-based
    // Index into TinyFile::materials, or -1 for a face that comes before the first material line.
    int32_t material = -1;
};

struct TinyMaterial {
    std::string name;
    float transparency = 0;
};

struct TinyFile {
    // Borrowed from the host along with the scene; Close deletes neither.
    LoaderCallbackTable* callbacks = nullptr;
    LoaderItem* scene = nullptr;
    std::string name;
    // These record whether the file gave the value, so that Load can leave the host's scale and
    // orientation alone when it did not.
    bool hasUnit = false, hasUp = false;
    double unit = 1;
    int16_t up = 0;
    std::vector<double> positions;  // three per vertex
    std::vector<TinyFace> faces;
    std::vector<TinyMaterial> materials;
    std::vector<std::string> textures;
};

// Opens the file positioned at its end so that tellg gives the size, then reads it all in one
// call. A file of exactly 1 MiB is accepted, and a short read counts as failure.
bool ReadFile(const std::string& hostPath, std::string& text)
{
    std::ifstream in(hostPath, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize) return false;
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(text.data(), size));
}

// Handles one line and returns false for anything that must fail the open. Blank lines and lines
// starting with # are accepted and skipped.
bool ParseLine(TinyFile& file, const std::string& line)
{
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword) || keyword[0] == '#') return true;
    // Stores and returns the same result, so a missing or malformed number fails the open.
    if (keyword == "unit") return file.hasUnit = static_cast<bool>(words >> file.unit);
    if (keyword == "up") return file.hasUp = static_cast<bool>(words >> file.up);
    if (keyword == "material") {
        TinyMaterial material;
        if (!(words >> material.name >> material.transparency)) return false;
        file.materials.push_back(material);
        return true;
    }
    if (keyword == "texture") {
        std::string path;
        // Takes the rest of the line after the leading blanks, so a path may contain spaces.
        std::getline(words >> std::ws, path);
        if (path.empty()) return false;
        file.textures.push_back(path);
        return true;
    }
    if (keyword == "v") {
        double x, y, z;
        if (!(words >> x >> y >> z)) return false;
        file.positions.insert(file.positions.end(), {x, y, z});
        return true;
    }
    if (keyword == "f") {
        TinyFace face;
        // The latest material applies: with none read yet this is 0 - 1 = -1, and after two it is
        // 1.
        face.material = static_cast<int32_t>(file.materials.size()) - 1;
        // Counts only the vertices read so far, so a face cannot refer to a later one. Four v
        // lines give 12 numbers, hence valid indexes 1 to 4.
        const size_t vertexCount = file.positions.size() / 3;
        uint64_t index;
        while (words >> index) {
            if (index == 0 || index > vertexCount) return false;
            face.vertices.push_back(static_cast<uint32_t>(index - 1));
        }
        // The loop above stops at the end of the line and also at a word that is not a number;
        // only the first leaves eof set, so "f 1 2 3 x" is refused.
        if (!words.eof() || face.vertices.size() < 3) return false;
        file.faces.push_back(std::move(face));
        return true;
    }
    return false;
}

// The first line only has to begin with "tiny". Parsing stops at the first bad line and leaves the
// TinyFile partly filled, which Open then discards.
bool Parse(TinyFile& file, const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line.rfind("tiny", 0) != 0) return false;
    while (std::getline(lines, line))
        if (!ParseLine(file, line)) return false;
    return true;
}

// Calls one of the table's creation functions, passing the same name for both text arguments. The
// result stays null if the callback sets no item, and callers test for that.
LoaderItem* NewItem(LoaderItem** (*make)(LoaderItem**, LoaderItem*, const std::string*, const std::string*),
                    LoaderItem* owner, const std::string& name)
{
    LoaderItem* item = nullptr;
    make(&item, owner, &name, &name);
    return item;
}

bool Open(LoaderCallbackTable* callbacks, void** handle, const char* path, void* scene)
{
    std::string text;
    if (!path || !ReadFile(win::ToHostPath(path), text)) return false;
    // The unique_ptr frees the object if parsing fails. Ownership passes to the handle only at the
    // release below, and *handle is not written on failure.
    auto file = std::make_unique<TinyFile>();
    if (!Parse(*file, text)) return false;
    file->callbacks = callbacks;
    file->scene = static_cast<LoaderItem*>(scene);
    const std::string fileName(path);
    // Keeps the part after the last slash or backslash. Without a separator, find_last_of gives
    // npos, and adding 1 wraps to 0, so the whole path is kept.
    file->name = fileName.substr(fileName.find_last_of("\\/") + 1);
    *handle = file.release();
    return true;
}

// The number of faces matches the steps that Load reports, since it advances the progress by one
// per face.
int32_t Count(void* handle) { return static_cast<int32_t>(static_cast<TinyFile*>(handle)->faces.size()); }

bool Load(void* handle, double* scale, int16_t* orientation)
{
    TinyFile& file = *static_cast<TinyFile*>(handle);
    LoaderCallbackTable& table = *file.callbacks;
    if (file.hasUnit) *scale = file.unit;
    if (file.hasUp) *orientation = file.up;

    std::vector<LoaderItem*> materials;
    for (const TinyMaterial& material : file.materials) {
        LoaderItem* item = NewItem(table.NewMaterial, file.scene, material.name);
        // The remaining values start at zero, and the last of the 19 then takes the transparency.
        float values[19] = {0.8f, 0.8f, 0.8f};
        values[18] = material.transparency;
        if (item) table.SetMaterialValues(item, values);
        // Null items are stored too, so that positions here stay equal to the material indexes in
        // the faces.
        materials.push_back(item);
    }
    for (const std::string& path : file.textures) {
        LoaderItem* texture = nullptr;
        table.FindOrAddTexture(&texture, file.scene, &path, &path, &path);
    }

    LoaderItem* locator = NewItem(table.NewLocator, file.scene, file.name);
    LoaderItem* mesh = NewItem(table.NewMesh, file.scene, file.name + "_mesh");
    if (!locator || !mesh) return false;
    table.AttachGeometry(locator, mesh);
    table.NewPositionMap(mesh, true);
    table.ReserveVertices(mesh, static_cast<uint32_t>(file.positions.size() / 3));
    // Passes the address of three consecutive numbers; 12 numbers give i = 0, 3, 6 and 9. The
    // vertices go in before the polygons, which refer to them by 0-based index.
    for (size_t i = 0; i + 2 < file.positions.size(); i += 3) table.AddMeshVertex(mesh, &file.positions[i]);
    table.ReservePolygons(mesh, static_cast<uint32_t>(file.faces.size()));
    for (const TinyFace& face : file.faces) {
        table.progress.ProgressAdvance(table.progress.state, 1);
        const uint32_t polygon =
            table.AddMeshPolygon(mesh, static_cast<uint32_t>(face.vertices.size()), face.vertices.data());
        // UINT32_MAX is treated as no polygon added, and a face without a material gets no group.
        if (face.material >= 0 && polygon != UINT32_MAX)
            table.SetPolygonGroup(mesh, polygon, table.GroupForMaterial(mesh, materials[face.material]));
    }
    return true;
}

// The cast back to TinyFile is needed for its destructor to run and free the vectors and strings.
void Close(void* handle) { delete static_cast<TinyFile*>(handle); }

const LoaderFormat kFormats[] = {{"tiny", "Tiny Test Model", 2}};

}  // namespace

// C linkage and default visibility keep the name pluginMain unmangled and exported, so it can be
// looked up by name in the loaded module.
extern "C" __attribute__((visibility("default"))) void pluginMain(LoaderPluginHost* host)
{
    host->registerLoader("Tiny Loader", "1.0.0", "Reads the tiny text models of the tests.",
                         "3F2A6B1C-7D4E-4A59-8B0C-1E2D3F4A5B6C", &Open, &Count, &Load, &Close, std::size(kFormats),
                         kFormats);
}

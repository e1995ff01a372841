// Seeds of the host-element import: the project fixtures of tests/data/projects, and
// variants that select one placed object, a mirrored and rotated object, elements of
// every kind, a body without a material and an empty selection.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/seeds/SeedFiles.h"

namespace {

// Copies the entries of the projects fixture folder into the seed folder under their own file
// names, then writes the variants held in this table as pairs of file name and text. The variants
// come second, so one that shares a fixture's name replaces that seed. Within a variant, each
// select line repeats the id of an element line of the same text, so the two must change together.
const char* const kVariants[][2] = {
    {"single-object.txt",
     "part \"Chair\" \"Chair.gsm\"\n"
     "material \"Oak\" texture \"C:\\Lib\\Textures\\oak.jpg\" 2 4\n"
     "element object a0000000-0000-0000-0000-000000000003 part 1 position 4 2 angle 1.5707963267948966 size 1 1\n"
     "box 3.5 1.5 0 4.5 2.5 1 material 1\n"
     "select a0000000-0000-0000-0000-000000000003\n"},
    {"mirrored-lamp.txt",
     "part \"Lamp\"\n"
     "element lamp a0000000-0000-0000-0000-000000000004 \"Lamp\" part 1 position -1 3 elevation 0.5 angle 0.3 "
     "size 2 0.5 mirrored\n"
     "box 0 0 0 0.2 0.2 1.5\n"
     "box -0.3 -0.3 1.5 0.5 0.5 1.8\n"
     "select a0000000-0000-0000-0000-000000000004\n"},
    {"every-kind.txt",
     "material \"Brick\" attribute 12 colour 0.5 0.25 0.125 transparency 10\n"
     "element wall a0000000-0000-0000-0000-000000000011 \"Wall\"\nbox 0 0 0 10 0.3 3 material 1\n"
     "element column a0000000-0000-0000-0000-000000000012\nbox 0 0 0 0.3 0.3 3\n"
     "element beam a0000000-0000-0000-0000-000000000013\nbox 0 0 2.7 5 0.2 3\n"
     "element slab a0000000-0000-0000-0000-000000000014\nbox 0 0 -0.2 10 6 0 material 1\n"
     "element roof a0000000-0000-0000-0000-000000000015\nbox 0 0 3 10 6 3.2\n"
     "element mesh a0000000-0000-0000-0000-000000000016\nbox -5 -5 -1 15 11 -0.5\n"
     "select a0000000-0000-0000-0000-000000000011\nselect a0000000-0000-0000-0000-000000000012\n"
     "select a0000000-0000-0000-0000-000000000013\nselect a0000000-0000-0000-0000-000000000014\n"
     "select a0000000-0000-0000-0000-000000000015\nselect a0000000-0000-0000-0000-000000000016\n"},
    {"nothing-selected.txt",
     "# elements, none selected\n"
     "element wall a0000000-0000-0000-0000-000000000002 \"Wall\"\nbox 0 0 0 10 0.3 3\n"},
};

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    // The iteration order is unspecified, which does no harm as each seed is named after its
    // entry. A missing projects folder throws here, before a seed is written.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TSL_TEST_DATA) + "/projects")) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Stream-buffer iterators copy the bytes unchanged, whitespace and line ends included. The
        // extra parentheses around the first argument keep this from being parsed as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tslfuzz::WriteSeed(folder, entry.path().filename().string(), text);
    }
    for (const auto& [name, text] : kVariants) tslfuzz::WriteSeed(folder, name, std::string(text));
    return 0;
}

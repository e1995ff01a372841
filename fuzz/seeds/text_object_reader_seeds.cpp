// Seeds of the text object reader: Sample objects of the test classes as the text writer
// writes them, one line each.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/seeds/SeedFiles.h"
#include "tclass/TextFormat.h"
#include "tests/tclass/TestClasses.h"

namespace {

// Turns three Sample objects into text seeds. Text has WriteText fill a list of lines through a
// class handle and ends each with a line feed, the character at which the fuzz target splits its
// input. The test classes are registered before the first object is built.
std::string Text(tsltest::Sample& object)
{
    std::vector<std::string> lines;
    tclass::WriteText(tclass::Class::MakeHandle(&object), lines, "");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    tsltest::RegisterTestClasses();
    tsltest::Sample plain, changed, nested;
    changed.tiny = -128;
    changed.numbers = {};
    // Negative zero equals 0.0f in a comparison; just its sign bit differs.
    changed.color[0] = -0.0f;
    changed.point3[2] = 6.02e23;
    changed.text = "";
    changed.paths = {"one", "", "three,with\"quote"};
    changed.mode = 0;
    changed.modeList = {1, 2, 0, 1};
    // Each part must exist before the next line can reach into it.
    nested.part.inner = std::make_unique<tsltest::Part>();
    nested.part.inner->inner = std::make_unique<tsltest::Part>();
    nested.part.inner->label = "inner leg";
    tslfuzz::WriteSeed(folder, "sample.txt", Text(plain));
    tslfuzz::WriteSeed(folder, "sample-changed.txt", Text(changed));
    tslfuzz::WriteSeed(folder, "sample-nested.txt", Text(nested));
    return 0;
}

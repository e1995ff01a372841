// Seeds of the scene stream reader: streams the writer made of small scenes and of the
// model fixtures.
#include "SceneStreamSeeds.h"
#include "fuzz/seeds/SeedFiles.h"

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    for (const seeds::NamedBytes& stream : seeds::SceneStreams())
        tslfuzz::WriteSeed(folder, stream.first + ".tscu", stream.second);
    return 0;
}

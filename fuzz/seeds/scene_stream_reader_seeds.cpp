// Seeds of the scene stream reader: streams the writer made of small scenes and of the
// model fixtures.
#include "SceneStreamSeeds.h"
#include "SeedFolder.h"

int main(int argc, char** argv)
{
    const std::string folder = seeds::Folder(argc, argv);
    if (folder.empty()) return 2;
    bool written = true;
    for (const seeds::NamedBytes& stream : seeds::SceneStreams())
        written = seeds::Write(folder, stream.first + ".tscu", stream.second) && written;
    return written ? 0 : 1;
}

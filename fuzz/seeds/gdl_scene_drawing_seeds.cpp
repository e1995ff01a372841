// Seeds of the GDL handler's answers: the writer's streams of small scenes and of the
// model fixtures, each behind an options byte, at each host detail level.
#include "SceneStreamSeeds.h"
#include "fuzz/seeds/SeedFiles.h"

int main(int argc, char** argv)
{
    const std::filesystem::path folder = tslfuzz::SeedFolder(argc, argv);
    for (const seeds::NamedBytes& stream : seeds::SceneStreams()) {
        for (uint8_t level = 0; level < 3; ++level) {
            // The detail level in the low bits, the parameter the parameter script reacts to above.
            std::vector<uint8_t> bytes{static_cast<uint8_t>(level | (level << 2))};
            bytes.insert(bytes.end(), stream.second.begin(), stream.second.end());
            tslfuzz::WriteSeed(folder, stream.first + "-level" + std::to_string(level), bytes);
        }
    }
    return 0;
}

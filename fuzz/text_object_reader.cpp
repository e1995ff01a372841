// Fuzz target of the text object reader: the input's lines are read into an object
// with every value type and nested parts; what it then writes must read back to the
// same text.
#include <cstdlib>

#include "tclass/TextFormat.h"
#include "tests/tclass/TestClasses.h"

using namespace tclass;

namespace {

std::vector<std::string> Lines(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    return lines;
}

std::vector<std::string> Written(Class& object)
{
    std::vector<std::string> lines;
    WriteText(Class::MakeHandle(&object), lines, "");
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tsltest::RegisterTestClasses();
    const std::vector<std::string> lines = Lines(data, size);

    tsltest::Sample sample;
    size_t index = 0;
    ReadText(Class::MakeHandle(&sample), lines, index, false);
    if (index > lines.size()) std::abort();

    // Values the reader made must survive the writer and the reader once more.
    const std::vector<std::string> first = Written(sample);
    tsltest::Sample again;
    index = 0;
    ReadText(Class::MakeHandle(&again), first, index, false);
    tsltest::Sample third;
    const std::vector<std::string> second = Written(again);
    index = 0;
    ReadText(Class::MakeHandle(&third), second, index, false);
    if (Written(third) != second) std::abort();
    return 0;
}

// Object formats: 100,000 small reflected objects (an enumeration, three floats, a text
// and a list of three ints) written to and read from one binary stream and one text,
// beside baselines that handle the same values without reflection: direct
// tutil::ByteBuffer calls for the binary form and hand-written lines for the text.
// Counter "objects" is objects per second; compare each row with its Baseline row.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/PeakMemory.h"
#include "foundation/ByteBuffer.h"
#include "foundation/NumberText.h"
#include "foundation/StringEscape.h"
#include "foundation/StringSplit.h"
#include "tclass/BinaryReader.h"
#include "tclass/BinaryWriter.h"
#include "tclass/TextFormat.h"
#include "tests/tclass/TestClasses.h"

namespace {

using tsltest::Small;

// Times the reflected formats against hand-written code on one shared list of objects. Objects()
// builds that list on its first call and then hands out the same one. The write benchmarks call it
// before their loops, so that making the objects is not timed, while the read benchmarks serialise
// the list once up front and parse the result in each iteration. Each benchmark resets the peak
// memory after this preparation and ends in Report().
constexpr int objectCount = 100000;

const std::vector<std::unique_ptr<Small>>& Objects()
{
    // The lambda is called on the spot to initialise a function static, so registration and
    // filling run once, on the first call, and later calls return the finished list.
    static const std::vector<std::unique_ptr<Small>> objects = [] {
        tsltest::RegisterTestClasses();
        std::vector<std::unique_ptr<Small>> made;
        for (int i = 0; i < objectCount; ++i) {
            auto small = std::make_unique<Small>();
            // Gives 0, 1 and 2 in turn, which keeps the value a valid index into the names in
            // BM_Text_Write_Baseline. Object 250 gets mode 1, size {125, 1.25, -50}, label "object
            // 250" and ids {250, 251, 252}.
            small->mode = static_cast<int16_t>(i % 3);
            small->size[0] = float(i) * 0.5f;
            small->size[1] = 1.25f;
            small->size[2] = -float(i % 100);
            small->label = "object " + std::to_string(i);
            small->ids = {i, i + 1, i + 2};
            made.push_back(std::move(small));
        }
        return made;
    }();
    return objects;
}

void Report(benchmark::State& state)
{
    // An iteration-invariant rate is multiplied by the iteration count and divided by the elapsed
    // time: 10 iterations in half a second report 2,000,000 objects per second.
    state.counters["objects"] = benchmark::Counter(objectCount, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_RSS_MB"] = tslbench::PeakMiB();
}

// The bytes, the schema table and the report are local, so nothing carries over from one call to
// the next. Within a call, the same table is passed for each object, and the schema step comes
// before that object's write.
std::vector<uint8_t> WriteBinary()
{
    std::vector<uint8_t> bytes;
    tclass::BinarySchemaTable table;
    std::vector<std::string> report;
    const tclass::ClassDress& dress = *Small::StaticClassInfo().dress;
    for (const auto& small : Objects()) {
        tclass::BinarySchemaIndex(dress, bytes, table);
        tclass::WriteBinaryObject(dress, bytes, small.get(), report);
    }
    return bytes;
}

// The objects' lines follow one another in a single vector, with no separator added here.
// BM_Text_Read_Baseline relies on each object taking exactly seven of them.
std::vector<std::string> WriteText()
{
    std::vector<std::string> lines;
    for (const auto& small : Objects()) tclass::WriteText(tclass::Class::MakeHandle(small.get()), lines, "");
    return lines;
}

void BM_Binary_Write(benchmark::State& state)
{
    // Called only for its effect: the list is built before the peak is reset and the clock starts.
    // Without it, a first iteration could pay for making 100,000 objects.
    Objects();
    tslbench::ResetPeakMemory();
    // The returned vector is a temporary, so freeing it is part of each measured iteration.
    for (auto _ : state) benchmark::DoNotOptimize(WriteBinary());
    Report(state);
}

void BM_Binary_Read(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = WriteBinary();
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        // A reader moves through the bytes as it reads, so each iteration needs a new one to start
        // from the beginning.
        tclass::BinaryReader reader(bytes.data(), bytes.size());
        std::vector<std::unique_ptr<tclass::Class>> read;
        read.reserve(objectCount);
        while (!reader.AtEnd()) {
            std::unique_ptr<tclass::Class> object;
            // Stopping at the first result other than ok keeps the loop from spinning should a
            // failed read leave the reader short of the end.
            if (reader.ReadObject(&Small::StaticClassInfo(), object) != tclass::BinaryReadResult::ok) break;
            read.push_back(std::move(object));
        }
        benchmark::DoNotOptimize(read.data());
    }
    Report(state);
}

// The same members as bytes, written and read by hand.
void BM_Binary_Write_Baseline(benchmark::State& state)
{
    using tutil::ByteBuffer;
    Objects();
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        std::vector<uint8_t> bytes;
        for (const auto& small : Objects()) {
            // The cast keeps the 16 bits as they are, and the read baseline casts them back to
            // int16_t.
            ByteBuffer::WriteU16(bytes, static_cast<uint16_t>(small->mode));
            ByteBuffer::WriteBytes(bytes, small->size, sizeof small->size);
            // The stored length is one more than the text's size: "object 7" has 8 characters, so
            // 9 is written.
            ByteBuffer::WriteU64(bytes, small->label.size() + 1);
            ByteBuffer::WriteString(bytes, small->label);
            ByteBuffer::WriteU64(bytes, small->ids.size());
            // Each id takes 4 bytes, so three ids copy 12 bytes straight from the vector's
            // storage.
            ByteBuffer::WriteBytes(bytes, small->ids.data(), small->ids.size() * 4);
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state);
}

void BM_Binary_Read_Baseline(benchmark::State& state)
{
    using tutil::ByteBuffer;
    // Lays the fields out exactly as BM_Binary_Write_Baseline does. The loop below must read them
    // back in this order, as the bytes carry no field names.
    std::vector<uint8_t> bytes;
    for (const auto& small : Objects()) {
        ByteBuffer::WriteU16(bytes, static_cast<uint16_t>(small->mode));
        ByteBuffer::WriteBytes(bytes, small->size, sizeof small->size);
        ByteBuffer::WriteU64(bytes, small->label.size() + 1);
        ByteBuffer::WriteString(bytes, small->label);
        ByteBuffer::WriteU64(bytes, small->ids.size());
        ByteBuffer::WriteBytes(bytes, small->ids.data(), small->ids.size() * 4);
    }
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Small>> read;
        read.reserve(objectCount);
        const uint8_t* p = bytes.data();
        const uint8_t* end = p + bytes.size();
        while (p < end) {
            auto small = std::make_unique<Small>();
            uint16_t mode = 0;
            uint64_t length = 0, count = 0;
            // Each read returns how far to advance, and the next field starts there.
            p += ByteBuffer::ReadU16(p, end, mode);
            small->mode = static_cast<int16_t>(mode);
            p += ByteBuffer::ReadBytes(p, end, small->size, sizeof small->size);
            // The length is read only to step over it, since ReadString is not given it.
            p += ByteBuffer::ReadU64(p, end, length);
            p += ByteBuffer::ReadString(p, end, small->label);
            p += ByteBuffer::ReadU64(p, end, count);
            // The vector must have its final size first, because ReadBytes writes directly into
            // its storage.
            small->ids.resize(count);
            p += ByteBuffer::ReadBytes(p, end, small->ids.data(), count * 4);
            read.push_back(std::move(small));
        }
        benchmark::DoNotOptimize(read.data());
    }
    Report(state);
}

void BM_Text_Write(benchmark::State& state)
{
    Objects();
    tslbench::ResetPeakMemory();
    for (auto _ : state) benchmark::DoNotOptimize(WriteText());
    Report(state);
}

void BM_Text_Read(benchmark::State& state)
{
    const std::vector<std::string> lines = WriteText();
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Small>> read;
        read.reserve(objectCount);
        // The header has no increment: ReadText moves index past the lines it has used, and the
        // loop depends on that to end.
        for (size_t index = 0; index < lines.size();) {
            read.push_back(std::make_unique<Small>());
            // The object is already in the vector and is filled in place. The handle refers to the
            // object itself, not to the vector's slot.
            tclass::ReadText(tclass::Class::MakeHandle(read.back().get()), lines, index, false);
        }
        benchmark::DoNotOptimize(read.data());
    }
    Report(state);
}

// The same lines, made by hand with the same number and text conversions.
void BM_Text_Write_Baseline(benchmark::State& state)
{
    // Indexed directly by mode without a range check, so only 0, 1 and 2 are allowed; Objects()
    // makes no others.
    static const char* const modes[] = {"none", "fix", "scale"};
    Objects();
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        std::vector<std::string> lines;
        for (const auto& small : Objects()) {
            lines.push_back("Small=Small");
            lines.push_back("{");
            lines.push_back(std::string("\tmode=") + modes[small->mode]);
            lines.push_back("\tsize=" + tutil::FloatToText(small->size[0]) + "," + tutil::FloatToText(small->size[1]) +
                            "," + tutil::FloatToText(small->size[2]));
            lines.push_back("\tlabel=" + tutil::Quote(small->label, '"', true));
            // Reads exactly three ids by index, so each object must hold at least three.
            lines.push_back("\tids=" + tutil::IntToText(small->ids[0]) + "," + tutil::IntToText(small->ids[1]) + "," +
                            tutil::IntToText(small->ids[2]));
            lines.push_back("}");
        }
        benchmark::DoNotOptimize(lines.data());
    }
    Report(state);
}

// The same lines parsed by hand: fixed line order, no name lookup.
void BM_Text_Read_Baseline(benchmark::State& state)
{
    const std::vector<std::string> lines = WriteText();
    tslbench::ResetPeakMemory();
    for (auto _ : state) {
        std::vector<std::unique_ptr<Small>> read;
        read.reserve(objectCount);
        // Each object is seven lines: name, opening brace, four members, closing brace. The bound
        // admits whole groups only: with 14 lines the loop runs at 0 and 7, then stops.
        for (size_t i = 0; i + 6 < lines.size(); i += 7) {
            auto small = std::make_unique<Small>();
            // Trimming removes the leading tab, and substr(5) then drops "mode=". The offsets
            // below follow the same rule: 5 for "size=", 6 for "label=" and 4 for "ids=".
            const std::string mode = tutil::Trim(lines[i + 2]).substr(5);
            // Text other than "fix" or "scale" counts as mode 0.
            small->mode = mode == "fix" ? 1 : mode == "scale" ? 2 : 0;
            const std::vector<std::string> size = tutil::Split(tutil::Trim(lines[i + 3]).substr(5), ",", false);
            // Both bounds matter: extra numbers are ignored, and a short list leaves the remaining
            // entries as the constructor set them.
            for (size_t k = 0; k < 3 && k < size.size(); ++k) small->size[k] = tutil::ToFloat(size[k]);
            // Undoes Quote in reverse order: the outer quotes come off first, then the escapes are
            // resolved.
            small->label = tutil::Unescape(tutil::StripPair(tutil::Trim(lines[i + 4]).substr(6), '"', '"'));
            for (const std::string& id : tutil::Split(tutil::Trim(lines[i + 5]).substr(4), ",", false))
                small->ids.push_back(static_cast<int32_t>(std::strtol(id.c_str(), nullptr, 10)));
            read.push_back(std::move(small));
        }
        benchmark::DoNotOptimize(read.data());
    }
    Report(state);
}

}  // namespace

// UseRealTime bases the time and the rates on the wall clock instead of CPU time. Each row is
// registered just before its baseline, so the two print together.
BENCHMARK(BM_Binary_Write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Binary_Write_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Binary_Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Binary_Read_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Text_Write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Text_Write_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Text_Read)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Text_Read_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

// The stand-in host's library-part builder.
#include "platform/standin/LibPartBuilder.h"

#include <cstring>
#include <filesystem>

#include "platform/gs/UniString.h"
#include "platform/standin/PartParameters.h"
#include "platform/win/WinFiles.h"

namespace host {

namespace {

// Plays the host's side of making a library part, keeping one part in memory until it is saved to
// disk. The function table forwards the add-on's calls to a single shared builder. A successful
// Create starts an empty part, sections then arrive through Begin, Write and End or whole through
// Add, and Save writes the container and registers the part with the project. Line elements are
// collected separately once SetUp2DDrawing has run, and Get2DDrawing returns them as bytes that
// the caller may add as a section. The flags for building, open section and drawing decide which
// calls are accepted at each point.
std::string Utf8Of(const char16_t* units, size_t capacity)
{
    // The scan ends at the first zero or at the capacity, so a name that fills its whole field
    // without a terminator is still read within bounds.
    size_t length = 0;
    while (length < capacity && units[length]) ++length;
    return GS::UniString(std::u16string(units, length)).ToUtf8();
}

// Copies the bytes into a newly allocated handle. Null means the data is too large for the int32
// size or the allocation failed; callers turn that into APIERR_GENERAL.
GSHandle HandleOfBytes(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() > INT32_MAX) return nullptr;
    GSHandle handle = BMAllocateHandle(static_cast<int32_t>(bytes.size()), 0, 0);
    if (handle && !bytes.empty()) std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// Appends the value's bytes as they lie in memory, so the machine's own byte order ends up in the
// section. ReadParameters copies them back the same way.
template <typename T>
void AppendRaw(std::vector<uint8_t>& bytes, const T& value)
{
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

}  // namespace

LibPartBuilder& LibPartBuilder::Get()
{
    static LibPartBuilder builder;
    return builder;
}

// The table is filled once, on first use. Its entries look the builder up through Get on each call
// and hold no state of their own, so the table stays valid after Reset.
const HostLibPartFunctions& LibPartBuilder::Functions()
{
    static const HostLibPartFunctions functions = [] {
        HostLibPartFunctions f;
        f.search = [](API_LibPart* part, bool, bool) { return Get().Search(part); };
        f.create = [](const API_LibPart* part) { return Get().Create(part); };
        f.sectionBegin = [](const API_LibPartSectionHeader* header) { return Get().Begin(header); };
        f.sectionWrite = [](int32_t size, const char* data) { return Get().Write(size, data); };
        f.sectionEnd = [] { return Get().End(); };
        f.addSection = [](const API_LibPartSectionHeader* header, GSConstHandle data, const char*) {
            return Get().Add(header, data);
        };
        f.buildParamSection = [](const API_LibPart*, GSConstHandle records, double a, double b, GSHandle* section) {
            return Get().BuildParamSection(records, a, b, section);
        };
        f.setParamDetails = [](const API_LibPart*, GSConstHandle, const API_LibPartDetails* details) {
            // The details are copied into the builder, so lastDetails does not depend on the
            // caller's record afterwards.
            if (!details) return APIERR_BADPARS;
            Get().lastDetails = *details;
            return NoError;
        };
        f.setUp2DDrawing = [] { return Get().SetUp2DDrawing(); };
        f.get2DDrawing = [](GSHandle* drawing) { return Get().Get2DDrawing(drawing); };
        f.elementDefaults = &LibPartBuilder::ElementDefaults;
        f.elementCreate = [](const API_ElementRecord* element) { return Get().CreateElement(element); };
        f.save = [](API_LibPart* part) { return Get().Save(part); };
        return f;
    }();
    return functions;
}

bool LibPartBuilder::AnswersInterfaceCode(uint32_t code) { return code == APIEnv_OverwriteLibPartID; }

// Stores the overwrite switch that Create consults later. Any nonzero value turns it on, and it
// stays as set until the next such call or a Reset. The raw value is logged as well, so 0, 1, 0
// gives three entries in overwriteSwitches.
GSErrCode LibPartBuilder::OnInterface(uint32_t code, void* par1, void*)
{
    if (code != APIEnv_OverwriteLibPartID || !par1) return APIERR_BADPARS;
    const int32_t value = *static_cast<const int32_t*>(par1);
    overwriteSwitches.push_back(value);
    overwrite_ = value != 0;
    return NoError;
}

// Assigning a fresh builder drops the logs, the part in progress and the injected failures
// together, while references obtained from Get stay valid because the object itself remains.
void LibPartBuilder::Reset() { *this = LibPartBuilder{}; }

std::string LibPartBuilder::PartPath(const API_LibPart& part)
{
    // A record without a location has no folder and so no path. Search, Create and Save all treat
    // the empty result as a failure.
    if (!part.location) return {};
    // A name that is not one file name in the folder names no part.
    const std::string name = Utf8Of(part.docu_UName, std::size(part.docu_UName));
    // Separators and the dot names are refused because the name is pasted into a path: "../Chair"
    // would otherwise leave the folder, whereas "Chair" gives the folder followed by "/Chair.tlp".
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos) return {};
    return win::ToHostPath(part.location->ToPath().ToUtf8().c_str()) + "/" + name + ".tlp";
}

GSErrCode LibPartBuilder::Search(const API_LibPart* part) const
{
    if (!part) return APIERR_BADPARS;
    const std::string path = PartPath(*part);
    std::error_code error;
    // The error_code overload reports a file system failure without throwing, so an unreadable
    // path simply counts as not found.
    return !path.empty() && std::filesystem::is_regular_file(path, error) ? NoError : APIERR_NOTFOUND;
}

GSErrCode LibPartBuilder::Create(const API_LibPart* part)
{
    if (!part) return APIERR_BADPARS;
    // The switch is logged before any refusal, so a Create that fails further down still leaves
    // its entry.
    overwriteAtCreate.push_back(overwrite_);
    const std::string path = PartPath(*part);
    if (refuseCreate || path.empty()) return APIERR_GENERAL;
    // With overwriting off, an existing file of that name blocks the new part. With it on, the old
    // file stays on disk until Save replaces it.
    if (!overwrite_ && Search(part) == NoError) return APIERR_NAMEALREADYUSED;
    // State is cleared only once all checks have passed; a refused Create leaves an earlier part
    // and its building state as they were.
    current = LibraryPartFile{};
    building_ = true;
    drawingSetUp_ = false;
    drawingLines.clear();
    // Element calls are numbered per part, so the indexes in refuseElementCalls start again from 0
    // here.
    elementCalls = 0;
    sectionOpen_ = false;
    return NoError;
}

GSErrCode LibPartBuilder::Begin(const API_LibPartSectionHeader* header)
{
    if (!header || !building_ || sectionOpen_) return APIERR_GENERAL;
    // The section counts as open even when its type is refused. The caller still has to call End
    // to close it, and until then another Begin fails.
    sectionOpen_ = true;
    sectionRefused_ = refuseSectionTypes.count(header->sectType) != 0;
    open_ = LibraryPartSection{header->sectType, header->subIdent, {}};
    return sectionRefused_ ? APIERR_GENERAL : NoError;
}

GSErrCode LibPartBuilder::Write(int32_t size, const char* data)
{
    // A zero size with null data is accepted and appends nothing; a negative size is refused
    // before it can form a backward range.
    if (!sectionOpen_ || sectionRefused_ || size < 0 || (size > 0 && !data)) return APIERR_GENERAL;
    open_.data.insert(open_.data.end(), data, data + size);
    return NoError;
}

GSErrCode LibPartBuilder::End()
{
    if (!sectionOpen_) return APIERR_GENERAL;
    // The section is closed before the refusal is reported, so a failing End still lets the next
    // Begin through. Refused sections never reach the part.
    sectionOpen_ = false;
    if (sectionRefused_) return APIERR_GENERAL;
    current.sections.push_back(std::move(open_));
    return NoError;
}

GSErrCode LibPartBuilder::Add(const API_LibPartSectionHeader* header, GSConstHandle data)
{
    // Adding whole sections does not look at the open section. One added between Begin and End
    // therefore lands ahead of the section still being written.
    if (!header || !data || !building_ || refuseSectionTypes.count(header->sectType)) return APIERR_GENERAL;
    LibraryPartSection section{header->sectType, header->subIdent, {}};
    section.data.assign(*data, *data + BMGetHandleSize(data));
    current.sections.push_back(std::move(section));
    return NoError;
}

void LibPartBuilder::AddSection(const LibraryPartSection& section)
{
    // Outside a build the section is dropped silently, because there is no result to report it
    // with; Building tells a caller beforehand.
    if (building_) current.sections.push_back(section);
}

// The stand-in's parameter section: A and B, the record count, then the records' bytes.
GSErrCode LibPartBuilder::BuildParamSection(GSConstHandle records, double a, double b, GSHandle* section) const
{
    if (!records || !section) return APIERR_BADPARS;
    std::vector<uint8_t> bytes;
    AppendRaw(bytes, a);
    AppendRaw(bytes, b);
    const int32_t size = BMGetHandleSize(records);
    // The count is derived from the handle's size, so it is the number of whole records. The head
    // is 8 + 8 + 4 = 20 bytes, and ReadParameters expects exactly that before the first record.
    AppendRaw(bytes, static_cast<int32_t>(size / static_cast<int32_t>(sizeof(API_AddParType))));
    bytes.insert(bytes.end(), *records, *records + size);
    *section = HandleOfBytes(bytes);
    return *section ? NoError : APIERR_GENERAL;
}

GSErrCode LibPartBuilder::SetUp2DDrawing()
{
    // A second call during the same build succeeds and starts the drawing over, discarding the
    // lines collected so far.
    if (!building_ || refuse2DDrawing) return APIERR_GENERAL;
    drawingSetUp_ = true;
    drawingLines.clear();
    return NoError;
}

// The drawing's lines in the stand-in's own format (PartDrawing2D.h).
GSErrCode LibPartBuilder::Get2DDrawing(GSHandle* drawing) const
{
    if (!drawing) return APIERR_BADPARS;
    *drawing = nullptr;
    // The output was set to null first, so a failure never leaves the caller with a stale handle.
    // A drawing that was set up but has no lines still succeeds and yields the four bytes of a
    // zero count.
    if (!drawingSetUp_) return APIERR_GENERAL;
    *drawing = HandleOfBytes(DrawingToBytes(drawingLines));
    return *drawing ? NoError : APIERR_GENERAL;
}

// Only lines can be drawn here; their defaults are pen 1 in the solid line type.
GSErrCode LibPartBuilder::ElementDefaults(API_ElementRecord* element)
{
    if (!element) return APIERR_BADPARS;
    // The type is read before the record is cleared, since the caller passes its request in the
    // same record that receives the defaults.
    const auto type = element->Get<int32_t>(API_ElementRecord::kTypeAt);
    if (type != API_LineID) return APIERR_BADELEMTYPE;
    *element = API_ElementRecord{};
    element->Set(API_ElementRecord::kTypeAt, type);
    element->Set(API_ElementRecord::kPenAt, int16_t{1});
    element->Set(API_ElementRecord::kColourPenAt, int16_t{1});
    element->Set(API_ElementRecord::kLineTypeAt, int32_t{1});
    return NoError;
}

GSErrCode LibPartBuilder::CreateElement(const API_ElementRecord* element)
{
    if (!element) return APIERR_BADPARS;
    // The call is counted before the other checks, so refused calls use up a number too. With
    // refuseElementCalls holding 1, the second call for the part fails and the third is call 2.
    const size_t call = elementCalls++;
    if (!drawingSetUp_ || refuseElementCalls.count(call)) return APIERR_GENERAL;
    if (element->Get<int32_t>(API_ElementRecord::kTypeAt) != API_LineID) return APIERR_BADELEMTYPE;
    DrawingLine line;
    line.pen = element->Get<int16_t>(API_ElementRecord::kPenAt);
    line.colourPen = element->Get<int16_t>(API_ElementRecord::kColourPenAt);
    line.lineType = element->Get<int32_t>(API_ElementRecord::kLineTypeAt);
    for (int i = 0; i < 2; ++i) {
        // Coordinates are consecutive doubles, so i = 0 reads x at the base offset and i = 1 reads
        // y 8 bytes later.
        line.begin[i] = element->Get<double>(API_ElementRecord::kBeginAt + 8 * static_cast<size_t>(i));
        line.end[i] = element->Get<double>(API_ElementRecord::kEndAt + 8 * static_cast<size_t>(i));
    }
    drawingLines.push_back(line);
    return NoError;
}

GSErrCode LibPartBuilder::Save(API_LibPart* part)
{
    if (!part || !building_) return APIERR_GENERAL;
    // The build ends here whether or not the save succeeds. After a failure the sections remain in
    // current, but a new Create is needed before another Save.
    building_ = false;
    const std::string path = PartPath(*part);
    // A null location gives an empty path and returns here, which is what allows the location to
    // be dereferenced below.
    if (refuseSave || path.empty() || !current.Write(path)) return APIERR_GENERAL;
    lastSavedPath = path;
    *part->location = IO::Location(GS::UniString::FromUtf8(win::FromHostPath(path)));
    // The host lists a saved part at once; the record keeps what the add-on gave it.
    RegisterSavedPart(Utf8Of(part->docu_UName, std::size(part->docu_UName)), win::FromHostPath(path), current);
    return NoError;
}

}  // namespace host

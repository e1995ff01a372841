// File copies, library registration, library folders and picture sections through the
// host's file objects and function table.
#include "Src/achost/HostFiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Src/achost/HostText.h"
#include "foundation/Files.h"
#include "foundation/Folders.h"
#include "foundation/Paths.h"
#include "foundation/StringSplit.h"
#include "platform/gs/MemoryHandles.h"
#include "platform/host/ModelInterface.h"
#include "platform/io/IOFile.h"

namespace achost {

// Moves file contents and folder locations between the disk and the host's libraries. CopyFile and
// AddPictureSection both read a file whole into memory and go on only if the byte count matches
// the length asked for. LibraryFolderLocation and PrepareLibraryFolder resolve the same path in
// the same two ways, below the embedded library or as a folder of its own, but only the second
// creates folders and extends the library list. A change to how one resolves a path has to be made
// in the other too.
bool CopyFile(const IO::Location& source, const IO::Location& target)
{
    IO::File from(source);
    if (from.GetStatus() != NoError || from.Open(IO::File::ReadMode) != NoError || target.IsEmpty()) return false;
    uint64_t length = 0;
    // The read call takes a 32-bit count, so a longer file is refused instead of being cut.
    if (from.GetDataLength(&length) != NoError || length > UINT32_MAX || from.SetDataPosition(0) != NoError)
        return false;
    // A short read is a failed copy: the target would silently lack data. The target is
    // replaced only once the whole copy is stored.
    std::string bytes(static_cast<size_t>(length), '\0');
    uint32_t read = 0;
    // An empty source skips the read and is copied as an empty file.
    if (length > 0 && (from.ReadBin(bytes.data(), static_cast<uint32_t>(length), &read) != NoError || read != length))
        return false;
    return tutil::WriteFileAtomically(target.ToPath().ToUtf8(), bytes);
}

// The record holds its location by pointer, so a copy is allocated for the call and deleted
// whether or not the host accepts the file.
bool RegisterLibraryFile(const IO::Location& location)
{
    API_LibPart part{};
    part.typeID = APILib_PictID;
    part.location = new IO::Location(location);
    const bool accepted = ACAPI_LibPart_Register(&part) == NoError;
    delete part.location;
    return accepted;
}

bool LibraryFolderLocation(bool embedded, const std::string& folderPath, IO::Location& location)
{
    const std::string path = tutil::NormalizePath(folderPath, true, false);
    if (!embedded) {
        location = LocationFromPath(path);
        return true;
    }
    std::vector<API_LibraryInfo> libraries;
    int32_t embeddedIndex = -1;
    // The index is checked against both ends of the list before use; -1, its starting value,
    // stands for no embedded library.
    if (ACAPI_Interface(APIEnv_GetLibrariesID, &libraries, &embeddedIndex) != NoError || embeddedIndex < 0 ||
        static_cast<size_t>(embeddedIndex) >= libraries.size())
        return false;
    IO::Location folder = libraries[static_cast<size_t>(embeddedIndex)].location;
    for (const std::string& part : tutil::Split(path, "\\", false)) folder.AppendToLocal(NameFromText(part));
    location = folder;
    return true;
}

bool PrepareLibraryFolder(bool embedded, const std::string& folderPath, IO::Location& location)
{
    const std::string path = tutil::NormalizePath(folderPath, true, false);
    std::vector<API_LibraryInfo> libraries;
    int32_t embeddedIndex = -1;
    if (embedded) {
        if (ACAPI_Interface(APIEnv_GetLibrariesID, &libraries, &embeddedIndex) != NoError || embeddedIndex < 0 ||
            static_cast<size_t>(embeddedIndex) >= libraries.size())
            return false;
        // The path is built in a local copy, so the caller's location is untouched on failure.
        // Sub-folders made before a failing one stay on disk.
        IO::Location folder = libraries[static_cast<size_t>(embeddedIndex)].location;
        size_t start = 0;
        // Walks the parts between backslashes. For "a\b" the parts are "a" (0 to 1) and "b" (2 to
        // 3), then start is 4 and the loop ends. Empty parts are skipped, so an empty path gives
        // the embedded library's own folder.
        while (start <= path.size()) {
            const size_t end = std::min(path.find('\\', start), path.size());
            const std::string part = path.substr(start, end - start);
            start = end + 1;
            if (part.empty()) continue;
            folder.AppendToLocal(NameFromText(part));
            const GSErrCode error = IO::FileSystem::CreateFolder(folder);
            // A folder that exists already counts as success, which makes repeated calls with one
            // path work.
            if (error != NoError && error != IO::ErrFolderExists) return false;
        }
        location = folder;
        return true;
    }
    if (!tutil::CreateFolderPath(path)) return false;
    const IO::Location folder = LocationFromPath(path);
    const IO::Folder status(folder);
    if (status.GetStatus() != NoError || !status.IsWriteable()) return false;
    // The folder is appended to the list just fetched, and only if no entry has the same location,
    // so repeated calls do not list it twice.
    if (ACAPI_Interface(APIEnv_GetLibrariesID, &libraries, &embeddedIndex) == NoError &&
        std::none_of(libraries.begin(), libraries.end(),
                     [&](const API_LibraryInfo& library) { return library.location == folder; })) {
        libraries.push_back({folder});
        ACAPI_Interface(APIEnv_SetLibrariesID, &libraries, nullptr);
    }
    location = folder;
    return true;
}

int32_t AddPictureSection(const IO::Location& imageFile, const std::string& extension, uint32_t sectionType,
                          int16_t subIdent)
{
    IO::File file(imageFile);
    uint64_t length = 0;
    if (file.Open(IO::File::ReadMode) != NoError || file.GetDataLength(&length) != NoError) return 0;
    const std::string mime = "image/" + extension;
    // For "png" and a file of 1000 bytes: 9 for "image/png", 1 for the zero byte and 1000, so
    // 1010.
    const uint64_t size = mime.size() + 1 + length;
    // Handle sizes are signed 32-bit. The second test also catches a length so large that the sum
    // above wrapped round.
    if (size > static_cast<uint64_t>(INT32_MAX) || length > UINT32_MAX) return 0;
    GSHandle handle = BMAllocateHandle(static_cast<int32_t>(size), ALLOCATE_CLEAR, 0);
    if (!handle) return 0;
    // Copies the terminating zero as well; it separates the type text from the picture bytes.
    std::memcpy(*handle, mime.c_str(), mime.size() + 1);
    uint32_t read = 0;
    int32_t result = 0;
    if (file.ReadBin(*handle + mime.size() + 1, static_cast<uint32_t>(length), &read) == NoError && read == length) {
        API_LibPartSection section;
        section.sectType = sectionType;
        section.subIdent = subIdent;
        // A section the host refused is not reported as added.
        if (ACAPI_LibPart_AddSection(section, handle) == NoError) result = BMGetHandleSize(handle);
    }
    // The handle is freed here on success and failure alike, so the section call does not take it
    // over.
    BMKillHandle(&handle);
    return result;
}

}  // namespace achost

// Stand-in file services over POSIX.
#include "platform/win/WinFiles.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/WinFontsFolder.h"
#include "platform/win/WinFreeSpace.h"

namespace win {

namespace {

// Serves Windows-style file calls from POSIX ones. A path first goes through ToHostPath, which
// turns separators and drive letters into a Linux path, and then through MatchCase, which corrects
// the case of names against the folders on disk. Streams wrap a host stream and do the CR LF
// translation themselves, and their writes draw on the shared free-space allowance. A folder
// search reads all its matches when it is opened and hands them out one by one until FindClose
// frees it.
std::mutex rootLock;  // guards driveRoot
std::string driveRoot = [] {
    const char* fromEnvironment = std::getenv("TSL_DRIVE_ROOT");
    return std::string(fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : "/");
}();

std::string DriveRoot()
{
    std::lock_guard<std::mutex> guard(rootLock);
    return driveRoot;
}

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Exists(const std::string& hostPath)
{
    // lstat does not follow links, so a link whose target is gone still counts as an existing
    // name.
    struct ::stat info {};
    return ::lstat(hostPath.c_str(), &info) == 0;
}

// The entry of the folder that equals the name without regard to ASCII case; empty when
// none does.
std::string EntryIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        // readdir gives no fixed order, so the smallest name in byte order is kept: with "Data"
        // and "data" both present, "Data" wins on each run.
        if (found.empty() || std::strcmp(entry->d_name, found.c_str()) < 0) found = entry->d_name;
    }
    ::closedir(dir);
    return found;
}

// FindHostPath on a Linux path.
std::string MatchCase(const std::string& given)
{
    if (given.empty() || Exists(given)) return given;
    std::string found;
    bool matching = true;
    // Rebuilds the path name by name. With only "/data" on disk, "/Data/New/x.txt" becomes
    // "/data/New/x.txt": "Data" is replaced by the entry found, "New" matches nothing, and from
    // there on names are copied without a look at the disk.
    for (size_t at = 0; at < given.size();) {
        if (given[at] == '/') {
            found += '/';
            ++at;
            continue;
        }
        const size_t end = std::min(given.find('/', at), given.size());
        const std::string name = given.substr(at, end - at);
        std::string next = found + name;
        if (matching && name != "." && name != ".." && !Exists(next)) {
            // The search runs in the folder as already corrected, not as given; an empty prefix
            // means a relative path, hence ".".
            const std::string entry = EntryIgnoringCase(found.empty() ? "." : found, name);
            if (entry.empty()) {
                matching = false;  // nothing further down can exist
            } else {
                next = found + entry;
            }
        }
        found = std::move(next);
        at = end;
    }
    return found;
}

}  // namespace

void SetDriveRoot(const std::string& hostFolder)
{
    std::lock_guard<std::mutex> guard(rootLock);
    // The root is never left empty, which ToHostPath relies on when it looks at its last
    // character.
    driveRoot = hostFolder.empty() ? "/" : hostFolder;
}

std::string ToHostPath(const char* path)
{
    std::string text(path != nullptr ? path : "");
    std::replace(text.begin(), text.end(), '\\', '/');
    // Must come after the separators are replaced, since the Fonts folder is compared with "/",
    // and before the drive letter is handled, since that folder does not depend on the drive root.
    if (std::optional<std::string> font = FontsFolderHostPath(text)) return *font;
    if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':') {
        std::string root = DriveRoot();
        std::string rest = text.substr(2);
        // With the root "/srv/d", both "C:\a" and "C:a" become "/srv/d/a", and a bare "C:" becomes
        // the root itself. The drive letter is dropped, so "D:\a" gives the same file.
        if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
        if (rest.empty()) return root;
        if (root.back() != '/') root += '/';
        return root + rest;
    }
    return text;
}

std::string FindHostPath(const char* path) { return MatchCase(ToHostPath(path)); }

std::string CRuntimePath(const std::string& path) { return FindHostPath(path.c_str()); }

std::string FromHostPath(const std::string& hostPath)
{
    std::string text = hostPath;
    std::string root = DriveRoot();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // Comparing with the slash added keeps "/srv/d2" from passing as part of "/srv/d". Under the
    // root "/srv/d", "/srv/d/a" becomes "C:\a" and the root itself "C:\"; with the root "/" no
    // drive is put in front.
    if (root != "/" && (text == root || text.compare(0, root.size() + 1, root + "/") == 0)) {
        text = "C:" + (text.size() > root.size() ? text.substr(root.size()) : std::string("/"));
    }
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

int _access(const char* path, int mode)
{
    (void)mode;  // only existence is asked for
    return ::access(FindHostPath(path).c_str(), F_OK) == 0 ? 0 : -1;
}

int _stat64i32(const char* path, FileStatus* info)
{
    struct ::stat host {};
    // On failure the caller's structure is left untouched.
    if (::stat(FindHostPath(path).c_str(), &host) != 0) return -1;
    info->st_mode = 0;
    if (S_ISDIR(host.st_mode)) info->st_mode |= S_IFDIR_BIT;
    if (S_ISREG(host.st_mode)) info->st_mode |= S_IFREG_BIT;
    // A file of 5 GiB, 5368709120 bytes, is reported as 1073741824.
    info->st_size = static_cast<int32_t>(host.st_size);  // truncated as the i32 variant truncates
    return 0;
}

// Makes the last folder only, so its parent must exist; the process's umask narrows the 0777.
int _mkdir(const char* path) { return ::mkdir(FindHostPath(path).c_str(), 0777) == 0 ? 0 : -1; }

// unlink rather than the C library's remove, which would also delete an empty folder.
int remove(const char* path) { return ::unlink(FindHostPath(path).c_str()) == 0 ? 0 : -1; }

int rename(const char* from, const char* to)
{
    // The C run-time on Windows refuses to replace an existing file; POSIX would replace it.
    const std::string hostFrom = FindHostPath(from);
    std::string hostTo = FindHostPath(to);
    if (hostTo == hostFrom) {
        // Only the spelling of the name changes, which Windows allows.
        const std::string spelled = ToHostPath(to);
        // Renaming "a.txt" to "A.TXT" finds "a.txt" for both names, so the last name is taken from
        // the caller's spelling while the folders keep their spelling on disk. Without this the
        // change of case would look like a file renamed onto itself.
        hostTo = hostTo.substr(0, hostTo.rfind('/') + 1) + spelled.substr(spelled.rfind('/') + 1);
        if (hostTo == hostFrom) return -1;  // a file onto itself is refused
    } else if (Exists(hostTo)) {
        return -1;
    }
    return std::rename(hostFrom.c_str(), hostTo.c_str()) == 0 ? 0 : -1;
}

struct FILE {
    std::FILE* host;
    bool text;
    int pushedBack = EOF_CHAR;  // our own slot, so text-mode peeking keeps the host's one
};

FILE* _fsopen(const char* path, const char* mode, int shareFlag)
{
    (void)shareFlag;  // Linux files are always shared
    if (mode == nullptr) return nullptr;
    const bool text = std::strchr(mode, 'b') == nullptr;
    std::string hostMode;
    for (const char* m = mode; *m != '\0'; ++m) {
        // Translation is done in fgetc and fwrite, so the host stream gets the mode without its
        // letters for text and binary: "rt" opens as "r".
        if (*m != 't' && *m != 'b') hostMode += *m;
    }
    const std::string hostPath = FindHostPath(path);
    struct ::stat info {};
    if (::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;  // as on Windows
    std::FILE* host = std::fopen(hostPath.c_str(), hostMode.c_str());
    if (host == nullptr) return nullptr;
    // The caller owns the stream until fclose, which closes the host stream and frees this object.
    return new FILE{host, text, EOF_CHAR};
}

int fclose(FILE* file)
{
    const int result = std::fclose(file->host);
    delete file;
    return result == 0 ? 0 : EOF_CHAR;
}

int fgetc(FILE* file)
{
    // A pushed-back character returns as it was given, with no CR LF translation.
    if (file->pushedBack != EOF_CHAR) {
        const int pushed = file->pushedBack;
        file->pushedBack = EOF_CHAR;
        return pushed;
    }
    const int c = std::fgetc(file->host);
    if (c != '\r' || !file->text) return c == EOF ? EOF_CHAR : c;
    const int next = std::fgetc(file->host);
    if (next == '\n') return '\n';
    // Only a CR needs a look ahead. From CR CR LF the first call returns CR and gives the second
    // one back, and the next call joins that one with the LF.
    if (next != EOF) std::ungetc(next, file->host);
    return '\r';  // a lone CR stays
}

int ungetc(int c, FILE* file)
{
    if (c == EOF_CHAR || file->pushedBack != EOF_CHAR) return EOF_CHAR;
    // Masked to 0 to 255, so a stored character can never equal EOF_CHAR, which marks the slot as
    // empty.
    file->pushedBack = c & 0xFF;
    return file->pushedBack;
}

namespace {

// Bytes stored, fewer than asked when the disk is full.
size_t HostWrite(const char* bytes, size_t count, std::FILE* host)
{
    // The allowance is claimed before writing; when it covers only part of the bytes, that part is
    // still written, as on a disk that fills up midway.
    const size_t allowed = ClaimFreeSpace(count);
    return allowed > 0 ? std::fwrite(bytes, 1, allowed, host) : 0;
}

}  // namespace

size_t fwrite(const void* data, size_t size, size_t count, FILE* file)
{
    const auto* bytes = static_cast<const char*>(data);
    const size_t total = size * count;
    // Whole elements are counted: 10 bytes stored of 4-byte elements answer 2. A size of zero is
    // caught before the division.
    if (!file->text) return size == 0 ? 0 : HostWrite(bytes, total, file->host) / size;
    size_t start = 0;
    // Runs one step past the data so that a tail without a final LF is written too. "a\nb" goes
    // out as "a", CR LF, "b". On a short write the answer counts the elements before the run or
    // line end that failed, not the added CRs.
    for (size_t i = 0; i <= total; ++i) {
        if (i < total && bytes[i] != '\n') continue;
        const size_t run = i - start;
        if (run > 0 && HostWrite(bytes + start, run, file->host) != run) return size == 0 ? 0 : start / size;
        if (i < total && HostWrite("\r\n", 2, file->host) != 2) return size == 0 ? 0 : i / size;
        start = i + 1;
    }
    return count;
}

int fflush(FILE* file) { return std::fflush(file->host) == 0 ? 0 : EOF_CHAR; }

int ferror(FILE* file) { return std::ferror(file->host); }

namespace {

bool MatchesWildcard(const char* pattern, const char* name)
{
    // Iterative "*" / "?" matching with one back-tracking point.
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                          std::tolower(static_cast<unsigned char>(*name))) {
            ++pattern;
            ++name;
        } else if (starPattern != nullptr) {
            // On a mismatch the latest star takes one more character and matching resumes behind
            // it. For "*ab" against "aab", the second "a" fails against "b", the star takes the
            // first "a", and "ab" then fits. Earlier stars need no retry.
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

struct Search {
    std::vector<WIN32_FIND_DATAA> entries;
    size_t next = 0;
};

}  // namespace

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data)
{
    // Only the folder part is matched to the disk's case; the last name is a pattern, so
    // FindHostPath would look for it as a file name.
    const std::string hostPattern = ToHostPath(pattern);
    const size_t cut = hostPattern.rfind('/');
    const std::string folder =
        cut == std::string::npos ? "." : (cut == 0 ? "/" : MatchCase(hostPattern.substr(0, cut)));
    std::string namePattern = cut == std::string::npos ? hostPattern : hostPattern.substr(cut + 1);
    if (namePattern == "*.*") namePattern = "*";  // Win32 lets "*.*" match names without a dot
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return INVALID_HANDLE_VALUE;
    auto* search = new Search;
    while (const dirent* entry = ::readdir(dir)) {
        if (!MatchesWildcard(namePattern.c_str(), entry->d_name)) continue;
        // Also keeps the strcpy below inside cFileName, with room for the NUL.
        if (std::strlen(entry->d_name) >= MAX_PATH) continue;  // Win32 cannot name it either
        WIN32_FIND_DATAA found{};
        std::strcpy(found.cFileName, entry->d_name);
        struct ::stat info {};
        const std::string full = folder + "/" + entry->d_name;
        // stat follows links, so a link to a folder is listed as a folder; an entry that cannot be
        // examined is listed as a normal file.
        const bool isFolder = ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        found.dwFileAttributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        search->entries.push_back(found);
    }
    ::closedir(dir);
    if (search->entries.empty()) {
        delete search;
        return INVALID_HANDLE_VALUE;
    }
    *data = search->entries[0];
    // The first entry is already delivered, so FindNextFileA goes on from the second. It never
    // reads the folder again, and later changes on disk do not show.
    search->next = 1;
    return search;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* data)
{
    auto* search = static_cast<Search*>(handle);
    if (search == nullptr || search == INVALID_HANDLE_VALUE || search->next >= search->entries.size()) return FALSE;
    *data = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return FALSE;
    // Frees the whole list; the handle must not be used or closed again afterwards.
    delete static_cast<Search*>(handle);
    return TRUE;
}

}  // namespace win

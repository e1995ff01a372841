// Loaded segments through dl_iterate_phdr: each PT_LOAD header at the module's load base.
#include "platform/gdx/ModuleImage.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

namespace gdx {

namespace {

// Finds the memory ranges of a loaded module and tells whether a range of addresses lies inside
// one of them. Find stores the file's status in a Search, and dl_iterate_phdr hands that to
// CollectSegments for the loaded objects until one matches; its segments go straight into the
// image through the pointer. The result is a snapshot that does not follow later unloading.
struct Search {
    struct stat wanted {};
    std::vector<ModuleSegment>* segments = nullptr;
};

bool SameFile(const char* path, const struct stat& wanted)
{
    struct stat info {};
    return path && path[0] != '\0' && ::stat(path, &info) == 0 && info.st_dev == wanted.st_dev &&
           info.st_ino == wanted.st_ino;
}

int CollectSegments(dl_phdr_info* info, size_t, void* data)
{
    Search& search = *static_cast<Search*>(data);
    if (!SameFile(info->dlpi_name, search.wanted)) return 0;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || header.p_memsz == 0) continue;
        ModuleSegment segment;
        // A load base of 0x7000 and a p_vaddr of 0x1000 give 0x8000. The memory size is used for
        // the end, so zero-filled data beyond the file's bytes counts too.
        segment.begin = info->dlpi_addr + header.p_vaddr;
        segment.end = segment.begin + header.p_memsz;
        segment.executable = (header.p_flags & PF_X) != 0;
        search.segments->push_back(segment);
    }
    // A nonzero result stops the iteration.
    return 1;
}

}  // namespace

ModuleImage ModuleImage::Find(const std::string& path)
{
    ModuleImage image;
    Search search;
    search.segments = &image.segments_;
    if (::stat(path.c_str(), &search.wanted) != 0) return image;
    dl_iterate_phdr(CollectSegments, &search);
    return image;
}

bool ModuleImage::Holds(uint64_t address, uint64_t size, bool executable) const
{
    // Refusing ranges that wrap keeps address + size below from overflowing.
    if (size == 0 || address > UINT64_MAX - size) return false;
    for (const ModuleSegment& segment : segments_)
        if (address >= segment.begin && address + size <= segment.end && (!executable || segment.executable))
            return true;
    return false;
}

std::string OwnModulePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OwnModulePath), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

}  // namespace gdx

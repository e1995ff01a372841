// The browser's list: its entries built from the folders on disk under the name filter, the
// images of the entry kinds, the model files' cached thumbnails and the thumbnail size.
#include <array>

#include "Src/Globals.h"
#include "Src/PageBrowser.h"
#include "Src/achost/HostText.h"
#include "foundation/Files.h"
#include "foundation/Folders.h"
#include "foundation/InstallationFolders.h"
#include "foundation/Md5.h"
#include "foundation/PathEscapes.h"
#include "foundation/Paths.h"
#include "foundation/StringSearch.h"
#include "foundation/TextTransforms.h"
#include "import/LoaderRegistry.h"
#include "platform/dg/DGItemStates.h"
#include "platform/dg/DGListView.h"
#include "platform/gx/GxPixelMap.h"

namespace ui {

namespace {

// The pattern is already in upper case, so only the name is converted here, which makes the match
// ignore case: the filter "cha" becomes "*CHA*" and finds "Armchair.obj".
bool Matches(const std::string& name, const std::string& pattern)
{
    return pattern.empty() || tutil::WildcardMatch(tutil::ToUpper(name), pattern, '*');
}

// A loader takes the file when one of the extension table's records has its extension.
bool LoaderTakes(const std::string& path)
{
    // Both extensions are put in upper case, so "OBJ" and "obj" count as the same.
    const std::string extension = tutil::ToUpper(tutil::FileExtension(path));
    for (const ExtensionEntry& entry : plugin::Globals::Instance().Loaders().Entries())
        if (tutil::ToUpper(entry.extension) == extension) return true;
    return false;
}

DG::Icon ResourceIcon(int16_t id) { return DG::Icon(ACAPI_GetOwnResModule(), id); }

}  // namespace

int32_t BrowserImageSize(int32_t step)
{
    constexpr std::array<int32_t, 7> sizes = {20, 30, 50, 75, 100, 120, 150};
    // The step is restored from the state file and may hold any number, so the range is checked
    // before it becomes an index.
    return step >= 0 && step < static_cast<int32_t>(sizes.size()) ? sizes[static_cast<size_t>(step)] : 100;
}

std::string BrowserNamePattern(const std::string& filter)
{
    return filter.empty() ? std::string() : "*" + tutil::ToUpper(filter) + "*";
}

// The root goes in as its MD5 text, so equal sub-folder and file names below two user folders keep
// separate thumbnails. The model's extension stays in the name: "chair.obj" gives "chair.obj.png"
// and cannot collide with "chair.3ds". RenameModelFile builds the new cache name by the same rule.
std::string BrowserThumbnailPath(const std::string& root, const std::string& subFolder, const std::string& fileName)
{
    std::string path;
    for (const std::string& part :
         {tutil::GetDataFolder(), std::string("Thumbnails"), tutil::Md5Hex(root), subFolder, fileName}) {
        // The sub-folder is empty at the top of a user folder; skipping it avoids a doubled
        // separator.
        if (part.empty()) continue;
        path += (path.empty() ? "" : "\\") + part;
    }
    return path + ".png";
}

std::vector<std::string> SplitUserFolders(const std::string& folders)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= folders.size()) {
        // Without a further ";" find returns npos, which min turns into the end of the text. For
        // ";C:\A;;C:\B" the empty parts at 0 and 6 are dropped, and the last start, 12, is past
        // the size of 11 and ends the loop.
        const size_t end = std::min(folders.find(';', start), folders.size());
        if (end > start) parts.push_back(folders.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string PageBrowser::ThumbnailPath(const Entry& entry) const
{
    if (entry.kind != modelFile) return {};
    // The path is built from the current position, so the entry must belong to the list now shown.
    return BrowserThumbnailPath(browser_root, browser_subFolder, tutil::FileName(entry.path, false));
}

void PageBrowser::BuildList()
{
    // Until OnOpen has stored the host item there is no list to fill.
    if (listItem == 0) return;
    DGListViewDisableDraw(tabPageId, listItem);
    thumbnailIcons.clear();
    // Items and entries are emptied together, because item n must stay entry n - 1.
    DGListViewDeleteItem(tabPageId, listItem, DG_ALL_ITEMS);
    entries.clear();
    // A root that has disappeared from the disk leads back to the list of user folders.
    if (!tutil::FolderExists(browser_root)) browser_root.clear();
    const std::string pattern = BrowserNamePattern(browser_nameFilter);
    if (!browser_root.empty()) {
        std::string folder = tutil::JoinPath(browser_root, browser_subFolder);
        // A stored position that climbs out of the root would list, and put thumbnails,
        // outside the folders the user added.
        if (!tutil::FolderExists(folder) || tutil::HasParentStep(browser_subFolder)) {
            folder = browser_root;
            browser_subFolder.clear();
        }
        // Added without asking the filter, so the way out stays visible whatever is typed.
        AddEntry(parent, {});
        for (const std::string& name : tutil::ListFolder(folder, "*", true, false, true))
            if (Matches(name, pattern)) AddEntry(subFolder, tutil::JoinPath(folder, name));
        for (const std::string& name : tutil::ListFolder(folder, "*", true, true, false))
            if (Matches(name, pattern)) AddEntry(modelFile, tutil::JoinPath(folder, name));
        DGSetItemText(tabPageId, pathItem, GS::UniString::FromUtf8(folder));
        DGSetItemTextColor(tabPageId, pathItem, 20000, 20000, 20000);
    } else {
        // Here the filter is matched against the whole path, so "mod" also keeps
        // "D:\Models\Chairs".
        for (const std::string& folder : SplitUserFolders(browser_userFolders))
            if (Matches(folder, pattern)) AddEntry(userFolder, folder);
        AddEntry(addFolder, {});
        DGSetItemText(tabPageId, pathItem, GS::UniString());
    }
    LoadThumbnails();
    DGListViewEnableDraw(tabPageId, listItem);
    DGInvalidateItem(tabPageId, listItem);
}

void PageBrowser::AddEntry(int32_t kind, const std::string& path)
{
    // A refused file gets neither item nor entry, which keeps the numbering in step.
    if (kind == modelFile && !LoaderTakes(path)) return;
    const int16_t item = DGListViewInsertItem(tabPageId, listItem, DG_LIST_BOTTOM);
    if (item == 0) return;
    // The item was appended at the bottom, so its number equals the size of the entries after this
    // push.
    entries.push_back({kind, path, false});
    std::string text;
    // Stays 0 for a model file, whose image LoadThumbnails sets.
    int16_t icon = 0;
    switch (kind) {
    case modelFile: text = tutil::FileName(path, false); break;
    case userFolder:
        text = path;
        icon = tutil::FolderExists(path) ? kFolderIcon : kMissingFolderIcon;
        break;
    case subFolder:
        text = tutil::FileName(path, false);
        icon = tutil::FolderExists(path) ? kFolderIcon : kMissingFolderIcon;
        break;
    case addFolder:
        text = "(Add Folder)";
        icon = kAddFolderIcon;
        break;
    default:
        text = ". .";
        icon = kParentIcon;
        break;
    }
    DGListViewSetItemText(tabPageId, listItem, item, GS::UniString::FromUtf8(text));
    if (icon != 0) DGListViewSetItemImage(tabPageId, listItem, item, ResourceIcon(icon));
}

void PageBrowser::LoadThumbnails()
{
    if (listItem == 0) return;
    thumbnailIcons.clear();
    // At most one icon is added per entry, so the vector does not reallocate while it is filled.
    thumbnailIcons.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        entry.hasThumbnail = false;
        if (entry.kind != modelFile) continue;
        const int16_t item = static_cast<int16_t>(i + 1);
        const std::string cached = ThumbnailPath(entry);
        if (tutil::FileCanBeOpened(cached)) {
            const GX::Image image(achost::LocationFromPath(cached));
            // A cache file that opens but yields no image falls through to the model icon.
            if (!image.IsEmpty()) {
                thumbnailIcons.emplace_back(image);
                DGListViewSetItemImage(tabPageId, listItem, item, thumbnailIcons.back());
                entry.hasThumbnail = true;
                continue;
            }
        }
        DGListViewSetItemImage(tabPageId, listItem, item, ResourceIcon(kModelIcon));
    }
}

void PageBrowser::ApplyThumbnailSize()
{
    RefreshBoundValues(false);
    if (listItem == 0) return;
    const int32_t size = BrowserImageSize(browser_thumbnailSize);
    if (DGListViewGetImageWidth(tabPageId, listItem) == size) return;
    // The cell keeps the margins set in OnOpen: the default step 3 gives a 75 pixel image in a
    // cell of 85 by 115.
    DGListViewSetItemSize(tabPageId, listItem, static_cast<int16_t>(size + 10), static_cast<int16_t>(size + 40));
    DGListViewSetImageSize(tabPageId, listItem, static_cast<int16_t>(size), static_cast<int16_t>(size));
}

}  // namespace ui

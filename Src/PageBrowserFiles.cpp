// The browser's context menu and what it does to files: removing a user folder from the
// list, renaming and deleting model files with their cached thumbnails, and removing
// thumbnails. A typed name stays inside the model's folder and never takes the place of an
// existing file; every file that could not be renamed or removed is named to the user.
#include "LIB_ArchiCad/InputBox.h"
#include "LIB_ArchiCad/MenuSet.h"
#include "LIB_ArchiCad/UIContext.h"
#include "Src/PageBrowser.h"
#include "foundation/FileNameSanitize.h"
#include "foundation/Files.h"
#include "foundation/PathEscapes.h"
#include "foundation/Paths.h"
#include "foundation/TextTransforms.h"

namespace ui {

namespace {

// The files that could not be changed, one " - " line each; nothing when there are none.
void ReportFailures(const std::string& title, const std::string& largeText, const std::vector<std::string>& failed)
{
    if (failed.empty()) return;
    std::string listed;
    for (const std::string& line : failed) listed += " - " + line + "\n";
    archiCad::ui::UIContext::Get().AlertType1(title, largeText, listed, "OK");
}

// Removes the file, saying why it could not be removed when that fails.
void RemoveOrNote(const std::string& path, std::vector<std::string>& failed)
{
    if (!tutil::RemoveFile(path)) failed.push_back(path + " (it could not be removed)");
}

}  // namespace

std::string BrowserRenamedBase(const std::string& typed, std::string& refused)
{
    const std::string base = tutil::SanitizeFileName(typed, "_", true);
    refused = base.empty() ? std::string() : tutil::NameEscapeReason(base);
    return refused.empty() ? base : std::string();
}

void PageBrowser::OnContextMenu(archiCad::ui::UIControl& control, DGMessageData data, bool& handled)
{
    if (control.idName != "list") return;
    handled = true;
    const int32_t first = FirstSelected();
    if (first < 0) return;
    const auto* at = reinterpret_cast<const DGContextMenuMsgData*>(data);
    const int16_t x = at ? at->x : 0, y = at ? at->y : 0;
    const Entry entry = entries[static_cast<size_t>(first)];
    if (entry.kind == userFolder)
        ShowUserFolderMenu(x, y, entry);
    else if (entry.kind == modelFile)
        ShowModelFileMenu(x, y);
}

void PageBrowser::ShowUserFolderMenu(int16_t x, int16_t y, const Entry& entry)
{
    archiCad::ui::MenuSet menu;
    menu.AddCommand("removeFromList", "Remove from list", false, true, -1);
    if (menu.PopupAt(x, y, true) != "removeFromList") return;
    browser_userFolders = WithoutUserFolder(browser_userFolders, entry.path);
    BuildList();
}

void PageBrowser::ShowModelFileMenu(int16_t x, int16_t y)
{
    std::vector<ModelFile> chosen;
    bool anyThumbnail = false;
    for (size_t index : SelectedEntries()) {
        if (entries[index].kind != modelFile) continue;
        chosen.push_back({entries[index].path, ThumbnailPath(entries[index])});
        anyThumbnail = anyThumbnail || tutil::FileCanBeOpened(chosen.back().cache);
    }
    archiCad::ui::MenuSet menu;
    menu.AddCommand("rename", "Rename...", false, true, -1);
    menu.AddCommand("delete", "Delete...", false, true, -1);
    menu.AddCommand("removeThumbnail", "Remove Thumbnail", false, anyThumbnail, -1);
    const std::string command = menu.PopupAt(x, y, true);
    if (command == "rename")
        RenameModelFile(chosen.front());
    else if (command == "delete")
        DeleteModelFiles(chosen);
    else if (command == "removeThumbnail")
        RemoveThumbnails(chosen);
}

void PageBrowser::RenameModelFile(const ModelFile& file)
{
    const std::string oldName = tutil::FileName(file.path, false);
    std::string typed = tutil::FileName(file.path, true);
    if (!archiCad::ui::AskText("Rename File", "File Name", "", typed)) return;
    std::string refused;
    const std::string base = BrowserRenamedBase(typed, refused);
    if (!refused.empty())
        ReportFailures("Rename File", "The file was not renamed.", {"the name \"" + typed + "\" " + refused});
    if (base.empty()) return;
    const std::string extension = tutil::FileExtension(file.path);
    const std::string newName = base + "." + extension;
    const std::string target = tutil::JoinPath(tutil::ParentOf(file.path), newName);
    if (newName == oldName) return;
    // Only the spelling of the same name may change over a file that exists.
    if (tutil::PathExists(target) && tutil::ToUpper(newName) != tutil::ToUpper(oldName)) {
        ReportFailures("Rename File", "The file was not renamed.",
                       {oldName + " (a file named " + newName + " exists already)"});
        return;
    }
    if (!tutil::RenameFile(file.path, target)) {
        ReportFailures("Rename File", "The file was not renamed.",
                       {oldName + " (it could not be renamed to " + newName + ")"});
        return;
    }
    const std::string& oldCache = file.cache;
    if (tutil::PathExists(oldCache)) {
        const std::string newCache =
            tutil::JoinPath(tutil::ParentOf(oldCache), newName + "." + tutil::FileExtension(oldCache));
        // A thumbnail left from an earlier file of the new name would show for this model.
        if (tutil::PathExists(newCache) && tutil::ToUpper(newCache) != tutil::ToUpper(oldCache))
            tutil::RemoveFile(newCache);
        if (!tutil::RenameFile(oldCache, newCache))
            ReportFailures("Rename File", "The file was renamed, but its thumbnail was not.",
                           {oldCache + " (it could not be renamed to " + tutil::FileName(newCache, false) + ")"});
    }
    BuildList();
}

void PageBrowser::DeleteModelFiles(const std::vector<ModelFile>& files)
{
    std::string listed;
    for (const ModelFile& file : files) listed += " - " + tutil::FileName(file.path, false) + "\n";
    if (archiCad::ui::UIContext::Get().AlertType2(
            "Delete File(s)", "Are you sure you want to permanently delete the file(s) ?", listed, "Yes", "No") != 1)
        return;
    std::vector<std::string> failed;
    for (const ModelFile& file : files) {
        RemoveOrNote(file.path, failed);
        if (tutil::FileCanBeOpened(file.cache)) RemoveOrNote(file.cache, failed);
    }
    BuildList();
    ReportFailures("Delete File(s)", "Not every file could be deleted.", failed);
}

void PageBrowser::RemoveThumbnails(const std::vector<ModelFile>& files)
{
    std::vector<std::string> failed;
    for (const ModelFile& file : files)
        if (tutil::FileCanBeOpened(file.cache)) RemoveOrNote(file.cache, failed);
    LoadThumbnails();
    ReportFailures("Remove Thumbnail", "Not every thumbnail could be removed.", failed);
}

}  // namespace ui

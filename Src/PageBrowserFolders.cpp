// The browser's walk through the folders: opening an entry (a model in the editor, a folder
// walked into, the parent entry walked out of), adding and removing user folders, and the
// thumbnail that the editor rendered for a model opened from the list, stored in the cache.
#include "LIB_ArchiCad/UIContext.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "Src/PageBrowser.h"
#include "foundation/Paths.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/TextureImages.h"
#include "platform/dg/DGListView.h"
#include "vulkan/scene/DeviceLock.h"

namespace ui {

std::string WithoutUserFolder(const std::string& folders, const std::string& folder)
{
    std::string kept;
    for (const std::string& part : SplitUserFolders(folders))
        if (part != folder) kept += (kept.empty() ? "" : ";") + part;
    return kept;
}

void PageBrowser::OpenEntry()
{
    const int32_t first = FirstSelected();
    if (first < 0) return;
    const Entry entry = entries[static_cast<size_t>(first)];
    switch (entry.kind) {
    case modelFile: plugin::OpenFileInEditor(entry.path, ThumbnailPath(entry)); return;
    case userFolder:
        browser_root = entry.path;
        browser_subFolder.clear();
        break;
    case subFolder: browser_subFolder = tutil::JoinPath(browser_subFolder, tutil::FileName(entry.path, false)); break;
    case addFolder: AddUserFolder(); return;
    default:
        if (browser_subFolder.empty())
            browser_root.clear();
        else
            browser_subFolder = tutil::ParentFolder(browser_subFolder, 1);
        break;
    }
    BuildList();
}

void PageBrowser::AddUserFolder()
{
    std::string folder;
    archiCad::ui::UIContext::Get().BrowseForFolder("Add new object folder", folder);
    if (folder.empty()) {
        // Deselected, so that the next click on the add-folder entry is a change again.
        if (listItem != 0) DGListViewSelectItem(tabPageId, listItem, 0, false);
        return;
    }
    browser_userFolders += ";" + folder;
    BuildList();
}

void PageBrowser::OnMessage(const archiCad::ui::UIEvent& event)
{
    if (event.name == "thumbnail_browser_changed") StoreThumbnail();
}

void PageBrowser::StoreThumbnail()
{
    {
        tutil::ScopedLock lock(tgl::DeviceLock());
        te3d::Scene* scene = plugin::Globals::Instance().ActiveScene();
        if (!scene || scene->itemPreview.pixels.empty()) return;
        for (Entry& entry : entries) {
            if (entry.kind != modelFile || entry.path != scene->filePath) continue;
            if (te3d::WriteImagePng(scene->itemPreview, ThumbnailPath(entry))) entry.hasThumbnail = true;
            break;
        }
    }
    LoadThumbnails();
}

}  // namespace ui

// ui::PageBrowser: the page of the browser palette. It lists the model files of folders the
// user added, as thumbnails: the user walks into sub-folders and back, filters by name,
// opens a model in the editor by a double click, and renames or deletes model files,
// removes their thumbnails or removes a folder from the list through the context menu.
// Thumbnails are PNG files in a cache below the data folder, written when the editor has
// rendered the browser thumbnail of a scene opened from the list. The folders, the position
// in them and the thumbnail size are kept from one run to the next in the page's state file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Src/PageClass.h"
#include "platform/dg/DGIcon.h"

namespace ui {

class PageBrowser : public PageClass<PageBrowser> {
public:
    // The binding slots "list" (0) and "path" (1) and the page's five variables.
    struct Dress : archiCad::ui::UIPage::Dress {
        Dress();
    };

    enum Kind : int32_t { modelFile = 0, userFolder = 1, subFolder = 2, addFolder = 3, parent = 4 };
    struct Entry {
        int32_t kind = modelFile;
        std::string path;
        bool hasThumbnail = false;
    };

    static constexpr const char* kStateFileName = "Browser.VO26.PREFS";
    static constexpr int16_t kModelIcon = 546, kFolderIcon = 521, kMissingFolderIcon = 522, kAddFolderIcon = 520,
                             kParentIcon = 519;

    // Start-up: "Browser" under the page record, with its own descriptor.
    static void RegisterAtStartUp();

    // Loads the layout and then the saved state, when there is one.
    PageBrowser(std::string pageName, std::string pageTitle);
    // Releases the thumbnails, saves the state and clears the menu items' check marks.
    ~PageBrowser() override;

    void OnControlAction(archiCad::ui::UIControl& control, int16_t message, DGMessageData data, bool& handled) override;
    void GetToolTip(archiCad::ui::UIControl& control, DGMessageData data, bool& supplied) override;
    void OnContextMenu(archiCad::ui::UIControl& control, DGMessageData data, bool& handled) override;
    void OnOpen() override;
    void OnMessage(const archiCad::ui::UIEvent& event) override;

    // The list again from the folders on disk, the filter and the position.
    void BuildList();
    // Appends a list item and its entry; a model file only when a loader takes its extension.
    void AddEntry(int32_t kind, const std::string& path);
    // Each model file's cached thumbnail, or the model icon without one.
    void LoadThumbnails();
    void ApplyThumbnailSize();
    // The first selected entry: opened in the editor, or walked into, or out of.
    void OpenEntry();
    // The host folder dialog; a chosen folder joins the user folders.
    void AddUserFolder();
    // The cache file of a model-file entry's thumbnail; empty for the other kinds.
    std::string ThumbnailPath(const Entry& entry) const;

    // The first selected entry's number in `entries`, and all of them; -1 / empty when none.
    int32_t FirstSelected() const;
    std::vector<size_t> SelectedEntries() const;

    int16_t listItem = 0, pathItem = 0;  // host items of the "list" and "path" controls; 0 until opened
    std::vector<Entry> entries;          // list item n is entry n - 1
    std::vector<DG::Icon> thumbnailIcons;
    int32_t browser_thumbnailSize = 3;
    std::string browser_nameFilter;
    std::string browser_root;
    std::string browser_userFolders;
    std::string browser_subFolder;

private:
    // A model file chosen in the context menu with its cache file, taken before the menu: the
    // menus and questions wait for the user, and the list may change meanwhile.
    struct ModelFile {
        std::string path, cache;
    };
    void ShowUserFolderMenu(int16_t x, int16_t y, const Entry& entry);
    void ShowModelFileMenu(int16_t x, int16_t y);
    void RenameModelFile(const ModelFile& file);
    void DeleteModelFiles(const std::vector<ModelFile>& files);
    void RemoveThumbnails(const std::vector<ModelFile>& files);
    void StoreThumbnail();
};

// The image size of a thumbnail size step: 20, 30, 50, 75, 100, 120 or 150 pixels for
// steps 0 to 6, 100 for any other.
int32_t BrowserImageSize(int32_t step);
// The name pattern of a filter: empty for an empty filter, else "*" + upper case + "*".
std::string BrowserNamePattern(const std::string& filter);
// The thumbnail cache file of a model file lying in `subFolder` below `root`.
std::string BrowserThumbnailPath(const std::string& root, const std::string& subFolder, const std::string& fileName);
// The user folders without every copy of `folder`, joined by ";" without a leading one.
std::string WithoutUserFolder(const std::string& folders, const std::string& folder);
// The user folders in their order, empty parts dropped.
std::vector<std::string> SplitUserFolders(const std::string& folders);
// The base name a typed file name gives: the characters a file name may not hold become
// "_". Empty when nothing is left, or when what is left could still lead out of the folder
// (dots alone), which `refused` then says.
std::string BrowserRenamedBase(const std::string& typed, std::string& refused);

}  // namespace ui

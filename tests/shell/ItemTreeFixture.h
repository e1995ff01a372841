// Test helpers of the item pages: the editor with models opened from tests/data/models, the
// page opener installed, a fresh stand-in dialog manager, and a tree view read back as rows
// (the node's depth, text, state icon, kind icon, colour and style).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LIB_ArchiCad/UIContext.h"
#include "LIB_ArchiCad/UIDialog.h"
#include "Src/Globals.h"
#include "Src/OpenCommands.h"
#include "Src/PageOpener.h"
#include "import/SceneDocument.h"
#include "libpart/te3d/ACImportGroup.h"
#include "libpart/te3d/Material.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "libpart/te3d/Texture.h"
#include "platform/dg/DGScriptedUser.h"
#include "platform/dg/DGState.h"
#include "platform/dg/DGTreeView.h"
#include "platform/dg/DGTreeViewState.h"
#include "t3d/Camera.h"
#include "t3d/GeomPart.h"
#include "t3d/TexturePlacement.h"
#include "tests/shell/EditorFixture.h"

namespace tsltest {

class ItemTreeTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        dg::Reset();
        dg::ClearUserActions();
        archiCad::ui::UIContext::Get().SetPageOpener(&plugin::OpenPageByName);
        plugin::Globals::Instance().BuildIconTable();
    }
    void TearDown() override
    {
        archiCad::ui::UIContext::Get().CloseAllDialogs();
        archiCad::ui::UIContext::Get().SetPageOpener(nullptr);
        dg::ClearUserActions();
        EditorTest::TearDown();
        dg::Reset();
    }

    static te3d::Scene* OpenModel(const std::string& name)
    {
        EXPECT_TRUE(plugin::OpenFileInEditor(Model(name), "")) << name;
        return Document().ActiveScene();
    }
    // The first page of the pop-up or palette opened under the name and found under the dialog name.
    template <class Page>
    static Page* OpenPage(const std::string& name, const std::string& dialogName)
    {
        plugin::OpenPageByName(name, nullptr);
        archiCad::ui::UIDialog* dialog = archiCad::ui::UIContext::Get().FindDialog(dialogName);
        if (!dialog || dialog->rootView.Pages().empty()) return nullptr;
        return dynamic_cast<Page*>(dialog->rootView.Pages().front().get());
    }

    // Items of every kind the trees show, added to the scene under its top:
    //   "cam" (a camera), "group" (a host import group) holding "empty" (no geometry), "twinA"
    //   and "twinB" (one mesh between them, its part painted "paint" with the texture
    //   "wood"), "solo" (a mesh of its own with two parts, both "paint"), "inner" (a scene in the scene), and
    //   the unused material "spare" and texture "loose".
    struct Furnished {
        t3d::Camera* camera;
        te3d::ACImportGroup* group;
        t3d::Locator *empty, *twinA, *twinB, *solo;
        te3d::Scene* inner;
        te3d::Material *paint, *spare;
        te3d::Texture *wood, *loose;
    };
    template <class Kind>
    static Kind* Add(te3d::Scene& scene, t3d::ItemX* parent, const std::string& name)
    {
        auto* item = new Kind;
        scene.AddComponent(item);
        item->SetName(name);
        if (parent) t3d::ItemX::LinkSlots(parent, "parent", item, "children");
        return item;
    }
    static void Place(t3d::Locator& locator, t3d::Geometry& geometry)
    {
        if (!locator.FindDestSlot("Geometry")) locator.AddDestSlot("Geometry");
        t3d::ItemX::LinkSlots(&locator, "Locator", &geometry, "Geometry");
    }
    static te3d::Mesh* AddPaintedMesh(te3d::Scene& scene, te3d::Material& material, int parts)
    {
        auto* mesh = new te3d::Mesh;
        mesh->data.AddBox({0, 0, 0}, {1, 1, 1}, 0);
        for (int i = 0; i < parts; ++i) mesh->AddComponent(new t3d::GeomPart);
        mesh->Rebuild();
        for (t3d::GeomPart* part : mesh->parts) part->SetMaterial(&material);
        scene.AddComponent(mesh);
        return mesh;
    }
    static Furnished Furnish(te3d::Scene& scene)
    {
        Furnished f{};
        f.camera = Add<t3d::Camera>(scene, &scene, "cam");
        f.group = Add<te3d::ACImportGroup>(scene, &scene, "group");
        f.empty = Add<t3d::Locator>(scene, f.group, "empty");
        f.paint = Add<te3d::Material>(scene, nullptr, "paint");
        f.wood = Add<te3d::Texture>(scene, nullptr, "wood");
        auto* placement = new t3d::TexturePlacement;
        f.paint->AddComponent(placement);
        t3d::ItemX::LinkSlots(placement, "TexturePlacement", f.wood, "Texture");
        te3d::Mesh* shared = AddPaintedMesh(scene, *f.paint, 1);
        f.twinA = Add<t3d::Locator>(scene, &scene, "twinA");
        f.twinB = Add<t3d::Locator>(scene, &scene, "twinB");
        Place(*f.twinA, *shared);
        Place(*f.twinB, *shared);
        f.solo = Add<t3d::Locator>(scene, &scene, "solo");
        Place(*f.solo, *AddPaintedMesh(scene, *f.paint, 2));
        f.inner = Add<te3d::Scene>(scene, &scene, "inner");
        f.spare = Add<te3d::Material>(scene, nullptr, "spare");
        f.loose = Add<te3d::Texture>(scene, nullptr, "loose");
        return f;
    }

    // "<indent><text> s<state icon> k<kind icon> <colour> <style>" per node in node order: the
    // icons by resource id ("pic" for a picture, "-" for none), the colour as "blue", "green",
    // "red", "grey" or "-", the style as "plain", "bold", "italic" or "bolditalic".
    static std::vector<std::string> RowsOf(int16_t dialogId, int16_t item)
    {
        std::vector<std::string> rows;
        const dg::TreeViewState* tree = dg::FindTree(dialogId, item);
        if (!tree) return rows;
        for (int32_t node = 1; node <= static_cast<int32_t>(tree->nodes.size()); ++node) {
            const dg::TreeNode& n = *tree->Node(node);
            rows.push_back(std::string(2 * tree->Depth(node), ' ') + n.text + " s" + Icon(n.stateIcon) + " k" +
                           Icon(n.itemIcon) + " " + Colour(n) + " " + Style(n.style));
        }
        return rows;
    }
    static std::string Icon(const DG::Icon& icon)
    {
        if (icon.PixMap()) return "pic";
        return icon.ResourceId() ? std::to_string(icon.ResourceId()) : "-";
    }
    static std::string Colour(const dg::TreeNode& node)
    {
        if (!node.hasColor) return "-";
        const DGColor16 c = node.color;
        const struct {
            DGColor16 colour;
            const char* name;
        } names[] = {{{10485, 32767, 65535}, "blue"},
                     {{30000, 40000, 0}, "green"},
                     {{60000, 5000, 0}, "red"},
                     {{50000, 50000, 50000}, "grey"}};
        for (const auto& n : names)
            if (n.colour.red == c.red && n.colour.green == c.green && n.colour.blue == c.blue) return n.name;
        return "other";
    }
    static std::string Style(int32_t style)
    {
        if (style == (DG_TVIS_BOLD | DG_TVIS_ITALIC)) return "bolditalic";
        if (style == DG_TVIS_BOLD) return "bold";
        if (style == DG_TVIS_ITALIC) return "italic";
        return "plain";
    }
    static void Perform(const std::string& line, int16_t dialogId)
    {
        dg::UserAction action;
        std::string error;
        ASSERT_TRUE(dg::ParseUserAction(line, action, error)) << error;
        action.dialogId = dialogId;
        ASSERT_TRUE(dg::PerformUserAction(action, dialogId)) << line;
    }
};

}  // namespace tsltest

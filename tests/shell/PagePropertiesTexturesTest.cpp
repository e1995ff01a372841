// The texture image of the property page's textures over the opened sample cube: where a
// path's image comes from (a file that opens, else a library image of that file name), a
// chosen image for every selected texture with its events and its warning, and a typed path
// judged by the first texture alone.
#include <gtest/gtest.h>

#include "platform/standin/HostOpenDialog.h"
#include "tests/shell/PagePropertiesFixture.h"

namespace {

using tsltest::PagePropertiesTest;

class PagePropertiesTexturesTest : public PagePropertiesTest {
protected:
    void SetUp() override
    {
        PagePropertiesTest::SetUp();
        texture = Find<te3d::Texture>();
        ASSERT_NE(texture, nullptr);
        AddLibraryImage("libimage.png");
        AddLibraryImage("checker.tga");
    }
    static void AddLibraryImage(const std::string& fileName)
    {
        host::HostLibraryPart part;
        part.documentName = "picture " + fileName;
        part.fileName = fileName;
        part.path = "C:\\Lib\\" + fileName;
        host::HostProject::Get().libraryParts.push_back(part);
    }
    std::vector<std::string> Choose(const std::string& path)
    {
        host::HostOpenDialog::Get().QueueChoice({path});
        return Act("Texture::openImage", ui::PageProperties::messageClick);
    }

    te3d::Texture* texture = nullptr;
};

TEST_F(PagePropertiesTexturesTest, AFileThatOpensComesFirstThenALibraryImage)
{
    const struct {
        std::string path;
        int16_t source;
    } cases[] = {
        {Model("checker.tga"), 0},  // a library image of that name exists too
        {"libimage.png", 1},
        {"nowhere.png", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::PageProperties::TexturePathSource(c.path), c.source) << c.path;
}

TEST_F(PagePropertiesTexturesTest, AChosenImageReplacesTheOldOneForEverySelectedTexture)
{
    auto* second = new te3d::Texture;
    scene->AddComponent(second);
    Select({texture, second});
    const struct {
        std::string chosen;
        int16_t source;
        bool warned;
    } cases[] = {{"libimage.png", 1, false}, {"nowhere.png", 0, true}, {Model("checker.tga"), 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A picture of the old image that only the old image gives.
        texture->image->width = texture->image->height = 1;
        texture->image->channels = 1;
        texture->image->pixels = {7};
        texture->imageLoaded = true;
        EXPECT_EQ(Choose(c.chosen),
                  (std::vector<std::string>{"itemValueChanged", "item_texture_changed", "item_material_changed"}));
        for (te3d::Texture* each : {texture, second}) {
            EXPECT_EQ(each->path[0].substr(each->path[0].size() - 6), c.chosen.substr(c.chosen.size() - 6));
            EXPECT_EQ(each->pathSource[0], c.source);
        }
        EXPECT_TRUE(texture->image->pixels.empty() || texture->image->width != 1) << "the old image is dropped";
        EXPECT_EQ(Visible("WARNING_noFile"), c.warned);
    }
    // A cancelled dialog changes nothing.
    EXPECT_TRUE(Act("Texture::openImage", ui::PageProperties::messageClick).empty());
}

TEST_F(PagePropertiesTexturesTest, ATypedPathIsJudgedByTheFirstTexture)
{
    auto* second = new te3d::Texture;
    scene->AddComponent(second);
    Select({texture, second});
    texture->path[0] = "libimage.png";
    second->path[0] = Model("checker.tga");
    Act("Texture::path", ui::PageProperties::messageChange);
    EXPECT_EQ(texture->pathSource[0], 1);
    EXPECT_EQ(second->pathSource[0], 1);
    EXPECT_EQ(second->path[0], Model("checker.tga")) << "the typed paths stay";
    EXPECT_TRUE(Visible("WARNING_noFile")) << "no library image has that file's name";
}

}  // namespace

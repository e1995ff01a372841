// The scene stream with its meshes' blocks made and read on several threads: the same
// bytes and the same scene as one thread gives, and a block that cannot be made in the
// middle of the scene failing the whole write.
#include <gtest/gtest.h>

#include "ImportFixture.h"
#include "foundation/WorkerPool.h"
#include "import/MessageLog.h"
#include "import/SceneStream.h"
#include "libpart/te3d/Mesh.h"
#include "libpart/te3d/Scene.h"
#include "t3d/Locator.h"
#include "t3d/MeshBlock.h"
#include "tclass/BinaryReader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A mesh whose block can never be made, as when the encoder finds no memory.
class UnwritableMesh : public te3d::Mesh {
public:
    const tclass::ClassInfo* GetClassInfo() const override { return &StaticClassInfo(); }
    static tclass::ClassInfo& StaticClassInfo()
    {
        static tclass::ClassInfo record;
        return record;
    }
    static tclass::Class* Create() { return new UnwritableMesh; }
    static void RegisterOnce()
    {
        static const bool registered = [] {
            tclass::ClassInfo::RegisterUnder(StaticClassInfo(), &te3d::Mesh::StaticClassInfo(), "UnwritableMesh", "", 0,
                                             new Dress, false, &Create);
            return true;
        }();
        (void)registered;
    }

    struct Dress : te3d::Mesh::Dress {
        bool WriteExtraBinary(const tclass::Class*, std::vector<uint8_t>&,
                              std::vector<std::string>& report) const override
        {
            report.push_back("no memory for the encoder");
            return false;
        }
    };
};

class SceneStreamParallelTest : public tsltest::ImportTest {
protected:
    void TearDown() override
    {
        tutil::SetWorkerLimit(0);
        ImportTest::TearDown();
    }

    // Meshes of different sizes, one of them nested under a locator, so that the
    // blocks end at different times and the stream's order is not the finishing order.
    static void AddMeshes(te3d::Scene& scene, t3d::ItemX& holder, int count)
    {
        for (int m = 0; m < count; ++m) {
            auto* mesh = new te3d::Mesh;
            holder.AddComponent(mesh);
            mesh->SetName("mesh " + std::to_string(m));
            for (int box = 0; box <= (m * 37) % 150; ++box)
                mesh->data.AddBox({box * 2.0, m * 1.0, 0}, {box * 2.0 + 1, m + 1.5, 1.0 + box}, 0);
        }
        (void)scene;
    }

    void MakeScene(te3d::Scene& scene)
    {
        scene.SetName("several meshes");
        AddMeshes(scene, scene, 5);
        auto* locator = new t3d::Locator;
        scene.AddComponent(locator);
        locator->SetName("holder");
        AddMeshes(scene, *locator, 2);
    }

    // The stream as one thread writes it, each block made where its mesh stands.
    static Bytes SerialStream(const te3d::Scene& scene, const Bytes& header)
    {
        Bytes bytes(header.begin(), header.begin() + 54);
        tclass::BinarySchemaTable table;
        std::string failure;
        EXPECT_TRUE(SceneStream::WriteItem(bytes, table, &scene, failure)) << failure;
        return bytes;
    }
};

TEST_F(SceneStreamParallelTest, StreamIsTheSameForAnyNumberOfThreads)
{
    te3d::Scene scene;
    MakeScene(scene);
    tutil::SetWorkerLimit(1);
    Bytes one;
    ASSERT_TRUE(SceneStream::Write(scene, one));
    EXPECT_EQ(one, SerialStream(scene, one));
    for (const size_t threads : {2, 3, 8}) {
        tutil::SetWorkerLimit(threads);
        Bytes several;
        ASSERT_TRUE(SceneStream::Write(scene, several));
        EXPECT_EQ(several, one) << threads << " threads";
    }

    // Each prepared block is the mesh's own block.
    const SceneStream::PreparedBlocks prepared = SceneStream::PrepareExtraBlocks(&scene);
    EXPECT_EQ(prepared.size(), 7u);
    for (const auto& [item, block] : prepared) {
        Bytes own;
        std::vector<std::string> report;
        ASSERT_TRUE(t3d::WriteMeshBlock(static_cast<const t3d::Mesh*>(item)->data, own, report));
        EXPECT_TRUE(block.written);
        EXPECT_EQ(block.bytes, own) << item->GetName();
    }
}

TEST_F(SceneStreamParallelTest, SceneReadOnSeveralThreadsEqualsTheOneReadOnOne)
{
    te3d::Scene scene;
    MakeScene(scene);
    Bytes stream;
    ASSERT_TRUE(SceneStream::Write(scene, stream));

    tutil::SetWorkerLimit(1);
    te3d::Scene serial;
    ASSERT_EQ(SceneStream::Read(stream.data(), stream.size(), serial, nullptr), SceneStream::ReadResult::ok);
    Bytes serialAgain;
    ASSERT_TRUE(SceneStream::Write(serial, serialAgain));
    EXPECT_EQ(serialAgain, stream);

    tutil::SetWorkerLimit(4);
    te3d::Scene parallel;
    ASSERT_EQ(SceneStream::Read(stream.data(), stream.size(), parallel, nullptr), SceneStream::ReadResult::ok);
    Bytes parallelAgain;
    ASSERT_TRUE(SceneStream::Write(parallel, parallelAgain));
    EXPECT_EQ(parallelAgain, stream);
    for (size_t i = 0; i < scene.components.size(); ++i) {
        const auto* want = dynamic_cast<const te3d::Mesh*>(scene.components[i]);
        const auto* got = dynamic_cast<const te3d::Mesh*>(parallel.components[i]);
        ASSERT_EQ(want == nullptr, got == nullptr) << i;
        if (!want) continue;
        EXPECT_EQ(got->data.triangleCount, want->data.triangleCount) << i;
        EXPECT_EQ(got->data.edges.size(), want->data.edges.size()) << i;
    }
}

// A damaged block in the middle keeps, read on several threads, just what one thread
// keeps: the items before it, with the same error at the same byte.
TEST_F(SceneStreamParallelTest, DamagedBlockInTheMiddleReadsAsOnOneThread)
{
    te3d::Scene scene;
    MakeScene(scene);
    Bytes stream;
    ASSERT_TRUE(SceneStream::Write(scene, stream));
    Bytes third;
    std::vector<std::string> report;
    ASSERT_TRUE(t3d::WriteMeshBlock(static_cast<te3d::Mesh*>(scene.components[4])->data, third, report));
    const auto at = std::search(stream.begin(), stream.end(), third.begin(), third.end());
    ASSERT_NE(at, stream.end());
    at[third.size() / 2] ^= 0x5A;

    std::string errors[2];
    Bytes kept[2];
    for (const size_t threads : {1, 4}) {
        tutil::SetWorkerLimit(threads);
        te3d::Scene read;
        std::string& error = errors[threads == 1 ? 0 : 1];
        ASSERT_EQ(SceneStream::Read(stream.data(), stream.size(), read, &error), SceneStream::ReadResult::damaged);
        ASSERT_TRUE(SceneStream::Write(read, kept[threads == 1 ? 0 : 1]));
    }
    EXPECT_NE(errors[0].find("extra block"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], errors[0]);
    EXPECT_EQ(kept[1], kept[0]);
}

TEST_F(SceneStreamParallelTest, BlockThatCannotBeMadeInTheMiddleFailsTheWrite)
{
    UnwritableMesh::RegisterOnce();
    te3d::Scene scene;
    MakeScene(scene);
    auto* unwritable = new UnwritableMesh;
    scene.components.insert(scene.components.begin() + 3, unwritable);
    unwritable->SetOwner(&scene);
    unwritable->SetName("middle");
    for (const size_t threads : {1, 4}) {
        tutil::SetWorkerLimit(threads);
        Bytes bytes(10, 1);
        EXPECT_FALSE(SceneStream::Write(scene, bytes)) << threads;
        EXPECT_TRUE(bytes.empty()) << threads;
        ASSERT_FALSE(MessageLog::Global().messages.empty());
        EXPECT_EQ(MessageLog::Global().messages.back().text,
                  "The scene \"several meshes\" could not be stored: the Mesh \"middle\" could not be "
                  "written (no memory for the encoder)")
            << threads;
    }
}

}  // namespace

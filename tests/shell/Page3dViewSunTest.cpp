// The one view timer of all 3D view pages: set up and started by the first page that opens,
// which polls the host's sun at once, kept while any page is open and stopped by the last
// close; the sun angles change only when the host's do, and a failed request keeps them.
#include <gtest/gtest.h>

#include "Src/ClassRegistration.h"
#include "Src/Page3dView.h"
#include "platform/standin/HostProjection.h"
#include "platform/standin/StandInHost.h"
#include "tclass/ClassInfo.h"
#include "view/ViewPage.h"

namespace {

class Page3dViewSun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        plugin::RegisterClasses();
        ASSERT_TRUE(tclass::ClassInfo::NumberAll(0, 0));
    }
    void SetUp() override
    {
        host::StandInHost::Get().Reset();
        host::StandInHost::Get().Install();
        host::HostProjection::Get().Reset();
    }
    void TearDown() override
    {
        host::HostProjection::Get().Reset();
        host::StandInHost::Get().Uninstall();
        host::StandInHost::Get().Reset();
    }
    static double Azimuth()
    {
        tegl::HostSun& sun = tegl::SharedHostSun();
        tutil::ScopedLock lock(sun.lock);
        return sun.azimuth;
    }
    static double Altitude()
    {
        tegl::HostSun& sun = tegl::SharedHostSun();
        tutil::ScopedLock lock(sun.lock);
        return sun.altitude;
    }
};

TEST_F(Page3dViewSun, TheFirstOpenStartsTheSharedTimerAndTheLastCloseStopsIt)
{
    host::HostProjection& projection = host::HostProjection::Get();
    projection.SetSun(135.0, 35.0);
    ui::Page3dView::Shared& shared = ui::Page3dView::SharedState();
    ASSERT_EQ(shared.openPages, 0);
    ui::Page3dView first("3dView_1", "3D View"), second("3dView_2", "3D View"), third("3dView_3", "3D View");

    first.OnOpen();
    EXPECT_TRUE(shared.timer.Running());
    EXPECT_EQ(shared.timer.period, 1000);
    EXPECT_TRUE(shared.timer.repeat);
    EXPECT_EQ(projection.RequestCount(), 1) << "polled at once";
    EXPECT_EQ(Azimuth(), 135.0);
    EXPECT_EQ(Altitude(), 35.0);
    const uint64_t timer = shared.timer.id;

    second.OnOpen();
    third.OnOpen();
    EXPECT_EQ(shared.openPages, 3);
    EXPECT_EQ(shared.timer.id, timer) << "no second timer";
    EXPECT_EQ(projection.RequestCount(), 1);

    first.OnClose();
    second.OnClose();
    EXPECT_TRUE(shared.timer.Running());
    third.OnClose();
    EXPECT_FALSE(shared.timer.Running());
    EXPECT_EQ(shared.openPages, 0);

    projection.SetSun(90.0, 35.0);
    second.OnOpen();
    EXPECT_EQ(projection.RequestCount(), 2) << "opening again polls at once";
    EXPECT_EQ(Azimuth(), 90.0);
    second.OnClose();
    EXPECT_FALSE(shared.timer.Running());
}

TEST_F(Page3dViewSun, OnlyAMovedSunAsksForARedraw)
{
    host::HostProjection& projection = host::HostProjection::Get();
    projection.SetSun(10.0, 20.0);
    ui::Page3dView::UpdateHostSun();
    const struct {
        double azimuth, altitude;
        GSErrCode failure;
        bool moved;
        double keptAzimuth, keptAltitude;
    } cases[] = {
        {10.0, 20.0, NoError, false, 10.0, 20.0},  // the same sun
        {11.0, 20.0, NoError, true, 11.0, 20.0},   // a new azimuth alone
        {11.0, 25.0, NoError, true, 11.0, 25.0},   // a new altitude alone
        {50.0, 60.0, 1, false, 11.0, 25.0},        // the request fails: the last angles stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.azimuth);
        projection.SetSun(c.azimuth, c.altitude);
        projection.SetFailure(c.failure);
        EXPECT_EQ(ui::Page3dView::UpdateHostSun(), c.moved);
        EXPECT_EQ(Azimuth(), c.keptAzimuth);
        EXPECT_EQ(Altitude(), c.keptAltitude);
    }
}

}  // namespace

#include "player/PlayerSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/GameEntry.h"
#include "platform/framework/SceneManager.h"
#include "support/LogCapture.h"

namespace Zandrel {
namespace {

using PlayerSessionTest = TestSupport::PlayerSession;

TEST_F(PlayerSessionTest, AFrameEndingInASessionErrorStopsTheTestAtThatFrame) {
    TestSupport::LogCapture log;
    GameEntry::Scene().LoadScene("Assets/GameMain/Scenes/NoSuchLevel.scene");
    const int before = GetEngine().GetTime().FrameCount;

    EXPECT_THROW(RunFrames(10), std::runtime_error);
    // The failed load is known a few frames after the request.
    EXPECT_LT(GetEngine().GetTime().FrameCount - before, 10);
}

}  // namespace
}  // namespace Zandrel

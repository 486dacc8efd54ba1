// The video commands: SYNC_TO_VIDEO waiting for a scene that comes late,
// following its object, ending with the scene and refusing bad rows;
// PLAY_VIDEO without a video state, with one that loads the video (the
// list after it, the state it returns to) and with one that does not.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "gameflow/game_flow_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/action/hom_action_video.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/root/hom_root_rooms.h"
#include "hom/state/hom_video_state.h"
#include "room_fixture.h"

namespace video_actions_test {

using room_test::Journal;
using testing_util::LogCapture;

// A video item whose scene the test hands over when it likes.
class FakeVideoItem : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  std::string GetTypeName() const override { return "Video"; }
  void* GetKindId() override { return scene; }
  cutscene::Video* scene = nullptr;
};

// A video player of the test: "good" loads, anything else does not.
class NoteWrapper : public HOMVideoWrapper {
 public:
  using HOMVideoWrapper::HOMVideoWrapper;
  bool Load(const std::string& name) override { return name == "good"; }
  static HOMVideoWrapper* Create(HOMVideoState* owner) { return new NoteWrapper(owner); }
};

class TestVideoState : public HOMVideoState {
 public:
  TestVideoState() : HOMVideoState(nullptr, "") {}
};

class VideoPolicy : public hom::HOMSysOpt {
 public:
  HOMVideoState* GetVideoActionHook() override { return state; }
  HOMVideoState* state = nullptr;
};

class VideoActionsTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
    Write("rooms/hall.lua", "Layers = { }");
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    room_ = std::make_unique<room_test::TestRoom>();
    ASSERT_TRUE(room_->Load("hall"));
    follower_ = AddItem(*room_, "leaf", 10, {0.1f, 0.1f}, {0.1f, 0.2f});
    video_ = new FakeVideoItem(room_.get());
    video_->Name = "clock";
    room_->GetItems().Add(video_);
    scene_ = std::make_unique<cutscene::Video>();
    auto* hand = new cutscene::VidObjBase(scene_.get(), "sprite");
    hand->name = "hand";
    hand->pos = {0.3f, 0.4f};
    hand->size = {0.3f, 0.4f};
    hand->rotation = 30.0f;
    hand->colour = 0x80FFFFFFu;
    scene_->AddObject(hand);
  }
  void TearDown() override {
    room_.reset();
    scene_.reset();
    RoomTest::TearDown();
  }

  std::unique_ptr<room_test::TestRoom> room_;
  std::unique_ptr<cutscene::Video> scene_;
  room_test::TestItem* follower_ = nullptr;
  FakeVideoItem* video_ = nullptr;
};

TEST_F(VideoActionsTest, SyncToVideoAttachesWhenTheSceneComesAndEndsWithIt) {
  LogCapture log;
  auto action = Run("SYNC_TO_VIDEO[$leaf|clock|hand]", room_.get());
  ASSERT_NE(action, nullptr);
  auto* sync = dynamic_cast<hom::HOMActionSyncToVideo*>(action.get());
  ASSERT_NE(sync, nullptr);
  EXPECT_FALSE(sync->IsDone()) << "a scene still to come is waited for";
  EXPECT_FALSE(sync->AffectsPosition());
  EXPECT_FALSE(sync->IsBlocking());
  EXPECT_TRUE(sync->IsPersistent());
  sync->Update(0.1f);
  sync->Update(0.1f);
  EXPECT_EQ(sync->object, nullptr);
  // The scene arrives: the first update after it attaches.
  video_->scene = scene_.get();
  sync->Update(0.1f);
  ASSERT_NE(sync->object, nullptr);
  EXPECT_EQ(sync->videoItem, nullptr);
  EXPECT_TRUE(sync->AffectsAlpha() && sync->AffectsRotation() && sync->AffectsScale() && sync->AffectsPosition());
  EXPECT_NEAR(sync->GetAlpha(), 128.0f / 255.0f, 1e-5f);
  EXPECT_FLOAT_EQ(sync->GetRotation(), 30.0f);
  EXPECT_FLOAT_EQ(sync->GetScale(), sync->object->GetScreenScale().x);
  const math::Vec2 expected = sync->object->GetScreenPos() + (math::Vec2(0.3f, 0.4f) - math::Vec2(0.1f, 0.2f)) * 0.5f;
  EXPECT_NEAR(sync->GetOffset().x, expected.x, 1e-6f);
  EXPECT_NEAR(sync->GetOffset().y, expected.y, 1e-6f);
  EXPECT_FALSE(log.Contains("video sync")) << "waiting is silent";

  // Another scene going back to the cache changes nothing; its own ends the action in that frame.
  cutscene::Video other;
  cutscene::VFXEntryCache::Instance().released.Fire(&other);
  EXPECT_FALSE(sync->IsDone());
  cutscene::VFXEntryCache::Instance().released.Fire(scene_.get());
  EXPECT_TRUE(sync->IsDone());
  EXPECT_EQ(sync->object, nullptr);
  EXPECT_FALSE(sync->AffectsPosition());
}

TEST_F(VideoActionsTest, SyncToVideoEndsWhenItsVideoItemGoesFirst) {
  auto action = Run("SYNC_TO_VIDEO[$leaf|clock|hand]", room_.get());
  auto* sync = static_cast<hom::HOMActionSyncToVideo*>(action.get());
  ASSERT_FALSE(sync->IsDone());
  room_test::TestItem stranger(room_.get());
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDestroyed, &stranger);
  EXPECT_FALSE(sync->IsDone());
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDestroyed, video_);
  EXPECT_TRUE(sync->IsDone());
  EXPECT_EQ(sync->videoItem, nullptr);
}

TEST_F(VideoActionsTest, SyncToVideoRefusesBadRowsWithOneLineEach) {
  video_->scene = scene_.get();
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"SYNC_TO_VIDEO[clock|hand]", " video sync action must have a valid ItemID!!"},
      {"SYNC_TO_VIDEO[$leaf|clock]", " video sync action must have valid VAR1, VAR2!!"},
      {"SYNC_TO_VIDEO[$leaf|nowhere|hand]", " video sync could not find item 'nowhere' in room!!"},
      {"SYNC_TO_VIDEO[$leaf|leaf|hand]", " item 'leaf' is not a valid video object!!"},
      {"SYNC_TO_VIDEO[$leaf|clock|foot]", " video sync could not find video object 'foot' in the video!!"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto action = Run(c.text, room_.get());
    ASSERT_NE(action, nullptr) << c.text;
    EXPECT_TRUE(action->IsDone()) << c.text;
    EXPECT_TRUE(log.Contains(c.text + c.line)) << c.text;
  }
  LogCapture log;
  std::vector<hom::HOMAction*> made;
  hom::HOMActionFactory::Instance().CreateActions(made, "SYNC_TO_VIDEO[$leaf|clock|hand]", nullptr, nullptr);
  ASSERT_EQ(made.size(), 1u);
  std::unique_ptr<hom::HOMAction> roomless(made[0]);
  roomless->Start();
  EXPECT_TRUE(roomless->IsDone());
}

TEST_F(VideoActionsTest, PlayVideoWithoutAVideoStateEndsAtOnceAndRunsNothing) {
  LogCapture log;
  auto action = Run("PLAY_VIDEO[intro|NOTE[after]]", room_.get());
  EXPECT_TRUE(action->IsDone());
  room_->Tick(0.1f);
  EXPECT_TRUE(Lines("note").empty());
  auto empty = Run("PLAY_VIDEO", room_.get());
  EXPECT_TRUE(empty->IsDone());
  EXPECT_TRUE(log.Contains("PLAY_VIDEO play_video action requires at least Var1 set!"));
}

TEST_F(VideoActionsTest, PlayVideoLoadsTheVideoAndGoesToItsStateWithTheWayBack) {
  VideoWrapperFactory().Register("note", &NoteWrapper::Create);
  hom::FrameworkStateServices services;
  hom::HOMStateServices::Install(&services);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* video = new TestVideoState;
  flow.RegisterState("video_screen", video);
  VideoPolicy policy;
  policy.state = video;

  // A video that does not load: the list runs at once and nothing switches.
  auto bad = Run("PLAY_VIDEO[bad[note]|NOTE[now]]", room_.get());
  EXPECT_TRUE(bad->IsDone());
  EXPECT_EQ(Lines("note"), std::vector<std::string>({"note now"}));
  EXPECT_EQ(flow.GetCurrentStateName(), "unknown");

  // A video that loads: the list waits for the room's next turn and the state switches.
  Journal().clear();
  auto good = Run("PLAY_VIDEO[good[note]|NOTE[after]]", room_.get());
  EXPECT_TRUE(good->IsDone());
  EXPECT_TRUE(Lines("note").empty()) << "the list is deferred";
  EXPECT_EQ(video->videoName, "good");
  EXPECT_EQ(video->nextState, "unknown") << "the state that was current";
  EXPECT_EQ(flow.GetCurrentStateName(), "video_screen");

  flow.Shutdown();
  hom::HOMStateServices::Uninstall(&services);
  VideoWrapperFactory().Remove("note", true);
}

}  // namespace video_actions_test

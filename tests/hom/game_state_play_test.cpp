// The in-game state while the game is played: its ticks fade the ambient
// loops, a room that cannot be entered leaves the player in the room they
// were in, leaving the state gives the held item back and ends the loops and
// the temporary keywords, and the global hints follow their records'
// version, checkpoints, item, actions and action rooms.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/checkpoint.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/design_table.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "room_fixture.h"
#include "ui/version_replacer.h"

namespace {

using room_test::Journal;
using testing_util::LogCapture;

// A room that writes down the hint texts it is asked to show.
class HintRoom : public hom::HOMRoom {
 public:
  void ShowHintText(const std::string& key, float seconds, int32_t number, int32_t kind) override {
    Journal().push_back("hint " + key + " " + Numbers(seconds, number, kind));
  }
  void ShowHintText(const std::string& key, const hom::ItemInfo* beside, float seconds, int32_t number,
                    int32_t kind) override {
    Journal().push_back("hint " + key + " beside " + (beside ? beside->name : "?") + " " +
                        Numbers(seconds, number, kind));
  }
  static std::string Numbers(float seconds, int32_t number, int32_t kind) {
    return std::to_string(static_cast<int>(seconds)) + "s " + std::to_string(number) + " kind " + std::to_string(kind);
  }
};

class PlayPolicy : public data_test::Policy {
 public:
  hom::HOMRoom* NewRoom() override { return new HintRoom; }
};

// Changes rooms as the game does: a room whose scene cannot be read is
// refused while the player has a room.
class PlayState : public HOMGameState {
 public:
  PlayState() : HOMGameState(nullptr, "") {}
  ~PlayState() override { UnloadRoom(); }
  bool ChangeRoom(const std::string& name) override {
    if (room_ && !hom::HOMRoom::IsSceneReadable(name)) return false;
    UnloadRoom();
    hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
    hom::HOMRoom* room = cache.AcquireRoom(this, false);
    if (!room->Load(name)) {
      cache.ReleaseRoom(room);
      return false;
    }
    room_ = room;
    room_->Activate();
    return true;
  }
  void TickContent(float, bool) override {}
};

class GameStatePlayTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    HOMPopupManager::Destroy();
    hom::HOMAudioManager::Destroy();
    ResetCheckpoints();
    store_ = std::make_unique<data_test::KeywordStore>(dir_.Path());
    Rooms(
        "{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'study', File = 'rooms/study.lua' },"
        "{ Name = 'garden', File = 'rooms/missing.lua' }");
    Write("rooms/hall.lua", "Layers = { }");
    Write("rooms/study.lua", "Layers = { }");
    Write("infos/items.lua", "Items = { { Name = 'key', IsInventory = true } }");
  }
  void TearDown() override {
    state_.reset();
    hom::HOMDragItem::Destroy();
    hom::HOMInventory::ResetDefault();
    hom::HOMAudioManager::Destroy();
    HOMPopupManager::Destroy();
    ResetCheckpoints();
    store_.reset();
    RoomTest::TearDown();
  }
  static void ResetCheckpoints() {
    hom::HOMCheckpointManager::Instance().Unbuild();
    checkpoint::CheckpointData::Destroy();
  }
  PlayState& Entered() {
    state_ = std::make_unique<PlayState>();
    state_->SetEntryRoom("hall");
    state_->Enter();
    state_->Tick(0.1f);
    Journal().clear();
    return *state_;
  }
  // Ticks until no room change is pending or running (the first tick takes
  // up the room's own request).
  void Settle(PlayState& s) {
    s.Tick(0.1f);
    for (int i = 0; i < 200 && (s.IsBusy() || !s.GetRoom()); ++i) s.Tick(0.1f);
    s.Tick(0.1f);
  }

  testing_util::TempDir dir_;
  PlayPolicy policy_;
  std::unique_ptr<data_test::KeywordStore> store_;
  std::unique_ptr<PlayState> state_;
};

// The state ticks the framework's sound: an ambient loop rises from nothing
// to full over its fade and dies away over its fade-out, then stops.
TEST_F(GameStatePlayTest, TheTickFadesTheAmbientLoopsInAndOut) {
  PlayState& s = Entered();
  hom::HOMAudioManager& audio = hom::HOMAudioManager::Instance();
  audio.StartAmbient("clock", 1.0f);
  const hom::HOMAudioManager::AMBIENT_DATA* clock = audio.FindAmbient("clock");
  ASSERT_NE(clock, nullptr);
  s.Tick(0.25f);
  EXPECT_NEAR(hom::HOMAudioManager::LevelOf(*clock), 0.25f, 1e-3);
  s.Tick(0.5f);
  EXPECT_NEAR(hom::HOMAudioManager::LevelOf(*clock), 0.75f, 1e-3);
  s.Tick(0.5f);
  EXPECT_EQ(clock->state, hom::HOMAudioManager::AMBIENT_DATA::kSteady);
  audio.StopAmbient("clock", 1.0f);
  s.Tick(0.25f);
  EXPECT_NEAR(hom::HOMAudioManager::LevelOf(*clock), 0.75f, 1e-3);
  s.Tick(0.5f);
  EXPECT_NEAR(hom::HOMAudioManager::LevelOf(*clock), 0.25f, 1e-3);
  s.Tick(0.5f);
  EXPECT_EQ(audio.FindAmbient("clock"), nullptr) << "faded out, it stopped";
}

// GO_ROOM to a room whose scene is missing, or to a room the table does not
// know: the player stays in their room, which plays on, and the log says
// which room failed, its scene file and who asked.
TEST_F(GameStatePlayTest, ARoomThatCannotBeEnteredLeavesThePlayerInTheRoomTheyWereIn) {
  PlayState& s = Entered();
  hom::HOMRoom* hall = s.GetRoom();
  ASSERT_NE(hall, nullptr);
  LogCapture log;
  hall->RunActions("GO_ROOM[garden]", "", false);
  Settle(s);
  ASSERT_EQ(s.GetRoom(), hall);
  EXPECT_EQ(hall->GetName(), "hall");
  EXPECT_FALSE(hall->IsDeactivated()) << "the room the player stays in is active again";
  EXPECT_EQ(s.GetInputBlock(), HOMGameState::kInputFree);
  EXPECT_TRUE(log.Contains("rooms/missing.lua")) << "the script reader names the file";
  EXPECT_TRUE(
      log.Contains("Unable to enter room 'garden' (scene file 'rooms/missing.lua'), asked for by action "
                   "'GO_ROOM[garden]' in room 'hall'; the player stays in room 'hall'",
                   MSG_ERROR));

  s.SetEntryRoom("attic", -1.0f, false, "the map");
  Settle(s);
  EXPECT_EQ(s.GetRoom(), hall);
  EXPECT_TRUE(
      log.Contains("Unable to enter room 'attic', asked for by the map; the player stays in room 'hall'", MSG_ERROR));

  // A room that can be entered still is.
  hall->RunActions("GO_ROOM[study]", "", false);
  Settle(s);
  ASSERT_NE(s.GetRoom(), nullptr);
  EXPECT_EQ(s.GetRoom()->GetName(), "study");
}

// Leaving the state: the held item leaves the cursor, every loop and the
// ambience stop at once, the temporary keywords end.
TEST_F(GameStatePlayTest, LeavingGivesTheHeldItemBackStopsTheLoopsAndEndsTemporaryKeywords) {
  PlayState& s = Entered();
  hom::HOMInventory::Instance()->AddItem("key", true, 1);
  hom::HOMDragItem::Instance()->PickUp(hom::ItemData::Instance()->Find("key"));
  ASSERT_NE(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
  hom::HOMAudioManager& audio = hom::HOMAudioManager::Instance();
  audio.StartAmbient("clock", 1.0f);
  int owner = 0;
  audio.AddActiveLoop("hum", &owner);
  store_->SetKeywordList("lamp_lit", true, nullptr, false);
  ASSERT_GT(store_->GetKeywordLevel("lamp_lit"), 0);

  ASSERT_TRUE(s.Exit());
  EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
  hom::InventoryEntry* key = hom::HOMInventory::Instance()->FindEntry("key");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->count, 1) << "back in the inventory, not used";
  EXPECT_EQ(audio.GetAmbientCount(), 0);
  EXPECT_EQ(audio.GetLoopRecordCount(), 0);
  EXPECT_EQ(store_->GetKeywordLevel("lamp_lit"), 0);
}

// The records' version, checkpoints, item, actions and action rooms.
TEST_F(GameStatePlayTest, GlobalHintsFollowVersionCheckpointsItemActionsAndActionRooms) {
  Write("infos/checkpoints.lua", "Checkpoints = { { Name = 'a', Group = 'one' }, { Name = 'b', Group = 'one' } }");
  Write("infos/globalhints.lua", R"(GlobalHints = {
    { Hint = 'HINT_EDITION', Version = 'collector' },
    { Hint = 'HINT_LATER', Checkpoint = 'b' },
    { Hint = 'HINT_KEY', Checkpoint = 'b, a', IncludeKeywords = 'never', Item = 'key',
      Actions = 'SET_KEYWORD[key_hint_ran]', ActionRooms = 'garden, HALL' },
    { Hint = 'HINT_STUDY', Actions = 'SET_KEYWORD[study_hint_ran]', ActionRooms = 'study' },
  })");
  hom::DestroyTable<hom::GlobalHintData>();
  const std::vector<std::string> tags = UIVersionReplacer::Instance().GetTags();
  PlayState& s = Entered();
  hom::GlobalHintData* table = hom::GlobalHintData::Instance();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetHintCount(), 4);

  // Not this edition, a checkpoint not yet available: the checkpoint that is
  // decides, keywords or not; the key is not carried, the room is listed.
  ASSERT_TRUE(s.ShowGlobalHint(0, nullptr));
  EXPECT_EQ(table->GetCurrentHint(), 2);
  EXPECT_EQ(Journal(), std::vector<std::string>{"hint HINT_KEY 4s 99 kind 0"});
  EXPECT_GT(store_->GetKeywordLevel("key_hint_ran"), 0) << "its actions ran in a room it names";

  Journal().clear();
  hom::HOMInventory::Instance()->AddItem("key", true, 1);
  ASSERT_TRUE(s.ShowGlobalHint(HOMGameState::kHintExplicit, nullptr));
  EXPECT_EQ(Journal(), std::vector<std::string>{"hint HINT_KEY beside key 4s 99 kind 1"});

  Journal().clear();
  table->SetCurrentHint(3);
  ASSERT_TRUE(s.ShowGlobalHint(0, nullptr));
  EXPECT_EQ(Journal(), std::vector<std::string>{"hint HINT_STUDY 4s 99 kind 0"});
  EXPECT_EQ(store_->GetKeywordLevel("study_hint_ran"), 0) << "not in the hall";

  Journal().clear();
  UIVersionReplacer::Instance().AddVersion("collector", false);
  table->SetCurrentHint(0);
  const bool shown = s.ShowGlobalHint(0, nullptr);
  for (size_t i = 0; i < tags.size(); ++i) UIVersionReplacer::Instance().AddVersion(tags[i], i == 0);
  if (tags.empty()) UIVersionReplacer::Instance().AddVersion("", true);
  ASSERT_TRUE(shown);
  EXPECT_EQ(Journal(), std::vector<std::string>{"hint HINT_EDITION 4s 99 kind 0"}) << "the edition's hint";
}

}  // namespace

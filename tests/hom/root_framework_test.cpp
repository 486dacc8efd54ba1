// The framework's composition root: what it installs while it lives and
// takes out again, and its answers as the running game sees them through the
// framework's core: the stock message box for the store's name errors, the
// item records behind the policy object's icons and cursors, the global
// hint, the achievements block and the room save data of every store.

#include "hom/root/hom_framework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_audio_hooks.h"
#include "hom/core/hom_data_hooks.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_overlay_hooks.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room_save_data.h"
#include "hom/root/hom_achievement_block.h"
#include "hom_fakes.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

using hom::HOMFramework;
using hom::HOMRoomSaveData;
using hom_testing::TestStore;

namespace {

TEST(FrameworkRoot, InstallsItsTablesBlocksAndChunksWhileItLives) {
  const hom::HOMAudioHooks* absentAudio = &hom::HOMAudioHooks::Get();
  ASSERT_EQ(HOMGameRMS::GetSaveBlock(HOMGameRMS::kAchievements), nullptr);
  testing_util::TempDir dir;
  {
    HOMFramework root;
    EXPECT_NE(&hom::HOMAudioHooks::Get(), absentAudio);
    EXPECT_EQ(HOMGameRMS::GetSaveBlock(HOMGameRMS::kAchievements), &hom::HOMAchievementBlock::Instance());
    TestStore store(dir.Path());
    EXPECT_EQ(store.FindChunk(HOMRoomSaveData::Instance()->GetId()), HOMRoomSaveData::Instance())
        << "every framework store lists the room save data";
  }
  EXPECT_EQ(&hom::HOMAudioHooks::Get(), absentAudio);
  EXPECT_EQ(HOMGameRMS::GetSaveBlock(HOMGameRMS::kAchievements), nullptr);
  TestStore store(dir.Path());
  EXPECT_EQ(store.GetChunkCount(), 0u);
}

bool gClosed = false;

// The store's name errors reach the player through the stock message box;
// closing it gives the focus back to the name box.
TEST(FrameworkRoot, NameErrorsOfTheStoreShowTheStockMessageBox) {
  testing_util::DataRoot data;
  data.Write("ui/prompt.ui", R"(
Panel = { Name = "Prompt", Children = { { Name = "namebox" }, { Name = "messagebox" }, { Name = "btn_ok" } } }
)");
  gameflow::UIPopupManager::Instance().Reset();
  ui::UIManager::Instance().Reset();
  // The settings object registers the box at start-up.
  ASSERT_NE(gameflow::UIPopupManager::Instance().RegisterPopup("ui/prompt.ui", "btn_ok"), nullptr);
  HOMFramework root;
  testing_util::TempDir dir;
  struct Store : TestStore {
    using TestStore::TestStore;
    void FocusProfileNameBox() override { gClosed = true; }
  } store(dir.Path());
  store.Load();
  gClosed = false;
  store.SetError(GameRMS::kErrorNameEmpty);
  gameflow::UIPopupManager::Instance().Update();
  gameflow::UIPopup* prompt = gameflow::UIPopupManager::Instance().FindPopup("Prompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->IsShown());
  EXPECT_EQ(prompt->FindWidget("namebox")->GetTextString(), "NAME_ERROR");
  EXPECT_EQ(prompt->FindWidget("messagebox")->GetTextString(), "ERROR_NAME_EMPTY");
  EXPECT_FALSE(gClosed);
  prompt->FindWidget("btn_ok")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(gClosed);
  gameflow::UIPopupManager::Instance().Reset();
  ui::UIManager::Instance().Reset();
}

TEST(FrameworkRoot, ItemRecordsNameTheIconsAndCursorsOfThePolicyObject) {
  HOMFramework root;
  hom::HOMSysOpt policy;
  hom::ItemInfo coin;
  coin.name = "coin";
  coin.useIndexedIcon = true;
  coin.cursor = "c_plain";
  coin.cursorInvOk = "c_ok";
  coin.cursorInvNo = "c_no";
  coin.cursorInvDrag = "c_drag";
  hom::ItemInfo key;
  key.name = "key";
  EXPECT_EQ(policy.GetItemIconSmall(&key), "icon_key_sm");
  EXPECT_EQ(policy.GetItemIconLarge(&key), "icon_key_lg");
  // Stackable: the framework's inventory counts it, and one that holds
  // none still shows the first picture of the stack.
  EXPECT_EQ(policy.GetItemIconSmall(&coin), "icon_coin_sm_1");
  EXPECT_EQ(policy.GetItemIconSmallCounted(&coin, 3), "icon_coin_sm_3");
  // The policy object reads the framework's default cursors once per
  // process (a test of its own sees them first): the record's own names are
  // asked of the table directly.
  const char* cursors[] = {"c_plain", "c_ok", "c_no", "c_drag"};
  hom::HOMDataHooks& records = hom::HOMDataHooks::Get();
  for (int32_t state = 0; state < 4; ++state) EXPECT_EQ(records.ItemRecordCursor(&coin, state), cursors[state]);
  EXPECT_EQ(records.ItemRecordCursor(&coin, 4), "");
  EXPECT_EQ(records.ItemRecordCursor(nullptr, 1), "");
  EXPECT_EQ(records.ItemRecordName(nullptr), "");
}

TEST(FrameworkRoot, TheGlobalHintGoesBackToTheFirstOnlyInABuiltTable) {
  testing_util::DataRoot data;
  data.Write("infos/globalhints.lua", "GlobalHints = { { Hint = 'a' }, { Hint = 'b' }, { Hint = 'c' } }\n");
  hom::DestroyTable<hom::GlobalHintData>();
  HOMFramework root;
  hom::HOMDataHooks::Get().ResetGlobalHint();
  EXPECT_EQ(hom::BuiltInstanceOf<hom::GlobalHintData>(), nullptr) << "nothing to reset: the file is not read";
  hom::GlobalHintData* hints = hom::GlobalHintData::Instance();
  ASSERT_EQ(hints->GetHintCount(), 3);
  hints->SetCurrentHint(2);
  hom::HOMDataHooks::Get().ResetGlobalHint();
  EXPECT_EQ(hints->GetCurrentHint(), 0);
  hom::DestroyTable<hom::GlobalHintData>();
}

// A store with one profile that has been in the hall and in a room the data
// no longer has, saved, then read again by a new store.
int StoredRoomsAfterReading(const std::string& roomTable) {
  testing_util::DataRoot data;
  if (!roomTable.empty()) data.Write("infos/room.lua", roomTable);
  hom::DestroyTable<hom::RoomData>();
  HOMFramework root;
  testing_util::TempDir dir;
  {
    TestStore store(dir.Path());
    store.Load();
    EXPECT_TRUE(store.AddProfile("Ann", "english", ""));
    HOMRoomSaveData::Instance()->OnRoomEntered("hall");
    HOMRoomSaveData::Instance()->OnRoomEntered("cellar");
    EXPECT_TRUE(store.Save());
  }
  HOMRoomSaveData::Instance()->ClearAll();
  TestStore store(dir.Path());
  EXPECT_TRUE(store.Load());
  store.SelectProfile(0);
  const HOMRoomSaveData::RoomSet* rooms = HOMRoomSaveData::Instance()->GetProfileSet(0);
  const int count = rooms ? rooms->Count() : -1;
  EXPECT_NE(HOMRoomSaveData::Instance()->GetRoomInfo("hall", false), nullptr);
  HOMRoomSaveData::Instance()->ClearAll();
  hom::DestroyTable<hom::RoomData>();
  // The profiles read go while the framework whose hooks made them is here.
  hom::HOMProfileData::Instance().DeleteAll();
  return count;
}

TEST(FrameworkRoot, StoredRoomsTheRoomTableDropsAreDroppedUnlessTheTableIsMissing) {
  EXPECT_EQ(StoredRoomsAfterReading("Room = { { Name = 'hall', File = 'rooms/hall' } }\n"), 1);
  EXPECT_EQ(StoredRoomsAfterReading(""), 2) << "without a room table every stored room is kept";
}

// The store as the game grows: a store written by the framework as it is
// today (only the achievements block and the room save data registered) is
// read after the later subsystems' blocks are registered. Each of them keeps
// its defaults, no profile is lost and nothing is logged as an error; from
// then on the blocks travel with the store.
TEST(FrameworkRoot, AStoreWrittenBeforeABlockExistedLoadsWithItsDefaultsAndKeepsEveryProfile) {
  testing_util::TempDir dir;
  HOMFramework root;
  // The framework's own tutorial, trigger, checkpoint and sequence blocks
  // stand aside too: the store is written as if they did not exist yet.
  for (HOMGameRMS::SaveBlockKind kind : {HOMGameRMS::kTutorialData, HOMGameRMS::kActionTriggers,
                                         HOMGameRMS::kCheckpoints, HOMGameRMS::kActionSequences})
    HOMGameRMS::SetSaveBlock(kind, nullptr);
  hom::HOMProfileData::Instance().DeleteAll();
  {
    TestStore store(dir.Path());
    store.Load();
    ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
    ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
    store.SetKeywordList("door", false, nullptr, false);
    ASSERT_TRUE(store.Save());
  }
  using hom_testing::FakeBlock;
  FakeBlock minigames{"minigames", 0x4D470000}, tutorial{"tutorial", 0x54550000}, triggers{"triggers", 0x54520000},
      checkpoints{"checkpoints", 0x43500000}, sequences{"sequences", 0x53510000};
  const std::pair<HOMGameRMS::SaveBlockKind, FakeBlock*> later[] = {{HOMGameRMS::kMinigameData, &minigames},
                                                                    {HOMGameRMS::kTutorialData, &tutorial},
                                                                    {HOMGameRMS::kActionTriggers, &triggers},
                                                                    {HOMGameRMS::kCheckpoints, &checkpoints},
                                                                    {HOMGameRMS::kActionSequences, &sequences}};
  for (const auto& [kind, block] : later) {
    HOMGameRMS::SetSaveBlock(kind, block);
    block->all = 99;
    std::fill(std::begin(block->slots), std::end(block->slots), 99u);
  }
  {
    testing_util::LogCapture log;
    TestStore store(dir.Path());
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.LoadFailed());
    ASSERT_EQ(store.GetProfileCount(), 2);
    EXPECT_EQ(store.GetProfileNameAt(0), "Ann");
    EXPECT_EQ(store.GetProfileNameAt(1), "Bob");
    EXPECT_EQ(store.GetKeywordLevel("door"), 1) << "Bob's keyword";
    EXPECT_EQ(hom::HOMProfileData::Instance().GetCount(), 2);
    for (const testing_util::LogCapture::Line& line : log.Lines())
      EXPECT_GT(line.level, static_cast<uint32_t>(MSG_WARNING)) << line.text;
    for (const auto& [kind, block] : later) EXPECT_EQ(block->slots[1], 0u) << block->name << " keeps its defaults";
    EXPECT_EQ(minigames.all, 0u);
    EXPECT_EQ(sequences.all, 0u);

    for (const auto& [kind, block] : later) {
      block->all = 40 + kind;
      block->slots[1] = 50 + kind;
    }
    ASSERT_TRUE(store.Save());
    for (const auto& [kind, block] : later) block->ClearAll();
    ASSERT_TRUE(store.Load());
    ASSERT_EQ(store.GetProfileCount(), 2);
    for (const auto& [kind, block] : later) EXPECT_EQ(block->slots[1], 50u + kind) << block->name;
    EXPECT_EQ(minigames.all, 40u + HOMGameRMS::kMinigameData);
    EXPECT_EQ(sequences.all, 40u + HOMGameRMS::kActionSequences);
  }
  for (const auto& [kind, block] : later) HOMGameRMS::SetSaveBlock(kind, nullptr);
  hom::HOMProfileData::Instance().DeleteAll();
}

}  // namespace

// The minigame save registry in the running framework: the policy object's
// start-up stage fills it through the composition root, and its records go
// into the store's file and come back with it.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/root/hom_framework.h"
#include "hom/hom_fakes.h"

namespace {

using hom::HOMMinigameSaveData;

TEST(MinigameSaveWiring, ThePolicysKindsReachTheRegistryAndRecordsTravelWithTheStoreFile) {
  HOMMinigameSaveData& registry = HOMMinigameSaveData::Instance();
  registry.Reset();
  testing_util::DataRoot data;
  testing_util::TempDir dir;
  {
    hom::HOMFramework root;
    EXPECT_NE(HOMGameRMS::GetSaveBlock(HOMGameRMS::kMinigameData), nullptr);
    hom::HOMSysOpt policy;
    policy.RegisterOptionalSystems();
    EXPECT_EQ(registry.TypeCount(), 17);
    EXPECT_NE(registry.FindType("ho_normal"), nullptr);
    // The bookshelf's sets keep their finds in the game, not only in a test
    // that registers the kind itself.
    EXPECT_NE(registry.FindType("ho_multipair"), nullptr);
    EXPECT_EQ(registry.FindType("pictureswap"), nullptr);  // the framework's policy leaves swap out

    hom::MinigameInfo desk;
    desk.name = "desk";
    desk.type = "ho_normal";
    {
      hom_testing::TestStore store(dir.Path());
      store.Load();
      ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
      ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
      store.SelectProfile(1);
      auto* record = dynamic_cast<hom::HOSaveData*>(registry.GetRecord(&desk));
      ASSERT_NE(record, nullptr);
      record->Counters[2] = 42;
      record->PickedItems.push_back({"quill", true, false});
      record->Empty = false;
      ASSERT_TRUE(store.Save());
    }
    registry.ClearAll();
    {
      hom_testing::TestStore store(dir.Path());
      store.Load();
      ASSERT_FALSE(store.LoadFailed());
      auto* record = dynamic_cast<hom::HOSaveData*>(registry.FindRecord("ho_normal_desk_2"));
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->Counters[2], 42);
      EXPECT_EQ(record->PickedItems.size(), 1u);
      // Deleting the first profile moves Bob's record to slot 0.
      store.DeleteProfile(0);
      EXPECT_NE(registry.FindRecord("ho_normal_desk_1"), nullptr);
      // The profiles give their item records back through the framework's
      // calls, so they go while the framework is still there.
      hom::HOMProfileData::Instance().DeleteAll();
    }
  }
  EXPECT_EQ(HOMGameRMS::GetSaveBlock(HOMGameRMS::kMinigameData), nullptr);
  registry.Reset();
}

}  // namespace

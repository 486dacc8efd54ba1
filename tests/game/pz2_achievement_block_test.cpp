/*
 * Checks that achievement keywords and counters survive a save and a load, kept apart for each
 * profile. A first store and Achievements object are filled and saved in an inner scope, then a
 * second pair reads the same folder, so what it reports can only come from disk.
 * PZ2AchievementBlock holds the pointer that ties the store to the current Achievements object.
 */
#include "game/pz2_achievement_block.h"

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "game/pz2_game_rms.h"
#include "gameflow/achievement_data.h"
#include "gameflow/achievements.h"

namespace {

// The game's record store keeps the achievements of every profile and the
// global ones across a save and a load.
TEST(PZ2AchievementBlock, TheStoreSavesAndRestoresAchievements) {
  testing_util::DataRoot root;
  root.Write("infos/achievements.lua", "Achievements = { { Name = 'found', Header = 'H' } }");
  root.Write("infos/achievementtriggers.lua", "AchievementTriggers = { { Name = 'found', KeywordsInc = 'k' } }");
  AchievementData::Release();
  AchievementTriggerData::Release();
  testing_util::TempDir dir;
  const std::string folder = dir.Path() + "/";
  PZ2AchievementBlock::Register();
  {
    Achievements achievements;
    PZ2AchievementBlock::Instance().SetAchievements(&achievements);
    PZ2GameRMS store(folder, "pz2.rms");
    store.Load();
    ASSERT_TRUE(store.AddProfile("Ada", "english", ""));
    ASSERT_TRUE(store.AddProfile("Bo", "english", ""));
    // Bo was added last and is the current profile, so the keyword and the 4 coins go to index 1;
    // Ada gets her 9 only after SelectProfile(0).
    achievements.SetKeyword("k");
    achievements.SetCounter("coins", 4);
    store.SelectProfile(0);
    achievements.SetCounter("coins", 9);
    ASSERT_TRUE(store.Save());
  }
  Achievements restored;
  // The earlier object died with its scope, so the block must point at the new one before Load
  // fills it.
  PZ2AchievementBlock::Instance().SetAchievements(&restored);
  PZ2GameRMS store(folder, "pz2.rms");
  ASSERT_TRUE(store.Load());
  EXPECT_FALSE(store.LoadFailed());
  store.SelectProfile(1);
  EXPECT_TRUE(restored.IsUnlocked("found", 1));
  EXPECT_EQ(restored.GetCounter("coins"), 4);
  store.SelectProfile(0);
  EXPECT_FALSE(restored.IsUnlocked("found", 1));
  EXPECT_EQ(restored.GetCounter("coins"), 9);
  // Deleting a profile moves the later one's achievements down.
  store.DeleteProfile(0);
  store.SelectProfile(0);
  EXPECT_TRUE(restored.IsUnlocked("found", 1));
  PZ2AchievementBlock::Instance().SetAchievements(nullptr);
  AchievementData::Release();
  AchievementTriggerData::Release();
}

}  // namespace

#include "hom/root/hom_achievement_block.h"

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "gameflow/achievement_data.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_profile_data.h"
#include "hom/root/hom_framework.h"
#include "hom_fakes.h"

namespace {

using hom::HOMAchievementBlock;
using hom_testing::TestStore;

// The framework's record store keeps the achievements of every profile and
// the global ones across a save and a load.
TEST(AchievementBlock, TheStoreSavesAndRestoresAchievements) {
  testing_util::DataRoot data;
  data.Write("infos/achievements.lua", "Achievements = { { Name = 'found', Header = 'H' } }");
  data.Write("infos/achievementtriggers.lua", "AchievementTriggers = { { Name = 'found', KeywordsInc = 'k' } }");
  AchievementData::Release();
  AchievementTriggerData::Release();
  testing_util::TempDir dir;
  hom::HOMFramework root;
  {
    Achievements achievements;
    HOMAchievementBlock::Instance().SetAchievements(&achievements);
    TestStore store(dir.Path());
    store.Load();
    ASSERT_TRUE(store.AddProfile("Ada", "english", ""));
    ASSERT_TRUE(store.AddProfile("Bo", "english", ""));
    achievements.SetKeyword("k");
    achievements.SetCounter("coins", 4);
    store.SelectProfile(0);
    achievements.SetCounter("coins", 9);
    ASSERT_TRUE(store.Save());
  }
  Achievements restored;
  HOMAchievementBlock::Instance().SetAchievements(&restored);
  TestStore store(dir.Path());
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
  HOMAchievementBlock::Instance().SetAchievements(nullptr);
  AchievementData::Release();
  AchievementTriggerData::Release();
  // The profiles read go while the framework whose hooks made them is here.
  hom::HOMProfileData::Instance().DeleteAll();
}

}  // namespace

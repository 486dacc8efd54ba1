// The texts the game's room picks at random for its answers exist in the
// sample's English table: a missing one reaches the player as its raw key.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/random.h"
#include "core/scripthelper.h"
#include "game/play/pz2_room.h"
#include "common/temp_dir.h"

namespace {

TEST(PZ2RoomTexts, EveryAnswerTheRoomPicksHasItsEnglishText) {
  const std::string source =
      testing_util::TempDir::Read((std::filesystem::path(PZ_SOURCE_DATA) / "localization_src" / "english.lua").string());
  script::OwnedLuaState state(script::CreateLuaState(false));
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(script::RunScriptBuffer(source, "english.lua", state.get()));
  const script::LuaObject strings = script::GetGlobal(state.get(), "Strings");
  num::CRandom::Seed(7);
  pz2::PZ2Room room;
  std::set<std::string> combine, sets;
  for (int i = 0; i < 200; ++i) {
    combine.insert(room.CombineFailedKey());
    sets.insert(room.NeedSetKey());
  }
  EXPECT_EQ(combine.size(), 5u) << "the room picks among five answers";
  EXPECT_EQ(sets.size(), 5u);
  for (const std::set<std::string>* keys : {&combine, &sets})
    for (const std::string& key : *keys) EXPECT_TRUE(script::GetField(strings, key).IsString()) << key;
}

}  // namespace

/*
 * Turns the numbered integers of the current profile into the game's answers: counters, timings
 * that depend on the difficulty, and map-area states. Numbered values pass through one reader and
 * one writer, which both accept a missing store; a read then gives 0. The map functions turn an
 * area's name into its table index, and that index into a profile value's index.
 */
#include "game/app/pz2_profile.h"

#include <string>

#include "core/script_constants.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/map_data.h"
#include "res/game_rms.h"

int32_t PZ2GetProfileValue(int32_t index) {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetProfileValue(index) : 0;
}

void PZ2SetProfileValue(int32_t index, int32_t value) {
  if (GameRMS* store = GameRMS::Instance()) store->SetProfileValue(index, value);
}

void PZ2AddProfileValue(int32_t index, int32_t amount) {
  PZ2SetProfileValue(index, PZ2GetProfileValue(index) + amount);
}

bool PZ2IsInBonusChapter() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // The sub-game's name is asked for only once a profile is known to be current.
  if (!store || !store->GetCurrentProfile()) return false;
  return util::EqualsNoCase(store->GetSubgameName(), "ce");
}

float PZ2GetDifficultyValue(std::string_view key, float defaultValue) {
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  // With difficulty 2, "HO_TIMER" is read as "HO_TIMER_HARD". Without a store the difficulty reads
  // 0, which picks "_EASY".
  const char* suffix = difficulty == 1 ? "_MEDIUM" : difficulty == 2 ? "_HARD" : "_EASY";
  return script::GetConstantFloat(std::string(key) + suffix, defaultValue);
}

float PZ2GetHOTimer() { return PZ2GetDifficultyValue("HO_TIMER", 15.0f); }
float PZ2GetGlintTimer() { return PZ2GetDifficultyValue("GLINT_TIMER", 15.0f); }
float PZ2GetSkipTimer() { return PZ2GetDifficultyValue("SKIP_TIMER", 15.0f); }
float PZ2GetShowGoalsTime() { return script::GetConstantFloat("SHOW_GOALS_TIME", 4.0f); }
float PZ2GetShowHelpTime() { return script::GetConstantFloat("SHOW_HELP_TIME", 4.0f); }
float PZ2GetGlobalHintTime() { return script::GetConstantFloat("GLOBAL_HINT_TIME", 4.0f); }
float PZ2GetShowHintTime() { return script::GetConstantFloat("SHOW_HINT_TIME", 4.0f); }

namespace {

// The area's index in the map-area table, or -1.
int32_t AreaIndex(std::string_view area) {
  hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance();
  return areas ? areas->GetRecords().IndexOf(area) : -1;
}

int32_t AreaState(std::string_view area) {
  const int32_t index = AreaIndex(area);
  // The -1 lies below kAreaLocked, so an unknown area is neither new nor open.
  return index < 0 ? -1 : PZ2GetProfileValue(kValueMapAreaBase + index);
}

}  // namespace

bool PZ2IsMapAreaNew(std::string_view area) { return AreaState(area) == kAreaUnlocked; }

bool PZ2IsMapAreaOpen(std::string_view area) { return AreaState(area) > kAreaLocked; }

void PZ2SetMapAreaState(std::string_view area, bool unlock, bool visited) {
  // An unknown name arrives there as -1 and is dropped by the range check.
  PZ2SetMapAreaStateAt(AreaIndex(area), unlock, visited);
}

void PZ2SetMapAreaStateAt(int32_t areaIndex, bool unlock, bool visited) {
  hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance();
  if (areaIndex < 0 || !areas || areaIndex >= areas->Count()) return;
  // Locking ignores the visited flag and, as the guard below covers unlocking only, resets even a
  // visited area to 0.
  const int32_t state = !unlock ? kAreaLocked : visited ? kAreaVisited : kAreaUnlocked;
  // Area 3 is kept at 253. If that holds 2, unlocking it as not visited asks for 1, and the stored
  // 2 stays.
  const int32_t index = kValueMapAreaBase + areaIndex;
  // Unlocking never lowers a state: an area once visited stays visited.
  if (unlock && PZ2GetProfileValue(index) >= state) return;
  PZ2SetProfileValue(index, state);
}

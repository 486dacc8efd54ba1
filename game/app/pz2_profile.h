#pragma once
// The game's progress flags and counters, kept as numbered integers in the
// current player profile, and its timing constants, read from the script
// constants with a default (some of them per difficulty). Every other part
// of the game reads and writes them through these functions; the numbers
// below say what each index holds.

#include <cstdint>
#include <string>
#include <string_view>

// The profile values' indices.
enum PZ2ProfileValue : int32_t {
  kValueGamesStarted = 0,
  kValueDifficulty = 1,  // 0 easy, 1 medium, 2 hard
  kValueTutorialStage = 2,
  kValuePlayTime = 3,       // seconds
  kValueExtraSkipWait = 5,  // whole seconds
  kValueMapEnabled = 7,
  kValueLocketEnabled = 8,
  kValueHintDevice = 9,  // bit value 1 the main game, bit value 2 the bonus chapter
  kValueTutorialStarted = 10,
  kValueLocketTutorial = 11,  // 1 armed, 2 done
  kValueMapTutorial = 12,
  kValueLocketEffects = 14,
  kValueMainGameFinished = 15,
  kValueAchievementsTutorial = 16,
  kValueChapterHints = 18,
  kValueGameHints = 19,
  kValueStorySkips = 20,  // -1 once the no-skip text was given
  kValueLastMinigameHash = 22,
  kValueMinigameHints = 23,
  kValueJournalEnabled = 24,
  kValueUnseenCharacter = 25,
  kValueUnseenGoal = 26,
  kValueMainGameGuard = 27,
  kValueBonusChapterGuard = 28,
  kValueSecondPlayTime = 29,
  kValueStraightTimerStarted = 30,
  kValueCollectibleTutorial = 31,
  kValueBonusChapterStarts = 32,
  kValueBonusChapterFinished = 33,
  kValueTutorialDue = 34,
  kValueTutorialStopped = 36,
  kValueTutorialFinished = 37,
  kValueDifficultyChanges = 38,
  kValueCollectiblesFound = 40,
  // Map area n of the map-area table keeps its state at this index plus n.
  kValueMapAreaBase = 250,
};

// Hint device bits of kValueHintDevice.
constexpr int32_t kHintDeviceMain = 1;
constexpr int32_t kHintDeviceBonus = 2;

// A map area's states.
enum PZ2MapAreaState : int32_t {
  kAreaLocked = 0,
  kAreaUnlocked = 1,  // open and not visited yet
  kAreaVisited = 2,
};

// The current profile's value; 0 without a profile or for an index outside
// 0..2999 (negative ones included).
int32_t PZ2GetProfileValue(int32_t index);
// Nothing without a profile or for an index outside 0..2999.
void PZ2SetProfileValue(int32_t index, int32_t value);
void PZ2AddProfileValue(int32_t index, int32_t amount);

// The current profile plays the bonus chapter: its active sub-game is "ce"
// (any case).
bool PZ2IsInBonusChapter();

// The script constant of the key with the current difficulty's suffix
// ("_EASY", "_MEDIUM", "_HARD"; a difficulty outside 0..2 reads "_EASY"),
// else the default. The key without a suffix is never read.
float PZ2GetDifficultyValue(std::string_view key, float defaultValue);

// The tuning values, in seconds.
float PZ2GetHOTimer();
float PZ2GetGlintTimer();
float PZ2GetSkipTimer();
float PZ2GetShowGoalsTime();
float PZ2GetShowHelpTime();
float PZ2GetGlobalHintTime();
float PZ2GetShowHintTime();

// Map areas by name (the map-area table's): open and not visited yet; open.
bool PZ2IsMapAreaNew(std::string_view area);
bool PZ2IsMapAreaOpen(std::string_view area);
// Locking sets the state 0; unlocking sets 1, or 2 when visited, but never
// lowers a state. Nothing for an area the table does not know.
void PZ2SetMapAreaState(std::string_view area, bool unlock, bool visited);
// The same for an area given by its index in the map-area table.
void PZ2SetMapAreaStateAt(int32_t areaIndex, bool unlock, bool visited);

#pragma once
// hom::HOMMinigameSelectionBase: the base of the minigames in which the
// player picks the right items of a room ("selection", "timer",
// "simonsays", "simonsays_toggle", "codesequence"). Every item of the
// minigame's item list is a selectable entry; each round draws a correct
// set of entries (optionally ordered by the entries' round lists) from the
// entries its round allows, the player's picks are kept in order, and the
// base runs the round-to-round flow: delayed messages, the between-round
// effect, rebuilding, hints, solve and reset. What a correct pick is and
// when a round is complete each kind decides (IsCorrectEntry,
// IsRoundComplete), with a few yes/no switches.
//
// An entry's round list comes from its CustomData: comma-separated tokens
// "r:v" (round r from 1, value v) or "v" (every round). For an ordinary
// entry the matching pairs say in which rounds it may be drawn and its
// place in the order; for a static one how many times it is required.
//
// hom::HOMMinigameSelection ("selection") is the plain kind: the round is
// won when the picks are exactly the correct set, in any order; picks
// toggle, and wrong picks stay until taken back.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct ItemListEntry;
class HOMItem;
class HOMGameItem;

// The (round, value) pairs of an entry; round 0-based, -1 for every round.
class SelectionRoundList {
 public:
  static SelectionRoundList Parse(const std::string& text);
  bool Empty() const { return pairs.empty(); }
  bool HasRound(int32_t round) const;
  int32_t CountRound(int32_t round) const;
  // The n-th matching pair's value (0-based), 0 when there are fewer.
  int32_t ValueAt(int32_t round, int32_t n) const;

  std::vector<std::pair<int32_t, int32_t>> pairs;
};

struct SELECTION_ENTRY {
  virtual ~SELECTION_ENTRY() = default;
  HOMItem* item = nullptr;
  const ItemListEntry* info = nullptr;
  std::string spriteSuffix;
  SelectionRoundList rounds;
  bool decoy = false;
};

class HOMMinigameSelectionBase : public HOMMinigameBase {
 public:
  enum ClickAnswer : int32_t { kNotHandled = 0, kHandled = 1, kBlocked = 3 };
  static constexpr float kMessageDelay = 0.5f;
  // Any cursor lock of this class holds the picks back.
  static constexpr int32_t kClickLock = 6;
  static constexpr int32_t kListFlags = 20;

  explicit HOMMinigameSelectionBase(HOMRoom* room);
  ~HOMMinigameSelectionBase() override;

  // ---- the base's operations
  bool CanForceWin() override;
  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  void Reset(bool flag) override;
  bool StartRound(int32_t) override { return false; }
  bool IsRoundInRange(int32_t, int32_t) override { return true; }
  bool IsLastRound() override;
  int32_t GetRound() override { return round + 1; }
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t GiveHint(int32_t kind) override;
  void NotifyWon() override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  void OnRoundWon(bool last, bool wonRound) override;
  bool IsBusy() override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;

  // ---- the family's operations
  virtual bool IsEntryInRoundRange(int32_t roundMin, int32_t roundMax);
  virtual int32_t CountCorrectPicks();
  virtual int32_t CountWrongPicks();
  virtual std::string GetStartMessage() { return startMessage; }
  virtual std::string GetCorrectMessage() { return correctMessage; }
  virtual std::string GetWrongMessage() { return wrongMessage; }
  virtual std::string GetWinMessage() { return winMessage; }
  virtual SELECTION_ENTRY* NewEntry() { return new SELECTION_ENTRY(); }
  virtual void BuildEntries();
  virtual void BuildRound();
  virtual void OrderCorrectSet();
  virtual void SelectEntry(SELECTION_ENTRY* entry);
  virtual bool CanSelectEntry(SELECTION_ENTRY*) { return true; }
  virtual void DeselectEntry(SELECTION_ENTRY* entry);
  virtual void ShowEntrySelected(SELECTION_ENTRY* entry, bool on);
  virtual bool HandleListedItem(const std::string&, const ItemListEntry*) { return false; }
  virtual bool HandleListedDecoy(const std::string&, const ItemListEntry*) { return false; }
  virtual void StartEntryAnims();
  virtual void EndEntryAnims();
  virtual bool FailsRoundOnWrong() { return false; }
  virtual bool TogglesSelection() { return false; }
  virtual bool AllowsDuplicates() { return allowDuplicates; }
  virtual bool KeepsWrongPicks() { return false; }
  virtual bool ForcesEndEffect() { return false; }
  virtual bool IsCorrectEntry(SELECTION_ENTRY* entry) = 0;
  virtual bool IsRoundComplete() = 0;
  // What the UI's labels show as wanted; a question without side effects.
  virtual bool IsEntryWanted(SELECTION_ENTRY* entry) { return IsCorrectEntry(entry); }
  virtual void OnCorrectPick();
  virtual bool CanFinish() { return true; }

  // ---- entry queries
  bool IsSelected(const SELECTION_ENTRY* entry) const;
  bool IsInCorrectSet(const SELECTION_ENTRY* entry) const;
  int32_t CountInCorrectSet(const SELECTION_ENTRY* entry) const;
  void ClearSelection();
  SELECTION_ENTRY* FindEntry(const HOMItem* item) const;
  // The text handed to the UI after the message delay.
  void QueueMessage(const std::string& text);
  // Makes the item visible (noted in its save data) and active.
  static void ShowItem(HOMItem* item);
  int32_t RoundCount() const;

  std::vector<SELECTION_ENTRY*> entries;
  std::vector<SELECTION_ENTRY*> correctSet;
  std::vector<SELECTION_ENTRY*> selected;
  int32_t roundScaling = 0;
  int32_t maxScaling = 0;
  int32_t round = 0;
  bool resetAllRounds = false;
  bool customSprite = false;
  bool disableMessage = false;
  bool allowDuplicates = false;
  bool roundOver = false;
  bool roundWon = false;
  bool noForceWin = false;
  bool enableFx = false;
  bool enableWrong = false;
  bool animRefreshPending = false;
  bool highlightHint = false;
  bool useSelectedFx = false;
  std::string startMessage;
  std::string correctMessage;
  std::string wrongMessage;
  std::string winMessage;
  std::string pendingMessage;
  math::Counter messageTimer{kMessageDelay, kMessageDelay};
  int32_t listFlags = kListFlags;

 protected:
  void DeleteEntries();
  void AddListedItem(const std::string& name, const ItemListEntry* entry);
};

class HOMMinigameSelection : public HOMMinigameSelectionBase {
 public:
  using HOMMinigameSelectionBase::HOMMinigameSelectionBase;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameSelection(room); }

  bool IsResetEnabled() override { return true; }
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  std::string GetStartMessage() override;
  std::string GetCorrectMessage() override;
  std::string GetWinMessage() override;
  bool TogglesSelection() override { return true; }
  bool AllowsDuplicates() override { return false; }
  bool IsCorrectEntry(SELECTION_ENTRY* entry) override;
  bool IsRoundComplete() override;
};

}  // namespace hom

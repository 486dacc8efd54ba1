#pragma once
// hom::HOMMinigameTimer ("timer"): a selection minigame in which a pick is
// right only at the right moment. Some items of the item list are timer
// items (Params "Timer": "rotate", a dial turning round once per "Time"
// seconds with a target between "Angle1" and "Angle2"; "video", a clip
// whose target is its "Frames" ranges); an entry naming timers in
// "UseTimer" is correct only while all of them stand at their target, and
// picking it stops them. A wrong pick fails the round, which starts again
// with the stopped timers running. The kind shows the entries' items round
// by round and saves its round in the "timer" record.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/selection/hom_minigame_selection.h"

namespace hom {

class HOMMinigameTimer : public HOMMinigameSelectionBase, public HOMRoundSaveTarget {
 public:
  class TIMER_ITEM_BASE {
   public:
    TIMER_ITEM_BASE(const ItemListEntry* entry, HOMItem* timerItem) : item(timerItem), listEntry(entry) {}
    virtual void Start() { running = true; }
    virtual void Stop() { running = false; }
    virtual ~TIMER_ITEM_BASE() = default;
    virtual bool IsAtTarget() const { return false; }
    virtual void Tick(float) {}

    HOMItem* item;
    const ItemListEntry* listEntry;
    bool running = false;
    bool rewindOnStop = false;
  };

  class TIMER_ITEM_ROTATE : public TIMER_ITEM_BASE {
   public:
    static constexpr float kDefaultPeriod = 5.0f;
    TIMER_ITEM_ROTATE(const ItemListEntry* entry, HOMItem* timerItem);
    bool IsAtTarget() const override;
    void Tick(float dt) override;

    math::Counter turn;
    float angle1 = 0.0f;
    float angle2 = 0.0f;
  };

  class TIMER_ITEM_VIDEO : public TIMER_ITEM_BASE {
   public:
    TIMER_ITEM_VIDEO(const ItemListEntry* entry, HOMItem* timerItem);
    void Start() override;
    void Stop() override;
    bool IsAtTarget() const override;

    std::vector<std::pair<int32_t, int32_t>> frames;
  };

  struct TIMER_ENTRY : SELECTION_ENTRY {
    std::vector<TIMER_ITEM_BASE*> entryTimers;
  };

  explicit HOMMinigameTimer(HOMRoom* room);
  ~HOMMinigameTimer() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTimer(room); }
  // The timer kinds by name; null for an unknown name.
  static TIMER_ITEM_BASE* CreateTimerItem(const std::string& kind, const ItemListEntry* entry, HOMItem* item);

  // ---- the base's and the family's operations
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  void Solve() override;
  bool IsRoundInRange(int32_t roundMin, int32_t roundMax) override { return IsEntryInRoundRange(roundMin, roundMax); }
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t GiveHint(int32_t kind) override;
  void OnRoundWon(bool last, bool wonRound) override;
  std::string GetStartMessage() override;
  std::string GetCorrectMessage() override;
  std::string GetWrongMessage() override;
  std::string GetWinMessage() override { return winMessage; }
  SELECTION_ENTRY* NewEntry() override { return new TIMER_ENTRY(); }
  void BuildEntries() override;
  bool HandleListedItem(const std::string& name, const ItemListEntry* listEntry) override;
  void StartEntryAnims() override;
  // Whether the entry belongs to the current round.
  bool InRound(SELECTION_ENTRY* entry);
  void EndEntryAnims() override;
  bool FailsRoundOnWrong() override { return true; }
  // A pick: the entry's timers stand at their target, and they stop.
  bool IsCorrectEntry(SELECTION_ENTRY* entry) override;
  bool IsRoundComplete() override;
  bool IsEntryWanted(SELECTION_ENTRY* entry) override { return IsEntryReady(entry); }
  virtual void ApplyRoundVisibility(int32_t r);

  // The correctness test without stopping anything.
  bool IsEntryReady(SELECTION_ENTRY* entry);

  // ---- the "timer" record
  int32_t GetRoundIndex() const override { return round; }
  void SetRoundIndex(int32_t index) override { round = index; }
  int32_t GetRoundCount() const override { return RoundCount(); }
  void SetStartFresh(bool on) override { fresh = on; }
  void SetupRound() override;

  std::vector<TIMER_ITEM_BASE*> timers;
  bool autoPick = false;
  bool ordered = false;
  bool activeTimers = false;
  bool resetOnStop = false;

 private:
  void DeleteTimers();
  bool IsOrderedSlot(SELECTION_ENTRY* entry) const;
  // The visible timer of the entry's own item with "ActiveTimers", else null.
  TIMER_ITEM_BASE* OwnTimer(SELECTION_ENTRY* entry) const;
};

}  // namespace hom

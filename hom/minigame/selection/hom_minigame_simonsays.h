#pragma once
// hom::HOMMinigameSimonSays ("simonsays"): each round the game first shows
// a sequence of items (the demo: the round's correct set in order, each lit
// in turn), then the player repeats it by clicking the items in the same
// order; a wrong click fails the round, which is shown again. Picks light
// up for a moment. hom::HOMMinigameSimonSaysToggle ("simonsays_toggle")
// lets a pick be taken back by clicking it again, and its picks stay lit.
// hom::HOMSimonSaysUI ("ui_simonsays") is the generic minigame UI that
// shows the minigame's messages in the stock message box.
//
// hom::HOMMinigameCodeSequence ("codesequence") is a keypad on the same
// play: each key pressed shows its symbol (Params "Key") in the next
// display slot (an item with Params "Display", its empty image); the round
// is won when the keys entered are the code exactly. Wrong keys fill slots
// too, and a full display with a wrong code stays until it is reset. The
// trigger and reset items light when clicked but are no keys.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/ui/hom_minigame_genui.h"
#include "hom/minigame/selection/hom_minigame_selection.h"

namespace hom {

class HOMMinigameSimonSays : public HOMMinigameSelectionBase {
 public:
  static constexpr float kDemoStep = 0.5f;
  static constexpr float kGlowTime = 0.75f;
  static constexpr float kWrongTime = 0.5f;

  explicit HOMMinigameSimonSays(HOMRoom* room);
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameSimonSays(room); }

  bool IsResetEnabled() override { return true; }
  void SetInfo(const MinigameInfo* record) override;
  void Stop() override;
  void Tick(float dt) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t GiveHint(int32_t kind) override;
  void OnItemWrong(HOMItem* item) override;
  int32_t CountCorrectPicks() override;
  int32_t CountWrongPicks() override;
  std::string GetStartMessage() override;
  std::string GetCorrectMessage() override;
  std::string GetWrongMessage() override;
  std::string GetWinMessage() override;
  void BuildRound() override;
  void SelectEntry(SELECTION_ENTRY* entry) override;
  void ShowEntrySelected(SELECTION_ENTRY* entry, bool on) override;
  bool FailsRoundOnWrong() override { return true; }
  bool IsCorrectEntry(SELECTION_ENTRY* entry) override;
  bool IsRoundComplete() override;
  virtual bool FadesPickGlows() { return !resetTimerOff; }
  virtual bool ShowsReadyMessage() { return false; }
  virtual void StartDemo();

  bool IsDemoPlaying() const { return demoIndex >= 0; }
  // Puts the entry on the glow list with its full time.
  void Light(SELECTION_ENTRY* entry);

  math::Counter demoTimer{kDemoStep, kDemoStep};
  int32_t demoIndex = -1;
  bool demoPending = false;
  bool disableDemo = false;
  bool resetTimerOff = false;
  bool wrongShowing = false;
  math::Counter wrongLinger{kWrongTime, kWrongTime};
  math::Counter wrongShow{kWrongTime, kWrongTime};
  std::string wrongSuffix = "_wrong";
  HOMItem* wrongItem = nullptr;
  std::vector<std::pair<SELECTION_ENTRY*, float>> glows;
  bool inDemo = false;

 protected:
  // True while the demo keeps the game busy.
  bool DemoTick(float dt);
  void WrongTick(float dt);
  void ShowDemoStep();
  void SetEntriesActive(bool on);

 private:
  bool wrongImageBack = false;
};

class HOMMinigameSimonSaysToggle : public HOMMinigameSimonSays {
 public:
  using HOMMinigameSimonSays::HOMMinigameSimonSays;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameSimonSaysToggle(room); }
  bool TogglesSelection() override { return true; }
  bool FadesPickGlows() override { return false; }
};

class HOMSimonSaysUI : public HOMGenUI {
 public:
  using HOMGenUI::HOMGenUI;
  static HOMMinigameUIBase* Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMSimonSaysUI(room, panel); }
  bool ShowsMessages() override { return true; }
  // The stock message box with the title and the text, "OK_TXT" and no
  // callback.
  void ShowMessage(const std::u16string& text, const std::u16string& title) override;
};

class HOMMinigameCodeSequence : public HOMMinigameSimonSays {
 public:
  struct DISPLAY {
    HOMItem* item = nullptr;
    const ItemListEntry* listEntry = nullptr;
  };

  using HOMMinigameSimonSays::HOMMinigameSimonSays;
  ~HOMMinigameCodeSequence() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCodeSequence(room); }

  bool IsResetEnabled() override { return true; }
  void Start() override;
  void Stop() override;
  void Solve() override;
  void Reset(bool flag) override;
  void OnRoundWon(bool last, bool wonRound) override;
  void OnTriggerFailed(HOMItem* item) override;
  void SelectEntry(SELECTION_ENTRY* entry) override;
  bool CanSelectEntry(SELECTION_ENTRY*) override { return selected.size() < correctSet.size(); }
  bool HandleListedItem(const std::string& name, const ItemListEntry* listEntry) override;
  bool AllowsDuplicates() override { return true; }
  bool KeepsWrongPicks() override { return true; }
  // Wrong keys are entered like right ones; only a reset clears them.
  bool FailsRoundOnWrong() override { return false; }

  void ShowDisplayEmpty();

  std::vector<std::unique_ptr<DISPLAY>> displays;
  std::vector<std::unique_ptr<SELECTION_ENTRY>> keyItems;

 private:
  static void OnAnyItemClicked(HOMItem* item, void* owner, intptr_t value);
  bool subscribed = false;
};

}  // namespace hom

#pragma once
// The picky customer's list (kinds "ui_pickycustomer" and, with the clue
// read out, "ui_pickycustomer_vo") in the HUD's guessing panel: no list of
// names, but the clue to the first thing still wanted ("<item>_clue_1"),
// shown once no found item is flying any more, and two-digit rollers of the
// customers still waiting and of the things still wanted. Solving the list
// closes a close-up opened over it.

#include <cstdint>
#include <string>

#include "audio/vo_helper.h"
#include "hom/minigame/ui/hom_minigame_houi.h"

namespace ui {
class UIRollerWidget;
class UIWidget;
}  // namespace ui

namespace pz2 {

class PZ2HOGuessUI : public hom::HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;

  void Init() override;
  void Activate() override;
  void Deactivate() override;
  void Tick(float dt) override;
  void FillItemList(hom::HOListEntry* entries, int32_t count, bool flag) override;
  void OnWon() override;
  bool IsItemListed(const std::string& name) override {
    (void)name;
    return true;
  }
  // Found items fly to the clue.
  bool GetItemEntryPos(const std::string& name, math::Vec2& position) override;
  bool WaitsForTransitions() override { return true; }
  // A new clue is shown; nothing more here.
  virtual void PlayClue(const std::string& key, bool suppress) {
    (void)key;
    (void)suppress;
  }

  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

  ui::UIWidget* clue = nullptr;
  ui::UIWidget* clueText = nullptr;
  std::string pendingClue;
  bool cluePending = false;
  std::string currentItem;
  bool solved = false;
  // Customers' tens and units, then the things still wanted.
  ui::UIRollerWidget* customerDigits[2] = {nullptr, nullptr};
  ui::UIRollerWidget* leftDigits[2] = {nullptr, nullptr};
  bool firstUpdate = true;
};

class PZ2HOGuessVOUI : public PZ2HOGuessUI {
 public:
  using PZ2HOGuessUI::PZ2HOGuessUI;
  ~PZ2HOGuessVOUI() override;

  void PlayClue(const std::string& key, bool suppress) override;
  void Tick(float dt) override;
  void Deactivate() override;
  void OnWon() override;
  // Stops what plays, then starts the voice (or, without one, the sound)
  // of the name; an empty name only stops.
  void PlayClueVoice(const std::string& name);

  static hom::HOMMinigameUIBase* Create(hom::HOMRoom* room, ui::UIWidget* panel);

  std::string clueSound;
  bool voiceStarted = false;
  audio::VOHelper voice;
};

void RegisterHOGuessUIs();

}  // namespace pz2

/*
 * Drives the customer's clue line and its two counters from the item list that the minigame passes
 * in. FillItemList picks the first unfound entry and only marks its clue as pending; Tick shows
 * and speaks it once item flights have ended. The voiced kind reuses all of this and overrides
 * PlayClue, so text and speech start together. It prefers a voice and falls back to a plain sound,
 * with clueSound and voiceStarted recording which of the two is active.
 */
#include "game/minigames/pz2_hoguess_ui.h"

#include <cstdio>

#include "audio/audio_manager.h"
#include "core/string_util.h"
#include "game/minigames/pz2_flexui.h"
#include "game/minigames/pz2_minigame_hoguess.h"
#include "game/minigames/pz2_minigame_ui.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/fx/hom_item_transition.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_roller.h"

namespace pz2 {

namespace {

// The result is cut to 31 characters, which is ample for the short widget names built here.
std::string Numbered(const char* format, int32_t i) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), format, i);
  return buffer;
}

// Splits a value into tens and units, so 27 sets the rollers to 2 and 7. It expects 0 to 99, as
// there are only two rollers. A missing roller is skipped.
void SetDigits(ui::UIRollerWidget* const digits[2], int32_t value, bool instant) {
  if (digits[0]) digits[0]->SetCurrent(value / 10, instant);
  if (digits[1]) digits[1]->SetCurrent(value % 10, instant);
}

}  // namespace

hom::HOMMinigameUIBase* PZ2HOGuessUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2HOGuessUI(room, panel);
}

void PZ2HOGuessUI::Init() {
  // The HUD's guessing panel replaces the panel given to the constructor.
  panel = PZ2HUDPanel(kGuessPanel);
  HOMHOUI::Init();
  if (!panel) return;
  leaveButton = panel->FindChild("ho_leave_5");
  if (leaveButton) leaveButton->SetVisible(false);
  clue = panel->FindChild(Numbered("clue%i", 1));
  clueText = panel->FindChild(Numbered("clue%i_text", 1));
  if (clueText) clueText->SetText("");
  // Widget names count from 1 and the arrays from 0. The rollers jump to 0 here without rolling.
  for (int32_t i = 1; i <= 2; ++i) {
    customerDigits[i - 1] = panel->FindRoller(Numbered("pc_num%i", i));
    leftDigits[i - 1] = panel->FindRoller(Numbered("group_num%i", i));
    if (customerDigits[i - 1]) customerDigits[i - 1]->SetCurrent(0, true);
    if (leftDigits[i - 1]) leftDigits[i - 1]->SetCurrent(0, true);
  }
}

void PZ2HOGuessUI::Activate() {
  HOMHOUI::Activate();
  PZ2ShowMinigamePanel(kGuessPanel);
  solved = false;
  // Makes the first count after opening appear at once; later changes roll.
  firstUpdate = true;
}

void PZ2HOGuessUI::Deactivate() {
  HOMHOUI::Deactivate();
  PZ2ShowMinigamePanel(kInventoryPanel);
}

// Uses the same profile value as the flexible UI's skip modules, so a win here shortens their next
// wait too.
void PZ2HOGuessUI::OnWon() { PZ2ClearExtraSkipWait(); }

bool PZ2HOGuessUI::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  (void)name;
  if (clueText) {
    // Aims at the middle of the clue text. Without that widget the caller still gets a usable
    // point near the bottom of the screen, but false as the answer.
    position = clueText->GetPosition() + clueText->GetSize() * 0.5f;
    return true;
  }
  position = math::Vec2(0.5f, 0.9f);
  return false;
}

void PZ2HOGuessUI::FillItemList(hom::HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  // A null list counts as empty, so the loop is skipped while the solved flag and the counters are
  // still refreshed.
  if (!entries || count < 0) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    const hom::HOListEntry& entry = entries[i];
    if (entry.found) continue;
    // The list is refilled while the same item is still wanted; comparing with currentItem keeps
    // its clue from being shown and spoken again. The comparison ignores case.
    if (!entry.name.empty() && (currentItem.empty() || !util::EqualsNoCase(entry.name, currentItem))) {
      char buffer[256];
      std::snprintf(buffer, sizeof(buffer), "%s_clue_%i", entry.name.c_str(), 1);
      pendingClue = buffer;
      cluePending = true;
      currentItem = entry.name;
    }
    // Only the first unfound entry matters, even if it has no name and so yields no clue.
    break;
  }
  solved = minigame && minigame->GetFamilyCode() == hom::HOMMinigameHO::kFamilyHO && minigame->IsSolved();
  const hom::MinigameInfo* record = minigame ? minigame->info : nullptr;
  // The counters belong to the guessing kind alone. For other kinds firstUpdate stays set, as no
  // roller has been given a value yet.
  if (!record || !util::EqualsNoCase(record->type, PZ2MinigameHOGuess::kKind)) return;
  auto* guess = dynamic_cast<PZ2MinigameHOGuess*>(minigame);
  SetDigits(customerDigits, guess ? guess->SubsetsLeft() : 0, firstUpdate);
  float fraction = 0.0f;
  int32_t found = 0;
  int32_t needed = 0;
  minigame->GetSubProgress(std::string(), fraction, &found, &needed);
  // With 5 things needed and 2 found, the rollers show 03.
  SetDigits(leftDigits, needed - found, firstUpdate);
  firstUpdate = false;
}

void PZ2HOGuessUI::Tick(float dt) {
  if (cluePending && !hom::HOMItemTransitionManager::Instance().IsBusy()) {
    // Text and voice start in the same step, and clearing the flag afterwards makes each pending
    // clue play once.
    if (clueText) clueText->SetText(pendingClue);
    PlayClue(pendingClue, false);
    cluePending = false;
  }
  if (solved) {
    hom::HOMMinigameBase* top = hom::MinigameRegistry::Instance().GetTop();
    // Only a minigame lying above this one is closed, and only if it is neither broken, over nor
    // already closing; the solved one itself is left alone.
    if (top && top != minigame && !top->setupFailed && !top->over && !top->closing) top->closing = true;
  }
  HOMHOUI::Tick(dt);
}

// ---------------------------------------------------------------- voice

hom::HOMMinigameUIBase* PZ2HOGuessVOUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2HOGuessVOUI(room, panel);
}

PZ2HOGuessVOUI::~PZ2HOGuessVOUI() {
  // The voice can outlast the last Tick, so it is stopped before its helper is destroyed.
  if (voiceStarted) voice.Stop();
}

void PZ2HOGuessVOUI::PlayClue(const std::string& key, bool suppress) {
  if (!suppress && !key.empty()) PlayClueVoice("vo_" + key);
}

void PZ2HOGuessVOUI::PlayClueVoice(const std::string& name) {
  // At most one of the two ways of playing is active. Stopping the voice also clears the name, so
  // the sound branch below does not try to stop a sound that was never started.
  if (voiceStarted) {
    voice.Stop();
    voiceStarted = false;
    clueSound.clear();
  }
  const bool sounds = audio::AudioManager::Exists();
  if (!clueSound.empty() && sounds && audio::AudioManager::Instance().IsSoundPlaying(clueSound)) {
    audio::AudioManager::Instance().StopSound(clueSound);
    clueSound.clear();
  }
  // Remembered before playing, so that a fallback sound can be found and stopped by name later.
  clueSound = name;
  if (name.empty()) return;
  voiceStarted = voice.Play(name);
  if (!voiceStarted && sounds) audio::AudioManager::Instance().PlaySound(name, false);
}

void PZ2HOGuessVOUI::Tick(float dt) {
  // Forgets a fallback sound once it has ended by itself. This runs before the base Tick, which
  // may start the next clue and set a new name.
  if (!clueSound.empty() && audio::AudioManager::Exists() && !voiceStarted &&
      !audio::AudioManager::Instance().IsSoundPlaying(clueSound))
    clueSound.clear();
  PZ2HOGuessUI::Tick(dt);
}

void PZ2HOGuessVOUI::Deactivate() {
  // An empty name only silences the current clue, so speech does not carry on after the panel is
  // gone.
  PlayClueVoice(std::string());
  PZ2HOGuessUI::Deactivate();
}

void PZ2HOGuessVOUI::OnWon() {
  PlayClueVoice(std::string());
  PZ2HOGuessUI::OnWon();
}

void RegisterHOGuessUIs() {
  hom::HOMMinigameUIFactory& kinds = hom::HOMMinigameUIFactory::Instance();
  kinds.Add("ui_pickycustomer", &PZ2HOGuessUI::Create, true);
  kinds.Add("ui_pickycustomer_vo", &PZ2HOGuessVOUI::Create, true);
}

}  // namespace pz2

/*
 * Turns button clicks on a minigame's panel into requests to the minigame. Init finds the widgets,
 * Activate binds the handlers and Deactivate clears them; a click then passes the minigame's own
 * checks, may go through a yes/no popup, and ends in the closing flag, a reset or a skip. The
 * hooks OnLeave, OnReset and OnSkip run just before those steps, and HOMGenUI2 uses the last two
 * to steer its countdown. That countdown is restored or started on activation, advanced by Tick
 * and saved on deactivation, and IsSkipAvailable ties it to the skip button.
 */
#include "hom/minigame/ui/hom_minigame_genui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <locale>
#include <sstream>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "anim/ui_part2dwidget.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace hom {

namespace {

// A confirmation answers after its popup closed: the UI that asked may be
// gone by then.
bool IsLiveUI(const void* ui) {
  // The search compares addresses only, so the pointer is not dereferenced before it is known to
  // be listed.
  const std::vector<HOMMinigameUIBase*>& all = MinigameUIRegistry::Instance().GetAll();
  return std::find(all.begin(), all.end(), static_cast<const HOMMinigameUIBase*>(ui)) != all.end();
}

void OnCloseConfirmed(gameflow::UIPopup*, void* value) {
  if (!IsLiveUI(value)) return;
  auto* ui = static_cast<HOMGenUI*>(static_cast<HOMMinigameUIBase*>(value));
  // CanLeave is asked again because the minigame may have moved on while the popup was open.
  if (!ui->minigame || !ui->minigame->CanLeave(true)) return;
  ui->OnLeave();
  ui->minigame->closing = true;
}

void OnSkipConfirmed(gameflow::UIPopup*, void* value) {
  if (!IsLiveUI(value)) return;
  static_cast<HOMGenUI*>(static_cast<HOMMinigameUIBase*>(value))->SkipNow();
}

// An empty name gives null, so a policy can do without a widget by returning no name for it.
ui::UIWidget* FindIn(ui::UIWidget* panel, const std::string& name) {
  return panel && !name.empty() ? panel->FindChild(name) : nullptr;
}

}  // namespace

// ---- the plain UI

HOMGenUI::HOMGenUI(HOMRoom* owner, ui::UIWidget* ownPanel) : HOMMinigameUIBase(owner, ownPanel) {}

HOMGenUI::~HOMGenUI() {
  // The panel stays with the UI manager; its buttons must not call a UI
  // that is gone.
  if (bound_ && ui::UIManagerAlive) BindButtons(false);
}

HOMMinigameUIBase* HOMGenUI::Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMGenUI(room, panel); }

void HOMGenUI::Init() {
  if (!panel) return;
  // Without a policy object the framework's own names.
  HOMSysOpt* names = HOMSysOpt::Instance();
  closeButton = FindIn(panel, names ? names->GetMinigameCloseName() : "minigame_close");
  skipButton = FindIn(panel, names ? names->GetMinigameSkipName() : "minigame_skip");
  resetButton = FindIn(panel, names ? names->GetMinigameResetName() : "minigame_reset");
  frameWidget = FindIn(panel, names ? names->GetMinigamePanelName() : "panel_minigame");
  areaWidget = FindIn(panel, names ? names->GetActiveAreaName() : "active_area");
  progressBar = panel->FindProgress(names ? names->GetMinigameProgressName() : "minigame_progress");
}

void HOMGenUI::BindButtons(bool bind) {
  const int32_t release = ui::UIWidget::kEventLmbRelease;
  if (closeButton) {
    if (bind) closeButton->SetEventHandler(release, std::function<void()>([this] { OnCloseClicked(); }));
    else closeButton->SetEventHandler(release, ui::UIWidget::EventHandler());
  }
  if (skipButton) {
    if (bind) skipButton->SetEventHandler(release, std::function<void()>([this] { OnSkipClicked(); }));
    else skipButton->SetEventHandler(release, ui::UIWidget::EventHandler());
  }
  // The reset button is only cleared here; Activate binds it itself, and only when the minigame
  // allows a reset.
  if (resetButton && !bind) resetButton->SetEventHandler(release, ui::UIWidget::EventHandler());
  // Tells the destructor whether handlers are still set; after a Deactivate it leaves the buttons
  // alone.
  bound_ = bind;
}

void HOMGenUI::Activate() {
  BindButtons(true);
  if (resetButton) {
    if (minigame && minigame->IsResetEnabled()) {
      resetButton->SetVisible(true);
      resetButton->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this] { OnResetClicked(); }));
    } else {
      resetButton->SetVisible(false);
    }
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (panel && policy && policy->ShowsMinigamePanel()) panel->SetVisible(true);
  if (areaWidget) {
    // The area is read once per activation: a widget at (100, 80) sized (600, 400) gives the
    // corners (100, 80) and (700, 480). Without the widget both corners keep their earlier values.
    areaMin = areaWidget->GetPosition();
    areaMax = areaWidget->GetPosition() + areaWidget->GetSize();
  }
  UpdateProgress();
}

void HOMGenUI::Deactivate() {
  BindButtons(false);
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (panel && policy && policy->ShowsMinigamePanel()) panel->SetVisible(false);
  HOMMinigameUIBase::Deactivate();
}

void HOMGenUI::SetLocked(bool locked) {
  // Unlocking does not simply enable the skip button: through the virtual IsSkipAvailable,
  // HOMGenUI2 keeps it disabled while the countdown runs.
  if (skipButton) skipButton->SetActive(!locked && IsSkipAvailable());
  if (closeButton) closeButton->SetActive(!locked);
}

void HOMGenUI::OnItemCorrect(HOMItem* item) {
  (void)item;
  UpdateProgress();
}

void HOMGenUI::OnItemWrong(HOMItem* item) {
  (void)item;
  UpdateProgress();
}

void HOMGenUI::UpdateProgress() {
  if (!progressBar || !minigame) return;
  // The value is read afresh from the minigame instead of being counted up, so the bar can also
  // fall after a wrong item.
  progressBar->SetProgress(minigame->GetProgress(nullptr, nullptr));
}

// The caller must have checked minigame, as OnCloseClicked does; it is used here without a test.
void HOMGenUI::LeaveNow() {
  OnLeave();
  minigame->closing = true;
}

void HOMGenUI::OnCloseClicked() {
  if (!minigame || !minigame->CanLeave(true)) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->ConfirmsMinigameClose()) {
    AskClose();
    return;
  }
  LeaveNow();
}

void HOMGenUI::OnResetClicked() {
  if (!minigame || minigame->setupFailed || !minigame->CanReset()) return;
  // Tested before the over flag, so a click during the end effect finishes the effect even if the
  // minigame is already over.
  if (minigame->IsEndEffectRunning(false)) {
    minigame->FinishEndEffect(true);
    return;
  }
  if (minigame->over || minigame->closing) return;
  // The hook must come before Reset: HOMGenUI2 sets resetPending in it, and the next Activate then
  // keeps the running countdown.
  OnReset();
  minigame->Reset(false);
}

void HOMGenUI::OnSkipClicked() {
  if (!minigame || minigame->setupFailed || !minigame->CanForceWin()) return;
  if (minigame->IsEndEffectRunning(false)) {
    minigame->FinishEndEffect(true);
    return;
  }
  if (minigame->over || minigame->closing) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->ConfirmsMinigameSkip()) {
    AskSkip();
    return;
  }
  SkipNow();
}

void HOMGenUI::SkipNow() {
  if (!minigame) return;
  // Runs first so that HOMGenUI2 has marked itself skipped, and its button unavailable, before the
  // minigame completes. Without a record the forced completion is used.
  OnSkip();
  const MinigameInfo* record = minigame->GetRecord();
  if (record && record->fastSkip) minigame->Skip();
  else minigame->ForceComplete();
}

void HOMGenUI::AskClose() {
  // Passes this along with the callback, which checks that the UI still exists before using it.
  HOMPopupManager::Instance().ShowYesNo("txt_minigame_close_confirm", this, &OnCloseConfirmed, nullptr);
}

void HOMGenUI::AskSkip() { HOMPopupManager::Instance().ShowYesNo("txt_skip_confirm", this, &OnSkipConfirmed, nullptr); }

// ---- the UI with a skip timer

HOMGenUI2::HOMGenUI2(HOMRoom* owner, ui::UIWidget* ownPanel) : HOMGenUI(owner, ownPanel) {}

HOMGenUI2::~HOMGenUI2() {
  if (!skipFX) return;
  // The effect came from the cache and goes back to it; it is deleted directly only when the cache
  // is already gone.
  if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(skipFX);
  else delete skipFX;
  skipFX = nullptr;
}

bool HOMGenUI2::ParseSkipValue(const std::string& text, float& remaining, float& start) {
  const size_t bar = text.find('|');
  // Exactly one bar is accepted: "12.5|30" gives 12.5 and 30, while "12.5" and "12.5|30|1" are
  // refused.
  if (bar == std::string::npos || text.find('|', bar + 1) != std::string::npos) return false;
  // The C locale whatever the process's: the value is written with a point.
  auto read = [](const std::string& part, float& out) {
    std::istringstream in(part);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    if (in.fail()) {
      // "nan" and "inf" as printf spells them are not numbers for the stream;
      // they are refused all the same.
      return false;
    }
    in >> std::ws;
    // Only the end of the input is tested here, since skipping blanks at the end of a stream can
    // itself set the fail bit. "12.5x" is refused because the x is left over.
    if (!in.eof() || !std::isfinite(value)) return false;
    out = static_cast<float>(value);
    // Checked again after narrowing: 1e300 is finite as a double but does not fit a float.
    return std::isfinite(out);
  };
  float first = 0.0f;
  float second = 0.0f;
  if (!read(text.substr(0, bar), first) || !read(text.substr(bar + 1), second)) return false;
  if (!(second > 0.0f)) return false;
  // Both outputs are written only after everything passed, so a refused text leaves the caller's
  // values alone.
  remaining = first;
  start = second;
  return true;
}

// Writes what ParseSkipValue reads, with six decimals: 12.5 and 30 become "12.500000|30.000000".
// The classic locale keeps out decimal commas and digit grouping.
std::string HOMGenUI2::FormatSkipValue(float remaining, float start) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.setf(std::ios::fixed);
  out.precision(6);
  out << remaining << '|' << start;
  return out.str();
}

bool HOMGenUI2::RestoreSkipTimer() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !minigame) return false;
  const std::string key = GetSkipSaveKey();
  if (key.empty() || minigame->GetName().empty()) return false;
  std::string text;
  // The save key names the string set and the minigame's name the entry in it, so minigames
  // sharing a key keep separate countdowns.
  if (!store->GetStringData().GetString(key, minigame->GetName(), text, nullptr, nullptr, -1)) return false;
  float remaining = 0.0f;
  float start = 0.0f;
  if (!ParseSkipValue(text, remaining, start)) return false;
  skipTimer.start = start;
  skipTimer.remaining = remaining;
  return true;
}

void HOMGenUI2::SaveSkipTimer() {
  // A minigame that was won or forced, or has no record, writes nothing.
  if (!minigame || !minigame->GetRecord() || minigame->forced || minigame->won) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  const std::string key = GetSkipSaveKey();
  if (key.empty()) return;
  store->GetStringData().SetString(key, minigame->GetName(), FormatSkipValue(skipTimer.remaining, skipTimer.start));
}

void HOMGenUI2::LoadSkipFX() {
  // The effect is acquired once and kept over later activations until the destructor.
  if (skipFX) return;
  const std::string name = GetSkipFXName();
  if (name.empty() || !part2d::Part2DCache::IsAlive()) return;
  skipFX = part2d::Part2DCache::Instance().Acquire(name);
}

void HOMGenUI2::StartSkipFX() {
  if (skipFXWidget) skipFXWidget->Prewarm(GetSkipFXPrewarm());
  if (!skipFX || !skipButton) return;
  const math::Vec2 min = skipButton->GetPosition();
  const math::Vec2 max = min + skipButton->GetSize();
  const math::Vec2 topRight(max.x, min.y);
  const math::Vec2 bottomLeft(min.x, max.y);
  // Each pass spawns once on each of the four sides, so a capacity of 200 gives 50 passes and one
  // below 4 gives none.
  const int32_t passes = skipFX->GetCapacity(false) / 4;
  for (int32_t i = 0; i < passes; ++i) {
    skipFX->SpawnAlongLine(min, topRight);
    skipFX->SpawnAlongLine(topRight, max);
    skipFX->SpawnAlongLine(max, bottomLeft);
    skipFX->SpawnAlongLine(bottomLeft, min);
  }
}

void HOMGenUI2::Activate() {
  HOMGenUI::Activate();
  LoadSkipFX();
  // A saved countdown wins over a fresh one. After a reset neither happens and the timer goes on
  // from where it stood.
  if (timerEnabled && !resetPending && !RestoreSkipTimer()) skipTimer.Start(GetSkipTime());
  won = false;
  resetPending = false;
  skipped = false;
  if (panel) {
    skipProgress = panel->FindProgress("skip_progress");
    if (skipProgress) {
      skipProgress->SetProgress(skipTimer.GetProgress(), true);
      skipProgress->SetVisible(true);
    }
    if (skipButton) skipButton->SetActive(false);
    skipFXWidget = panel->FindPart2D("SkipFX");
    if (skipFXWidget) {
      skipFXWidget->SetVisible(true);
      skipFXWidget->emissionStopped = true;
    }
  }
  // A tick of zero time applies the state at once: a countdown restored as expired hides the bar
  // and enables the button without waiting for the first frame.
  TickSkipTimer(0.0f);
}

void HOMGenUI2::TickSkipTimer(float dt) {
  // A countdown that had already expired on entry takes this branch, so reopening such a minigame
  // plays neither the outline nor the sound.
  if (skipTimer.IsExpired()) {
    if (skipProgress) skipProgress->SetVisible(false);
    if (skipButton) skipButton->SetActive(IsSkipAvailable());
  } else {
    // With the timer disabled the countdown is held at its full length; after a win it stands
    // still.
    if (!IsSkipTimerEnabled()) skipTimer.remaining = skipTimer.start;
    else if (!won) skipTimer.Tick(dt);
    if (skipProgress) skipProgress->SetProgress(skipTimer.GetProgress(), true);
    // Reached once per countdown, on the tick that ends it; the next call takes the branch above,
    // and that is where the button becomes active.
    if (skipTimer.IsExpired()) {
      StartSkipFX();
      const std::string sound = GetSkipSound();
      if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
    }
  }
  if (skipFX) skipFX->Update(dt);
}

bool HOMGenUI2::IsSkipAvailable() { return skipTimer.IsExpired() && !won && !skipped && IsSkipTimerEnabled(); }

void HOMGenUI2::OnWon() {
  won = true;
  if (timerEnabled) skipTimer.Stop();
}

void HOMGenUI2::OnSkip() {
  if (skipFXWidget) skipFXWidget->ResetParticles();
  skipped = true;
}

// Read and cleared by the next Activate.
void HOMGenUI2::OnReset() { resetPending = true; }

void HOMGenUI2::Tick(float dt) {
  HOMGenUI::Tick(dt);
  TickSkipTimer(dt);
}

void HOMGenUI2::RenderTop(const math::Vec2& offset, float scale) {
  (void)offset;
  (void)scale;
  // The outline was spawned at the button's own coordinates, so the offset and scale passed in are
  // not applied.
  if (skipFX) skipFX->Render(math::Vec2(0.0f, 0.0f), 1.0f);
}

void HOMGenUI2::Deactivate() {
  if (skipFXWidget) skipFXWidget->ResetParticles();
  // Writing the time left on each deactivation is what lets RestoreSkipTimer continue it at the
  // next opening.
  SaveSkipTimer();
  HOMGenUI::Deactivate();
}

}  // namespace hom

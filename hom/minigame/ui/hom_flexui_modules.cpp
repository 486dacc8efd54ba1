/*
 * Implements the control modules of a minigame panel, such as its buttons, progress bar, counter,
 * play area and message item. Init typically looks up a widget by name and claims it with the
 * owner UI; Activate binds the button handlers and Deactivate unbinds them. A widget that is not
 * found stays null, and the methods then skip the work on it. A click checks the game's state
 * first, then tells the owner UI, and changes the game last. The skip module holds the most state:
 * a countdown that can be saved, the effects shown when it runs out, and a confirmation answered
 * through a file-level record.
 */
#include "hom/minigame/ui/hom_flexui_modules.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "anim/ui_part2dwidget.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/ui/hom_minigame_genui.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_videowidget.h"

namespace hom {

namespace {

// A null panel or an empty name counts as not found, so callers can pass the result straight on.
ui::UIWidget* FindIn(ui::UIWidget* panel, const std::string& name) {
  return panel && !name.empty() ? panel->FindChild(name) : nullptr;
}

void Bind(ui::UIWidget* button, std::function<void()> handler) {
  if (!button) return;
  // A null handler becomes an empty EventHandler, which is how Unbind takes the old one off the
  // button.
  if (handler) button->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::move(handler));
  else button->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler());
}

// The panel's buttons may outlive the module: a module that goes unbinds.
void Unbind(ui::UIWidget* button) {
  // The button pointer is used only while the UI manager lives, as a module may be destroyed after
  // it.
  if (button && ui::UIManagerAlive) Bind(button, nullptr);
}

HOMMinigameBase* Game(const HOMFlexUIModule* module) { return module->owner ? module->owner->minigame : nullptr; }

// A confirmation answers after its popup closed: the module that asked may
// be gone by then, with its UI.
struct SkipAsk {
  HOMMinigameFlexUI* ui;
  HOMFlexUIModule* module;
};
// Holds one question at a time; a new one replaces the one before.
SkipAsk pendingSkipAsk{nullptr, nullptr};

void OnSkipConfirmed(gameflow::UIPopup*, void*) {
  const SkipAsk ask = pendingSkipAsk;
  // Emptied before anything else runs, so one answer can cause at most one skip.
  pendingSkipAsk = {nullptr, nullptr};
  // The stored pointers are only compared until they are found again: first the UI among the
  // registered ones, then the module in that UI's list. Calling through either one earlier could
  // touch a destroyed object.
  const std::vector<HOMMinigameUIBase*>& all = MinigameUIRegistry::Instance().GetAll();
  if (!ask.ui || std::find(all.begin(), all.end(), ask.ui) == all.end()) return;
  const std::vector<HOMFlexUIModule*>& modules = ask.ui->GetModules();
  if (std::find(modules.begin(), modules.end(), ask.module) == modules.end()) return;
  // The cast holds because ConfirmSkip, which stores only a skip module, is the one place that
  // fills the record.
  static_cast<HOMFlexUISkipModule*>(ask.module)->SkipNow();
}

}  // namespace

// ---- close

void HOMFlexUICloseModule::Init(ui::UIWidget* panel) {
  // The policy object supplies the widget's name; the literal is used only when there is no such
  // object. The other modules here that ask HOMSysOpt work the same way.
  HOMSysOpt* names = HOMSysOpt::Instance();
  button = owner->ClaimWidget(FindIn(panel, names ? names->GetMinigameCloseName() : "minigame_close"));
}

void HOMFlexUICloseModule::Activate() {
  if (!button) return;
  button->SetActive(true);
  Bind(button, [this] { OnClicked(); });
}

void HOMFlexUICloseModule::Deactivate() { Unbind(button); }

void HOMFlexUICloseModule::SetLocked(bool locked) {
  if (button) button->SetActive(!locked);
}

void HOMFlexUICloseModule::OnClicked() {
  HOMMinigameBase* game = Game(this);
  if (!game || !game->CanLeave(true)) return;
  owner->OnLeave();
  // Leaving is only requested here: the flag is set and the click handler returns with the game
  // still in place.
  game->closing = true;
}

// ---- reset

void HOMFlexUIResetModule::Init(ui::UIWidget* panel) {
  HOMSysOpt* names = HOMSysOpt::Instance();
  button = owner->ClaimWidget(FindIn(panel, names ? names->GetMinigameResetName() : "minigame_reset"));
}

void HOMFlexUIResetModule::Activate() {
  if (!button) return;
  HOMMinigameBase* game = Game(this);
  const MinigameInfo* record = game ? game->GetRecord() : nullptr;
  // A record that names a reset item hides the button and leaves it without a handler. A game
  // without a record is judged by IsResetEnabled alone.
  if (game && game->IsResetEnabled() && (!record || record->resetItem.empty())) {
    button->SetVisible(true);
    button->SetActive(true);
    Bind(button, [this] { OnClicked(); });
  } else {
    button->SetVisible(false);
  }
}

void HOMFlexUIResetModule::Deactivate() { Unbind(button); }

void HOMFlexUIResetModule::SetLocked(bool locked) {
  if (button) button->SetActive(!locked);
}

void HOMFlexUIResetModule::OnClicked() {
  HOMMinigameBase* game = Game(this);
  if (!game || game->setupFailed || !game->CanReset()) return;
  // Tested before over and closing, so a click can still cut the end effect short when one of
  // those flags is already set. Such a click does not reset the game.
  if (game->IsEndEffectRunning(false)) {
    game->FinishEndEffect(true);
    return;
  }
  if (game->over || game->closing) return;
  owner->OnReset();
  game->Reset(false);
}

// ---- active area

void HOMFlexUIActiveAreaModule::Init(ui::UIWidget* panel) {
  HOMSysOpt* names = HOMSysOpt::Instance();
  area = owner->ClaimWidget(FindIn(panel, names ? names->GetActiveAreaName() : "active_area"));
  if (!area) return;
  if (!area->IsFloating()) {
    // The current position is stored as the absolute one before the area starts to float, so that
    // it keeps its place.
    area->SetAbsPos(area->GetPosition());
    area->SetFloating(true);
  }
  // The area serves ClipArea as a rectangle only, so it must not block or take input meant for the
  // game under it.
  area->SetBlockAll(false);
  area->SetActive(false);
}

// Narrows the given rectangle to its overlap with the area. From (0,0)-(1024,768), an area at
// (100,50) of size 800x600 leaves (100,50)-(900,650). Without an overlap, min comes out above max
// on at least one axis.
void HOMFlexUIActiveAreaModule::ClipArea(math::Vec2& min, math::Vec2& max) {
  if (!area) return;
  const math::Vec2 a = area->GetPosition();
  const math::Vec2 b = a + area->GetSize();
  min.x = std::max(min.x, a.x);
  min.y = std::max(min.y, a.y);
  max.x = std::min(max.x, b.x);
  max.y = std::min(max.y, b.y);
}

// ---- progress

void HOMFlexUIProgressModule::Init(ui::UIWidget* panel) {
  if (!panel) return;
  HOMSysOpt* names = HOMSysOpt::Instance();
  std::string name;
  if (subProgress) name = names ? names->GetMinigameSubprogressName() : "minigame_subprogress";
  else name = names ? names->GetMinigameProgressName() : "minigame_progress";
  bar = panel->FindProgress(name);
  owner->ClaimWidget(bar);
}

void HOMFlexUIProgressModule::OnItemCorrect(HOMItem* item) {
  (void)item;
  Update(false);
}

void HOMFlexUIProgressModule::OnItemWrong(HOMItem* item) {
  (void)item;
  Update(false);
}

void HOMFlexUIProgressModule::Update(bool instant) {
  HOMMinigameBase* game = Game(this);
  if (!bar || !game) return;
  float value = 0.0f;
  if (!subProgress) value = game->GetProgress(nullptr, nullptr);
  else if (!game->GetSubProgress(parameter, value, nullptr, nullptr)) value = 0.0f;
  // Reversed bars run down: a progress of 0.25 is shown as 0.75.
  bar->SetProgress(reversed ? 1.0f - value : value, instant);
}

// ---- zoom

void HOMFlexUIZoomModule::Activate() { HOMZoomUIObj::Init(owner); }

// ---- leave

void HOMFlexUILeaveModule::Init(ui::UIWidget* panel) {
  button = FindIn(panel, "ho_leave");
  // Tries "ho_leave2" to "ho_leave9" in turn when the plain name is missing; the first one found
  // is used.
  for (int32_t i = 2; !button && i <= 9; ++i) button = FindIn(panel, "ho_leave" + std::to_string(i));
  owner->ClaimWidget(button);
  if (button) button->SetVisible(false);
}

void HOMFlexUILeaveModule::Activate() {
  if (!button) return;
  HOMMinigameBase* game = Game(this);
  const bool show = game && game->IsFullScreen();
  if (show) Bind(button, [this] { OnClicked(); });
  else Bind(button, nullptr);
  button->SetVisible(show);
}

void HOMFlexUILeaveModule::Deactivate() {
  if (!button) return;
  Unbind(button);
  button->SetVisible(false);
}

// Picks the game that the button closes. If another game lies above this one, that game is the
// target, but only when it is full screen and of the hidden-object family; otherwise there is
// none. With nothing above, it is the module's own game until that is solved or its end effect
// runs.
HOMMinigameBase* HOMFlexUILeaveModule::GetTarget() {
  HOMMinigameBase* game = Game(this);
  if (!game) return nullptr;
  if (HOMMinigameBase* above = MinigameRegistry::Instance().FindAbove(game)) {
    if (above->IsFullScreen() && above->GetFamilyCode() == HOMMinigameBase::kFamilyHO) return above;
    return nullptr;
  }
  if (game->IsSolved() || game->IsEndEffectRunning(false)) return nullptr;
  return game;
}

void HOMFlexUILeaveModule::OnClicked() {
  HOMMinigameBase* target = GetTarget();
  if (!target || !target->CanLeave(true)) return;
  owner->OnLeave();
  target->closing = true;
}

void HOMFlexUILeaveModule::Tick(float dt) {
  (void)dt;
  if (!button) return;
  HOMInteractionManager& manager = HOMInteractionManager::Instance();
  if (!button->ContainsPoint(input::Mouse::Instance().GetPosition(0)) || manager.IsLocked(3)) return;
  // Uses the same target as OnClicked, so the leave cursor is not requested when a click would
  // find no game to close.
  HOMMinigameBase* target = GetTarget();
  if (!target || !target->CanLeave(false)) return;
  if (!parameter.empty()) manager.RequestCursorByName(parameter, false, false);
  else manager.RequestCursor(4, false, false);
}

// ---- counter

void HOMFlexUICounterModule::Init(ui::UIWidget* panel) {
  (void)panel;
  subName = parameter;
  HOMCounterObj::Init(owner, false);
  // Claimed only after the base has collected its widgets, because AcceptsWidget refuses claimed
  // ones. A counter set up later then cannot take the same widgets.
  for (ui::UIWidget* widget : widgets) owner->ClaimWidget(widget);
}

void HOMFlexUICounterModule::OnItemCorrect(HOMItem* item) {
  (void)item;
  refreshPending = true;
}

void HOMFlexUICounterModule::OnItemWrong(HOMItem* item) {
  (void)item;
  refreshPending = true;
}

bool HOMFlexUICounterModule::AcceptsWidget(ui::UIWidget* widget) { return !owner->IsWidgetClaimed(widget, false); }

// ---- skip

HOMFlexUISkipModule::~HOMFlexUISkipModule() {
  // The record must not outlive the module: a new module could get the same address, and
  // OnSkipConfirmed compares addresses only.
  if (pendingSkipAsk.module == this) pendingSkipAsk = {nullptr, nullptr};
  Release();
}

void HOMFlexUISkipModule::Init(ui::UIWidget* panel) {
  HOMSysOpt* names = HOMSysOpt::Instance();
  button = owner->ClaimWidget(FindIn(panel, names ? names->GetMinigameSkipName() : "minigame_skip"));
  if (panel) {
    progress = panel->FindProgress("skip_progress");
    owner->ClaimWidget(progress);
    // "SkipFX" may be a video or a particle widget. One of another type is still claimed, but is
    // logged and otherwise left unused.
    if (ui::UIWidget* fx = panel->FindChild("SkipFX")) {
      owner->ClaimWidget(fx);
      if (auto* video = dynamic_cast<ui::UIVideoWidget*>(fx)) readyVideo = video;
      else if (auto* particles = dynamic_cast<ui::UIPart2DWidget*>(fx)) readyParticles = particles;
      else LOG(MSG_BADDATA) << "SkipFX widget is not the correct type!!";
    }
  }
  LoadReadyEffect();
}

// The effect goes back to the cache it came from, or is deleted directly if the cache is already
// gone. The pointer is cleared so that the destructor's call after an earlier Release does
// nothing.
void HOMFlexUISkipModule::Release() {
  if (!outline) return;
  if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(outline);
  else delete outline;
  outline = nullptr;
}

void HOMFlexUISkipModule::Activate() {
  HOMMinigameBase* game = Game(this);
  // A saved countdown takes precedence over a fresh delay. After a reset neither is applied, so
  // pressing reset does not make the player wait again.
  if (persistence && !resetPressed && !LoadCountdown()) {
    // Read before Start overwrites it, since the chain rule below needs the old value.
    const float previous = countdown.remaining;
    const float delay = GetSkipDelay();
    countdown.Start(delay);
    // The next game of a chain keeps what was left of the one before.
    const HOMMinigameHolder* holder = owner->holder;
    const MinigameInfo* before = holder ? holder->previousData : nullptr;
    // Applies only if the previous record names this game as its next. With a delay of 60 and 20
    // left, 20 is kept; with a delay of 30 and 45 left, the value becomes -1, the same one OnWon
    // stores.
    if (KeepsCountdownInChain() && game && before && !before->nextGame.empty() &&
        util::EqualsNoCase(before->nextGame, game->GetName()))
      countdown.remaining = delay > previous ? previous : -1.0f;
  }
  resetPressed = false;
  skipUsed = false;
  won = false;
  if (button) {
    Bind(button, [this] { OnClicked(); });
    button->SetActive(false);
  }
  if (progress) {
    progress->SetProgress(countdown.GetProgress(), false);
    progress->SetVisible(true);
  }
  if (readyParticles) {
    readyParticles->SetVisible(true);
    readyParticles->emissionStopped = true;
  }
  if (readyVideo) readyVideo->SetVisible(false);
  // A step of zero time brings button and bar in line at once: if the countdown has already run
  // out, the bar is hidden and the button opens when CanSkip agrees.
  TickCountdown(0.0f);
}

void HOMFlexUISkipModule::Deactivate() {
  Unbind(button);
  if (readyParticles) readyParticles->ResetParticles();
  if (readyVideo) readyVideo->SetVisible(false);
  SaveCountdown();
}

bool HOMFlexUISkipModule::CanSkip() { return countdown.IsExpired() && !won && !skipUsed && IsCountdownEnabled(); }

// The ready effect and sound start only in the call where the countdown runs out. Later calls take
// the first branch, which keeps the button in step with CanSkip, and so does a countdown that was
// already over at Activate.
void HOMFlexUISkipModule::TickCountdown(float dt) {
  if (countdown.IsExpired()) {
    if (progress) progress->SetVisible(false);
    if (button) button->SetActive(CanSkip());
  } else {
    // While switched off, the countdown is held at its start value, so the full wait begins when
    // it is switched on. After a win it stands still.
    if (!IsCountdownEnabled()) countdown.remaining = countdown.start;
    else if (!won) countdown.Tick(dt);
    if (progress) progress->SetProgress(countdown.GetProgress(), false);
    if (countdown.IsExpired()) {
      StartReadyEffect();
      const std::string sound = GetReadySound();
      if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
    }
  }
  if (outline) outline->Update(dt);
}

void HOMFlexUISkipModule::RenderTop(const math::Vec2& offset, float alpha) {
  (void)alpha;
  // Held back while a popup is active, so the outline is not drawn over it.
  if (outline && HOMPopupManager::Instance().GetActiveCount() == 0) outline->Render(offset, 1.0f);
}

void HOMFlexUISkipModule::SetLocked(bool locked) {
  // Unlocking alone does not open the button; the countdown must have run out as well.
  if (button) button->SetActive(!locked && CanSkip());
}

void HOMFlexUISkipModule::OnWon() {
  won = true;
  // In a chain this value carries over: the next Activate finds -1 below any positive delay and
  // keeps it, so the following game does not start a new wait.
  if (persistence && IsCountdownEnabled()) countdown.remaining = -1.0f;
}

void HOMFlexUISkipModule::OnSkip() {
  if (readyParticles) readyParticles->ResetParticles();
  if (readyVideo) readyVideo->SetVisible(false);
  // Keeps CanSkip false until the next Activate clears it.
  skipUsed = true;
}

// Tells the next Activate to leave the countdown as it stands.
void HOMFlexUISkipModule::OnReset() { resetPressed = true; }

bool HOMFlexUISkipModule::LoadCountdown() {
  HOMMinigameBase* game = Game(this);
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !game) return false;
  const std::string key = GetSaveKey();
  if (key.empty() || game->GetName().empty()) return false;
  std::string text;
  if (!store->GetStringData().GetString(key, game->GetName(), text, nullptr, nullptr, -1)) return false;
  float remaining = 0.0f;
  float start = 0.0f;
  // Parsed into locals, so a text that cannot be read leaves the countdown untouched and Activate
  // starts a fresh one.
  if (!HOMGenUI2::ParseSkipValue(text, remaining, start)) return false;
  countdown.start = start;
  countdown.remaining = remaining;
  return true;
}

void HOMFlexUISkipModule::SaveCountdown() {
  HOMMinigameBase* game = Game(this);
  // Nothing is stored for a game that is over, was forced or has no record; an earlier saved value
  // then stays as it was.
  if (!game || !game->GetRecord() || game->forced || game->over) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  const std::string key = GetSaveKey();
  if (key.empty()) return;
  store->GetStringData().SetString(key, game->GetName(),
                                   HOMGenUI2::FormatSkipValue(countdown.remaining, countdown.start));
}

void HOMFlexUISkipModule::LoadReadyEffect() {
  // Acquired once and kept until Release, so a repeated Init does not take a second effect from
  // the cache.
  if (outline) return;
  const std::string name = GetReadyEffectFile();
  if (name.empty() || !part2d::Part2DCache::IsAlive()) return;
  outline = part2d::Part2DCache::Instance().Acquire(name);
}

void HOMFlexUISkipModule::StartReadyEffect() {
  if (readyParticles) readyParticles->Prewarm(GetPrewarmSteps());
  if (readyVideo) {
    readyVideo->SetVisible(true);
    readyVideo->Play(false);
  }
  if (!outline || !button) return;
  const math::Vec2 min = button->GetPosition();
  const math::Vec2 max = min + button->GetSize();
  const math::Vec2 topRight(max.x, min.y);
  const math::Vec2 bottomLeft(min.x, max.y);
  // A pass makes one spawn call for each of the button's four edges, so a capacity of 100 gives 25
  // passes and 100 calls. A capacity below 4 gives none.
  const int32_t passes = outline->GetCapacity(false) / 4;
  for (int32_t i = 0; i < passes; ++i) {
    outline->SpawnAlongLine(min, topRight);
    outline->SpawnAlongLine(topRight, max);
    outline->SpawnAlongLine(max, bottomLeft);
    outline->SpawnAlongLine(bottomLeft, min);
  }
}

void HOMFlexUISkipModule::OnClicked() {
  HOMMinigameBase* game = Game(this);
  if (!game || game->setupFailed || game->forced || !game->CanForceWin()) return;
  if (game->IsEndEffectRunning(false)) {
    game->FinishEndEffect(true);
    return;
  }
  if (game->over || game->closing) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->ConfirmsMinigameSkip()) ConfirmSkip();
  else SkipNow();
}

void HOMFlexUISkipModule::ConfirmSkip() {
  // Filled before the popup opens, because OnSkipConfirmed ignores its arguments and reads the
  // module from here.
  pendingSkipAsk = {owner, this};
  HOMPopupManager::Instance().ShowYesNo("txt_skip_confirm", this, &OnSkipConfirmed, nullptr);
}

void HOMFlexUISkipModule::SkipNow() {
  HOMMinigameBase* game = Game(this);
  if (!game) return;
  owner->OnSkip();
  const MinigameInfo* record = game->GetRecord();
  // The record's fastSkip chooses Skip; without it, or without a record, the game is completed by
  // ForceComplete.
  if (record && record->fastSkip) game->Skip();
  else game->ForceComplete();
}

// ---- message

HOMItem* HOMFlexUIMessageModule::GetItem() const {
  HOMMinigameBase* game = Game(this);
  if (itemName.empty() || !game || !game->GetRoom()) return nullptr;
  return game->GetRoom()->FindItem(itemName);
}

void HOMFlexUIMessageModule::Activate() {
  itemName.clear();
  HOMMinigameBase* game = Game(this);
  if (!game || !game->GetRoom()) return;
  // Without the option, a game called "puzzle" uses the item "puzzle_message".
  itemName = game->GetParamString("MessageObj", game->GetName() + "_message");
  if (!GetItem()) {
    // An empty name switches the module off: GetItem then returns null and Tick does nothing.
    itemName.clear();
    return;
  }
  SetMessageText("", "");
}

void HOMFlexUIMessageModule::ShowMessage(const std::u16string& text, const std::u16string& second) {
  (void)second;
  // An empty pending string means that nothing waits, so a request to clear the message is stored
  // as "#". A newer message replaces one not yet shown.
  pending = text.empty() ? std::string("#") : util::ToUtf8(text);
}

void HOMFlexUIMessageModule::Tick(float dt) {
  (void)dt;
  if (pending.empty() || !GetItem()) return;
  const std::string text = pending == "#" ? std::string() : pending;
  // The message is kept until it has reached the item.
  if (SetMessageText(text, "")) pending.clear();
}

bool HOMFlexUIMessageModule::SetMessageText(const std::string& text, const std::string& second) {
  (void)second;
  HOMItem* item = GetItem();
  if (!item) return false;
  // The text is handed over through SetImage, so the item receives it as an image name.
  item->SetImage(text);
  return true;
}

}  // namespace hom

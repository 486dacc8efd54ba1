#include "hom/minigame/hom_minigame_base.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "app/debug_menu.h"
#include "app/game_application.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/profiler.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "core/utf.h"
#include "gameflow/achievements.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_framework_ui_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/data/minigame_data.h"
#include "hom/data/presentation_data.h"
#include "hom/data/sound_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_editor.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_render_helper.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_tutorial.h"

namespace hom {

namespace {

// The data check goes through no more rounds than a minigame can sensibly
// have, whatever its "Rounds" says.
constexpr int32_t kMaxCheckedRounds = 1000;

Achievements* MinigameAchievements() {
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

// The item's state names a correct volume and the item lies in it, or else
// the state is a correct one.
bool MinigameStateCorrect(const HOMItem* item) {
  const HOMItemState* state = item->State;
  if (!state || !state->info) return false;
  return state->HasCorrectVolume() ? state->IsInCorrectVolume(false) : state->IsCorrect();
}

bool MinigameHasState(const HOMItem* item) { return item && item->State && item->State->info; }

void DrawAnimLayer(HOMItemRenderHelper* item, const math::Vec2& offset, float scale, void* owner) {
  auto* minigame = static_cast<HOMMinigameBase*>(owner);
  if (item != minigame->animLayerItem || !minigame->itemAnim) return;
  minigame->itemAnim->RenderBack(offset, scale);
  minigame->itemAnim->Render(offset, scale);
}

void ForgetAnimLayer(HOMItemRenderHelper* item, void* owner) {
  auto* minigame = static_cast<HOMMinigameBase*>(owner);
  if (minigame->animLayerItem == item) minigame->animLayerItem = nullptr;
}

// The debug-menu entries act on the current minigame only.
bool IsCurrentMinigame(const HOMMinigameBase* minigame) { return MinigameRegistry::Instance().GetTop() == minigame; }

uint8_t DebugSkipGame(void* user, int32_t) {
  auto* minigame = static_cast<HOMMinigameBase*>(user);
  if (IsCurrentMinigame(minigame) && minigame->CanForceWin()) minigame->ForceComplete();
  return 1;
}

uint8_t DebugCloseGame(void* user, int32_t) {
  auto* minigame = static_cast<HOMMinigameBase*>(user);
  if (IsCurrentMinigame(minigame) && minigame->CanLeave(false)) minigame->closing = true;
  return 1;
}

uint8_t DebugWinGame(void* user, int32_t) {
  auto* minigame = static_cast<HOMMinigameBase*>(user);
  if (IsCurrentMinigame(minigame) && minigame->CanForceWin()) {
    minigame->forcedByCheat = true;
    minigame->ForceComplete();
  }
  return 1;
}

uint8_t DebugResetGame(void* user, int32_t) {
  auto* minigame = static_cast<HOMMinigameBase*>(user);
  if (IsCurrentMinigame(minigame) && minigame->CanReset()) minigame->Reset(false);
  return 1;
}

uint8_t MinigameDebugLabelOnly(void*, int32_t) { return 1; }

const char* DebugTimerLabel(std::string& out, dd::DebugMenu::Entry&, void* user) {
  auto* minigame = static_cast<HOMMinigameBase*>(user);
  out.clear();
  if (Achievements* achievements = MinigameAchievements())
    out = std::to_string(static_cast<int32_t>(achievements->GetTimer(minigame->GetName())));
  return out.c_str();
}

const std::string& MinigameNoName() {
  static const std::string empty;
  return empty;
}

}  // namespace

HOMMinigameBase::HintVideoPlayer& HOMMinigameBase::HintVideo() {
  static HintVideoPlayer player;
  return player;
}

HOMMinigameBase::HOMMinigameBase(HOMRoom* owner) : room(owner) {
  UpdateFullScreenFlag();
  MinigameRegistry::Instance().Push(this);
}

HOMMinigameBase::~HOMMinigameBase() {
  StopAutomators(false);
  MinigameRegistry::Instance().Remove(this);
  // The editor leaves the input hubs before anything it edits goes.
  delete editor;
  editor = nullptr;
  delete rules;
  rules = nullptr;
  // A layer item that outlives the minigame must not call it again, nor a
  // hint video tell it of its end.
  RemoveAnimLayerItem();
  StopHintVideo();
  if (layout) {
    layout->Clear();
    delete layout;
  }
  delete itemAnim;
  delete endEffect;
  delete roundEffect;
}

bool HOMMinigameBase::Save(const std::string& path) {
  (void)path;
  return true;
}

bool HOMMinigameBase::Load(const std::string& path) {
  (void)path;
  return true;
}

const std::string& HOMMinigameBase::GetName() const { return info ? info->name : MinigameNoName(); }

int32_t HOMMinigameBase::RoundCount() const { return info ? info->rounds : 1; }

// ---- set-up and options

void HOMMinigameBase::SetInfo(const MinigameInfo* record) {
  info = record;
  if (info) ReadOptions();
  if (IsIrregularShape()) fullScreen = false;
}

void HOMMinigameBase::LookUpItemList() {
  itemList = nullptr;
  if (!info || info->itemList.empty()) return;
  itemList = ItemListData::Instance()->Find(info->itemList);
  if (!itemList)
    LOG(MSG_BADDATA) << "Warning! Could not find itemlist " << info->itemList << " for minigame " << GetName() << " !!!";
}

namespace {

// A record's parameter named once per run: a minigame reads its options
// each time it opens.
bool FirstWordOn(const MinigameInfo* record, const std::string& key) {
  static std::set<std::string> said;
  return said.insert(util::ToLower(record->name) + '\n' + util::ToLower(key)).second;
}

// As the designer wrote it: whole numbers whole, others short.
std::string NumberText(float value) {
  char text[48];
  if (std::fabs(value) < 1e15f && value == std::floor(value)) std::snprintf(text, sizeof text, "%.0f", value);
  else std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

void SayHeld(const MinigameInfo* record, const std::string& key, float value, float bound, bool above) {
  if (!FirstWordOn(record, key)) return;
  LOG(MSG_BADDATA) << "Minigame '" << record->name << "'" << (record->source.empty() ? "" : " (" + record->source + ")")
                   << ": " << key << " " << NumberText(value) << " is " << (above ? "above " : "below ")
                   << NumberText(bound) << "; " << NumberText(bound) << " is used";
}

}  // namespace

float HOMMinigameBase::GetParamFloat(const std::string& key, float defaultValue) const {
  return GetParamFloat(key, defaultValue, -kParamLimit, kParamLimit);
}

float HOMMinigameBase::GetParamFloat(const std::string& key, float defaultValue, float low, float high) const {
  if (!info) return defaultValue;
  const num::ParamSet::ParamSetData* entry = info->options.Find(key);
  if (!entry) return defaultValue;
  if (entry->type == num::ParamSet::kFlag) return 1.0f;
  if (entry->type != num::ParamSet::kNumber) return defaultValue;
  const float value = entry->value;
  if (!std::isfinite(value)) {
    if (FirstWordOn(info, key))
      LOG(MSG_BADDATA) << "Minigame '" << info->name << "'" << (info->source.empty() ? "" : " (" + info->source + ")")
                       << ": " << key << " is no number; " << NumberText(defaultValue) << " is used";
    return defaultValue;
  }
  if (value > high) {
    SayHeld(info, key, value, high, true);
    return high;
  }
  if (value < low) {
    SayHeld(info, key, value, low, false);
    return low;
  }
  return value;
}

int32_t HOMMinigameBase::GetParamInt(const std::string& key, int32_t defaultValue, int32_t low, int32_t high) const {
  if (!info || !info->options.Find(key)) return defaultValue;
  return static_cast<int32_t>(GetParamFloat(key, static_cast<float>(defaultValue), static_cast<float>(low),
                                            static_cast<float>(high)));
}

std::string HOMMinigameBase::GetParamString(const std::string& key, const std::string& defaultValue) const {
  if (!info) return defaultValue;
  return info->options.GetString(key, defaultValue);
}

void HOMMinigameBase::UpdateFullScreenFlag() {
  if (!room || room->GetItems().Size() == 0) return;
  room->GetScrollBounds(areaMin, areaMax);
  fullScreen = areaMin.x < 1e-6f && areaMin.y < 1e-6f && areaMax.x > 0.999995f && areaMax.y > 0.999995f;
}

void HOMMinigameBase::LoadLayout(const std::string& name) {
  if (name.empty() || !room) return;
  if (layout) {
    layout->Clear();
    delete layout;
    layout = nullptr;
  }
  auto* made = new HOMLayout(room, false);
  if (!made->Load(LayoutPath(name))) {
    delete made;
    LOG(MSG_BADDATA) << "Failed to load layout " << name << " for minigame!!!";
    return;
  }
  layout = made;
  if (room->GetRoomInfo())
    if (const LayoutItemLinkData* links = LayoutItemLinkData::Instance())
      if (const LayoutItemLinkInfo* found = links->FindLinks(name, room->GetName())) layout->ApplyItemLinks(found);
}

void HOMMinigameBase::RemoveAnimLayerItem() {
  HOMItemRenderHelper* item = animLayerItem;
  if (!item) return;
  animLayerItem = nullptr;
  item->ClearTargets();
  item->SetDeleted(true);
}

void HOMMinigameBase::SetItemAnim(const std::string& name) {
  RemoveAnimLayerItem();
  if (itemAnim) {
    itemAnim->Stop();
    delete itemAnim;
    itemAnim = nullptr;
  }
  if (name.empty()) return;
  itemAnim = HOMMinigameItemAnim::Create(name, this);
  if (!itemAnim) return;
  itemAnim->Init();
  itemAnim->SetClampToArea(AnimClampsToArea());
  if (!room || !info || info->itemAnimLayer.empty()) return;
  const std::string& value = info->itemAnimLayer;
  int32_t layer = 0;
  if (util::IsNumber(value, true)) {
    layer = util::StringToInt(value, 0);
  } else {
    HOMItem* item = room->FindItem(value);
    if (!item) {
      LOG(MSG_BADDATA) << GetName() << ": Could not find item '" << value << "' in room !!";
      LOG(MSG_BADDATA) << GetName() << ": Invalid ItemAnimLayer data '" << value << "' !!";
      return;
    }
    layer = item->Layer - 1;
  }
  if (layer == -9999) {
    LOG(MSG_BADDATA) << GetName() << ": Invalid ItemAnimLayer data '" << value << "' !!";
    return;
  }
  math::Vec2 min, max;
  room->GetScrollBounds(min, max);
  auto* helper = new HOMItemRenderHelper(room);
  helper->InitFromFractions(GetName() + "_itemanimlayer", std::string(), min, max - min, layer, std::string());
  helper->SetDrawCallback(&DrawAnimLayer, this);
  helper->SetReleaseCallback(&ForgetAnimLayer, this);
  animLayerItem = helper;
  room->GetItems().Add(helper);
  room->SortItemsByLayer(true);
}

void HOMMinigameBase::CreateRules() {
  std::vector<std::string> texts;
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) policy->AddDefaultMinigameRules(this, texts);
  if (info && !info->rules.empty()) texts.push_back(info->rules);
  if (texts.empty()) return;
  if (!rules) rules = new HOMMinigameRuleList(this);
  for (const std::string& text : texts) rules->AddRule(text);
}

// ---- life cycle

void HOMMinigameBase::Start() {
  if (ui) {
    MinigameUIRegistry::Instance().SetCurrent(ui, true);
    UpdateUI();
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (info && !info->hintID.empty() && policy) policy->ShowMinigameInstruction(this, true);
  if (editorPending) {
    if (HasEditor()) OpenEditor(true);
    editorPending = false;
  }
  if (itemAnim) itemAnim->SetStarted(true);
  if (TracksPlayTime())
    if (Achievements* achievements = MinigameAchievements()) achievements->StartTimer(GetName(), fresh);
  if (rules) rules->Start();
  if (info && info->disableTouchScroll) {
    HOMFrameworkUIHooks& touch = HOMFrameworkUIHooks::Get();
    if (touch.TouchScrollingOn()) {
      touchScrollRestore = true;
      touch.SetTouchScrolling(false);
    }
  }
  if (policy && policy->ShowsDevMenu()) AddDebugMenu();
}

void HOMMinigameBase::Tick(float dt) {
  util::ProfilingScope scope("Minigame_Tick");
  playTime += dt;
  if (skipPending && !IsBusy()) {
    if (endEffect) {
      StartEndEffect(false);
      FinishEndEffect(true);
    }
    skipPending = false;
  }
  if (itemAnim) {
    itemAnim->Tick(dt);
    if (itemAnim && itemAnim->finished) {
      RemoveAnimLayerItem();
      itemAnim->Stop();
      delete itemAnim;
      itemAnim = nullptr;
    }
  }
  if (!automators.empty()) {
    HOMMinigameAutomator* first = automators.front();
    first->Tick(dt);
    if (first->done) {
      first->Stop();
      automators.erase(automators.begin());
      delete first;
      OnAutomatorDone();
      if (!automators.empty()) automators.front()->Start();
    }
  }
  if (endEffect) endEffect->Tick(dt);
  if (roundEffect) {
    roundEffect->Tick(dt);
    if (roundEffect->IsDone()) {
      delete roundEffect;
      roundEffect = nullptr;
      OnRoundEffectDone();
    }
  }
  if (ui) ui->Tick(dt);
  if (room && !room->IsHintBlocked() && info && !info->hintID.empty())
    if (HOMSysOpt* policy = HOMSysOpt::Instance()) policy->ShowMinigameInstruction(this, false);
  if (editor) {
    editor->Tick(dt);
    if (editor && editor->IsCloseRequested()) {
      HOMMinigameEditorBase* closed = editor;
      editor = nullptr;
      closed->OnClose();
      delete closed;
      OnEditorClosed();
    }
  }
  if (rules) rules->Tick(dt);
}

void HOMMinigameBase::Stop() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->ShowsDevMenu()) RemoveDebugMenu();
  StopAutomators(true);
  RemoveAnimLayerItem();
  if (itemAnim) itemAnim->Stop();
  if (ui) ui->Deactivate();
  if (rules) rules->Stop();
  StopHintVideo();
  if (TracksPlayTime())
    if (Achievements* achievements = MinigameAchievements()) achievements->PauseTimer(GetName(), false);
  if (touchScrollRestore) {
    touchScrollRestore = false;
    HOMFrameworkUIHooks::Get().SetTouchScrolling(true);
  }
}

// ---- rounds and the end

int32_t HOMMinigameBase::GetRound() { return holder ? holder->roundIndex + 1 : 1; }

bool HOMMinigameBase::IsLastRound() {
  if (!holder) return true;
  const int32_t rounds = RoundCount();
  return !(rounds > 1 && GetRound() < rounds);
}

bool HOMMinigameBase::IsRoundInRange(int32_t min, int32_t max) {
  if (min <= 0 || max < min || RoundCount() < 2 || !holder) return true;
  const int32_t round = GetRound();
  return min <= round && round <= max;
}

bool HOMMinigameBase::StartRound(int32_t round) {
  (void)round;
  Restart();
  return true;
}

void HOMMinigameBase::Restart() {
  over = false;
  won = false;
  fresh = true;
  Start();
}

void HOMMinigameBase::SetOver() {
  over = true;
  won = false;
}

bool HOMMinigameBase::TracksPlayTime() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->MinigamesTrackPlayTime();
}

void HOMMinigameBase::Win() {
  over = true;
  won = true;
  const bool last = IsLastRound();
  OnRoundWon(last, true);
  if (last) {
    NotifyWon();
    if (TracksPlayTime())
      if (Achievements* achievements = MinigameAchievements())
        achievements->PauseTimer(GetName(), forced && !forcedByCheat);
  }
  if (holder) holder->UpdateStatusItem(false);
}

void HOMMinigameBase::OnRoundWon(bool last, bool sound) {
  StopHintVideo();
  if (last) return;
  if (rules) rules->OnRoundWon();
  if (sound) HOMAudioManager::Instance().PlayMinigameEvent(this, kOnEndRound);
}

void HOMMinigameBase::NotifyWon() {
  MinigameRegistry::Instance().Won.Fire(this, nullptr);
  if (ui) ui->OnWon();
  if (rules && won && !forced) rules->OnWon();
}

void HOMMinigameBase::Skip() {
  if (skipPending) return;
  ForceComplete();
  skipPending = true;
  if (!over) Win();
}

void HOMMinigameBase::ForceComplete() {
  forced = true;
  MinigameRegistry::Instance().Forced.Fire(this, nullptr);
  if (rules) rules->OnForced();
  Solve();
}

void HOMMinigameBase::Reset(bool flag) {
  if (room && info && !info->onResetGame.empty()) room->RunActions(info->onResetGame, std::string(), false);
  StopHintVideo();
  if (ui) MinigameUIRegistry::Instance().SetCurrent(ui, true);
  if (rules) rules->OnReset(flag);
  if (holder) holder->UpdateStatusItem(false);
}

// ---- end and round effects

void HOMMinigameBase::CreateEndEffect(bool flag) {
  if (endEffect) {
    endEffect->Reset();
    return;
  }
  if (!flag || (info && !info->endDelayFX.empty()))
    endEffect = HOMMinigameEndDelay::Create(info ? info->endDelayFX : std::string(), this);
}

void HOMMinigameBase::StartRoundEffect() {
  if (roundEffect) {
    roundEffect->Reset();
    roundEffect->Start();
    return;
  }
  // The round effect is asked for only while an end effect is named.
  if (info && !info->endDelayFX.empty()) {
    roundEffect = HOMMinigameEndDelay::Create(info->winRoundFX, this);
    roundEffect->Start();
  }
}

void HOMMinigameBase::StartEndEffect(bool flag) {
  if (IsLastRound() || !info || info->winRoundFX.empty()) {
    if (!endEffect) CreateEndEffect(flag);
    if (endEffect && !endEffect->IsStarted()) {
      endEffect->Start();
      OnEndEffectStarted();
    }
  } else {
    StartRoundEffect();
  }
}

void HOMMinigameBase::StartWonEnd() {
  StartEndEffect(false);
  if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
}

void HOMMinigameBase::FinishItemAnim(HOMItem* item, int32_t state) {
  if (itemAnim && item && item->IsVisible()) itemAnim->FinishItem(item, state, nullptr);
}

bool HOMMinigameBase::IsEndEffectRunning(bool ignoreRoundEffect) const {
  if (endEffect && endEffect->IsStarted() && !endEffect->IsDone()) return true;
  return !ignoreRoundEffect && roundEffect && roundEffect->IsStarted() && !roundEffect->IsDone();
}

bool HOMMinigameBase::IsEndEffectDone() const { return !endEffect || endEffect->IsDone(); }

bool HOMMinigameBase::FinishEndEffect(bool now) {
  if (roundEffect && roundEffect->IsStarted() && !roundEffect->IsDone()) return roundEffect->TrySkip(now);
  if (endEffect) return endEffect->TrySkip(now);
  return true;
}

bool HOMMinigameBase::IsInteractive() { return !IsEndEffectRunning(false); }

// ---- automators

void HOMMinigameBase::AddAutomator(HOMMinigameAutomator* automator) {
  if (!automator) return;
  automators.push_back(automator);
  if (automators.size() == 1) automator->Start();
}

void HOMMinigameBase::StopAutomators(bool stopEach) {
  std::vector<HOMMinigameAutomator*> queue;
  queue.swap(automators);
  for (HOMMinigameAutomator* automator : queue) {
    if (stopEach) automator->Stop();
    delete automator;
  }
}

// ---- leaving and resetting

bool HOMMinigameBase::RulesAllowLeave() const { return !rules || rules->AllowLeave(); }

bool HOMMinigameBase::CanLeave(bool commit) {
  if (setupFailed || IsTutorialBlocking()) return false;
  if (IsEndEffectRunning(false)) {
    if (commit) FinishEndEffect(true);
    return false;
  }
  if (over || !AllowsLeave() || closing) return false;
  if (room && room->IsBusy(true)) {
    if (commit) room->FinishAllActions();
    return false;
  }
  // A found item's flight still running does not hold the minigame back:
  // only its rules can.
  return RulesAllowLeave();
}

bool HOMMinigameBase::RequestLeave() {
  if (leaveDisabled) return false;
  if (!CanLeave(true)) return false;
  closing = true;
  return true;
}

bool HOMMinigameBase::CanReset() { return !setupFailed && IsResetEnabled() && !IsEndEffectRunning(false); }

bool HOMMinigameBase::CanForceWin() {
  return !setupFailed && !hintVideo && (!rules || rules->IsIdle()) && !IsEndEffectRunning(false);
}

bool HOMMinigameBase::IsTutorialBlocking() {
  if (HOMTutorial* tutorial = HOMTutorial::Current()) return tutorial->IsNavigationBlocked();
  return HOMFrameworkUIHooks::Get().InteractionBlocksNavigation();
}

bool HOMMinigameBase::IsBusy() {
  if (hintVideo) return true;
  if (itemAnim && itemAnim->IsBusy()) return true;
  if (!automators.empty() && !automators.front()->done) return true;
  return rules && rules->IsBusy();
}

bool HOMMinigameBase::IsItemBusy(HOMItem* item, int32_t option) {
  if (!item) return false;
  if (hintVideo) return true;
  if (itemAnim && itemAnim->IsItemBusy(item, option)) return true;
  if (!automators.empty() && automators.front()->IsItemBusy(item)) return true;
  if (rules && rules->IsItemBusy(item)) return true;
  return item->HasBlockingAction();
}

// ---- saved state

bool HOMMinigameBase::HasStoredState() {
  if (fresh || !info || info->disableSaveData) return false;
  return HOMMinigameSaveData::Instance().IsSaveable(info);
}

bool HOMMinigameBase::LoadState(const MinigameInfo* record) {
  if (!record || record->disableSaveData) return false;
  AbstractMinigameSave* saved = HOMMinigameSaveData::Instance().GetRecord(record);
  if (!saved || saved->Empty || !saved->ApplyTo(this)) return false;
  if (holder) holder->ShowRoundItems(holder->roundIndex, true);
  if (itemAnim) RefreshItemAnims();
  if (rules) rules->OnStateLoaded();
  return true;
}

bool HOMMinigameBase::SaveState(const MinigameInfo* record) {
  if (!record || record->disableSaveData) return false;
  AbstractMinigameSave* saved = HOMMinigameSaveData::Instance().GetRecord(record);
  if (!saved) return false;
  if (itemAnim) itemAnim->Flush();
  if (!saved->CaptureFrom(this)) return false;
  saved->Empty = false;
  return true;
}

// ---- status and progress

bool HOMMinigameBase::GetStatusFlags(int32_t& bits) {
  const bool busy = IsBusy();
  if (holder && holder->active) bits |= kStatusStart;
  if (busy) bits |= kStatusBusy;
  if (over) bits |= kStatusOver;
  if (won) bits |= kStatusWin;
  return busy;
}

const char* HOMMinigameBase::StatusName(int32_t bit) {
  switch (bit) {
    case kStatusStart: return "start";
    case kStatusBusy: return "busy";
    case kStatusOver: return "over";
    case kStatusWin: return "win";
    case kStatusWrong: return "wrong";
    case kStatusStuck: return "stuck";
    default: return "";
  }
}

float HOMMinigameBase::GetProgress(int32_t* done, int32_t* total) {
  int32_t counted = 0;
  int32_t finished = 0;
  if (room) {
    for (HOMItem* item : room->GetItems().items) {
      if (!item) continue;
      int32_t flags = 0;
      if (GetItemState(item, flags)) {
        if (flags & kItemExcluded) continue;
        ++counted;
        if (won || (flags & kItemCorrect)) ++finished;
      } else if (statefulItemCount != 0 && MinigameHasState(item)) {
        ++counted;
        if (won || MinigameStateCorrect(item)) ++finished;
      }
    }
  }
  if (done) *done = finished;
  if (total) *total = counted;
  if (counted == 0) return won ? 1.0f : 0.0f;
  return static_cast<float>(finished) / static_cast<float>(counted);
}

bool HOMMinigameBase::AreItemsCorrect(bool visibleOnly) {
  if (!room) return true;
  const auto count = static_cast<int32_t>(room->GetItems().Size());
  if (count != roomItemCountSeen) {
    roomItemCountSeen = count;
    statefulItemCount = 0;
    for (HOMItem* item : room->GetItems().items)
      if (MinigameHasState(item)) ++statefulItemCount;
  }
  if (statefulItemCount == 0) return true;
  statefulItemCount = 0;
  for (HOMItem* item : room->GetItems().items) {
    if (!MinigameHasState(item)) continue;
    ++statefulItemCount;
    if (visibleOnly && !item->IsVisible()) continue;
    if (!MinigameStateCorrect(item)) return false;
  }
  return true;
}

// ---- the item list and the room's items

void HOMMinigameBase::ForEachListedItem(const ItemListInfo* list, ListCallback callback, void* user, int32_t options) {
  if (!list || !callback) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  for (const auto& owned : list->entries) {
    const ItemListEntry* entry = owned.get();
    if (entry->isGroup && !(options & kListGroups)) continue;
    if (entry->isExternal && !(options & kListExternal)) continue;
    if ((options & kListRoundOnly) && !IsRoundInRange(entry->roundMin, entry->roundMax)) continue;
    if (entry->isGroup && (options & kListExpandGroups)) {
      if (!room) continue;
      const bool visibleOnly = !(options & kListHiddenToo);
      std::vector<HOMItem*> members;
      if (entry->groupC > 0) room->PickRandomItems(entry->item, members, entry->groupC, visibleOnly, 0);
      else room->CollectItemsByMetaData(entry->item, &members, visibleOnly, 0, !visibleOnly);
      for (HOMItem* member : members) callback(member->Name, entry, user);
      continue;
    }
    if (entry->variationC < 2) {
      callback(entry->item, entry, user);
      continue;
    }
    for (int32_t i = 1; i <= entry->variationC; ++i) {
      const std::string name =
          policy ? policy->FormatIndexedName(entry->item, -1, i) : HOMSysOpt::FrameworkIndexedName(entry->item, -1, i);
      callback(name, entry, user);
    }
  }
}

bool HOMMinigameBase::FindListEntry(const std::string& itemName, const ItemListEntry** entry,
                                    bool groupsAllowed) const {
  if (!itemList || itemList->entries.empty()) return false;
  for (const auto& owned : itemList->entries) {
    if (!owned->Matches(itemName, groupsAllowed)) continue;
    if (entry) *entry = owned.get();
    return true;
  }
  return false;
}

void HOMMinigameBase::BuildItemLabels(const std::vector<HOMItem*>& pieces, int32_t& count, LabelFilter filter,
                                      void* filterUser, LabelCallback callback) {
  if (!displayRecords) displayRecords = std::make_unique<std::vector<HOListEntry>>(pieces.size());
  std::vector<HOListEntry>& records = *displayRecords;
  count = 0;
  for (size_t i = 0; i < pieces.size() && static_cast<size_t>(count) < records.size(); ++i) {
    HOMItem* item = pieces[i];
    if (!item || !item->Info) continue;
    if (filter && !filter(item, filterUser)) continue;
    HOListEntry& record = records[static_cast<size_t>(count)];
    record.Clear();
    record.text = util::ToWide(item->Name);
    record.name = item->Info->name;
    record.ref = &item->Info->name;
    record.kind = HOListEntry::kItem;
    if (callback) callback(static_cast<int32_t>(i), record, this);
    ++count;
  }
}

void HOMMinigameBase::CollectItems(std::vector<HOMItem*>& out, int32_t include, int32_t options, int32_t exclude) {
  if (!room) return;
  for (HOMItem* item : room->GetItems().items) {
    if (!item) continue;
    if ((options & kCollectVisible) && !item->IsVisible()) continue;
    if ((options & kCollectActive) && !item->Active) continue;
    int32_t flags = 0;
    if (!GetItemState(item, flags)) {
      if (!(options & kCollectStateFlags) || !MinigameHasState(item)) continue;
      flags = 0;
      if (item->IsClickable(0)) flags |= kItemClickable;
      if (MinigameStateCorrect(item)) flags |= kItemCorrect;
      if (item->IsSelected()) flags |= kItemSelected;
    }
    if (flags & exclude) continue;
    const bool passes = (options & kCollectAllBits) ? (flags & include) == include : (flags & include) != 0;
    if (passes) out.push_back(item);
  }
}

void HOMMinigameBase::RefreshItemAnims() {
  if (!itemAnim) return;
  const int32_t options = (ItemAnimVisibleOnly() ? kCollectVisible : 0) | kCollectStateFlags;
  std::vector<HOMItem*> items;
  if (itemAnim->WantsAllItems()) {
    CollectItems(items, kItemClickable | kItemCorrect | kItemExcluded | kItemSelected, options, 0);
    itemAnim->SetItems(items);
    return;
  }
  CollectItems(items, kItemCorrect, options, 0);
  for (HOMItem* item : items) itemAnim->OnItemCorrect(item, 0);
}

// ---- area

void HOMMinigameBase::GetRawArea(math::Vec2& min, math::Vec2& max) const {
  min = areaMin;
  max = areaMax;
}

void HOMMinigameBase::GetArea(math::Vec2& min, math::Vec2& max) {
  min = areaMin;
  max = areaMax;
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  if (GameApp* app = GameApp::Instance())
    if (WindowHandler* handler = app->GetHandler()) handler->GetViewportRect(left, top, right, bottom);
  min = {std::max(min.x, left), std::max(min.y, top)};
  max = {std::min(max.x, right), std::min(max.y, bottom)};
  if (ui) {
    math::Vec2 uiMin, uiMax;
    ui->GetArea(uiMin, uiMax);
    min = {std::max(min.x, uiMin.x), std::max(min.y, uiMin.y)};
    max = {std::min(max.x, uiMax.x), std::min(max.y, uiMax.y)};
  }
}

void HOMMinigameBase::GetDisplayArea(math::Vec2& min, math::Vec2& max) {
  if (!room) {
    GetRawArea(min, max);
    return;
  }
  room->GetScrollBounds(min, max);
  // A clip shape may reach past the scroll bounds: the area shows both.
  if (const HOMClipShape* clip = room->GetClipShape()) {
    math::Vec2 clipMin, clipMax;
    clip->GetBounds(clipMin, clipMax);
    min = {std::min(min.x, clipMin.x), std::min(min.y, clipMin.y)};
    max = {std::max(max.x, clipMax.x), std::max(max.y, clipMax.y)};
  }
}

bool HOMMinigameBase::ClampItemToArea(HOMItem* item) {
  if (!item) return false;
  math::Vec2 min, max, push;
  GetArea(min, max);
  if (!HOMItem::ConstrainToArea(item, min, max, &push)) return false;
  item->SetPosition(item->GetWorldPosition(true) + push, true);
  return true;
}

bool HOMMinigameBase::ClampToArea(const math::Vec2& position, const math::Vec2& size, math::Vec2& out) {
  math::Vec2 min, max;
  GetArea(min, max);
  out = math::Vec2{0.0f, 0.0f};
  return HOMItem::ConstrainRect(position, position + size, min, max, &out, 1.0f);
}

// ---- input

bool HOMMinigameBase::HitTest(const math::Vec2& point) {
  if (fullScreen) return true;
  const auto hitsItem = [this, &point] {
    if (!room) return false;
    // Items that are not active count here too; the switch is the item hit
    // test's and goes back to what it was whatever happens.
    struct HitInactive {
      bool saved = HOMItem::HitInactive;
      HitInactive() { HOMItem::HitInactive = true; }
      ~HitInactive() { HOMItem::HitInactive = saved; }
    } hitInactive;
    return room->GetItems().HitTest(point, -1) != nullptr;
  };
  if (IsIrregularShape()) return hitsItem();
  if (point.x < areaMin.x || point.y < areaMin.y || point.x > areaMax.x || point.y > areaMax.y || !room) return false;
  // A clipped room takes the points of its shape; any other its view.
  if (const HOMClipShape* clip = room->GetClipShape()) {
    if (clip->Contains(point)) return true;
    return hitsItem();
  }
  math::Vec2 viewMin, viewMax;
  room->GetViewBounds(viewMin, viewMax);
  if (point.x >= viewMin.x && point.y >= viewMin.y && point.x <= viewMax.x && point.y <= viewMax.y) return true;
  return hitsItem();
}

bool HOMMinigameBase::IsItemWanted(HOMItem* item) {
  if (!item || !ui || !ui->HasItemList()) return true;
  if (item->Info && !item->Info->connections.empty() && ui->IsItemListed(item->Info->connections.front())) return true;
  return ui->IsItemListed(item->Name);
}

int32_t HOMMinigameBase::OnInvalidClick(HOMItem* item, bool wrong) {
  if (!item || !wrong) return 0;
  OnItemWrong(item);
  return 1;
}

void HOMMinigameBase::OnEmptyClick() {
  if (IsEndEffectRunning(false)) FinishEndEffect(true);
  if (rules) rules->OnEmptyClick();
}

void HOMMinigameBase::OnItemCorrect(HOMItem* item, int32_t animIndex, bool sound) {
  if (!item) return;
  MinigameRegistry::Instance().ItemCorrect.Fire(this, item);
  if (sound) HOMAudioManager::Instance().PlayItemEvent(item, kOnCorrect, false);
  if (rules) rules->OnItemCorrect(item);
  if (itemAnim) itemAnim->OnItemCorrect(item, animIndex);
  if (ui) ui->OnItemCorrect(item);
  if (room && item->Info && !item->Info->onMinigameCorrect.empty())
    room->RunActions(item->Info->onMinigameCorrect, item->Name, false);
}

void HOMMinigameBase::SignalCorrect(HOMItem* item, bool sound) { OnItemCorrect(item, 0, sound); }

void HOMMinigameBase::OnItemWrong(HOMItem* item) {
  if (!item) return;
  MinigameRegistry::Instance().ItemWrong.Fire(this, item);
  HOMAudioManager::Instance().PlayItemEvent(item, kOnWrong, false);
  if (rules) rules->OnItemWrong(item);
  if (itemAnim) itemAnim->OnItemWrong(item, 0);
  if (ui) ui->OnItemWrong(item);
  if (room && item->Info && !item->Info->onMinigameWrong.empty())
    room->RunActions(item->Info->onMinigameWrong, item->Name, false);
}

void HOMMinigameBase::OnItemSelected(HOMItem* item) {
  if (!item) return;
  MinigameRegistry::Instance().ItemSelected.Fire(this, item);
  HOMAudioManager::Instance().PlayItemEvent(item, kOnPickup, false);
  if (ui) ui->OnItemSelected(item);
}

void HOMMinigameBase::OnTriggerFailed(HOMItem* item) {
  if (ui) ui->OnTriggerFailed(item);
  if (info && !info->onTriggerFailed.empty()) {
    if (item) item->RunActions(info->onTriggerFailed);
    else if (room) room->RunActions(info->onTriggerFailed, std::string(), false);
  }
  if (room) room->SetChanged();
}

bool HOMMinigameBase::OnWidgetCommand(const std::string& command, const std::string& argument, HOMItem* item) {
  (void)item;
  if (command.empty()) return false;
  if (OnUIButton(command, argument)) return true;
  if (util::EqualsNoCase(command, "close")) {
    if (CanLeave(false)) closing = true;
    return true;
  }
  if (util::EqualsNoCase(command, "reset")) {
    if (CanReset()) Reset(false);
    return true;
  }
  return false;
}

void HOMMinigameBase::ShowUIFor(HOMMinigameBase* child) {
  (void)child;
  if (ui && !MinigameUIRegistry::Instance().IsCurrent(ui)) MinigameUIRegistry::Instance().SetCurrent(ui, true);
  UpdateUI();
}

// ---- hints and effects

bool HOMMinigameBase::PlayHintVideo() {
  if (hintVideo) return true;
  if (!info || info->hintVideo.empty()) return false;
  std::string name;
  std::string part;
  util::SplitBracket(info->hintVideo, name, part, '[', ']');
  if (part.empty()) part = "video";
  HintVideoPlayer& player = HintVideo();
  HOMVideoOverlay* video = player.play ? player.play(this, name, part) : nullptr;
  if (!video) {
    LOG(MSG_BADDATA) << "Unable to setup minigame hint video '" << info->hintVideo << "' !!";
    return false;
  }
  hintVideo = video;
  ShowHintText();
  return true;
}

void HOMMinigameBase::OnHintVideoFinished(HOMVideoOverlay* video) {
  if (!video || video != hintVideo) return;
  hintVideo = nullptr;
  OnHintVideoDone(video);
}

void HOMMinigameBase::StopHintVideo() {
  HOMVideoOverlay* video = hintVideo;
  if (!video) return;
  // Forgotten first: the overlay's end, told as it stops, is not this
  // minigame's business any more.
  hintVideo = nullptr;
  if (HintVideo().stop) HintVideo().stop(video);
}

void HOMMinigameBase::ShowHintText() {
  if (!hintVideo || !room) return;
  HintVideoPlayer& player = HintVideo();
  const std::string name = player.name ? player.name(hintVideo) : std::string();
  const std::u16string text = lang::StrMan::Instance().GetText(name + "_txt");
  if (text.empty()) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  room->ShowMessageCopy(util::ToUtf8(text), policy ? policy->GetMessageTime() : 4.0f, -1);
}

int32_t HOMMinigameBase::PlayItemEffect(const std::string& suffix, HOMItem* item, const math::Vec2& target) {
  if (!info || !room || !item) return 0;
  // The item stands at target while the effect starts, so that a kind
  // reading the item's outline or shape at its start finds it there.
  const math::Vec2 home = item->GetWorldPosition(true);
  item->SetPositionQuiet(target, true);
  const math::Vec2 bounds = item->GetBounds();
  const math::Vec2 topLeft = item->GetCenter(true) - bounds * 0.5f;
  // Layer 0: over the minigame's overlay in the top pass.
  HOMEffectFactory::Instance().CreateByName(GetName() + suffix, topLeft, bounds, true, 0, item, nullptr);
  item->SetPositionQuiet(home, true);
  return 0;
}

// ---- drawing

void HOMMinigameBase::RenderBack(const math::Vec2& origin, float value) {
  util::ProfilingScope scope("Minigame Render");
  if (itemAnim && !animLayerItem) itemAnim->RenderBack(origin, value);
  if (!automators.empty()) automators.front()->Render(origin, value);
  for (HOMMinigameEndDelay* effect : {endEffect, roundEffect})
    if (effect && effect->IsStarted() && effect->HasVisual()) effect->RenderBack(origin, value);
}

void HOMMinigameBase::RenderMain(const math::Vec2& origin, float value) {
  util::ProfilingScope scope("Minigame Render");
  if (rules) rules->Render(origin, value, false);
  if (itemAnim && !animLayerItem) itemAnim->Render(origin, value);
  if (!automators.empty()) automators.front()->RenderTop(origin, value);
  if (ui) ui->Render(origin, value);
  for (HOMMinigameEndDelay* effect : {endEffect, roundEffect})
    if (effect && effect->IsStarted() && effect->HasVisual()) effect->RenderMain(origin, value);
  if (rules) rules->Render(origin, value, true);
}

void HOMMinigameBase::RenderTop(const math::Vec2& origin, float value) {
  util::ProfilingScope scope("Minigame Render");
  if (rules) rules->RenderTop(origin, value, false);
  if (editor) editor->Render(origin, value);
  if (ui) ui->RenderTop(origin, value);
  if (rules) rules->RenderTop(origin, value, true);
}

void HOMMinigameBase::RenderAnimOverlay(const math::Vec2& origin, float value) {
  util::ProfilingScope scope("Minigame Render");
  if (itemAnim) itemAnim->RenderOverlay(origin, value);
}

// ---- developer hooks

void HOMMinigameBase::AddDebugMenu() {
  if (!info) return;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  const std::string& group = GetName();
  menu.AddEntry("Skip Game", group, 9999, false, &DebugSkipGame, this);
  menu.AddEntry("Close Game", group, 10000, false, &DebugCloseGame, this);
  int32_t next = 10001;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->AreCheatsAllowed()) menu.AddEntry("Win Game", group, next++, false, &DebugWinGame, this);
  if (TracksPlayTime())
    menu.AddEntry("Show timer", group, next++, false, &MinigameDebugLabelOnly, this, 0, &DebugTimerLabel, this);
  if (IsResetEnabled()) menu.AddEntry("Reset Game", group, next++, false, &DebugResetGame, this);
}

void HOMMinigameBase::RemoveDebugMenu() { dd::DebugMenu::Instance().RemoveGroup(GetName()); }

void HOMMinigameBase::CheckRoundItemLists() {
  if (!itemList || !info) return;
  int32_t rounds = info->rounds;
  if (rounds > kMaxCheckedRounds) {
    LOG(MSG_BADDATA) << "Minigame " << GetName() << " has " << rounds
                     << " rounds; the item list is checked for the first " << kMaxCheckedRounds << " !!!";
    rounds = kMaxCheckedRounds;
  }
  for (int32_t round = 1; round <= rounds; ++round) {
    bool covered = false;
    for (const auto& entry : itemList->entries) {
      if (entry->roundMin < 1 || entry->roundMax < entry->roundMin ||
          (entry->roundMin <= round && round <= entry->roundMax)) {
        covered = true;
        break;
      }
    }
    if (!covered) {
      LOG(MSG_BADDATA) << "Minigame " << GetName() << " does not have items in itemlist " << itemList->name
                       << " for Round " << round << " !!!";
      if (RoomTestSwitches::roomTest)
        HOMToolsServices::Get().ReportMinigameError("Minigame " + GetName() + " does not have items in itemlist " +
                                                    itemList->name + " for Round " + std::to_string(round));
    }
  }
}

void HOMMinigameBase::ValidateAll(const std::string& name, HOMRoom* parent) {
  auto holder = std::make_unique<HOMMinigameHolder>(parent);
  if (!holder->OpenMinigame(name)) return;
  HOMMinigameBase* minigame = holder->GetMinigame();
  if (minigame->itemList && RoomTestSwitches::roomTest)
    for (const auto& entry : minigame->itemList->entries) {
      if (!entry) continue;
      HOMToolsServices::Get().MarkItemUsed(entry->item);
      // An entry with variations stands for its numbered items; those are
      // the records the minigame places.
      for (int32_t i = 1; i <= entry->variationC; ++i)
        HOMToolsServices::Get().MarkItemUsed(IndexedName(entry->item, -1, i));
    }
  minigame->CheckRoundItemLists();
  minigame->Validate();
  holder->Activate();
  holder->Deactivate();
}

}  // namespace hom

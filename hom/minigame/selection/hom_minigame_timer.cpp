/*
 * Runs games in which an item may be picked only while its timers, turning items or playing
 * videos, stand inside a target window. BuildEntries creates the timers from the item list and
 * links them to entries, ApplyRoundVisibility shows what belongs to the round, and Tick moves the
 * visible ones. IsEntryReady tests a pick without changing anything, whereas IsCorrectEntry also
 * stops the timers involved. Hints and forced solving do not pick at once: they let Tick take
 * entries as they become ready.
 */
#include "hom/minigame/selection/hom_minigame_timer.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Guards the Paused and frame handling below, and above all the cast to HOMItemVFXEntry.
bool IsVideoItem(const HOMItem* item) { return item && item->GetTypeName() == "video"; }

// Brings an angle into 0 to 360: -90 becomes 270, 400 is clamped to 360, and -400 is clamped to
// -360 and ends as 0. 360 itself is kept, so a window can reach the end of the turn.
float NormalisedAngle(int32_t degrees) {
  float a = static_cast<float>(std::clamp(degrees, -360, 360));
  if (a < 0.0f) a += 360.0f;
  return a;
}

}  // namespace

// ---------------------------------------------------------------- timer items

HOMMinigameTimer::TIMER_ITEM_ROTATE::TIMER_ITEM_ROTATE(const ItemListEntry* entry, HOMItem* timerItem)
    : TIMER_ITEM_BASE(entry, timerItem) {
  const num::ParamSet* params = entry ? &entry->params : nullptr;
  angle1 = NormalisedAngle(params ? params->GetInt("Angle1", 0) : 0);
  angle2 = NormalisedAngle(params ? params->GetInt("Angle2", 0) : 0);
  // Equal angles would leave a window too narrow to hit, and missing ones both read as 0, so half
  // a turn is used instead.
  if (std::abs(angle1 - angle2) < 0.01f) {
    angle1 = 0.0f;
    angle2 = 180.0f;
  }
  float period = params ? params->GetFloat("Time", 0.0f) : 0.0f;
  // A missing or tiny period falls back to the default, which also keeps the turn from having zero
  // length.
  if (period < 0.1f) period = kDefaultPeriod;
  turn.Start(period);
}

void HOMMinigameTimer::TIMER_ITEM_ROTATE::Tick(float dt) {
  if (!running) return;
  turn.Tick(dt);
  // A long frame may pass more than one turn; the remainder is kept.
  for (int32_t guard = 0; turn.IsExpired() && guard < 64; ++guard) turn.remaining += turn.start;
  // If 64 added turns were not enough, the remainder is given up and a new turn begins, which
  // bounds the work of one very long frame.
  if (turn.IsExpired()) turn.Restart();
  if (item) item->SetRotationQuiet(360.0f * turn.GetProgress(), false);
}

bool HOMMinigameTimer::TIMER_ITEM_ROTATE::IsAtTarget() const {
  if (!item) return false;
  const float rotation = item->Rotation;
  // A window whose start is above its end passes through zero. From 270 to 45, rotations of 300
  // and 20 are inside and 180 is outside.
  if (angle1 < angle2) return angle1 <= rotation && rotation <= angle2;
  return rotation < angle2 || rotation > angle1;
}

// Without any frame range the video is never at its target.
HOMMinigameTimer::TIMER_ITEM_VIDEO::TIMER_ITEM_VIDEO(const ItemListEntry* entry, HOMItem* timerItem)
    : TIMER_ITEM_BASE(entry, timerItem) {
  std::vector<util::Range> ranges;
  util::ParseRanges(ranges, entry ? entry->params.GetString("Frames") : std::string());
  for (const util::Range& range : ranges) frames.emplace_back(range.low, range.high);
}

void HOMMinigameTimer::TIMER_ITEM_VIDEO::Start() {
  if (IsVideoItem(item)) item->Paused = false;
  running = true;
}

void HOMMinigameTimer::TIMER_ITEM_VIDEO::Stop() {
  if (IsVideoItem(item)) {
    item->Paused = true;
    // The rewind is decided by the ResetOnStop option, which HandleListedItem copies into the
    // timer.
    if (rewindOnStop) item->SetAnimTime(0.0f);
  }
  running = false;
}

bool HOMMinigameTimer::TIMER_ITEM_VIDEO::IsAtTarget() const {
  if (!IsVideoItem(item)) return false;
  const int32_t frame = static_cast<const HOMItemVFXEntry*>(item)->CurrentFrame();
  for (const auto& [low, high] : frames)
    if (low <= frame && frame <= high) return true;
  return false;
}

// The caller owns the result; an unknown kind gives null.
HOMMinigameTimer::TIMER_ITEM_BASE* HOMMinigameTimer::CreateTimerItem(const std::string& kind,
                                                                     const ItemListEntry* entry, HOMItem* item) {
  if (util::EqualsNoCase(kind, "rotate")) return new TIMER_ITEM_ROTATE(entry, item);
  if (util::EqualsNoCase(kind, "video")) return new TIMER_ITEM_VIDEO(entry, item);
  return nullptr;
}

// ---------------------------------------------------------------- the minigame

HOMMinigameTimer::HOMMinigameTimer(HOMRoom* room) : HOMMinigameSelectionBase(room) { listFlags = 0; }

HOMMinigameTimer::~HOMMinigameTimer() { DeleteTimers(); }

// Entries keep borrowed pointers to these timers in entryTimers, so the links have to be rebuilt
// after this runs.
void HOMMinigameTimer::DeleteTimers() {
  for (TIMER_ITEM_BASE* timer : timers) delete timer;
  timers.clear();
}

// A missing option reads as -1 and is therefore off.
void HOMMinigameTimer::ReadOptions() {
  ordered = GetParamFloat("Ordered", -1.0f) > 0.0f;
  activeTimers = GetParamFloat("ActiveTimers", -1.0f) > 0.0f;
  resetOnStop = GetParamFloat("ResetOnStop", -1.0f) > 0.0f;
}

// Timers of hidden items are left standing; ApplyRoundVisibility can start them when their round
// comes.
void HOMMinigameTimer::Start() {
  HOMMinigameSelectionBase::Start();
  for (TIMER_ITEM_BASE* timer : timers)
    if (timer->item && timer->item->IsVisible()) timer->Start();
}

void HOMMinigameTimer::Stop() {
  HOMMinigameSelectionBase::Stop();
  for (TIMER_ITEM_BASE* timer : timers)
    if (timer->item && timer->item->IsVisible()) timer->Stop();
}

// Makes a timer of an entry with a Timer param. With ActiveTimers on it still returns false, so
// the same item can also become a pickable entry, which OwnTimer later matches to its timer.
bool HOMMinigameTimer::HandleListedItem(const std::string& name, const ItemListEntry* listEntry) {
  const std::string kind = listEntry ? listEntry->params.GetString("Timer") : std::string();
  if (kind.empty()) return false;
  HOMItem* item = room ? room->FindItem(name) : nullptr;
  if (!item) return false;
  TIMER_ITEM_BASE* timer = CreateTimerItem(kind, listEntry, item);
  if (!timer) return false;
  timer->rewindOnStop = resetOnStop;
  ShowItem(item);
  timers.push_back(timer);
  return !activeTimers;
}

// The old timers go first, because the base class's pass over the list fills timers again through
// HandleListedItem. Linking has to wait until that pass is done, as an entry may name a timer
// listed after it.
void HOMMinigameTimer::BuildEntries() {
  DeleteTimers();
  HOMMinigameSelectionBase::BuildEntries();
  if (timers.empty()) {
    LOG(MSG_BADDATA) << "No timers found!";
  } else {
    for (SELECTION_ENTRY* base : entries) {
      auto* entry = static_cast<TIMER_ENTRY*>(base);
      const std::string uses = entry->info ? entry->info->params.GetString("UseTimer") : std::string();
      if (uses.empty()) continue;
      std::vector<std::string> tokens;
      util::Tokenize(tokens, uses, ",", true);
      for (const std::string& token : tokens)
        for (TIMER_ITEM_BASE* timer : timers)
          if (timer->item && timer->item->Name == token) entry->entryTimers.push_back(timer);
    }
  }
  ApplyRoundVisibility(round);
}

void HOMMinigameTimer::ApplyRoundVisibility(int32_t r) {
  // Acts only on a change, so an item already in the right state is not saved again.
  const auto setFlag = [](HOMItem* item, bool on) {
    if (item->Visible == on) return;
    item->SetVisible(on);
    item->UpdateVisibility(false);
    item->SaveState();
  };
  // InRound and IsRoundInRange read the round member, so it is swapped for r during the pass and
  // put back at the end. Leaving early in between would leave the wrong round set.
  const int32_t kept = round;
  round = r;
  for (SELECTION_ENTRY* entry : entries) {
    if (!entry->item) continue;
    const bool shown = InRound(entry);
    // The first round sets the flags directly. Later rounds try the item animation and fall back
    // to the flag if there is none or it declines.
    if (r == 0) {
      setFlag(entry->item, shown);
    } else if (shown) {
      if (!entry->item->IsVisible() && !(itemAnim && itemAnim->ShowItem(entry->item, 0))) setFlag(entry->item, true);
    } else if (entry->item->IsVisible() && !(itemAnim && itemAnim->HideItem(entry->item, 0))) {
      setFlag(entry->item, false);
    }
  }
  for (TIMER_ITEM_BASE* timer : timers) {
    if (!timer->item) continue;
    const bool shown = timer->listEntry && IsRoundInRange(timer->listEntry->roundMin, timer->listEntry->roundMax);
    if (r == 0) {
      setFlag(timer->item, shown);
      if (shown && !timer->running) timer->Start();
    } else if (shown) {
      if (!timer->item->IsVisible() && !(itemAnim && itemAnim->ShowItem(timer->item, 0))) {
        setFlag(timer->item, true);
        if (!timer->running) timer->Start();
      }
    } else if (timer->item->IsVisible() && !(itemAnim && itemAnim->HideItem(timer->item, 0))) {
      setFlag(timer->item, false);
    }
  }
  round = kept;
}

// Finds the timer that sits on the entry's own item, which happens just with ActiveTimers on; a
// hidden timer does not count.
HOMMinigameTimer::TIMER_ITEM_BASE* HOMMinigameTimer::OwnTimer(SELECTION_ENTRY* entry) const {
  if (!activeTimers || !entry) return nullptr;
  for (TIMER_ITEM_BASE* timer : timers)
    if (timer->item == entry->item && timer->item && timer->item->IsVisible()) return timer;
  return nullptr;
}

// In ordered play the entry must be the next one due: after one pick, correctSet[1]. Otherwise
// membership of the set is enough.
bool HOMMinigameTimer::IsOrderedSlot(SELECTION_ENTRY* entry) const {
  if (ordered) {
    if (selected.size() >= correctSet.size()) return false;
    return correctSet[selected.size()] == entry;
  }
  return IsInCorrectSet(entry);
}

// The entry's own timer takes precedence over linked ones. Of the linked timers all must be on
// target, and an entry with none is ready at any time.
bool HOMMinigameTimer::IsEntryReady(SELECTION_ENTRY* entry) {
  if (!entry || entry->decoy || !IsOrderedSlot(entry)) return false;
  if (TIMER_ITEM_BASE* own = OwnTimer(entry)) return own->IsAtTarget();
  for (TIMER_ITEM_BASE* timer : static_cast<TIMER_ENTRY*>(entry)->entryTimers)
    if (!timer->IsAtTarget()) return false;
  return true;
}

// Stops the timers as a side effect, and a video may be rewound by that, so a second call can give
// a different answer. Use IsEntryReady for a mere question.
bool HOMMinigameTimer::IsCorrectEntry(SELECTION_ENTRY* entry) {
  if (!IsEntryReady(entry)) return false;
  if (TIMER_ITEM_BASE* own = OwnTimer(entry)) {
    own->Stop();
    return true;
  }
  for (TIMER_ITEM_BASE* timer : static_cast<TIMER_ENTRY*>(entry)->entryTimers) timer->Stop();
  return true;
}

bool HOMMinigameTimer::IsRoundComplete() {
  if (selected.size() != correctSet.size()) return false;
  for (size_t i = 0; i < selected.size(); ++i)
    if (ordered ? selected[i] != correctSet[i] : !IsInCorrectSet(selected[i])) return false;
  return true;
}

// Timers move before the automatic picks are tested, so a window reached in this frame counts at
// once.
void HOMMinigameTimer::Tick(float dt) {
  HOMMinigameSelectionBase::Tick(dt);
  for (TIMER_ITEM_BASE* timer : timers)
    if (timer->item && timer->item->IsVisible()) timer->Tick(dt);
  if (!autoPick && !forced) return;
  bool picked = false;
  for (SELECTION_ENTRY* entry : entries) {
    if (!entry->item || !entry->item->IsVisible() || IsSelected(entry)) continue;
    if (!IsEntryReady(entry) || !IsCorrectEntry(entry)) continue;
    SignalCorrect(entry->item, true);
    SelectEntry(entry);
    picked = true;
    // A hint is used up by one pick. A forced game instead takes whatever is ready in this tick
    // and reports it once after the loop.
    if (autoPick) {
      autoPick = false;
      OnCorrectPick();
      return;
    }
  }
  if (forced && picked) OnCorrectPick();
}

// Picks nothing itself: the forced branch of Tick selects entries as their timers come round.
// autoPick is cleared because it would end that loop after the first pick.
void HOMMinigameTimer::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  round = RoundCount();
  autoPick = false;
}

int32_t HOMMinigameTimer::OnItemClick(HOMGameItem* click) {
  if (forced) return kNotHandled;
  return HOMMinigameSelectionBase::OnItemClick(click);
}

// The hint waits for the right moment: Tick makes the pick as soon as an entry is ready. Returns 2
// when armed and 0 when no hint is possible.
int32_t HOMMinigameTimer::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || roundOver || round >= RoundCount() || forced) return 0;
  if (room) room->HintItems({});
  autoPick = true;
  return 2;
}

void HOMMinigameTimer::OnRoundWon(bool last, bool wonRound) {
  autoPick = false;
  // While the round goes on, timers halted by a correct pick are set going again, so that the next
  // pick has moving targets.
  if (!last && !wonRound)
    for (TIMER_ITEM_BASE* timer : timers)
      if (timer->item && timer->item->IsVisible() && !timer->running) {
        PlayItemEffect("_onresettimer", timer->item, timer->item->Position);
        timer->Start();
      }
  HOMMinigameSelectionBase::OnRoundWon(last, wonRound);
  if (wonRound && !last) {
    // As the family's own rounds do, the between-round effect plays only
    // when the data names one; an unnamed one would hold the next round.
    if (info && !info->winRoundFX.empty()) StartRoundEffect();
    // Runs after the base class has handled the win, so it uses the round number that handling
    // leaves behind.
    ApplyRoundVisibility(round);
  }
}

std::string HOMMinigameTimer::GetStartMessage() { return startMessage.empty() ? "TIMER_START_MSG" : startMessage; }

std::string HOMMinigameTimer::GetCorrectMessage() {
  return correctMessage.empty() ? "TIMER_CORRECT_MSG" : correctMessage;
}

std::string HOMMinigameTimer::GetWrongMessage() { return wrongMessage.empty() ? "TIMER_WRONG_MSG" : wrongMessage; }

// An explicit round list overrides the minimum and maximum of the list entry. An entry with
// neither belongs to no round.
bool HOMMinigameTimer::InRound(SELECTION_ENTRY* entry) {
  return !entry->rounds.Empty() ? entry->rounds.HasRound(round)
                                : (entry->info && IsRoundInRange(entry->info->roundMin, entry->info->roundMax));
}

void HOMMinigameTimer::StartEntryAnims() {
  if (!itemAnim) return;
  // Only the round's own entries come in: one of a later round stays away
  // until its round, on a fresh opening as after a restart.
  for (SELECTION_ENTRY* entry : entries)
    if (entry->item && InRound(entry)) itemAnim->AddItem(entry->item, 0, nullptr);
  for (TIMER_ITEM_BASE* timer : timers)
    if (timer->item && timer->item->IsVisible()) itemAnim->AddItem(timer->item, 0, nullptr);
}

// Timers that are not entries are unknown to the base class's pass, so they are finished here.
void HOMMinigameTimer::EndEntryAnims() {
  HOMMinigameSelectionBase::EndEntryAnims();
  if (!itemAnim) return;
  for (TIMER_ITEM_BASE* timer : timers)
    if (timer->item && timer->item->IsVisible()) itemAnim->FinishItem(timer->item, 1, nullptr);
}

// The entries are rebuilt first because BuildRound draws on them; correctSet is emptied in between
// so that nothing from the previous set-up remains in it.
void HOMMinigameTimer::SetupRound() {
  BuildEntries();
  correctSet.clear();
  BuildRound();
}

}  // namespace hom

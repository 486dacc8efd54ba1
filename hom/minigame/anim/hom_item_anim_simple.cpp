/*
 * Animates pieces that appear, vanish, move, swap or toggle in a minigame. The grow and fade kinds
 * just hand action text to the item, while the others keep a record per running effect, advance it
 * in Tick and, where they draw a picture of their own, show it in Render. Items in records are
 * bare pointers, so ForgetItem has to be called before an item is destroyed. The kinds with
 * IsItemBusy answer from the same records, so an item stays busy until its record is erased.
 */
#include "hom/minigame/anim/hom_item_anim_simple.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "base/log.h"
#include "core/param_set.h"
#include "hom/play/item/hom_item.h"
#include "ui/sprite_set.h"

namespace hom {

namespace {

// Builds the action text: for SHOW_ITEM, params "0.5" and suffix "|1" give "SHOW_ITEM[0.5|1]".
// With empty params the fallback is returned as it stands, so it has to contain any suffix it
// needs.
std::string Inline(const char* action, const std::string& params, const char* suffix, const char* fallback) {
  if (params.empty()) return fallback;
  return std::string(action) + "[" + params + suffix + "]";
}

// Hides through a separate flag and has the item work out its visibility again.
void SetHidden(HOMItem* item, bool hidden) {
  if (!item) return;
  item->TempInvisible = hidden;
  item->UpdateVisibility(true);
}

// Turns world coordinates into view coordinates: at pos 300, offset 100 and scale 2 the sprite
// lands at 400. Position, size and colour are overwritten on each call, so the caller must keep
// the unscaled values elsewhere, as the records do.
void PlaceSprite(ui::UISprite& sprite, const math::Vec2& pos, const math::Vec2& size, const math::Vec2& offset,
                 float scale, float alpha) {
  sprite.pos = (pos - offset) * scale;
  sprite.size = size * scale;
  sprite.colour = math::PackColor(1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f));
  sprite.Draw();
}

}  // namespace

// ---- scale

HOMMinigameItemAnim* HOMMinigameItemAnimGrow::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimGrow(minigame);
}
std::string HOMMinigameItemAnimGrow::GrowText() const { return Inline("GROW_ITEM", params, "", "GROW_ITEM"); }
std::string HOMMinigameItemAnimGrow::ShrinkText() const { return Inline("SHRINK_ITEM", params, "", "SHRINK_ITEM"); }

bool HOMMinigameItemAnimGrow::AddItem(HOMItem* item, int32_t, void*) { return ShowItem(item, 0); }
bool HOMMinigameItemAnimGrow::FinishItem(HOMItem* item, int32_t, void*) { return HideItem(item, 0); }
// AddItem ends up here too. The animation is left entirely to the item's own action, so no record
// or tick is needed.
bool HOMMinigameItemAnimGrow::ShowItem(HOMItem* item, int32_t) {
  if (!item) return false;
  item->RunActions(GrowText());
  return true;
}
bool HOMMinigameItemAnimGrow::HideItem(HOMItem* item, int32_t) {
  if (!item) return false;
  item->RunActions(ShrinkText());
  return true;
}

// ---- fade, fade_combo, fade_correct

HOMMinigameItemAnimFade::HOMMinigameItemAnimFade(HOMMinigameBase* minigame, bool takeOver)
    : HOMMinigameItemAnim(minigame), takesOver(takeOver ? 1 : 0) {}
HOMMinigameItemAnim* HOMMinigameItemAnimFade::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimFade(minigame, true);
}
HOMMinigameItemAnim* HOMMinigameItemAnimFade::CreateCombo(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimFade(minigame, false);
}
std::string HOMMinigameItemAnimFade::ShowText() const { return Inline("SHOW_ITEM", params, "|1", "SHOW_ITEM[1.0|1]"); }
std::string HOMMinigameItemAnimFade::HideText() const { return Inline("HIDE_ITEM", params, "|1", "HIDE_ITEM[1.0|1]"); }

bool HOMMinigameItemAnimFade::AddItem(HOMItem* item, int32_t, void*) { return ShowItem(item, 0); }
bool HOMMinigameItemAnimFade::FinishItem(HOMItem* item, int32_t, void*) { return HideItem(item, 0); }
// Both variants run the same action; takesOver changes only the return value, which is true for
// Create and false for CreateCombo.
bool HOMMinigameItemAnimFade::ShowItem(HOMItem* item, int32_t) {
  if (!item) return false;
  item->RunActions(ShowText());
  return takesOver != 0;
}
bool HOMMinigameItemAnimFade::HideItem(HOMItem* item, int32_t) {
  if (!item) return false;
  item->RunActions(HideText());
  return takesOver != 0;
}

HOMMinigameItemAnim* HOMMinigameItemAnimFadeCorrect::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimFadeCorrect(minigame);
}
// An unsolved item is left as it is, yet the call still returns true. The action text here goes
// without the "|1" of the plain fade.
bool HOMMinigameItemAnimFadeCorrect::FinishItem(HOMItem* item, int32_t solved, void*) {
  if (!item) return false;
  if (solved) item->RunActions(Inline("HIDE_ITEM", params, "", "HIDE_ITEM"));
  return true;
}

// ---- rotscale

HOMMinigameItemAnim* HOMMinigameItemAnimRotScale::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimRotScale(minigame);
}
bool HOMMinigameItemAnimRotScale::AddItem(HOMItem* item, int32_t, void*) { return Begin(item, true); }
bool HOMMinigameItemAnimRotScale::ShowItem(HOMItem* item, int32_t) { return Begin(item, true); }
bool HOMMinigameItemAnimRotScale::FinishItem(HOMItem* item, int32_t, void*) { return Begin(item, false); }
bool HOMMinigameItemAnimRotScale::HideItem(HOMItem* item, int32_t) { return Begin(item, false); }

// Keeps one record per item. A call during a running effect restarts the timer and starts from the
// full or zero scale again, not from the scale reached so far.
bool HOMMinigameItemAnimRotScale::Begin(HOMItem* item, bool appear) {
  if (!item) return false;
  auto found = std::find_if(records.begin(), records.end(), [item](const RotScaleRecord& r) { return r.item == item; });
  RotScaleRecord* record = nullptr;
  if (found != records.end()) {
    record = &*found;
    record->timer.Restart();
  } else {
    records.push_back({});
    record = &records.back();
    record->item = item;
    record->timer.Start(1.0f);
    // The params hold the number of turns; "3" gives three, while empty, non-numeric or negative
    // text falls back to one.
    const int32_t turns = std::atoi(params.c_str());
    record->turns = turns > 0 ? turns : 1;
  }
  record->fromScale = appear ? 0.0f : 1.0f;
  record->toScale = appear ? 1.0f : 0.0f;
  // Set at once, so the item doesn't show its old scale and angle until the first tick.
  item->Scale = record->fromScale;
  item->SetRotation(0.0f, false);
  return true;
}

void HOMMinigameItemAnimRotScale::Tick(float dt) {
  // Walks backwards because erasing an entry shifts only those behind it, which have already been
  // ticked. The other Tick methods do the same.
  for (size_t i = records.size(); i-- > 0;) {
    RotScaleRecord& record = records[i];
    record.timer.Tick(dt);
    if (record.timer.IsExpired()) {
      // Writes the exact end values, since the last step before expiry rarely lands on them.
      record.item->Scale = record.toScale;
      record.item->SetRotation(0.0f, false);
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float t = record.timer.GetProgress();
    record.item->Scale = record.fromScale + t * (record.toScale - record.fromScale);
    // The angle is wrapped to a single turn: two turns at t 0.75 make 540 degrees, set as 180.
    record.item->SetRotation(std::fmod(static_cast<float>(record.turns) * t * 360.0f, 360.0f), false);
  }
}

void HOMMinigameItemAnimRotScale::ForgetItem(HOMItem* item, int32_t) {
  records.erase(std::remove_if(records.begin(), records.end(), [item](const RotScaleRecord& r) { return r.item == item; }),
                records.end());
}

// ---- teleport

HOMMinigameItemAnim* HOMMinigameItemAnimTeleport::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimTeleport(minigame);
}
HOMMinigameItemAnimTeleport::~HOMMinigameItemAnimTeleport() = default;

bool HOMMinigameItemAnimTeleport::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& record : records)
    if (record->item == item) return true;
  return false;
}

// Puts the item at its destination straight away and hides it; a sprite copy then fades out at the
// old place and in at the new one. If the sprite can't be loaded, nothing has been changed and the
// result is false.
bool HOMMinigameItemAnimTeleport::MoveItem(HOMItem* item, float x, float y, HOMItem*, const WaypointInfo*) {
  if (!item) return false;
  const math::Vec2 to{x, y};
  for (const auto& record : records) {
    if (record->item != item) continue;
    // A second move only retargets: the picture keeps fading from where the
    // first one began.
    record->toPos = to;
    item->SetPosition(to, true);
    return true;
  }
  auto record = std::make_unique<TeleportRecord>();
  if (!HOMItem::LoadSprite(record->sprite, item, false)) return false;
  record->item = item;
  // Must be read before SetPosition below, or both ends of the fade would be the destination.
  record->fromPos = item->GetWorldPosition(true);
  record->toPos = to;
  // Kept apart because drawing overwrites the sprite's size with the scaled one.
  record->size = record->sprite.size;
  record->timer.Start(0.5f);
  item->SetPosition(to, true);
  SetHidden(item, true);
  records.push_back(std::move(record));
  return true;
}

// Either item may be null; the other one still teleports.
bool HOMMinigameItemAnimTeleport::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t, int32_t,
                                            const math::Vec2& destA, const math::Vec2& destB, int32_t, int32_t) {
  if (itemA) MoveItem(itemA, destA.x, destA.y, nullptr, nullptr);
  if (itemB) MoveItem(itemB, destB.x, destB.y, nullptr, nullptr);
  return itemA != nullptr || itemB != nullptr;
}

// The first phase fades out at fromPos, later ones fade in at toPos. With breakpoints 0, 0.5 and
// 1, t 0.25 gives alpha 0.5 at the old place and t 0.75 gives alpha 0.5 at the new one.
void HOMMinigameItemAnimTeleport::Sample(const TeleportRecord& record, float t, math::Vec2& pos, float& alpha) {
  // The phase of t among the breakpoints, and how far into it t is.
  size_t phase = 1;
  while (phase + 1 < record.phases.size() && t >= record.phases[phase]) ++phase;
  const float begin = record.phases[phase - 1];
  const float span = record.phases[phase] - begin;
  // A phase of zero length counts as complete, which avoids a division by zero.
  const float p = std::clamp(span > 0.0f ? (t - begin) / span : 1.0f, 0.0f, 1.0f);
  if (phase == 1) {
    pos = record.fromPos;
    alpha = 1.0f - p;
  } else {
    pos = record.toPos;
    alpha = p;
  }
}

void HOMMinigameItemAnimTeleport::Render(const math::Vec2& offset, float scale) {
  for (const auto& record : records) {
    math::Vec2 pos;
    float alpha = 0.0f;
    Sample(*record, record->timer.GetProgress(), pos, alpha);
    PlaceSprite(record->sprite, pos, record->size, offset, scale, alpha);
  }
}

// The item already stands at its destination, so ending the effect only means showing it again.
void HOMMinigameItemAnimTeleport::Tick(float dt) {
  for (size_t i = records.size(); i-- > 0;) {
    records[i]->timer.Tick(dt);
    if (!records[i]->timer.IsExpired()) continue;
    SetHidden(records[i]->item, false);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Every hidden item has to be shown before its record goes, since no later tick would do it.
void HOMMinigameItemAnimTeleport::Stop() {
  for (const auto& record : records) SetHidden(record->item, false);
  records.clear();
}

void HOMMinigameItemAnimTeleport::ForgetItem(HOMItem* item, int32_t) {
  records.erase(std::remove_if(records.begin(), records.end(), [item](const auto& r) { return r->item == item; }),
                records.end());
}

// ---- fadeswap

HOMMinigameItemAnimFadeSwap::HOMMinigameItemAnimFadeSwap(HOMMinigameBase* minigame, float seconds)
    : HOMMinigameItemAnim(minigame), duration(seconds) {}
HOMMinigameItemAnim* HOMMinigameItemAnimFadeSwap::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimFadeSwap(minigame, 1.0f);
}
HOMMinigameItemAnim* HOMMinigameItemAnimFadeSwap::CreateFast(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimFadeSwap(minigame, 0.5f);
}
HOMMinigameItemAnim* HOMMinigameItemAnimFadeSwap::CreateFaster(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimFadeSwap(minigame, 0.25f);
}

bool HOMMinigameItemAnimFadeSwap::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& record : records)
    if (record->itemA == item || record->itemB == item) return true;
  return false;
}

// Leaves two fading ghosts while the base class carries out the swap itself, whose result is
// passed on. A swap with one item missing is refused.
bool HOMMinigameItemAnimFadeSwap::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                            const math::Vec2& destA, const math::Vec2& destB, int32_t c, int32_t d) {
  if (!itemA || !itemB) return false;
  auto record = std::make_unique<FadeSwapRecord>();
  record->itemA = itemA;
  record->itemB = itemB;
  // Each ghost stands at the other item's destination, which in a plain exchange is the place its
  // own item is leaving.
  record->ghostPosA = destB;
  record->ghostPosB = destA;
  // Loaded before the base class swaps, so the ghosts are taken from the items as they were. One
  // without an image is skipped in Render.
  HOMItem::LoadSprite(record->spriteA, itemA, false);
  HOMItem::LoadSprite(record->spriteB, itemB, false);
  record->timer.Start(duration);
  records.push_back(std::move(record));
  return HOMMinigameItemAnim::SwapItems(itemA, itemB, flagA, flagB, destA, destB, c, d);
}

void HOMMinigameItemAnimFadeSwap::Render(const math::Vec2& offset, float scale) {
  for (const auto& record : records) {
    // The ghosts only fade out: progress 0.25 leaves alpha 0.75.
    const float alpha = 1.0f - record->timer.GetProgress();
    // The pairs hold pointers to the sprites, so PlaceSprite changes the ones in the record and no
    // sprite is copied.
    for (auto [sprite, pos] : {std::pair{&record->spriteA, record->ghostPosA}, std::pair{&record->spriteB, record->ghostPosB}}) {
      if (!sprite->HasImage()) continue;
      math::Vec2 size = sprite->size;
      sprite->GetImageSize(size, 1.0f);
      PlaceSprite(*sprite, pos, size, offset, scale, alpha);
    }
  }
}

void HOMMinigameItemAnimFadeSwap::Tick(float dt) {
  for (size_t i = records.size(); i-- > 0;) {
    records[i]->timer.Tick(dt);
    if (records[i]->timer.IsExpired()) records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// One forgotten item removes the whole record, so the ghost of its partner vanishes too.
void HOMMinigameItemAnimFadeSwap::ForgetItem(HOMItem* item, int32_t) {
  records.erase(std::remove_if(records.begin(), records.end(),
                               [item](const auto& r) { return r->itemA == item || r->itemB == item; }),
                records.end());
}

// ---- simple_move

HOMMinigameItemAnim* HOMMinigameItemAnimSimpleMove::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimSimpleMove(minigame);
}

// A positive speed wins over a time. Zero, negative or absent values are ignored, and with neither
// given DurationFor uses the default speed.
void HOMMinigameItemAnimSimpleMove::Init() {
  if (params.empty()) return;
  const num::ParamSet set(params);
  const float speed = set.GetFloat("speed", -1.0f);
  if (speed > 0.0f) {
    amount = speed;
    amountIsTime = 0;
    return;
  }
  const float time = set.GetFloat("time", -1.0f);
  if (time > 0.0f) {
    amount = time;
    amountIsTime = 1;
  }
}

// For a distance of 500, a speed of 200 gives 2.5 seconds, while a time of 2 gives 2 seconds at
// any distance.
float HOMMinigameItemAnimSimpleMove::DurationFor(float distance) const {
  if (amount <= 0.0f) return distance / kDefaultSpeed;
  return amountIsTime ? amount : distance / amount;
}

bool HOMMinigameItemAnimSimpleMove::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& record : records)
    if (record->item == item) return true;
  return false;
}

// Starts from where the item is now and doesn't move it; the first step comes with the next tick.
void HOMMinigameItemAnimSimpleMove::Append(HOMItem* item, const math::Vec2& to, float seconds) {
  auto record = std::make_unique<MoveRecord>();
  record->item = item;
  record->fromPos = item->GetWorldPosition(true);
  record->toPos = to;
  record->timer.Start(seconds);
  records.push_back(std::move(record));
}

// Before the animation has started the item jumps to its place. After that a running move is
// redirected, so a second call adds no second record for the item.
bool HOMMinigameItemAnimSimpleMove::MoveItem(HOMItem* item, float x, float y, HOMItem*, const WaypointInfo*) {
  if (!item) return false;
  const math::Vec2 to{x, y};
  if (!started) {
    item->SetPosition(to, true);
    return true;
  }
  const math::Vec2 from = item->GetWorldPosition(true);
  for (const auto& record : records) {
    if (record->item != item) continue;
    // A move that changes course keeps the default pace, whatever speed or
    // time the data gave.
    record->fromPos = from;
    record->toPos = to;
    record->timer.Start((to - from).Length() / kDefaultSpeed);
    return true;
  }
  Append(item, to, DurationFor((to - from).Length()));
  return true;
}

bool HOMMinigameItemAnimSimpleMove::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t, int32_t,
                                              const math::Vec2& destA, const math::Vec2& destB, int32_t, int32_t) {
  if (itemA) Append(itemA, destA, DurationFor((destA - itemA->GetWorldPosition(true)).Length()));
  if (itemB) Append(itemB, destB, DurationFor((destB - itemB->GetWorldPosition(true)).Length()));
  return true;
}

// Cancels the move where it stands: the item isn't brought to its target and no arrival is fired.
bool HOMMinigameItemAnimSimpleMove::HideItem(HOMItem* item, int32_t flag) {
  ForgetItem(item, flag);
  return false;
}

void HOMMinigameItemAnimSimpleMove::ForgetItem(HOMItem* item, int32_t) {
  records.erase(std::remove_if(records.begin(), records.end(), [item](const auto& r) { return r->item == item; }),
                records.end());
}

void HOMMinigameItemAnimSimpleMove::Tick(float dt) {
  for (size_t i = records.size(); i-- > 0;) {
    MoveRecord& record = *records[i];
    record.timer.Tick(dt);
    if (record.timer.IsExpired()) {
      // Holds the record past the erase, as its item and target are still needed. Erasing before
      // the event means a listener no longer finds this move in the list and can start a new one
      // for the item.
      std::unique_ptr<MoveRecord> done = std::move(records[i]);
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      // Placed exactly on the target before listeners hear of the arrival.
      done->item->SetPosition(done->toPos, true);
      arrivalEvent.Fire(this, done->item);
      // A listener may have started or dropped moves.
      if (i > records.size()) i = records.size();
      continue;
    }
    const float t = record.timer.GetProgress();
    record.item->SetPosition(record.fromPos + (record.toPos - record.fromPos) * t, true);
  }
}

num::NotifyEventBase* HOMMinigameItemAnimSimpleMove::GetEvent(const char* key) {
  // A null key also asks for the arrival event. The null test must come first, because a
  // string_view can't be built from a null pointer.
  if (!key || std::string_view(key) == kItemDoneEvent) return &arrivalEvent;
  return nullptr;
}

// ---- toggle_sprite

HOMMinigameItemAnim* HOMMinigameItemAnimToggleSprite::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimToggleSprite(minigame);
}

bool HOMMinigameItemAnimToggleSprite::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& record : records)
    if (record->item == item) return true;
  return false;
}

void HOMMinigameItemAnimToggleSprite::ForgetItem(HOMItem* item, int32_t) {
  records.erase(std::remove_if(records.begin(), records.end(), [item](const auto& r) { return r->item == item; }),
                records.end());
}

// Gives the item its new image at once and, if a transition sprite exists, plays that at the
// item's place. A missing sprite only means there is no transition.
bool HOMMinigameItemAnimToggleSprite::ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t, void*) {
  if (!item) return false;
  // Drops a transition still running, so an item has one record at most.
  ForgetItem(item, 0);
  // For an item named lamp, on picks lamp_to_off and otherwise lamp_to_on.
  const std::string name = item->Name + (on ? "_to_off" : "_to_on");
  auto record = std::make_unique<ToggleRecord>();
  record->item = item;
  // Called for the size; the position it fills in is replaced by the world position on the next
  // line.
  item->GetPosition(&record->pos, &record->size);
  record->pos = item->GetWorldPosition(true);
  record->sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  record->sprite.colour = 0xFFFFFFFFu;
  if (record->sprite.HasImage()) {
    // A sprite without an instance counts as one frame, and is therefore treated as a still
    // picture.
    const int32_t frames = record->sprite.instance ? record->sprite.instance->frameCount : 1;
    if (frames < 2) {
      LOG(MSG_COMMENT) << "Sprite '" << name << "' is not an animated sprite!!";
      record->still = true;
    }
    records.push_back(std::move(record));
  }
  item->SetImage(image);
  return true;
}

void HOMMinigameItemAnimToggleSprite::Render(const math::Vec2& offset, float scale) {
  for (const auto& record : records) PlaceSprite(record->sprite, record->pos, record->size, offset, scale, 1.0f);
}

void HOMMinigameItemAnimToggleSprite::Tick(float dt) {
  for (size_t i = records.size(); i-- > 0;) {
    ToggleRecord& record = *records[i];
    const bool running = record.sprite.Tick(dt);
    // A still picture has no end of its own; it shows for one tick so the
    // round is not held up waiting for it.
    if (!running || record.still) records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace hom

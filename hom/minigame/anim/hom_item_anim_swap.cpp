/*
 * Runs swaps of two pieces as a list of records, each with two end points and a timer. SwapItems
 * makes a record through NewRecord, hides both pieces and passes it to PrepareRecord; Tick then
 * calls AdvanceRecord until it returns true, whereupon Land places and shows the pieces, fires the
 * arrival event and releases the record. In between, Render draws the hidden pieces where
 * GetPositions puts them. The later classes override single steps, and one that casts a record to
 * its own type relies on NewRecord having made that type.
 */
#include "hom/minigame/anim/hom_item_anim_swap.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/easing.h"
#include "core/spline.h"
#include "cutscene/vfx_entry.h"
#include "cutscene/vfx_entry_cache.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

void SetHidden(HOMItem* item, bool hidden) {
  if (!item) return;
  item->TempInvisible = hidden;
  item->UpdateVisibility(true);
}

}  // namespace

// ---- picswap

HOMMinigamePicswapAnim::~HOMMinigamePicswapAnim() {
  for (auto& record : swaps) ReleaseRecord(*record);
}

HOMMinigameItemAnim* HOMMinigamePicswapAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigamePicswapAnim(minigame);
}

void HOMMinigamePicswapAnim::Init() {
  paramSet.Parse(params, true);
  const std::string name = paramSet.GetString("Easing");
  if (!name.empty()) {
    easing = math::Easing::Parse(name);
    easingParam1 = paramSet.GetFloat("EasingParam1", 0.0f);
    easingParam2 = paramSet.GetFloat("EasingParam2", 0.0f);
  }
}

std::unique_ptr<HOMMinigamePicswapAnim::SwapRecord> HOMMinigamePicswapAnim::NewRecord() {
  return std::make_unique<SwapRecord>();
}

// destA is also taken as B's start and destB as A's; the pieces' own positions are not read. A
// null piece, or a piece paired with itself, is refused before anything is hidden.
bool HOMMinigamePicswapAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                       const math::Vec2& destA, const math::Vec2& destB, int32_t, int32_t) {
  if (!itemA || !itemB || itemA == itemB) return false;
  std::unique_ptr<SwapRecord> record = NewRecord();
  record->itemA = itemA;
  record->itemB = itemB;
  record->destA = destA;
  record->destB = destB;
  record->flagA = flagA;
  record->flagB = flagB;
  record->timer.Start(paramSet.GetFloat("time", 0.5f));
  // Half the distance to the side (dy, -dx) of the way from B's end to A's.
  const math::Vec2 d = destA - destB;
  const float distance = d.Length();
  // With A going from (0, 0) to (100, 0) the bow is (0, -50): halfway, A is at (50, -50) and B at
  // (50, 50). Equal end points give no bow and would otherwise divide by zero.
  record->bow = distance > 0.0f ? math::Vec2{d.y, -d.x} * (1.0f / distance) * (distance * 0.5f) : math::Vec2{};
  SetHidden(itemA, true);
  SetHidden(itemB, true);
  // Comes after the timer's start, so that an override can replace the duration, and before the
  // record can be ticked or drawn.
  PrepareRecord(*record);
  swaps.push_back(std::move(record));
  return true;
}

float HOMMinigamePicswapAnim::GetProgress(const SwapRecord& record) const {
  float t = record.timer.GetProgress();
  if (easing != 0) t = math::Easing::Evaluate(easing, t, easingParam1, easingParam2);
  return t;
}

void HOMMinigamePicswapAnim::GetPositions(const SwapRecord& record, math::Vec2& outA, math::Vec2& outB) const {
  const float t = GetProgress(record);
  // The angle runs from 0 to about pi, so the sideways part is full at t = 0.5 and almost gone at
  // t = 1; Land then sets the exact end points.
  const float s = std::sin(t * 180.0f * 0.01745f);
  outA = record.destB + (record.destA - record.destB) * t + record.bow * s;
  outB = record.destA + (record.destB - record.destA) * t - record.bow * s;
}

bool HOMMinigamePicswapAnim::AdvanceRecord(SwapRecord& record, float dt) {
  record.timer.Tick(dt);
  return record.timer.IsExpired();
}

void HOMMinigamePicswapAnim::DrawRecord(SwapRecord& record, const math::Vec2& offset, float scale) {
  math::Vec2 posA;
  math::Vec2 posB;
  GetPositions(record, posA, posB);
  for (auto [item, pos] : {std::pair{record.itemA, posA}, std::pair{record.itemB, posB}}) {
    // The pieces stay hidden during the flight except around this call, which draws them at the
    // flight position. B comes second and so lies over A where they overlap.
    SetHidden(item, false);
    item->Draw(pos, offset, scale);
    SetHidden(item, true);
  }
}

void HOMMinigamePicswapAnim::Render(const math::Vec2& offset, float scale) {
  for (auto& record : swaps) DrawRecord(*record, offset, scale);
}

void HOMMinigamePicswapAnim::NotifyArrived(HOMItem* item, int32_t) {
  if (item) arrivalEvent.Fire(this, item);
}

void HOMMinigamePicswapAnim::Land(size_t index) {
  // The record leaves the list before the listeners run, so it no longer makes its pieces busy,
  // and a listener may start a swap or call Stop. The local pointer keeps it alive to the end.
  std::unique_ptr<SwapRecord> record = std::move(swaps[index]);
  swaps.erase(swaps.begin() + static_cast<std::ptrdiff_t>(index));
  record->itemA->SetPosition(record->destA, true);
  record->itemB->SetPosition(record->destB, true);
  SetHidden(record->itemA, false);
  SetHidden(record->itemB, false);
  NotifyArrived(record->itemA, record->flagA);
  NotifyArrived(record->itemB, record->flagB);
  ReleaseRecord(*record);
}

void HOMMinigamePicswapAnim::Tick(float dt) {
  // Goes from the back, so that landing record i leaves the lower indexes valid. A swap merely
  // appended by a listener waits for the next call.
  for (size_t i = swaps.size(); i-- > 0;) {
    if (i >= swaps.size()) continue;  // a listener dropped swaps
    if (AdvanceRecord(*swaps[i], dt)) Land(i);
  }
}

void HOMMinigamePicswapAnim::Flush() {
  for (auto& record : swaps) record->timer.remaining = -1.0f;
  // A record that would wait for its videos lands too: a save must find
  // every piece at its place.
  flushing = true;
  // Virtual, so itemswap's own loop runs here too; no time needs to pass, as the timers have run
  // out. The loop below lands what remains, such as a swap begun by a listener meanwhile.
  Tick(0.0f);
  flushing = false;
  while (!swaps.empty()) Land(swaps.size() - 1);
}

void HOMMinigamePicswapAnim::Stop() {
  for (auto& record : swaps) ReleaseRecord(*record);
  swaps.clear();
}

bool HOMMinigamePicswapAnim::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& record : swaps)
    if (record->itemA == item || record->itemB == item) return true;
  return false;
}

void HOMMinigamePicswapAnim::ForgetItem(HOMItem* item, int32_t) {
  if (!item) return;
  for (size_t i = 0; i < swaps.size(); ++i) {
    SwapRecord& record = *swaps[i];
    if (record.itemA != item && record.itemB != item) continue;
    HOMItem* partner = record.itemA == item ? record.itemB : record.itemA;
    // The partner goes straight to its own end point, B to destB when A is forgotten, and no
    // arrival is announced for it.
    partner->SetPosition(record.itemA == item ? record.destB : record.destA, true);
    SetHidden(partner, false);
    ReleaseRecord(record);
    swaps.erase(swaps.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

num::NotifyEventBase* HOMMinigamePicswapAnim::GetEvent(const char* key) {
  if (!key || std::string_view(key) == kItemDoneEvent) return &arrivalEvent;
  return nullptr;
}

// ---- picswaplock

HOMMinigameItemAnim* HOMMinigamePicswapLockAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigamePicswapLockAnim(minigame);
}

void HOMMinigamePicswapLockAnim::NotifyArrived(HOMItem* item, int32_t flag) {
  HOMMinigamePicswapAnim::NotifyArrived(item, flag);
  if (!item || !flag) return;
  const std::string image = item->GetDisplayImage(false);
  if (image.empty()) return;
  auto pop = std::make_unique<LockPopRecord>();
  pop->sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  pop->size = item->Size;
  pop->sprite.size = item->Size;
  pop->centre = item->GetWorldPosition(true) + item->Size * 0.5f;
  pop->timer.Start(1.0f);
  pops.push_back(std::move(pop));
}

void HOMMinigamePicswapLockAnim::PopAt(float p, float& grow, float& alpha) {
  grow = 1.0f + 0.5f * p;
  alpha = (1.0f - p) * 0.75f;
}

void HOMMinigamePicswapLockAnim::Tick(float dt) {
  HOMMinigamePicswapAnim::Tick(dt);
  // IsBusy looks at swaps alone, so a fading pop holds nothing up. A pop made by a landing just
  // above already ages in this call.
  for (size_t i = pops.size(); i-- > 0;) {
    pops[i]->timer.Tick(dt);
    if (pops[i]->timer.IsExpired()) pops.erase(pops.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigamePicswapLockAnim::Render(const math::Vec2& offset, float scale) {
  HOMMinigamePicswapAnim::Render(offset, scale);
  for (auto& pop : pops) {
    float grow = 1.0f;
    float alpha = 1.0f;
    PopAt(pop->timer.GetProgress(), grow, alpha);
    // Worked out from pop->size, which stays unchanged; growing sprite.size in place would add up
    // from frame to frame.
    pop->sprite.size = pop->size * scale * grow;
    pop->sprite.pos = (pop->centre - offset) * scale;
    pop->sprite.colour = math::PackColor(1.0f, 1.0f, 1.0f, alpha);
    pop->sprite.DrawRotated();
  }
}

// ---- itemswap

HOMMinigameItemAnim* HOMMinigameItemswapAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemswapAnim(minigame);
}

bool HOMMinigameItemswapAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                        const math::Vec2& destA, const math::Vec2& destB, int32_t c, int32_t d) {
  if (!HOMMinigamePicswapAnim::SwapItems(itemA, itemB, flagA, flagB, destA, destB, c, d)) return false;
  // Undoes the base's hiding, because here the pieces themselves travel and Render draws nothing.
  SetHidden(itemA, false);
  SetHidden(itemB, false);
  return true;
}

void HOMMinigameItemswapAnim::Tick(float dt) {
  for (size_t i = swaps.size(); i-- > 0;) {
    if (i >= swaps.size()) continue;
    SwapRecord& record = *swaps[i];
    if (AdvanceRecord(record, dt)) {
      Land(i);
      // Land has destroyed the record, so the reference must not be used below this point.
      continue;
    }
    math::Vec2 posA;
    math::Vec2 posB;
    GetPositions(record, posA, posB);
    record.itemA->SetPosition(posA, true);
    record.itemB->SetPosition(posB, true);
  }
}

// ---- pathswap

HOMMinigameItemAnim* HOMMinigamePathswapAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigamePathswapAnim(minigame);
}

std::unique_ptr<HOMMinigamePicswapAnim::SwapRecord> HOMMinigamePathswapAnim::NewRecord() {
  return std::make_unique<PathSwapRecord>();
}

void HOMMinigamePathswapAnim::PrepareRecord(SwapRecord& base) {
  auto& record = static_cast<PathSwapRecord&>(base);
  record.path = nullptr;
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  if (!layout) return;
  std::vector<HOMLayout::Path*> paths;
  layout->GetPaths(nullptr, paths);
  // The first path with one end inside each piece is taken. If none fits, path stays null and the
  // arc is used.
  for (const HOMLayout::Path* path : paths) {
    if (!path || path->waypoints.empty() || !path->waypoints.front() || !path->waypoints.back()) continue;
    const math::Vec2 first = path->waypoints.front()->GetPosition();
    const math::Vec2 last = path->waypoints.back()->GetPosition();
    if (record.itemA->HitTestRaw(first) && record.itemB->HitTestRaw(last)) {
      // The offsets lead from A's position to the path's end inside the piece there, so the
      // waypoints need not coincide with the pieces' positions.
      record.offsetStart = first - record.destB;
      record.offsetEnd = last - record.destA;
    } else if (record.itemA->HitTestRaw(last) && record.itemB->HitTestRaw(first)) {
      record.offsetStart = last - record.destB;
      record.offsetEnd = first - record.destA;
    } else {
      continue;
    }
    record.path = path;
    break;
  }
  if (!record.path || !record.path->curve) return;
  // A positive speed replaces the duration SwapItems took from "time": a curve of length 300 at
  // speed 150 takes 2 seconds.
  const float speed = paramSet.GetFloat("speed", -1.0f);
  const float length = record.path->curve->GetLength();
  if (speed > 0.0f && length > 0.0f) record.timer.Start(length / speed);
}

void HOMMinigamePathswapAnim::GetPositions(const SwapRecord& base, math::Vec2& outA, math::Vec2& outB) const {
  const auto& record = static_cast<const PathSwapRecord&>(base);
  const math::SplineCache2D* curve = record.path ? record.path->curve : nullptr;
  const int32_t n = curve ? curve->GetSampleCount() : 0;
  if (n <= 1) {
    HOMMinigamePicswapAnim::GetPositions(base, outA, outB);
    return;
  }
  const float t = GetProgress(record);
  // If A starts at (100, 100) with the first waypoint at (120, 110), offsetStart is (20, 10), and
  // taking it off the curve's start gives (100, 100) again at t = 0.
  const math::Vec2 offA = record.offsetStart + (record.offsetEnd - record.offsetStart) * t;
  const math::Vec2 offB = record.offsetEnd + (record.offsetStart - record.offsetEnd) * t;
  const float last = static_cast<float>(n - 1);
  // With 11 samples and t = 0.3, A is at index 3 and B at index 7 of the same curve.
  outA = curve->GetPointAt(last * t) - offA;
  outB = curve->GetPointAt(last * (1.0f - t)) - offB;
}

// ---- vidpathswap

HOMMinigameItemAnim* HOMMinigameVideoPathswapAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameVideoPathswapAnim(minigame);
}

std::unique_ptr<HOMMinigamePicswapAnim::SwapRecord> HOMMinigameVideoPathswapAnim::NewRecord() {
  return std::make_unique<VideoSwapRecord>();
}

// With out videos, separateOut holds: the in videos play, then the pieces move, then the out
// videos play. Otherwise the videos play during the move. A numbered name applies to one piece, so
// VideoIn1 without VideoIn2 leaves B with no in video.
void HOMMinigameVideoPathswapAnim::Init() {
  HOMMinigamePathswapAnim::Init();
  videoIn1 = paramSet.GetString("VideoIn1");
  if (!videoIn1.empty()) {
    videoIn2 = paramSet.GetString("VideoIn2");
  } else {
    videoIn2 = videoIn1 = paramSet.GetString("VideoIn");
  }
  videoOut1 = paramSet.GetString("VideoOut1");
  if (!videoOut1.empty()) {
    videoOut2 = paramSet.GetString("VideoOut2");
  } else {
    videoOut2 = videoOut1 = paramSet.GetString("VideoOut");
    separateOut = !videoOut1.empty();
  }
  if (videoIn1.empty() && videoOut1.empty()) {
    videoIn1 = videoIn2 = paramSet.GetString("Video");
    videoOut1 = videoOut2 = std::string();
    separateOut = false;
    waitForVideo = paramSet.Has("WaitForVideo");
  }
  videoPos = paramSet.GetVec2("VideoPos", math::Vec2{0.5f, 0.5f});
  isPostcat = paramSet.Has("IsPostcat");
}

void HOMMinigameVideoPathswapAnim::PrepareRecord(SwapRecord& base) {
  HOMMinigamePathswapAnim::PrepareRecord(base);
  auto& record = static_cast<VideoSwapRecord&>(base);
  const auto acquire = [this](HOMItem* item, const std::string& video) -> cutscene::VFXEntry* {
    if (video.empty()) return nullptr;
    const std::string name = isPostcat ? item->Name + "_" + video : video;
    cutscene::VFXEntry* entry = cutscene::VFXEntryCache::Instance().Acquire("video", name);
    // The end of these videos is waited for, so they must not loop.
    if (entry && (separateOut || waitForVideo)) entry->looping = false;
    return entry;
  };
  record.videoInA = acquire(record.itemA, videoIn1);
  record.videoInB = acquire(record.itemB, videoIn2);
  record.videoOutA = acquire(record.itemA, videoOut1);
  record.videoOutB = acquire(record.itemB, videoOut2);
}

void HOMMinigameVideoPathswapAnim::ReleaseRecord(SwapRecord& base) {
  auto& record = static_cast<VideoSwapRecord&>(base);
  for (cutscene::VFXEntry** video : {&record.videoInA, &record.videoInB, &record.videoOutA, &record.videoOutB}) {
    cutscene::VFXEntryCache::Instance().Release(*video);
    *video = nullptr;
  }
}

bool HOMMinigameVideoPathswapAnim::AdvanceRecord(SwapRecord& base, float dt) {
  auto& record = static_cast<VideoSwapRecord&>(base);
  // A missing video counts as ended, so that nothing waits for it.
  const auto ended = [](const cutscene::VFXEntry* video) { return !video || video->IsAtEnd(); };
  const auto tick = [dt](cutscene::VFXEntry* video) {
    if (video) video->Tick(dt, false);
  };
  if (separateOut) {
    // The timer stands still here, so the pieces rest at their starts until both in videos end.
    // The tick that ends one stage also gives the next its full dt.
    if (!flushing && !(ended(record.videoInA) && ended(record.videoInB))) {
      tick(record.videoInA);
      tick(record.videoInB);
      if (!(ended(record.videoInA) && ended(record.videoInB))) return false;
    }
    if (!record.timer.IsExpired()) {
      record.timer.Tick(dt);
      if (!record.timer.IsExpired()) return false;
    }
    if (flushing) return true;
    tick(record.videoOutA);
    tick(record.videoOutB);
    return ended(record.videoOutA) && ended(record.videoOutB);
  }
  record.timer.Tick(dt);
  tick(record.videoInA);
  tick(record.videoInB);
  if (!record.timer.IsExpired()) return false;
  // With waitForVideo the swap stays in the list, and its pieces busy, until both videos have
  // ended as well.
  return !waitForVideo || flushing || (ended(record.videoInA) && ended(record.videoInB));
}

void HOMMinigameVideoPathswapAnim::DrawRecord(SwapRecord& base, const math::Vec2& offset, float scale) {
  HOMMinigamePathswapAnim::DrawRecord(base, offset, scale);
  auto& record = static_cast<VideoSwapRecord&>(base);
  math::Vec2 posA;
  math::Vec2 posB;
  GetPositions(record, posA, posB);
  const math::Vec2 cA = posA + record.itemA->Size * 0.5f;
  const math::Vec2 cB = posB + record.itemB->Size * 0.5f;
  // The timer tells the stages apart: in videos are drawn before and during the move, out videos
  // after it.
  const bool out = separateOut && record.timer.IsExpired();
  cutscene::VFXEntry* a = out ? record.videoOutA : record.videoInA;
  cutscene::VFXEntry* b = out ? record.videoOutB : record.videoInB;
  if (a) a->Render(offset - cA + videoPos, scale);
  if (b) b->Render(offset - cB + videoPos, scale);
}

}  // namespace hom

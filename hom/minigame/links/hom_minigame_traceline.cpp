/*
 * Samples the current segment's layout into trace points and judges the player's strokes against
 * them. BuildItems collects a picture item for each usable list entry, and SetSegment loads that
 * entry's layout and fills tracePoints. OnPointAdded marks a drawn point as on or off the path;
 * IsComplete then decides between done, go on drawing and wrong. OnComplete starts segmentTimer,
 * and Tick moves to the next segment when it runs out. The field segment ties this together: it
 * indexes drawItems, is the saved round, and equals the item count once the last segment is done.
 */
#include "hom/minigame/links/hom_minigame_traceline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/part2d_system.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/spline.h"
#include "gfx/dd_man.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

void Recipe(HOMMinigameItemAnim* anim, const char* command, float x, float y, int32_t type) {
  if (!anim) return;
  HOMMinigameItemAnim::RecipePiece piece;
  piece.x = x;
  piece.y = y;
  piece.type = type;
  anim->RecipeCommand(command, 0, piece);
}

}  // namespace

void HOMMinigameTraceLine::ReadOptions() {
  HOMMinigameDrawBase::ReadOptions();
  correctRatio = GetParamFloat("CorrectRatio", 0.9f);
  wrongRatio = GetParamFloat("WrongRatio", 0.0f);
  drawnWrongRatio = GetParamFloat("DrawnWrongRatio", 0.0f);
  drawCount = static_cast<int32_t>(GetParamFloat("DrawCount", -1.0f));
  useSpriteSize = GetParamFloat("UseSpriteSize", -1.0f) > 0.0f;
  mustClose = GetParamFloat("MustClose", -1.0f) > 0.0f;
  enableLoop = GetParamFloat("EnableLoop", -1.0f) > 0.0f;
  correctThreshold = GetParamFloat("CorrectThreshold", 15.0f);
  segmentC = static_cast<int32_t>(GetParamFloat("SegmentC", 0.0f));
}

float HOMMinigameTraceLine::GetMinPointSpacing() {
  if (useSpriteSize && lineSprite.HasImage()) {
    math::Vec2 size;
    lineSprite.GetImageSize(size, 1.0f);
    return size.x * static_cast<float>(util::ScreenMetrics::Instance().width);
  }
  return 4.0f;
}

float HOMMinigameTraceLine::GetLineHalfWidth() {
  if (useSpriteSize && lineSprite.HasImage()) {
    math::Vec2 size;
    lineSprite.GetImageSize(size, 1.0f);
    return 0.5f * size.y * static_cast<float>(util::ScreenMetrics::Instance().height);
  }
  return 4.0f;
}

std::string HOMMinigameTraceLine::GetLoopSoundName() { return enableLoop ? GetName() + "_loop" : std::string(); }

// Counts the list entries before the build; afterwards only the entries that gave an item, so the
// number can drop.
int32_t HOMMinigameTraceLine::GetRoundCount() const {
  if (built) return static_cast<int32_t>(drawItems.size());
  return itemList ? static_cast<int32_t>(itemList->entries.size()) : 0;
}

void HOMMinigameTraceLine::SetupRound() { BuildItems(); }

// Collects the items once. A later call, as from SetupRound with a restored segment, only brings
// segment into range and loads it again.
void HOMMinigameTraceLine::BuildItems() {
  if (!itemList || !room) return;
  if (!built) {
    for (const auto& owned : itemList->entries) {
      const ItemListEntry* entry = owned.get();
      // customData names the layout that SetSegment loads. Skipped entries leave no gap: a segment
      // is a position in drawItems, not in the list.
      if (entry->customData.empty()) {
        LOG(MSG_BADDATA) << "Item " << entry->item << " requires layout in itemlist CustomData for minigame "
                         << GetName() << " !!";
        continue;
      }
      HOMItem* item = room->GetItems().FindByName(entry->item);
      if (!item) {
        LOG(MSG_BADDATA) << "Warning: Could not find item " << entry->item << " in room for minigame " << GetName()
                         << " !!";
        continue;
      }
      // The segment decides which picture shows: a hidden picture saved as
      // deleted would be gone when the room is loaded again.
      item->SavesState = false;
      item->RestoresState = false;
      AddDrawItem(item, entry, nullptr);
    }
    built = true;
  }
  // A fresh game has segment -1 and starts at 0. A finished one holds the item count and falls
  // back to the last segment: with 3 items, 3 becomes 2.
  if (segment < 0) segment = drawItems.empty() ? -1 : 0;
  if (segment >= static_cast<int32_t>(drawItems.size())) segment = static_cast<int32_t>(drawItems.size()) - 1;
  if (holder) holder->SetupRoundItems();
  SetSegment(segment);
}

void HOMMinigameTraceLine::SetSegment(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(drawItems.size())) return;
  RemoveStroke(-1);
  tracePoints.clear();
  LoadLayout(drawItems[static_cast<size_t>(index)]->entry->customData);
  if (holder) holder->ShowRoundItems(index, false);
  for (size_t i = 0; i < drawItems.size(); ++i) {
    HOMItem* item = drawItems[i]->item;
    if (!item) continue;
    // Segment 0 is set up at once, without animation. Later segments offer each change to itemAnim
    // first and switch the item directly only if there is none or it declines.
    if (index == 0) {
      if (i == 0) BringBack(item);
      item->SetDeleted(i != 0);
      item->UpdateVisibility(true);
    } else if (static_cast<int32_t>(i) == index) {
      const bool hidden = item->Deleted || !item->IsVisible();
      if (hidden && (!itemAnim || !itemAnim->ShowItem(item, 0))) {
        BringBack(item);
        item->SetDeleted(false);
        item->UpdateVisibility(true);
      }
    } else if (!item->Deleted && item->IsVisible() && (!itemAnim || !itemAnim->HideItem(item, 0))) {
      item->SetDeleted(true);
      item->UpdateVisibility(true);
    }
  }
  if (!layout) {
    LOG(MSG_BADDATA) << "Error!! No layout loaded for minigame " << GetName() << " !!";
    return;
  }
  if (itemAnim) Recipe(itemAnim, "reset_all", 0.0f, 0.0f, 0);
  layout->RebuildPaths(nullptr);
  const std::vector<HOMLayout::Path*>& paths = layout->GetPathRecords();
  const std::vector<HOMLayout::Link*>& links = layout->GetLinkRecords();
  const float step = 2.0f * GetMinPointSpacing() * PixelX();
  // A trace of this many points is far past any design: the sampling stops.
  constexpr size_t kMostPoints = 200000;
  auto add = [&](float x, float y, int32_t type) {
    if (tracePoints.size() >= kMostPoints) return;
    tracePoints.push_back({x, y, type, false});
    Recipe(itemAnim, "add", x, y, type);
  };
  if (!paths.empty() && step > 0.0f) {
    for (HOMLayout::Path* path : paths) {
      if (!path->curve) continue;
      const float length = path->curve->GetLength();
      // Length 100 with step 8 gives t = 0, 8, up to 96, so 13 points; the curve's end is left
      // out. A step of 0 would never end, hence the check above.
      for (float t = 0.0f; t < length && tracePoints.size() < kMostPoints; t += step) {
        const math::Vec2 p = path->curve->GetPoint(t, math::Spline2D::kByDistance);
        const WaypointInfo* nearest = path->FindNearestWaypoint(p);
        add(p.x, p.y, nearest ? nearest->Type : 0);
      }
    }
  } else if (!links.empty()) {
    for (HOMLayout::Link* link : links) {
      if (!link->from || !link->to) continue;
      const math::Vec2 a = link->from->GetPosition(), b = link->to->GetPosition();
      const float d = (b - a).Length();
      // Both ends of a link are included: length 100 and step 8 give n = 12, so 13 points about
      // 8.3 apart. A link no longer than the step gets its two ends, and n is never 0, which the
      // division below needs.
      const int32_t n = step > 0.0f && step < d ? static_cast<int32_t>(d / step) : 1;
      for (int32_t k = 0; k <= n; ++k) {
        const math::Vec2 p = a + (b - a) * (static_cast<float>(k) / static_cast<float>(n));
        add(p.x, p.y, link->from->Type);
      }
    }
  } else {
    LOG(MSG_BADDATA) << "Error!! No spline paths found in layout " << layout->GetPath() << " !!";
  }
}

// constrainVolumeType is one-based: 1 asks for volume type 0, and 0 leaves the drawing free.
bool HOMMinigameTraceLine::CanDrawAt(const math::Vec2& position) {
  if (layout && constrainVolumeType > 0) return layout->IsInVolume(position, constrainVolumeType - 1);
  return true;
}

// A stroke begun in the pause after a segment would belong to a trace that SetSegment is about to
// replace.
bool HOMMinigameTraceLine::CanStartStroke() {
  if (segmentTimer.remaining >= 0.0f) return false;
  return HOMMinigameDrawBase::CanStartStroke();
}

// Removing even one stroke clears all reached flags; the next IsComplete sets them again from the
// drawn points that remain.
void HOMMinigameTraceLine::RemoveStroke(int32_t stroke) {
  HOMMinigameDrawBase::RemoveStroke(stroke);
  for (TRACE_POINT& t : tracePoints) t.reached = false;
  if (itemAnim) Recipe(itemAnim, "reset_all", 0.0f, 0.0f, 0);
}

// With the defaults 4 * 0.25 + 15 gives 16 pixels, which PixelX converts to the room's units.
float HOMMinigameTraceLine::ReachRadius() { return (GetLineHalfWidth() * 0.25f + correctThreshold) * PixelX(); }

void HOMMinigameTraceLine::OnPointAdded(DRAW_POINT& point) {
  const float r = ReachRadius();
  point.mark = 0;
  for (const TRACE_POINT& t : tracePoints) {
    const float dx = t.x - point.x, dy = t.y - point.y;
    if (dx * dx + dy * dy < r * r) {
      point.mark = 1;
      break;
    }
  }
}

// Without segmentC, 1000 trace points give a window of 100, 300 give 40, and 25 give 25, as a
// window never exceeds the trace. With segmentC 5, 300 points give 60.
int32_t HOMMinigameTraceLine::WindowSize() const {
  const auto count = static_cast<int32_t>(tracePoints.size());
  int32_t window = segmentC < 1 ? std::max(40, count / 10) : count / segmentC;
  window = std::max(window, 1);
  return std::min(window, std::max(count, 1));
}

// WrongStroke clears the reached flags counted here, so each call to it is followed by a return.
// Returning false without it keeps the drawing, and the player can add another stroke.
bool HOMMinigameTraceLine::IsComplete() {
  const float r = ReachRadius();
  auto offShare = [&]() {
    if (points.empty()) return 0.0f;
    const auto off = std::count_if(points.begin(), points.end(), [](const DRAW_POINT& p) { return p.mark == 0; });
    return static_cast<float>(off) / static_cast<float>(points.size());
  };
  // With DrawCount 2 the strokes are used up once strokeId is 1. A DrawCount below 1 sets no
  // limit.
  const bool enoughStrokes = drawCount >= 1 && strokeId >= drawCount - 1;
  if (drawnWrongRatio > 0.0f && offShare() > drawnWrongRatio) {
    WrongStroke();
    return false;
  }
  const int32_t window = WindowSize();
  int32_t inWindow = 0, reachedInWindow = 0, missedInWindow = 0, reachedTotal = 0;
  bool fellShort = false;
  for (size_t i = 0; i < tracePoints.size(); ++i) {
    TRACE_POINT& t = tracePoints[i];
    if (!t.reached) {
      for (const DRAW_POINT& p : points) {
        const float dx = t.x - p.x, dy = t.y - p.y;
        if (dx * dx + dy * dy < r * r) {
          t.reached = true;
          Recipe(itemAnim, "correct", t.x, t.y, t.type);
          break;
        }
      }
    }
    ++inWindow;
    if (t.reached) {
      ++reachedInWindow;
      ++reachedTotal;
    } else {
      ++missedInWindow;
    }
    const bool last = i + 1 == tracePoints.size();
    // A shorter rest at the end is judged only from half a window up: 100 points in windows of 40
    // leave 20, which is judged, while 95 leave 15, which counts only in the overall share below.
    if (inWindow >= window || (last && inWindow * 2 >= window)) {
      const float points = static_cast<float>(inWindow);
      if (wrongRatio > 0.0f && static_cast<float>(missedInWindow) / points > wrongRatio) {
        WrongStroke();
        return false;
      }
      // At 0.9 a window of 40 needs 36 reached points. With strokes left a shortfall is only
      // noted, and the loop runs on so that later trace points are still marked.
      if (!fellShort && static_cast<float>(reachedInWindow) / points < correctRatio) {
        if (enoughStrokes) {
          WrongStroke();
          return false;
        }
        fellShort = true;
      }
      inWindow = reachedInWindow = missedInWindow = 0;
    }
  }
  if (wrongRatio > 0.0f && offShare() > wrongRatio) {
    WrongStroke();
    return false;
  }
  if (fellShort) return false;
  // The overall share also covers a rest that no window judged: 72 reached of 95 is about 0.76 and
  // fails at 0.9. An empty trace counts as fully reached.
  const float share =
      tracePoints.empty() ? 1.0f : static_cast<float>(reachedTotal) / static_cast<float>(tracePoints.size());
  if (share >= correctRatio) {
    if (mustClose && !SelfIntersects(correctRatio)) {
      WrongStroke();
      return false;
    }
    return true;
  }
  if (enoughStrokes) WrongStroke();
  return false;
}

// Looks for a crossing between the first k and the last k edges of the drawing. Ratio 0.9 and 110
// points give k = 1 + 5 = 6: the edges over points 0 to 6 against those over 103 to 109.
bool HOMMinigameTraceLine::SelfIntersects(float ratio) {
  const auto n = static_cast<int32_t>(points.size());
  const int32_t k = 1 + static_cast<int32_t>((1.0f - ratio) * static_cast<float>(n) / 2.0f);
  // Keeps the two runs of edges apart and the indexes in range; a drawing too short for that
  // counts as open.
  if (2 * k >= n || k <= 0) return false;
  auto at = [&](int32_t i) { return math::Vec2(points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].y); };
  for (int32_t d = 0; d < k; ++d)
    for (int32_t i = 0; i < k; ++i) {
      math::Vec2 hit;
      if (math::SegmentIntersect(at(d), at(d + 1), at(n - 2 - i), at(n - 1 - i), hit)) return true;
    }
  return false;
}

void HOMMinigameTraceLine::WrongStroke() {
  OnItemWrong(nullptr);
  RemoveStroke(-1);
  OnRoundWon(false, false);
}

// Before the last segment, complete is taken back so that the game goes on. After it, segment
// becomes the item count, which makes IsLastRound and CanWin true.
void HOMMinigameTraceLine::OnComplete() {
  if (drawItems.empty() || segment < 0) return;
  if (segment < static_cast<int32_t>(drawItems.size()) - 1) {
    complete = false;
    segmentTimer = math::Counter(GetSegmentDelay(), GetSegmentDelay());
    if (!IsLastRound()) OnRoundWon(false, true);
  } else {
    segment += 1;
  }
}

void HOMMinigameTraceLine::Tick(float dt) {
  HOMMinigameDrawBase::Tick(dt);
  if (forced || segmentTimer.remaining < 0.0f) return;
  segmentTimer.Tick(dt);
  if (segmentTimer.remaining < 0.0f) {
    segmentTimer.Stop();
    // The segment moves on here and not in OnComplete, so the finished picture and its layout stay
    // through the pause.
    segment += 1;
    SetSegment(segment);
  }
}

// Ends the whole game, not just the current segment, by setting segment to the item count. While
// the end effect runs it only finishes that effect, and during a stroke it does nothing.
void HOMMinigameTraceLine::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  if (IsDrawing()) return;
  for (TRACE_POINT& t : tracePoints) {
    if (t.reached) continue;
    t.reached = true;
    Recipe(itemAnim, "correct", t.x, t.y, t.type);
  }
  complete = true;
  segment = static_cast<int32_t>(drawItems.size());
}

void HOMMinigameTraceLine::Reset(bool flag) {
  RemoveStroke(-1);
  HOMMinigameDrawBase::Reset(flag);
}

int32_t HOMMinigameTraceLine::GiveHint(int32_t kind) {
  (void)kind;
  if (!hintFX) return 0;
  const int32_t n = hintFX->GetCapacity(false);
  const std::vector<HOMLayout::Link*>* links = layout ? &layout->GetLinkRecords() : nullptr;
  if (links && !links->empty() && static_cast<int32_t>(links->size()) < n) {
    // There are fewer links than n here, so each is at least 1: n = 100 and 3 links give 33 per
    // link.
    const int32_t each = n / static_cast<int32_t>(links->size());
    for (HOMLayout::Link* link : *links)
      if (link->from && link->to)
        for (int32_t i = 0; i < each; ++i) hintFX->SpawnAlongLine(link->from->GetPosition(), link->to->GetPosition());
  } else {
    std::vector<const TRACE_POINT*> candidates;
    for (const TRACE_POINT& t : tracePoints)
      if (!t.reached) candidates.push_back(&t);
    if (candidates.empty()) return 0;
    const int32_t count = std::min(n, static_cast<int32_t>(candidates.size()));
    for (int32_t i = 0; i < count; ++i) {
      const auto pick = static_cast<size_t>(num::CRandom::Next() % static_cast<int32_t>(candidates.size()));
      hintFX->SpawnOne({candidates[pick]->x, candidates[pick]->y});
      // Erasing the pick keeps the hinted points distinct.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  if (room) room->HintItems({});
  return 2;
}

void HOMMinigameTraceLine::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameDrawBase::RenderAnimOverlay(origin, value);
  // A developer's aid: only with the item debug view.
  HOMStateServices& state = HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  dd::DdMan& dd = dd::DdMan::Instance();
  const float px = PixelX();
  for (const TRACE_POINT& t : tracePoints)
    dd.AddCircle2D((math::Vec2(t.x, t.y) - origin) * value, 5.0f * px * value, t.reached ? 0xFFFFFF00u : 0xFFFF0000u);
  for (const DRAW_POINT& p : points)
    dd.AddCircle2D((math::Vec2(p.x, p.y) - origin) * value, 3.0f * px * value, p.mark ? 0xFF00FF00u : 0xFF000000u);
}

}  // namespace hom

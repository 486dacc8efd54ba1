/*
 * Turns pointer movement into strokes, asks the derived minigame whether they make a complete
 * picture, and draws them as a textured ribbon. The strokes share one flat list of points in
 * drawing order, told apart by stroke number; current is the index of the newest point while
 * drawing and -1 otherwise. Tick starts, extends and ends strokes and updates complete, which
 * CheckFinished later turns into a win and the end effect. The cursor lock and the loop sound
 * follow the stroke, each with a flag so that it is taken and given back once.
 */
#include "hom/minigame/links/hom_minigame_drawbase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

constexpr int32_t kDrawLock = 0;
constexpr const char* kDefaultLineTexture = "ui_img/cursor.png";

// Unit vector at right angles to the line from a to b: (0,0) to (2,0) gives (0,1). Coinciding
// points give a zero vector instead of a division by zero.
math::Vec2 Normal(const math::Vec2& a, const math::Vec2& b) {
  math::Vec2 n(a.y - b.y, b.x - a.x);
  const float length = n.Length();
  return length > 0.0f ? n * (1.0f / length) : math::Vec2(0.0f, 0.0f);
}

math::Vec2 Normalised(const math::Vec2& v) {
  const float length = v.Length();
  return length > 0.0f ? v * (1.0f / length) : v;
}

}  // namespace

float HOMMinigameDrawBase::PixelX() { return util::ScreenMetrics::Instance().inverseWidth; }

void HOMMinigameDrawBase::BringBack(HOMItem* item) {
  if (!room || !item) return;
  HOMRoom::ItemList& removed = room->GetRemovedItems();
  // An item still among the room's items stops here, so it cannot be added to them a second time.
  if (!removed.Contains(item)) return;
  const bool owns = removed.ownsObjects;
  // The removed list gives up ownership for the length of the call, because the same object lives
  // on in the room's item list. The old setting is put back afterwards for the items that remain.
  removed.ownsObjects = false;
  removed.Remove(item, false);
  removed.ownsObjects = owns;
  room->GetItems().Add(item);
  room->SortItemsByLayer(false);
}

HOMMinigameDrawBase::HOMMinigameDrawBase(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilyDraw;
  gameflow::UIPopupManager::Instance().OnPopupShown.Subscribe(this, &HOMMinigameDrawBase::OnPopupShown);
}

HOMMinigameDrawBase::~HOMMinigameDrawBase() {
  // The subscription holds a raw pointer to this object, so it has to end before the object does.
  gameflow::UIPopupManager::Instance().OnPopupShown.Unsubscribe(this);
  if (loopPlaying) HOMAudioManager::Instance().RemoveActiveLoop(GetLoopSoundName(), this);
  loopPlaying = false;
  UnlockCursor();
  for (DRAW_ITEM* item : drawItems) delete item;
  drawItems.clear();
  ReleaseParticles();
}

void HOMMinigameDrawBase::ReleaseParticles() {
  for (part2d::Part2DSystem** system : {&brushFX, &correctFX, &wrongFX, &hintFX}) {
    if (!*system) continue;
    // If the particle cache is already gone at shutdown, the system is deleted directly. Clearing
    // the pointer afterwards lets SetInfo and the destructor both call this without releasing
    // anything twice.
    if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(*system);
    else delete *system;
    *system = nullptr;
  }
}

void HOMMinigameDrawBase::OnPopupShown(gameflow::UIPopup*, void* self, intptr_t) {
  static_cast<HOMMinigameDrawBase*>(self)->OnPopupEvent();
}

void HOMMinigameDrawBase::LockCursor() {
  // At most one hold is pushed for this minigame, however often a stroke start asks for it.
  if (cursorLocked) return;
  HOMInteractionManager::Instance().PushCursorLock(kDrawLock);
  cursorLocked = true;
}

void HOMMinigameDrawBase::UnlockCursor() {
  // Only a hold of our own goes: another owner's class-0 hold stays.
  if (!cursorLocked) return;
  HOMInteractionManager::Instance().PopCursorLock(kDrawLock);
  cursorLocked = false;
}

// ============================================================ set-up

void HOMMinigameDrawBase::ReadOptions() {
  continuousCheck = GetParamFloat("ContinuousCheck", -1.0f) > 0.0f;
  drawFX = GetParamFloat("DrawFX", -1.0f) > 0.0f;
  // A negative value, also the default, turns the constraint off. Otherwise the layout is asked
  // for one less: an option of 2 means volume type 1.
  constrainVolumeType = static_cast<int32_t>(GetParamFloat("ConstrainVolumeType", -1.0f));
  applyOffset = GetParamFloat("ApplyOffset", -1.0f) > 0.0f;
}

void HOMMinigameDrawBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  // The item animation has to be set before BuildItems at the end, because AddDrawItem shows new
  // items through it. The effects depend on drawFX, which must have been read by then.
  LookUpItemList();
  CreateRules();
  if (!record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateEndEffect(false);
  if (drawFX) {
    ReleaseParticles();
    // For a minigame named "blot" the brush effect is effects/blot_draw.p2d and the correct burst
    // is effects/blot_draw_correct.p2d.
    const std::string base = "effects/" + GetName() + "_draw";
    part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
    brushFX = cache.Acquire(base + ".p2d");
    correctFX = cache.Acquire(base + "_correct.p2d");
    wrongFX = cache.Acquire(base + "_wrong.p2d");
    hintFX = cache.Acquire(base + "_hint.p2d");
  }
  LoadLineTexture();
  // A restored game takes the place of BuildItems. Clearing fresh also tells Start to keep the
  // restored strokes.
  if (LoadState(record)) {
    fresh = false;
    return;
  }
  BuildItems();
}

void HOMMinigameDrawBase::LoadLineTexture() {
  std::string name = info ? info->customData : std::string();
  if (name.empty()) {
    LOG(MSG_BADDATA) << "Warning! No line texture in custom data for minigame " << GetName()
                     << "; defaulting to cursor.png";
    name = kDefaultLineTexture;
  }
  lineSprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  lineSprite.pos = {0.0f, 0.0f};
}

void HOMMinigameDrawBase::AddDrawItem(HOMItem* item, const ItemListEntry* entry, void* extra) {
  drawItems.push_back(new DRAW_ITEM{item, entry, extra});
  if (itemAnim && item) itemAnim->ShowItem(item, 0);
}

// ============================================================ life

void HOMMinigameDrawBase::Start() {
  current = -1;
  if (GetPointInterval() > 0.0f) pointTimer = math::Counter(GetPointInterval(), GetPointInterval());
  CreateEndEffect(false);
  if (loopPlaying) HOMAudioManager::Instance().RemoveActiveLoop(GetLoopSoundName(), this);
  loopPlaying = false;
  UnlockCursor();
  // A negative stroke number removes all points, so a new game starts on an empty board.
  if (fresh) RemoveStroke(-1);
  HOMMinigameBase::Start();
}

void HOMMinigameDrawBase::Stop() {
  if (loopPlaying) HOMAudioManager::Instance().RemoveActiveLoop(GetLoopSoundName(), this);
  loopPlaying = false;
  UnlockCursor();
  HOMMinigameBase::Stop();
}

// While the end effect runs, solving means finishing it. Otherwise only complete is set, and
// CheckFinished makes the win of it on a later poll; during a stroke the request is ignored.
void HOMMinigameDrawBase::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  if (!IsDrawing()) complete = true;
}

void HOMMinigameDrawBase::Reset(bool flag) {
  strokeId = -1;
  current = -1;
  HOMMinigameBase::Reset(flag);
  UnlockCursor();
}

// Forcing a win or leaving is refused in the middle of a stroke, when the cursor lock is held and
// the last point is not yet settled.
bool HOMMinigameDrawBase::CanForceWin() { return IsDrawing() ? false : HOMMinigameBase::CanForceWin(); }

bool HOMMinigameDrawBase::RequestLeave() { return IsDrawing() ? false : HOMMinigameBase::RequestLeave(); }

void HOMMinigameDrawBase::OnAutomatorDone() { complete = IsComplete(); }

void HOMMinigameDrawBase::SignalCorrect(HOMItem* item, bool sound) {
  EmitCorrectBurst();
  HOMMinigameBase::SignalCorrect(item, sound);
}

void HOMMinigameDrawBase::OnItemWrong(HOMItem* item) {
  EmitWrongBurst();
  HOMMinigameBase::OnItemWrong(item);
}

// ============================================================ the pointer

math::Vec2 HOMMinigameDrawBase::GetPointerPos() {
  math::Vec2 p = input::Mouse::Instance().GetPosition(0);
  if (applyOffset)
    if (HOMDragItem* held = HOMDragItem::Instance()) p = p + held->GetGrabOffset();
  return p;
}

bool HOMMinigameDrawBase::IsPointAllowed(const math::Vec2& position) {
  if (constrainVolumeType >= 0 && layout && !layout->IsInVolume(position, constrainVolumeType - 1)) return false;
  return !ui::UIManager::Instance().IsPointerOverUI(position);
}

math::Vec2 HOMMinigameDrawBase::ClampPoint(const math::Vec2& position) {
  const float margin = GetLineHalfWidth() * PixelX();
  math::Vec2 min, max;
  GetArea(min, max);
  math::Vec2 p = position;
  p.x = std::min(std::max(p.x, min.x + margin), max.x - margin);
  p.y = std::min(std::max(p.y, min.y + margin), max.y - margin);
  if (layout && constrainVolumeType >= 0) layout->ConstrainPointToVolume(p, constrainVolumeType - 1, false, nullptr);
  return p;
}

bool HOMMinigameDrawBase::CanStartStroke() {
  if (HOMMinigameBase::IsBusy() || IsEndEffectRunning(false) || IsDrawing()) return false;
  if (!IsPointAllowed(GetPointerPos())) return false;
  // This looks at whether the button is held, not at the moment of the press, so dragging onto the
  // board with the button down also starts a stroke.
  return input::Mouse::Instance().GetPointer(0).buttons[0].down;
}

bool HOMMinigameDrawBase::IsStrokeEnding() {
  return HOMMinigameBase::IsBusy() || IsEndEffectRunning(false) || !input::Mouse::Instance().GetPointer(0).buttons[0].down;
}

// ============================================================ strokes

void HOMMinigameDrawBase::BeginStroke(const math::Vec2& position) {
  // A refusal changes nothing, so Tick tries again on the next frame while the button stays down.
  if (!CanDrawAt(position)) return;
  ++strokeId;
  points.push_back({position.x, position.y, strokeId, 0});
  // Set before the OnPointAdded hook runs, so that IsDrawing is already true inside it.
  current = static_cast<int32_t>(points.size()) - 1;
  if (GetPointInterval() > 0.0f) pointTimer.Restart();
  OnPointAdded(points.back());
  LockCursor();
  if (continuousCheck) checkTimer.Restart();
}

void HOMMinigameDrawBase::AddStrokePoint(const math::Vec2& position, float dt) {
  math::Vec2 brush = position;
  // Without a positive interval every call may add a point; with one, the timer must have run out
  // first.
  if (GetPointInterval() <= 0.0f || pointTimer.IsExpired()) {
    bool considered = false;
    if (IsDrawing() && CanDrawAt(position)) {
      considered = true;
      const math::Vec2 q = ClampPoint(position);
      // This refers into the vector, and both TrimPoints and push_back can invalidate it, so it is
      // read only before them.
      const DRAW_POINT& last = points[static_cast<size_t>(current)];
      const float dx = q.x - last.x, dy = q.y - last.y;
      const float spacing = GetMinPointSpacing() * PixelX();
      // Squared lengths are compared to avoid a square root. At 12 pixels on a screen 1000 wide
      // the spacing is 0.012: a move of 0.010 adds no point, a move of 0.013 does.
      if (dx * dx + dy * dy > spacing * spacing) {
        // Trimming comes before the new point, so the list may stand one above the maximum until
        // the next point: 1001 is cut to 1000 and then grows to 1001 again.
        TrimPoints(strokeId);
        points.push_back({q.x, q.y, strokeId, 0});
        current = static_cast<int32_t>(points.size()) - 1;
        if (GetPointInterval() > 0.0f) pointTimer.Restart();
        OnPointAdded(points.back());
      }
      brush = q;
    }
    // Where drawing is not permitted the brush gives off no particles, unless the derived class
    // wants them all the time.
    if (!considered && !EmitsBrushAlways()) return;
  } else if (!EmitsBrushAlways()) {
    return;
  }
  if (brushFX) brushFX->Emit(dt, brush, {0.0f, 0.0f}, false);
}

// Brings the list down to GetMaxPoints, where 0 means no limit. Points are in drawing order, so
// the front one belongs to the oldest stroke. An older stroke goes as a whole, while the stroke
// being drawn loses single points from its tail: with a limit of 1000, 300 points of stroke 0 and
// 701 of stroke 1, all of stroke 0 goes and 701 remain.
void HOMMinigameDrawBase::TrimPoints(int32_t stroke) {
  const int32_t max = GetMaxPoints();
  if (max == 0 || stroke < 0) return;
  // Each pass takes at least one point away, so the loop ends.
  while (static_cast<int32_t>(points.size()) > max) {
    const int32_t oldest = points.front().stroke;
    if (oldest == stroke) {
      points.erase(points.begin());
      if (current >= 0) --current;
    } else {
      // The stroke being drawn is the newest, so its last point stays last.
      const bool drawing = IsDrawing();
      // RemoveStroke recomputes strokeId and sets current to -1, which would end the stroke in
      // progress, so both are put back.
      const int32_t keptId = strokeId;
      RemoveStroke(oldest);
      strokeId = keptId;
      if (drawing && !points.empty()) current = static_cast<int32_t>(points.size()) - 1;
    }
  }
}

void HOMMinigameDrawBase::EndStroke(const math::Vec2& position) {
  // The release position gets a last chance to become a point, before the length of the stroke is
  // judged.
  AddStrokePoint(position, 0.0f);
  if (!points.empty()) {
    const int32_t c = points.back().stroke;
    if (points.size() >= 2) {
      // If the point before the last belongs to another stroke, this one has a single point and
      // cannot form a segment of its own.
      if (points[points.size() - 2].stroke != c) RemoveStroke(c);
    } else if (!KeepsSinglePoints()) {
      RemoveStroke(c);
    }
  }
  current = -1;
  UnlockCursor();
}

// Removes one stroke, or all of them for a negative number, and always leaves the drawing state.
// strokeId falls back to the highest number left: after removing stroke 2 from 0, 1 and 2 it is 1,
// and the next stroke is 2 again.
void HOMMinigameDrawBase::RemoveStroke(int32_t stroke) {
  if (!points.empty()) {
    strokeId = -1;
    // Going backwards keeps the indices still to be visited valid while points are erased.
    for (size_t i = points.size(); i-- > 0;) {
      if (stroke < 0 || points[i].stroke == stroke) points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const DRAW_POINT& p : points) strokeId = std::max(strokeId, p.stroke);
  }
  current = -1;
}

void HOMMinigameDrawBase::OnPopupEvent() {
  if (!IsDrawing()) return;
  // A popup cuts the stroke off, so the completeness check that Tick makes on release has to be
  // done here.
  EndStroke(GetPointerPos());
  complete = IsComplete();
  if (complete) {
    OnComplete();
    SignalCorrect(nullptr, true);
  }
}

// ============================================================ bursts

void HOMMinigameDrawBase::EmitCorrectBurst() {
  if (points.size() < 2 || !correctFX) return;
  const int32_t n = correctFX->GetCapacity(false);
  // Spawns as many particles as the system's capacity, at randomly chosen points, so parts with
  // more points tend to get more of them.
  for (int32_t i = 0; i < n; ++i) {
    const DRAW_POINT& p = points[static_cast<size_t>(num::CRandom::Next() % static_cast<int32_t>(points.size()))];
    correctFX->SpawnOne({p.x, p.y});
  }
}

void HOMMinigameDrawBase::EmitWrongBurst() {
  if (points.size() < 2 || !wrongFX) return;
  const int32_t n = wrongFX->GetCapacity(false);
  for (int32_t i = 0; i < n; ++i) {
    const DRAW_POINT& p = points[static_cast<size_t>(num::CRandom::Next() % static_cast<int32_t>(points.size()))];
    wrongFX->SpawnOne({p.x, p.y});
  }
}

// ============================================================ each frame

void HOMMinigameDrawBase::Tick(float dt) {
  if (IsDrawing()) {
    if (continuousCheck) checkTimer.Tick(dt);
    const math::Vec2 p = GetPointerPos();
    const bool ending = IsStrokeEnding();
    const bool checkDue = continuousCheck && checkTimer.IsExpired();
    // The picture is judged when the stroke ends, or while it goes on whenever the check timer
    // runs out. In the second case an incomplete picture leaves the stroke running, and that frame
    // adds no point.
    if (ending || checkDue) {
      if (ending) EndStroke(p);
      complete = IsComplete();
      if (complete) {
        OnComplete();
        // A picture completed in mid-stroke ends the stroke at once, since CheckFinished waits for
        // as long as drawing goes on. After a normal release IsDrawing is already false and the
        // stroke is not ended twice.
        if (checkDue && IsDrawing()) EndStroke(p);
        SignalCorrect(nullptr, true);
      }
      checkTimer.Restart();
    } else {
      if (GetPointInterval() > 0.0f) pointTimer.Tick(dt);
      AddStrokePoint(p, dt);
    }
  } else if (CanStartStroke()) {
    const math::Vec2 p = GetPointerPos();
    if (HitTest(p)) BeginStroke(p);
  }
  for (part2d::Part2DSystem* system : {brushFX, correctFX, wrongFX, hintFX})
    if (system) system->Update(dt);
  const std::string loop = GetLoopSoundName();
  if (!loop.empty()) {
    // The sound is switched only when the drawing state changes; loopPlaying remembers what was
    // last requested.
    if (IsDrawing() && !loopPlaying) {
      HOMAudioManager::Instance().AddActiveLoop(loop, this);
      loopPlaying = true;
    } else if (!IsDrawing() && loopPlaying) {
      HOMAudioManager::Instance().RemoveActiveLoop(loop, this);
      loopPlaying = false;
    }
  }
  HOMMinigameBase::Tick(dt);
}

bool HOMMinigameDrawBase::CheckFinished() {
  // Once started, the end effect decides, also after it is done: a done
  // effect would otherwise be started again on every poll.
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (IsDrawing()) return false;
  if (!over) {
    if (complete && CanWin()) Win();
    if (!over) return false;
  }
  // A win waits here until the base is no longer busy. The effect is then started, and the
  // following polls are answered by the check at the top.
  if (HOMMinigameBase::IsBusy()) return false;
  StartEndEffect(false);
  if (itemAnim)
    for (DRAW_ITEM* d : drawItems)
      if (d->item && d->item->IsVisible()) itemAnim->HideItem(d->item, 1);
  if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  return false;
}

// ============================================================ drawing

void HOMMinigameDrawBase::RenderMain(const math::Vec2& origin, float value) {
  // The strokes come first, so particles and the base's own drawing lie on top of them.
  RenderStrokes(origin, value);
  for (part2d::Part2DSystem* system : {brushFX, correctFX, wrongFX, hintFX})
    if (system) system->Render(origin, value);
  HOMMinigameBase::RenderMain(origin, value);
}

void HOMMinigameDrawBase::DrawRibbonBatch(ScreenVertex* vertices, int32_t count) {
  Graphics* g = Graphics::Instance();
  if (!g || count <= 0) return;
  lineSprite.BindTexture();
  g->DrawArray(vertices, count, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

void HOMMinigameDrawBase::RenderStrokes(const math::Vec2& offset, float scale) {
  if (!DrawsStrokes() || !lineSprite.HasImage() || points.size() < 2) return;
  BuildRibbon(offset, scale);
}

void HOMMinigameDrawBase::BuildRibbon(const math::Vec2& offset, float scale) {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const float half = GetLineHalfWidth() * PixelX();
  const float aspect = w / h;
  const auto ox = static_cast<float>(screen.offsetX), oy = static_cast<float>(screen.offsetY);
  // The buffer is a member and is only cleared, so its memory can be reused from frame to frame.
  ribbon_.clear();
  auto at = [&](size_t i) { return (math::Vec2(points[i].x, points[i].y) - offset) * scale; };
  auto vertex = [&](const math::Vec2& p, float u, uint32_t colour) {
    ribbon_.push_back({p.x + ox, p.y + oy, 0.0f, 1.0f, colour, u, 0.5f});
  };
  const bool joins = JoinsStrokes();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // The gap between two strokes is bridged only if the derived class joins them.
    if (!joins && points[i].stroke != points[i + 1].stroke) continue;
    math::Vec2 a = at(i), b = at(i + 1);
    math::Vec2 n = Normal(a, b), m = n;
    // At a bend the normals of the two segments are averaged. The next segment works out the same
    // average for its start, so the two pieces meet without a gap or step.
    if (i >= 1 && points[i - 1].stroke == points[i].stroke) n = Normalised((Normal(at(i - 1), a) + n) * 0.5f);
    if (i + 2 < points.size() && points[i + 2].stroke == points[i + 1].stroke)
      m = Normalised((Normal(b, at(i + 2)) + m) * 0.5f);
    a = {a.x * w, a.y * h};
    b = {b.x * w, b.y * h};
    // The aspect factor makes the line equally thick both ways. On a 1000 by 500 screen with a
    // half width of 0.004, x gives 1000 * 0.004 = 4 pixels and y gives 500 * 0.004 * 2 = 4.
    n = {n.x * w * half, n.y * h * half * aspect};
    m = {m.x * w * half, m.y * h * half * aspect};
    // A segment adds six vertices, two triangles. At 19998 vertices the next six would pass the
    // limit of 20000, so a full batch is 3333 segments and no triangle is split between batches.
    if (static_cast<int32_t>(ribbon_.size()) + 6 >= kRibbonFlush) {
      DrawRibbonBatch(ribbon_.data(), static_cast<int32_t>(ribbon_.size()));
      ribbon_.clear();
    }
    const uint32_t ci = GetStrokeColor(points[i].stroke), cj = GetStrokeColor(points[i + 1].stroke);
    vertex(a - n, 0.0f, cj);
    vertex(b + m, 1.0f, cj);
    vertex(a + n, 1.0f, ci);
    vertex(a - n, 0.0f, cj);
    vertex(b - m, 0.0f, ci);
    vertex(b + m, 1.0f, ci);
  }
  if (!ribbon_.empty()) DrawRibbonBatch(ribbon_.data(), static_cast<int32_t>(ribbon_.size()));
}

}  // namespace hom

// A room's frame: the tick in its fixed order, drawing (normal and into an
// image), the per-language layer refresh and the developer overlays.

#include <algorithm>

#include "base/log.h"
#include "core/state_cache.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_ambient_sfx.h"
#include "hom/play/room/hom_anim_sync_set.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/play/room/hom_room_loader.h"
#include "platform/lua/object.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// Colour-write masks: red 1, green 2, blue 4, alpha 8.
constexpr int32_t kWriteAlpha = 8;
constexpr int32_t kWriteColour = 7;
constexpr int32_t kWriteAll = 15;

void SetColourWrite(int32_t mask) {
  if (Graphics* graphics = Graphics::Instance())
    graphics->SetRenderStateKind(Graphics::kColourWrite, mask);
}

}  // namespace

// A tick with dt 0 still runs scripts, effects, items and triggers, but keywords, goals, delayed
// actions, ambient sound, hover and read-ahead wait for a positive dt. The order matters: effects
// go before the items because they decide whether the room is paused this frame.
void HOMRoom::Tick(float dt) {
  const bool active = dt > 0.0f;
  // A pointer that drags an item clicks nothing when it lets go.
  for (int32_t p = 0; p < kPointers; ++p) dragging_[p] = HOMItemState::IsSlotBusy(nullptr, p);
  ticked_ = true;
  changed_ = false;
  if (frame_ && HOMFrameworkUIServices::Get().HasFrameEnded(frame_)) DeleteFrame();
  if (sortPending_) {
    SortItemsByLayer(true);
    changed_ = true;
  }
  TickActionScripts(dt);
  if (active) {
    ApplyKeywords();
    UpdateItems();
    if (goalsPending_) {
      // Cleared before the call, so a request raised while the goals update is kept for the next
      // frame.
      goalsPending_ = false;
      HOMProgressServices::Get().UpdateGoals();
    }
  }

  bool paused = false;
  bool lowerRun = true;
  // Effects tick from the top down. The first one that hides those below it ends the loop, so the
  // hidden ones stand still and can't pause the room. A finished effect is removed before either
  // question is asked and so neither hides nor pauses.
  for (size_t i = effects_.size(); i-- > 0;) {
    HOMRoomFX* effect = effects_[i];
    if (!lowerRun) break;
    effect->Tick(dt);
    if (effect->finished) {
      effect->OnStop();
      delete effect;
      effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
      changed_ = true;
      continue;
    }
    if (!effect->ShowsEffectsBelow()) lowerRun = false;
    if (effect->PausesRoom()) paused = true;
  }
  pausedByEffect_ = paused;

  if (active && !paused && !delayed_.empty()) {
    // The list is swapped out because running actions may queue new ones, which then wait for the
    // next frame instead of growing the list being walked. Of three entries with the second marked
    // keepDeferred, the first and third run and the second goes back into delayed_.
    std::vector<DelayedAction> due;
    due.swap(delayed_);
    for (const DelayedAction& entry : due) {
      if (entry.keepDeferred) delayed_.push_back(entry);
      else RunActions(entry.actions, entry.item, false);
    }
  }

  if (!paused) {
    Update(dt);
    // Items may also be removed outside the loop below, for instance while TickAll runs, so the
    // change is told by the size of removed_ and not by counting here.
    const size_t removedBefore = removed_.Size();
    items_.TickAll(dt);
    // Walked from the end so that erasing doesn't shift entries still to be visited. A deleted
    // item is moved to removed_ and not freed here, and the room's own debug and hover pointers
    // let go of it before the registry reports the removal.
    for (size_t i = items_.items.size(); i-- > 0;) {
      HOMItem* item = items_.items[i];
      if (!item || !item->Deleted) continue;
      items_.items.erase(items_.items.begin() + static_cast<std::ptrdiff_t>(i));
      removed_.Add(item);
      if (debugItem_ == item) debugItem_ = nullptr;
      for (HOMItem*& hovered : hovered_)
        if (hovered == item) hovered = nullptr;
      HOMItemRegistry::Instance().Fire(HOMItemRegistry::kRemoved, item);
    }
    UpdateItems();
    if (removed_.Size() != removedBefore) changed_ = true;
    // Triggers come after the items have ticked and the deleted ones have left, so they judge the
    // room as it stands at the end of the item step.
    HOMRoomCalls::Get().EvaluateTriggers(this, false, active);
    TickActions(dt);
    HOMRoomCalls::Get().TickSequences(this, dt);
    HOMProgressServices::Get().TickInventory(dt);
    if (syncSet_) syncSet_->Update(dt);
  }
  UpdateItems();

  if (!roomInfo_) return;
  if (ambient_ && active && !deactivated_ && IsInteractive()) {
    ambient_->Tick(dt);
    // A room shown over another may keep the lower room's random sounds
    // going, without its footsteps.
    HOMAmbientSFX* ticked = ambient_;
    // Each step asks the room just ticked whether the one below may sound too, so a single refusal
    // silences everything further down. The walk also ends at a room without ambient sound or with
    // the same record as the one above it, which would otherwise run the same sounds twice.
    for (HOMRoom* below = linkedBelow_; below && ticked->UpdatesParent(); below = below->linkedBelow_) {
      HOMAmbientSFX* lower = below->ambient_;
      if (!lower || lower->HasSameRecord(ticked)) break;
      lower->SkipFootsteps();
      lower->Tick(dt);
      ticked = lower;
    }
  }
  // Hover comes with the input; without an active tick nothing is hovered.
  if (!active) ClearHover();
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  // A room covered by another only picks a debug item if the room directly above lets input
  // through.
  if (states.IsItemDebugOn(state) && (!linkedAbove_ || linkedAbove_->passesInput_)) {
    debugItem_ = GetHoveredItem();
  } else {
    debugItem_ = nullptr;
  }
  if (!active) return;
  TickHover();
  if (!paused && idleSparkle_ && state && states.AllowsIdleSparkle(state)) {
    idleCounter_.Tick(dt);
    if (idleCounter_.IsExpired()) {
      idleCounter_.Restart();
      states.SparkleIdle(state);
    }
  }
  // The flag stays set until the state has no pending request and isn't busy, so the read-ahead is
  // put off, not lost. With nothing to read ahead, the current room cancels what is still queued;
  // another room leaves the queue alone.
  if (precachePending_ && state && !states.HasPendingRequest(state) && !states.IsBusy(state)) {
    std::vector<std::string> rooms;
    GetPrecacheList(rooms);
    OrderReadAheadRooms(rooms, roomInfo_ ? roomInfo_->precache.size() : 0);
    const bool current = states.CurrentRoomOf(state) == this;
    if (!rooms.empty()) PrecacheRooms(rooms, current);
    else if (current) RoomPrecacheLoader::Get().CancelQueuedExcept(nullptr);
    precachePending_ = false;
  }
}

bool HOMRoom::IsInSight() const {
  HOMStateServices& states = HOMStateServices::Get();
  return states.ShowsRoom(states.CurrentState(), this);
}

// Without now, the sort waits for the start of the next Tick, so code walking the items can ask
// for it without having the list reordered under it.
void HOMRoom::SortItemsByLayer(bool now) {
  if (!now) {
    sortPending_ = true;
    return;
  }
  std::sort(items_.items.begin(), items_.items.end(), [](const HOMItem* a, const HOMItem* b) {
    return a->Layer > b->Layer;
  });
  // The first item drawn lies furthest back.
  const size_t count = items_.items.size();
  // The highest Layer stands first in the list and is drawn first. Three items get DrawIndex 2, 1
  // and 0, so 0 is the one in front.
  for (size_t i = 0; i < count; ++i) items_.items[i]->DrawIndex = static_cast<int32_t>(count - 1 - i);
  sortPending_ = false;
}

void HOMRoom::Render(const math::Vec2& offset, float scale) {
  const math::Vec2 drawOffset{offset.x + position.x, offset.y + position.y};
  const float drawScale = zoom * scale;
  // Ends as the index of the lowest effect to draw. With three enabled effects where the middle
  // one hides those below, the search stops at 1 and effects 1 and 2 are drawn. With none enabled
  // it stays at the size and the drawing loop does nothing.
  size_t lowest = effects_.size();
  bool drawItems = true;
  for (size_t i = effects_.size(); i-- > 0;) {
    HOMRoomFX* effect = effects_[i];
    if (!effect->enabled) continue;
    lowest = i;
    // One effect that covers the room is enough to skip the items, but the search goes on, as
    // lower effects may still show through.
    if (!effect->DrawsRoomUnder()) drawItems = false;
    if (!effect->ShowsEffectsBelow()) break;
  }
  if (drawItems) {
    if (renderToCache_) {
      // Only a screen page tries the layer cache here; when DrawPage declines, the two-pass
      // drawing takes over and pageLaid_ stays false.
      if (screenPage_ && layerCache_.DrawPage(items_, drawOffset, drawScale)) {
        pageLaid_ = true;
        // The items' hit tests stay those of the room's view.
        items_.BeginIteration();
        for (HOMItem* item : items_.items)
          if (item) item->PreDraw(lastDrawOffset_, lastDrawScale_);
        items_.EndIteration();
      } else {
        RenderItemsToCache(items_, drawOffset, drawScale);
      }
    } else if (lensCapture_) {
      items_.BeginIteration();
      for (size_t i = 0; i < items_.items.size(); ++i) {
        HOMItem* item = items_.items[i];
        if (!item || !item->IsVisible()) continue;
        // Each layer costs the rasteriser its call however few of its
        // pixels land in the small capture.
        if (lensWidth_ > 0 && lensHeight_ > 0 &&
            HOMRoomLayerCache::LiesOutside(item, drawOffset, drawScale, lensWidth_, lensHeight_))
          continue;
        item->Render(drawOffset, drawScale);
      }
      items_.EndIteration();
    } else {
      layerCache_.Draw(items_, drawOffset, drawScale);
    }
  }
  // A cover was for this drawing only, whichever way it went.
  layerCache_.CoverNextFrame(0, 0, 0, 0);
  // Drawn from the lowest upwards, the reverse of the search, so that the top effect lands last.
  for (size_t i = lowest; i < effects_.size(); ++i)
    if (effects_[i]->enabled) {
      effects_[i]->Render(drawOffset, drawScale);
      // Blended over the page, it may leave some of it see-through.
      pageLaid_ = false;
    }
  // Remembered only for the normal view: the PreDraw calls made while drawing into an image use
  // these values, so an image's own offset and scale must not replace them.
  if (!renderToCache_ && !lensCapture_) {
    lastDrawOffset_ = drawOffset;
    lastDrawScale_ = drawScale;
  }
}

// True only when the layer cache drew the page and no effect was drawn over it. pageLaid_ has to
// be cleared first because Render sets it on success but doesn't reset it on its other paths.
bool HOMRoom::RenderScreenPage(const math::Vec2& offset, float scale) {
  const bool wasToCache = renderToCache_;
  renderToCache_ = true;
  screenPage_ = true;
  pageLaid_ = false;
  Render(offset, scale);
  screenPage_ = false;
  renderToCache_ = wasToCache;
  return pageLaid_;
}

// Two passes over the same items: alpha alone from the front item to the back one, then colour
// alone from back to front. After an item with a render pass of its own the mask is set again, so
// the next item starts with the mask of the current pass.
void HOMRoom::RenderItemsToCache(ItemList& list, const math::Vec2& offset, float scale) {
  if (list.IsEmpty()) return;
  list.BeginIteration();
  SetColourWrite(kWriteAlpha);
  for (size_t i = list.items.size(); i-- > 0;) {
    HOMItem* item = list.items[i];
    if (!item || !item->IsVisible()) continue;
    item->Render(offset, scale);
    if (item->NeedsRenderPass()) SetColourWrite(kWriteAlpha);
  }
  SetColourWrite(kWriteColour);
  for (size_t i = 0; i < list.items.size(); ++i) {
    HOMItem* item = list.items[i];
    if (!item || !item->IsVisible()) continue;
    item->Render(offset, scale);
    if (item->NeedsRenderPass()) SetColourWrite(kWriteColour);
  }
  // All four channels (1 + 2 + 4 + 8 = 15) must be writable again before anything else draws.
  SetColourWrite(kWriteAll);
  for (HOMItem* item : list.items)
    if (item) item->PreDraw(lastDrawOffset_, lastDrawScale_);
  list.EndIteration();
}

bool HOMRoom::IsDebugDrawOn(uint32_t mask) const {
  HOMStateServices& states = HOMStateServices::Get();
  return (states.DebugDrawMask(states.CurrentState()) & mask) != 0;
}

// The scroll area widened to take in the frame, then cut to the 0 to 1 range: a scroll area from
// 0.1 to 0.8 and a frame from 0.05 to 1.2 give 0.05 to 1.
void HOMRoom::GetVisibleArea(math::Vec2& min, math::Vec2& max) const {
  min = scrollMin_;
  max = scrollMax_;
  math::Vec2 frameMin;
  math::Vec2 frameMax;
  if (frame_ && HOMFrameworkUIServices::Get().GetFrameBounds(frame_, frameMin, frameMax)) {
    min = {std::min(min.x, frameMin.x), std::min(min.y, frameMin.y)};
    max = {std::max(max.x, frameMax.x), std::max(max.y, frameMax.y)};
  }
  min = {std::clamp(min.x, 0.0f, 1.0f), std::clamp(min.y, 0.0f, 1.0f)};
  max = {std::clamp(max.x, 0.0f, 1.0f), std::clamp(max.y, 0.0f, 1.0f)};
}

// Every room drops its cached pictures and reloads its item images. Only a localized room goes on
// to read the scene of the current language, for the item rectangles that differ there.
void HOMRoom::RefreshLocalizedLayers() {
  // A picture may be read again under the name it had.
  layerCache_.Release();
  for (HOMRoomFX* effect : effects_) effect->ReleasePictures();
  const bool localized = roomInfo_ && roomInfo_->localized;
  if (localized) sceneFolder_ = util::ToLower(ui::UIManager::Instance().GetLanguage());
  for (HOMItem* item : items_.items)
    if (item) item->ReloadImage();
  if (!localized) return;
  const size_t slash = roomInfo_->file.find('/');
  // Everything up to the first slash is replaced by the language folder: "en/hall.lua" leaves
  // "hall.lua", and a name without a slash is used whole.
  const std::string rest = slash == std::string::npos ? roomInfo_->file : roomInfo_->file.substr(slash + 1);
  script::StateCache& cache = script::StateCache::Instance();
  // Each state acquired must be released again, so an early return added below this point has to
  // release it too.
  script::LuaState* state = cache.Acquire(ScenePath(sceneFolder_, rest));
  if (!state) return;
  const script::LuaObject layers = script::GetGlobal(state, "Layers");
  if (layers.IsTable()) {
    const int count = layers.GetLength();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = layers.GetByIndex(i);
      if (!entry.IsTable()) continue;
      // The layer's name carries the item's kind; the item goes by the rest.
      std::string itemName, kind, param;
      HOMItemFactory::SplitLayerName(script::ReadString(entry, "Name", ""), itemName, kind, param);
      HOMItem* item = items_.FindByName(itemName);
      if (!item) continue;
      const int32_t x = script::ReadInt(entry, "X", 0);
      const int32_t y = script::ReadInt(entry, "Y", 0);
      const int32_t w = script::ReadInt(entry, "Width", 0);
      const int32_t h = script::ReadInt(entry, "Height", 0);
      // Missing fields read as 0, so an incomplete entry leaves the item's rectangle as it was.
      if (x > 0 && y > 0 && w > 0 && h > 0) item->SetPixelRect(x, y, w, h);
    }
  }
  cache.Release(state);
}

void HOMRoom::RenderOverlay(const math::Vec2& offset, float scale) {
  (void)offset;
  (void)scale;
  if (overlayDrawing_) return;
  overlayDrawing_ = true;
  // Dragged items come with the item states, the editable backgrounds with
  // the background editor.
  overlayDrawing_ = false;
}

void HOMRoom::RenderRoomDebug(const math::Vec2& offset, float scale) {
  if (roomInfo_) FontManager::Printf({0.01f, 0.1f}, "Current room: %s", roomInfo_->file.c_str());
  for (HOMItem* item : items_.items)
    if (item) item->DrawDebug(offset, scale, item == debugItem_);
}

}  // namespace hom

/*
 * Runs the map screen: it loads a map's room, tracks the area under the pointer and leaves when an
 * area is entered or the back button is released. A release over an area goes to OnAreaClicked,
 * while StartMapFX carries an area through the zoom and OnMapFXDone then goes to its start room.
 * While that effect runs IsMapBusy is true, which blocks OnBack and keeps IsTransitionBusy true.
 * Enter and Exit must pair, as one pops the cursor lock the other pushed.
 */
#include "hom/state/hom_map_state.h"

#include "app/input_mouse.h"
#include "base/log.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/map_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {
constexpr int32_t kMapCursorLock = 4;
}

HOMMapState::HOMMapState(camera::AbstractCamera* camera, const std::string& uiFile) : HOMGameState(camera, uiFile) {}

bool HOMMapState::Enter() {
  // uiPending_ starts true and is cleared here, so the widgets are looked up on the first entry
  // and locationText is reused afterwards. Without a panel it stays unset, which OnHoverArea
  // allows for.
  if (uiPending_) {
    uiPending_ = false;
    ui::UIWidget* panel = GetPanels().empty() ? nullptr : GetPanels().front();
    if (panel) {
      if (ui::UIWidget* back = panel->FindChild("back_btn"))
        back->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this] { OnBack(); }));
      locationText = panel->FindChild("location_text");
      if (locationText) locationText->SetText("");
    }
    OnUIHooked(panel);
    if (!preview) {
      preview = CreatePreview();
      if (preview && panel) preview->Attach(panel);
    }
  }
  const bool entered = HOMGameState::Enter();
  HOMMapData* maps = HOMMapData::Instance();
  pendingMap = maps ? maps->GetCurrentMap() : nullptr;
  Refresh(false);
  // The zoom into the area last chosen is over: the map opens whole again.
  if (ResetsViewOnRefresh() && !(mapFX_ && mapFX_->IsRunning())) ResetView();
  HOMInteractionManager::Instance().PushCursorLock(kMapCursorLock);
  leaving = false;
  return entered;
}

bool HOMMapState::Exit() {
  RemoveEffectItems();
  HOMInteractionManager::Instance().PopCursorLock(kMapCursorLock);
  return HOMGameState::Exit();
}

bool HOMMapState::ChangeRoom(const std::string& name) {
  HOMMapData* maps = HOMMapData::Instance();
  MapInfo* map = maps ? maps->Find(name) : nullptr;
  if (!map) {
    LOG(MSG_WARNING) << "Warning: Could not load map " << name << " !!";
    return false;
  }
  // Asking again for the map already held with its room skips the reload and goes straight to
  // Refresh(true).
  if (map != currentMap || !room_) {
    currentMap = map;
    HOMRoomCache& cache = HOMRoomCache::Instance();
    if (room_) cache.ReleaseRoom(room_);
    room_ = cache.AcquireRoom(this, false);
    if (!room_->Load(map->room)) return false;
    room_->Activate();
  }
  Refresh(true);
  return true;
}

// The result is the room held afterwards, not a sign of success: a null map or an unknown name
// gives the room that was there before.
HOMRoom* HOMMapState::LoadMap(MapInfo* map) {
  if (map) ChangeRoom(map->name);
  return room_;
}

void HOMMapState::OnBack() {
  if (IsMapBusy()) return;
  ProfileInfo* profile = HOMProfileData::Instance().GetCurrent();
  SubGameInfo* subgame = profile ? profile->GetActive() : nullptr;
  if (!subgame) return;
  // The current room wins; with currentRoom empty and previousRoom "hall" the target is "hall".
  const std::string target = !subgame->currentRoom.empty() ? subgame->currentRoom : subgame->previousRoom;
  if (target.empty()) return;
  leaving = true;
  GoToRoom(target);
}

void HOMMapState::TickContent(float dt, bool flag) {
  (void)flag;
  HOMMapObj::Tick(dt);
  if (mapFX_) mapFX_->Tick(dt);
}

bool HOMMapState::StartMapFX(const math::Vec2& target, float endZoom, MapAreaInfo* data) {
  if (!data || !room_ || (mapFX_ && mapFX_->IsRunning())) return false;
  mapFX_.reset(HOMMapFX::Create(GetMapFXName(), this));
  if (!mapFX_) return false;
  // The area travels as an integer and OnMapFXDone turns it back into a pointer, so the record
  // must outlive the effect.
  mapFX_->Start(target, endZoom, &OnMapFXDone, reinterpret_cast<intptr_t>(data));
  return mapFX_->IsRunning();
}

void HOMMapState::OnMapFXDone(HOMMapFXHost* host, intptr_t area) {
  auto* self = static_cast<HOMMapState*>(host);
  auto* info = reinterpret_cast<MapAreaInfo*>(area);
  if (self && info) self->GoToRoom(info->startRoom.Resolve());
}

math::Scrolling* HOMMapState::GetMapView() { return room_; }

bool HOMMapState::IsMapBusy() { return HOMMapObj::IsMapBusy() || (mapFX_ && mapFX_->IsRunning()); }

bool HOMMapState::RenderScene() {
  const bool drawn = HOMGameState::RenderScene();
  if (drawn) RenderUnder(math::Vec2(0.0f, 0.0f), 1.0f);
  return drawn;
}

bool HOMMapState::RenderOverlay() {
  const bool drawn = HOMGameState::RenderOverlay();
  if (drawn) RenderOver(math::Vec2(0.0f, 0.0f), 1.0f);
  return drawn;
}

bool HOMMapState::IsTransitionBusy() { return IsMapBusy() || HOMGameState::IsTransitionBusy(); }

void HOMMapState::OnRoomMouseDown() { UpdateHover(GetPointerPosition(), false); }

void HOMMapState::OnRoomMouseUp() {
  // The hover is brought up to date first, so the click counts for the area under the pointer at
  // release, not at press.
  UpdateHover(GetPointerPosition(), false);
  if (hoverIndex >= 0 && hoverIndex < static_cast<int32_t>(areas.size()))
    OnAreaClicked(areas[static_cast<size_t>(hoverIndex)]);
}

void HOMMapState::OnHoverArea(MapAreaRecord* record, HOMItem* item) {
  HOMMapObj::OnHoverArea(record, item);
  if (!locationText) return;
  std::string text;
  if (record && record->state != MapAreaRecord::kHidden && record->area) {
    // If the locked or active text resolves to nothing, the item's description stands in. With no
    // record or a hidden one the text stays empty, which clears the line.
    text = record->state == MapAreaRecord::kLocked ? record->area->lockedText.Resolve()
                                                   : record->area->activeText.Resolve();
    if (text.empty() && item) text = item->GetDescription();
  }
  locationText->SetText(text);
}

}  // namespace hom

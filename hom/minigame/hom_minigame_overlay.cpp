/*
 * Shows a minigame as an overlay by passing opening, time, drawing and input on to the holder it
 * owns. OpenMinigame has to succeed before Open, since Open takes the name and the default
 * animation and background from what the holder loaded. While the overlay stands open and still,
 * Tick runs the holder and picks up its wish to close; Close then deactivates the holder before
 * the base class plays the closing animation. Queries go through the holder to its minigame or
 * room and have a fixed answer for when either is null.
 */
#include "hom/minigame/hom_minigame_overlay.h"

#include "base/log.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "hom/overlay/hom_shadow.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

HOMMinigameOverlay::HOMMinigameOverlay(HOMRoom* parent, bool developer) : HOMOverlay("minigame_generic", nullptr) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  holder_ = policy ? policy->NewMinigameHolder(parent) : nullptr;
  // Without a game's holder the framework's runs the minigame.
  if (!holder_) holder_ = new HOMMinigameHolder(parent);
  // The holder points back at this overlay without owning it. The destructor deletes the holder
  // first, so the pointer stays valid for the holder's whole life.
  holder_->overlay = this;
  holder_->developerOpen = developer;
  type = kTypeMinigame;
}

HOMMinigameOverlay::~HOMMinigameOverlay() {
  delete holder_;
  holder_ = nullptr;
}

bool HOMMinigameOverlay::OpenMinigame(const std::string& name, bool openEditor) {
  if (!holder_ || !holder_->OpenMinigame(name)) return false;
  HOMMinigameBase* minigame = holder_->GetMinigame();
  if (!minigame) return false;
  if (openEditor) minigame->editorPending = true;
  math::Vec2 min, max;
  minigame->GetArea(min, max);
  // The area's corners become a place and a size: corners (200, 100) and (824, 668) give position
  // (200, 100) and scale (624, 568). On the failing paths above, both keep their earlier values.
  position = min;
  scale = max - min;
  return true;
}

bool HOMMinigameOverlay::IsRoomChanged() const {
  HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
  return room && room->IsChanged();
}

// The coordinates are handed to the room before the answer is decided, so they may have been
// written even when the result is false. Use them only after true.
bool HOMMinigameOverlay::TakeOpaqueArea(const void* below, int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
  if (!room) return false;
  // Taken every frame, so that an area of a frame the overlay moved in is
  // never given for a later one.
  const bool taken = room->TakeOpaqueArea(x0, y0, x1, y1);
  // A minigame played in the room itself hides nothing of it.
  if (room == below) return false;
  return taken && opened && !IsAnimating() && !GetAnimation();
}

bool HOMMinigameOverlay::IsSuspended() {
  HOMMinigameBase* minigame = holder_ ? holder_->GetMinigame() : nullptr;
  return minigame && minigame->IsFullScreen();
}

bool HOMMinigameOverlay::IsModal() {
  HOMMinigameBase* minigame = holder_ ? holder_->GetMinigame() : nullptr;
  // Without a minigame the overlay counts as modal; only a minigame that declares itself
  // click-through lifts this.
  return !minigame || !minigame->IsClickThrough();
}

bool HOMMinigameOverlay::OpensAtOnce() {
  HOMMinigameBase* minigame = holder_ ? holder_->GetMinigame() : nullptr;
  if (minigame && (minigame->closing || minigame->over)) return true;
  HOMRoom* room = holder_ ? holder_->GetRoom() : nullptr;
  HOMRoom* above = room ? room->GetLinkedRoomAbove() : nullptr;
  return above && above->PassesInput();
}

// False in just one case: the holder has no parent room, and its room is linked to a room above.
// With a parent room, or without a link, the overlay may be deleted after closing.
bool HOMMinigameOverlay::DeleteOnClose() {
  if (!holder_) return true;
  HOMRoom* room = holder_->GetRoom();
  const bool ownRoom = room && room != holder_->GetParentRoom();
  return !(ownRoom && room->GetLinkedRoomAbove() && !holder_->GetParentRoom());
}

bool HOMMinigameOverlay::AllowsHUD() {
  HOMMinigameBase* minigame = holder_ ? holder_->GetMinigame() : nullptr;
  return minigame && minigame->IsCloseUp();
}

void HOMMinigameOverlay::Open(const std::string& openAnim, const std::string& background) {
  std::string anim = openAnim;
  // A name given by the caller wins; the holder's animation and the data's shadowFX only fill in
  // for empty strings.
  if (anim.empty() && holder_) anim = holder_->GetOpenAnim();
  std::string shadow = background;
  if (shadow.empty() && holder_ && holder_->GetData()) shadow = holder_->GetData()->shadowFX;
  if (holder_) holder_->Activate();
  if (holder_ && holder_->GetData()) SetName(holder_->GetData()->name);
  // Comes after Activate here and after Deactivate in Close, so the inventory is laid out with the
  // holder already in its new state.
  if (HOMInventory* inventory = HOMInventory::Instance()) inventory->Relayout(false, true);
  HOMOverlay::Open(anim, shadow);
}

void HOMMinigameOverlay::Close(const std::string& closeAnimName) {
  std::string anim = closeAnimName;
  // Asked for before Deactivate, while the holder is still active.
  if (anim.empty() && holder_) anim = holder_->GetCloseAnim();
  if (holder_) {
    holder_->Deactivate();
    // A closing overlay's holder takes no more queued clicks.
    HOMInteractionQueue::Instance().RemoveHolderEntry(holder_);
  }
  if (HOMInventory* inventory = HOMInventory::Instance()) inventory->Relayout(false, true);
  HOMOverlay::Close(anim);
}

void HOMMinigameOverlay::Tick(float dt) {
  if (!holder_ || IsAnimating() || !opened || closeRequested || finished) {
    // The minigame waits; its room keeps its state current.
    if (holder_ && holder_->GetRoom()) holder_->GetRoom()->Tick(0.0f);
    HOMOverlay::Tick(dt);
    return;
  }
  HOMOverlay::Tick(dt);
  holder_->Tick(dt);
  // The flag is only ever raised here, never cleared. From the next frame on it sends Tick into
  // the waiting branch above, so the minigame gets no more time once it has asked to close.
  if (holder_->IsCloseRequested()) closeRequested = true;
}

void HOMMinigameOverlay::RenderBackground(const math::Vec2& offset, const math::Vec2& scaleIn) {
  // Only a HOMFadeToBlack is skipped; other backgrounds are still drawn, and so is the darkening
  // while an animation is set.
  if (!GetAnimation() && IsSuspended() && dynamic_cast<HOMFadeToBlack*>(GetBackground())) return;
  HOMOverlay::RenderBackground(offset, scaleIn);
}

void HOMMinigameOverlay::Render(const math::Vec2& offset, const math::Vec2& scaleIn) {
  // True means the animation has drawn the overlay itself, so drawing the holder as well would
  // show it twice.
  if (RenderAnimation(offset, scaleIn)) return;
  if (!holder_ || !holder_->GetMinigame()) return;
  HOMRoom* room = holder_->GetRoom();
  const bool ownRoom = room && room != holder_->GetParentRoom();
  // A minigame played in the parent room normally finds that room already drawn below it. When it
  // is full-screen nothing below is drawn, so the room has to be drawn from here.
  const bool renderRoom = ownRoom || IsSuspended();
  HOMOverlayAnim* anim = GetAnimation();
  holder_->Render(offset, scaleIn.x, renderRoom, anim && anim->capturing);
}

void HOMMinigameOverlay::RenderOverlay(const math::Vec2& offset, const math::Vec2& scaleIn) {
  if (HOMMinigameBase* minigame = holder_ ? holder_->GetMinigame() : nullptr) minigame->RenderTop(offset, scaleIn.x);
}

// The room pass comes first so that the item animation's overlay lands on top of it. The
// minigame's own RenderTop is called from RenderOverlay, not from here.
void HOMMinigameOverlay::RenderTop(const math::Vec2& offset, const math::Vec2& scaleIn) {
  if (!holder_) return;
  holder_->RenderRoom(offset, scaleIn.x);
  if (HOMMinigameBase* minigame = holder_->GetMinigame()) minigame->RenderAnimOverlay(offset, scaleIn.x);
}

bool HOMMinigameOverlay::OnKey(const input::KeyState& key) { return holder_ && holder_->OnKey(key); }

bool HOMMinigameOverlay::OnPointerClick(int32_t index, const math::Vec2& position, bool secondary) {
  return holder_ && holder_->OnAltClick(index, position, secondary);
}

bool HOMMinigameOverlay::OnSceneClick(const math::Vec2& position, bool secondary) {
  return holder_ && holder_->OnClick(position, secondary);
}

bool HOMMinigameOverlay::OnUIClick(const math::Vec2& position, bool secondary) {
  return holder_ && holder_->OnUIClick(position, secondary);
}

bool HOMMinigameOverlay::OnMouseMove(float x, float y) { return holder_ && holder_->OnHover(0, math::Vec2{x, y}); }

int32_t HOMMinigameOverlay::OnHint(int32_t value) {
  return holder_ ? holder_->Hint(value) : HOMMinigameHolder::kHintNotHere;
}

bool HOMMinigameOverlay::OnSparkle() { return holder_ && holder_->RoomHint(); }

// A minigame that is simply being played does not make the overlay busy; a pending close, a
// running animation or one of the OpensAtOnce cases does.
bool HOMMinigameOverlay::IsBusy() {
  HOMMinigameBase* minigame = holder_ ? holder_->GetMinigame() : nullptr;
  return closeRequested || OpensAtOnce() || IsAnimating() || (minigame && minigame->closing);
}

void HOMMinigameOverlay::DebugPrint() {
  HOMOverlay::DebugPrint();
  if (!holder_) return;
  if (const MinigameInfo* data = holder_->GetData()) LOG(MSG_COMMENT) << "    Minigame Data : " << data->name;
  if (HOMRoom* room = holder_->GetRoom()) {
    LOG(MSG_COMMENT) << "    Minigame Room Data :";
    room->DumpDebug();
  }
}

}  // namespace hom

#include "hom/play/item/hom_item_render_helper.h"

namespace hom {

HOMItemRenderHelper::HOMItemRenderHelper(HOMRoom* room) : HOMItem(room) {
  SavesState = false;
  RestoresState = false;
}

HOMItemRenderHelper::~HOMItemRenderHelper() {
  if (!released) Release();
}

void HOMItemRenderHelper::ClearTargets() {
  tickCallback = nullptr;
  tickOwner = nullptr;
  drawCallback = nullptr;
  drawOwner = nullptr;
  releaseCallback = nullptr;
  releaseOwner = nullptr;
}

void HOMItemRenderHelper::Release() {
  released = true;
  if (releaseCallback) releaseCallback(this, releaseOwner);
}

void HOMItemRenderHelper::Tick(float dt) {
  HOMItem::Tick(dt);
  if (released) return;
  if (tickCallback) tickCallback(this, dt, tickOwner);
  if (Deleted) Release();
}

void HOMItemRenderHelper::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!drawCallback) return;
  // The owner draws relative to the item's place; the place is the item's
  // own again afterwards, also when the callback throws.
  struct Restore {
    math::Vec2& position;
    math::Vec2 saved;
    ~Restore() { position = saved; }
  } restore{Position, Position};
  Position = drawPos;
  drawCallback(this, offset, zoom, drawOwner);
}

}  // namespace hom

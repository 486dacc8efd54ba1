/*
 * Drives a room item that trails the pointer while a minigame runs, and joins that behaviour to
 * two kinds of minigame UI. Both UIs call their base class first on activation and on each tick,
 * then hand over to HOMZoomUIObj. Init sorts the room's zoom items and may leave mouseLayer null,
 * in which case Tick does nothing. Otherwise Tick waits for the holder to become active, puts the
 * layer at the pointer at once, and from then on moves it at limited speed until the minigame is
 * over.
 */
#include "hom/minigame/ui/hom_minigame_zoom_ui.h"

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The mouse layer's speed, in the room's position units a second.
constexpr float kLayerSpeed = 3.0f;

}  // namespace

void HOMZoomUIObj::Init(HOMMinigameUIBase* owner) {
  ui = owner;
  mouseLayer = nullptr;
  started = false;
  zoomItems.clear();
  if (!ui || !ui->room) return;
  HOMRoom* room = ui->room;
  std::vector<HOMItem*> found;
  for (HOMItem* item : room->GetItems().items)
    if (item && item->GetTypeName() == "zoom") found.push_back(item);
  if (found.empty()) {
    LOG(MSG_BADDATA) << "No zoom item layers were found in room '" << room->GetName() << "' !!";
    return;
  }
  for (HOMItem* item : found) {
    // Non-passive items may come in any number, but only the first passive one is taken; later
    // ones are logged and left untouched.
    if (!ItemStateIsPassive(item)) {
      item->SetActive(true);
      zoomItems.push_back(item);
    } else if (!mouseLayer) {
      mouseLayer = item;
      item->SetActive(false);
      zoomItems.push_back(item);
    } else {
      LOG(MSG_BADDATA) << "More than one mouse zoom layer found in room '" << room->GetName() << "' !!";
    }
  }
}

void HOMZoomUIObj::Tick(float dt) {
  if (!ui || !mouseLayer) return;
  HOMMinigameBase* minigame = ui->minigame;
  if (!minigame) return;
  bool first = false;
  if (!started) {
    // Until the holder is active, started stays false, so the jump to the pointer is put off
    // rather than lost.
    if (!ui->holder || !ui->holder->IsActive()) return;
    started = true;
    first = true;
  } else if (minigame->over) {
    return;
  }
  math::Vec2 min;
  math::Vec2 max;
  minigame->GetArea(min, max);
  min = min + minigame->renderOffset;
  max = max + minigame->renderOffset;
  const math::Vec2 half = mouseLayer->Size * 0.5f;
  // Limits apply to the layer's centre. With an area from 0 to 0.5 and a layer 0.2 wide, the
  // centre stays within 0.1 to 0.4 and the position within 0 to 0.3.
  if (!minigame->IsFullScreen()) {
    min = min + half;
    max = max - half;
  }
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  // A layer larger than the area would turn the limits round, which std::clamp does not allow; the
  // inner max pins it to the minimum instead.
  const math::Vec2 clamped(std::clamp(pointer.x, min.x, std::max(min.x, max.x)),
                           std::clamp(pointer.y, min.y, std::max(min.y, max.y)));
  target = clamped - half;
  if (first) {
    mouseLayer->SetPosition(target, false);
    return;
  }
  const math::Vec2 delta = target - mouseLayer->Position;
  const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y);
  const float step = kLayerSpeed * dt;
  // At dt 0.02 the step is 0.06, so a distance of 0.3 is covered by a fifth. The zero test avoids
  // dividing by zero when dt is 0 too.
  if (distance >= step && distance > 0.0f)
    mouseLayer->SetPosition(mouseLayer->Position + delta * (step / distance), false);
  else mouseLayer->SetPosition(target, false);
}

HOMMinigameUIBase* HOMZoomUI::Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMZoomUI(room, panel); }

void HOMZoomUI::Activate() {
  HOMGenUI::Activate();
  HOMZoomUIObj::Init(this);
}

void HOMZoomUI::Tick(float dt) {
  HOMGenUI::Tick(dt);
  HOMZoomUIObj::Tick(dt);
}

HOMMinigameUIBase* HOMZoomHOUI::Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMZoomHOUI(room, panel); }

void HOMZoomHOUI::Activate() {
  HOMHOUI::Activate();
  HOMZoomUIObj::Init(this);
}

void HOMZoomHOUI::Tick(float dt) {
  HOMHOUI::Tick(dt);
  HOMZoomUIObj::Tick(dt);
}

}  // namespace hom

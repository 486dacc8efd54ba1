/*
 * Polls the mouse once per tick and turns what it finds into enter, click and leave calls to the
 * owner. SetTarget binds the handle and loads its pictures; from then on each tick copies the
 * target's place and size, tests the pointer and picks the picture that Draw shows. The flags for
 * pointer inside and button pressed carry the state from one tick to the next.
 */
#include "hom/play/item/hom_item_manipulator.h"

#include "app/input_mouse.h"
#include "base/log.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/item/hom_item_room.h"

namespace hom {

HOMItemManipulator::HOMItemManipulator(HOMRoom* room) : HOMItem(room) {}

HOMItemManipulator::~HOMItemManipulator() {
  normalSprite.Release();
  hoverSprite.Release();
  pressedSprite.Release();
}

void HOMItemManipulator::ResetHandle() {
  target = nullptr;
  callback = nullptr;
  userValue = 0;
  inside = false;
  pressed = false;
}

void HOMItemManipulator::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                              int32_t width, int32_t height, int32_t layer, const std::string& param) {
  ResetHandle();
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  SetActive(true);
}

void HOMItemManipulator::SetTarget(HOMItem* newTarget, Callback newCallback, intptr_t newUserValue) {
  target = newTarget;
  callback = newCallback;
  userValue = newUserValue;
  // A null target still replaces the callback and value, but leaves pictures and layer as they
  // were.
  if (!target) return;
  std::string normal, hover, press;
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) policy->GetManipulatorImages(target, normal, hover, press);
  normalSprite.Load(normal, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  hoverSprite.Load(hover, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  pressedSprite.Load(press, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // Only the normal picture gets a mask, since hits are tested against it whichever picture is
  // showing.
  if (normalSprite.HasImage()) normalSprite.BuildMask();
  currentSprite = &normalSprite;
  SetLayer(target->Layer - 1, false);
  // The layer has just changed, so the room's items need sorting again.
  if (target->Room) ItemRooms().SortItemsLater(target->Room);
}

void HOMItemManipulator::Tell(int32_t event) {
  if (callback) callback(this, event, userValue);
}

void HOMItemManipulator::Tick(float dt) {
  HOMItem::Tick(dt);
  // Hiding the handle drops its target without a kLeft call; SetTarget must be called again before
  // it follows anything.
  if (!IsVisible()) {
    target = nullptr;
    inside = false;
    pressed = false;
    return;
  }
  if (target) {
    Position = target->GetWorldPosition(true);
    Size = target->Size;
  }
  input::Mouse& mouse = input::Mouse::Instance();
  const math::Vec2 pointer = mouse.GetPosition(0);
  normalSprite.pos = Position;
  normalSprite.size = Size;
  // The mask has to match the place and size just copied, or the test below would use those of the
  // last tick.
  normalSprite.RebuildMask();
  const bool hit = normalSprite.HasImage() && normalSprite.HitTest(pointer, false, 0.0f);
  if (hit) {
    if (!inside) {
      LOG(MSG_COMMENT) << "mouseinside";
      Tell(kEntered);
    }
    HOMSysOpt* policy = HOMSysOpt::Instance();
    const int32_t button = (!policy || policy->UsesFirstButton()) ? 0 : 1;
    if (mouse.GetPointer(0).buttons[button].down) {
      if (pressedSprite.HasImage()) currentSprite = &pressedSprite;
      pressed = true;
      LOG(MSG_COMMENT) << "mousedown";
    } else {
      if (pressed) {
        LOG(MSG_COMMENT) << "mouseclick";
        pressed = false;
        // The rest of the tick still uses the handle's members, so the callback must not delete
        // the handle.
        Tell(kClicked);
      }
      if (hoverSprite.HasImage()) currentSprite = &hoverSprite;
    }
    inside = true;
  } else {
    if (inside) {
      LOG(MSG_COMMENT) << "mouseout";
      Tell(kLeft);
    }
    currentSprite = &normalSprite;
    inside = false;
    // Leaving with the button down cancels the press, so letting go outside is no click.
    pressed = false;
  }
  currentSprite->Tick(dt);
}

void HOMItemManipulator::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (!IsVisible() || !currentSprite->HasImage()) return;
  math::Vec2 imageSize;
  currentSprite->GetImageSize(imageSize, 1.0f);
  // Centres the picture in the item, then scales. With drawPos 200, offset 50, Size 100, picture
  // 40 and zoom 2, x is (150 + 30) * 2 = 360 and the drawn width 80.
  currentSprite->pos = ((drawPos - offset) + (Size - imageSize) * 0.5f) * zoom;
  currentSprite->size = imageSize * zoom;
  currentSprite->Draw();
}

bool HOMItemManipulator::HitTest(const math::Vec2& point) {
  if (HasHotspot()) return HOMItem::HitTest(point);
  if (!IsVisible()) return false;
  normalSprite.pos = Position;
  normalSprite.size = Size;
  // Unlike the test in Tick, this one allows the click tolerance.
  return normalSprite.HasImage() && normalSprite.HitTest(point, false, GetClickTolerance());
}

}  // namespace hom

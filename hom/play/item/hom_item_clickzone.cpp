/*
 * Fits an undrawn click rectangle to the part of the room on screen. A new anchor, resolved links
 * or a room still loading only set layoutPending, and the next Tick runs Layout; a screen change
 * runs it directly. Layout cuts the viewport to the room's view bounds, stretches the size, then
 * places the zone. The mask variant narrows the inherited rectangle test with a picture's mask.
 */
#include "hom/play/item/hom_item_clickzone.h"

#include <algorithm>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "core/string_util.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item_room.h"

namespace hom {

namespace {

struct AnchorName {
  const char* name;
  int32_t code;
};

constexpr AnchorName kAnchors[] = {
    {"topleft", HOMItemClickZone::kTopLeft},       {"topright", HOMItemClickZone::kTopRight},
    {"top", HOMItemClickZone::kTop},               {"left", HOMItemClickZone::kLeft},
    {"center", HOMItemClickZone::kCenter},         {"right", HOMItemClickZone::kRight},
    {"bottomleft", HOMItemClickZone::kBottomLeft}, {"bottomright", HOMItemClickZone::kBottomRight},
    {"bottom", HOMItemClickZone::kBottom},
};

}  // namespace

HOMItemClickZone::HOMItemClickZone(HOMRoom* room) : HOMItem(room) {
  GameApp::ScreenChanged().Subscribe(this, &OnScreenChanged);
}

// The subscription holds a raw pointer to this zone, so it must end here, or a later screen change
// would call Layout on a destroyed object.
HOMItemClickZone::~HOMItemClickZone() { GameApp::ScreenChanged().Unsubscribe(this); }

void HOMItemClickZone::OnScreenChanged(GameApp* app, void* owner, intptr_t value) {
  (void)app;
  (void)value;
  static_cast<HOMItemClickZone*>(owner)->Layout();
}

int32_t HOMItemClickZone::AnchorCode(const std::string& name) {
  for (const AnchorName& a : kAnchors)
    if (util::EqualsNoCase(name, a.name)) return a.code;
  return kNone;
}

void HOMItemClickZone::Init(const std::string& name, const std::string& image, int32_t x, int32_t y,
                            int32_t width, int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  if (Info) {
    fillWidth = Info->properties.HasFlag("FillW");
    fillHeight = Info->properties.HasFlag("FillH");
  }
  // The first text that is not empty wins: parameter, image, then name. SetImage only marks the
  // layout as pending, so the fill flags read above are in place when it runs.
  SetImage(!param.empty() ? param : !image.empty() ? image : Name);
}

void HOMItemClickZone::SetImage(const std::string& name) {
  // The name is the anchor, not a picture: it is not kept as the image.
  anchor = AnchorCode(name);
  layoutPending = true;
}

void HOMItemClickZone::Tick(float dt) {
  if (layoutPending) {
    // Cleared before the call, because Layout sets the flag again while the room is loading;
    // clearing it afterwards would lose that retry.
    layoutPending = false;
    Layout();
  }
  HOMItem::Tick(dt);
}

void HOMItemClickZone::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  (void)offset;
  (void)zoom;
}

void HOMItemClickZone::Layout() {
  if (!Room) return;
  HOMItemRoomCalls& rooms = ItemRooms();
  if (rooms.IsLoading(Room)) {
    layoutPending = true;
    return;
  }
  WindowHandler* handler = WindowHandler::Current();
  if (!handler) return;
  float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
  handler->GetViewportRect(left, top, right, bottom);
  math::Vec2 viewMin, viewMax;
  if (rooms.ViewBounds(Room, viewMin, viewMax)) {
    left = std::max(left, viewMin.x);
    top = std::max(top, viewMin.y);
    right = std::min(right, viewMax.x);
    bottom = std::min(bottom, viewMax.y);
  }
  // The size comes first, since the right, bottom and centred positions below are computed from
  // it.
  if (fillWidth) Size.x = right - left;
  if (fillHeight) Size.y = bottom - top;
  // A zone without an anchor keeps its position but has still been stretched.
  if (anchor == kNone) return;
  math::Vec2 at;
  switch (anchor) {
    case kTopLeft:
    case kLeft:
    case kBottomLeft:
      at.x = left;
      break;
    case kTopRight:
    case kRight:
    case kBottomRight:
      at.x = right - Size.x;
      break;
    // Covers top, center and bottom. With left 0.1, right 0.9 and a width of 0.2, x becomes 0.4; a
    // right anchor would give 0.7.
    default:
      at.x = (left + right - Size.x) * 0.5f;
      break;
  }
  switch (anchor) {
    case kTopLeft:
    case kTopRight:
    case kTop:
      at.y = top;
      break;
    case kBottomLeft:
    case kBottomRight:
    case kBottom:
      at.y = bottom - Size.y;
      break;
    // Covers left, center and right, the anchors that name no vertical edge.
    default:
      at.y = (top + bottom - Size.y) * 0.5f;
      break;
  }
  Position = at;
}

// ---- the click mask

HOMItemClickMask::~HOMItemClickMask() { mask.Release(); }

bool HOMItemClickMask::Setup(const std::string& name, const std::string& maskName, const math::Vec2& position,
                             int32_t layer, const std::string& image) {
  mask.Load(maskName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!mask.HasImage()) return false;
  if (!mask.mask) mask.BuildMask();
  math::Vec2 size;
  mask.GetImageSize(size, 1.0f);
  InitFromFractions(name, image, position, size, layer, std::string());
  // Cleared after the initialisation, because Init can turn the fills on from the layer's flags,
  // and a stretch would replace the picture's size.
  fillWidth = false;
  fillHeight = false;
  return true;
}

bool HOMItemClickMask::HitTest(const math::Vec2& point) {
  if (!mask.HasImage()) return false;
  // The rectangle test comes first and spares the mask work for points outside it.
  if (!HOMItem::HitTest(point)) return false;
  // Layout moves the item and not the sprite, so the sprite is brought into line before its mask
  // is tested.
  mask.pos = Position;
  mask.size = Size;
  mask.RebuildMask();
  return mask.HitTest(point, false, GetClickTolerance());
}

}  // namespace hom

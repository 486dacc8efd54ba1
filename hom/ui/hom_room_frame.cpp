/*
 * Lays out and draws a decorated border around a room's view, and provides the exit item that can
 * sit on it. CreateFrameForRoom makes the frame, lets Setup pick a layer and load the record's
 * pictures, then adds a HOMRoomFrameItem to the room; that item forwards the room's Tick and Draw
 * to the frame. Layout is kept in screen fractions and turned into draw coordinates by offset and
 * scale at the last moment. The frame and its item point at each other, so DeleteFrameOfRoom must
 * cut that link before the frame is deleted.
 */
#include "hom/ui/hom_room_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/item/hom_item_clickzone.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"

namespace hom {

namespace {

// Loops over tiles stop this short of their end, so a tile that ends on
// the edge up to rounding is not drawn again past it.
constexpr float kLoopSlack = 0.00001f;

// Record offsets are pixels, the layout uses fractions: 10 pixels on a screen 1000 wide become
// 0.01. A size of zero counts as 1 to avoid dividing by it.
math::Vec2 PixelsToView(int32_t x, int32_t y) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = m.width > 0 ? static_cast<float>(m.width) : 1.0f;
  const float h = m.height > 0 ? static_cast<float>(m.height) : 1.0f;
  return {static_cast<float>(x) / w, static_cast<float>(y) / h};
}

// A parameter made only of an optional sign and digits, read as a layer.
bool ReadLayer(const std::string& text, int32_t& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return false;
  // Clamped before the narrowing cast, because long can be wider than 32 bits. When no number is
  // read, out is untouched and the caller's layer stands.
  out = static_cast<int32_t>(std::clamp<long>(value, std::numeric_limits<int32_t>::min() + 1,
                                              std::numeric_limits<int32_t>::max()));
  return true;
}

// The tile length that repeats a whole number of times over the span: a
// tile longer than the span covers all of it.
float FitTile(float tile, float span) {
  if (tile <= 0.0f || span <= 0.0f) return tile;
  // A tile of 0.3 over a span of 1.0 fits 3 times and is stretched to 0.3333; a tile of 1.5 fits 0
  // times and becomes 1.0. Lengths of zero or less are passed through, and Render skips such
  // tiles.
  const float n = std::floor(span / tile);
  return n > 0.0f ? span / n : span;
}

}  // namespace

HOMRoomFrame::HOMRoomFrame(HOMRoom* room) : room_(room) {}

HOMRoomFrame::~HOMRoomFrame() = default;

HOMItem* HOMRoomFrame::GetExitItem() const {
  // The item registry's removal event is not wired to frames; an exit item
  // that left the room's list is treated as gone.
  if (!exit_ || !room_ || !room_->GetItems().Contains(exit_)) return nullptr;
  return exit_;
}

// The layer comes from the first source that applies: a "framemarker" item in the room, the
// bracket parameter as an item name, the parameter as a number, then the record's default. If none
// applies, layer_ keeps its initial -1. The layer is settled before LoadData, so an exit item made
// there has no influence on it.
bool HOMRoomFrame::Setup(const std::string& frameName) {
  if (frameName.empty() || !room_) return false;
  bool marked = false;
  for (HOMItem* item : room_->GetItems().items) {
    if (!item || item->GetTypeName() != "framemarker") continue;
    // The frame takes the marker's own layer, whereas an item named in the parameter puts the
    // frame one layer below itself.
    layer_ = item->Layer;
    item->SaveState();
    marked = true;
    break;
  }
  std::string name;
  std::string param;
  util::SplitBracket(frameName, name, param, '[', ']');
  if (!marked && !param.empty()) {
    if (HOMItem* item = room_->FindItem(param)) layer_ = item->Layer - 1;
    else ReadLayer(param, layer_);
  }
  RoomFrameData* table = RoomFrameData::Instance();
  info_ = table ? table->Find(name) : nullptr;
  if (!info_) return false;
  if (!marked && param.empty() && !info_->defaultLayer.empty())
    SetDefaultLayer(util::EqualsNoCase(info_->defaultLayer, "bottom"));
  LoadData();
  return true;
}

// With items on layers 5 and 8 that all count for the bounds, bottom gives 7 and the other choice
// gives 4. A room with no matching item leaves layer_ as it was.
void HOMRoomFrame::SetDefaultLayer(bool bottom) {
  if (!room_) return;
  bool any = false;
  int32_t layer = 0;
  for (HOMItem* item : room_->GetItems().items) {
    // The frame's own item must not take part, or the result would depend on the layer it already
    // has.
    if (!item || item == frameItem_) continue;
    if (bottom && !item->CountsForRoomBounds()) continue;
    if (!any) layer = item->Layer;
    else layer = bottom ? std::max(layer, item->Layer) : std::min(layer, item->Layer);
    any = true;
  }
  if (any) layer_ = layer - 1;
}

// A piece with no name or no image gets size zero, which keeps the tile loops and the layout sums
// from using a stale size.
void HOMRoomFrame::LoadSprite(int32_t piece, const std::string& name) {
  ui::UISprite& sprite = sprites_[piece];
  if (name.empty()) {
    sprite.Release();
    sprite.size = {0.0f, 0.0f};
    return;
  }
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!sprite.HasImage()) {
    sprite.size = {0.0f, 0.0f};
    return;
  }
  sprite.GetImageSize(sprite.size, 1.0f);
}

// The order matters: UpdateBounds needs the border and corner offsets, the tile fitting needs the
// view and the loaded sizes, and CreateExit needs the alignment and the exit picture.
void HOMRoomFrame::LoadData() {
  if (!info_) return;
  corner_ = PixelsToView(info_->cornerOffsetX, info_->cornerOffsetY);
  border_ = PixelsToView(info_->borderX, info_->borderY);
  if (util::EqualsNoCase(info_->exitAlignment, "center")) alignment_ = kAlignCenter;
  else if (util::EqualsNoCase(info_->exitAlignment, "left")) alignment_ = kAlignLeft;
  else alignment_ = kAlignRight;
  UpdateBounds();
  LoadSprite(kTopLeft, info_->topLeft);
  LoadSprite(kTopRight, info_->topRight);
  LoadSprite(kBottomLeft, info_->bottomLeft);
  LoadSprite(kBottomRight, info_->bottomRight);
  LoadSprite(kLeft, info_->left);
  LoadSprite(kRight, info_->right);
  LoadSprite(kTop, info_->top);
  LoadSprite(kBottom, info_->bottom);
  LoadSprite(kMidTop, info_->midTop);
  LoadSprite(kMidBottom, info_->midBottom);
  LoadSprite(kMidLeft, info_->midLeft);
  LoadSprite(kMidRight, info_->midRight);
  LoadSprite(kExit, info_->exitImage);
  LoadSprite(kExitOver, info_->exitOverImage);
  // The span includes the border on both sides. Only the length along the edge is fitted; the
  // thickness of an edge piece stays that of its picture.
  const float spanY = (viewMax_.y - viewMin_.y) + 2.0f * border_.y;
  const float spanX = (viewMax_.x - viewMin_.x) + 2.0f * border_.x;
  for (int32_t piece : {kLeft, kRight}) sprites_[piece].size.y = FitTile(sprites_[piece].size.y, spanY);
  for (int32_t piece : {kTop, kBottom}) sprites_[piece].size.x = FitTile(sprites_[piece].size.x, spanX);
  CreateExit();
}

void HOMRoomFrame::UpdateBounds() {
  if (room_) room_->GetViewBounds(viewMin_, viewMax_);
  outerMin_ = viewMin_;
  outerMax_ = viewMax_;
  // A positive border widens the outer rectangle on both sides: a view from 0 to 1 with a border
  // of 0.02 becomes -0.02 to 1.02. A negative one changes nothing in this step.
  if (border_.x > 0.0f) {
    outerMin_.x -= border_.x;
    outerMax_.x += border_.x;
  }
  if (border_.y > 0.0f) {
    outerMin_.y -= border_.y;
    outerMax_.y += border_.y;
  }
  if (-border_.x > corner_.x) {
    outerMin_.x += border_.x + corner_.x;
    outerMax_.x -= border_.x + corner_.x;
  }
  if (-border_.y > corner_.y) {
    outerMin_.y += border_.y + corner_.y;
    outerMax_.y -= border_.y + corner_.y;
  }
}

bool HOMRoomFrame::HitTest(const math::Vec2& point) {
  math::Vec2 min = viewMin_;
  math::Vec2 max = viewMax_;
  if (border_.x > 0.0f) {
    min.x -= border_.x;
    max.x -= border_.x;
  }
  if (border_.y > 0.0f) {
    min.y += border_.y;
    max.y += border_.y;
  }
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

void HOMRoomFrame::CreateExit() {
  if (!info_ || info_->exitName.empty() || !room_) return;
  // An item of that name already in the room serves as the exit; a click mask is made only when
  // there is none and the exit picture has loaded.
  exit_ = room_->FindItem(info_->exitName);
  // The data check loads no pictures, so it sees no exit made; the record
  // is used all the same.
  if (RoomTestSwitches::roomTest) HOMToolsServices::Get().MarkItemUsed(info_->exitName);
  if (exit_ || !sprites_[kExit].HasImage()) return;
  // The new exit goes one layer below the lowest item, or to -1 in a room without items.
  int32_t lowest = 0;
  bool any = false;
  for (HOMItem* item : room_->GetItems().items) {
    if (!item) continue;
    lowest = any ? std::min(lowest, item->Layer) : item->Layer;
    any = true;
  }
  const math::Vec2 size = sprites_[kExit].size;
  const math::Vec2 offset = PixelsToView(info_->exitOffsetX, info_->exitOffsetY);
  math::Vec2 pos;
  // Centred, a picture 0.1 wide in a view from 0 to 1 starts at 0.45. The record's offset is added
  // after the alignment, and the vertical position is measured from the top of the view.
  if (alignment_ == kAlignCenter) pos.x = (viewMin_.x + viewMax_.x - size.x) * 0.5f;
  else if (alignment_ == kAlignLeft) pos.x = viewMin_.x;
  else pos.x = viewMax_.x - size.x;
  pos.x += offset.x;
  pos.y = viewMin_.y + offset.y;
  auto* mask = new HOMItemClickMask(room_);
  mask->SavesState = false;
  mask->RestoresState = false;
  if (!mask->Setup(info_->exitName, info_->exitImage, pos, lowest - 1, std::string())) {
    LOG(MSG_WARNING) << "Failed to create clickmask '" << info_->exitImage << "' for room frame";
    // The mask has not been added to the room yet, so it is still owned here; exit_ stays null and
    // the frame goes on without an exit.
    delete mask;
    return;
  }
  exit_ = mask;
  mask->SetActive(true);
  if (!mask->IsVisible()) {
    mask->SetVisible(true);
    mask->SaveState();
  }
  // From here on the room's list holds the mask and exit_ merely refers to it. The sort is needed
  // because the mask is added without regard to its layer.
  room_->GetItems().Add(mask);
  room_->SortItemsByLayer(true);
}

void HOMRoomFrame::Clear() {
  if (room_) {
    // The room's hover must not keep pointing at an exit deleted here.
    for (int32_t p = 0; p < HOMRoom::kPointers; ++p)
      if (exit_ && room_->GetHoveredItemAt(p) == exit_) room_->SetHoveredItem(p, nullptr);
    // This also removes an exit that CreateExit found in the room rather than made.
    if (exit_) room_->GetItems().Remove(exit_, true);
    if (second_) room_->GetItems().Remove(second_, true);
  }
  exit_ = nullptr;
  second_ = nullptr;
}

void HOMRoomFrame::Tick(float dt) {
  for (ui::UISprite& sprite : sprites_) sprite.Tick(dt);
}

// Position and size are changed only for the draw call and then restored, since Render reads the
// sizes again as unscaled layout values. For example, x 0.5 with offset 0.25 and scale 2 is drawn
// at 0.5.
void HOMRoomFrame::DrawSprite(ui::UISprite& sprite, const math::Vec2& p, const math::Vec2& offset, float scale) {
  if (!sprite.HasImage()) return;
  const math::Vec2 pos = sprite.pos;
  const math::Vec2 size = sprite.size;
  sprite.pos = {(p.x - offset.x) * scale, (p.y - offset.y) * scale};
  sprite.size = {size.x * scale, size.y * scale};
  sprite.Draw();
  sprite.pos = pos;
  sprite.size = size;
}

void HOMRoomFrame::Render(const math::Vec2& offset, float scale) {
  if (!info_) return;
  const float minx = viewMin_.x, miny = viewMin_.y, maxx = viewMax_.x, maxy = viewMax_.y;
  const float bx = border_.x, by = border_.y, cx = corner_.x, cy = corner_.y;
  // Edge tiles are collected and drawn in batches. The queue is flushed as soon as it is full, so
  // any number of tiles fits.
  auto queue = [&](ui::UISprite& sprite, float x, float y) {
    sprite.angle = 0.0f;
    sprite.colour = 0xFFFFFFFFu;
    queue_.AddAt(&sprite, {x, y});
    if (queue_.GetCount() >= ui::UIObjEdgeQueue::kCapacity) queue_.Flush(offset, scale, false);
  };
  // A tile of no length would never advance its loop.
  ui::UISprite& left = sprites_[kLeft];
  if (left.HasImage() && left.size.y > 0.0f)
    for (float y = miny + left.size.y; y < maxy - kLoopSlack; y += left.size.y) queue(left, minx - bx, y);
  ui::UISprite& right = sprites_[kRight];
  if (right.HasImage() && right.size.y > 0.0f)
    for (float y = miny; y < maxy - kLoopSlack; y += right.size.y) queue(right, maxx - right.size.x + bx, y);
  ui::UISprite& top = sprites_[kTop];
  if (top.HasImage() && top.size.x > 0.0f)
    for (float x = minx; x < maxx - kLoopSlack; x += top.size.x) queue(top, x, miny - by);
  ui::UISprite& bottom = sprites_[kBottom];
  if (bottom.HasImage() && bottom.size.x > 0.0f)
    for (float x = minx; x < maxx - kLoopSlack; x += bottom.size.x) queue(bottom, x, maxy - bottom.size.y + by);
  // Flushed before the ornaments and corners are drawn, so that these cover the ends of the edge
  // tiles.
  queue_.Flush(offset, scale, false);

  auto size = [&](int32_t piece) { return sprites_[piece].size; };
  // Middle pieces are centred on their side: a piece 0.2 wide in a view from 0 to 1 starts at 0.4.
  DrawSprite(sprites_[kMidTop], {(maxx + minx - size(kMidTop).x) * 0.5f, miny - by}, offset, scale);
  DrawSprite(sprites_[kMidBottom], {(maxx + minx - size(kMidBottom).x) * 0.5f, maxy - size(kMidBottom).y + by},
             offset, scale);
  DrawSprite(sprites_[kMidLeft], {minx - bx, (maxy + miny - size(kMidLeft).y) * 0.5f}, offset, scale);
  DrawSprite(sprites_[kMidRight], {maxx - size(kMidRight).x + bx, (maxy + miny - size(kMidRight).y) * 0.5f}, offset,
             scale);
  // A positive corner offset moves each corner piece inward from the bordered edge, which is why
  // its sign flips on the right and at the bottom.
  DrawSprite(sprites_[kTopLeft], {minx + cx - bx, miny + cy - by}, offset, scale);
  DrawSprite(sprites_[kTopRight], {maxx - size(kTopRight).x - cx + bx, miny + cy - by}, offset, scale);
  DrawSprite(sprites_[kBottomLeft], {minx + cx - bx, maxy - size(kBottomLeft).y - cy + by}, offset, scale);
  DrawSprite(sprites_[kBottomRight], {maxx - size(kBottomRight).x - cx + bx, maxy - size(kBottomRight).y - cy + by},
             offset, scale);

  // Fetched through GetExitItem instead of exit_, so an exit that has left the room is not
  // touched.
  HOMItem* exit = GetExitItem();
  if (!exit) return;
  ui::UISprite* shown = nullptr;
  // Without a hover picture the normal one stays in use while the pointer is over the exit.
  if (room_->GetHoveredItem() == exit && sprites_[kExitOver].HasImage()) shown = &sprites_[kExitOver];
  else if (sprites_[kExit].HasImage()) shown = &sprites_[kExit];
  if (!shown) return;
  math::Vec2 pos;
  math::Vec2 extent;
  exit->GetPosition(&pos, &extent);
  const math::Vec2 keep = shown->size;
  // The picture is stretched to the item's size so that it matches the item; the sprite's own size
  // is put back afterwards.
  shown->size = exit->Size;
  DrawSprite(*shown, exit->GetWorldPosition(true), offset, scale);
  shown->size = keep;
}

// Render lays everything out from viewMin_ and viewMax_, so the rectangle is moved for one call
// and restored. A view from 0 to 1 drawn at 0.2 spans 0.2 to 1.2; the outer rectangle stays where
// it was.
void HOMRoomFrame::DrawAt(const math::Vec2& drawPos, const math::Vec2& offset, float scale) {
  const math::Vec2 min = viewMin_;
  const math::Vec2 max = viewMax_;
  viewMax_ = {drawPos.x + (max.x - min.x), drawPos.y + (max.y - min.y)};
  viewMin_ = drawPos;
  Render(offset, scale);
  viewMin_ = min;
  viewMax_ = max;
}

// ---------------------------------------------------------------- frame item

HOMRoomFrameItem::HOMRoomFrameItem(HOMRoom* owner, HOMRoomFrame* frame) : HOMItem(owner), frame_(frame) {
  // The name, rectangle and layer are all derived from the frame in InitFromFrame, so there is no
  // state of its own to keep.
  SavesState = false;
  RestoresState = false;
}

void HOMRoomFrameItem::InitFromFrame() {
  if (!frame_) return;
  const RoomFrameInfo* info = frame_->GetInfo();
  const std::string name = (info ? info->name : std::string()) + "_ROOM_FRAME_OBJ";
  math::Vec2 min;
  math::Vec2 max;
  frame_->GetViewRect(min, max);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width), h = static_cast<float>(m.height);
  // Init takes whole pixels, so the fractions are scaled back and truncated: 0.25 of a width of
  // 1024 gives 256.
  Init(name, std::string(), static_cast<int32_t>(min.x * w), static_cast<int32_t>(min.y * h),
       static_cast<int32_t>((max.x - min.x) * w), static_cast<int32_t>((max.y - min.y) * h), frame_->GetLayer(),
       std::string());
}

void HOMRoomFrameItem::Tick(float dt) {
  HOMItem::Tick(dt);
  if (frame_) frame_->Tick(dt);
}

void HOMRoomFrameItem::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  if (frame_) frame_->DrawAt(drawPos, offset, zoom);
}

// ---------------------------------------------------------------- the room's frame

HOMRoomFrame* MakeFrameworkRoomFrame(HOMRoom* room) { return new HOMRoomFrame(room); }

HOMRoomFrame* CreateFrameForRoom(HOMRoom* room, const std::string& frameName) {
  if (!room || frameName.empty()) return nullptr;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The policy may supply its own frame type; null falls back to the framework's.
  HOMRoomFrame* frame = policy ? policy->NewRoomFrame(room) : nullptr;
  if (!frame) frame = MakeFrameworkRoomFrame(room);
  if (!frame->Setup(frameName)) {
    // Setup can fail after touching the room, so Clear runs before the delete.
    frame->Clear();
    delete frame;
    return nullptr;
  }
  // The room receives the item, the caller receives the frame. InitFromFrame has to run before the
  // sort, which relies on the item's layer.
  auto* item = new HOMRoomFrameItem(room, frame);
  item->InitFromFrame();
  frame->SetFrameItem(item);
  room->GetItems().Add(item);
  room->SortItemsByLayer(true);
  return frame;
}

void DeleteFrameOfRoom(HOMRoomFrame* frame) {
  if (!frame) return;
  // Clear comes first, while the frame still knows its room and exit. The item is detached before
  // its removal, and the frame is deleted last because its room pointer is needed until then.
  frame->Clear();
  if (HOMRoomFrameItem* item = frame->GetFrameItem()) {
    item->DetachFrame();
    if (HOMRoom* room = frame->GetRoom()) room->GetItems().Remove(item, true);
  }
  delete frame;
}

}  // namespace hom

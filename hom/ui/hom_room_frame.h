#pragma once
// hom::HOMRoomFrame: the decorative frame around a room's view: four tiled
// edges, four corners, four middle ornaments and an optional exit button,
// all laid around the view rectangle the room reports. A room item
// (hom::HOMRoomFrameItem) draws it at a chosen item layer, so the room's
// items above that layer lie over the frame and those below it under it.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_objedge_queue.h"

namespace hom {

class HOMRoom;
class HOMRoomFrameItem;
struct RoomFrameInfo;

class HOMRoomFrame {
 public:
  // The sprites, in this order.
  enum Piece : int32_t {
    kTopLeft = 0,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kMidTop,
    kMidBottom,
    kMidLeft,
    kMidRight,
    kLeft,
    kRight,
    kTop,
    kBottom,
    kExit,
    kExitOver,
    kPieces
  };
  enum Alignment : int32_t { kAlignRight = 0, kAlignCenter = 1, kAlignLeft = 2 };

  explicit HOMRoomFrame(HOMRoom* room);
  virtual ~HOMRoomFrame();
  HOMRoomFrame(const HOMRoomFrame&) = delete;
  HOMRoomFrame& operator=(const HOMRoomFrame&) = delete;

  // The frame named "name" or "name[parameter]"; false when the name is
  // empty or the table has no such frame.
  virtual bool Setup(const std::string& frameName);
  // Takes the exit item out of the room's items and forgets it.
  virtual void Clear();
  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& offset, float scale);
  // The point lies in the framed view.
  virtual bool HitTest(const math::Vec2& point);
  virtual void LoadData();
  virtual void CreateExit();
  // One below the highest layer among the items counting for the room's
  // bounds (bottom), or one below the lowest of all items.
  virtual void SetDefaultLayer(bool bottom);

  void UpdateBounds();
  void GetOuterRect(math::Vec2& min, math::Vec2& max) const {
    min = outerMin_;
    max = outerMax_;
  }
  // Render with the view rectangle moved to start at the draw position.
  void DrawAt(const math::Vec2& drawPos, const math::Vec2& offset, float scale);

  HOMRoom* GetRoom() const { return room_; }
  const RoomFrameInfo* GetInfo() const { return info_; }
  int32_t GetLayer() const { return layer_; }
  int32_t GetAlignment() const { return alignment_; }
  HOMItem* GetExitItem() const;
  ui::UISprite& GetSprite(int32_t piece) { return sprites_[piece]; }
  void GetViewRect(math::Vec2& min, math::Vec2& max) const {
    min = viewMin_;
    max = viewMax_;
  }
  const math::Vec2& GetBorder() const { return border_; }
  const math::Vec2& GetCornerOffset() const { return corner_; }
  // The item that draws this frame, made by the room's frame creation.
  HOMRoomFrameItem* GetFrameItem() const { return frameItem_; }
  void SetFrameItem(HOMRoomFrameItem* item) { frameItem_ = item; }

 private:
  void LoadSprite(int32_t piece, const std::string& name);
  void DrawSprite(ui::UISprite& sprite, const math::Vec2& p, const math::Vec2& offset, float scale);

  HOMRoom* room_ = nullptr;
  HOMItem* exit_ = nullptr;
  HOMItem* second_ = nullptr;
  const RoomFrameInfo* info_ = nullptr;
  ui::UIObjEdgeQueue queue_;
  ui::UISprite sprites_[kPieces];
  math::Vec2 viewMin_{0.0f, 0.0f};
  math::Vec2 viewMax_{1.0f, 1.0f};
  math::Vec2 outerMin_{0.0f, 0.0f};
  math::Vec2 outerMax_{1.0f, 1.0f};
  math::Vec2 corner_;
  math::Vec2 border_;
  int32_t alignment_ = kAlignRight;
  int32_t layer_ = -1;
  HOMRoomFrameItem* frameItem_ = nullptr;
};

// The room item that ticks and draws its frame at the frame's layer.
class HOMRoomFrameItem : public HOMItem {
 public:
  HOMRoomFrameItem(HOMRoom* owner, HOMRoomFrame* frame);
  // Named after the frame, covering the view at the frame's layer.
  void InitFromFrame();
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override {
    (void)point;
    return false;
  }
  bool CountsForRoomBounds() const override { return false; }
  std::string GetTypeName() const override { return "frame"; }
  HOMRoomFrame* GetFrame() const { return frame_; }
  // The frame is going: a removal that waits for the room's pass leaves
  // the item drawing nothing meanwhile.
  void DetachFrame() { frame_ = nullptr; }

 private:
  HOMRoomFrame* frame_ = nullptr;
};

// The framework's frame for the room (the policy object's default maker).
HOMRoomFrame* MakeFrameworkRoomFrame(HOMRoom* room);
// The room's frame of that name with its item added to the room; null, and
// nothing left behind, when the frame does not load.
HOMRoomFrame* CreateFrameForRoom(HOMRoom* room, const std::string& frameName);
// Clears the frame, takes its item out of the room and deletes both.
void DeleteFrameOfRoom(HOMRoomFrame* frame);

}  // namespace hom

#pragma once
// The scroll item: its rectangle filled with one image repeated in both
// directions and moving at a constant speed (drifting clouds, running
// water). A record of the scroll table names the image, the speed, an
// optional running time with actions at given moments and actions at the
// end. A layer is stopped after loading; the scroll actions start, stop and
// reset it. A scroll item is never hit.

#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

struct ScrollInfo;

class ScrollLayer {
 public:
  struct TimedAction {
    float time = 0.0f;
    std::string actions;
    bool done = false;
  };

  explicit ScrollLayer(HOMRoom* owner) : room(owner) {}
  virtual ~ScrollLayer() = default;

  // The scroll table's record of that name; false without one or without
  // its image. Leaves the layer stopped and reset.
  bool Load(const std::string& name);
  // Moves the tile grid along with the area's corner.
  void SetOrigin(const math::Vec2& point);
  void Start() { running = true; }
  // Stops; the end actions run on the room.
  void Finish();
  // Rearms the running time and the timed actions and puts the grid back at
  // the origin; running or not stays as it was.
  void Reset();
  // The tile size, normalised.
  math::Vec2 TileSize() const { return sprite.size; }

  virtual void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom);
  virtual void DrawHighlight(const math::Vec2&, const math::Vec2&, float) {}
  virtual bool HitTest(const math::Vec2&) { return false; }
  virtual void Update(float dt);

  const ScrollInfo* info = nullptr;
  HOMRoom* room = nullptr;
  ui::UISprite sprite;
  math::Counter timer;
  math::Vec2 scrollOffset{0.0f, 0.0f};
  math::Vec2 origin{0.0f, 0.0f};
  math::Vec2 areaSize{1.0f, 1.0f};
  float scale = 1.0f;
  bool running = false;
  std::vector<TimedAction> timedActions;

 private:
  void RunOnRoom(const std::string& actions);
};

class HOMItemScroll : public HOMItem {
 public:
  explicit HOMItemScroll(HOMRoom* owner) : HOMItem(owner) {}
  ~HOMItemScroll() override = default;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layerId, const std::string& param) override;
  // Only the layer moves: the item's own state machine, queued actions and
  // glow do not run.
  void Tick(float dt) override {
    if (layer) layer->Update(dt);
  }
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    if (layer) layer->Draw(drawPos, offset, zoom);
  }
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    if (layer) layer->DrawHighlight(drawPos, offset, zoom);
  }
  bool HitTest(const math::Vec2& point) override { return layer && layer->HitTest(point); }
  void SetImage(const std::string& name) override;
  // The scroll's name goes with the saved record, so the item comes back
  // scrolling.
  bool FillSaveRecord(RoomLoadItem& record) override;
  std::string GetTypeName() const override { return "scroll"; }
  void* GetKindId() override { return layer.get(); }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemScroll(owner); }

  std::unique_ptr<ScrollLayer> layer;
};

}  // namespace hom

#pragma once
// Two small item kinds that put effects into a room. The graph item shows a
// set of particle grids (lines of moving particles from a grid file) and is
// clicked near its lines. The lightning item strikes bolts between
// configured points at random intervals, in bursts, flashing a room layer
// while a bolt is up and running actions and a sound at each strike; its
// settings come from "effects/<name>.lua" (global table "Lightning").
// Neither counts for the room's bounds.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "vfx/lightning.h"
#include "vfx/vfx_part_grid.h"

namespace hom {

class HOMItemGraphFX : public HOMItem {
 public:
  explicit HOMItemGraphFX(HOMRoom* room) : HOMItem(room) {}

  // The grid file of the parameter, else of the image, else of the name.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void SetImage(const std::string& name) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  // Within 10 pixels of the screen's height of a line of some grid.
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "graphfx"; }
  void* GetKindId() override { return &grids; }
  bool CountsForRoomBounds() const override { return false; }

  virtual void ClearGrids() { grids.Clear(); }
  virtual void DrawGrids(const math::Vec2& offset, float zoom);

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemGraphFX(owner); }

  vfx::VFXGridSet grids;
  std::string unused;
};

// The lightning item's strikes: waiting between bursts, then a burst of
// strikes, each once the previous bolt has gone.
class HOMLightningControl {
 public:
  explicit HOMLightningControl(HOMRoom* owner) : room(owner) {}
  ~HOMLightningControl();
  HOMLightningControl(const HOMLightningControl&) = delete;
  HOMLightningControl& operator=(const HOMLightningControl&) = delete;

  // Reads the global table "Lightning" of the file; nothing changes
  // without it.
  void Load(const std::string& path);
  void Tick(float dt);
  // The flash layer hidden (and re-evaluated) when there is one.
  void HideFlash();
  void ShowFlash(bool shown);

  std::unique_ptr<vfx::Lightning> effect;
  HOMRoom* room = nullptr;
  HOMItem* flashItem = nullptr;
  std::string FlashLayer;
  std::string TriggerEvent;
  std::string TriggerSound;
  math::Counter interval{10.0f, 10.0f};
  float MinInterval = 5.0f;
  float MaxInterval = 10.0f;
  int32_t MinTrigger = 1;
  int32_t MaxTrigger = 1;
  int32_t repeatsLeft = 0;
  bool flashPending = false;
  std::vector<std::pair<math::Vec2, math::Vec2>> bolts;

 private:
  void Strike();
  static void OnBoltShape(const math::Vec2& start, const math::Vec2& end, int32_t shapesShown, void* user);
};

class HOMItemLightning : public HOMItem {
 public:
  explicit HOMItemLightning(HOMRoom* room) : HOMItem(room) {}
  ~HOMItemLightning() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // A new controller for "effects/<name>.lua"; the old one's flash layer
  // is hidden and forgotten.
  void SetImage(const std::string& name) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2&) override { return false; }
  std::string GetTypeName() const override { return "lightning"; }
  void* GetKindId() override { return bolt.get(); }
  bool CountsForRoomBounds() const override { return false; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemLightning(owner); }

  std::unique_ptr<HOMLightningControl> bolt;
  bool wasVisible = false;

 private:
  void DropControl();
};

}  // namespace hom

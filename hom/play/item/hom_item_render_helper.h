#pragma once
// hom::HOMItemRenderHelper: an item that draws nothing of its own but lends
// its place in the room's draw order to an owner (a minigame drawing its
// item animations at a chosen depth among the room's items). Whenever the
// room draws it, the owner's draw callback runs with the item's Position set
// to the draw position. The owner is told once when the item goes away, and
// clears its targets when it stops first, so that an item outliving it calls
// nothing. Owners make it themselves; the item factory does not.

#include <string>

#include "hom/play/item/hom_item.h"

namespace hom {

class HOMItemRenderHelper : public HOMItem {
 public:
  using TickCallback = void (*)(HOMItemRenderHelper* item, float dt, void* owner);
  using DrawCallback = void (*)(HOMItemRenderHelper* item, const math::Vec2& offset, float scale, void* owner);
  using ReleaseCallback = void (*)(HOMItemRenderHelper* item, void* owner);

  explicit HOMItemRenderHelper(HOMRoom* room);
  ~HOMItemRenderHelper() override;

  void SetTickCallback(TickCallback callback, void* owner) {
    tickCallback = callback;
    tickOwner = owner;
  }
  void SetDrawCallback(DrawCallback callback, void* owner) {
    drawCallback = callback;
    drawOwner = owner;
  }
  void SetReleaseCallback(ReleaseCallback callback, void* owner) {
    releaseCallback = callback;
    releaseOwner = owner;
  }
  // Forgets all three callbacks and owners.
  void ClearTargets();

  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  std::string GetTypeName() const override { return "renderhelper"; }

  TickCallback tickCallback = nullptr;
  void* tickOwner = nullptr;
  DrawCallback drawCallback = nullptr;
  void* drawOwner = nullptr;
  ReleaseCallback releaseCallback = nullptr;
  void* releaseOwner = nullptr;
  bool released = false;

 private:
  void Release();
};

}  // namespace hom

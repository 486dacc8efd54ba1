#pragma once
// The cutscene item plays an in-room actor cutscene ("cutscenes/" + name +
// ".lua": actors walking along, animating, waiting for each other) as one
// layer of the room, and turns the frames' custom actions into action lists
// of the room or its items. Layers of kind "cutscene" and START_CUTSCENE
// make it.
//
// The "roomitem" actor lets a cutscene address an item that already lives
// in the room by its name: the cutscene can switch the item's image or
// animation and hit-test it, while the room goes on ticking and drawing the
// item. The element never owns its item; it forgets it when the room is
// released or the item leaves the room, and it goes with its cutscene.

#include <string>

#include "core/vec.h"
#include "cutscene/cutscene_actor.h"
#include "hom/play/item/hom_item.h"

namespace hom {

class HOMItemCutscene : public HOMItem {
 public:
  explicit HOMItemCutscene(HOMRoom* owner);
  ~HOMItemCutscene() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // A file other than the one loaded is read in as well.
  void SetImage(const std::string& name) override;
  // A hidden cutscene item stands still: neither the cutscene nor the
  // item's own tick runs.
  void Tick(float dt) override;
  // The actors carry their own positions: the cutscene is drawn with the
  // room's view only.
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  std::string GetTypeName() const override { return "cutscene"; }
  void* GetKindId() override { return &cutscene; }
  bool CountsForRoomBounds() const override { return false; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemCutscene(owner); }
  // A frame's custom action: on the item itself without a target, else on
  // the room when the target is the room's name and on the room's item of
  // that name when there is one (both, when both match).
  static void OnTrigger(const std::string& actions, const std::string& target, cutscene::Cutscene::Actor* actor,
                        void* user);

  cutscene::Cutscene cutscene;
};

class HOMCutsceneItem : public cutscene::CutsceneElement {
 public:
  explicit HOMCutsceneItem(cutscene::Cutscene* owner);
  ~HOMCutsceneItem() override;

  // Binds the top room's item of that name (the one added last of several).
  void SetData(const std::string& name) override;
  // Forgets the item once it has left its room.
  void Tick(float dt) override;
  void Render(const math::Vec2& viewPos, float viewScale) override {
    (void)viewPos;
    (void)viewScale;
  }
  bool HitTest(const math::Vec2& point) override;
  bool IsExternal() override { return true; }
  bool DeletedWithScene() override { return true; }
  // The item's image (a biped's animation, a video's clip).
  void SetAnimation(const std::string& name) override;

  // Adds the kind to the cutscene actors' registry unless it is there.
  static void Register();

  HOMRoom* room = nullptr;
  HOMItem* item = nullptr;

 private:
  static void OnRoomReleased(HOMRoom* released, void* self, intptr_t value);
};

}  // namespace hom

#pragma once
// Item kinds that put a living scene object into a room in place of a plain
// picture: a background scene ("bgscene", also any layer named "$name"), a
// bone-sprite animation ("biped"), a vertex animation ("vanim"), a
// cutscene character ("character") and an interactive water surface
// ("waterfx"). Each owns one object of the
// animation, background or room-effect code and hands it the item's tick,
// drawing and hit test; the rest is the item's.
//
// Kinds that load something (a scene, an animation) skip the loading while
// the developer's room test loads every room.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/biped_instance.h"
#include "anim/vanim_instance.h"
#include "core/counter.h"
#include "core/vec.h"
#include "cutscene/cutscene_character.h"
#include "hom/play/item/hom_item.h"

namespace background {
class BGScene;
}
namespace ui {
class UISprite;
}

namespace hom {

class HOMRoomFX;
class HOMWater;

class HOMItemBGScene : public HOMItem {
 public:
  // PreTick's step: a scene is wound forward in pieces this long, so that
  // particles spawned on the way move as they would have.
  static constexpr float kPreTickStep = 0.1f;
  // The furthest a scene is wound before its first frame, seconds: longer
  // would stall the room's start for nothing anyone sees.
  static constexpr float kMaxPreTick = 60.0f;
  // The full-screen backdrop under a scene whose editor is open.
  static constexpr uint32_t kEditorBackdrop = 0x96141414u;

  explicit HOMItemBGScene(HOMRoom* owner) : HOMItem(owner) { TypeCode = 2; }
  ~HOMItemBGScene() override;

  // The scene "backgrounds/" + param (else the item's name) + ".lua".
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  // The scene's own click handling first (the element under the point),
  // then the item's.
  void Click(const math::Vec2& point) override;
  // The scene, so that the room's resources keep its pictures.
  void AddResources(std::vector<std::string>& list) override;
  std::string GetTypeName() const override { return "bgscene"; }

  // The scene file a layer's name and parameter give.
  static std::string ScenePath(const std::string& name, const std::string& param);

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemBGScene(owner); }

  background::BGScene* scene = nullptr;
  bool shownByScene = false;
  bool needsPreTick = false;
  bool canClick = false;

 private:
  // Under an open editor; made on first use.
  std::unique_ptr<ui::UISprite> backdrop_;
};

class HOMItemBiped : public HOMItem {
 public:
  explicit HOMItemBiped(HOMRoom* owner) : HOMItem(owner) {}
  ~HOMItemBiped() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  void GetPosition(math::Vec2* outPosition, math::Vec2* outSize) const override;
  // Binds the animation of that name and loads its bone pictures.
  void SetImage(const std::string& name) override;
  void AddResources(std::vector<std::string>& list) override;
  bool GetAnimTime(float* outLength, float* outTime) override;
  void SetAnimTime(float time) override;
  std::string GetTypeName() const override { return "biped"; }
  void* GetKindId() override { return &biped; }
  bool IsAnimated() const override { return biped.GetAnimation() != nullptr; }

  // Where the figure's feet stand: the rectangle's bottom centre.
  math::Vec2 Feet() const { return Position + math::Vec2(Size.x * 0.5f, Size.y); }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemBiped(owner); }

  // The figure's bounds are read while drawing: mutable for GetPosition.
  mutable bones::BipedInstance biped;

 private:
  void DrawFigure(const math::Vec2& offset, float zoom, uint32_t colour, bool additive);
  static void OnAnimationEnd(bones::BipedInstance* instance, const bones::BipedAnimation* animation, void* user);
};

class HOMItemVAnim : public HOMItem {
 public:
  enum Anchor : int32_t { kBottom = 0, kTop = 1, kLeft = 2, kRight = 3, kCenter = 4 };

  explicit HOMItemVAnim(HOMRoom* owner) : HOMItem(owner) {}
  ~HOMItemVAnim() override = default;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  void GetPosition(math::Vec2* outPosition, math::Vec2* outSize) const override {
    HOMItem::GetPosition(outPosition, outSize);
  }
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "vanim"; }
  void* GetKindId() override { return &anim; }

  // The anchor a Properties text names ("top", "left", "right", "center" in
  // any case); bottom centre for anything else.
  static int32_t AnchorFromText(const std::string& text);
  // The point of the rectangle the animation is placed at.
  math::Vec2 AnchorPoint() const;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemVAnim(owner); }

  int32_t anchor = kBottom;
  bones::VAnimInstance anim;

 private:
  void DrawAnimation(const math::Vec2& offset, float zoom, uint32_t colour, bool additive);
};

class HOMItemCharacter : public HOMItem {
 public:
  // The character's events that carry an action text run it on the item.
  explicit HOMItemCharacter(HOMRoom* owner);
  ~HOMItemCharacter() override;

  // The character of the parameter, else of the item's name.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // The item takes the character's size.
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override {
    Draw(drawPos, offset, zoom);
  }
  bool HitTest(const math::Vec2& point) override { return character.HitTest(point); }
  // The character's own click: it may switch to the animation it names.
  void Click(const math::Vec2& point) override;
  // Switches the character to the animation of that name.
  void SetImage(const std::string& name) override;

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemCharacter(owner); }

  cutscene::CutsceneCharacter character;

 private:
  static void OnCharacterEvent(cutscene::CharAnim* anim, void* owner, intptr_t value);
};

class HOMItemWaterFX : public HOMItem {
 public:
  // Between two disturbances of a water without its own interval.
  static constexpr float kInterval = 0.25f;

  explicit HOMItemWaterFX(HOMRoom* owner) : HOMItem(owner) {}
  // The room effect stays with the room.
  ~HOMItemWaterFX() override = default;

  // Starts the room effect "water[param]"; the item covers the screen.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // Without the item's own tick: the water is all the item does.
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override {
    (void)point;
    return false;
  }
  std::string GetTypeName() const override { return "water"; }
  void* GetKindId() override { return water; }
  // The kind's first own operation: disturb the water on the next tick.
  void ForceDisturb() { disturbTimer.remaining = -1.0f; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemWaterFX(owner); }

  HOMRoomFX* roomEffect = nullptr;
  HOMWater* water = nullptr;
  math::Counter disturbTimer{kInterval, kInterval};
  math::Vec2 drawOffset{0.0f, 0.0f};
  bool justCreated = false;
};

}  // namespace hom

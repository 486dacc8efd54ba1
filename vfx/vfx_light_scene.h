#pragma once
// Light scenes: a dark screen with lights, whichever way the renderer can
// draw it. The default kind multiplies the screen by the darkness layer (a
// render target); the alpha-grid kind needs none: it lays a black picture
// over the screen through an alpha grid with a soft round hole under each
// light. Owners move, scale and hide the lights through the light objects
// the scene hands out, without knowing the kind. A room's light-scene
// effect asks for the automatic kind, so the game falls back to the alpha
// grid where render targets cannot be had.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_lighting.h"
#include "vfx/vfx_vert_grid.h"

namespace vfx {

class VFXLightScene;

// A light handed out by a scene; the handle is the layer's light or the
// grid's brush (owned by them, not by this object).
class VFXLightObj {
 public:
  explicit VFXLightObj(VFXLightScene* owner) : scene(owner) {}
  virtual ~VFXLightObj();
  VFXLightObj(const VFXLightObj&) = delete;
  VFXLightObj& operator=(const VFXLightObj&) = delete;

  virtual void SetPosition(const math::Vec2& position) = 0;
  virtual void SetScale(float scale) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void* GetHandle() const = 0;

  VFXLightScene* scene = nullptr;
};

class VFXLightScene {
 public:
  // The kinds CreateLightScene takes.
  static constexpr int32_t kDefault = 0;
  static constexpr int32_t kAlphaGrid = 1;
  static constexpr int32_t kAutomatic = 2;

  VFXLightScene() = default;
  virtual ~VFXLightScene();
  VFXLightScene(const VFXLightScene&) = delete;
  VFXLightScene& operator=(const VFXLightScene&) = delete;

  // The name is not used by either kind.
  virtual void Init(const std::string& name) = 0;
  virtual void Update(float dt) = 0;
  virtual void Render(const math::Vec2& view, float scale) = 0;
  // Null when the scene cannot make the light.
  virtual VFXLightObj* AddLight(const std::string& imageName, const math::Vec2& position, uint32_t colour) = 0;
  // Null and lights of other scenes leave the scene's lights as they are.
  virtual void RemoveLight(VFXLightObj* light) = 0;
  virtual void OnLightChanged(VFXLightObj* /*light*/) {}

  const std::vector<std::unique_ptr<VFXLightObj>>& Lights() const { return lights_; }

  // 1 fully dark, 0 no darkening; owners set it directly.
  float darkness = 1.0f;

 protected:
  // Deletes the first entry that is the object; false when none is.
  bool DeleteLightObj(VFXLightObj* light);

  std::vector<std::unique_ptr<VFXLightObj>> lights_;
};

}  // namespace vfx

// The kinds themselves and their light objects stand outside the effects'
// namespace, as owners only ever hold them through the bases.

class VFXLightObjDefault : public vfx::VFXLightObj {
 public:
  VFXLightObjDefault(vfx::VFXLightScene* owner, vfx::SceneLight* light) : VFXLightObj(owner), light_(light) {}
  void SetPosition(const math::Vec2& position) override { light_->position = position; }
  void SetScale(float scale) override { light_->scaleX = light_->scaleY = scale; }
  void SetVisible(bool visible) override { light_->visible = visible; }
  void* GetHandle() const override { return light_; }

 private:
  vfx::SceneLight* light_;
};

class VFXLightObjAlphaZone : public vfx::VFXLightObj {
 public:
  VFXLightObjAlphaZone(vfx::VFXLightScene* owner, vfx::VFXAlphaBrush* brush) : VFXLightObj(owner), brush_(brush) {}
  void SetPosition(const math::Vec2& position) override;
  void SetScale(float scale) override;
  void SetVisible(bool visible) override;
  void* GetHandle() const override { return brush_; }

 private:
  vfx::VFXAlphaBrush* brush_;
};

// The darkness layer: the lights are drawn into it in Update, with the view
// of the last Render, and the screen is multiplied by it in Render.
class VFXLightSceneDefault : public vfx::VFXLightScene {
 public:
  void Init(const std::string& name) override;
  void Update(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  vfx::VFXLightObj* AddLight(const std::string& imageName, const math::Vec2& position, uint32_t colour) override;
  void RemoveLight(vfx::VFXLightObj* light) override;

  vfx::LightingScene& Layer() { return layer_; }
  const math::Vec2& GetView() const { return view_; }
  float GetViewScale() const { return viewScale_; }

 private:
  vfx::LightingScene layer_;
  math::Vec2 view_{0.0f, 0.0f};
  float viewScale_ = 1.0f;
};

// A black picture through a 50 x 50 alpha grid; each light is a round hole
// of radius (image width + image height) / 4 with a soft border, its image
// and colour not drawn.
class VFXLightSceneAlphaGrid : public vfx::VFXLightScene {
 public:
  static constexpr int32_t kGridCells = 50;
  static constexpr float kFalloff = 0.5f;

  void Init(const std::string& name) override;
  void Update(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  vfx::VFXLightObj* AddLight(const std::string& imageName, const math::Vec2& position, uint32_t colour) override;
  void RemoveLight(vfx::VFXLightObj* light) override;
  void OnLightChanged(vfx::VFXLightObj* light) override;

  vfx::VFXAlphaGrid& Grid() { return grid_; }
  const ui::UISprite& Background() const { return background_; }

 private:
  vfx::VFXAlphaGrid grid_;
  ui::UISprite background_;
};

namespace vfx {

// A new scene of the kind (the automatic kind resolved); the caller owns
// it and calls Init next.
VFXLightScene* CreateLightScene(int32_t kind);
// The kind the automatic kind stands for, decided at its first use: the
// alpha grid when no renderer with an image-cache pool exists then.
int32_t GetAutomaticLightSceneKind();

}  // namespace vfx

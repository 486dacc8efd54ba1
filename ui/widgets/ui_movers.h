#pragma once
// The mover kinds of the UI toolkit: switch a widget's image, fade its
// alpha, hide it, move it, and run a particle effect round it (sparkles
// along its outline, or a zoom in or out with sparkles along its edges).
// Widgets create and queue them through AddSetImage, AddXFade, AddHide,
// AddMove, AddPart and AddPartZoom; the popup animations, the story and
// dialog animations and the game's interface queue them in code, and the
// game derives kinds of its own from ui::UIMover.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_mover.h"
#include "ui/ui_services.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_object_edge.h"

// Sets the widget's normal image once its delay has run out.
class UISetImage : public ui::UIMover {
 public:
  UISetImage(ui::UIWidget* target, float delay, std::string imageName);
  void Apply(float /*dt*/) override {}
  void OnEnd() override;

  std::string imageName;
};

// Fades the widget's colour from one to another (the movers made by
// AddXFade change only the alpha).
class UIXFade : public ui::UIMover {
 public:
  UIXFade(ui::UIWidget* target, float delay, float duration, const math::Vec4& from, const math::Vec4& to);
  void Apply(float dt) override;
  void OnEnd() override;

  math::Vec4 startColour;
  math::Vec4 endColour;
};

// Hides the widget; never runs a script or callback.
class UIHide : public ui::UIMover {
 public:
  explicit UIHide(ui::UIWidget* target);
  void Apply(float /*dt*/) override {}
  void OnEnd() override;
};

// Moves the widget (its position relative to its parent) from one place to
// another.
class UIMove : public ui::UIMover {
 public:
  UIMove(ui::UIWidget* target, float delay, float duration, const math::Vec2& from, const math::Vec2& to);
  void Apply(float dt) override;
  void OnEnd() override;

  math::Vec2 from;
  math::Vec2 to;
};

// Sparkles along the outline of the widget (or of its first child that
// shows something); the mover lasts until its duration has run out and the
// first group's particles have died, and lets input through meanwhile.
class UIPart : public ui::UIMover {
 public:
  UIPart(ui::UIWidget* target, const std::string& particleFile, float delay, float duration);
  void Apply(float dt) override;
  void RenderAfter() override;
  bool BlocksInput() override { return false; }
  void OnEnd() override;

  ui::UIParticles* GetParticles() const { return particles_.get(); }
  ui::UIWidget* GetVisualTarget() const { return visual_; }
  const ui::UIObjectEdge& GetEdge() const { return edge_; }
  bool HasSpawned() const { return spawned_; }

 private:
  void Spawn();
  bool FirstGroupAlive() const;

  std::unique_ptr<ui::UIParticles> particles_;
  bool spawned_ = false;
  ui::UIWidget* visual_ = nullptr;
  ui::UIObjectEdge edge_;
  bool edgeBuilt_ = false;
};

// The widget grows from its centre into place (zoom in) or shrinks away
// (zoom out, leaving it hidden), as a copy of its image, with sparkles
// along its edges; the widget itself is disabled meanwhile.
class UIPartZoom : public ui::UIMover {
 public:
  UIPartZoom(ui::UIWidget* target, float delay, float duration, bool zoomIn, const std::string& particleFile);
  ~UIPartZoom() override;
  void Apply(float dt) override;
  void RenderAfter() override;
  void OnEnd() override;

  ui::UIParticles* GetParticles() const { return particles_.get(); }
  const ui::UISprite& GetImageCopy() const { return copy_; }
  int32_t GetEdgeSpawnCount() const { return edgeSpawnCount_; }

 private:
  void SpawnAlongRect();
  bool FirstGroupAlive() const;

  std::unique_ptr<ui::UIParticles> particles_;
  ui::UISprite copy_;
  int32_t edgeSpawnCount_ = 0;
  math::Vec4 baseColour_;
  math::Vec2 targetPos_;
  math::Vec2 targetSize_;
  bool spawned_ = false;
  bool zoomIn_;
};

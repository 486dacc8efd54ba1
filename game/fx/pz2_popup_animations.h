#pragma once
// The game's popup animations: every engine popup fades in from a snapshot
// of its panel while sparkles fill its area, and fades out with other
// sparkles before it hides; while it fades out it counts as open. The
// sparkle panels of all popups share one particle budget per particle file,
// so two popups opening together never hold more particles than a group's
// capacity.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"

class ImageCache;
namespace gameflow {
class UIPopup;
}
namespace part2d {
class Part2DSystem;
}

namespace pz2 {

class PZ2PopupAnimFX;

class PZ2PopupAnimations {
 public:
  static constexpr int32_t kGroups = 8;
  static constexpr float kMaxSparkleAge = 10.0f;
  static constexpr const char* kFadeInEffect = "effects/fx_popup_fadein.p2d";
  static constexpr const char* kFadeOutEffect = "effects/fx_popup_fadeout.p2d";

  struct Budget {
    std::string file;
    std::array<int32_t, kGroups> live{};
  };
  struct Sparkles {
    PZ2PopupAnimFX* panel = nullptr;
    float age = 0.0f;
    bool done = false;
  };

  static PZ2PopupAnimations& Instance();
  // Removes the sparkle panels still living (the UI manager may be gone).
  static void Destroy();

  // Hooks on every popup whose panel the UI manager holds, unless excluded.
  void InstallPopupHooks();
  void ExcludePopup(const std::string& name);
  bool IsExcluded(const std::string& name) const;
  // Ages the sparkle panels and removes those done or too old.
  void Update(float dt);

  // The hooks a popup calls before its show and hide animations.
  static bool FadeIn(gameflow::UIPopup* popup, void* value);
  static bool FadeOut(gameflow::UIPopup* popup, void* value);

  // The file's record, made with zero counts on first use.
  Budget* GetBudget(const std::string& file);
  // A new sparkle panel over the rectangle, shown just above the widget.
  PZ2PopupAnimFX* AddSparkles(ui::UIWidget* above, const math::Vec2& position, const math::Vec2& size,
                              const std::string& file);

  float GetFadeDuration() const { return fadeDuration_; }
  const std::vector<Sparkles>& GetSparkles() const { return sparkles_; }
  const std::vector<std::unique_ptr<Budget>>& GetBudgets() const { return budgets_; }

 private:
  PZ2PopupAnimations();

  std::vector<std::string> excluded_;
  std::vector<Sparkles> sparkles_;
  std::vector<std::unique_ptr<Budget>> budgets_;
  float fadeDuration_ = 0.25f;
  int32_t nextPanel_ = 0;
};

// The sparkle panel: one particle system over the popup's area, taking no
// input, finished once all its particles are dead.
class PZ2PopupAnimFX : public ui::UIWidget {
 public:
  PZ2PopupAnimFX();
  ~PZ2PopupAnimFX() override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  bool ContainsPoint(const math::Vec2& point) const override;
  bool HitTestInteractive(const math::Vec2& point) override;
  // The pointer passes through to the panels under the sparkles.
  bool OnMouseMove(const math::Vec2&, const math::Vec2&) override { return false; }
  bool OnMouseHover(const math::Vec2&) override { return false; }
  bool OnMouseDown(const math::Vec2&, int32_t) override { return false; }
  bool OnMouseUp(const math::Vec2&, int32_t) override { return false; }
  bool OnMouseClick(const math::Vec2&, int32_t) override { return false; }
  bool OnMouseDoubleClick(const math::Vec2&, int32_t) override { return false; }
  bool OnMouseRepeat(const math::Vec2&, int32_t) override { return false; }
  bool OnMouseHeld(const math::Vec2&, int32_t) override { return false; }
  bool OnMouseWheel(int32_t, const math::Vec2&) override { return false; }

  void SetEffect(const std::string& file);
  bool IsFinished() const { return finished_; }
  part2d::Part2DSystem* GetSystem() const { return system_; }
  const std::array<int32_t, PZ2PopupAnimations::kGroups>& GetOwnCounts() const { return own_; }

 private:
  void GiveBackCounts();
  void Emit();

  part2d::Part2DSystem* system_ = nullptr;
  PZ2PopupAnimations::Budget* budget_ = nullptr;
  std::array<int32_t, PZ2PopupAnimations::kGroups> own_{};
  bool started_ = false;
  bool finished_ = false;
};

// Fades a widget between two alphas by drawing a snapshot of it taken when
// the fade is made; the widget itself is not drawn while the fade leads its
// movers.
class PZ2UIFade : public ui::UIMover {
 public:
  PZ2UIFade(ui::UIWidget* widget, float delay, float duration, float from, float to);
  ~PZ2UIFade() override;
  void RenderAfter() override;
  void OnEnd() override;
  void Apply(float /*dt*/) override {}

  // The alpha at the duration's progress.
  float Value() const;
  bool DrawsFromSnapshot() const { return fromSnapshot_; }
  const math::Vec2& GetTextureScale() const { return textureScale_; }

  float from;
  float to;

 private:
  ImageCache* snapshot_ = nullptr;
  math::Vec2 textureScale_{1.0f, 1.0f};
  bool wasActive_ = false;
  bool fromSnapshot_ = false;
  bool ended_ = false;
};

// Hides the widget once the fade before it ends and gives the popup its
// open flag back.
class PZ2UIHide : public ui::UIMover {
 public:
  PZ2UIHide(ui::UIWidget* widget, gameflow::UIPopup* popup, bool savedFlag);
  void OnEnd() override;
  void Apply(float /*dt*/) override {}

  gameflow::UIPopup* popup;
  bool savedFlag;

 private:
  bool ended_ = false;
};

}  // namespace pz2

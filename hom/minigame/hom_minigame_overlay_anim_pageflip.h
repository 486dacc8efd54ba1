#pragma once
// hom::HOMMinigameOverlayAnimPageflip: one minigame overlay turns over to
// the next like a book's page. The closing minigame closes with
// "pageflipend_f" or "pageflipend_b": it draws nothing and waits out its
// time. The opening one ("pageflipstart_f", "pageflipstart_b") finds it,
// takes a picture of each minigame and turns the page from the old one to
// its own, forward or backward. An opening turn that finds no closing one
// simply shows its minigame.

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "vfx/vfx_book.h"

namespace hom {

// A page that shows one overlay.
class HOMOverlayBookObj : public vfx::VFXBookObj {
 public:
  explicit HOMOverlayBookObj(HOMOverlay* overlay) : overlay_(overlay) {}
  void Render(const math::Vec2& offset) const override { RenderPage(offset); }
  // The overlay drawn at the position with scale 1.
  void RenderPage(const math::Vec2& position) const;

 private:
  HOMOverlay* overlay_;
};

class HOMMinigameOverlayAnimPageflip : public HOMOverlayAnim {
 public:
  static constexpr float kDefaultTime = 0.7f;

  HOMMinigameOverlayAnimPageflip(HOMOverlay* overlay, bool forward, bool opening);

  void Start() override;
  // A closing turn finishes its overlay.
  void OnFinish() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  std::string GetName() override { return "pageflip"; }

  bool IsOpening() const { return opening_; }
  bool IsForward() const { return forward_; }
  // Whether a page turn was set up with a closing minigame.
  bool IsTurning() const { return turning_; }
  vfx::VFXBook* GetBook() const { return book_.get(); }

 private:
  void EndNow() { countdown.remaining = -1.0f; }

  HOMMinigameBase* minigame_ = nullptr;
  bool forward_;
  bool opening_;
  bool finishes_;
  bool turning_ = false;
  std::unique_ptr<vfx::VFXBook> book_;
};

// "pageflipstart_f", "pageflipend_f", "pageflipstart_b" and "pageflipend_b"
// into the overlay-animation factory.
void RegisterPageflipOverlayAnims();

}  // namespace hom

#pragma once
// hom::HOMMinigameOverlayAnim: the animation a minigame overlay opens
// ("gamestart") and closes ("gameend") with. It captures the minigame's
// area into a picture of that size and draws the picture moving between
// two points, zooming, fading and optionally turning over half a second.
// Its parameters ("gamestart[item[desk]|rotate[2]]") come from a registry of
// named handlers, hom::HOMMinigameOverlayAnimParams, which the framework
// fills with its thirteen and a game may add to.

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_overlay_anim.h"

class ImageCache;

namespace hom {

class HOMMinigameOverlayAnim : public HOMOverlayAnim {
 public:
  // The countdown a minigame animation runs unless its "time" says else.
  static constexpr float kDefaultTime = 0.5f;
  // Longer times are taken for a slip in the data.
  static constexpr float kMaxTime = 30.0f;

  // What Render draws at a progress: the picture's centre and size on the
  // screen (before the render offset), its alpha and its angle in degrees.
  struct Pose {
    math::Vec2 centre{0.0f, 0.0f};
    math::Vec2 size{0.0f, 0.0f};
    float alpha = 1.0f;
    float angle = 0.0f;
  };

  HOMMinigameOverlayAnim(HOMOverlay* overlay, bool opening);
  ~HOMMinigameOverlayAnim() override;
  HOMMinigameOverlayAnim(const HOMMinigameOverlayAnim&) = delete;
  HOMMinigameOverlayAnim& operator=(const HOMMinigameOverlayAnim&) = delete;

  void Start() override;
  // A closing animation finishes its overlay.
  void OnFinish() override;
  // Runs the countdown and captures the minigame's area while it runs
  // (again whenever the minigame room changed).
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, const math::Vec2& scale) override;
  // The "|"-separated parameters, each a name and its bracketed value.
  virtual void ParseParams(const std::string& text);

  // The pose at progress t (0 to 1) for the scale.
  Pose PoseAt(float t, float scale) const;
  // The point a parameter moves: the start point opening, the end point
  // closing (the other one is the minigame's centre).
  math::Vec2& OwnPoint() { return opening ? startPoint : endPoint; }
  const ImageCache* GetImage() const { return image; }
  // Whether the picture holds the minigame's area yet.
  bool IsCaptured() const { return captured_; }

  HOMMinigameBase* minigame = nullptr;
  ImageCache* image = nullptr;
  math::Vec2 fadeRange;
  math::Vec2 zoomRange;
  math::Vec2 areaPos{0.0f, 0.0f};
  math::Vec2 areaSize{1.0f, 1.0f};
  math::Vec2 centre{0.5f, 0.5f};
  math::Vec2 startPoint{0.5f, 0.5f};
  math::Vec2 endPoint{0.5f, 0.5f};
  math::Vec2 uvOrigin{0.0f, 0.0f};
  math::Vec2 uvScale{1.0f, 1.0f};
  int32_t imageWidth = 0;
  int32_t imageHeight = 0;
  int32_t turns = 0;
  float rotBase = 0.0f;
  bool opening;
  bool zoomOn = true;
  bool fadeOn = true;
  bool closing;

 private:
  // Ends the animation at once: the overlay opens or closes without it.
  void EndNow() { countdown.remaining = -1.0f; }
  bool captured_ = false;
};

class HOMMinigameOverlayAnimParams {
 public:
  // A handler reads the value text into the animation.
  using Handler = void (*)(HOMMinigameOverlayAnim& anim, const std::string& value);
  struct ParamSet {
    std::string name;
    Handler handler = nullptr;
    int32_t value = 0;
  };

  // Built empty on first use; the framework's content registration fills it.
  static HOMMinigameOverlayAnimParams& Instance();
  HOMMinigameOverlayAnimParams(const HOMMinigameOverlayAnimParams&) = delete;
  HOMMinigameOverlayAnimParams& operator=(const HOMMinigameOverlayAnimParams&) = delete;

  // A name already present is kept.
  void Add(const std::string& name, Handler handler, int32_t value);
  // The framework's thirteen: nozoom, zoom_base, nofade, rotate, rot_base,
  // item, pos, px, move, mouse, self, widget, time.
  void RegisterDefaults();
  // The handler of the name, or a line naming it as unknown.
  void Apply(HOMMinigameOverlayAnim& anim, const std::string& name, const std::string& value) const;
  const num::NamedSet<ParamSet*>& GetParams() const { return params_; }

 private:
  HOMMinigameOverlayAnimParams() = default;
  num::NamedSet<ParamSet*> params_{true, true, false};
};

// "gamestart" and "gameend", the cube and page-flip turns and the keyframe
// sequences into the overlay-animation factory, and the framework's
// parameters into their registry.
void RegisterMinigameOverlayAnims();

}  // namespace hom

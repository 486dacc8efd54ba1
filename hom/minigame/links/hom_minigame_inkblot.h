#pragma once
// The ink-blot minigames. "inkblot": two pictures of one scene lie on each
// other; wherever the player drags, ink splashes open the FROM picture onto
// the TO picture beneath, and once enough of the area is uncovered the rest
// fades away. "inkblot_h" and "inkblot_v" keep each stroke straight and
// splash with plain sprites. "colorblot": a colour is picked from palette
// items first, and paint goes only into the regions of that colour.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/links/hom_minigame_drawbase.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace vfx {
class VFXSplash;
}

namespace hom {

// The picture pair, drawn through the splash transition.
class HOMMinigameInkBlotItem : public HOMItem {
 public:
  explicit HOMMinigameInkBlotItem(HOMRoom* owner) : HOMItem(owner) {}
  ~HOMMinigameInkBlotItem() override;

  void Setup(HOMItem* from, HOMItem* to);
  void SetSplashSound(const std::string& name);
  void StartReveal();
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  std::string GetTypeName() const override { return "mg_inkblot_vx"; }
  vfx::VFXSplash* GetSplash() const { return splash; }

  vfx::VFXSplash* splash = nullptr;
  math::Counter revealTimer{1.0f, 1.0f};
  std::string splashSound;
  bool revealing = false;
  ui::UISprite fromSprite;
  ui::UISprite toSprite;
  // Where the two pictures lie within the item, and their sizes.
  math::Vec2 fromOffset{0.0f, 0.0f};
  math::Vec2 toOffset{0.0f, 0.0f};
  math::Vec2 fromSize{0.0f, 0.0f};
  math::Vec2 toSize{0.0f, 0.0f};
};

class HOMMinigameInkBlot : public HOMMinigameDrawBase {
 public:
  explicit HOMMinigameInkBlot(HOMRoom* owner) : HOMMinigameDrawBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameInkBlot(room); }

  void ReadOptions() override;
  void BuildItems() override;
  void LoadLineTexture() override;
  bool CanDrawAt(const math::Vec2& position) override;
  void OnPointAdded(DRAW_POINT& point) override;
  bool IsComplete() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t GetMaxPoints() override { return 0; }
  float GetMinPointSpacing() override { return proximityFactor * blotSize; }
  float GetPointInterval() override { return 0.15f; }
  bool DrawsStrokes() override { return false; }
  bool KeepsSinglePoints() override { return true; }
  bool EmitsBrushAlways() override { return true; }

  virtual std::string GetSplashKind() { return "inkblot2"; }
  virtual bool IsColorEntry(const ItemListEntry* entry) {
    (void)entry;
    return false;
  }
  // The completion eased by a quarter in full screen at the display's own
  // resolution with a usual shape; 1 otherwise and whenever the layout has
  // volumes.
  virtual float GetCompletionFactor();
  // The blot's size and the grid of samples from the line texture's size
  // (screen fractions).
  void BuildSampleGrid(const math::Vec2& textureSize);

  HOMMinigameInkBlotItem* blotItem = nullptr;
  float minTime = 0.5f;
  float maxTime = 1.0f;
  float minScale = 1.0f;
  float maxScale = 2.0f;
  float scaleVariance = 0.1f;
  float correctRatio = 0.8f;
  float blotSize = 0.0f;
  float proximityFactor = 1.0f;
  bool enableSound = false;
  std::vector<math::Vec2> samples;
  int32_t sampleTotal = 0;
};

class HOMMinigameInkBlotDir : public HOMMinigameInkBlot {
 public:
  HOMMinigameInkBlotDir(HOMRoom* owner, int32_t isVertical) : HOMMinigameInkBlot(owner), vertical(isVertical) {}
  static HOMMinigameBase* CreateH(HOMRoom* room) { return new HOMMinigameInkBlotDir(room, 0); }
  static HOMMinigameBase* CreateV(HOMRoom* room) { return new HOMMinigameInkBlotDir(room, 1); }

  std::string GetSplashKind() override { return "sprite"; }
  void BeginStroke(const math::Vec2& position) override;
  math::Vec2 ClampPoint(const math::Vec2& position) override;

  math::Vec2 start{0.0f, 0.0f};
  int32_t vertical;
};

class HOMMinigameColorBlot : public HOMMinigameInkBlot {
 public:
  struct COLOR_ENTRY {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    int32_t volumeType = -1;
  };

  explicit HOMMinigameColorBlot(HOMRoom* owner) : HOMMinigameInkBlot(owner) {}
  ~HOMMinigameColorBlot() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameColorBlot(room); }

  void ReadOptions() override;
  bool IsColorEntry(const ItemListEntry* entry) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  bool CanDrawAt(const math::Vec2& position) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t GiveHint(int32_t kind) override;

  void SelectColor(COLOR_ENTRY* color);
  static int32_t PickWeighted(const std::vector<int32_t>& weights, int32_t n);

  std::vector<COLOR_ENTRY*> colors;
  COLOR_ENTRY* selected = nullptr;
  ui::UISprite brushSprite;
  bool hideSelected = false;
};

}  // namespace hom

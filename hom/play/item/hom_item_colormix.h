#pragma once
// The colour-mix item: a picture tinted by the average of the colours that
// other parts of the game put into its mixer, for puzzles in which the
// player mixes colours. Its image names the picture; with a bracketed
// parameter (any text) it takes the layered form instead: a background
// "<name>_bg" tinted by the mix, and additive pictures "<name>_b",
// "<name>_g" and "<name>_r" whose strength follows the mix's blue, green
// and red. Whoever changes the mixer's entries sets its changed flag; the
// mixer is reached through GetKindId.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMColorMixer {
 public:
  struct Entry {
    math::Vec4 color;
    uint32_t value = 0;
  };

  // The mix, recomputed when the changed flag is set: the base colour
  // without entries, else the entries' average, each channel clamped to
  // 0..1.
  const math::Vec4& GetMixed();
  void Add(const math::Vec4& color, uint32_t value) {
    entries.push_back({color, value});
    changed = true;
  }
  void Clear() {
    entries.clear();
    changed = true;
  }

  std::vector<Entry> entries;
  math::Vec4 base{1.0f, 1.0f, 1.0f, 1.0f};
  math::Vec4 mixed;
  bool changed = true;
};

class HOMItemColorMix : public HOMItem {
 public:
  enum Layer : int32_t { kBackground = 0, kBlue, kGreen, kRed, kLayerCount };

  explicit HOMItemColorMix(HOMRoom* room);
  ~HOMItemColorMix() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void SetImage(const std::string& text) override;
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  void SetActive(bool active) override;
  void* GetKindId() override { return &mixer; }
  std::string GetTypeName() const override { return "colormix"; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemColorMix(owner); }

  ui::UISprite layers[kLayerCount];
  HOMColorMixer mixer;
  bool single = true;

 private:
  int32_t UsedLayers() const { return single ? 1 : kLayerCount; }
};

}  // namespace hom

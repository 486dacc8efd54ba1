#pragma once
// The image-change item animations: when a minigame changes the picture of
// a piece, the piece takes its new image at once but stays hidden from the
// room for a short while, during which the animation draws a transition
// between the old and the new picture (parting, cross-fading, flipping,
// growing, rolling, wiping, or a named screen fade). At most one change runs
// per item; a second change of a busy item takes effect on the item but
// keeps the transition already under way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "ui/ui_sprite.h"

namespace vfx {
class Fade;
}

namespace hom {

class HOMMinigameItemAnimChangeImage : public HOMMinigameItemAnim {
 public:
  struct ImageChangeRecord {
    ImageChangeRecord();
    ~ImageChangeRecord();
    ImageChangeRecord(const ImageChangeRecord&) = delete;
    ImageChangeRecord& operator=(const ImageChangeRecord&) = delete;

    ui::UISprite oldSprite;
    ui::UISprite newSprite;
    math::Counter timer;
    math::Vec2 itemPos;
    HOMItem* item = nullptr;
    std::unique_ptr<vfx::Fade> fade;
    uint8_t playEffect = 0;
    uint8_t grow = 0;
  };

  explicit HOMMinigameItemAnimChangeImage(HOMMinigameBase* minigame);
  ~HOMMinigameItemAnimChangeImage() override;

  void Init() override {}
  void Stop() override;
  bool IsBusy() override { return !records.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Flush() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  // ---- the family's own operations
  virtual void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) = 0;
  virtual void PrepareChange(ImageChangeRecord& record) { (void)record; }
  virtual void ReleaseChange(ImageChangeRecord& record) { (void)record; }
  virtual void TickChange(ImageChangeRecord& record, float dt) {
    (void)record;
    (void)dt;
  }
  virtual float GetDuration() { return 0.3f; }

  // A sprite of the named image fitted to the item's rectangle.
  static void LoadItemSprite(ui::UISprite& sprite, HOMItem* item, const std::string& name);

  std::vector<std::unique_ptr<ImageChangeRecord>> records;

 protected:
  // Where a sprite of the record is drawn: its image size times the scale at
  // the item's place.
  static void PlaceSprite(ui::UISprite& sprite, const ImageChangeRecord& record, const math::Vec2& offset,
                          float scale);
  // Every sprite of a change reaches the screen through these two.
  virtual void DrawSprite(ui::UISprite& sprite);
  virtual void DrawSpriteClipped(ui::UISprite& sprite, const math::Vec2& clipMin, const math::Vec2& clipMax);
};

class HOMMinigameItemAnimSwapImage : public HOMMinigameItemAnimChangeImage {
 public:
  using HOMMinigameItemAnimChangeImage::HOMMinigameItemAnimChangeImage;
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
};

class HOMMinigameItemAnimFadeImage : public HOMMinigameItemAnimChangeImage {
 public:
  using HOMMinigameItemAnimChangeImage::HOMMinigameItemAnimChangeImage;
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
};

class HOMMinigameItemAnimFlipImage : public HOMMinigameItemAnimChangeImage {
 public:
  HOMMinigameItemAnimFlipImage(HOMMinigameBase* minigame, bool verticalFlip)
      : HOMMinigameItemAnimChangeImage(minigame), vertical(verticalFlip ? 1 : 0) {}
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
  uint8_t vertical;
};

class HOMMinigameItemAnimScaleImage : public HOMMinigameItemAnimChangeImage {
 public:
  using HOMMinigameItemAnimChangeImage::HOMMinigameItemAnimChangeImage;
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
  void PrepareChange(ImageChangeRecord& record) override { record.grow = grow; }
  bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra) override;
  uint8_t grow = 0;
};

class HOMMinigameItemAnimRollImage : public HOMMinigameItemAnimChangeImage {
 public:
  HOMMinigameItemAnimRollImage(HOMMinigameBase* minigame, bool verticalRoll, bool negativeRoll)
      : HOMMinigameItemAnimChangeImage(minigame), vertical(verticalRoll ? 1 : 0), negative(negativeRoll ? 1 : 0) {}
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
  uint8_t vertical;
  uint8_t negative;
};

class HOMMinigameItemAnimSweepImage : public HOMMinigameItemAnimChangeImage {
 public:
  HOMMinigameItemAnimSweepImage(HOMMinigameBase* minigame, bool sweepLeft)
      : HOMMinigameItemAnimChangeImage(minigame), sweep(sweepLeft ? 1 : 0) {}
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
  uint8_t sweep;

 protected:
  virtual void DrawWipe(int32_t direction, float progress, const math::Vec2& topLeft, const math::Vec2& bottomRight,
                        const math::Vec2& uv0, const math::Vec2& uv1);
};

class HOMMinigameItemAnimFadeFXImage : public HOMMinigameItemAnimChangeImage {
 public:
  using HOMMinigameItemAnimChangeImage::HOMMinigameItemAnimChangeImage;
  // "fade[effect]": the fade's name before the brackets, the end effect's
  // inside them.
  void Init() override;
  void DrawChange(ImageChangeRecord& record, const math::Vec2& offset, float scale) override;
  void PrepareChange(ImageChangeRecord& record) override;
  void ReleaseChange(ImageChangeRecord& record) override;
  std::string fadeName;
};

// The creators of the registry's rows.
namespace item_anim_image {
HOMMinigameItemAnim* CreateSwap(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateFade(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateFlipV(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateFlipH(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateScale(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateRollVU(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateRollVD(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateRollHL(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateRollHR(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateSweepL(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateSweepR(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateFadeFX(HOMMinigameBase* minigame);
}  // namespace item_anim_image

}  // namespace hom

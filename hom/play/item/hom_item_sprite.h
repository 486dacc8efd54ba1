#pragma once
// The sprite item, the most common room object: every scene layer whose name
// asks for no other kind becomes one. It shows one picture, an image file or
// a named sprite-set entry (possibly an animated strip), at the layer's
// rectangle with the item's colour, alpha, rotation and scale, is hit where
// its picture is opaque, and animates when its entry has several frames.
//
// The UV sprite shows a chosen sub-rectangle of its picture. Minigame code
// makes it (swap pieces derive from it); its sub-rectangle is reachable by
// name through a small property table so that item animations can drive it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMItemSprite : public HOMItem {
 public:
  explicit HOMItemSprite(HOMRoom* room);
  ~HOMItemSprite() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void ReloadImage() override;
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override;
  void SetActive(bool active) override;
  void SetImage(const std::string& name) override;
  void AddResources(std::vector<std::string>& list) override;
  std::string GetImagePath(bool* isImageName) override;
  bool GetAnimTime(float* outLength, float* outTime) override;
  void SetAnimTime(float time) override;
  bool GetFrameRect(math::Vec2* outUV1, math::Vec2* outUV2) override;
  void* GetKindId() override { return &sprite; }
  bool IsAnimated() const override;
  std::string GetTypeName() const override { return "sprite"; }
  // The scene gave the layer a picture that could not be loaded: it shows
  // nothing.
  bool IsPictureMissing() const { return pictureMissing_; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemSprite(owner); }

  ui::UISprite sprite;

  // The hit mask is wanted but not built yet: it is built at the item's
  // first hit test that reaches the picture, not when the picture loads, so
  // a room comes in without reading back the pixels of every picture (most
  // items are never pointed at). A hit test answers as it would with the
  // mask built at once.
  bool IsMaskWanted() const { return maskWanted_; }

 protected:
  // Puts the sprite at Position and Size.
  void PlaceSprite();
  // Asks for the hit mask when the active item has a picture and no mask
  // and interaction is on.
  void BuildMaskIfWanted();
  // Builds the hit mask asked for; the picture is read once, whether it
  // gives a mask or not (a picture without alpha gives none).
  void BuildWantedMask();

 private:
  // The picture chosen for Init (step 2); the sprite is loaded afterwards.
  // The name of the picture it tried last.
  std::string LoadPicture(const std::string& image, const std::string& param);
  // A picture the sprite could not show is told on one line that names the
  // scene file and the layer, so that a designer finds the layer; the
  // scene's other layers that show it say nothing more.
  void ReportMissingPicture(const std::string& picture) const;

  bool maskWanted_ = false;
  bool pictureMissing_ = false;
};

class HOMItemUVSprite : public HOMItemSprite {
 public:
  explicit HOMItemUVSprite(HOMRoom* room);
  ~HOMItemUVSprite() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void SetImage(const std::string& name) override;
  bool GetFrameRect(math::Vec2* outUV1, math::Vec2* outUV2) override;
  bool MatchesSpriteSet(const std::string& name) const override;
  void* FindSubImage(const std::string& name) override;

  // The sub-rectangle from the picture: frame 0 of an animated entry, else
  // the sprite's UV rectangle.
  void SetupSubRect();
  // The sub-rectangle into the sprite's UV rectangle.
  void ApplySubRect();

  math::Vec2 uv1{0.0f, 0.0f};
  math::Vec2 uv2{1.0f, 1.0f};
  int32_t frameCount = 0;
  bool persistentUV = false;
  // "uvsprite", "uv1", "uv2", "frame": the item and its fields by name
  // (case-insensitive), not owned.
  std::vector<std::pair<std::string, void*>> properties;
};

}  // namespace hom

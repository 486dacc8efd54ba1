#pragma once
// Item animations that animate a captured picture of a piece instead of the
// piece: the piece (with its visible children) is rendered once into an
// off-screen picture, which is then drawn moving, scaling, turning and
// fading over a countdown while the piece itself stays hidden. "cache_fade"
// fades an appearing piece in and a disappearing one out as one picture.
// The minigame never waits for these pictures.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"

class ImageCache;

namespace hom {

class HOMMinigameImageCacheAnim : public HOMMinigameItemAnim {
 public:
  struct Entry {
    HOMItem* item = nullptr;
    ImageCache* image = nullptr;
    math::Counter countdown;
    math::Vec2 startPos, endPos;
    math::Vec2 startSize, endSize;
    math::Vec2 textureWindow;
    float rotation = 0.0f;
    float alpha = 1.0f;
    int32_t direction = 1;
    bool captured = false;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigameImageCacheAnim() override;
  // "time[seconds]" (1 by default): every entry's length.
  void Init() override;
  void Stop() override;
  bool IsBusy() override { return false; }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;

  // ---- the family's own operations
  virtual void RenderEntry(Entry& entry, const math::Vec2& offset, float scale);
  virtual void OnEntryCreated(Entry& entry) { (void)entry; }
  virtual void OnEntryCaptured(Entry& entry) { (void)entry; }
  virtual void OnEntryDone(Entry& entry) { (void)entry; }
  virtual void UpdateEntry(Entry& entry, float dt) {
    (void)entry;
    (void)dt;
  }

  // A picture of the item (with its visible children) for a show (+1) or a
  // hide (-1); nothing for an item under a pixel or when no picture can be
  // made (logged).
  void CreateCache(HOMItem* item, int32_t direction, bool withChildren);

  float time = 1.0f;
  std::vector<std::unique_ptr<Entry>> entries;

 protected:
  // Where the picture's storage comes from; the renderer's pool unless a
  // test says otherwise.
  virtual ImageCache* Allocate(uint32_t width, uint32_t height);
  virtual void Release(ImageCache* image);
  // Renders the item and its children into the picture; false when the
  // picture cannot take a capture now.
  virtual bool Capture(Entry& entry, bool withChildren);
  // Whether the renderer can draw into a picture now.
  virtual bool CanCapture();

 private:
  static bool capturing_;
};

class HOMMinigameFadeCacheAnim : public HOMMinigameImageCacheAnim {
 public:
  using HOMMinigameImageCacheAnim::HOMMinigameImageCacheAnim;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  void OnEntryDone(Entry& entry) override;
  void UpdateEntry(Entry& entry, float dt) override;
};

namespace item_anim_cache {
HOMMinigameItemAnim* CreateFade(HOMMinigameBase* minigame);
}  // namespace item_anim_cache

}  // namespace hom

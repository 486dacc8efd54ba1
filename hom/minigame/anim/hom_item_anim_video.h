#pragma once
// Item animations tied to video items of the minigame's room. "video": one
// video item plays on in steps, each piece reported correct letting it run
// to its next stop frame ("infos/videoanim.lua"), optionally holding every
// piece while it plays. "fade_video": a piece's image change is shown by a
// video item named after the new image with "_anim": the piece hides, the
// video plays, and the piece shows again with its new image.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"

namespace hom {

struct VideoAnimInfo;
class HOMItemVFXEntry;

class HOMMinigameVideoAnim : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override;
  void Stop() override {}
  void Tick(float dt) override;
  bool IsBusy() override;
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  bool OnItemCorrect(HOMItem* item, int32_t flag) override;
  bool SwapItems(HOMItem*, HOMItem*, int32_t, int32_t, const math::Vec2&, const math::Vec2&, int32_t,
                 int32_t) override {
    return false;
  }
  // Whether the video may play on toward its current stop frame.
  bool MayPlay() const;

  const VideoAnimInfo* record = nullptr;
  HOMItemVFXEntry* videoItem = nullptr;
  int32_t stepIndex = -1;
  num::NamedSet<HOMItem*> countedItems{false, true, false};
};

class HOMMinigameItemAnimChangeVideo : public HOMMinigameItemAnim {
 public:
  struct VideoChangeRecord {
    HOMItem* item = nullptr;
    HOMItem* videoItem = nullptr;
    std::string imageName;
    int32_t flag = 0;
    // The item has its new image and fades back in; the record (and the
    // minigame's wait) lasts until it is fully shown, since the item's show
    // action refuses clicks on it meanwhile.
    bool showing = false;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override {}
  void Stop() override { EndAll(); }
  void Flush() override { EndAll(); }
  void Tick(float dt) override;
  bool IsBusy() override { return !records.empty(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) override;
  // An item the minigame takes away leaves its change at once.
  void ForgetItem(HOMItem* item, int32_t flag) override;

  // ---- the kind's own operations
  virtual float GetShowTime() { return 0.2f; }
  virtual void ShowHideItem(HOMItem* item, bool show);

  std::vector<std::unique_ptr<VideoChangeRecord>> records;

 private:
  void EndAll();
  // The room's video item imageName + "_anim", or null (told when it is no video).
  HOMItem* FindVideo(HOMItem* item, const std::string& image);
};

namespace item_anim_video {
HOMMinigameItemAnim* CreateVideo(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateChangeVideo(HOMMinigameBase* minigame);
}  // namespace item_anim_video

}  // namespace hom

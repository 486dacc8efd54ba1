#pragma once
// hom::HOMVideoSync: makes room items follow named objects of a video
// item's keyframed scene (position, rotation, scale and alpha, each by its
// record and within its frame range), after the rules of one set of
// "infos/video_sync.lua". Owned by the video item, which updates it after
// its own tick.

#include <cstdint>
#include <vector>

namespace cutscene {
class VidObjBase;
}  // namespace cutscene

namespace hom {

class HOMItem;
class HOMItemVideo;
struct VideoSyncInfo;
struct VideoSyncSet;

class HOMVideoSync {
 public:
  struct Link {
    cutscene::VidObjBase* object = nullptr;
    HOMItem* target = nullptr;
    const VideoSyncInfo* record = nullptr;
  };

  HOMVideoSync() = default;
  ~HOMVideoSync();
  HOMVideoSync(const HOMVideoSync&) = delete;
  HOMVideoSync& operator=(const HOMVideoSync&) = delete;

  // False when there is nothing to follow: no scene, no rules, no room.
  // A room still loading is waited for.
  bool Setup(HOMItemVideo* video, const VideoSyncSet* set);
  void Update();
  void Clear();
  void OnItemGone(HOMItem* item);

  bool IsCleared() const { return !video_ || !set_; }
  bool IsWaiting() const { return waiting_; }
  const std::vector<Link>& GetLinks() const { return links_; }

 private:
  bool Build();
  static void ItemGone(HOMItem* item, void* owner, intptr_t value);

  HOMItemVideo* video_ = nullptr;
  const VideoSyncSet* set_ = nullptr;
  std::vector<Link> links_;
  bool listening_ = false;
  bool waiting_ = false;
};

}  // namespace hom

#pragma once
// The stream item plays a Theora movie (".ogv") in its layer's rectangle: a
// waterfall, a flame, a short scene in place. The movie opens on the first
// update after its name is set, pauses while the item is paused or time
// stands still, is closed while the item is hidden or its room suspended and
// reopened when it shows again. A stream without a frame shows the item's
// image in its place. Each end of the movie fires the registry's
// animation-finished event and the item's own end event. Layers of kind
// "stream" make it; the record's parameters "CanClick" (it can be hit) and
// "NoLoop" (it plays once).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_animation.h"
#include "ui/ui_sprite.h"

class TheoraStream;

namespace hom {

class HOMItemStream : public HOMItem, public HOMClipItem {
 public:
  // The first frame is waited for this many times this long after opening.
  static constexpr int32_t kFirstFrameTries = 10;
  static constexpr uint32_t kFirstFrameWaitMs = 25;

  explicit HOMItemStream(HOMRoom* owner);
  ~HOMItemStream() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  // Only records the movie's name; the next update opens it.
  void SetImage(const std::string& name) override;
  void Tick(float dt) override;
  void OnShow() override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool HitTest(const math::Vec2& point) override { return canClick && HOMItem::HitTest(point); }
  void OnRoomActivated() override;
  void OnRoomSuspended() override;
  void AddResources(std::vector<std::string>& list) override;
  bool GetAnimTime(float* outLength, float* outTime) override;
  void SetAnimTime(float time) override;
  void* GetKindId() override { return stream.get(); }
  bool CountsForRoomBounds() const override { return false; }
  bool NeedsRenderPass() const override { return true; }
  bool IsPlaying() const override { return true; }
  std::string GetTypeName() const override { return "stream"; }

  num::NotifyEvent<HOMItem>& OnFinishedEvent() override { return finished; }

  // Opens the pending movie (the first update after SetImage does).
  void OpenPending();
  // One update: opens a pending movie when due, refreshes the frame and
  // pauses the movie unless it plays.
  void Update(float dt, bool force);
  // Gives up the clip; the stream keeps its name for the reopening.
  void CloseMovie();

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemStream(owner); }

  std::unique_ptr<TheoraStream> stream;
  std::string pendingName;
  math::Vec2 uvMax{1.0f, 1.0f};
  bool canClick = false;
  ui::UISprite placeholder;
  bool checkFrame = false;
  bool updating = false;
  bool showDeferred = false;
  num::NotifyEvent<HOMItem> finished;

 private:
  static void OnStreamEnded(TheoraStream* stream, void* self, intptr_t value);
};

}  // namespace hom

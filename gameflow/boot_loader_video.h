#pragma once
// The "video" splash kind: a keyframed scene acquired by name, playing for
// its own length unless the page says otherwise.

#include "gameflow/boot_loader.h"

namespace cutscene {
class Video;
}

namespace gameflow {

class BootLoaderVideo : public BootLoaderState {
 public:
  explicit BootLoaderVideo(BootLoader* owner) : BootLoaderState(owner) {}
  // Gives the scene back to the effect cache.
  ~BootLoaderVideo() override;
  bool Load(const std::string& name) override;
  void Tick(float dt) override;
  void Render() override;
  bool IsValid() const override { return video_ != nullptr; }
  cutscene::Video* GetVideo() const { return video_; }

 private:
  cutscene::Video* video_ = nullptr;
};

}  // namespace gameflow

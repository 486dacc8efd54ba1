#pragma once
// Minimal stand-in of the soft body: an image hung on a grid of springs that
// sags, flutters and swings (cloth, paper, flags). The simulation, its file
// reader and its cache come with the visual effects; until then no soft-body
// file loads, so every owner keeps an unloaded body that draws nothing, as
// it does for a file that cannot be read.

#include <cstdint>
#include <string>

#include "anim/bg_anim_elements.h"

namespace vfx {

class SFXSoftbody : public background::SoftbodyResource {
 public:
  explicit SFXSoftbody(int32_t options);
  ~SFXSoftbody() override;

  // False: no soft-body file can be read yet (logged once per name).
  bool Load(const std::string& name, int32_t useCache) override;
  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  void DebugDraw(const math::Vec2& view, float scale) override;
  void OnClick() override;

  bool IsLoaded() const { return loaded_; }
  int32_t GetOptions() const { return options_; }

 private:
  int32_t options_;
  bool loaded_ = false;
};

}  // namespace vfx

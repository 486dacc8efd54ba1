#pragma once
// ui::UIVideoWidget ("video"): shows a keyframed clip (a timed effect of the
// type "video") for each of the normal, pointer-over and pressed states;
// plays a clip once and hides itself at its end, loops, or rotates at
// random through a set of clips with a pause between them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "ui/ui_widget.h"

namespace ui {

class UIEffect;

class UIVideoWidget : public UIWidget {
 public:
  explicit UIVideoWidget(std::string name = {});
  UIVideoWidget(UIWidget* parent, std::string name);
  ~UIVideoWidget() override;

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  void RefreshImages(bool recursive) override;
  bool Render(bool force) override;
  void ReleaseCache(bool free) override;
  void OnDeviceReset() override;
  bool HasStateImage(int32_t slot) const override;
  UIWidget* CreateInstance() override;

  void Play(bool force);
  void Restart();
  void SetLooping(bool loop);
  bool IsLooping() const { return looping_; }
  bool IsPlaying() const { return playing_; }
  void SetVideo(const std::string& name);
  bool IsFinished() const;
  static bool IsAtEnd(const UIEffect* effect);
  void SkipToEnd();
  void ReleaseImages();
  std::string GetVideoName(int32_t state) const;
  UIEffect* GetClip() const { return clip_; }
  const std::vector<std::string>& GetClipSet() const { return clipSet_; }
  bool HasFailed(int32_t state) const { return failed_[Slot(state)]; }

 private:
  static int32_t Slot(int32_t state) { return state < 0 || state > 2 ? 0 : state; }
  void LoadClip(int32_t state);
  void DropClip();

  UIEffect* clip_ = nullptr;
  std::string names_[3];
  bool failed_[3] = {false, false, false};
  math::Counter delay_{1.0f, 1.0f};
  std::vector<std::string> clipSet_;
  bool renderAtPos_ = false;
  bool looping_ = false;
  bool playing_ = false;
};

}  // namespace ui

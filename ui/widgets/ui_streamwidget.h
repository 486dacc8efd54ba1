#pragma once
// ui::UIStreamWidget ("stream"): plays a queue of Theora videos inside its
// rectangle, one after the other or in random order, fitted to the widget
// with the video's proportions kept. A single queued video loops.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/ui_widget.h"
#include "ui/widgets/ui_moviewidget.h"

namespace ui {

class UIStreamWidget : public UIWidget {
 public:
  struct Entry {
    std::string name;
    void* user = nullptr;  // the owner's, not interpreted
  };

  explicit UIStreamWidget(std::string name = {});
  UIStreamWidget(UIWidget* parent, std::string name);
  ~UIStreamWidget() override;

  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  void OnVisibilityChanged(UIWidget* widget) override;
  void RenderOverlay() override;
  UIWidget* CreateInstance() override;

  void AddStream(const std::string& name, void* user = nullptr);
  void RemoveStream(const std::string& name);
  void StopStream();
  void SetNextStream(int32_t index);
  int32_t PickRandom();
  void FitVideo();

  const std::vector<Entry>& GetQueue() const { return queue_; }
  int32_t GetCurrent() const { return current_; }
  int32_t GetNext() const { return next_; }
  bool IsRandom() const { return random_; }
  void SetRandom(bool on) { random_ = on; }
  TheoraStream* GetStream() const { return stream_.get(); }
  const VideoFit& GetFit() const { return fit_; }

 private:
  bool StartStream(int32_t index);
  void UpdateLooping();

  std::unique_ptr<TheoraStream> stream_;
  VideoFit fit_;
  math::Vec2 fittedSize_;
  std::vector<Entry> queue_;
  std::vector<int32_t> bag_;
  int32_t current_ = -1;
  int32_t next_ = -1;
  bool random_ = false;
  bool endedPending_ = true;
};

}  // namespace ui

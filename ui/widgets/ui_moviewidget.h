#pragma once
// ui::UIMovieWidget ("movie"): plays one Theora clip through a video stream
// of the renderer inside its rectangle, keeping the video's proportions by
// narrowing the picture or cropping its sides, and fires "clip_ended" when
// the clip has played out. It draws only the video and its children.
//
// The fitting is shared with the stream widget.

#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_widget.h"

class TheoraStream;

namespace ui {

// Where inside a widget of the size a video of a x b pixels is drawn, and
// which part of its texture (uvMax: the part its frame fills); screenAspect
// is the screen's width over its height.
struct VideoFit {
  math::Vec2 offset;
  math::Vec2 size;
  math::Vec2 uv1;
  math::Vec2 uv2;
};
VideoFit FitVideoPicture(float a, float b, const math::Vec2& widgetSize, const math::Vec2& uvMax, float screenAspect);
// The fitting for a stream in a widget of the size, with the screen's shape.
VideoFit FitStream(const TheoraStream& stream, const math::Vec2& widgetSize);
// Opens a stream of the renderer by name and waits for its first frame;
// null when the renderer has none for the name.
std::unique_ptr<TheoraStream> OpenVideoStream(const std::string& name);
// One quad of the stream's frame with the colour; nothing without a frame.
void DrawVideoQuad(TheoraStream& stream, const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv1,
                   const math::Vec2& uv2, uint32_t colour);

class UIMovieWidget : public UIWidget {
 public:
  explicit UIMovieWidget(std::string name = {});
  UIMovieWidget(UIWidget* parent, std::string name);
  ~UIMovieWidget() override;

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool WriteOwn(WriteLua& w) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  UIWidget* CreateInstance() override;

  bool SetClip(const std::string& fileName);
  void SetLooping(bool looping);
  bool IsLooping() const;
  void FitPicture();
  TheoraStream* GetStream() const { return stream_.get(); }
  const VideoFit& GetFit() const { return fit_; }
  // The clip as last set, also after it played out or failed to open.
  const std::string& GetClipName() const { return clip_; }

 private:
  std::unique_ptr<TheoraStream> stream_;
  VideoFit fit_;
  // What the panel file says: a clip that has ended (and gone, when it did
  // not loop) is still the widget's clip.
  std::string clip_;
  bool looping_ = true;
};

}  // namespace ui

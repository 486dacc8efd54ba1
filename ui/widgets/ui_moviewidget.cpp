/*
 * Plays a video clip inside a widget by drawing the stream's current frame as one textured quad.
 * SetClip opens the stream, updates it once and works out the fit; Tick then advances it and
 * reports the end, and Render draws with the stored fit. The fit is not worked out again on each
 * frame, so a change of the widget's size needs a call to FitPicture. Without a stream the widget
 * still ticks and draws its children.
 */
#include "ui/widgets/ui_moviewidget.h"

#include <algorithm>
#include <cmath>

#include "core/scripthelper.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "ui/ui_manager.h"

namespace ui {

// Keeps the full height and adjusts only the width. On a screen of aspect 2, a widget of 0.5 by
// 0.5 needs a width of 0.25 for a square video, so the picture is narrowed and moved right by
// 0.125. A 3 to 1 video needs 0.75, so with a full texture a sixth is cropped from each side.
VideoFit FitVideoPicture(float a, float b, const math::Vec2& widgetSize, const math::Vec2& uvMax,
                         float screenAspect) {
  VideoFit f;
  f.uv2 = uvMax;
  f.size = widgetSize;
  const float w = widgetSize.x, h = widgetSize.y;
  // A size or aspect that is not positive gives the whole picture in the whole widget and keeps
  // the divisions below from meeting zero.
  if (a <= 0.0f || b <= 0.0f || w <= 0.0f || h <= 0.0f || screenAspect <= 0.0f) return f;
  // Shapes this close are stretched to fill the widget, without bars or cropping.
  if (std::fabs(a / b - (w / h) * screenAspect) <= 0.05f) return f;
  const float needed = h * (a / b) / screenAspect;
  if (w > needed) {
    f.offset.x = (w - needed) / 2.0f;
    f.size.x = needed;
  } else if (w < needed) {
    const float crop = (needed - w) * (f.uv2.x / 2.0f) / needed;
    f.uv1.x = std::clamp(crop, 0.0f, 1.0f);
    f.uv2.x = std::clamp(f.uv2.x - crop, 0.0f, 1.0f);
  }
  return f;
}

VideoFit FitStream(const TheoraStream& stream, const math::Vec2& widgetSize) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // The stream's size is in screen fractions; back to its pixels.
  const math::Vec2 s = stream.GetSize();
  return FitVideoPicture(s.x * static_cast<float>(m.width), s.y * static_cast<float>(m.height), widgetSize,
                         {stream.GetUExtent(), stream.GetVExtent()}, m.widthOverHeight);
}

std::unique_ptr<TheoraStream> OpenVideoStream(const std::string& name) {
  Graphics* g = Graphics::Instance();
  if (!g || name.empty()) return nullptr;
  Image* image = g->NewVideoStream(name);
  // An image of another type is deleted here, since the caller takes ownership of a Theora stream
  // only.
  auto* stream = dynamic_cast<TheoraStream*>(image);
  if (!stream) {
    delete image;
    return nullptr;
  }
  std::unique_ptr<TheoraStream> out(stream);
  out->WaitForFrame(10, 25);
  return out;
}

void DrawVideoQuad(TheoraStream& stream, const math::Vec2& position, const math::Vec2& size, const math::Vec2& uv1,
                   const math::Vec2& uv2, uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g || !stream.IsReady()) return;
  ScreenVertex* v = GetScratchVertices();
  const int n = BuildScreenQuad(position, size, uv1, uv2, colour, v);
  g->SetTexture(0, &stream);
  g->DrawArray(v, n, Graphics::kTriangleList);
}

UIMovieWidget::UIMovieWidget(std::string name) : UIMovieWidget(nullptr, std::move(name)) {}

UIMovieWidget::UIMovieWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindMovie;
}

UIMovieWidget::~UIMovieWidget() = default;

bool UIMovieWidget::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UIMovieWidget::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  const std::string clip = script::ReadString(t, "Clip", "");
  if (!clip.empty()) SetClip(clip);
  // Comes after SetClip, because SetLooping can pass the flag only to a stream that is already
  // open.
  SetLooping(script::ReadBool(t, "Looping", true));
  return true;
}

bool UIMovieWidget::WriteOwn(WriteLua& w) {
  // The tip, and the clip as set: a saved panel reloads the widget as it
  // was, whether its clip plays, has ended or could not be opened.
  UIWidget::WriteOwn(w);
  if (clip_.empty()) return true;
  WritePanelString(w, "Clip", clip_);
  w.WriteInt("Looping", looping_ ? 1 : 0);
  return true;
}

bool UIMovieWidget::SetClip(const std::string& fileName) {
  // The old stream is released before the new one is opened. On failure the widget has no stream
  // and draws no video.
  stream_.reset();
  clip_ = fileName;
  stream_ = OpenVideoStream(fileName);
  if (!stream_) return false;
  stream_->Update();
  FitPicture();
  return true;
}

void UIMovieWidget::SetLooping(bool looping) {
  looping_ = looping;
  if (stream_) stream_->SetLooping(looping);
}

// Asks the stream, not the stored flag, so the answer is false whenever no stream is open.
bool UIMovieWidget::IsLooping() const { return stream_ && stream_->IsLooping(); }

void UIMovieWidget::FitPicture() {
  if (stream_) fit_ = FitStream(*stream_, GetSize());
}

bool UIMovieWidget::Tick(float dt) {
  UIWidget::Tick(dt);
  if (stream_) {
    stream_->Update();
    if (stream_->IsDone()) {
      FireEvent(kEventClipEnded);
      if (!stream_->IsLooping()) stream_.reset();
    }
  }
  return true;
}

bool UIMovieWidget::Render(bool force) {
  // A forced render also draws a widget that is hidden or being dragged.
  if (!force && (!IsVisible() || (UIManagerAlive && manager_->dragWidget == this))) return false;
  const math::Vec2 offset = GetRenderOffset();
  const float scale = GetRenderScale();
  if (stream_ && stream_->IsReady())
    DrawVideoQuad(*stream_, (GetPosition() + fit_.offset - offset) * scale, fit_.size * scale, fit_.uv1, fit_.uv2,
                  GetColor());
  if (UIManagerAlive) ++manager_->widgetsDrawn;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i)) c->RenderAt(offset, scale, force);
  return true;
}

UIWidget* UIMovieWidget::CreateInstance() {
  auto* copy = new UIMovieWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  return copy;
}

}  // namespace ui

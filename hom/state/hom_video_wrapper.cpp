/*
 * Provides the video state's players and the factory that creates them by kind name. The Theora
 * player opens a stream, works out its screen and texture rectangles once in Load and draws a
 * textured quad; the scene player borrows a keyframed scene from the video provider and passes
 * ticks and rendering on to it. Both report themselves done when they hold nothing, so the state
 * does not wait on an empty player. Loading again first releases what was held.
 */
#include "hom/state/hom_video_wrapper.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "cutscene/video.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "hom/state/hom_video_state.h"
#include "ui/ui_widget.h"

namespace {

// The flag is ownSize: false fits the clip into the video area, true keeps its pixel size.
HOMVideoWrapper* MakeFitted(HOMVideoState* owner) { return new HOMTheoraVideoWrapper(owner, false); }
HOMVideoWrapper* MakeOwnSize(HOMVideoState* owner) { return new HOMTheoraVideoWrapper(owner, true); }
HOMVideoWrapper* MakeScene(HOMVideoState* owner) { return new HOMCutsceneVideoWrapper(owner); }

// Clip and area aspects closer than this count as the same.
constexpr float kAspectTolerance = 0.05f;

}  // namespace

HOMVideoWrapperFactory& VideoWrapperFactory() {
  static HOMVideoWrapperFactory factory;
  // The static initializer registers the kinds once, on the first call, so the table is filled
  // before a caller can look a kind up.
  static const bool registered = [] {
    factory.Register("default", &MakeFitted);
    factory.Register("theora", &MakeFitted);
    factory.Register("theora_s", &MakeOwnSize);
    factory.Register("video", &MakeScene);
    return true;
  }();
  (void)registered;
  return factory;
}

// ---- Theora movies ----

HOMTheoraVideoWrapper::HOMTheoraVideoWrapper(HOMVideoState* owner, bool ownSize)
    : HOMVideoWrapper(owner), ownSize(ownSize) {
  // The clip player's worker threads log too.
  util::Log::Instance().SetThreadSafe(true);
}

// The destructor stands here because the header only declares TheoraStream, and unique_ptr needs
// the full type to delete it.
HOMTheoraVideoWrapper::~HOMTheoraVideoWrapper() { Unload(); }

bool HOMTheoraVideoWrapper::Load(const std::string& name) {
  Unload();
  Graphics* g = Graphics::Instance();
  Image* image = g ? g->NewVideoStream(name) : nullptr;
  // The renderer returns a plain Image; one that is not a Theora stream is deleted here, since
  // nothing else takes it over.
  auto* opened = dynamic_cast<TheoraStream*>(image);
  if (!opened) {
    delete image;
    return false;
  }
  stream.reset(opened);
  const math::Vec2 uvMax(stream->GetUExtent(), stream->GetVExtent());
  Place(static_cast<float>(stream->GetWidth()), static_cast<float>(stream->GetHeight()), uvMax);
  stream->SetLooping(false);
  return stream->HasClip();
}

void HOMTheoraVideoWrapper::Place(float clipWidth, float clipHeight, const math::Vec2& uvMax) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  uvPos = math::Vec2(0.0f, 0.0f);
  uvSize = uvMax;
  if (ownSize) {
    // Pixels become screen fractions: a clip 512 wide on a screen 1024 wide gets a width of 0.5.
    size = math::Vec2(clipWidth * m.inverseWidth, clipHeight * m.inverseHeight);
    position = math::Vec2(0.0f, 0.0f);
    return;
  }
  ui::UIWidget* area = owner ? owner->videoArea : nullptr;
  if (!area) {
    position = math::Vec2(0.0f, 0.0f);
    size = math::Vec2(1.0f, 1.0f);
    return;
  }
  position = area->GetPosition();
  size = area->GetSize();
  // Without positive sizes there is no aspect to compare and the divisions below could be by zero,
  // so the clip just fills the area.
  if (clipWidth <= 0.0f || clipHeight <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  const float clipAspect = clipWidth / clipHeight;
  // The area's size is in screen fractions, so its ratio needs the screen's aspect before it
  // compares with one in pixels.
  const float areaAspect = size.x / size.y * m.widthOverHeight;
  if (std::fabs(clipAspect - areaAspect) <= kAspectTolerance) return;
  // The width, in screen fractions, that keeps the clip's shape at the
  // area's height.
  const float w = size.y * m.heightOverWidth * clipAspect;
  // A clip narrower than the area is centred between side gaps: 640x480 over a full 16:9 screen
  // gives w = 0.75, so x moves by 0.125 and the width becomes 0.75.
  if (size.x > w) {
    position.x += (size.x - w) * 0.5f;
    size.x = w;
  } else {
    // A clip wider than the area loses its sides instead: 1280x720 over a full 4:3 screen gives w
    // = 1.333 and, with uvMax.x = 1, cut = 0.25, so the texture is shown from 0.125 over a width
    // of 0.75.
    const float cut = (w - size.x) / w * uvMax.x;
    uvPos.x = std::clamp(uvPos.x + cut * 0.5f, 0.0f, 1.0f);
    uvSize.x = std::clamp(uvSize.x - cut, 0.0f, 1.0f);
  }
}

void HOMTheoraVideoWrapper::Unload() { stream.reset(); }

void HOMTheoraVideoWrapper::Tick(float dt) {
  (void)dt;
  // The clip clock is moved by the game flow's tick of the video manager.
  if (stream) stream->Update();
}

void HOMTheoraVideoWrapper::Render(const math::Vec2& viewPos, float scale) {
  Graphics* g = Graphics::Instance();
  if (!stream || !g) return;
  stream->Update();
  if (!stream->IsReady()) return;
  ScreenVertex* v = GetScratchVertices();
  // The scale applies to offset and size alike, so the movie moves and grows with the view.
  const int n = BuildScreenQuad((viewPos + position) * scale, size * scale, uvPos, uvPos + uvSize, 0xFFFFFFFFu, v);
  g->SetTexture(0, stream.get());
  g->DrawArray(v, n, Graphics::kTriangleList);
}

bool HOMTheoraVideoWrapper::IsDone() { return !stream || stream->IsDone(); }

float HOMTheoraVideoWrapper::GetTime(float* duration, float* fraction) {
  const float length = stream ? stream->GetDuration() : 0.0f;
  const float now = stream ? stream->GetCurrentTime() : 0.0f;
  if (duration) *duration = length;
  if (fraction) *fraction = length > 0.0f ? now / length : 1.0f;
  return now;
}

// ---- Keyframed video scenes ----

HOMCutsceneVideoWrapper::~HOMCutsceneVideoWrapper() { Unload(); }

bool HOMCutsceneVideoWrapper::Load(const std::string& name) {
  Unload();
  scene = cutscene::VideoProvider::Instance().Acquire(util::MakePath(name, "cutscenes/", ".lua"));
  if (!scene) return false;
  // A video that plays in place of the game ends once.
  scene->looping = false;
  return true;
}

// The scene is on loan from the provider, so it is released rather than deleted. Clearing the
// pointer makes a second Unload, such as the destructor's, do nothing.
void HOMCutsceneVideoWrapper::Unload() {
  if (!scene) return;
  cutscene::VideoProvider::Instance().Release(scene);
  scene = nullptr;
}

void HOMCutsceneVideoWrapper::Tick(float dt) {
  // Unlike the Theora player, this one advances its scene by dt itself.
  if (scene) scene->Tick(dt, false);
}

void HOMCutsceneVideoWrapper::Render(const math::Vec2& viewPos, float scale) {
  if (scene) scene->Render(viewPos, scale);
}

bool HOMCutsceneVideoWrapper::IsDone() { return !scene || scene->IsAtEnd(); }

float HOMCutsceneVideoWrapper::GetTime(float* duration, float* fraction) {
  const float length = scene ? scene->GetPlayLength() : 0.0f;
  const float now = scene ? scene->time : 0.0f;
  if (duration) *duration = length;
  if (fraction) *fraction = length > 0.0f ? now / length : 1.0f;
  return now;
}

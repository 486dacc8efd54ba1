/*
 * Shows a sprite, text, scene, picture, shards or movie over the area that begins at position and
 * spans target. Start checks that there is something to show and sets finished instead of reaching
 * the base Start when there is not. Tick runs the base Tick first, since that may end the effect,
 * and only then advances the picture, scene or movie. An effect that ends itself in Tick calls
 * OnStop before it sets finished. Render takes the view offset off and multiplies by the scale, or
 * hands both on to the object that draws.
 */
#include "hom/fx/hom_effect_visual.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/random.h"
#include "cutscene/video.h"
#include "gfx/graphics.h"
#include "gfx/theora_stream.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_widget.h"
#include "vfx/simple_text_sfx.h"
#include "vfx/vfx_shatter.h"

namespace hom {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// How long a movie may take to show its first frame: tries, milliseconds
// apart.
constexpr int32_t kFirstFrameTries = 10;
// Ten tries 25 ms apart keep the wait in HOMEffectStream::Start to about a quarter of a second.
constexpr uint32_t kFirstFrameWaitMs = 25;

}  // namespace

// ---- sprite

bool HOMEffectSprite::IsUntimed() const { return !record || record->duration < 0.00001f; }

void HOMEffectSprite::Start() {
  if (!record) {
    finished = true;
    return;
  }
  sprite_.Load(record->file, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // A picture that does not load ends the effect here, before the base Start has run.
  if (!sprite_.HasImage()) {
    finished = true;
    return;
  }
  // Set back so that a second Start begins at the record's picture again and not partway through
  // "Items".
  frame_ = -1;
  HOMEffect::Start();
}

// Moves on only when the current picture's animation has run out. With two "Items", frame_ goes
// from -1 to 0, then 1, then 2, which equals the count: an untimed sprite ends there, a timed one
// reloads the record's picture and returns to -1.
void HOMEffectSprite::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished || !record) return;
  // A still picture is done at once, so pictures of "Items" follow one a
  // frame.
  if (sprite_.Tick(dt)) return;
  const int32_t count = static_cast<int32_t>(record->items.size());
  if (count > 0) {
    ++frame_;
    if (frame_ < count) {
      sprite_.Load(record->items[static_cast<size_t>(frame_)], {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      return;
    }
    if (IsUntimed()) {
      OnStop();
      finished = true;
      return;
    }
    sprite_.Load(record->file, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    frame_ = -1;
    return;
  }
  // Without "Items" a timed sprite stays on its last picture.
  if (IsUntimed()) {
    OnStop();
    finished = true;
  }
}

// The size in drawn already includes the scale, so only the centre is multiplied by it. With scale
// 2, a centre at 0.5, a view offset of 0.1 and a drawn width of 0.4, the left edge lands at 0.4 *
// 2 - 0.2 = 0.6.
void HOMEffectSprite::Render(const math::Vec2& viewOffset, float scale) {
  if (!sprite_.HasImage()) return;
  const math::Vec2 centre = position + offset + target * 0.5f;
  math::Vec2 drawn;
  sprite_.GetImageSize(drawn, scale);
  sprite_.pos = (centre - viewOffset) * scale - drawn * 0.5f;
  sprite_.size = drawn;
  sprite_.colour = kWhite;
  sprite_.Draw();
}

// ---- text

HOMEffectText::HOMEffectText() = default;
// The header only declares SimpleTextSFX, and unique_ptr needs the complete type to delete it, so
// the destructor has to be defined here. The shatter and stream effects do the same for their
// members.
HOMEffectText::~HOMEffectText() = default;

void HOMEffectText::Start() {
  if (!record) {
    finished = true;
    return;
  }
  if (record->file.empty()) {
    LOG(MSG_WARNING) << "Effect " << record->name << " needs to have valid font!!";
    finished = true;
    return;
  }
  if (parameters.empty()) {
    LOG(MSG_WARNING) << "Effect " << record->name << " does not have any text to show!!";
    finished = true;
    return;
  }
  // Has to come before the text is made, which reads counter.start. A record without a positive
  // duration gives 1 s.
  counter.Start(record->duration > 0.0f ? record->duration : 1.0f);
  text_ = std::make_unique<vfx::SimpleTextSFX>(record->file, counter.start,
                                                static_cast<int32_t>(parameters.size()) + 1, true, false);
  // The area's centre is taken once, here; Tick and Render do not pass a changed position on to
  // the text.
  text_->AddByKey(parameters, position + target * 0.5f, kWhite);
  HOMEffect::Start();
}

void HOMEffectText::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (!finished && text_) text_->Update(dt);
}

void HOMEffectText::Render(const math::Vec2& viewOffset, float scale) {
  if (text_) text_->Render(viewOffset, scale);
}

// ---- video

HOMEffectVideo::~HOMEffectVideo() {
  // The scene came from the provider's Acquire, so it goes back there and is not deleted.
  if (scene_) cutscene::VideoProvider::Instance().Release(scene_);
  scene_ = nullptr;
}

// "intro" becomes "cutscenes/intro.lua" and "a/intro" becomes "a/intro.lua", while "a/intro.lua"
// stays as it is. The slash and the dot are looked for anywhere in the name.
std::string HOMEffectVideo::ScenePath(const std::string& name) {
  std::string path = name;
  if (path.find('/') == std::string::npos) path = "cutscenes/" + path;
  if (path.find('.') == std::string::npos) path += ".lua";
  return path;
}

void HOMEffectVideo::Start() {
  if (!record) {
    finished = true;
    return;
  }
  const num::ParamSet params(parameters);
  // A "file" parameter wins over the record's file.
  const std::string name = params.GetString("file", record->file);
  if (name.empty()) {
    LOG(MSG_WARNING) << "Error!! Effect " << record->name << " requires a valid video file!!";
    finished = true;
    return;
  }
  sceneName_ = ScenePath(name);
  scene_ = cutscene::VideoProvider::Instance().Acquire(sceneName_);
  // The flag can only switch looping off; without it the scene keeps the setting it came with.
  if (scene_ && params.HasFlag("noloop", false)) scene_->looping = false;
  // Without a scene the effect ends at its first tick.
  HOMEffect::Start();
}

// Rewinds the scene alone; finished is left as it is.
void HOMEffectVideo::Restart() {
  if (scene_) scene_->Restart();
}

void HOMEffectVideo::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished) return;
  if (scene_) scene_->Tick(dt, false);
  // Tested after the scene's own tick, so reaching the last frame ends the effect in the same
  // call. The null test has to stay first, as the rest reads the scene.
  if (!scene_ || scene_->GetCurrentFrame() >= scene_->frameCount) {
    OnStop();
    finished = true;
  }
}

void HOMEffectVideo::Render(const math::Vec2& viewOffset, float scale) {
  if (!scene_) return;
  // Uncentred scenes take the plain view offset. For a centred one, an area centre of (0.3, 0.3)
  // adds (0.2, 0.2) to the offset, which brings the scene's (0.5, 0.5) to (0.3, 0.3).
  if (!centred_) {
    scene_->Render(viewOffset, scale);
    return;
  }
  // The scene's screen centre on the area's centre.
  scene_->Render(viewOffset - (position + target * 0.5f) + math::Vec2(0.5f, 0.5f), scale);
}

// ---- the picture effects

bool HOMEffectImageBase::StartImage() {
  if (!record) {
    finished = true;
    return false;
  }
  params_.Parse(parameters, true);
  // Sources are tried in order: parameter, record, widget, item. The choice goes by whether a name
  // is given, not by whether it loads, so a name that fails to load does not fall through to the
  // widget. StartImage still returns true then, which is why the callers test HasImage.
  const std::string image = params_.GetString("image", record->file);
  if (!image.empty()) {
    sprite_.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  } else if (targetWidget) {
    sprite_.Load(targetWidget->GetSprite(ui::UIWidget::kSlotNormal).GetImageName(), {0.0f, 0.0f}, {1.0f, 1.0f},
                 false);
  } else if (ownerItem) {
    HOMItem::LoadSprite(sprite_, ownerItem, false);
  } else {
    LOG(MSG_WARNING) << "Effect " << record->name << " needs to have valid image or target item!!";
    finished = true;
    return false;
  }
  const float fallback = record->duration > 0.0f ? record->duration : 1.0f;
  // A "duration" of 0 or less becomes 0.01 s, so the counter's length stays positive.
  duration_ = std::max(params_.GetFloat("duration", fallback), 0.01f);
  counter.Start(duration_);
  return true;
}

void HOMEffectFadeImage::Start() {
  if (!StartImage()) return;
  HOMEffect::Start();
}

void HOMEffectFadeImage::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (!finished) sprite_.Tick(dt);
}

// Size comes from the area, not from the picture. With a target 0.2 wide and progress 0.5, the
// picture is 0.25 wide, its left edge moves out by 0.025 so the centre stays put, and its alpha is
// 0.5.
void HOMEffectFadeImage::Render(const math::Vec2& viewOffset, float scale) {
  if (!sprite_.HasImage()) return;
  const float p = counter.GetProgress();
  const math::Vec2 drawn = target * (1.0f + (1.5f - 1.0f) * p);
  const math::Vec2 topLeft = position + (target - drawn) * 0.5f;
  sprite_.pos = (topLeft - viewOffset) * scale;
  sprite_.size = drawn * scale;
  sprite_.colour = math::PackColor(1.0f, 1.0f, 1.0f, 1.0f - p);
  sprite_.Draw();
}

HOMEffectShatter::HOMEffectShatter() = default;
HOMEffectShatter::~HOMEffectShatter() = default;

HOMEffectShatter::Cut HOMEffectShatter::ReadCut(const num::ParamSet& params) {
  Cut cut;
  cut.rect = params.GetString("type") == "rect";
  // At least two columns and two rows, so "width" 1 or -3 gives 2. Start relies on this when it
  // casts the counts to unsigned.
  cut.columns = std::max(params.GetInt("width", 4), 2);
  cut.rows = std::max(params.GetInt("height", 4), 2);
  cut.minSpeed = params.GetFloat("minspeed", 0.25f);
  cut.maxSpeed = params.GetFloat("maxspeed", 0.5f);
  cut.minSpin = params.GetFloat("minrot", 30.0f);
  cut.maxSpin = params.GetFloat("maxrot", 180.0f);
  // Keeps the range in order by lowering the minimum: "minspeed" 0.8 with the default maximum of
  // 0.5 gives 0.5 for both. The spin range below is treated alike.
  if (cut.maxSpeed <= cut.minSpeed) cut.minSpeed = cut.maxSpeed;
  if (cut.maxSpin <= cut.minSpin) cut.minSpin = cut.maxSpin;
  cut.fade = !params.HasFlag("nofade", false);
  return cut;
}

void HOMEffectShatter::Start() {
  if (!StartImage()) return;
  if (sprite_.HasImage()) {
    cut_ = ReadCut(params_);
    if (cut_.rect) shatter_ = std::make_unique<vfx::VFXShatterRectFX>(cut_.fade);
    else shatter_ = std::make_unique<vfx::VFXShatterTriFX>(cut_.fade);
    // The cut takes the picture at the area's size.
    if (target.x > 0.0f && target.y > 0.0f) sprite_.size = target;
    shatter_->SetSprite(sprite_, static_cast<uint32_t>(cut_.columns), static_cast<uint32_t>(cut_.rows));
    shatter_->position = position;
    // The time range ends at the effect's own duration: 2 s gives 1 to 2 s.
    shatter_->Explode({cut_.minSpeed, cut_.maxSpeed}, {duration_ * 0.5f, duration_}, {cut_.minSpin, cut_.maxSpin},
                      {0.0f, 0.0f});
  }
  // Without a picture the effect only runs its counter.
  HOMEffect::Start();
}

void HOMEffectShatter::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (!finished && shatter_) shatter_->Update(dt);
}

void HOMEffectShatter::Render(const math::Vec2& viewOffset, float scale) {
  if (shatter_) shatter_->Render(viewOffset, scale);
}

// ---- movie

HOMEffectStream::HOMEffectStream() = default;
HOMEffectStream::~HOMEffectStream() = default;

// Cuts the list at the separators and trims blanks and tabs from the pieces. Empty pieces stay in
// the draw: "a, b" holds two names, "a,,b" three, one of them "". When "" is picked, Start logs
// the warning and ends.
std::string HOMEffectStream::PickMovie(const std::string& list) {
  std::vector<std::string> names;
  size_t at = 0;
  // At equality the loop still takes the piece after a trailing separator, or the single empty
  // piece of an empty list; at then becomes size + 1 and the loop stops.
  while (at <= list.size()) {
    size_t end = list.find_first_of(",;|", at);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(at, end - at);
    const size_t first = name.find_first_not_of(" \t");
    const size_t last = name.find_last_not_of(" \t");
    names.push_back(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
    at = end + 1;
  }
  if (names.empty()) return {};
  const int32_t last = static_cast<int32_t>(names.size()) - 1;
  return names[static_cast<size_t>(num::Random::Global().RangeInt(0, last))];
}

void HOMEffectStream::Start() {
  if (!record) {
    finished = true;
    return;
  }
  const num::ParamSet params(parameters);
  movie_ = PickMovie(params.GetString("file", record->file));
  if (movie_.empty()) {
    LOG(MSG_WARNING) << "Error!! Effect " << record->name << " requires a valid stream file!!";
    finished = true;
    return;
  }
  Graphics* g = Graphics::Instance();
  ::Image* image = g ? g->NewVideoStream(movie_) : nullptr;
  auto* opened = dynamic_cast<TheoraStream*>(image);
  // A stream whose clip is not there yet but which still has a pending name counts as opened.
  if (!opened || (!opened->HasClip() && opened->GetPendingName().empty())) {
    // A movie that cannot be opened ends the effect quietly.
    delete image;
    finished = true;
    return;
  }
  stream_.reset(opened);
  // The extents and size are read right after this, so the wait gives them a chance to be known.
  stream_->WaitForFrame(kFirstFrameWaitMs, kFirstFrameTries);
  extent_ = math::Vec2(stream_->GetUExtent(), stream_->GetVExtent());
  movieSize_ = stream_->GetSize();
  // Without looping the movie can reach IsDone, on which Tick relies to end or replay it.
  stream_->SetLooping(false);
  stream_->Update();
  // Held after one update until a Tick with time to pass lets it run.
  stream_->SetPaused(true);
  HOMEffect::Start();
}

void HOMEffectStream::Tick(float dt) {
  HOMEffect::Tick(dt);
  if (finished) return;
  if (!stream_) {
    OnStop();
    finished = true;
    return;
  }
  stream_->Update();
  stream_->SetPaused(!(dt > 0.0f));
  // The size may still be zero when the first frame did not come in time for Start, so it is asked
  // for again until it is known.
  if (movieSize_.x <= 0.0f) movieSize_ = stream_->GetSize();
  if (!stream_->IsDone()) return;
  // Restart only counts up; the replay happens here, when the movie has run out. Two calls to
  // Restart during the first run make three runs in all.
  if (replays_ > 0) {
    --replays_;
    stream_->Seek(0.0f);
    return;
  }
  OnStop();
  finished = true;
}

void HOMEffectStream::Render(const math::Vec2& viewOffset, float scale) {
  if (!stream_ || !stream_->IsReady()) return;
  const math::Vec2 topLeft = position + (target - movieSize_) * 0.5f;
  ui::UISprite quad;
  quad.image = stream_.get();
  // The quad only borrows the image that stream_ owns, so it must not free it; the pointer is also
  // cleared before the quad goes out of scope.
  quad.ownsImage = false;
  quad.pos = (topLeft - viewOffset) * scale;
  quad.size = movieSize_ * scale;
  quad.uv1 = {0.0f, 0.0f};
  quad.uv2 = extent_;
  quad.colour = kWhite;
  quad.Draw();
  quad.image = nullptr;
}

}  // namespace hom

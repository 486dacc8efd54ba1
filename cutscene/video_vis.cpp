/*
 * Draws a scene object in one of several forms and reports its extent back to that object. The
 * factory builds a visual from its kind name, SetImage loads the drawable, Update advances it, and
 * drawing copies the owner's position, scale, colour and flags onto it afresh, so a changed object
 * needs no extra call. Several kinds also write the owner's size on loading and its bounds on
 * drawing. The composited character needs PreRender before Render, because the first fills the
 * texture that the second puts on screen. The owner is a plain pointer used without a null check,
 * so it must outlive the visual's use.
 */
#include "cutscene/video_vis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "audio/vo_helper.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "vfx/sfx_softbody.h"

namespace cutscene {

// ---- Base ----

void VideoVisBase::SetLipSync(audio::LipSyncLevels* tracker, const std::string& voice, const std::string& inner) {
  // A visual that does not support lip-sync takes the clearing branch even when given a tracker,
  // so its tracker stays null. The tracker is kept as a plain pointer and must stay alive until a
  // later call replaces or clears it; Stop clears it too.
  if (tracker && SupportsLipSync()) {
    lipSyncTracker = tracker;
    lipSyncVoice = voice;
    lipSyncInner = inner;
  } else {
    lipSyncTracker = nullptr;
    lipSyncVoice.clear();
    lipSyncInner.clear();
  }
}

math::Vec2 VideoVisBase::MappedCentre(const math::Vec2& viewPos, float viewScale) const {
  // The view is subtracted before scaling: with the object at x 0.75, the view at 0.25 and a scale
  // of 2, the centre lands at 1.0.
  return (owner->GetScreenPos() - viewPos) * viewScale;
}

void VideoVisBase::SetOwnerBounds(const math::Vec2& centre, const math::Vec2& drawnSize) const {
  // The order is left, top, right, bottom, and the other visuals fill the bounds the same way.
  owner->bounds[0] = centre.x - drawnSize.x * 0.5f;
  owner->bounds[1] = centre.y - drawnSize.y * 0.5f;
  owner->bounds[2] = centre.x + drawnSize.x * 0.5f;
  owner->bounds[3] = centre.y + drawnSize.y * 0.5f;
}

bool VideoVisBase::RectHit(const math::Vec2& point) const {
  // The test is made in scene coordinates, without the view, and ignores rotation. Edges count as
  // hits: a width of 0.4 at scale 0.5 gives a half width of 0.1, so a centre at 0.5 accepts x from
  // 0.4 to 0.6.
  const math::Vec2 s = owner->GetScreenScale();
  const math::Vec2 half{owner->size.x * s.x * 0.5f, owner->size.y * s.y * 0.5f};
  const math::Vec2 c = owner->GetScreenPos();
  return point.x >= c.x - half.x && point.x <= c.x + half.x && point.y >= c.y - half.y && point.y <= c.y + half.y;
}

// ---- Sprite ----

namespace {

int32_t VoiceOverLevel(const std::string& voice, audio::LipSyncLevels& tracker, float dt) {
  audio::VOHelper* current = audio::VOHelper::Current();
  // Another voice playing, or none, gives level 0 and leaves the tracker untouched, so the mouth
  // falls back to the closed picture. Names are compared without regard to case.
  if (!current || !util::EqualsNoCase(current->GetName(), voice)) return 0;
  return current->UpdateLipSync(tracker, dt);
}

}  // namespace

void VideoVisSprite::Show(const std::string& name) {
  // Remembered even when the picture is missing, so it is not asked for again every frame.
  shown_ = name;
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

void VideoVisSprite::SetImage(const std::string& name) {
  VideoVisBase::SetImage(name);
  Show(name);
  // A missing picture leaves the owner's size as it was. Only this method takes the size from the
  // picture; lip-sync pictures go through Show alone and are drawn at the size of the base
  // picture.
  if (!sprite.HasImage()) return;
  math::Vec2 imageSize = owner->size;
  sprite.GetImageSize(imageSize, 1.0f);
  owner->size = imageSize;
}

void VideoVisSprite::Place(const math::Vec2& viewPos, float viewScale) {
  const math::Vec2 s = owner->GetScreenScale();
  // View scale and object scale multiply: a width of 0.2 with view scale 2 and object scale 1.5 is
  // drawn 0.6 wide.
  sprite.size = {owner->size.x * viewScale * s.x, owner->size.y * viewScale * s.y};
  sprite.pos = MappedCentre(viewPos, viewScale);
  sprite.colour = owner->colour;
  // A flipped object also turns the other way, so the result is a true mirror image of the
  // unflipped one.
  sprite.angle = owner->flipped ? -owner->rotation : owner->rotation;
  sprite.additive = owner->additive;
  sprite.mirrorU = owner->flipped;
}

void VideoVisSprite::Layout(const math::Vec2& viewPos, float viewScale) {
  // Gives the object its bounds without drawing, and does so even when no picture is loaded,
  // unlike Render, which then leaves the old bounds.
  Place(viewPos, viewScale);
  SetOwnerBounds(sprite.pos, sprite.size);
}

void VideoVisSprite::Render(const math::Vec2& viewPos, float viewScale) {
  if (!sprite.HasImage()) return;
  Place(viewPos, viewScale);
  sprite.DrawRotated();
  // The mirroring is for this draw only.
  sprite.mirrorU = false;
  SetOwnerBounds(sprite.pos, sprite.size);
}

void VideoVisSprite::RenderDebug(const math::Vec2& viewPos, float viewScale) {
  if (!isMask || !sprite.HasImage()) return;
  Place(viewPos, viewScale);
  // Must follow Place, which writes the owner's colour. The value is alpha, red, green, blue: a
  // red tint with alpha 160 of 255 over the mask's shape.
  sprite.colour = 0xA0FF0000u;
  sprite.DrawRotated();
  sprite.mirrorU = false;
}

bool VideoVisSprite::Update(float dt) {
  // A disabled or hidden sprite reports finished at once, and neither its animation nor its
  // lip-sync advances.
  if (!owner->enabled || !owner->visible) return true;
  if (lipSyncTracker && !imageName.empty()) {
    const int32_t level =
        (levelSource ? levelSource : &VoiceOverLevel)(lipSyncVoice, *lipSyncTracker, dt);
    // Level 0 shows the base picture and higher levels a numbered one: "bob" at level 2 asks for
    // "bob_vo2". Show is called only when the wanted name differs from the last one asked for, so
    // a held mouth shape is not loaded again each frame.
    if (level < 1) {
      if (!util::EqualsNoCase(shown_, imageName)) Show(imageName);
    } else {
      char wanted[512];
      std::snprintf(wanted, sizeof(wanted), "%s_vo%d", imageName.c_str(), level);
      if (!util::EqualsNoCase(shown_, wanted)) Show(wanted);
    }
  }
  return sprite.Tick(dt);
}

bool VideoVisSprite::HitTest(const math::Vec2& point) {
  if (!sprite.HasImage()) return false;
  // The alpha mask is built on the first hit test only: most scenes are
  // never clicked, and a mask outlives nothing at shut-down.
  if (maskFor_ != shown_) {
    sprite.BuildMask();
    // Keyed by the picture name, so a mouth picture swapped in by lip-sync gets a mask of its own
    // at the next hit test.
    maskFor_ = shown_;
  }
  return sprite.HitTest(point, true, 0.0f);
}

void VideoVisSprite::SetLipSync(audio::LipSyncLevels* tracker, const std::string& voice, const std::string& inner) {
  VideoVisBase::SetLipSync(tracker, voice, inner);
  // Once the tracker is gone, Update no longer picks mouth pictures, so an open mouth would stay
  // on screen. This puts the base picture back, also when Stop clears the lip-sync.
  if (!lipSyncTracker && !imageName.empty() && !util::EqualsNoCase(shown_, imageName))
    Show(imageName);
}

// ---- Characters ----

void VideoVisBiped::Bind(const std::string& name) {
  VideoVisBase::SetImage(name);
  instance.Clear();
  instance.SetAnimation(name);
  // Bone images are loaded only if the animation was found. Size and bounds are left alone here;
  // the plain character sets them in SetImage, while the composited one uses Bind by itself.
  if (instance.GetAnimation()) instance.LoadBoneImages();
}

void VideoVisBiped::SetImage(const std::string& name) {
  Bind(name);
  if (!instance.GetAnimation()) return;
  math::Vec2 low, high;
  // The bounds are relative to the character's position. With low (-0.1, -0.3) and high (0.1, 0.0)
  // the size is 0.2 by 0.3, and at (0.5, 0.8) the object covers (0.4, 0.5) to (0.6, 0.8).
  instance.GetBounds(low, high);
  owner->size = high - low;
  const math::Vec2 p = owner->GetScreenPos();
  owner->bounds[0] = p.x + low.x;
  owner->bounds[1] = p.y + low.y;
  owner->bounds[2] = p.x + high.x;
  owner->bounds[3] = p.y + high.y;
}

void VideoVisBiped::Draw(const math::Vec2& viewPos, float viewScale, uint32_t colour) {
  if (!instance.GetAnimation()) return;
  // The view is already applied to position and scale here, which is why Render below gets a zero
  // view; passing the real one would apply it twice.
  instance.position = MappedCentre(viewPos, viewScale);
  // A character scales evenly: only the x part of the object's scale is used.
  instance.scale = viewScale * owner->GetScreenScale().x;
  instance.colour = colour;
  instance.additive = owner->additive;
  instance.SetMirrored(owner->flipped);
  // Has to be set before Render, whose drawn bounds are copied to the owner just after.
  instance.trackBounds = true;
  instance.Render({0.0f, 0.0f});
  std::copy(std::begin(instance.drawnBounds), std::end(instance.drawnBounds), owner->bounds);
}

void VideoVisBiped::Render(const math::Vec2& viewPos, float viewScale) { Draw(viewPos, viewScale, owner->colour); }

void VideoVisBiped::RenderDebug(const math::Vec2& viewPos, float viewScale) {
  if (isMask) Draw(viewPos, viewScale, 0x96FF0000u);
}

bool VideoVisBiped::Update(float dt) {
  // Time stands still while the object is disabled or hidden, and the character never reports
  // itself finished.
  if (owner->enabled && owner->visible) instance.Update(dt);
  return false;
}

// ---- Composited character ----

namespace {


}  // namespace

VideoVisAlphaBiped::VideoVisAlphaBiped(VidObjBase* owner) : VideoVisBiped(owner) { Renew(); }

VideoVisAlphaBiped::~VideoVisAlphaBiped() { ReleaseTarget(); }

void VideoVisAlphaBiped::ReleaseTarget() {
  // The target belongs to the pool, so it is handed back rather than deleted. The null afterwards
  // makes a second release harmless and lets Renew take a new target.
  if (target_) ReleaseImageCache(target_);
  target_ = nullptr;
}

void VideoVisAlphaBiped::Renew() {
  if (target_) return;
  Graphics* g = Graphics::Instance();
  // Leaving without a target is a normal outcome: PreRender then does nothing and Render draws the
  // bones straight to the screen.
  if (!g || !g->RenderTargetsEnabled() || !HasImageCachePool()) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // Each side is rounded up separately: a 1920 by 1080 screen asks for 2048 by 2048.
  const uint32_t w = math::NextPowerOfTwo(m.width), h = math::NextPowerOfTwo(m.height);
  target_ = AllocateImageCache(w, h, 32, "video_vis", "cutscene::VideoVisAlphaBiped::Renew", __LINE__);
  // The pool may hand out a smaller texture, which is then recreated at the wanted size. If that
  // fails it goes back to the pool, so a held target is at least as large as asked for.
  if (target_ && (target_->width < w || target_->height < h) && !target_->Create(w, h, 32)) ReleaseTarget();
  targetSize_ = {static_cast<float>(w), static_cast<float>(h)};
}

void VideoVisAlphaBiped::Stop() {
  // Without a target the character can still be drawn, only bone by bone, until Renew or
  // SetVisible(true) fetches one again.
  ReleaseTarget();
  VideoVisBiped::Stop();
}

void VideoVisAlphaBiped::SetVisible(bool visible) {
  // A hidden character gives its target back to the pool, so it takes up no screen-sized texture
  // while out of sight.
  if (visible) Renew();
  else Stop();
}

bool VideoVisAlphaBiped::PreRender(float /*dt*/) {
  // BeginRender is tested last, so that every successful begin reaches the EndRender below. The
  // result is true either way; Render looks at the target itself to see whether it has content.
  if (!target_ || !instance.GetAnimation() || !target_->BeginRender()) return true;
  // Cleared to full transparency, so that only the figure shows when the quad is blended onto the
  // screen.
  target_->Clear(0x00000000u);
  const math::Vec2 viewPos = owner->scene ? owner->scene->viewPos : math::Vec2{};
  const float viewScale = owner->scene ? owner->scene->viewScale : 1.0f;
  // The object's colour is applied to the composited quad, not to each bone.
  Draw(viewPos, viewScale, 0xFFFFFFFFu);
  target_->EndRender();
  // Draw has just written these bounds. They are kept together with the view used, because Render
  // cuts the figure out of the target by them.
  std::copy(std::begin(owner->bounds), std::end(owner->bounds), drawnBounds_);
  drawnViewPos_ = viewPos;
  drawnViewScale_ = viewScale;
  return true;
}

void VideoVisAlphaBiped::Render(const math::Vec2& viewPos, float viewScale) {
  Graphics* g = Graphics::Instance();
  // With no target, or one not yet drawn into, the bones are drawn directly in the object's
  // colour, so overlapping parts can show through one another during a fade.
  if (!target_ || !target_->hasContent) {
    VideoVisBiped::Render(viewPos, viewScale);
    std::copy(std::begin(owner->bounds), std::end(owner->bounds), drawnBounds_);
    drawnViewPos_ = viewPos;
    drawnViewScale_ = viewScale;
    return;
  }
  if (!g || !instance.GetAnimation()) return;
  const math::Vec2 low{drawnBounds_[0], drawnBounds_[1]}, high{drawnBounds_[2], drawnBounds_[3]};
  math::Vec2 position = low, size = high - low;
  const bool moved = (viewPos - drawnViewPos_).LengthSquared() > 0.0f;
  const bool rescaled = std::fabs(viewScale - drawnViewScale_) > 0.00001f;
  if (moved || rescaled) {
    const float k = drawnViewScale_ > 0.0f ? viewScale / drawnViewScale_ : viewScale;
    position = (low + drawnViewPos_ - viewPos) * k;
    size = size * k;
  }
  // The target holds the screen at its own pixel size: a screen fraction f
  // lies at f × (screen size / target size) of it (of the size asked for;
  // MapUV goes on to a larger texture the pool handed out).
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // On a screen 1920 pixels wide with a target of 2048 the factor is 0.9375, so screen x 0.5 is
  // read at u 0.46875.
  const math::Vec2 toTarget{static_cast<float>(m.width) / targetSize_.x, static_cast<float>(m.height) / targetSize_.y};
  math::Vec2 uv0{low.x * toTarget.x, low.y * toTarget.y}, uv1{high.x * toTarget.x, high.y * toTarget.y};
  target_->MapUV(uv0, uv0);
  target_->MapUV(uv1, uv1);
  ScreenVertex* v = Graphics::GetScratchVertices();
  const int n = BuildScreenQuad(position, size, uv0, uv1, owner->colour, v);
  if (owner->additive) g->SetAdditiveBlending(true);
  target_->Bind(0);
  g->DrawArray(v, n, Graphics::kTriangleList);
  // Unbound after drawing, so the target is not still set as a texture when PreRender next draws
  // into it.
  g->SetTexture(0, nullptr);
  if (owner->additive) g->SetAdditiveBlending(false);
}

// ---- Particles ----

VideoVisP2D::~VideoVisP2D() {
  // At shut-down the cache may be gone before this visual, so the system is handed back only while
  // the cache is alive.
  if (system && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system);
}

void VideoVisP2D::SetImage(const std::string& name) {
  VideoVisBase::SetImage(name);
  if (system) part2d::Part2DCache::Instance().Release(system);
  // An empty name leaves no system, a state that Update, Render and Renew each test for.
  system = name.empty() ? nullptr : part2d::Part2DCache::Instance().Acquire(name);
}

bool VideoVisP2D::Update(float dt) {
  if (!system) return true;
  const uint32_t c = owner->colour;
  // The packed colour is split into fractions in the order red, green, blue, alpha: 0x80FF0000
  // becomes 1, 0, 0 and about 0.5.
  system->SetColor({static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f});
  system->Update(dt);
  const math::Vec2 s = owner->GetScreenScale();
  const math::Vec2 corner = owner->GetScreenPos() - owner->size * 0.5f;
  const math::Vec2 area{owner->size.x * s.x, owner->size.y * s.y};
  // Hiding the object stops new particles only; those already alive were advanced above and run
  // out by themselves. The result turns true once none is left.
  if (owner->visible) system->Emit(dt, corner, area, true);
  owner->bounds[0] = corner.x;
  owner->bounds[1] = corner.y;
  owner->bounds[2] = corner.x + area.x;
  owner->bounds[3] = corner.y + area.y;
  return !system->HasLiveParticles();
}

void VideoVisP2D::Render(const math::Vec2& viewPos, float viewScale) {
  if (system) system->Render(viewPos, viewScale);
}

void VideoVisP2D::Renew() {
  if (system) system->Reset();
}

// ---- Soft body ----

VideoVisSoftbody::VideoVisSoftbody(VidObjBase* owner) : VideoVisBase(owner) {}
// Defined here rather than in the header, where the soft body is only declared: the unique_ptr
// needs the complete type to delete it.
VideoVisSoftbody::~VideoVisSoftbody() = default;

void VideoVisSoftbody::SetImage(const std::string& name) {
  VideoVisBase::SetImage(name);
  body.reset();
  if (name.empty()) return;
  auto made = std::make_unique<vfx::SFXSoftbody>(false);
  // The old body is already gone at this point, so a failed load leaves none, and the other
  // methods check for that. The new body is kept only after it has loaded.
  if (!made->Load(name, 0)) return;
  body = std::move(made);
  owner->size = body->imageSize;
}

void VideoVisSoftbody::Place() {
  // Uses the body without a check, so callers must test it first. The position stays in scene
  // coordinates, since the view goes to the body's own Render.
  body->colour = owner->colour;
  body->additive = owner->additive;
  body->mirrored = owner->flipped;
  body->pos = owner->GetScreenPos();
  body->scale = owner->GetScreenScale().x;
}

void VideoVisSoftbody::Render(const math::Vec2& viewPos, float viewScale) {
  if (!body) return;
  Place();
  body->Render(viewPos, viewScale);
  math::Vec2 low, high;
  body->GetBounds(low, high);
  owner->bounds[0] = low.x;
  owner->bounds[1] = low.y;
  owner->bounds[2] = high.x;
  owner->bounds[3] = high.y;
}

void VideoVisSoftbody::RenderDebug(const math::Vec2& viewPos, float viewScale) {
  if (body) body->DebugDraw(viewPos, viewScale);
}

bool VideoVisSoftbody::Update(float dt) {
  // A disabled or hidden body is frozen rather than reset, and carries on from the same shape when
  // shown again.
  if (body && owner->enabled && owner->visible) body->Update(dt);
  return false;
}

void VideoVisSoftbody::ReleaseImages() {
  if (body) body->sprite.UnloadImage();
}

bool VideoVisSoftbody::HitTest(const math::Vec2& point) { return body && body->Contains(point); }

// ---- Vertex animation ----

void VideoVisVAnim::SetImage(const std::string& name) {
  VideoVisBase::SetImage(name);
  instance.SetAnimation(name);
}

void VideoVisVAnim::Place(const math::Vec2& viewPos, float viewScale, float rotation) {
  (void)viewPos;
  (void)viewScale;
  // The view arguments are unused because the instance receives the view when it is drawn.
  // Position and scale are therefore the object's own, and the mirror flag has the opposite sense
  // to the owner's.
  instance.SetColour(owner->colour);
  instance.additive = owner->additive;
  instance.unmirrored = !owner->flipped;
  instance.position = owner->GetScreenPos();
  instance.scale = owner->GetScreenScale();
  instance.SetRotation(rotation);
}

void VideoVisVAnim::Render(const math::Vec2& viewPos, float viewScale) {
  if (!instance.GetAnimation()) return;
  Place(viewPos, viewScale, owner->rotation);
  instance.Render(viewPos, viewScale);
}

void VideoVisVAnim::RenderDebug(const math::Vec2& viewPos, float viewScale) {
  if (!instance.GetAnimation()) return;
  Place(viewPos, viewScale, owner->flipped ? -owner->rotation : owner->rotation);
  instance.DebugDraw(viewPos, viewScale);
}

bool VideoVisVAnim::Update(float dt) {
  if (owner->enabled && owner->visible) instance.Update(dt);
  return false;
}

void VideoVisVAnim::SetTime(float seconds) {
  // The animation counts in its own frames; without one, in scene frames.
  instance.time = seconds * (instance.GetAnimation() ? instance.speed : VFXEntry::kFrameTime);
}

void VideoVisVAnim::ReleaseImages() {
  // Only the part pictures are unloaded; the animation and its time stay in place.
  for (size_t i = 0; i < instance.GetPartCount(); ++i) instance.GetPart(i)->sprite.UnloadImage();
}

// ---- Clip ----

VideoVisStream::VideoVisStream(VidObjBase* owner) : VideoVisBase(owner) {}
VideoVisStream::~VideoVisStream() = default;

void VideoVisStream::SetImage(const std::string& name) {
  // A repeated request for the open clip must not restart it. The stream is tested as well as the
  // name, so a clip that failed to open is tried again.
  if (stream && name == imageName) return;
  VideoVisBase::SetImage(name);
  releasedName_.clear();
  stream.reset();
  Graphics* g = Graphics::Instance();
  if (!g || name.empty()) return;
  // The unique_ptr holds the image until the cast shows it to be a Theora stream, and deletes it
  // otherwise. Ownership moves to the stream member only after that.
  std::unique_ptr<Image> image(g->NewVideoStream(name));
  auto* made = dynamic_cast<TheoraStream*>(image.get());
  if (!made) return;
  image.release();
  stream.reset(made);
  ++opened;
  stream->WaitForFrame(10, 25);
  stream->Update();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(stream->GetWidth()) * m.inverseWidth;
  // Pixels become fractions of the screen, and an alpha clip counts half its frame width: a frame
  // 1024 pixels wide on a 1024 pixel screen gives 1.0, or 0.5 for an alpha clip.
  owner->size = {stream->IsAlphaClip() ? w * 0.5f : w, static_cast<float>(stream->GetHeight()) * m.inverseHeight};
}

void VideoVisStream::Render(const math::Vec2& viewPos, float viewScale) {
  Graphics* g = Graphics::Instance();
  // Until the stream is ready nothing is drawn and the object keeps its earlier bounds.
  if (!g || !stream || !stream->IsReady()) return;
  const math::Vec2 s = owner->GetScreenScale();
  const math::Vec2 drawn{owner->size.x * viewScale * s.x, owner->size.y * viewScale * s.y};
  const math::Vec2 centre = MappedCentre(viewPos, viewScale);
  math::Vec2 uv0{0.0f, 0.0f}, uv1{stream->GetUExtent(), stream->GetVExtent()};
  // Swapping the horizontal texture ends mirrors the picture while the quad keeps its place; the
  // angle is negated below to match.
  if (owner->flipped) std::swap(uv0.x, uv1.x);
  const float angle = owner->flipped ? -owner->rotation : owner->rotation;
  ScreenVertex* v = Graphics::GetScratchVertices();
  const int n = BuildRotatedScreenQuad(centre, drawn, angle, uv0, uv1, owner->colour, v);
  g->SetTexture(0, stream.get());
  g->DrawArray(v, n, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
  SetOwnerBounds(centre, drawn);
}

bool VideoVisStream::Update(float /*dt*/) {
  if (!stream || !owner->enabled || !owner->visible) return false;
  // The stream's answer is inverted, as this method reports finished. A hidden or disabled clip is
  // not updated and reports false.
  return !stream->Update();
}

void VideoVisStream::SetTime(float seconds) {
  if (stream) stream->Seek(seconds);
}

void VideoVisStream::ReleaseImages() {
  if (!stream) return;
  stream.reset();
  // Shown again after a pooled rest, the clip opens again.
  releasedName_ = imageName;
  imageName.clear();
}

void VideoVisStream::Renew() {
  if (!stream && !releasedName_.empty()) SetImage(releasedName_);
}

// ---- Factory ----

namespace {

template <class Kind>
VideoVisBase* MakeVisual(VidObjBase* owner) {
  // One function per kind, all with the same signature, so that their addresses can be registered
  // by name. The caller owns the returned object.
  return new Kind(owner);
}

}  // namespace

VideoVisFactory& VideoVisFactory::Instance() {
  static VideoVisFactory factory;
  return factory;
}

VideoVisFactory::VideoVisFactory() {
  // These names are the whole set that Create can build; a new kind of visual has to be registered
  // here.
  Register("sprite", &MakeVisual<VideoVisSprite>);
  Register("biped", &MakeVisual<VideoVisBiped>);
  Register("p2d", &MakeVisual<VideoVisP2D>);
  Register("alpha_biped", &MakeVisual<VideoVisAlphaBiped>);
  Register("softbody", &MakeVisual<VideoVisSoftbody>);
  Register("vanim", &MakeVisual<VideoVisVAnim>);
  Register("ogv", &MakeVisual<VideoVisStream>);
}

VideoVisBase* VideoVisFactory::Create(std::string_view kind, VidObjBase* owner) const {
  VideoVisBase* visual = num::MetaFactory1<VideoVisBase, VidObjBase*>::Create(kind, owner);
  // An unknown kind is logged and gives null, which callers must handle.
  if (!visual) {
    LOG(MSG_ERROR) << "unable to create visual object " << kind;
    return nullptr;
  }
  // The kind name is set here and not by the constructors, so a visual made without the factory
  // does not carry it.
  visual->kindName = util::HashedName(kind);
  return visual;
}

}  // namespace cutscene

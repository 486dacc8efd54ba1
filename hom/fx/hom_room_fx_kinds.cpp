/*
 * Turns effect names and parameter strings into full-room visuals. RegisterRoomFXKinds binds each
 * name to a maker; after that an effect reads its param in OnStart, moves on in Tick, draws in
 * Render and sets finished when it is done or cannot go on. The blur, the zoom and the shake first
 * draw the room into a picture of their own and then paint that picture, so Tick also renews it
 * when needed. The light and grid kinds hand the drawing to a vfx scene and only move its light or
 * hole to the pointer. The story fade gives control to an overlay and waits for the close callback
 * before it fades back.
 */
#include "hom/fx/hom_room_fx_kinds.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_item_page_flip.h"
#include "hom/fx/hom_room_water.h"
#include "hom/fx/hom_smoke.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_story.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_blur.h"
#include "vfx/vfx_light_scene.h"
#include "vfx/vfx_lighting.h"
#include "vfx/vfx_snow.h"
#include "vfx/vfx_vert_grid.h"

namespace hom {

namespace {

constexpr const char* kDefaultLight = "decals/spr_glow_007.png";
// The cursor locks a zoom holds while it runs.
constexpr int32_t kZoomLocks[] = {7, 6};

// The smallest power of two that is at least value, never below 2: 800 gives 1024, 1024 stays
// 1024, and 0 or a negative value gives 2. Growth stops at 1 << 30, so the shift cannot overflow.
int32_t NextPowerOfTwo(int32_t value) {
  int32_t p = 2;
  while (p < value && p < (1 << 30)) p <<= 1;
  return p;
}

// Draws the room into the cache at the offset and scale, with the room
// drawing its items only.
bool CaptureRoom(HOMRoom* room, ImageCache* cache, const math::Vec2& offset, float scale, uint32_t clear) {
  if (!room || !cache) return false;
  Graphics* g = Graphics::Instance();
  // BeginRender is tried last, so on a false return there is nothing to undo; once it succeeds,
  // the path below always reaches EndRender.
  if (!g || !g->CanRender() || !cache->BeginRender()) return false;
  cache->Clear(clear);
  room->SetRenderToCache(true);
  room->Render(offset, scale);
  // The flag belongs to the room, not to this call. Left on, it would carry over into the room's
  // ordinary drawing.
  room->SetRenderToCache(false);
  cache->EndRender();
  return true;
}

// "sprite[item]": the light's sprite (the glow when none is given) and the
// item that must be held for it to shine, dropped when the item table does
// not know it.
void ReadLightParams(const std::string& param, const char* what, std::string& sprite, std::string& item) {
  if (param.empty())
    LOG(MSG_COMMENT) << "No sprite specified for " << what << "; defaulting to '" << kDefaultLight << "'!!";
  // With "lamp.png[lantern]" the sprite becomes "lamp.png" and the item "lantern"; text after the
  // last ']' is lost. Without a well-ordered pair of brackets the whole text is the sprite and no
  // item is asked for.
  sprite = param.empty() ? std::string(kDefaultLight) : param;
  item.clear();
  const size_t open = sprite.find('[');
  const size_t close = sprite.rfind(']');
  if (open != std::string::npos && close != std::string::npos && open < close) {
    item = sprite.substr(open + 1, close - open - 1);
    sprite = sprite.substr(0, open);
  }
  // An empty item means no condition, so a name the table lacks leaves the light shining for good
  // instead of keeping it dark for good.
  if (!item.empty() && !(ItemData::Instance() && ItemData::Instance()->Find(item))) item.clear();
}

// No item asked for counts as held. Otherwise something must be in hand and its name must match,
// ignoring case.
bool HoldsLightItem(const std::string& item) {
  if (item.empty()) return true;
  const ItemInfo* held = HOMProgressServices::Get().HeldItem();
  return held && util::EqualsNoCase(held->name, item);
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Gives each kind a plain function with the same signature, which the registry can store. The
// object comes from new, so whoever calls the maker takes it over.
template <class Kind>
HOMRoomFX* Make(HOMRoom* room) {
  return new Kind(room);
}

}  // namespace

// The strings are the names that pick an effect, so renaming one here breaks the room data that
// uses it.
void RegisterRoomFXKinds() {
  HOMRoomFXFactory& registry = HOMRoomFXFactory::Instance();
  registry.Register("blur", &Make<HOMRoomBlur>);
  registry.Register("zoomto", &Make<HOMRoomZoomTo>);
  registry.Register("shake", &Make<HOMRoomShake>);
  registry.Register("snow", &Make<HOMRoomSnowFX>);
  registry.Register("fadestory", &Make<HOMRoomFadeToStory>);
  registry.Register("lighting", &Make<HOMRoomLighting>);
  registry.Register("water", &Make<HOMRoomWater>);
  registry.Register("lightscene", &Make<HOMRoomLightScene>);
  registry.Register("alphagrid", &Make<HOMRoomAlphaGrid>);
  registry.Register("pageflip", &Make<HOMRoomPageFlip>);
  // Smoke and mist are room items of their own kind.
  HOMItemFactory::Instance().Register("smoke", &HOMItemSmoke::Create);
}

// Positions and sizes are screen fractions. Items at (0, 0) sized (0.5, 0.5) and at (0.4, 0.2)
// sized (0.6, 0.3) give position (0, 0) and size (1.0, 0.5). Both outputs are written even when
// the result is false; a null room or one without items leaves the start values, whose size is
// negative and so fails the test.
bool RoomItemBounds(HOMRoom* room, math::Vec2& position, math::Vec2& size) {
  math::Vec2 low{99999.0f, 99999.0f};
  math::Vec2 high{-99999.0f, -99999.0f};
  if (room) {
    for (HOMItem* item : room->GetItems().items) {
      if (!item) continue;
      const math::Vec2 at = item->GetWorldPosition(true);
      low.x = std::min(low.x, at.x);
      low.y = std::min(low.y, at.y);
      high.x = std::max(high.x, at.x + item->Size.x);
      high.y = std::max(high.y, at.y + item->Size.y);
    }
  }
  position = low;
  size = high - low;
  return size.x > 0.00001f && size.y > 0.00001f;
}

// ---- blur

HOMRoomBlur::HOMRoomBlur(HOMRoom* room) : HOMRoomFX(room) {}
HOMRoomBlur::~HOMRoomBlur() = default;

// Only the first character counts, so "12" reads as "1". Empty text, "0" or anything else keeps
// the defaults of Preset, which equal preset "2".
HOMRoomBlur::Preset HOMRoomBlur::ReadPreset(const std::string& param) {
  Preset preset;
  const char first = param.empty() ? '\0' : param[0];
  if (first == '1') preset = {3, 0.67f, 0.25f};
  else if (first == '2') preset = {5, 0.67f, 0.25f};
  else if (first == '3') preset = {5, 0.88f, 0.125f};
  return preset;
}

// Shared with the zoom, which calls it for the room behind its lens. The bounds come first because
// the size of the blur target and the offset of the capture both depend on them.
bool HOMRoomBlur::StartBlur(const std::string& presetText) {
  if (!RoomItemBounds(GetRoom(), boundsPosition_, boundsSize_)) return false;
  preset_ = ReadPreset(presetText);
  // Must follow ReadPreset, which would overwrite it. At a target of 1 the veil ends up opaque,
  // and DrawsRoomUnder then lets the room beneath be skipped.
  if (HOMSysOpt* policy = HOMSysOpt::Instance(); policy && policy->UsesFullBlur()) preset_.targetAlpha = 1.0f;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  blur_ = std::make_unique<vfx::VFXBlur>();
  // Rounded up so a partly covered last pixel still gets room, and held to at least 1 below: half
  // of a 1024 wide screen gives 512.
  const auto width = static_cast<int32_t>(std::ceil(boundsSize_.x * static_cast<float>(screen.width)));
  const auto height = static_cast<int32_t>(std::ceil(boundsSize_.y * static_cast<float>(screen.height)));
  blur_->Init(std::max(width, 1), std::max(height, 1), 32, preset_.amount, preset_.passes);
  blur_->position = boundsPosition_;
  blur_->size = boundsSize_;
  Capture();
  return true;
}

void HOMRoomBlur::OnStart() {
  if (!StartBlur(param)) finished = true;
}

// Leaves captured_ as it was when the target cannot be drawn into, and Tick tries again later. The
// room is drawn offset by the bounds' corner, so its items start at the target's own corner.
void HOMRoomBlur::Capture() {
  if (!blur_ || !blur_->GetTarget() || !blur_->BeginCapture(0xFF000000u)) return;
  HOMRoom* room = GetRoom();
  room->SetRenderToCache(true);
  room->Render(math::Vec2() + boundsPosition_, blur_->GetCaptureScale());
  room->SetRenderToCache(false);
  blur_->EndCapture();
  captured_ = true;
}

void HOMRoomBlur::SetAlpha(float alpha) {
  alpha_ = Clamp01(alpha);
  if (blur_) blur_->colour = WhiteWithAlpha(alpha_);
}

// The veil changes by one unit of alpha a second: a target of 0.67 is reached after 0.67 seconds,
// and End takes as long to clear it again.
void HOMRoomBlur::Tick(float dt) {
  if (fadingOut_) {
    SetAlpha(alpha_ - dt);
    if (alpha_ <= 0.0f) finished = true;
  } else {
    SetAlpha(std::min(alpha_ + dt, preset_.targetAlpha));
  }
  // A capture is made again only if none has succeeded yet or the picture was lost. The room is
  // paused under the blur, so one good capture serves until then.
  if (blur_ && (!captured_ || blur_->IsContentLost()) && alpha_ > 0.0f) Capture();
}

void HOMRoomBlur::Render(const math::Vec2& offset, float scale) {
  if (blur_ && captured_) blur_->Render(offset, scale);
}

// The presets stop at 0.67 or 0.88, so the room is still needed beneath them; only the full blur's
// target of 1 passes the limit. Before the first capture there is nothing to hide the room with.
bool HOMRoomBlur::DrawsRoomUnder() const { return !captured_ || alpha_ < 0.99f; }

// ---- zoom

HOMRoomZoomTo::HOMRoomZoomTo(HOMRoom* room) : HOMRoomBlur(room) {}

HOMRoomZoomTo::~HOMRoomZoomTo() {
  ReleaseCaches();
  // OnStart can give up before it takes the locks, so they are popped only if they were pushed.
  // They are held until the effect is destroyed, not just until it finishes.
  if (locked_)
    for (int32_t lock : kZoomLocks) HOMInteractionManager::Instance().PopCursorLock(lock);
}

// Clearing the pointers makes a second call harmless; OnStop and the destructor both come here.
void HOMRoomZoomTo::ReleaseCaches() {
  if (screen_) ReleaseImageCache(screen_);
  if (masked_) ReleaseImageCache(masked_);
  screen_ = masked_ = nullptr;
}

void HOMRoomZoomTo::OnStart() {
  num::ParamSet params;
  params.ParseAsStrings(param);
  const auto number = [&params](const char* name, float fallback) {
    const std::string text = params.GetString(name);
    return text.empty() ? fallback : static_cast<float>(util::ReadDouble(text));
  };
  // Every time given is halved. "duration" 2 gives one second in and one out; naming either
  // "duration_in" or "duration_out" ignores "duration", and the one left out counts as 1, so half
  // a second.
  if (!params.GetString("duration_in").empty() || !params.GetString("duration_out").empty()) {
    zoomIn_.Start(number("duration_in", 1.0f) * 0.5f);
    zoomOut_.Start(number("duration_out", 1.0f) * 0.5f);
  } else {
    const float half = number("duration", 2.0f) * 0.5f;
    zoomIn_.Start(half);
    zoomOut_.Start(half);
  }
  const std::string itemName = params.GetString("item");
  if (!itemName.empty())
    if (HOMItem* item = GetRoom() ? GetRoom()->FindItem(itemName) : nullptr)
      focus_ = item->GetWorldPosition(true) + item->Size * 0.5f;
  maxZoom_ = std::min(4.0f, std::max(1.0f, number("zoom", 2.0f)));
  // Chosen so that at full zoom the focus lies in the middle of the window. With focus x 0.75 and
  // zoom 2 the offset is 1.0; divided by the zoom, the window starts at 0.5 and is 0.5 wide, so
  // its centre is 0.75. An unknown or missing item leaves the focus at the screen's centre.
  endOffset_ = focus_ * maxZoom_ - math::Vec2(0.5f, 0.5f);
  screen_ = AllocateScreenPicture(__FILE__, "HOMRoomZoomTo::Start", __LINE__);
  if (!screen_) {
    finished = true;
    return;
  }
  const std::string maskName = params.GetString("mask");
  if (!maskName.empty()) {
    mask_ = std::make_unique<ui::UISprite>();
    mask_->Load(maskName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    if (mask_->HasImage()) {
      mask_->BuildMask();
      masked_ = AllocateScreenPicture(__FILE__, "HOMRoomZoomTo::Start", __LINE__);
      math::Vec2 size;
      mask_->GetImageSize(size, 1.0f);
      // The lens keeps its image's own size and is centred on the focus, which is why the size has
      // to be read first.
      mask_->pos = focus_ - size * 0.5f;
      mask_->size = size;
      // The blur is used only behind a lens. "0" matches no numbered preset, so a mask without a
      // "blur" parameter gets the default one; if the room has no items the zoom runs on without
      // blur.
      useBlur_ = StartBlur(params.GetString("blur", "0"));
    } else {
      mask_.reset();
    }
  }
  // Without a second picture the zoom goes on unmasked.
  if (mask_ && !masked_) mask_.reset();
  // The room must be in the first picture before the lens can show a part of it, so this order
  // matters.
  CaptureScreen();
  if (mask_) DrawThroughMask();
  for (int32_t lock : kZoomLocks) HOMInteractionManager::Instance().PushCursorLock(lock);
  locked_ = true;
}

void HOMRoomZoomTo::OnStop() { ReleaseCaches(); }

void HOMRoomZoomTo::End() {
  // Opening out at once from wherever it is.
  if (!zoomIn_.IsExpired()) zoomIn_.remaining = -1.0f;
  fadingOut_ = true;
}

void HOMRoomZoomTo::CaptureScreen() {
  // While this is set, Render draws nothing and DrawsRoomUnder asks for the room, so the effect's
  // old picture does not end up in the new one.
  capturing_ = true;
  if (CaptureRoom(GetRoom(), screen_, {0.0f, 0.0f}, 1.0f, 0xFF000000u)) captured_ = true;
  capturing_ = false;
}

// Rises from 0 to 1 during the way in, then falls back to 0 during the way out. Zoom, window and
// blur strength all follow from this one number.
float HOMRoomZoomTo::GetProgress() const {
  if (!zoomIn_.IsExpired()) return zoomIn_.GetProgress();
  return 1.0f - zoomOut_.GetProgress();
}

void HOMRoomZoomTo::Tick(float dt) {
  if (!zoomIn_.IsExpired()) {
    zoomIn_.Tick(dt);
  } else {
    // The way out starts counting only on the tick after the way in has run out; time left over
    // from that tick is not carried across.
    zoomOut_.Tick(dt);
    if (zoomOut_.IsExpired()) {
      finished = true;
      return;
    }
  }
  if (useBlur_) {
    // Here the veil follows the zoom directly, so the preset's target strength has no part in it;
    // only its passes and amount do.
    SetAlpha(GetProgress());
    if (blur_ && blur_->IsContentLost()) {
      // The room alone goes into the blur, not this effect's own drawing.
      capturing_ = true;
      HOMRoomBlur::Capture();
      capturing_ = false;
    }
  }
  // A picture that has lost its content is filled again before the lens is drawn from it.
  if (screen_ && !screen_->hasContent) CaptureScreen();
  if (mask_) DrawThroughMask();
}

// Linear in the progress: with a maximum of 3, halfway in gives 1 + 2 * 0.5 = 2. The floors keep
// the divisions by the zoom sound.
float HOMRoomZoomTo::GetZoom() const {
  return std::max(0.00001f, std::max(1.0f, 1.0f + (maxZoom_ - 1.0f) * GetProgress()));
}

void HOMRoomZoomTo::GetWindow(math::Vec2& corner, math::Vec2& size) const {
  const float p = GetProgress();
  const float zoom = GetZoom();
  size = math::Vec2(1.0f / zoom, 1.0f / zoom);
  corner = (startOffset_ + (endOffset_ - startOffset_) * p) / zoom;
  // Near an edge the focus cannot stay centred. With focus x 0.9 and zoom 2 the corner would be
  // 0.65, but it is held at 0.5 so the window does not run past the picture.
  corner.x = std::min(std::max(corner.x, 0.0f), 1.0f - size.x);
  corner.y = std::min(std::max(corner.y, 0.0f), 1.0f - size.y);
}

// The screen may fill only part of its picture, so screen fractions are scaled by that part to
// become texture coordinates.
void HOMRoomZoomTo::GetWindowUV(math::Vec2& uv0, math::Vec2& uv1) const {
  math::Vec2 corner, size;
  GetWindow(corner, size);
  const math::Vec2 window = ScreenWindowOf(screen_);
  uv0 = {corner.x * window.x, corner.y * window.y};
  uv1 = {(corner.x + size.x) * window.x, (corner.y + size.y) * window.y};
}

void HOMRoomZoomTo::DrawThroughMask() {
  Graphics* g = Graphics::Instance();
  if (!g || !g->CanRender() || !mask_ || !masked_ || !screen_ || !masked_->BeginRender()) return;
  // The lens's shape goes into the picture's alpha alone, then the zoomed
  // window into its colour alone: the picture is the zoomed room seen
  // through the lens and clear round it. The window is copied, not
  // blended, so what the room left half-clear in the capture keeps its
  // colour.
  masked_->Clear(0);
  g->SetRenderStateKind(Graphics::kColourWrite, 8);
  mask_->Draw();
  g->SetRenderStateKind(Graphics::kColourWrite, 7);
  g->SetRenderStateKind(Graphics::kAlphaBlend, 0);
  // The lens enlarges the room about the point it is centred on, so what
  // lies under its middle stays there as it goes in.
  const float zoom = GetZoom();
  // With focus x 0.75 and zoom 2 the corner is 0.375 and the window 0.5 wide, so 0.75 lies three
  // quarters across it, just where it is on the screen. This differs from GetWindow, which moves
  // the focus to the centre.
  const math::Vec2 corner = focus_ * (1.0f - 1.0f / zoom);
  const math::Vec2 window = ScreenWindowOf(screen_);
  const math::Vec2 uv0{corner.x * window.x, corner.y * window.y};
  const math::Vec2 uv1{(corner.x + 1.0f / zoom) * window.x, (corner.y + 1.0f / zoom) * window.y};
  DrawPicture(screen_, {0.0f, 0.0f}, {1.0f, 1.0f}, uv0, uv1, 0xFFFFFFFFu);
  g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
  masked_->EndRender();
  // Opens all channels again; otherwise later drawing would go on writing colour without alpha.
  g->SetRenderStateKind(Graphics::kColourWrite, 255);
  lensDrawn_ = true;
}

void HOMRoomZoomTo::Render(const math::Vec2& offset, float scale) {
  if (capturing_ || !screen_) return;
  const math::Vec2 window = ScreenWindowOf(screen_);
  if (!mask_) {
    math::Vec2 uv0, uv1;
    GetWindowUV(uv0, uv1);
    DrawPicture(screen_, {0.0f, 0.0f}, {scale, scale}, uv0, uv1, 0xFFFFFFFFu);
    return;
  }
  // Masked: the room as it stands, blurring as the zoom goes in, and the
  // zoomed room through the lens over it.
  DrawPicture(screen_, {0.0f, 0.0f}, {scale, scale}, {0.0f, 0.0f}, window, 0xFFFFFFFFu);
  if (useBlur_) HOMRoomBlur::Render(offset, scale);
  // Until the lens has been drawn once, the second picture holds nothing worth showing.
  if (lensDrawn_)
    DrawPicture(masked_, {0.0f, 0.0f}, {scale, scale}, {0.0f, 0.0f}, ScreenWindowOf(masked_), 0xFFFFFFFFu);
}

// ---- shake

HOMRoomShake::HOMRoomShake(HOMRoom* room) : HOMRoomFX(room) {}

HOMRoomShake::~HOMRoomShake() {
  if (cache_) ReleaseImageCache(cache_);
}

void HOMRoomShake::OnStart() {
  if (!RoomItemBounds(GetRoom(), boundsPosition_, boundsSize_)) {
    finished = true;
    return;
  }
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  num::ParamSet params;
  params.ParseAsStrings(param);
  const auto number = [&params](const char* name, float fallback) {
    const std::string text = params.GetString(name);
    return text.empty() ? fallback : static_cast<float>(util::ReadDouble(text));
  };
  duration_.Start(number("time", 3.0f));
  // Pixels become a fraction of the screen's width: 10 pixels on a 1000 wide screen is 0.01.
  amplitude_ = number("amp", 10.0f) * screen.inverseWidth;
  // The speed divides the length of each jolt in Tick, so it must not reach 0.
  speed_ = std::max(number("speed", 1.0f), 0.00001f);
  sound_ = params.GetString("sound");
  const auto width = static_cast<int32_t>(std::ceil(boundsSize_.x * static_cast<float>(screen.width)));
  const auto height = static_cast<int32_t>(std::ceil(boundsSize_.y * static_cast<float>(screen.height)));
  const int32_t cacheWidth = NextPowerOfTwo(width);
  const int32_t cacheHeight = NextPowerOfTwo(height);
  cache_ = AllocateImageCache(static_cast<uint32_t>(cacheWidth), static_cast<uint32_t>(cacheHeight), 32, __FILE__,
                              "HOMRoomShake::Start", __LINE__);
  // The bounds fill only part of the power-of-two picture. A width of 800 in 1024 means drawing up
  // to u = 0.78125, which leaves out the unused rest.
  uvExtent_ = {static_cast<float>(width) / static_cast<float>(cacheWidth),
               static_cast<float>(height) / static_cast<float>(cacheHeight)};
  if (!sound_.empty()) {
    soundSync_ = std::make_unique<audio::SyncSound>(std::string(), 0.1f);
    soundSync_->SetSound(sound_, false, false);
    soundTime_ = 0.0f;
    KeepSoundInStep(false);
  }
}

// A finished shake stops its sound whatever the argument says, so callers must set finished before
// they call this for the last time.
void HOMRoomShake::KeepSoundInStep(bool stopped) {
  if (!soundSync_) return;
  if (finished) {
    soundSync_->Stop(false);
    return;
  }
  soundSync_->Sync(soundTime_, stopped);
}

void HOMRoomShake::Tick(float dt) {
  // A tick without time counts as a pause: the sound is held and its clock stands still, while the
  // rest of the tick runs with nothing to add.
  paused_ = !(dt > 0.0f);
  if (paused_) {
    KeepSoundInStep(true);
  } else {
    soundTime_ += dt;
    KeepSoundInStep(false);
  }
  if (fadingOut_) {
    alpha_ -= dt;
    if (alpha_ < 0.0f) {
      alpha_ = 0.0f;
      finished = true;
      KeepSoundInStep(true);
      return;
    }
  } else {
    // Stays at 0.8 at most, so the still room shows faintly through the jolting copy and
    // DrawsRoomUnder keeps asking for it.
    alpha_ = std::min(alpha_ + dt, 0.8f);
  }
  duration_.Tick(dt);
  if (duration_.IsExpired()) {
    finished = true;
    KeepSoundInStep(true);
    return;
  }
  step_.Tick(dt);
  // The step starts out expired, so the first tick that gets here picks a target at once. Each new
  // jolt begins where the last one ended, which keeps the motion unbroken.
  if (step_.IsExpired()) {
    from_ = GetShakeOffset();
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    num::Random& random = num::Random::Global();
    // The vertical range is scaled by width over height so that it covers as many pixels as the
    // horizontal one. Both start at 0, so a positive amplitude moves the room only right and down.
    to_ = {random.RangeFloat(0.0f, amplitude_), random.RangeFloat(0.0f, amplitude_ * screen.widthOverHeight)};
    // The time is distance over speed, so longer jolts take longer: 0.01 at speed 1 lasts 0.01
    // seconds. The floor keeps a target equal to the starting point from giving a step of no
    // length.
    step_.Start(std::max((to_ - from_).Length() / speed_, 0.001f));
  }
  // The room is not paused by this effect, so its picture is taken anew each tick to follow what
  // moves in it.
  Capture();
}

math::Vec2 HOMRoomShake::GetShakeOffset() const {
  // Before the first step its length is 0 and there is no progress to work out, so the starting
  // point is used.
  if (paused_ || step_.start <= 0.0f) return from_;
  return from_ + (to_ - from_) * step_.GetProgress();
}

void HOMRoomShake::Capture() {
  capturing_ = true;
  CaptureRoom(GetRoom(), cache_, boundsPosition_, 1.0f, 0xFF000000u);
  capturing_ = false;
}

void HOMRoomShake::Render(const math::Vec2& offset, float scale) {
  if (capturing_ || !cache_) return;
  const math::Vec2 at = (boundsPosition_ - offset + GetShakeOffset()) * scale;
  DrawPicture(cache_, at, boundsSize_ * scale, {0.0f, 0.0f}, uvExtent_, WhiteWithAlpha(alpha_));
}

// ---- snow

HOMRoomSnowFX::HOMRoomSnowFX(HOMRoom* room) : HOMRoomFX(room) {}
HOMRoomSnowFX::~HOMRoomSnowFX() = default;

void HOMRoomSnowFX::OnStart() {
  const SnowInfo* info = SnowData::Instance() ? SnowData::Instance()->Find(param) : nullptr;
  // Without a record the effect stays but shows nothing.
  if (!info) return;
  snow_ = std::make_unique<vfx::VFXSnow>();
  snow_->SetWind(info->windDirection);
  snow_->defaultFlakeCount = info->intensity;
  snow_->SetSpeed(Clamp01(info->speed));
  // Each sprite gets a layer with the full intensity, not a share of it.
  for (const std::string& sprite : info->sprites) snow_->AddLayer(sprite, info->intensity, {0.5f, 1.0f});
  // Warmed up in steps of a tenth of a second; the step count bounds it.
  float run = 0.0f;
  warmUpSteps_ = 0;
  // A start time of 0.3 runs three steps. The small allowance keeps a sum that falls just short
  // through rounding from costing a further step.
  while (run < info->startTime - 0.00001f && warmUpSteps_ < 100000) {
    snow_->Update(0.1f);
    run += 0.1f;
    ++warmUpSteps_;
  }
}

// Flakes already in the air drift on, and Tick finishes the effect once the snow reports that it
// is done. Without a record there is nothing to wait for.
void HOMRoomSnowFX::End() {
  if (snow_) snow_->emitting = false;
  else finished = true;
}

void HOMRoomSnowFX::Tick(float dt) {
  if (!snow_) return;
  snow_->Update(dt);
  if (snow_->IsFinished()) finished = true;
}

void HOMRoomSnowFX::Render(const math::Vec2& offset, float scale) {
  if (snow_) snow_->Render(offset, scale);
}

// ---- fade to a story

HOMRoomFadeToStory::HOMRoomFadeToStory(HOMRoom* room) : HOMRoomFX(room) {}

HOMRoomFadeToStory::~HOMRoomFadeToStory() {
  // The popup manager holds a bare pointer to this effect, so the subscription must not outlive
  // it.
  if (subscribed_) HOMPopupManager::Instance().OnOverlayClosed.Unsubscribe(this);
}

void HOMRoomFadeToStory::OnStart() {
  if (param.empty()) {
    LOG(MSG_WARNING) << "Room effect 'fadestory' requires a valid parameters!!";
    finished = true;
    return;
  }
  num::ParamSet params;
  params.ParseAsStrings(param);
  scene_ = params.GetString("scene");
  action_ = params.GetString("action");
  if (scene_.empty()) {
    LOG(MSG_WARNING) << "Room effect 'fadestory' requires a valid cutscene name!!";
    finished = true;
  }
}

void HOMRoomFadeToStory::OnOverlayClosed(HOMOverlay* overlay, void* owner, intptr_t value) {
  (void)value;
  auto* self = static_cast<HOMRoomFadeToStory*>(owner);
  // The callback hears of every overlay that closes, so others are ignored. Clearing overlay_ lets
  // Tick go on, and clearing fadingIn_ turns it towards the fade back.
  if (overlay && overlay == self->overlay_) {
    self->overlay_ = nullptr;
    self->fadingIn_ = false;
  }
}

void HOMRoomFadeToStory::Tick(float dt) {
  if (fadingIn_) {
    // While the story is open the fade stays fully black and no second story is started.
    if (overlay_) return;
    alpha_ = Clamp01(alpha_ + speed_ * dt);
    if (alpha_ < 1.0f) return;
    HOMRoom* room = GetRoom();
    auto* story = new HOMStoryOverlay(room);
    if (room) room->ShowMessage("", 0.1f, 9999);
    if (!story->Play(scene_, action_, std::string())) {
      // A story that will not play was never handed to the popup manager, so it is deleted here,
      // and the room simply fades back.
      delete story;
      fadingIn_ = false;
      return;
    }
    // Set and subscribed before the overlay is added, so that a close reported from within
    // AddOverlay would still be recognised. From there on this pointer only watches the overlay
    // and is not used to delete it.
    overlay_ = story;
    HOMPopupManager::Instance().OnOverlayClosed.Subscribe(this, &HOMRoomFadeToStory::OnOverlayClosed);
    subscribed_ = true;
    HOMPopupManager::Instance().AddOverlay(story, true, "", "", "");
    return;
  }
  // Back three times as fast as it went.
  alpha_ = Clamp01(alpha_ - 3.0f * speed_ * dt);
  if (alpha_ <= 0.0f) finished = true;
}

void HOMRoomFadeToStory::Render(const math::Vec2& offset, float scale) {
  (void)offset;
  (void)scale;
  if (alpha_ > 0.0f) DrawScreenColour(BlackWithAlpha(alpha_));
}

// ---- lighting

HOMRoomLighting::HOMRoomLighting(HOMRoom* room) : HOMRoomFX(room) {}
HOMRoomLighting::~HOMRoomLighting() = default;

void HOMRoomLighting::OnStart() {
  ReadLightParams(param, "room lighting", sprite_, item_);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  scene_ = std::make_unique<vfx::LightingScene>();
  // The layer's sides are powers of two that cover the screen: 1280 by 720 gives 2048 by 1024.
  scene_->Init(NextPowerOfTwo(static_cast<int32_t>(screen.width)), NextPowerOfTwo(static_cast<int32_t>(screen.height)),
               16);
  light_ = scene_->AddLight(sprite_, input::Mouse::Instance().GetPosition(0), 0xFFFFFFFFu);
}

bool HOMRoomLighting::IsLit() const { return HoldsLightItem(item_); }

void HOMRoomLighting::Tick(float dt) {
  (void)dt;
  if (!light_) return;
  light_->position = input::Mouse::Instance().GetPosition(0);
  // Asked again each tick, so picking up or putting away the item turns the light on or off at
  // once.
  light_->visible = IsLit();
}

void HOMRoomLighting::Render(const math::Vec2& offset, float scale) {
  if (!scene_) return;
  scene_->DrawLights(offset, scale);
  scene_->Present();
}

// ---- light scene

HOMRoomLightScene::HOMRoomLightScene(HOMRoom* room) : HOMRoomFX(room) {}
HOMRoomLightScene::~HOMRoomLightScene() = default;

void HOMRoomLightScene::OnStart() {
  ReadLightParams(param, "room light scene", sprite_, item_);
  // The factory returns a bare pointer, which scene_ takes over; light_ only refers to the light
  // that was added to it.
  scene_.reset(vfx::CreateLightScene(vfx::VFXLightScene::kAutomatic));
  scene_->Init(std::string());
  light_ = scene_->AddLight(sprite_, input::Mouse::Instance().GetPosition(0), 0xFFFFFFFFu);
}

bool HOMRoomLightScene::IsLit() const { return HoldsLightItem(item_); }

void HOMRoomLightScene::Tick(float dt) {
  if (!scene_) return;
  if (light_) {
    light_->SetPosition(input::Mouse::Instance().GetPosition(0));
    light_->SetVisible(IsLit());
  }
  // Comes after the light is moved, so the scene updates with this tick's pointer position.
  scene_->Update(dt);
}

void HOMRoomLightScene::Render(const math::Vec2& offset, float scale) {
  if (scene_) scene_->Render(offset, scale);
}

// ---- alpha grid

HOMRoomAlphaGrid::HOMRoomAlphaGrid(HOMRoom* room) : HOMRoomFX(room) {}
HOMRoomAlphaGrid::~HOMRoomAlphaGrid() = default;

void HOMRoomAlphaGrid::OnStart() {
  num::ParamSet params;
  params.ParseAsStrings(param);
  const auto number = [&params](const char* name, float fallback) {
    const std::string text = params.GetString(name);
    return text.empty() ? fallback : static_cast<float>(util::ReadDouble(text));
  };
  imageName_ = params.GetString("image", "ui_img/black_bg.png");
  const float radius = std::max(0.00001f, number("rad", 0.2f));
  const float falloff = number("fallout", 0.0f);
  // A side of 0 (or none given) is the usual fifty cells; one beyond what
  // the grid can draw is held at the most it can.
  const auto cells = [&number](const char* name) {
    const float wanted = number(name, 50.0f);
    // Checked and narrowed before the cast, because turning an infinite or huge float into an
    // integer is undefined. A width of 0.4 is cut to 0 and so becomes 50, -3 becomes 1 and 500
    // becomes 160.
    const int32_t n = std::isfinite(wanted) ? static_cast<int32_t>(std::clamp(wanted, -1.0e6f, 1.0e6f)) : 50;
    if (n == 0) return 50;
    const int32_t held = std::clamp(n, 1, kMaxCells);
    if (held != n)
      LOG(MSG_BADDATA) << "Room effect 'alphagrid' " << name << " " << n << " out of range; using " << held;
    return held;
  };
  columns_ = cells("width");
  rows_ = cells("height");
  image_ = std::make_unique<ui::UISprite>();
  image_->Load(imageName_, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  // Without the picture there is no darkness to cut a hole in, so the effect ends before it makes
  // a grid; Tick and Render then find nothing to do.
  if (!image_->HasImage()) {
    finished = true;
    return;
  }
  grid_ = std::make_unique<vfx::VFXAlphaGrid>();
  grid_->SetResolution(columns_, rows_);
  startMouse_ = input::Mouse::Instance().GetPosition(0);
  hole_ = grid_->AddBrush(startMouse_, radius, falloff);
}

void HOMRoomAlphaGrid::Tick(float dt) {
  (void)dt;
  if (!hole_) return;
  const math::Vec2 mouse = input::Mouse::Instance().GetPosition(0);
  // The hole stays as it was placed until the pointer leaves its starting position.
  if (mouse.x == startMouse_.x && mouse.y == startMouse_.y) return;
  // An unmoved pointer returns here, so the grid is marked dirty only when the hole really changes
  // place.
  if (hole_->position.x == mouse.x && hole_->position.y == mouse.y) return;
  hole_->position = mouse;
  grid_->dirty = true;
}

void HOMRoomAlphaGrid::Render(const math::Vec2& offset, float scale) {
  if (!grid_) return;
  grid_->SetTextureFromSprite(image_.get(), image_->uv1, image_->uv2);
  grid_->Render(offset, scale);
}

}  // namespace hom

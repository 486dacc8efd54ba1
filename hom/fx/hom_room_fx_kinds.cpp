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
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/room_dressing_data.h"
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
#include "vfx/vfx_lighting.h"
#include "vfx/vfx_snow.h"

namespace hom {

namespace {

constexpr const char* kDefaultLight = "decals/spr_glow_007.png";
// The cursor locks a zoom holds while it runs.
constexpr int32_t kZoomLocks[] = {7, 6};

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
  if (!g || !g->CanRender() || !cache->BeginRender()) return false;
  cache->Clear(clear);
  room->SetRenderToCache(true);
  room->Render(offset, scale);
  room->SetRenderToCache(false);
  cache->EndRender();
  return true;
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

template <class Kind>
HOMRoomFX* Make(HOMRoom* room) {
  return new Kind(room);
}

}  // namespace

void RegisterRoomFXKinds() {
  HOMRoomFXRegistry& registry = HOMRoomFXRegistry::Instance();
  registry.Register("blur", &Make<HOMRoomBlur>);
  registry.Register("zoomto", &Make<HOMRoomZoomTo>);
  registry.Register("shake", &Make<HOMRoomShake>);
  registry.Register("snow", &Make<HOMRoomSnowFX>);
  registry.Register("fadestory", &Make<HOMRoomFadeToStory>);
  registry.Register("lighting", &Make<HOMRoomLighting>);
  registry.Register("water", &Make<HOMRoomWater>);
  // Smoke and mist are room items of their own kind.
  HOMItemFactory::Instance().Register("smoke", &HOMItemSmoke::Create);
}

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

HOMRoomBlur::Preset HOMRoomBlur::ReadPreset(const std::string& param) {
  Preset preset;
  const char first = param.empty() ? '\0' : param[0];
  if (first == '1') preset = {3, 0.67f, 0.25f};
  else if (first == '2') preset = {5, 0.67f, 0.25f};
  else if (first == '3') preset = {5, 0.88f, 0.125f};
  return preset;
}

bool HOMRoomBlur::StartBlur(const std::string& presetText) {
  if (!RoomItemBounds(GetRoom(), boundsPosition_, boundsSize_)) return false;
  preset_ = ReadPreset(presetText);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  blur_ = std::make_unique<vfx::VFXBlur>();
  const auto width = static_cast<int32_t>(std::ceil(boundsSize_.x * static_cast<float>(screen.width)));
  const auto height = static_cast<int32_t>(std::ceil(boundsSize_.y * static_cast<float>(screen.height)));
  blur_->Init(std::max(width, 1), std::max(height, 1), 32, preset_.amount, preset_.passes);
  blur_->position = boundsPosition_;
  blur_->size = boundsSize_;
  Capture();
  return true;
}

void HOMRoomBlur::Start() {
  if (!StartBlur(param)) finished = true;
}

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

void HOMRoomBlur::Tick(float dt) {
  if (fadingOut_) {
    SetAlpha(alpha_ - dt);
    if (alpha_ <= 0.0f) finished = true;
  } else {
    SetAlpha(std::min(alpha_ + dt, preset_.targetAlpha));
  }
  if (blur_ && (!captured_ || blur_->IsContentLost()) && alpha_ > 0.0f) Capture();
}

void HOMRoomBlur::Render(const math::Vec2& offset, float scale) {
  if (blur_ && captured_) blur_->Render(offset, scale);
}

bool HOMRoomBlur::DrawsRoomUnder() const { return !captured_ || alpha_ < 0.99f; }

// ---- zoom

HOMRoomZoomTo::HOMRoomZoomTo(HOMRoom* room) : HOMRoomBlur(room) {}

HOMRoomZoomTo::~HOMRoomZoomTo() {
  ReleaseCaches();
  if (locked_)
    for (int32_t lock : kZoomLocks) HOMInteractionManager::Instance().PopCursorLock(lock);
}

void HOMRoomZoomTo::ReleaseCaches() {
  if (screen_) ReleaseImageCache(screen_);
  if (masked_) ReleaseImageCache(masked_);
  screen_ = masked_ = nullptr;
}

void HOMRoomZoomTo::Start() {
  num::ParamSet params;
  params.ParseAsStrings(param);
  const auto number = [&params](const char* name, float fallback) {
    const std::string text = params.GetString(name);
    return text.empty() ? fallback : static_cast<float>(util::ReadDouble(text));
  };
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
      mask_->pos = focus_ - size * 0.5f;
      mask_->size = size;
      useBlur_ = StartBlur(params.GetString("blur", "0"));
    } else {
      mask_.reset();
    }
  }
  CaptureScreen();
  for (int32_t lock : kZoomLocks) HOMInteractionManager::Instance().PushCursorLock(lock);
  locked_ = true;
}

void HOMRoomZoomTo::Stop() { ReleaseCaches(); }

void HOMRoomZoomTo::Finish() {
  // Opening out at once from wherever it is.
  if (!zoomIn_.IsExpired()) zoomIn_.remaining = -1.0f;
  fadingOut_ = true;
}

void HOMRoomZoomTo::CaptureScreen() {
  capturing_ = true;
  if (CaptureRoom(GetRoom(), screen_, {0.0f, 0.0f}, 1.0f, 0xFF000000u)) captured_ = true;
  capturing_ = false;
}

float HOMRoomZoomTo::GetProgress() const {
  if (!zoomIn_.IsExpired()) return zoomIn_.GetProgress();
  return 1.0f - zoomOut_.GetProgress();
}

void HOMRoomZoomTo::Tick(float dt) {
  if (!zoomIn_.IsExpired()) {
    zoomIn_.Tick(dt);
  } else {
    zoomOut_.Tick(dt);
    if (zoomOut_.IsExpired()) {
      finished = true;
      return;
    }
  }
  if (useBlur_) {
    SetAlpha(GetProgress());
    if (blur_ && blur_->IsContentLost()) HOMRoomBlur::Capture();
  }
  if (screen_ && !screen_->hasContent) CaptureScreen();
}

void HOMRoomZoomTo::GetWindow(math::Vec2& corner, math::Vec2& size) const {
  const float p = GetProgress();
  const float zoom = std::max(0.00001f, std::max(1.0f, 1.0f + (maxZoom_ - 1.0f) * p));
  size = math::Vec2(1.0f / zoom, 1.0f / zoom);
  corner = (startOffset_ + (endOffset_ - startOffset_) * p) / zoom;
  corner.x = std::min(std::max(corner.x, 0.0f), 1.0f - size.x);
  corner.y = std::min(std::max(corner.y, 0.0f), 1.0f - size.y);
}

void HOMRoomZoomTo::Render(const math::Vec2& offset, float scale) {
  if (capturing_ || !screen_) return;
  math::Vec2 corner, size;
  GetWindow(corner, size);
  const math::Vec2 window = ScreenWindowOf(screen_);
  const math::Vec2 uv0{corner.x * window.x, corner.y * window.y};
  const math::Vec2 uv1{(corner.x + size.x) * window.x, (corner.y + size.y) * window.y};
  if (!mask_) {
    DrawPicture(screen_, {0.0f, 0.0f}, {scale, scale}, uv0, uv1, 0xFFFFFFFFu);
    return;
  }
  // Masked: the blurred room behind, the zoomed room through the mask.
  if (useBlur_) HOMRoomBlur::Render(offset, scale);
  DrawPicture(screen_, {0.0f, 0.0f}, {scale, scale}, {0.0f, 0.0f}, window, 0xFFFFFFFFu);
  const math::Vec2 maskSize = mask_->size;
  const math::Vec2 maskCorner = mask_->pos;
  const math::Vec2 inWindow{corner.x + maskCorner.x * size.x, corner.y + maskCorner.y * size.y};
  DrawPicture(screen_, maskCorner * scale, maskSize * scale, {inWindow.x * window.x, inWindow.y * window.y},
              {(inWindow.x + maskSize.x * size.x) * window.x, (inWindow.y + maskSize.y * size.y) * window.y},
              0xFFFFFFFFu);
  mask_->Draw();
}

// ---- shake

HOMRoomShake::HOMRoomShake(HOMRoom* room) : HOMRoomFX(room) {}

HOMRoomShake::~HOMRoomShake() {
  if (cache_) ReleaseImageCache(cache_);
  if (soundPlaying_) HOMAudioManager::Instance().StopSound(sound_);
}

void HOMRoomShake::Start() {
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
  amplitude_ = number("amp", 10.0f) * screen.inverseWidth;
  speed_ = std::max(number("speed", 1.0f), 0.00001f);
  sound_ = params.GetString("sound");
  const auto width = static_cast<int32_t>(std::ceil(boundsSize_.x * static_cast<float>(screen.width)));
  const auto height = static_cast<int32_t>(std::ceil(boundsSize_.y * static_cast<float>(screen.height)));
  const int32_t cacheWidth = NextPowerOfTwo(width);
  const int32_t cacheHeight = NextPowerOfTwo(height);
  cache_ = AllocateImageCache(static_cast<uint32_t>(cacheWidth), static_cast<uint32_t>(cacheHeight), 32, __FILE__,
                              "HOMRoomShake::Start", __LINE__);
  uvExtent_ = {static_cast<float>(width) / static_cast<float>(cacheWidth),
               static_cast<float>(height) / static_cast<float>(cacheHeight)};
  if (!sound_.empty()) {
    HOMAudioManager::Instance().PlaySound(sound_, 1.0f);
    soundPlaying_ = true;
  }
}

void HOMRoomShake::Tick(float dt) {
  paused_ = !(dt > 0.0f);
  if (fadingOut_) {
    alpha_ -= dt;
    if (alpha_ < 0.0f) {
      alpha_ = 0.0f;
      finished = true;
      return;
    }
  } else {
    alpha_ = std::min(alpha_ + dt, 0.8f);
  }
  duration_.Tick(dt);
  if (duration_.IsExpired()) {
    finished = true;
    return;
  }
  step_.Tick(dt);
  if (step_.IsExpired()) {
    from_ = GetShakeOffset();
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    num::Random& random = num::Random::Global();
    to_ = {random.RangeFloat(0.0f, amplitude_), random.RangeFloat(0.0f, amplitude_ * screen.widthOverHeight)};
    step_.Start(std::max((to_ - from_).Length() / speed_, 0.001f));
  }
  Capture();
}

math::Vec2 HOMRoomShake::GetShakeOffset() const {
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

void HOMRoomSnowFX::Start() {
  const SnowInfo* info = SnowData::Instance() ? SnowData::Instance()->Find(param) : nullptr;
  // Without a record the effect stays but shows nothing.
  if (!info) return;
  snow_ = std::make_unique<vfx::VFXSnow>();
  snow_->SetWind(info->windDirection);
  snow_->defaultFlakeCount = info->intensity;
  snow_->SetSpeed(Clamp01(info->speed));
  for (const std::string& sprite : info->sprites) snow_->AddLayer(sprite, info->intensity, {0.5f, 1.0f});
  // Warmed up in steps of a tenth of a second; the step count bounds it.
  float run = 0.0f;
  warmUpSteps_ = 0;
  while (run < info->startTime - 0.00001f && warmUpSteps_ < 100000) {
    snow_->Update(0.1f);
    run += 0.1f;
    ++warmUpSteps_;
  }
}

void HOMRoomSnowFX::Finish() {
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
  if (subscribed_) HOMPopupManager::Instance().OnOverlayClosed.Unsubscribe(this);
}

void HOMRoomFadeToStory::Start() {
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
  if (overlay && overlay == self->overlay_) {
    self->overlay_ = nullptr;
    self->fadingIn_ = false;
  }
}

void HOMRoomFadeToStory::Tick(float dt) {
  if (fadingIn_) {
    if (overlay_) return;
    alpha_ = Clamp01(alpha_ + speed_ * dt);
    if (alpha_ < 1.0f) return;
    HOMRoom* room = GetRoom();
    auto* story = new HOMStoryOverlay(room);
    if (room) room->ShowMessage("", 0.1f, 9999);
    if (!story->Play(scene_, action_, std::string())) {
      delete story;
      fadingIn_ = false;
      return;
    }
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

void HOMRoomLighting::Start() {
  if (param.empty())
    LOG(MSG_COMMENT) << "No sprite specified for room lighting; defaulting to '" << kDefaultLight << "'!!";
  sprite_ = param.empty() ? std::string(kDefaultLight) : param;
  const size_t open = sprite_.find('[');
  const size_t close = sprite_.rfind(']');
  if (open != std::string::npos && close != std::string::npos && open < close) {
    item_ = sprite_.substr(open + 1, close - open - 1);
    sprite_ = sprite_.substr(0, open);
  }
  if (!item_.empty() && !(ItemData::Instance() && ItemData::Instance()->Find(item_))) item_.clear();
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  scene_ = std::make_unique<vfx::LightingScene>();
  scene_->Init(NextPowerOfTwo(static_cast<int32_t>(screen.width)), NextPowerOfTwo(static_cast<int32_t>(screen.height)),
               16);
  light_ = scene_->AddLight(sprite_, input::Mouse::Instance().GetPosition(0), 0xFFFFFFFFu);
}

bool HOMRoomLighting::IsLit() const {
  if (item_.empty()) return true;
  const ItemInfo* held = HOMProgressServices::Get().HeldItem();
  return held && util::EqualsNoCase(held->name, item_);
}

void HOMRoomLighting::Tick(float dt) {
  (void)dt;
  if (!light_) return;
  light_->position = input::Mouse::Instance().GetPosition(0);
  light_->visible = IsLit();
}

void HOMRoomLighting::Render(const math::Vec2& offset, float scale) {
  if (!scene_) return;
  scene_->DrawLights(offset, scale);
  scene_->Present();
}

}  // namespace hom

/*
 * Shows the new room through blots that spread over a picture of the old scene. The out half ends
 * on its first Tick; at the hand-over the in half builds a splash, which captures the scene, and
 * adds the blots to it. After that Tick advances the splash and RenderScene draws it, with the
 * splash calling back for the old picture and the live room. The transition owns the splash, which
 * points back to it for the opacity and the hooks.
 */
#include "hom/fx/hom_room_transition_inkblot.h"

#include <algorithm>

#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Rounds up to a power of two, at least 2: 1366 gives 2048 and 1024 stays. Without the cap at 2^30
// the shift would reach zero for a huge v and the loop would never end.
uint32_t SplashSide(uint32_t v) {
  uint32_t p = 2;
  while (p < v && p < (1u << 30)) p <<= 1;
  return p;
}

}  // namespace

// ---------------------------------------------------------------- the splash

HOMRoomTransitionSplash::HOMRoomTransitionSplash(int32_t screenWidth, int32_t screenHeight,
                                                 HOMRoomTransitionInkblot* transition)
    : vfx::VFXSplash(screenWidth, screenHeight), owner(transition) {}

HOMRoomTransitionSplash::~HOMRoomTransitionSplash() {
  if (image_) ReleaseImageCache(image_);
}

bool HOMRoomTransitionSplash::Setup(HOMRoomTransitionHost* stateHost) {
  host = stateHost;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const uint32_t w = SplashSide(m.width), h = SplashSide(m.height);
  image_ = AllocateImageCache(w, h, 32, __FILE__, "hom::HOMRoomTransitionSplash::Setup", __LINE__);
  if (!image_) return false;
  if (image_->BeginRender()) {
    image_->Clear(0x00000000u);
    if (host) host->RenderTransitionScene();
    image_->EndRender();
  }
  // The texture window, worked out once.
  image_->MapUV(uv_, {static_cast<float>(m.width) / static_cast<float>(image_->width),
                      static_cast<float>(m.height) / static_cast<float>(image_->height)});
  return true;
}

void HOMRoomTransitionSplash::DrawFromImage() {
  Graphics* g = Graphics::Instance();
  if (image_ && g) {
    const float a = owner ? owner->alpha : 1.0f;
    const auto alphaByte = static_cast<uint32_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
    ScreenVertex* v = Graphics::GetScratchVertices();
    BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, uv_, alphaByte << 24 | 0x00FFFFFFu, v);
    image_->Bind(0);
    g->DrawArray(v, 6, Graphics::kTriangleList);
    g->SetTexture(0, nullptr);
  }
  // The hook runs even when there was no picture to draw.
  if (owner) owner->OnFromImageDrawn();
}

// The room is drawn live rather than from a picture, so it can keep changing behind the blots.
void HOMRoomTransitionSplash::DrawToImage() {
  HOMRoom* room = host ? host->GetTransitionRoom() : nullptr;
  if (room) room->Render({0.0f, 0.0f}, 1.0f);
  if (owner) owner->OnToImageDrawn();
}

// ---------------------------------------------------------------- the transition

void HOMRoomTransitionInkblot::Tick(float dt) {
  HOMRoomTransition::Tick(dt);
  if (IsFinished()) return;
  // The out half has no splash and nothing to draw, so it ends at once and lets the hand-over
  // happen.
  if (!reversed) {
    EndNow();
    return;
  }
  if (splash) splash->Update(dt);
}

// The splash comes first because its Setup captures the old scene and AddBlots needs it to exist.
// The base call comes last, so the virtual steps before it still see fromHalf set.
void HOMRoomTransitionInkblot::OnFromCompleted() {
  CreateSplash();
  AddBlots();
  if (!info.sound.empty()) HOMAudioManager::Instance().PlaySound(info.sound, 1.0f);
  HOMRoomTransition::OnFromCompleted();
}

void HOMRoomTransitionInkblot::CreateSplash() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  splash =
      std::make_unique<HOMRoomTransitionSplash>(static_cast<int32_t>(m.width), static_cast<int32_t>(m.height), this);
  splash->Setup(host);
}

void HOMRoomTransitionInkblot::AddBlots() {
  if (!splash) return;
  std::string kind;
  GetBlotKind(kind);
  // A count of zero or less adds no blots.
  const int32_t count = GetBlotCount();
  // A count from a game's table is kept within reason.
  for (int32_t i = 0; i < count && i < 1000; ++i) {
    vfx::VFXSplashPrimitive* blot = splash->AddPrimitive(kind);
    if (!blot) continue;
    // Parameters, size and duration are asked for again for each blot, so a kind may vary them;
    // the splash kind is asked for once.
    std::string params;
    GetBlotParams(params);
    blot->SetImage(params);
    blot->SetPosition(GetBlotPosition(i));
    math::Vec2 size, duration;
    GetBlotSize(size);
    GetBlotDuration(duration);
    blot->Setup(size.x, size.y, num::Random::Global().RangeFloat(duration.x, duration.y));
  }
}

// Keeps blots within the middle 60 percent of each axis. The index is there for overrides that
// place blots by their order.
math::Vec2 HOMRoomTransitionInkblot::GetBlotPosition(int32_t index) {
  (void)index;
  num::Random& r = num::Random::Global();
  const float x = r.RangeFloat(0.2f, 0.8f);
  const float y = r.RangeFloat(0.2f, 0.8f);
  return {x, y};
}

void HOMRoomTransitionInkblot::RenderScene() {
  if (splash) splash->Render({0.0f, 0.0f}, 1.0f);
}

}  // namespace hom

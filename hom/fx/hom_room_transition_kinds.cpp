/*
 * Supplies the stock transition kinds and registers them by name. Crossfade, pan, sweep and book
 * do their work in the in half: OnFromCompleted captures the old room, and their out half shows
 * nothing. Pan and book also picture the new room in Tick. The grid kinds differ, as each half
 * captures the current room on its first Tick and draws it through a deforming or scaling grid.
 * Pictures come from a shared image cache and must go back to it, and a half that cannot get its
 * picture ends early.
 */
#include "hom/fx/hom_room_transition_kinds.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/room/hom_room.h"
#include "vfx/vfx_book.h"

namespace hom {

namespace {

// 720 gives 1024, 1024 stays and 0 gives 2. The cap keeps the shift from overflowing to zero,
// which would loop for ever.
uint32_t NextPowerOfTwo(uint32_t v) {
  uint32_t p = 2;
  while (p < v && p < (1u << 30)) p <<= 1;
  return p;
}

// A picture of the rounded screen size, or null.
ImageCache* AllocateScreenImage(const char* tag, int32_t bits = 32) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const uint32_t w = NextPowerOfTwo(m.width);
  const uint32_t h = NextPowerOfTwo(m.height);
  ImageCache* image = AllocateImageCache(w, h, bits, __FILE__, tag, __LINE__);
  if (!image) return nullptr;
  // A larger picture from the pool is made the size wanted.
  if ((image->width != w || image->height != h) && !image->Create(w, h, bits)) {
    ReleaseImageCache(image);
    return nullptr;
  }
  return image;
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void Release(ImageCache*& image) {
  if (image) ReleaseImageCache(image);
  image = nullptr;
}

// Draws the current room into a picture already held.
bool DrawRoomInto(ImageCache* image, HOMRoomTransitionHost* host, uint32_t clearColour) {
  if (!image || !image->BeginRender()) return false;
  image->Clear(clearColour);
  // Without a room the picture holds just the clear colour and still counts as drawn; false means
  // that rendering into it could not begin.
  HOMRoom* room = host ? host->GetTransitionRoom() : nullptr;
  if (room) room->RenderScreenPage(host->GetTransitionViewOffset(), host->GetTransitionViewScale());
  image->EndRender();
  return true;
}

void PlayFrameworkSound(const std::string& name) {
  if (!name.empty()) HOMAudioManager::Instance().PlaySound(name, 1.0f);
}

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); }

// The record's picture, when it names one that loads.
bool LoadPicture(ui::UISprite& sprite, const std::string& name) {
  if (name.empty()) return false;
  sprite.LoadImage(name);
  if (!sprite.HasImage()) return false;
  // This is the picture's own size at scale 1. The crossfade replaces it with the full screen,
  // while the pan uses it to work out its gap.
  sprite.GetImageSize(sprite.size, 1.0f);
  return true;
}

template <class T>
HOMRoomTransition* Make(const RoomTransitionInfo& r, const std::string& room, HOMRoomTransitionHost* host) {
  return new T(r, room, host);
}

// A Creator is a plain function pointer and cannot carry arguments, so the direction and easing
// are template parameters and each registered name gets its own function. X and Y are in screens:
// -1, 0 moves the old room one screen to the left.
template <int X, int Y, bool Eased>
HOMRoomTransition* MakePan(const RoomTransitionInfo& r, const std::string& room, HOMRoomTransitionHost* host) {
  const math::Vec2 end{static_cast<float>(X), static_cast<float>(Y)};
  if (Eased) return new HOMGameTransitionNaturalPan(r, room, host, end);
  return new HOMGameTransitionPan(r, room, host, end);
}

template <bool Forward>
HOMRoomTransition* MakeBook(const RoomTransitionInfo& r, const std::string& room, HOMRoomTransitionHost* host) {
  return new HOMGameTransitionBook(r, room, host, Forward);
}

template <bool FromLeft>
HOMRoomTransition* MakeSweep(const RoomTransitionInfo& r, const std::string& room, HOMRoomTransitionHost* host) {
  return new HOMGameTransitionSweep(r, room, host, FromLeft);
}

}  // namespace

// The caller owns the returned picture and must release it. On failure the picture is given back
// here and null is returned, so the caller has nothing to clean up.
ImageCache* CaptureTransitionRoom(HOMRoomTransitionHost* host, const char* tag, uint32_t clearColour) {
  ImageCache* image = AllocateScreenImage(tag);
  if (!image) return nullptr;
  if (!DrawRoomInto(image, host, clearColour)) {
    ReleaseImageCache(image);
    return nullptr;
  }
  return image;
}

// Draws what the host's state renders as a whole, not the room alone. The caller must release the
// result.
ImageCache* CaptureTransitionScene(HOMRoomTransitionHost* host, const char* tag) {
  ImageCache* image = AllocateScreenImage(tag);
  if (!image) return nullptr;
  if (image->BeginRender()) {
    image->Clear(0xFF000000u);
    if (host) host->RenderTransitionScene();
    image->EndRender();
  }
  return image;
}

// The offset is in screens and the quad always covers one full screen. For a 1280 by 720 screen in
// a 2048 by 1024 picture the window is 0.625 by 0.703, which leaves out the unused margin. A white
// colour with a lower alpha byte fades the picture without tinting it.
void DrawTransitionImage(ImageCache* image, const math::Vec2& offset, uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g || !image) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 uv;
  image->MapUV(uv, {static_cast<float>(m.width) / static_cast<float>(image->width),
                    static_cast<float>(m.height) / static_cast<float>(image->height)});
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuad(offset, {1.0f, 1.0f}, {0.0f, 0.0f}, uv, colour, v);
  image->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

// ---------------------------------------------------------------- crossfade

HOMGameTransitionCrossfade::HOMGameTransitionCrossfade(const RoomTransitionInfo& record, const std::string& room,
                                                       HOMRoomTransitionHost* owner)
    : HOMRoomTransition(record, room, owner) {
  // Replaces the length the base took from the record; the in half gets its own at the hand-over.
  phase.Start(kOutTime);
}

HOMGameTransitionCrossfade::~HOMGameTransitionCrossfade() { Release(image_); }

void HOMGameTransitionCrossfade::OnFromCompleted() {
  // fromHalf is still set only because the base call comes afterwards. Together with the image
  // test it limits the capture to the first real hand-over.
  if (fromHalf && !image_) {
    // The whole scene at the screen's size (a fixed 1024 square would show
    // only the top left of a wider screen).
    image_ = CaptureTransitionScene(host, "HOMGameTransitionCrossfade::OnFromCompleted");
    if (!image_) {
      EndNow();
      HOMRoomTransition::OnFromCompleted();
      return;
    }
    if (LoadPicture(picture_, info.intermediateSprite)) {
      hasPicture_ = true;
      // Stretches the picture over the whole screen, whatever size it loaded with.
      picture_.size = {1.0f, 1.0f};
      picture_.pos = {0.0f, 0.0f};
    }
    if (!info.sound.empty()) audio::AudioManager::Instance().PlaySound(info.sound, false);
    // Restarts the phase, so time that ran before the hand-over does not shorten the fade.
    phase.Start(kInTime);
    started_ = true;
  }
  HOMRoomTransition::OnFromCompleted();
}

// Rises from 0 at either end to a peak of 0.5 in the middle, so the picture is never more than
// half opaque; progress 0.25 gives 0.25.
float HOMGameTransitionCrossfade::PictureAlpha(float progress) { return 0.5f - std::fabs(progress - 0.5f); }

void HOMGameTransitionCrossfade::RenderScene() {
  // The out half never sets started_, so it draws nothing here. For the in half, progress is the
  // opacity of the old scene laid over the new room.
  if (!started_ || !image_) return;
  const float p = GetProgress();
  DrawTransitionImage(image_, {0.0f, 0.0f}, static_cast<uint32_t>(ToByte(p)) << 24 | 0x00FFFFFFu);
  if (hasPicture_) {
    picture_.colour = static_cast<uint32_t>(ToByte(PictureAlpha(p))) << 24 | 0x00FFFFFFu;
    picture_.Draw();
  }
}

// ---------------------------------------------------------------- pan

HOMGameTransitionPan::HOMGameTransitionPan(const RoomTransitionInfo& record, const std::string& room,
                                           HOMRoomTransitionHost* owner, const math::Vec2& endOffset)
    : HOMRoomTransition(record, room, owner), end(endOffset) {}

HOMGameTransitionPan::~HOMGameTransitionPan() {
  Release(oldImage_);
  Release(newImage_);
}

void HOMGameTransitionPan::Tick(float dt) {
  HOMRoomTransition::Tick(dt);
  if (IsFinished()) return;
  if (!reversed) {
    EndNow();
    return;
  }
  // The picture is requested once, even if that fails. It is then redrawn on each Tick, so the new
  // room keeps moving while it slides in.
  if (!ticked_) {
    ticked_ = true;
    newImage_ = AllocateScreenImage("HOMGameTransitionPan::Tick");
    if (!newImage_) {
      EndNow();
      return;
    }
  }
  DrawRoomInto(newImage_, host, 0xFF000000u);
}

void HOMGameTransitionPan::OnFromCompleted() {
  oldImage_ = CaptureTransitionRoom(host, "HOMGameTransitionPan::OnFromCompleted", 0xFF000000u);
  if (!oldImage_) {
    EndNow();
    HOMRoomTransition::OnFromCompleted();
    return;
  }
  PlayFrameworkSound(info.sound);
  // Without an intermediate picture the gap stays zero and the two rooms touch.
  gap = {0.0f, 0.0f};
  if (LoadPicture(picture_, info.intermediateSprite)) {
    hasPicture_ = true;
    math::Vec2& s = picture_.size;
    if (end.x != 0.0f) {
      // A picture shorter than the screen is scaled up to full height with its proportions kept:
      // 0.25 by 0.5 becomes 0.5 by 1, and the gap is then 0.5 wide. Larger pictures are left
      // alone, and the test above zero avoids a division by zero. Vertical pans do the same with
      // the axes swapped.
      if (s.y > 0.0f && s.y < 1.0f) s = {s.x / s.y, 1.0f};
      gap = {s.x, 0.0f};
    } else {
      if (s.x > 0.0f && s.x < 1.0f) s = {1.0f, s.y / s.x};
      gap = {0.0f, s.y};
    }
  }
  HOMRoomTransition::OnFromCompleted();
}

// Places both rooms and the picture as one rigid strip. Take start 0, end -1 and a gap of 0.5 at
// progress 0.5: the gap is turned to -0.5, the old room is at -0.75, the picture at 0.25 and the
// new room at 0.75, so each piece begins where the one before it ends. At progress 1 the old room
// is at start; at progress 0 the new room is.
HOMGameTransitionPan::Strip HOMGameTransitionPan::Layout(float progress) const {
  const float t = 1.0f - progress;
  const math::Vec2 d{end.x - start.x, end.y - start.y};
  const bool positive = d.x > 0.0f || d.y > 0.0f;
  // The gap is stored as a positive size and takes the sign of the movement here, so it lengthens
  // the travel in either direction.
  const math::Vec2 g = positive ? gap : math::Vec2{-gap.x, -gap.y};
  Strip s;
  s.oldRoom = {start.x + (d.x + g.x) * t, start.y + (d.y + g.y) * t};
  s.newRoom = {s.oldRoom.x - d.x - g.x, s.oldRoom.y - d.y - g.y};
  // The picture fills the gap between the two rooms: after the old room
  // when the strip moves left or up, before it when it moves right or down.
  s.picture =
      positive ? math::Vec2{s.oldRoom.x - g.x, s.oldRoom.y - g.y} : math::Vec2{s.oldRoom.x - d.x, s.oldRoom.y - d.y};
  return s;
}

void HOMGameTransitionPan::RenderScene() {
  if (!oldImage_) return;
  const Strip s = Layout(GetProgress());
  DrawTransitionImage(oldImage_, s.oldRoom, 0xFFFFFFFFu);
  if (hasPicture_) {
    picture_.pos = s.picture;
    picture_.Draw();
  }
  // Before the in half's first Tick there is no new picture, and DrawTransitionImage then returns
  // without drawing.
  DrawTransitionImage(newImage_, s.newRoom, 0xFFFFFFFFu);
}

// Eases the pan at both ends, since the curve is flat where a is 1 and where it is 0. The constant
// is close to half of pi. With the phase half run, a is 0.5 and b is sin(0.393), about 0.383, so
// the in half returns 0.383 and the out half 0.617.
float HOMGameTransitionNaturalPan::GetProgress() const {
  const float a = 1.0f - phase.GetProgress();
  const float b = std::sin(a * a * 1.570795f);
  return reversed ? b : 1.0f - b;
}

// ---------------------------------------------------------------- sweep

HOMGameTransitionSweep::HOMGameTransitionSweep(const RoomTransitionInfo& record, const std::string& room,
                                               HOMRoomTransitionHost* owner, bool fromLeft)
    : HOMRoomTransition(record, room, owner), fromLeft_(fromLeft) {}

HOMGameTransitionSweep::~HOMGameTransitionSweep() { Release(image_); }

void HOMGameTransitionSweep::Tick(float dt) {
  HOMRoomTransition::Tick(dt);
  // The out half has no picture of its own, so it ends on its first Tick to bring on the
  // hand-over.
  if (!reversed && !IsFinished()) EndNow();
}

void HOMGameTransitionSweep::OnFromCompleted() {
  image_ = CaptureTransitionRoom(host, "HOMGameTransitionSweep::OnFromCompleted", 0xFF000000u);
  if (!image_) {
    EndNow();
  } else {
    // The sound plays only when there is a picture to sweep away.
    PlayFrameworkSound(info.sound);
  }
  HOMRoomTransition::OnFromCompleted();
}

void HOMGameTransitionSweep::RenderScene() {
  if (!image_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 uv;
  image_->MapUV(uv, {static_cast<float>(m.width) / static_cast<float>(image_->width),
                     static_cast<float>(m.height) / static_cast<float>(image_->height)});
  // The wipe call takes no picture, so the old room has to be bound first. The texture is cleared
  // afterwards so that it does not carry over into later untextured draws.
  image_->Bind(0);
  vfx::DrawWipeQuads(WipeDirection(), 1.0f - GetProgress(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, uv);
  if (Graphics* g = Graphics::Instance()) g->SetTexture(0, nullptr);
}

// ---------------------------------------------------------------- grids

HOMGameTransitionGridBase::~HOMGameTransitionGridBase() { Release(image_); }

// The room is captured once and stays a still picture for the rest of the half.
void HOMGameTransitionGridBase::InitCache() {
  if (image_) return;
  image_ = CaptureTransitionRoom(host, "HOMGameTransitionGridBase::InitCache", 0xFF000000u);
  if (!image_) EndNow();
}

void HOMGameTransitionGridBase::Tick(float dt) {
  HOMRoomTransition::Tick(dt);
  // The set-up waits for the first Tick, when phase.start holds the half's final length and
  // reversed has been set; the kinds' CreateGrid reads both.
  if (!grid_) {
    CreateGrid();
    InitCache();
  }
  if (!grid_) return;
  grid_->Update(dt);
  // Scales all three colour channels together, so the picture darkens as progress rises: 0.25
  // leaves 0.75 of the brightness and 1 leaves black.
  const float c = 1.0f - GetProgress();
  grid_->red = grid_->green = grid_->blue = c;
}

void HOMGameTransitionGridBase::OnFromCompleted() {
  // The in half plays the sound, so it falls between the two halves rather than at the start.
  PlayFrameworkSound(info.sound);
  HOMRoomTransition::OnFromCompleted();
}

void HOMGameTransitionGridBase::RenderScene() {
  if (!image_ || !grid_) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  grid_->SetTextureFromCache(image_, {0.0f, 0.0f},
                             {static_cast<float>(m.width) / static_cast<float>(image_->width),
                              static_cast<float>(m.height) / static_cast<float>(image_->height)});
  grid_->Render({0.0f, 0.0f}, 1.0f);
  if (Graphics* g = Graphics::Instance()) g->SetTexture(0, nullptr);
}

void HOMGameTransitionSwirl::CreateGrid() {
  auto grid = std::make_unique<vfx::VFXSwirlGrid>();
  grid->SetResolution(kCells, kCells);
  grid->maxAngle = kAngle;
  // The grid is given the half's own length and direction, so the swirl keeps step with the
  // darkening.
  grid->Start(phase.start, reversed, true);
  grid_ = std::move(grid);
}

void HOMGameTransitionVortex::CreateGrid() {
  auto grid = std::make_unique<vfx::VFXVortexGrid>();
  // Uses the swirl's cell count, so changing that constant changes both effects.
  grid->SetResolution(HOMGameTransitionSwirl::kCells, HOMGameTransitionSwirl::kCells);
  grid->Start(phase.start, reversed, true);
  grid_ = std::move(grid);
}

void HOMGameTransitionFadeScale::CreateGrid() {
  grid_ = std::make_unique<vfx::VFXVertGrid>();
  // One cell is enough because the picture is resized as a whole and not bent.
  grid_->SetResolution(1, 1);
}

void HOMGameTransitionFadeScale::Prepare() { scale = info.params.GetFloat("scale", kDefaultScale); }

void HOMGameTransitionFadeScale::Tick(float dt) {
  HOMGameTransitionGridBase::Tick(dt);
  if (!grid_) return;
  const float size = SizeAt(GetProgress());
  grid_->width = grid_->height = size;
  // Keeps the picture centred on the screen: size 1.5 starts at -0.25 and size 0.5 at 0.25.
  grid_->x = grid_->y = (1.0f - size) * 0.5f;
}

// ---------------------------------------------------------------- page turn

namespace {

// A page that shows the room current when the page is taken.
class RoomPage : public vfx::VFXBookObj {
 public:
  explicit RoomPage(HOMRoomTransitionHost* h) : host(h) {}
  // Render is const, so opaque is mutable to carry the room's answer back to whoever asked for the
  // capture. It is false when there is no room.
  void Render(const math::Vec2& offset) const override {
    HOMRoom* room = host ? host->GetTransitionRoom() : nullptr;
    opaque = room && room->RenderScreenPage(offset, 1.0f);
  }
  HOMRoomTransitionHost* host;
  mutable bool opaque = false;
};

}  // namespace

HOMGameTransitionBook::HOMGameTransitionBook(const RoomTransitionInfo& record, const std::string& room,
                                             HOMRoomTransitionHost* owner, bool forward)
    : HOMRoomTransition(record, room, owner), forward_(forward) {
  // The turn has its own length, which replaces the one the base took from the record.
  phase.Start(duration_);
}

HOMGameTransitionBook::~HOMGameTransitionBook() = default;

void HOMGameTransitionBook::Tick(float dt) {
  if (IsFinished()) return;
  // Only a successful hand-over sets started_, so the out half, or an in half without its page,
  // ends here.
  if (!started_) {
    EndNow();
    return;
  }
  HOMRoomTransition::Tick(dt);
  // The first Tick of the in half captures the new room and starts the turn, then returns with the
  // cover still up. The next Tick moves the effect and drops the cover, so the cost of drawing the
  // room and the first step of the turn fall in separate frames.
  if (!turning_) {
    const RoomPage page(host);
    // Page A comes before page B in the book. Forward, the old room is A and the new one B; in
    // reverse they swap, and Start is told to turn the other way.
    if (forward_) effect_.CapturePageB(page);
    else effect_.CapturePageA(page);
    effect_.Start(duration_, !forward_);
    turning_ = true;
    return;
  }
  effect_.Tick(dt);
  showsScene_ = true;
}

void HOMGameTransitionBook::OnFromCompleted() {
  // The old room is drawn once, into its page, and that page is also what
  // covers the screen until the turn's first step: drawing a whole room in
  // software costs as much as a frame. The pages are taken only here: the
  // out half, skipped, never holds any.
  effect_.Setup({0.0f, 0.0f}, {1.0f, 1.0f});
  const RoomPage page(host);
  const bool captured = forward_ ? effect_.CapturePageA(page) : effect_.CapturePageB(page);
  // Capturing runs the page's Render, so opaque is valid only after the capture above.
  coverOpaque_ = captured && page.opaque;
  if (!captured) {
    EndNow();
  } else {
    started_ = true;
    showsScene_ = false;
  }
  HOMRoomTransition::OnFromCompleted();
}

// Returns the page that holds the old room, the opposite one to the page that Tick fills.
ImageCache* HOMGameTransitionBook::GetImage() const {
  if (!started_) return nullptr;
  return forward_ ? effect_.pageA : effect_.pageB;
}

void HOMGameTransitionBook::RenderScene() {
  if (!started_) return;
  const math::Vec2 offset = host ? host->GetTransitionViewOffset() : math::Vec2{0.0f, 0.0f};
  const float scale = host ? host->GetTransitionViewScale() : 1.0f;
  ImageCache* cover = showsScene_ ? nullptr : GetImage();
  // The old room's page over the whole screen hides the turn beneath it,
  // which then need not be drawn.
  const bool hidden = cover && offset.x == 0.0f && offset.y == 0.0f && scale >= 1.0f;
  if (!hidden) effect_.Render(offset, scale);
  if (!cover) return;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = Graphics::GetScratchVertices();
  math::Vec2 uv;
  cover->MapUV(uv, effect_.uvScale);
  BuildScreenQuad({0.0f, 0.0f}, {scale, scale}, {0.0f, 0.0f}, uv, 0xFFFFFFFFu, v);
  // Pixel for pixel and opaque, the page is copied: a software rasteriser
  // spends on blending and filtering a whole screen what a frame spends on
  // a room.
  const bool copy = hidden && scale == 1.0f && coverOpaque_;
  // Filtering is read before it is changed so that it can be put back as it was. Blending and the
  // alpha test are simply switched on again after the draw.
  const bool filtering = g->linearFiltering;
  if (copy) {
    g->SetFiltering(false);
    g->SetRenderStateKind(Graphics::kAlphaBlend, 0);
    g->SetRenderStateKind(Graphics::kAlphaTest, 0);
  }
  cover->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
  if (copy) {
    g->SetRenderStateKind(Graphics::kAlphaBlend, 1);
    g->SetRenderStateKind(Graphics::kAlphaTest, 1);
    g->SetFiltering(filtering);
  }
}

// ---------------------------------------------------------------- registration

void RegisterRoomTransitionKinds(HOMRoomTransitionFactory& f) {
  // A null second creator means that one class makes both halves. Replace is false throughout, so
  // a name that is already registered keeps its creators.
  f.Add("crossfade", &Make<HOMGameTransitionCrossfade>, nullptr, false);
  f.Add("pan_left", &MakePan<-1, 0, false>, nullptr, false);
  f.Add("pan_right", &MakePan<1, 0, false>, nullptr, false);
  // Negative y is up, so the old room leaves by the top and the new one follows from below.
  f.Add("pan_up", &MakePan<0, -1, false>, nullptr, false);
  f.Add("pan_down", &MakePan<0, 1, false>, nullptr, false);
  f.Add("natural_panl", &MakePan<-1, 0, true>, nullptr, false);
  f.Add("natural_panr", &MakePan<1, 0, true>, nullptr, false);
  f.Add("natural_panu", &MakePan<0, -1, true>, nullptr, false);
  f.Add("natural_pand", &MakePan<0, 1, true>, nullptr, false);
  f.Add("sweep_left", &MakeSweep<true>, nullptr, false);
  f.Add("sweep_right", &MakeSweep<false>, nullptr, false);
  f.Add("book_forward", &MakeBook<true>, nullptr, false);
  f.Add("book_reverse", &MakeBook<false>, nullptr, false);
  f.Add("swirl", &Make<HOMGameTransitionSwirl>, nullptr, false);
  f.Add("vortex", &Make<HOMGameTransitionVortex>, nullptr, false);
  f.Add("fadescale", &Make<HOMGameTransitionFadeScale>, nullptr, false);
  // The scaling covers just one half of these two kinds, and the other half is the plain fade:
  // here the old room scales and the new one fades in, and below it is the other way round.
  f.Add("fadescalein", &Make<HOMGameTransitionFadeScale>, &Make<HOMGameTransitionFade>, false);
  f.Add("fadescaleout", &Make<HOMGameTransitionFade>, &Make<HOMGameTransitionFadeScale>, false);
}

}  // namespace hom

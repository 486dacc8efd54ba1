/*
 * Uncovers a new picture over an old one through growing blobs, using either an alpha mask in a
 * render target or a vertex grid with holes. The splash owns its blobs in one list, and both
 * factory-made blobs and the children that ink blobs spawn enter it through AppendPrimitive. With
 * the mask, Update advances the blobs and redraws the mask using the view stored by the last
 * Render, and Render then shows it. With the grid, Update advances grid and blobs, and Render
 * turns the blobs' rectangles into brushes.
 */
#include "vfx/vfx_splash.h"

#include <algorithm>

#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "vfx/sfx_set.h"
#include "vfx/vfx_vert_grid.h"

namespace vfx {

std::string& SplashDefaultImage() {
  static std::string image = "img/circle.png";
  return image;
}

// ------------------------------------------------------------------ primitives

VFXSplashPrimitive::~VFXSplashPrimitive() = default;

void VFXSplashPrimitive::Setup(float start, float end, float duration) {
  startScale = start;
  endScale = end;
  timer.Start(duration);
}

void VFXSplashPrimitive::SetPath(const math::Vec2& fromPoint, const math::Vec2& toPoint) {
  from = fromPoint;
  to = toPoint;
}

void VFXSplashPrimitive::SetPosition(const math::Vec2& point) { from = to = point; }

float VFXSplashPrimitive::GetScale() const { return startScale + (endScale - startScale) * timer.GetProgress(); }

math::Vec2 VFXSplashPrimitive::GetPosition() const { return from + (to - from) * timer.GetProgress(); }

void VFXSplashSprite::Update(float dt) {
  timer.Tick(dt);
  sprite.Tick(dt);
}

// Lays the sprite out even when nothing is drawn, because HitTest and GetBounds read the size and
// position left here. The offset from the origin scales too: at factor 2, a blob 0.1 away lands at
// 0.2.
void VFXSplashSprite::Render(const math::Vec2& origin, float factor) {
  sprite.GetImageSize(sprite.size, GetScale() * factor);
  sprite.pos = (GetPosition() - origin) * factor;
  if (drawSprite) sprite.DrawRotatedAboutCentre();
}

void VFXSplashSprite::SetImage(const std::string& image) { sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false); }

bool VFXSplashSprite::HitTest(const math::Vec2& point) {
  // The rotated test takes the rectangle's centre.
  const math::Vec2 corner = sprite.pos;
  sprite.pos = corner + sprite.size * 0.5f;
  const bool hit = sprite.HitTestBounds(point, true, 0.0f);
  sprite.pos = corner;
  return hit;
}

void VFXSplashSprite::GetBounds(math::Vec2& min, math::Vec2& max) {
  min = sprite.pos;
  max = sprite.pos + sprite.size;
}

VFXSplashInkBlob::VFXSplashInkBlob(VFXSplash* splash, int32_t children)
    : VFXSplashSprite(splash), childrenLeft(children) {
  DrawInterval();
}

void VFXSplashInkBlob::DrawInterval() {
  spawnTimer.Start(num::Random::Global().RangeFloat(intervalMin, intervalMax));
}

// Spawns at most one child a call, however long dt is, and goes on after the blob has stopped
// growing. A child gets the count left after its own birth, so the tree is finite: a blob with 5
// has children with 4, 3, 2, 1 and 0, which makes 31 descendants.
void VFXSplashInkBlob::Update(float dt) {
  VFXSplashSprite::Update(dt);
  if (childrenLeft <= 0) return;
  spawnTimer.Tick(dt);
  if (spawnTimer.remaining >= 0.0f) return;
  spawnTimer.Restart();
  --childrenLeft;
  auto child = std::make_unique<VFXSplashInkBlob>(owner, childrenLeft);
  child->SetImage(SplashDefaultImage());
  num::Random& random = num::Random::Global();
  DrawInterval();
  const float angle = random.RangeFloat(angleMin, angleMax);
  const float r = random.RangeFloat(0.5f * GetScale(), 1.5f * GetScale());
  math::Vec2 size;
  sprite.GetImageSize(size, 1.0f);
  // The distance follows the blob's present scale, so children of a blob that has barely grown
  // start close to it. With an image diagonal of 0.2 and r at 1.5, the direction is multiplied by
  // 0.105.
  child->SetPosition(GetPosition() + math::AngleToVectorScaledY(angle) * (size.Length() * 0.35f * r));
  // The child's own children keep to a fan about its direction: with a spread of 30, a child sent
  // to 90 degrees spawns between 60 and 120.
  child->angleMin = angle - spread;
  child->angleMax = angle + spread;
  // The child grows from nothing to the parent's own end scale in four fifths of the parent's
  // time: a duration of 2 gives 1.6, then 1.28 for grandchildren.
  child->startScale = 0.0f;
  child->endScale = endScale;
  child->intervalMin = intervalMin;
  child->intervalMax = intervalMax;
  // The constructor drew from the default bounds; this draws again from the copied ones.
  child->DrawInterval();
  child->timer.Start(0.8f * timer.start);
  // Handed over fully configured, because OnPrimitiveAdded runs inside AppendPrimitive. Without an
  // owner the child is destroyed here.
  if (owner) owner->AppendPrimitive(std::move(child));
}

namespace {

VFXSplashPrimitive* MakeSprite(VFXSplash* owner) { return new VFXSplashSprite(owner); }

VFXSplashPrimitive* MakeCircle(VFXSplash* owner) {
  auto* p = new VFXSplashSprite(owner);
  p->SetImage(SplashDefaultImage());
  return p;
}

VFXSplashPrimitive* MakeInkBlot(VFXSplash* owner) {
  auto* p = new VFXSplashInkBlob(owner, 5);
  p->SetImage(SplashDefaultImage());
  return p;
}

VFXSplashPrimitive* MakeInkBlot2(VFXSplash* owner) { return new VFXSplashInkBlob(owner, 0); }

}  // namespace

VFXSplashPrimitiveFactory::VFXSplashPrimitiveFactory() {
  Register("sprite", &MakeSprite);
  Register("circle", &MakeCircle);
  Register("inkblot", &MakeInkBlot);
  Register("inkblot2", &MakeInkBlot2);
}

VFXSplashPrimitiveFactory& VFXSplashPrimitiveFactory::Instance() {
  static VFXSplashPrimitiveFactory factory;
  return factory;
}

// ------------------------------------------------------------------ splash with a mask

VFXSplash::VFXSplash(int32_t screenWidth, int32_t screenHeight) : VFXSplash(screenWidth, screenHeight, true) {}

VFXSplash::VFXSplash(int32_t screenWidth, int32_t screenHeight, bool withMask)
    : width(screenWidth), height(screenHeight) {
  if (!withMask) return;
  // At least 1, because a negative size cast to an unsigned type would become huge. A screen of
  // 1280 by 720 gets a mask of 2048 by 1024.
  maskWidth = PowerOfTwoAtLeast(static_cast<uint64_t>(std::max(width, 1)));
  maskHeight = PowerOfTwoAtLeast(static_cast<uint64_t>(std::max(height, 1)));
  maskTarget = AllocateImageCache(maskWidth, maskHeight, 32, __FILE__, "vfx::VFXSplash::VFXSplash", __LINE__);
  // Cleared at once so that a Render before the first Update finds an empty mask.
  if (maskTarget && maskTarget->BeginRender()) {
    maskTarget->Clear(0x00000000u);
    maskTarget->EndRender();
  }
}

VFXSplash::~VFXSplash() {
  if (maskTarget) ReleaseImageCache(maskTarget);
}

void VFXSplash::SetImages(ui::UISprite* fromSprite, ui::UISprite* toSprite) {
  fromImage = fromSprite;
  toImage = toSprite;
}

VFXSplashPrimitive* VFXSplash::AddPrimitive(std::string_view kind) {
  const VFXSplashPrimitiveFactory::Creator creator = VFXSplashPrimitiveFactory::Instance().GetCreator(kind);
  if (!creator) return nullptr;
  return AppendPrimitive(std::unique_ptr<VFXSplashPrimitive>(creator(this)));
}

VFXSplashPrimitive* VFXSplash::AppendPrimitive(std::unique_ptr<VFXSplashPrimitive> primitive) {
  if (!primitive) return nullptr;
  primitives.push_back(std::move(primitive));
  VFXSplashPrimitive* added = primitives.back().get();
  OnPrimitiveAdded(added);
  return added;
}

void VFXSplash::RemovePrimitive(VFXSplashPrimitive* primitive) {
  const auto it =
      std::find_if(primitives.begin(), primitives.end(), [primitive](const auto& p) { return p.get() == primitive; });
  if (it == primitives.end()) return;
  // The hook comes before the erase, while the blob still exists.
  OnPrimitiveRemoved(primitive);
  primitives.erase(it);
}

bool VFXSplash::HitTest(const math::Vec2& point) {
  return std::any_of(primitives.begin(), primitives.end(), [&](const auto& p) { return p->HitTest(point); });
}

bool VFXSplash::IsReady() const { return fromImage && toImage && maskTarget; }

void VFXSplash::DrawFromImage() {
  if (fromImage) fromImage->Draw();
}

// The masked Update calls this twice, for colour and then for alpha, so an override has to draw
// the same both times and leave the blend and colour-write states alone.
void VFXSplash::DrawToImage() {
  if (toImage) toImage->Draw();
}

// While the splash is not ready or the target fails, the blobs do not advance either, so the
// reveal waits instead of jumping.
void VFXSplash::Update(float dt) {
  Graphics* g = Graphics::Instance();
  if (!IsReady() || !g) return;
  // A target that cannot render this frame keeps its last mask.
  if (!maskTarget->BeginRender()) return;
  // The mask's alpha where no blob is: strength 1 gives 0, strength 0.25 gives 191. Strength has
  // to stay within 0..1, as the value is cut to a byte and not clamped.
  const auto background = static_cast<uint32_t>(static_cast<int32_t>((1.0f - maskStrength) * 255.0f)) & 0xFFu;
  maskTarget->Clear(background << 24);
  // The blobs write the mask's alpha alone, the new picture its colour alone.
  g->SetRenderStateKind(Graphics::kColourWrite, 8);
  // By index: children spawned during the pass are updated and drawn in it.
  for (size_t i = 0; i < primitives.size(); ++i) {
    primitives[i]->Update(dt);
    primitives[i]->Render(origin, scale);
  }
  // The new picture's colour is taken as it stands, not blended over the
  // target's black, and then the mask's alpha is multiplied by the
  // picture's own: where the picture is transparent, or where a blob grew
  // past its edge, the mask shows nothing instead of black.
  g->SetRenderStateKind(Graphics::kAlphaTest, 0);
  g->SetRenderStateKind(Graphics::kColourWrite, 7);
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendOne);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendZero);
  DrawToImage();
  g->SetRenderStateKind(Graphics::kColourWrite, 8);
  // The new alpha is the mask's times the picture's: 0.8 under a half-transparent pixel becomes
  // 0.4.
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendZero);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendSrcAlpha);
  DrawToImage();
  // Ordinary alpha blending is put back, so that later draws do not inherit the mask's factors.
  g->SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendSrcAlpha);
  g->SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendInvSrcAlpha);
  g->SetRenderStateKind(Graphics::kAlphaTest, 1);
  maskTarget->EndRender();
  g->SetRenderStateKind(Graphics::kColourWrite, 255);
}

void VFXSplash::Render(const math::Vec2& viewOrigin, float viewScale) {
  Graphics* g = Graphics::Instance();
  if (!IsReady() || !g) return;
  origin = viewOrigin;
  scale = viewScale;
  DrawFromImage();
  // Only the used part of the power-of-two mask is shown.
  math::Vec2 uv1, uv2;
  maskTarget->MapUV(uv1, {0.0f, 0.0f});
  // The mapping takes the size asked for: the pool may hand out a larger
  // target, whose mapping scales down to the part asked for.
  maskTarget->MapUV(uv2, {static_cast<float>(width) / static_cast<float>(maskWidth),
                          static_cast<float>(height) / static_cast<float>(maskHeight)});
  // Only the new picture's own rectangle is shown: outside it the mask has
  // no picture to show, and whatever lies under the splash stays in view.
  // A splash that draws its new picture itself (no sprite) shows the whole
  // screen.
  const math::Vec2 toPos = toImage ? toImage->pos : math::Vec2{0.0f, 0.0f};
  const math::Vec2 toSize = toImage ? toImage->size : math::Vec2{1.0f, 1.0f};
  const math::Vec2 low(std::clamp(toPos.x, 0.0f, 1.0f), std::clamp(toPos.y, 0.0f, 1.0f));
  const math::Vec2 high(std::clamp(toPos.x + toSize.x, 0.0f, 1.0f), std::clamp(toPos.y + toSize.y, 0.0f, 1.0f));
  if (high.x <= low.x || high.y <= low.y) return;
  // The clipped rectangle is mapped into the used part of the mask: with a used width of 0.625, a
  // picture from 0.25 to 0.75 of the screen reads 0.156 to 0.469.
  const math::Vec2 span = uv2 - uv1;
  const math::Vec2 uvLow(uv1.x + span.x * low.x, uv1.y + span.y * low.y);
  const math::Vec2 uvHigh(uv1.x + span.x * high.x, uv1.y + span.y * high.y);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad(low, high - low, uvLow, uvHigh, 0xFFFFFFFFu, v);
  maskTarget->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

// ------------------------------------------------------------------ splash without target

VFXSplashNoRT::VFXSplashNoRT(int32_t screenWidth, int32_t screenHeight) : VFXSplash(screenWidth, screenHeight, false) {}

VFXSplashNoRT::~VFXSplashNoRT() = default;

bool VFXSplashNoRT::IsReady() const { return fromImage && toImage && grid_; }

// The brush stays off and the last scale starts at -1, which no blob with a scale of 0 or more
// matches, so the first Render sees a change and places the hole.
void VFXSplashNoRT::Link(VFXSplashPrimitive* primitive) {
  VFXAlphaBrush* brush = grid_->AddBrush(primitive->GetPosition(), 0.001f, 0.5f);
  if (!brush) return;
  brush->active = false;
  links_.push_back({primitive, brush, -1.0f});
}

// Tried again by Update and Render, because the old picture may be set after blobs are added. A
// screen of 1280 by 720 gives 40 by 22 cells, the remainder dropped.
void VFXSplashNoRT::EnsureGrid() {
  if (grid_ || !fromImage) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  grid_ = std::make_unique<VFXAlphaGrid>();
  grid_->SetResolution(static_cast<int32_t>(m.width / 32), static_cast<int32_t>(m.height / 32));
  for (const auto& p : primitives) Link(p.get());
}

void VFXSplashNoRT::OnPrimitiveAdded(VFXSplashPrimitive* primitive) {
  EnsureGrid();
  if (grid_) Link(primitive);
}

// The link has to go before the blob is destroyed, as Render follows its pointer.
void VFXSplashNoRT::OnPrimitiveRemoved(VFXSplashPrimitive* primitive) {
  const auto it = std::find_if(links_.begin(), links_.end(), [primitive](const auto& l) { return l.primitive == primitive; });
  if (it == links_.end()) return;
  if (grid_) grid_->RemoveBrush(it->brush);
  links_.erase(it);
}

void VFXSplashNoRT::Update(float dt) {
  EnsureGrid();
  if (!IsReady()) return;
  grid_->Update(dt);
  // By index, since an ink blob's Update may append a child and move the vector's storage.
  for (size_t i = 0; i < primitives.size(); ++i) primitives[i]->Update(dt);
}

void VFXSplashNoRT::Render(const math::Vec2& viewOrigin, float viewScale) {
  EnsureGrid();
  if (!IsReady()) return;
  origin = viewOrigin;
  scale = viewScale;
  DrawToImage();
  for (SplashBrushLink& link : links_) {
    VFXSplashPrimitive* p = link.primitive;
    if (p->GetScale() == link.lastScale) continue;
    // Only the rectangle is wanted here, not the blob's picture; GetBounds reads what the Render
    // call lays out.
    p->drawSprite = false;
    p->Render(origin, scale);
    math::Vec2 min, max;
    p->GetBounds(min, max);
    link.brush->active = true;
    // The hole sits where the blob is drawn with a mask: on the middle of
    // its rectangle.
    link.brush->position = (min + max) * 0.5f;
    // The mean of the rectangle's two sides: 0.2 wide and 0.3 high gives 0.25.
    link.brush->radius = ((max.x - min.x) + (max.y - min.y)) * 0.5f;
    link.lastScale = p->GetScale();
    grid_->dirty = true;
  }
  grid_->SetTextureFromSprite(fromImage, toImage->uv1, toImage->uv2);
  grid_->Render(origin, scale);
}

}  // namespace vfx

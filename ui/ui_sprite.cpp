/*
 * Loads, animates, measures and hit-tests one image slot. The picture comes from one of two
 * sources: a sprite-set entry in instance, counted while attached, or an own image in image,
 * deleted here while ownsImage is set. LoadImage picks the source by name, and GetShownImage hides
 * the difference from the callers. Tick copies the entry's current frame into uv1 and uv2, so it
 * has to run before a draw that should show a new frame. The mask is built from the shown image,
 * and a load that finds one builds it again for the new picture.
 */
#include "ui/ui_sprite.h"

#include <cmath>
#include <utility>

#include "base/log.h"
#include "core/math_util.h"
#include "core/screen_metrics.h"
#include "gfx/alpha_mask.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "res/resman.h"
#include "ui/sprite_set.h"

namespace ui {

namespace {

// A file name with a three-letter extension.
bool LooksLikeFileName(const std::string& name) { return name.size() > 4 && name[name.size() - 4] == '.'; }

}  // namespace

UISprite::UISprite() = default;

UISprite::~UISprite() { Release(); }

void UISprite::DropInstance() {
  if (!instance) return;
  SpriteInstance* entry = instance;
  // Cleared before the registry is asked, so the sprite holds no entry on either way out.
  instance = nullptr;
  // At exit the registry may already have gone with its entries.
  if (!SpriteSet::IsAlive()) return;
  --entry->useCount;
  // The count has already gone down here, so the registry sees the entry without this sprite's
  // use.
  if (entry->retired) SpriteSet::Instance().OnRetiredEntryReleased(entry);
}

// An attached entry is given back, otherwise an owned image is deleted; an image that is neither
// is just forgotten. ownsImage keeps its value, and since image ends up null, a second call has
// nothing to delete.
void UISprite::Release() {
  if (instance) {
    DropInstance();
  } else if (ownsImage) {
    delete image;
  }
  image = nullptr;
  FreeMask();
}

void UISprite::LoadImage(const std::string& newName) {
  // Remembered because ownsImage is cleared below, before it is decided what happens to the old
  // image.
  const bool wasOwner = ownsImage;
  if (newName.empty()) {
    Release();
    ownsImage = false;
    name.clear();
    image = nullptr;
    instance = nullptr;
    localized = false;
    return;
  }
  // Reset so that the half texel of an earlier image does not stay when the new one sets none.
  texelInset = {0.0f, 0.0f};
  ownsImage = false;
  SpriteInstance* entry = SpriteSet::IsAlive() ? SpriteSet::Instance().Find(newName) : nullptr;
  if (entry) {
    // The entry is counted first: it may be the one shown already.
    ++entry->useCount;
    if (wasOwner && !instance) delete image;
    if (!SkipImageLoading) entry->LoadImage();
    // When the entry is the one already shown, a count of 1 went to 2 above and returns to 1 here,
    // without touching zero. The call also nulls instance, so the new entry can only be stored
    // after it.
    DropInstance();
    instance = entry;
    image = nullptr;
    time = 0.0f;
    loopCount = 0;
    localized = entry->Has(SpriteInstance::kLocalized);
    texelInset = entry->texelInset;
    name = newName;
    if (mask) BuildMask();
    return;
  }
  if (LooksLikeFileName(newName)) {
    DropInstance();
    if (wasOwner) delete image;
    instance = nullptr;
    image = nullptr;
    // Set even when loading is skipped: image is then null, but the name is kept and ReloadImage
    // can fetch the file later.
    ownsImage = true;
    Graphics* g = Graphics::Instance();
    if (!SkipImageLoading && g) {
      image = g->LoadImage(newName);
      if (!image) {
        // The old image is gone by now and the name is assigned further down, so after a failed
        // load the sprite is empty, has no mask and still carries its previous name.
        Release();
        if (!res::QuietMissingFiles::Active())
          LOG(MSG_ERROR) << "Unable to load image " << newName << " into the UI sprite";
        return;
      }
      // Half a texel in texture units: an image 256 wide gives 0.5 / 256, about 0.00195. The test
      // keeps an empty image from dividing by zero.
      if (image->GetWidth() > 0 && image->GetHeight() > 0)
        texelInset = {0.5f / static_cast<float>(image->GetWidth()), 0.5f / static_cast<float>(image->GetHeight())};
    }
    name = newName;
    if (mask) BuildMask();
    return;
  }
  // Neither an entry nor a file: the sprite empties and keeps its old name.
  ownsImage = wasOwner;
  Release();
  ownsImage = false;
}

bool UISprite::Load(const std::string& newName, const math::Vec2& corner1, const math::Vec2& corner2,
                    bool additiveBlend) {
  if (newName.empty()) {
    Release();
    return false;
  }
  LoadImage(newName);
  GetImageSize(size, 1.0f);
  uv1 = corner1;
  uv2 = corner2;
  additive = additiveBlend;
  pointSampling = false;
  frameFlagA = frameFlagB = false;
  // For an entry the zero step overwrites the corners passed in with those of its first frame. For
  // an own image Tick returns at once and the passed corners stay.
  if (!SkipImageLoading) Tick(0.0f);
  if (mask) BuildMask();
  return true;
}

// With "ui/ok.tga" the entry "ok" is tried first and the whole path is loaded as a file when there
// is none. "ui/ok" is tried as "ok" too. A bare "ok" passes unchanged, as LoadImage looks it up
// itself.
bool UISprite::LoadNamed(const std::string& path, bool additiveBlend, bool buildMask) {
  std::string wanted = path;
  std::string rest = path;
  const size_t slash = path.find_last_of('/');
  const bool stripped = slash != std::string::npos;
  if (stripped) rest = path.substr(slash + 1);
  const size_t dot = rest.find_last_of('.');
  if (dot != std::string::npos) {
    const std::string stem = rest.substr(0, dot);
    if (SpriteSet::Instance().Find(stem)) wanted = stem;
  } else if (stripped && SpriteSet::Instance().Find(rest)) {
    wanted = rest;
  }
  // Load also answers true for a file that failed, so HasImage has to be asked as well.
  if (!Load(wanted, {0.0f, 0.0f}, {1.0f, 1.0f}, additiveBlend) || !HasImage()) return false;
  if (!mask && buildMask) BuildMask();
  return true;
}

void UISprite::Reload() {
  if (localized) LoadImage(std::string(name));
}

void UISprite::ReloadImage() {
  // An entry is left out because Tick and ImageToDraw fetch its missing image themselves.
  if (name.empty() || instance) return;
  const std::string current = name;
  const math::Vec2 a = uv1, b = uv2;
  LoadImage(current);
  uv1 = a;
  uv2 = b;
}

void UISprite::UnloadImage() {
  if (instance) {
    // The entry is shared, so other sprites showing it lose the picture as well until one of them
    // ticks or draws. This sprite's mask stays.
    instance->ReleaseImage();
    return;
  }
  if (image) res::ResMan::Instance().ReleaseResource(image->GetName());
  FreeMask();
}

void UISprite::CopyFrom(const UISprite& other) {
  if (&other == this) return;
  if (other.name.empty() || !other.HasImage()) {
    Release();
    ownsImage = false;
  } else {
    // Loading by name gives this sprite a use or an image of its own. Placement, colour and angle
    // are not copied, and an entry's animation starts again at time 0.
    LoadImage(other.name);
  }
  uv1 = other.uv1;
  uv2 = other.uv2;
  additive = other.additive;
  frameFlagA = other.frameFlagA;
  frameFlagB = other.frameFlagB;
  mirrorU = other.mirrorU;
}

std::string UISprite::GetImageName() const {
  if (Image* shown = GetShownImage()) {
    if (Surface* s = shown->GetSurface(); s && !s->GetName().empty()) return s->GetName();
    return shown->GetName();
  }
  return name;
}

Image* UISprite::GetShownImage() const { return instance ? instance->image : image; }

Image* UISprite::ImageToDraw() {
  if (instance && !instance->image && !SkipImageLoading) instance->LoadImage();
  return GetShownImage();
}

void UISprite::SetRect(const math::Vec2& position, const math::Vec2& newSize, float newAngle, uint32_t newColour) {
  pos = position;
  size = newSize;
  angle = newAngle;
  colour = newColour;
}

void UISprite::GetImageSize(math::Vec2& out, float scale) const {
  if (instance) {
    if (!instance->image) return;
    // The caller's value goes in as the starting point for GetFrameSize, so out is input as well
    // as output.
    math::Vec2 frame = out;
    instance->GetFrameSize(frame);
    out = frame * scale;
    return;
  }
  if (!image) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  out = {(uv2.x - uv1.x) * static_cast<float>(image->GetWidth()) * m.inverseWidth * scale,
         (uv2.y - uv1.y) * static_cast<float>(image->GetHeight()) * m.inverseHeight * scale};
}

math::Vec2 UISprite::GetPixelSize() const {
  const Image* shown = GetShownImage();
  if (!shown) return {0.0f, 0.0f};
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const math::Vec2 a = instance ? instance->uv1 : uv1;
  const math::Vec2 b = instance ? instance->uv2 : uv2;
  // The absolute value keeps the size positive when the corners are exchanged, where GetImageSize
  // would give a negative one for an own image.
  return {std::fabs(b.x - a.x) * static_cast<float>(shown->GetWidth()) * m.inverseWidth,
          std::fabs(b.y - a.y) * static_cast<float>(shown->GetHeight()) * m.inverseHeight};
}

bool UISprite::UsesTexelInset() const {
  if (!insetEnabled) return false;
  Graphics* g = Graphics::Instance();
  // Only a scaled virtual screen samples between texels.
  if (!g || g->filterHint == 0) return false;
  if (instance && instance->clipX == 0 && instance->clipY == 0) return false;
  const Image* shown = GetShownImage();
  // A surface keeps the depth 32 until a texture was loaded from a file.
  return !shown || shown->GetSurfaceDepth() != 32;
}

void UISprite::GetUVRect(math::Vec2& corner1, math::Vec2& corner2) const {
  if (UsesTexelInset()) {
    corner1 = uv1 + texelInset;
    corner2 = uv2 - texelInset;
  } else {
    corner1 = uv1;
    corner2 = uv2;
  }
  // Exchanged after the inset: done first, the inset would push the corners out of the texture, to
  // 1.00195 and -0.00195 for a width of 256.
  if (mirrorU) std::swap(corner1.x, corner2.x);
}

bool UISprite::IsRotated() const { return std::fabs(std::fmod(angle, 360.0f)) > 0.00001f; }

bool UISprite::Tick(float dt) {
  // A paused sprite still loads its image and refreshes its corners; just the clock stands.
  if (paused) dt = 0.0f;
  if (!instance) return false;
  if (!instance->image) instance->LoadImage();
  // The frame of the time before this tick's step; an animation that ran
  // to its end holds its last frame (its time, the duration, would name
  // the first one again).
  if (!loop && instance->frameCount > 1 && time >= instance->GetLength())
    instance->GetFrameUV(instance->frameCount - 1, uv1, uv2);
  else
    instance->GetFrameRectAt(time, uv1, uv2);
  // The corners were written afresh above, so no exchange is in force any more.
  frameFlagA = frameFlagB = false;
  return instance->AdvanceTime(time, loopCount, dt, loop);
}

float UISprite::GetDuration() const { return instance ? instance->GetLength() : 1.0f; }

int32_t UISprite::GetFrameIndex() const {
  if (!instance || instance->frameCount < 1) return 0;
  // At 10 frames a second, time 1.25 and 8 frames this is 12 % 8 = 4. The test above keeps the
  // remainder from dividing by zero.
  return static_cast<int32_t>(static_cast<float>(instance->frameRate) * time) % instance->frameCount;
}

// ------------------------------------------------------------ hit testing

bool UISprite::BuildMask() { return CopyMask(*this); }

bool UISprite::CopyMask(const UISprite& source) {
  FreeMask();
  Image* from = source.GetShownImage();
  if (!from) return false;
  return BuildMaskFrom(from);
}

bool UISprite::BuildMaskFrom(Image* from) {
  FreeMask();
  if (!from || !from->GetSurface()) return false;
  mask = from->GetSurface()->GetAlphaMask(from->GetWidth(), from->GetHeight());
  return mask != nullptr;
}

void UISprite::FreeMask() {
  if (mask) AlphaMaskCache::ReleaseMaskPtr(&mask);
  mask = nullptr;
}

void UISprite::RebuildMask() {
  // A stale mask stays in place until the device can render again, so a later call can retry.
  if (mask && mask->stale) {
    Graphics* g = Graphics::Instance();
    if (g && g->CanRender()) BuildMask();
  }
}

bool UISprite::HitTestBounds(const math::Vec2& point, bool rotated, float pad) const {
  // With size 0.2 and pad 0.5 the growth is 0.1: the edge moves out by 0.05 and the extent becomes
  // 0.3.
  const math::Vec2 grow(pad * size.x, pad * size.y);
  const math::Vec2 m = pos - grow / 2.0f;
  const math::Vec2 e = size + grow;
  if (!rotated) return m.x <= point.x && point.x <= m.x + e.x && m.y <= point.y && point.y <= m.y + e.y;
  const float r = (e.x > e.y ? e.x : e.y) / 2.0f;
  const math::Vec2 d = point - m;
  if (d.x * d.x + d.y * d.y > 2.0f * r * r) return false;
  return math::PointInRotatedRect(point, m, e, angle, true);
}

bool UISprite::HitTest(const math::Vec2& point, bool rotated, float radius) const {
  if (!mask) return false;
  if (!HitTestBounds(point, rotated, radius)) return false;
  if (size.x == 0.0f || size.y == 0.0f) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  // Seeded with the drawn size: GetImageSize leaves it alone without an image, and k is then 1.
  math::Vec2 natural = size;
  GetImageSize(natural, 1.0f);
  const math::Vec2 k(natural.x / size.x, natural.y / size.y);
  float fx, fy;
  if (!rotated) {
    fx = (point.x - pos.x) * k.x * W;
    fy = (point.y - pos.y) * k.y * H;
  } else {
    // Turned back by the drawing's angle, in pixel space.
    const float a = angle * 0.01745f;
    const float cs = std::cos(a), sn = std::sin(a);
    const float dx = (point.x - pos.x) * W, dy = (point.y - pos.y) * H;
    const float lx = (cs * dx - sn * dy) / W;
    const float ly = (sn * dx + cs * dy) / H;
    fx = (lx + size.x / 2.0f) * k.x * W;
    fy = (ly + size.y / 2.0f) * k.y * H;
  }
  // The mask covers the entry's whole texture, so the frame's corner is added: a mask 512 wide and
  // t.x 0.25 start the frame at 128.
  if (instance && instance->frameCount > 1) {
    math::Vec2 t, unused;
    instance->GetFrameRectAt(time, t, unused);
    const int32_t x = static_cast<int32_t>(static_cast<float>(mask->width) * t.x) + static_cast<int32_t>(fx) + 2;
    const int32_t y = static_cast<int32_t>(static_cast<float>(mask->height) * t.y) + static_cast<int32_t>(fy) + 2;
    if (x < 0 || y < 0 || x >= mask->width || y >= mask->height) return false;
    return MaskHitNear(x, y, radius);
  }
  const int32_t x = static_cast<int32_t>(fx) + 2;
  const int32_t y = static_cast<int32_t>(fy) + 2;
  // With a radius, a point just outside the mask may still lie near a set bit, and MaskHitNear
  // skips the texels out of range.
  if (radius <= 0.0f && (x < 0 || y < 0 || x >= mask->width || y >= mask->height)) return false;
  return MaskHitNear(x, y, radius);
}

bool UISprite::MaskHitTest(const math::Vec2& point) {
  if (!mask && !BuildMask()) return false;
  return HitTest(point, false, 0.0f);
}

// Searches a square window, not a circle. A mask of 100 by 50 with radius 0.1 is searched 10
// texels to either side and 5 up and down; radius 0 tests the single texel.
bool UISprite::MaskHitNear(int32_t x, int32_t y, float radius) const {
  if (!mask) return false;
  int32_t rx = static_cast<int32_t>(static_cast<float>(mask->width) * radius);
  int32_t ry = static_cast<int32_t>(static_cast<float>(mask->height) * radius);
  if (rx < 0) rx = 0;
  if (ry < 0) ry = 0;
  for (int32_t yy = y - ry; yy <= y + ry; ++yy) {
    if (yy < 0 || yy >= mask->height) continue;
    for (int32_t xx = x - rx; xx <= x + rx; ++xx)
      if (xx >= 0 && xx < mask->width && mask->IsSet(xx, yy)) return true;
  }
  return false;
}

}  // namespace ui

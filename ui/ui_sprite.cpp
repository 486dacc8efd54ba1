#include "ui/ui_sprite.h"

#include <cmath>

#include "core/log.h"
#include "core/screen_metrics.h"
#include "gfx/alpha_mask.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "ui/sprite_set.h"

namespace ui {

UISprite::UISprite() = default;

UISprite::~UISprite() { Release(); }

void UISprite::Release() {
  if (instance) {
    instance = nullptr;
  } else if (ownsImage) {
    delete image;
  }
  image = nullptr;
  ownsImage = false;
  FreeMask();
}

void UISprite::LoadImage(const std::string& newName) {
  if (newName.empty()) {
    Release();
    name.clear();
    return;
  }
  if (SpriteInstance* entry = SpriteSet::Instance().Find(newName)) {
    Release();
    instance = entry;
    image = entry->image;
    time = 0.0f;
    loopCount = 0;
    name = newName;
    return;
  }
  const bool fileName = newName.size() > 4 && newName[newName.size() - 4] == '.';
  if (!fileName) {
    Release();
    return;
  }
  const bool hadMask = mask != nullptr;
  Release();
  ownsImage = true;
  Graphics* g = Graphics::Instance();
  if (!SkipImageLoading && g) {
    image = g->LoadImage(newName);
    if (!image) {
      Release();
      LOG(MSG_ERROR) << "Unable to load image " << newName << " into the UI sprite";
      return;
    }
  }
  name = newName;
  if (hadMask) BuildMask();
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
  if (!SkipImageLoading) Tick(0.0f);
  return true;
}

void UISprite::ReloadImage() {
  if (name.empty() || instance) return;
  const std::string current = name;
  const math::Vec2 a = uv1, b = uv2;
  LoadImage(current);
  uv1 = a;
  uv2 = b;
}

std::string UISprite::GetImageName() const {
  if (image) {
    if (const Surface* s = image->GetSurface(); s && !s->GetName().empty()) return s->GetName();
    return image->GetName();
  }
  return name;
}

void UISprite::SetRect(const math::Vec2& position, const math::Vec2& newSize, float newAngle, uint32_t newColour) {
  pos = position;
  size = newSize;
  angle = newAngle;
  colour = newColour;
}

void UISprite::GetImageSize(math::Vec2& out, float scale) const {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (instance) {
    if (!instance->image) return;
    math::Vec2 a, b;
    instance->GetFrameUV(0, a, b);
    out = {(b.x - a.x) * static_cast<float>(instance->image->GetWidth()) * m.inverseWidth * scale,
           (b.y - a.y) * static_cast<float>(instance->image->GetHeight()) * m.inverseHeight * scale};
    return;
  }
  if (!image) return;
  out = {(uv2.x - uv1.x) * static_cast<float>(image->GetWidth()) * m.inverseWidth * scale,
         (uv2.y - uv1.y) * static_cast<float>(image->GetHeight()) * m.inverseHeight * scale};
}

void UISprite::BindTexture() const {
  if (Graphics* g = Graphics::Instance()) g->SetTexture(0, image);
}

bool UISprite::Draw() {
  Graphics* g = Graphics::Instance();
  if (!g || !image) return false;
  math::Vec2 a = uv1, b = uv2;
  if (mirrorU) std::swap(a.x, b.x);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad(pos, size, a, b, colour, v);
  if (additive) g->SetAdditiveBlending(true);
  BindTexture();
  g->DrawArray(v, 6, Graphics::kTriangleList);
  if (additive) g->SetAdditiveBlending(false);
  return true;
}

bool UISprite::Tick(float dt) {
  if (!instance) return false;
  image = instance->image;
  instance->GetFrameRectAt(time, uv1, uv2);
  const float length = instance->GetLength();
  if (loop) {
    time += dt;
    if (time >= length) {
      time = 0.0f;
      ++loopCount;
      return false;
    }
    return true;
  }
  if (time >= length) return true;
  time += dt;
  if (time >= length) {
    time = length;
    ++loopCount;
    return instance->frameCount <= 1;
  }
  return true;
}

bool UISprite::BuildMask() {
  FreeMask();
  if (!image || !image->GetSurface()) return false;
  mask = image->GetSurface()->GetAlphaMask(image->GetWidth(), image->GetHeight());
  return mask != nullptr;
}

void UISprite::FreeMask() {
  if (mask) AlphaMaskCache::ReleaseMaskPtr(&mask);
  mask = nullptr;
}

void UISprite::RebuildMask() {
  if (mask && mask->stale) {
    Graphics* g = Graphics::Instance();
    if (g && g->CanRender()) BuildMask();
  }
}

bool UISprite::HitTest(const math::Vec2& point, bool rotated, float radius) const {
  if (!mask || size.x == 0.0f || size.y == 0.0f) return false;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  math::Vec2 natural = size;
  GetImageSize(natural, 1.0f);
  const math::Vec2 k(natural.x / size.x, natural.y / size.y);
  float fx = 0.0f, fy = 0.0f;
  if (!rotated) {
    if (point.x < pos.x || point.y < pos.y || point.x > pos.x + size.x || point.y > pos.y + size.y) return false;
    fx = (point.x - pos.x) * k.x * W;
    fy = (point.y - pos.y) * k.y * H;
  } else {
    // Turned back by the drawing angle in pixel space.
    const float a = -angle * 0.01745f;
    const float dx = (point.x - pos.x) * W, dy = (point.y - pos.y) * H;
    const float rx = dx * std::cos(a) + dy * std::sin(a);
    const float ry = -dx * std::sin(a) + dy * std::cos(a);
    fx = (rx / W + size.x * 0.5f) * k.x * W;
    fy = (ry / H + size.y * 0.5f) * k.y * H;
  }
  // The mask covers the whole texture; the sprite shows uv1..uv2 of it.
  const float u0 = uv1.x < uv2.x ? uv1.x : uv2.x;
  const float v0 = uv1.y < uv2.y ? uv1.y : uv2.y;
  const int32_t x = static_cast<int32_t>(static_cast<float>(mask->width) * u0) + static_cast<int32_t>(fx);
  const int32_t y = static_cast<int32_t>(static_cast<float>(mask->height) * v0) + static_cast<int32_t>(fy);
  if (radius <= 0.0f && (x < 0 || y < 0 || x >= mask->width || y >= mask->height)) return false;
  return MaskHitNear(x, y, radius);
}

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

/*
 * Draws one picture on a freely shaped quad, taking it either from a counted sprite-set entry or
 * from an image the sprite owns. Load fills at most one of the two after Release has let go of the
 * old one, and Release uses the instance pointer to tell whether to lower a count or delete. The
 * setters only store corners, colours and texture coordinates; Draw and DrawPerspective choose the
 * depth values and leave the rest to DrawWith.
 */
#include "ui/widgets/ui_trsprite.h"

#include <algorithm>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

TrSprite::TrSprite() = default;

TrSprite::~TrSprite() { Release(); }

void TrSprite::Release() {
  if (instance) {
    ui::SpriteInstance* entry = instance;
    instance = nullptr;
    // At exit the registry may already have gone with its entries.
    if (ui::SpriteSet::IsAlive()) {
      // The count drops before the registry is told, so it sees the entry without this use. The
      // entry is not touched after that call.
      --entry->useCount;
      if (entry->retired) ui::SpriteSet::Instance().OnRetiredEntryReleased(entry);
    }
  } else {
    delete image;
  }
  image = nullptr;
}

bool TrSprite::Load(const std::string& requested) {
  // The old picture goes first, so it is lost even when the new one fails. Release leaves the name
  // alone, which lets a caller pass the sprite's own name to reload it.
  Release();
  if (requested.empty()) {
    name.clear();
    localized = false;
    return false;
  }
  std::string path = requested;
  const size_t mark = path.find("###");
  const bool hasMark = mark != std::string::npos;
  if (hasMark) {
    const std::string language = ui::UIManagerAlive ? ui::UIManager::Instance().GetLanguage() : std::string();
    // Only the first mark is replaced: "menu_###" becomes "menu_en" when the language is "en".
    path.replace(mark, 3, language);
  }
  localized = hasMark;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (ui::SpriteInstance* entry = ui::SpriteSet::IsAlive() ? ui::SpriteSet::Instance().Find(path) : nullptr) {
    // This use is given back in Release.
    ++entry->useCount;
    if (!ui::UISprite::SkipImageLoading) entry->LoadImage();
    instance = entry;
    imageSize = {0.0f, 0.0f};
    entry->GetFrameSize(imageSize);
  } else {
    Graphics* g = Graphics::Instance();
    image = g && !ui::UISprite::SkipImageLoading ? g->LoadImage(path) : nullptr;
    if (!image) {
      LOG(MSG_ERROR) << "Unable to load image " << path << " into the TrSprite";
      return false;
    }
    // Pixels become fractions of the screen: 256 pixels on a width of 1024 give 0.25.
    imageSize = {static_cast<float>(image->GetWidth()) * m.inverseWidth,
                 static_cast<float>(image->GetHeight()) * m.inverseHeight};
  }
  // The name as given, so that a new language loads its own picture.
  name = requested;
  return true;
}

void TrSprite::Setup(const std::string& imageName, const math::Vec2& a, const math::Vec2& b) {
  Load(imageName);
  additive = false;
  alphaTest = false;
  visible = true;
  SetColor(0xFFFFFFFFu);
  uv1 = a;
  uv2 = b;
}

void TrSprite::SetRect(const math::Vec2& p, const math::Vec2& s) {
  corners[0] = p;
  corners[1] = {p.x + s.x, p.y};
  corners[2] = {p.x + s.x, p.y + s.y};
  corners[3] = {p.x, p.y + s.y};
}

void TrSprite::SetRectFromCorners(const math::Vec2& lo, const math::Vec2& hi) {
  corners[0] = lo;
  corners[1] = {hi.x, lo.y};
  corners[2] = hi;
  corners[3] = {lo.x, hi.y};
}

void TrSprite::SetCentred(const math::Vec2& c, const math::Vec2& h) {
  corners[0] = c - h;
  corners[1] = {c.x + h.x, c.y - h.y};
  corners[2] = c + h;
  corners[3] = {c.x - h.x, c.y + h.y};
}

void TrSprite::SetCorners(const math::Vec2& c0, const math::Vec2& c1, const math::Vec2& c2, const math::Vec2& c3) {
  corners[0] = c0;
  corners[1] = c1;
  corners[2] = c2;
  corners[3] = c3;
}

void TrSprite::ShiftY(float dy) {
  for (math::Vec2& c : corners) c.y += dy;
}

void TrSprite::SetColor(uint32_t argb) {
  for (uint32_t& c : colours) c = argb;
}

bool TrSprite::Draw() {
  // With equal values at all corners the texture is mapped without perspective.
  const float rhw[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  return DrawWith(rhw);
}

bool TrSprite::DrawPerspective(float h) {
  if (h == 0.0f) return Draw();
  // A side of no height would put its corners at an endless depth.
  const float left = std::max((corners[3].y - corners[0].y) / h, 0.001f);
  const float right = std::max((corners[2].y - corners[1].y) / h, 0.001f);
  // Corners 0 and 3 form the left side, 1 and 2 the right. Sides of 0.3 and 0.15 with h at 0.3
  // give 1.0 and 0.5, so the shorter side looks twice as far away.
  const float rhw[4] = {left, right, right, left};
  return DrawWith(rhw);
}

Image* TrSprite::GetShownImage() const { return instance ? instance->image : image; }

bool TrSprite::DrawWith(const float rhw[4]) {
  // An entry may have no image yet, so it is asked for before the test below.
  if (instance && !instance->image && !ui::UISprite::SkipImageLoading) instance->LoadImage();
  Image* shown = GetShownImage();
  if (!visible || !shown) return false;
  Graphics* g = Graphics::Instance();
  if (!g) return true;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float W = static_cast<float>(m.width), H = static_cast<float>(m.height);
  const float ox = static_cast<float>(m.offsetX), oy = static_cast<float>(m.offsetY);
  // The first texture point belongs to corner 0 and the second to corner 2; swapping their x
  // values mirrors the picture.
  const math::Vec2 uvs[4] = {uv1, {uv2.x, uv1.y}, uv2, {uv1.x, uv2.y}};
  ScreenVertex corner[4];
  for (int i = 0; i < 4; ++i) {
    ScreenVertex& v = corner[i];
    v.x = corners[i].x * W - 0.5f + ox;
    v.y = corners[i].y * H - 0.5f + oy;
    v.z = 0.0f;
    v.rhw = rhw[i];
    v.colour = colours[i];
    v.u = uvs[i].x;
    v.v = uvs[i].y;
  }
  ScreenVertex* out = GetScratchVertices();
  // The two triangles share the diagonal from corner 1 to corner 3 and wind the same way.
  const int order[6] = {3, 0, 1, 1, 2, 3};
  for (int i = 0; i < 6; ++i) out[i] = corner[order[i]];
  g->SetTexture(0, shown);
  if (additive) g->SetAdditiveBlending(true);
  // Alpha test is set on every draw, on or off, so it needs no reset afterwards; additive blending
  // is switched on only when wanted and must be switched off again.
  g->SetRenderStateKind(Graphics::kAlphaTest, alphaTest ? 1 : 0);
  g->DrawArray(out, 6, Graphics::kTriangleList);
  if (additive) g->SetAdditiveBlending(false);
  return true;
}

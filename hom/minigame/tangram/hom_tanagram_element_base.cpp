/*
 * Draws one tangram shape and answers hits and comparisons for it, with rotations counted in steps
 * of the grid and folded by the shape's own symmetry. A shape is shared by the elements that point
 * at it and keeps no place of its own: callers pass position, rotation and angle, which go into
 * the shared sprites just before use. The main picture gives the size used for drawing and
 * matching, so it has to be loaded first.
 */
#include "hom/minigame/tangram/hom_tanagram_element_base.h"

#include <cmath>
#include <string>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"

namespace hom {

// Tints by sprite slot, for slots without a picture of their own. The last entry belongs to the
// main picture, without which Draw returns before it takes a tint.
const uint32_t TngElementBase::kColours[kSprites] = {
    0xFFFF80FFu, 0xFFFF00FFu, 0xFFFF0080u, 0xFF8000FFu, 0xFF400080u, 0xFF80FFFFu,
    0xFF004080u, 0xFF0000FFu, 0xFF800040u, 0xFF800080u, 0xFF800080u, 0xFF0080C0u,
    0xFFFF8000u, 0xFF404080u, 0xFF646464u, 0xFFFFFFFFu, 0x00000000u};

namespace {

int32_t Mod(int32_t a, int32_t n) {
  // A count of zero or less gives a back instead of dividing by it. The % operator keeps the sign
  // of a, so Mod(-1, 12) passes through -1 and ends as 11.
  if (n <= 0) return a;
  const int32_t m = a % n;
  return m < 0 ? m + n : m;
}

}  // namespace

bool TNG_ELEMENT::Matches(const TNG_ELEMENT& other, int32_t rotationOffset, float tolerance) const {
  if (!base || !other.base) return false;
  const int32_t c = base->GetGridRotationCount();
  // In a grid of 12 steps, a shape with a rotationCount of 3 matches at rotations 1 and 10, since
  // both leave 1.
  if (!base->SameRotation(Mod(rotationOffset + other.rotation, c), rotation)) return false;
  if (other.base->index != base->index) return false;
  const math::Vec2 size = base->GetSize();
  return std::fabs(other.pos.x - pos.x) < size.x * tolerance && std::fabs(other.pos.y - pos.y) < size.y * tolerance;
}

TngElementBase::TngElementBase(TngGrid* owner) : grid(owner) {
  if (!grid) LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
}

TngElementBase::~TngElementBase() {
  for (ui::UISprite& sprite : sprites) sprite.Release();
}

void TngElementBase::Read(const platform::lua::Object& table) {
  const std::string image = script::ReadString(table, "Image", {});
  if (!image.empty()) LoadImage(kMainSprite, image);
  rotationCount = script::ReadInt(table, "RotationCount", 0);
}

void TngElementBase::Write(::WriteLua& writer) const {
  writer.WriteString("Image", sprites[kMainSprite].name);
  writer.WriteInt("RotationCount", rotationCount);
}

bool TngElementBase::LoadImage(int32_t sprite, const std::string& name) {
  if (sprite < 0 || sprite >= kSprites || name.empty()) return false;
  ui::UISprite& target = sprites[static_cast<size_t>(sprite)];
  target.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!target.HasImage()) {
    LOG(MSG_ERROR) << "Tangram cannot load image" << name;
    return false;
  }
  target.GetImageSize(target.size, 1.0f);
  return true;
}

void TngElementBase::SetRotationCount(int32_t n) {
  // The shape's count must divide the grid's, or wrapping by one and then folding by the other
  // disagree: with 12 and 5, step 12 wraps to 0 but folds to 2.
  if (!grid || n < 1 || n > kMaxRotations || grid->rotationCount % n != 0) return;
  rotationCount = n;
}

int32_t TngElementBase::GetGridRotationCount() const { return grid ? grid->rotationCount : 1; }

bool TngElementBase::SameRotation(int32_t a, int32_t b) const { return Mod(a, rotationCount) == Mod(b, rotationCount); }

void TngElementBase::Draw(const math::Vec2& pos, int32_t sprite, int32_t rotation, float angle) {
  if (!grid || sprite < 0 || sprite >= kSprites || grid->rotationCount <= 0) return;
  // Rotation steps turn against the angle: with 12 steps, rotation 3 at angle 0 is drawn at -90
  // degrees.
  const float drawn = angle - static_cast<float>(rotation) * 360.0f / static_cast<float>(grid->rotationCount);
  ui::UISprite* shown = &sprites[static_cast<size_t>(sprite)];
  uint32_t colour = 0xFFFFFFFFu;
  if (!shown->HasImage()) {
    shown = &sprites[kMainSprite];
    if (!shown->HasImage()) return;
    colour = kColours[sprite];
  }
  shown->pos = pos;
  // A slot's own picture is stretched to the main picture's size, so both cover the same area.
  shown->size = sprites[kMainSprite].size;
  shown->angle = drawn;
  shown->colour = colour;
  shown->DrawRotated();
}

// The point is relative to the element's position, which callers subtract first; the sprite is
// therefore tested at the origin.
bool TngElementBase::HitTest(const math::Vec2& point, int32_t rotation, float angle) {
  ui::UISprite& main = sprites[kMainSprite];
  if (!grid || !main.HasImage() || grid->rotationCount <= 0) return false;
  // Tested at the angle the element is drawn at, so the outline the player
  // sees is the outline that takes the click.
  main.pos = math::Vec2(0.0f, 0.0f);
  main.angle = angle - static_cast<float>(rotation) * 360.0f / static_cast<float>(grid->rotationCount);
  // The shape's alpha mask, made on the first test; without one its box.
  if (!main.mask) main.BuildMask();
  return main.mask ? main.HitTest(point, true, 0.0f) : main.HitTestBounds(point, true, 0.0f);
}

}  // namespace hom

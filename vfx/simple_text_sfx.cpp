/*
 * Runs a fixed pool of short-lived texts. Add claims a slot and measures the text, Update ages the
 * slots and frees the expired ones, and Render places, fades and draws them. A queued text is let
 * out by Render, not Update, because the overlap test needs the drawing scale. activeCount must
 * match the number of active slots, since the slot search and the early returns rely on it.
 */
#include "vfx/simple_text_sfx.h"

#include <algorithm>

#include "core/strman.h"
#include "core/utf.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"

namespace vfx {

SimpleTextSFX::SimpleTextSFX(const std::string& fontName, float lifetime, int32_t slotCount, bool rising,
                             bool queued)
    : rises(rising), queue(queued), capacity(slotCount) {
  font = FontManager::Instance().Find(fontName);
  // A negative count makes an empty pool; capacity keeps the raw number, and FreeSlot refuses when
  // it is not above 0.
  slots.resize(static_cast<size_t>(std::max(slotCount, 0)));
  for (Slot& s : slots) s.age = math::Counter(lifetime, lifetime);
}

int32_t SimpleTextSFX::FreeSlot() {
  if (capacity <= 0 || activeCount >= capacity) return -1;
  for (int32_t tries = 0; tries < capacity; ++tries) {
    // Steps before testing, so with 4 free slots the order is 1, 2, 3, 0.
    cursor = (cursor + 1) % capacity;
    if (!slots[static_cast<size_t>(cursor)].active) return cursor;
  }
  return -1;
}

void SimpleTextSFX::Add(const math::Vec2& position, std::u16string_view text, uint32_t textColour) {
  if (text.empty() || !font) return;
  const int32_t index = FreeSlot();
  if (index < 0) return;
  Slot& s = slots[static_cast<size_t>(index)];
  s.active = true;
  s.pending = queue;
  s.colour = textColour;
  s.text.assign(text);
  s.position = position;
  s.age.Restart();
  math::Vec2 offset;
  s.size = math::Vec2();
  // Measured at scale 1; Anchor and Overlaps apply the scale themselves.
  font->MeasureTextW(s.text, {1.0f, 1.0f}, &offset, &s.size, Font::kNoAlign, nullptr);
  ++activeCount;
}

void SimpleTextSFX::AddByKey(std::string_view key, const math::Vec2& position, uint32_t textColour) {
  if (key.empty()) return;
  std::u16string text = lang::StrMan::Instance().GetText(key, u"");
  if (text.empty()) text = util::ToWide(key);
  Add(position, text, textColour);
}

void SimpleTextSFX::Update(float dt) {
  if (activeCount == 0) return;
  for (Slot& s : slots) {
    if (!s.active) continue;
    // A queued text keeps its whole life until it shows.
    if (!s.pending) s.age.Tick(dt);
    if (s.age.remaining < 0.0f) {
      s.active = false;
      --activeCount;
    }
  }
}

math::Vec2 SimpleTextSFX::Anchor(const Slot& s, float scale) const {
  float y = s.position.y;
  // Screen y grows downwards, so rising subtracts: halfway through its life, at scale 1 and
  // riseSpeed 0.1, a text sits 0.05 higher.
  if (rises) y -= scale * s.age.GetProgress() * riseSpeed;
  return {s.position.x - scale * s.size.x * 0.5f, y - scale * s.size.y * 0.5f};
}

bool SimpleTextSFX::Overlaps(const Slot& a, const Slot& b, float scale) const {
  // Every way two boxes can meet counts, a cross of a tall box over a wide
  // one included, not only a corner of one inside the other.
  const math::Vec2 a0 = Anchor(a, scale), a1 = a0 + a.size * scale;
  const math::Vec2 b0 = Anchor(b, scale), b1 = b0 + b.size * scale;
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
}

void SimpleTextSFX::Render(const math::Vec2& origin, float scale) {
  if (!font || activeCount == 0) return;
  for (Slot& s : slots) {
    if (!s.active) continue;
    if (s.pending) {
      // A text let out earlier in this loop already counts as visible, so two overlapping queued
      // texts do not appear in the same pass. Slot order decides which goes first.
      const bool blocked = std::any_of(slots.begin(), slots.end(), [&](const Slot& other) {
        return &other != &s && other.active && !other.pending && Overlaps(s, other, scale);
      });
      if (blocked) continue;
      s.pending = false;
    }
    const uint32_t colour = ColorWithAlpha(s.colour, 1.0f - s.age.GetProgress());
    font->DrawTextW(s.text, (Anchor(s, scale) - origin) * scale, {1.0f, 1.0f}, 0, colour);
  }
}

}  // namespace vfx

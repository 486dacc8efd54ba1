#pragma once
// Floating text: short texts that appear at a point, optionally drift
// upwards, fade out and vanish after a fixed lifetime, as a scene shows when
// something is clicked or collected. A fixed pool of slots holds them; a new
// text takes a free slot round robin and is dropped when none is free. With
// queueing on, a new text waits, unseen and not ageing, until it overlaps no
// visible text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "vfx/sfx_set.h"

class Font;

namespace vfx {

class SimpleTextSFX : public SFXSet {
 public:
  struct Slot {
    std::u16string text;
    math::Vec2 position;  // the anchor the text is centred on
    math::Vec2 size;      // measured by the font
    math::Counter age;
    bool active = false;
    bool pending = false;
    uint32_t colour = 0xFFFFFFFFu;
  };

  // The font is looked up by name (none is made; without it the effect is
  // inert). Every text lives lifetime seconds.
  SimpleTextSFX(const std::string& fontName, float lifetime, int32_t slotCount, bool rising, bool queued);

  // Nothing for an empty text, without a font, or when every slot is busy.
  void Add(const math::Vec2& position, std::u16string_view text, uint32_t textColour);
  // The key's localised text, or the key itself when the table lacks it.
  void AddByKey(std::string_view key, const math::Vec2& position, uint32_t textColour);

  void Update(float dt) override;
  void Render(const math::Vec2& origin, float scale) override;

  // Where a slot's box starts at the scale: centred on its anchor, raised as
  // it ages when the texts rise.
  math::Vec2 Anchor(const Slot& slot, float scale) const;
  // Whether the two slots' boxes share any point, edges included.
  bool Overlaps(const Slot& a, const Slot& b, float scale) const;

  const std::vector<Slot>& Slots() const { return slots; }
  int32_t GetActiveCount() const { return activeCount; }
  Font* GetFont() const { return font; }

  // How far a rising text climbs over its life, in screen heights.
  float riseSpeed = 0.1f;
  bool rises;
  bool queue;

 private:
  // The next free slot after the one last handed out, or -1.
  int32_t FreeSlot();

  int32_t capacity;
  int32_t activeCount = 0;
  int32_t cursor = 0;
  std::vector<Slot> slots;
  Font* font = nullptr;
};

}  // namespace vfx

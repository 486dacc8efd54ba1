/*
 * Plays short sprite effects from pools of fixed size. Each SimpleSFX holds copies of one image;
 * Spawn claims a free entry, Update frees it when its sprite has finished, and Render draws those
 * in use. WellSFX passes updates and drawing on to its sets.
 */
#include "puzzle/well_sfx.h"

#include <algorithm>

namespace well {

SimpleSFX::SimpleSFX(int32_t newId, WellSFX* list, const std::string& image, int32_t count, bool sinks,
                     bool additiveBlend)
    : id(newId),
      owner(list),
      drift(sinks),
      additive(additiveBlend),
      poolSize(std::max(count, 0)),
      entries(std::make_unique<Entry[]>(static_cast<size_t>(poolSize))) {
  for (int32_t i = 0; i < poolSize; ++i) {
    Entry& e = entries[static_cast<size_t>(i)];
    e.sprite.Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, additive);
  }
}

void SimpleSFX::Render(const math::Vec2& viewOffset, float scale) {
  for (int32_t i = 0; i < poolSize; ++i) {
    Entry& e = entries[static_cast<size_t>(i)];
    if (!e.active) continue;
    // With a view offset of 0.1 and a scale of 2, an effect at 0.6 is drawn at 1.0.
    e.sprite.SetRect((e.position - viewOffset) * scale, e.size * scale, 0.0f, 0xFFFFFFFFu);
    e.sprite.additive = additive;
    e.sprite.Draw();
  }
}

void SimpleSFX::Update(float dt) {
  for (int32_t i = 0; i < poolSize; ++i) {
    Entry& e = entries[static_cast<size_t>(i)];
    if (!e.active) continue;
    if (!e.sprite.Tick(dt)) {
      e.active = false;
      // Must fall with each flag cleared, as Spawn trusts the count to tell a full pool.
      --activeCount;
    }
    if (drift) e.position.y += kDriftSpeed * dt;
  }
}

void SimpleSFX::Spawn(const math::Vec2& position, const math::Vec2& size, uint32_t colour) {
  // A full pool drops the request without notice.
  if (activeCount >= poolSize) return;
  for (int32_t i = 0; i < poolSize; ++i) {
    Entry& e = entries[static_cast<size_t>(i)];
    if (e.active) continue;
    e.active = true;
    e.position = position;
    e.size = size;
    e.colour = colour;
    e.sprite.SetRect(position, size, 0.0f, colour);
    ++activeCount;
    return;
  }
}

// An empty pool leaves size untouched, so the caller should set it first.
void SimpleSFX::GetImageSize(math::Vec2& size) const {
  if (poolSize > 0) entries[0].sprite.GetImageSize(size, 1.0f);
}

void WellSFX::Update(float dt) {
  for (auto& set : sets) set->Update(dt);
}

void WellSFX::Render() {
  for (auto& set : sets) set->Render(offset, 1.0f);
}

void WellSFX::RenderWith(const math::Vec2& viewOffset, float scale) {
  for (auto& set : sets) set->Render(viewOffset, scale);
}

}  // namespace well

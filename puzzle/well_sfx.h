#pragma once
// The effects of a well board: a list of effect sets the board ticks and
// draws with itself. SimpleSFX is a set with a fixed pool of one-picture
// effects spawned at positions on the board; each plays its picture's
// animation once and may sink while it plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace well {

class BaseWell;
class WellSFX;

class SFXSet {
 public:
  virtual ~SFXSet() = default;
  virtual void Render(const math::Vec2& offset, float scale) = 0;
  virtual void Update(float dt) = 0;
};

class SimpleSFX : public SFXSet {
 public:
  // Screen units an effect sinks in a second while it plays.
  static constexpr float kDriftSpeed = 0.5f;

  struct Entry {
    ui::UISprite sprite;
    math::Vec2 position;
    math::Vec2 size;
    uint32_t colour = 0xFFFFFFFFu;
    bool active = false;
  };

  // Every entry loads the image; a pool size below 0 counts as 0.
  SimpleSFX(int32_t id, WellSFX* owner, const std::string& image, int32_t poolSize, bool drift, bool additive);

  // The active effects at scale x (position - offset), untinted.
  void Render(const math::Vec2& offset, float scale) override;
  // An effect whose animation ends goes back to the pool.
  void Update(float dt) override;
  // The first free entry plays at the position; nothing when all play.
  void Spawn(const math::Vec2& position, const math::Vec2& size, uint32_t colour);
  // The picture's size at scale 1.
  void GetImageSize(math::Vec2& size) const;

  int32_t GetPoolSize() const { return poolSize; }
  int32_t GetActiveCount() const { return activeCount; }
  const Entry& GetEntry(int32_t i) const { return entries[static_cast<size_t>(i)]; }

  int32_t id;
  WellSFX* owner;
  bool drift;
  bool additive;

 private:
  int32_t poolSize;
  int32_t activeCount = 0;
  std::unique_ptr<Entry[]> entries;
};

class WellSFX {
 public:
  WellSFX(int32_t newId, BaseWell* owner) : id(newId), well(owner) {}
  virtual ~WellSFX() = default;
  WellSFX(const WellSFX&) = delete;
  WellSFX& operator=(const WellSFX&) = delete;

  virtual void Update(float dt);
  // Each set at the list's offset, scale 1.
  virtual void Render();
  virtual void RenderWith(const math::Vec2& viewOffset, float scale);
  // The scrolling board calls it before it draws its blocks.
  virtual void BeforeBlocks() {}

  int32_t id;
  // Owned; derived lists fill it.
  std::vector<std::unique_ptr<SFXSet>> sets;
  BaseWell* well;
  math::Vec2 offset;
};

}  // namespace well

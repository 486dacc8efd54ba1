#pragma once
// ui::UIObjEdgeQueue: batches many small UI-sprite draws into few draw
// calls. Callers queue sprites during their render pass and flush the queue
// once; the flush sorts the entries by texture, writes two triangles per
// sprite into the renderer's shared scratch vertices and draws each run of
// one texture in one call. Boards of many tiles or blocks embed one. It
// never allocates: its entries are built once.

#include <cstdint>

#include "core/vec.h"

class Graphics;
struct ScreenVertex;

namespace ui {

class UISprite;

class UIObjEdgeQueue {
 public:
  static constexpr int32_t kCapacity = 1000;

  struct ENTRY {
    UISprite* sprite = nullptr;  // not owned
    math::Vec2 position;
    float scale = 1.0f;
    uint8_t uvFlag = 0;
    uint8_t rotated = 0;
    math::Vec2 uvTopLeft;
    math::Vec2 uvBottomRight;
    float angle = 0.0f;
    uint8_t clipped = 0;
    math::Vec2 clipMin;
    math::Vec2 clipMax;
  };

  UIObjEdgeQueue() = default;
  UIObjEdgeQueue(const UIObjEdgeQueue&) = delete;
  UIObjEdgeQueue& operator=(const UIObjEdgeQueue&) = delete;

  // Sets the sprite's own angle, then AddAt its own position; false when full.
  bool Add(UISprite* sprite, float angle);
  // A null sprite queues nothing but answers true; false when full. Turned
  // when the sprite's angle exceeds a tenth of a degree.
  bool AddAt(UISprite* sprite, const math::Vec2& position);
  // The sprite at its own position with its own texture rectangle.
  bool AddWithUV(UISprite* sprite, const math::Vec2& uvTopLeft, const math::Vec2& uvBottomRight);
  // The sprite at the position, cut to the rectangle with its texture cut
  // along, as the sprite's clipped draw does; a sprite wholly outside the
  // rectangle queues nothing but answers true. False when full.
  bool AddClipped(UISprite* sprite, const math::Vec2& position, const math::Vec2& clipMin, const math::Vec2& clipMax);
  // Draws every entry at (position - offset) x scale (sorted by texture
  // when asked) and empties the queue.
  void Flush(const math::Vec2& offset, float scale, bool sort);
  // Draws the vertices built since the last call, in one call.
  void DrawPending(Graphics* graphics, ScreenVertex* vertices);

  int32_t GetCount() const { return count_; }
  const ENTRY& GetEntry(int32_t i) const { return entries_[i]; }

 private:
  ENTRY entries_[kCapacity];
  int32_t count_ = 0;
  int32_t pending_ = 0;
};

}  // namespace ui

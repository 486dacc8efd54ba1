#pragma once
// The deal of a table-top board: tiles fly one after another from a point
// to their places, each arrival playing the deal's sound; and the pool the
// card table deals its values from, each of 1..n at most a set number of
// times.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/vec.h"

namespace tabletop {

class TableTile;

class TableShuffle {
 public:
  struct Node {
    math::Vec2 target;
    math::Vec2 current;
    TableTile* tile = nullptr;  // not owned
    bool animate = false;
    bool shown = false;
  };

  TableShuffle() = default;
  // Stops a sound still playing, unless the sound restarts.
  virtual ~TableShuffle();
  TableShuffle(const TableShuffle&) = delete;
  TableShuffle& operator=(const TableShuffle&) = delete;

  // A node flying to the tile's board position; a tile that is not
  // animated is shown (or not) where it lies.
  virtual void AddLast(TableTile* tile, bool animate);
  virtual void AddFirst(TableTile* tile, bool animate);
  // The animated tiles start at (x, y); the first animated one flies first.
  virtual void Start(float x, float y, float newSpeed);
  virtual void Tick(float dt);
  // The waiting and arrived tiles, then the flying one on top.
  virtual void Render();
  // On to the next animated node; false at the end.
  virtual bool Advance();
  virtual void PlaySound();

  bool IsDone() const { return done; }
  bool ArrivedThisFrame() const { return arrived; }
  const std::vector<Node>& GetNodes() const { return nodes; }
  // The flying node's position in the list; the count at the end.
  size_t GetCurrent() const { return current; }

  std::string soundName;
  // A new arrival stops the sound still playing; otherwise it waits for it.
  bool restartSound = false;
  // Tiles are shown before their turn.
  bool showWaiting = false;
  // Screen units a second.
  float speed = 1.0f;

 private:
  Node MakeNode(TableTile* tile, bool animate) const;

  std::vector<Node> nodes;
  size_t current = 0;
  audio::ChannelHandle channel = 0;
  bool arrived = false;
  bool done = false;
};

class ValuePool {
 public:
  // Values 1..n, each at most limit times before the pool starts over.
  ValuePool(int32_t n, int32_t limit);

  void Reset();
  // A value not yet dealt its limit, searched from a random start; 0 from
  // an empty pool.
  int32_t Draw();
  // The value may be dealt once more.
  void PutBack(int32_t value);

  int32_t GetCount(int32_t value) const;
  int32_t GetDrawn() const { return drawn; }

 private:
  std::vector<int32_t> counts;
  int32_t drawn = 0;
  int32_t n;
  int32_t limit;
};

}  // namespace tabletop

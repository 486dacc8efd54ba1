/*
 * Plays a deal in which tiles fly one after another, and hands out random values with a cap on
 * repeats. Nodes are queued first, Start then puts the animated ones at a common origin, and each
 * Tick moves the node at the current index until it arrives and Advance picks the next. Render
 * uses the same index to draw the flying tile last. The value pool is independent of the deal and
 * keeps one count per value plus their sum.
 */
#include "puzzle/table_shuffle.h"

#include <algorithm>

#include "core/random.h"
#include "puzzle/table_tile.h"

namespace tabletop {

// ---- The deal ----

TableShuffle::~TableShuffle() {
  // Without restart the last arrival's sound would otherwise outlive the deal.
  if (channel && !restartSound) {
    audio::Audio& sound = audio::Audio::Instance();
    if (sound.IsChannelActive(channel)) sound.StopChannel(channel);
  }
}

TableShuffle::Node TableShuffle::MakeNode(TableTile* tile, bool animate) const {
  Node node;
  node.tile = tile;
  // The place is read once, here, so the tile must already lie in its layer; moving it afterwards
  // does not change where it flies.
  node.target = tile ? tile->GetBoardPos() : math::Vec2();
  node.current = node.target;
  node.animate = animate;
  node.shown = showWaiting;
  return node;
}

void TableShuffle::AddLast(TableTile* tile, bool animate) { nodes.push_back(MakeNode(tile, animate)); }

void TableShuffle::AddFirst(TableTile* tile, bool animate) { nodes.insert(nodes.begin(), MakeNode(tile, animate)); }

void TableShuffle::Start(float x, float y, float newSpeed) {
  speed = newSpeed;
  done = false;
  for (Node& node : nodes) node.current = node.animate ? math::Vec2(x, y) : node.target;
  current = 0;
  // With nothing to animate this runs to the end of the list, and the first Tick then finishes the
  // deal with one sound.
  if (!nodes.empty() && !nodes[0].animate) Advance();
}

bool TableShuffle::Advance() {
  if (current < nodes.size()) ++current;
  while (current < nodes.size() && !nodes[current].animate) ++current;
  return current < nodes.size();
}

void TableShuffle::Tick(float dt) {
  if (done) return;
  arrived = false;
  if (current < nodes.size() && nodes[current].animate) {
    Node& node = nodes[current];
    node.shown = true;
    const float step = speed * dt;
    const math::Vec2 d = node.target - node.current;
    const float distance = d.Length();
    // At the target it has arrived, whatever the step.
    if (distance < step || distance == 0.0f) {
      node.current = node.target;
    } else {
      node.current += d * (step / distance);
      return;
    }
  }
  if (current >= nodes.size()) {
    done = true;
    PlaySound();
    return;
  }
  done = !Advance();
  arrived = true;
  PlaySound();
}

void TableShuffle::Render() {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (i != current && nodes[i].shown && nodes[i].tile) nodes[i].tile->RenderAt(nodes[i].current);
  if (current < nodes.size() && nodes[current].shown && nodes[current].tile)
    nodes[current].tile->RenderAt(nodes[current].current);
}

void TableShuffle::PlaySound() {
  if (soundName.empty()) return;
  audio::Audio& sound = audio::Audio::Instance();
  if (channel && sound.IsChannelActive(channel)) {
    if (!restartSound) return;
    sound.StopChannel(channel);
  }
  channel = sound.PlaySound(soundName, 1.0f);
}

// ---- The value pool ----

ValuePool::ValuePool(int32_t count, int32_t times)
    : counts(static_cast<size_t>(std::max(count, 0)), 0), n(std::max(count, 0)), limit(times) {}

void ValuePool::Reset() {
  std::fill(counts.begin(), counts.end(), 0);
  drawn = 0;
}

int32_t ValuePool::Draw() {
  if (n <= 0) return 0;
  // Three values with a limit of 2 start over on the seventh draw; the product is taken in 64 bits
  // so a large limit cannot overflow.
  if (int64_t{drawn} >= int64_t{n} * limit) Reset();
  const int32_t start = num::CRandom::Next() % n;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = (start + k) % n;
    if (counts[static_cast<size_t>(i)] < limit) {
      ++counts[static_cast<size_t>(i)];
      ++drawn;
      return i + 1;
    }
  }
  // Reached when the limit is zero or less: no count can be below it, so the value is given
  // without being counted.
  Reset();
  return num::CRandom::Next() % n + 1;
}

void ValuePool::PutBack(int32_t value) {
  // Refusing a value with no draw left to undo keeps the counts from going negative and drawn
  // equal to their sum.
  if (value < 1 || value > n || counts[static_cast<size_t>(value - 1)] <= 0) return;
  --counts[static_cast<size_t>(value - 1)];
  --drawn;
}

int32_t ValuePool::GetCount(int32_t value) const {
  return value >= 1 && value <= n ? counts[static_cast<size_t>(value - 1)] : 0;
}

}  // namespace tabletop

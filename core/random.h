#pragma once
// The engine's random numbers: the Mersenne Twister MT19937 with one
// process-wide instance that the random draws of the program go through
// (particles, effects, minigames, hints), a picker of an index by weight,
// and apart from them the C library's generator that the dials draw from.

#include <cstdint>
#include <vector>

#include "core/vec.h"

namespace num {

class Random {
 public:
  static constexpr int kStateSize = 624;
  static constexpr uint32_t kDefaultSeed = 4357;

  explicit Random(uint32_t seed = kDefaultSeed) { Seed(seed); }

  // The process-wide generator, seeded with the current time in seconds (its
  // low 32 bits) on first use. Tests seed it to get a known sequence. Not
  // locked: it is drawn from the main thread.
  static Random& Global();

  // The seeding of the early MT19937 releases (not the later init_genrand):
  // x := seed OR 1, then each state word is the previous one times 69069.
  void Seed(uint32_t seed);
  // The next tempered 32-bit word.
  uint32_t Next();

  // A value in [min(a, b), max(a, b)]; a itself, without a draw, when a = b.
  int32_t RangeInt(int32_t a, int32_t b);
  // lo + (hi - lo) x (Next x 2^-32) in 32-bit floats, clamped into [lo, hi];
  // a itself, without a draw, when a = b.
  float RangeFloat(float a, float b);
  // A point in the unit square: the first draw gives y, the second x, each
  // Next x 2^-32 as a 32-bit float (so a coordinate may round to 1).
  math::Vec2 UnitVec2();
  // x := RangeFloat (lo, hi), then y := RangeFloat (lo, hi).
  math::Vec2 RangeVec2(float lo, float hi);
  // x drawn in [min.x, max.x] first, then y in [min.y, max.y].
  math::Vec2 RangeVec2(const math::Vec2& min, const math::Vec2& max);

 private:
  void Regenerate();

  uint32_t state_[kStateSize];
  int next_ = 0;
  int32_t left_ = 0;
};

// The C library's rand() and srand(), kept apart from the twister: the
// application seeds it with the time at every start, while the twister is
// seeded once. The common linear congruential form (x := x * 214013 +
// 2531011, the high 15 bits out), the same on every system. Not locked:
// drawn from the main thread.
class CRandom {
 public:
  static constexpr int32_t kMax = 0x7FFF;
  // Before any seed it runs as seeded with 1, as rand() does.
  static void Seed(uint32_t seed);
  // A value in [0, kMax].
  static int32_t Next();
};

// Picks an index with a probability proportional to its weight.
class WeightedRandom {
 public:
  // count weights of 0; draws from the given generator, the process-wide one
  // when none is given.
  explicit WeightedRandom(uint32_t count = 0, Random* generator = nullptr);

  // Discards the weights and makes count zero weights.
  void Resize(uint32_t count);
  // Weight i := w (0 for a negative or not-a-number w) when i is in range;
  // with recompute the total is summed again.
  void SetWeight(uint32_t i, float w, bool recompute = true);
  void RecomputeTotal();

  // An index drawn by weight; 0 without weights. Never an index of weight 0
  // while some weight is positive.
  uint32_t Pick();

  uint32_t GetCount() const { return static_cast<uint32_t>(weights_.size()); }
  float GetWeight(uint32_t i) const { return i < GetCount() ? weights_[i] : 0.0f; }
  float GetTotal() const { return total_; }

 private:
  float total_ = 0.0f;
  std::vector<float> weights_;
  Random* generator_;
};

}  // namespace num

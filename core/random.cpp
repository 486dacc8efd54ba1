/*
 * Draws 32-bit words from a twister that renews its state a block at a time, and maps them to
 * integers, floats and 2D points. The weighted picker draws its numbers through the same range
 * methods. Since draws share one running state, a seeded sequence repeats only when the calls come
 * in the same order. The linear congruential generator keeps a state of its own and does not
 * disturb the twister.
 */
#include "core/random.h"

#include <algorithm>
#include <ctime>

namespace num {

namespace {

constexpr int kN = Random::kStateSize;
constexpr int kM = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfU;
constexpr uint32_t kUpperMask = 0x80000000U;
constexpr uint32_t kLowerMask = 0x7fffffffU;

uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t far) {
  const uint32_t y = (upper & kUpperMask) | (lower & kLowerMask);
  return far ^ (y >> 1) ^ ((y & 1U) ? kMatrixA : 0U);
}

}  // namespace

Random& Random::Global() {
  static Random global(static_cast<uint32_t>(std::time(nullptr)));
  return global;
}

void Random::Seed(uint32_t seed) {
  // Seeds 4 and 5 both become 5 and give the same sequence. An odd start times an odd factor stays
  // odd, so no state word becomes 0.
  uint32_t x = seed | 1U;
  state_[0] = x;
  for (int i = 1; i < kN; ++i) {
    x *= 69069U;
    state_[i] = x;
  }
  next_ = 0;
  // Zero words left makes the next draw regenerate first, so the raw seed words are never handed
  // out.
  left_ = 0;
}

void Random::Regenerate() {
  int k = 0;
  for (; k < kN - kM; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kM]);
  // The far index wraps here: k = 227 reads state_[0], which the first loop has already renewed.
  // The update works in place and depends on this order.
  for (; k < kN - 1; ++k) state_[k] = Twist(state_[k], state_[k + 1], state_[k + kM - kN]);
  state_[kN - 1] = Twist(state_[kN - 1], state_[0], state_[kM - 1]);
  next_ = 0;
  left_ = kN;
}

uint32_t Random::Next() {
  if (left_ <= 0) Regenerate();
  --left_;
  uint32_t y = state_[next_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680U;
  y ^= (y << 15) & 0xefc60000U;
  y ^= y >> 18;
  return y;
}

int32_t Random::RangeInt(int32_t a, int32_t b) {
  if (a == b) return a;
  const int64_t lo = std::min(a, b);
  const int64_t hi = std::max(a, b);
  // 64-bit span, so the full 32-bit range neither overflows nor divides by 0.
  const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  // For 3 and 7 the span is 5, so a word of 12 gives 3 + 12 % 5 = 5.
  return static_cast<int32_t>(lo + static_cast<int64_t>(Next() % span));
}

float Random::RangeFloat(float a, float b) {
  if (a == b) return a;
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  const float unit = static_cast<float>(Next() * (1.0 / 4294967296.0));
  const float value = lo + (hi - lo) * unit;
  return std::clamp(value, lo, hi);
}

math::Vec2 Random::UnitVec2() {
  const float y = static_cast<float>(Next() * (1.0 / 4294967296.0));
  const float x = static_cast<float>(Next() * (1.0 / 4294967296.0));
  return {x, y};
}

math::Vec2 Random::RangeVec2(float lo, float hi) {
  const float x = RangeFloat(lo, hi);
  const float y = RangeFloat(lo, hi);
  return {x, y};
}

math::Vec2 Random::RangeVec2(const math::Vec2& min, const math::Vec2& max) {
  const float x = RangeFloat(min.x, max.x);
  const float y = RangeFloat(min.y, max.y);
  return {x, y};
}

namespace {
uint32_t g_cState = 1;
}  // namespace

void CRandom::Seed(uint32_t seed) { g_cState = seed; }

int32_t CRandom::Next() {
  // From state 1 the new state is 2745024, and its bits above the low 16 give 41.
  g_cState = g_cState * 214013u + 2531011u;
  return static_cast<int32_t>((g_cState >> 16) & kMax);
}

WeightedRandom::WeightedRandom(uint32_t count, Random* generator)
    : weights_(count, 0.0f), generator_(generator ? generator : &Random::Global()) {}

void WeightedRandom::Resize(uint32_t count) {
  weights_.assign(count, 0.0f);
  total_ = 0.0f;
}

void WeightedRandom::SetWeight(uint32_t i, float w, bool recompute) {
  // Written as w > 0 so that not-a-number, which fails every comparison, also ends up as 0.
  if (i < GetCount()) weights_[i] = w > 0.0f ? w : 0.0f;
  if (recompute) RecomputeTotal();
}

void WeightedRandom::RecomputeTotal() {
  total_ = 0.0f;
  for (float w : weights_) total_ += w;
}

uint32_t WeightedRandom::Pick() {
  const uint32_t count = GetCount();
  if (count == 0) return 0;
  // The total must be current: after SetWeight without recompute, call RecomputeTotal first. With
  // weights 1 and 3, r = 2 and start 0, r drops to 1, then to -2, and index 1 is returned.
  float r = generator_->RangeFloat(0.0f, total_);
  const uint32_t start = static_cast<uint32_t>(generator_->RangeInt(0, static_cast<int32_t>(count - 1)));
  // When rounding (or a total not summed again) leaves r above 0 after a full
  // round, the last positive weight walked is the answer, never a weight of 0.
  uint32_t lastPositive = start;
  for (uint32_t step = 0; step < count; ++step) {
    const uint32_t i = (start + step) % count;
    const float w = weights_[i];
    // Skipped before r is tested, otherwise a draw of exactly 0 could return an index of weight 0.
    if (w <= 0.0f) continue;
    lastPositive = i;
    r -= w;
    if (r <= 0.0f) return i;
  }
  return lastPositive;
}

}  // namespace num

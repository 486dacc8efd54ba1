#include "core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <random>
#include <set>
#include <sstream>

namespace {

TEST(RandomTest, OldSeedingGivesTheKnownSequence) {
  num::Random random;
  random.Seed(4357);
  const uint32_t expected[] = {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u};
  for (uint32_t value : expected) EXPECT_EQ(random.Next(), value);

  // The seed's low bit is forced on, so an even seed runs like the odd one.
  random.Seed(4356);
  EXPECT_EQ(random.Next(), expected[0]);
}

// The generation and tempering across many state regenerations, checked
// against the standard library's MT19937 loaded with the same seeded state.
TEST(RandomTest, MatchesTheStandardTwisterFromTheSameState) {
  for (uint32_t seed : {1u, 4357u, 0xDEADBEEFu}) {
    std::ostringstream state;
    uint32_t x = seed | 1u;
    for (int i = 0; i < num::Random::kStateSize; ++i) {
      state << x << ' ';
      x *= 69069u;
    }
    std::mt19937 reference;
    std::istringstream(state.str()) >> reference;

    num::Random random(seed);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(random.Next(), reference()) << "seed " << seed << " draw " << i;
  }
}

TEST(RandomTest, GlobalIsSeedable) {
  num::Random::Global().Seed(99);
  num::Random same(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(num::Random::Global().Next(), same.Next());
  EXPECT_EQ(&num::Random::Global(), &num::Random::Global());
}

TEST(RandomTest, RangeIntStaysWithinTheBoundsInEitherOrder) {
  struct Case {
    int32_t a, b;
    bool coversAll;  // small enough that every value shows up
  };
  const Case cases[] = {
      {5, 2, true}, {2, 5, true}, {-3, 3, true}, {0, 1, true},
      {INT_MIN, INT_MAX, false}, {INT_MAX - 1, INT_MAX, true}, {INT_MIN, INT_MIN + 2, true},
  };
  num::Random random(7);
  for (const Case& c : cases) {
    const int64_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const int32_t v = random.RangeInt(c.a, c.b);
      ASSERT_GE(v, lo) << c.a << ".." << c.b;
      ASSERT_LE(v, hi) << c.a << ".." << c.b;
      seen.insert(v);
    }
    if (c.coversAll) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), hi - lo + 1) << c.a << ".." << c.b;
    }
  }
}

TEST(RandomTest, EqualBoundsGiveTheBoundWithoutADraw) {
  num::Random random(11), twin(11);
  EXPECT_EQ(random.RangeInt(4, 4), 4);
  EXPECT_EQ(random.RangeFloat(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(random.Next(), twin.Next());  // nothing was drawn
}

TEST(RandomTest, RangeFloatStaysWithinTheBoundsInEitherOrder) {
  struct Case {
    float a, b;
  };
  const Case cases[] = {{0.0f, 1.0f}, {1.0f, -1.0f}, {-5.0f, -4.999f}, {0.0f, 1e-30f},
                        {1e30f, -1e30f}, {100.0f, 100.00001f}};
  num::Random random(3);
  for (const Case& c : cases) {
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    float smallest = hi, largest = lo;
    for (int i = 0; i < 5000; ++i) {
      const float v = random.RangeFloat(c.a, c.b);
      ASSERT_GE(v, lo) << c.a << ".." << c.b;
      ASSERT_LE(v, hi) << c.a << ".." << c.b;
      smallest = std::min(smallest, v);
      largest = std::max(largest, v);
    }
    EXPECT_LT(smallest, largest) << c.a << ".." << c.b;  // it does spread
  }
}

// The order of the draws is part of the contract: seeded effects replay the
// same way only when every caller draws x and y in the same order.
TEST(RandomTest, VectorsDrawInTheirOrder) {
  num::Random random(21), twin(21);
  const math::Vec2 unit = random.UnitVec2();
  const float y = static_cast<float>(twin.Next() * (1.0 / 4294967296.0));
  const float x = static_cast<float>(twin.Next() * (1.0 / 4294967296.0));
  EXPECT_EQ(unit, math::Vec2(x, y));

  const math::Vec2 square = random.RangeVec2(-1.0f, 1.0f);
  const float sx = twin.RangeFloat(-1.0f, 1.0f);
  EXPECT_EQ(square, math::Vec2(sx, twin.RangeFloat(-1.0f, 1.0f)));

  for (int i = 0; i < 1000; ++i) {
    const math::Vec2 p = random.RangeVec2(math::Vec2(2.0f, -3.0f), math::Vec2(1.0f, -3.0f));
    ASSERT_GE(p.x, 1.0f);
    ASSERT_LE(p.x, 2.0f);
    ASSERT_EQ(p.y, -3.0f);  // equal bounds: no draw for y
  }
  num::Random ranged(8), reference(8);
  const math::Vec2 p = ranged.RangeVec2(math::Vec2(0.0f, 5.0f), math::Vec2(1.0f, 6.0f));
  const float px = reference.RangeFloat(0.0f, 1.0f);
  EXPECT_EQ(p, math::Vec2(px, reference.RangeFloat(5.0f, 6.0f)));
}

TEST(WeightedRandomTest, NeverPicksAZeroWeight) {
  num::Random random(5);
  num::WeightedRandom picker(6, &random);
  picker.SetWeight(1, 2.0f, true);
  picker.SetWeight(4, 1.0f, true);
  picker.SetWeight(2, -3.0f, true);  // stored as 0
  EXPECT_EQ(picker.GetWeight(2), 0.0f);
  EXPECT_FLOAT_EQ(picker.GetTotal(), 3.0f);

  int counts[6] = {};
  for (int i = 0; i < 6000; ++i) ++counts[picker.Pick()];
  EXPECT_EQ(counts[0] + counts[2] + counts[3] + counts[5], 0);
  // About two to one.
  EXPECT_NEAR(static_cast<double>(counts[1]) / counts[4], 2.0, 0.25);

  // A total left larger than the weights makes most walks run out: the answer
  // is still a positive weight.
  picker.SetWeight(1, 100.0f, true);
  picker.SetWeight(1, 0.0f, false);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(picker.Pick(), 4u);
}

// The value is drawn first, then the start of the walk; the walk wraps round
// from the start. The picks of this seed were worked out apart from this
// code, from the generator's sequence and the pick's steps.
TEST(WeightedRandomTest, PickDrawsTheValueThenTheStartAndWalksRound) {
  const float weights[] = {1.0f, 0.0f, 2.0f, 0.5f, 1.5f};
  num::Random random(77);
  num::WeightedRandom picker(5, &random);
  for (uint32_t i = 0; i < 5; ++i) picker.SetWeight(i, weights[i], true);
  const uint32_t expected[] = {2, 2, 4, 4, 2, 0, 2, 4, 2, 2, 2, 0, 4, 2, 4, 2};
  for (size_t n = 0; n < std::size(expected); ++n) ASSERT_EQ(picker.Pick(), expected[n]) << n;
}

// The C library's generator, kept apart from the MT19937 one: the sequence of
// the common rand() for seed 1, and neither generator moves the other.
TEST(CRandomTest, KnownSequenceAndKeptApartFromTheTwister) {
  num::CRandom::Seed(1);
  num::Random::Global().Seed(4357);
  const int32_t expected[] = {41, 18467, 6334, 26500, 19169};
  for (int32_t value : expected) EXPECT_EQ(num::CRandom::Next(), value);
  EXPECT_EQ(num::Random::Global().Next(), 3510405877u) << "the C library's draws leave the twister alone";
  num::CRandom::Seed(1);
  EXPECT_EQ(num::CRandom::Next(), 41) << "and the twister's leave it alone";
  for (int i = 0; i < 1000; ++i) {
    const int32_t v = num::CRandom::Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, num::CRandom::kMax);
  }
}

TEST(WeightedRandomTest, EmptyAndResizedPickers) {
  num::WeightedRandom empty;
  EXPECT_EQ(empty.Pick(), 0u);

  num::WeightedRandom picker(3);
  picker.SetWeight(2, 1.0f, true);
  picker.SetWeight(7, 1.0f, true);  // out of range: ignored
  EXPECT_FLOAT_EQ(picker.GetTotal(), 1.0f);
  EXPECT_EQ(picker.Pick(), 2u);
  picker.Resize(2);
  EXPECT_EQ(picker.GetCount(), 2u);
  EXPECT_EQ(picker.GetWeight(0), 0.0f);
  EXPECT_EQ(picker.GetTotal(), 0.0f);
}

}  // namespace

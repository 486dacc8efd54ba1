#include "core/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using math::Easing;
using math::ValueCurve;

TEST(Easing, ModesOfQuad) {
  const struct {
    int32_t code;
    float t;
    float value;
  } cases[] = {
      {0x0007, 0.5f, 0.25f},   {0x1007, 0.5f, 0.75f},  {0x2007, 0.25f, 0.125f}, {0x2007, 0.75f, 0.875f},
      {0x3007, 0.25f, 0.375f}, {0x3007, 0.75f, 0.625f}, {0x2007, 0.5f, 0.5f},    {0x3007, 0.5f, 0.5f},
      {0x4007, 0.5f, 0.25f},   // a mode above outin counts as in
      {0x000B, 0.3f, 0.3f},    // curve 11: linear
      {0x0FFF, 0.3f, 0.3f},
      {0x0007, -1.0f, 0.0f},   // t clamped
      {0x0007, 2.0f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.code, c.t, 0.0f, 0.0f), c.value, 1e-6f) << std::hex << c.code << " " << c.t;
  }
}

TEST(Easing, EveryCurveRunsFromZeroToOneInMode) {
  for (int32_t curve = 0; curve < Easing::kCurveCount; ++curve) {
    const float p = curve == Easing::kBack ? 1.70158f : 0.0f;
    EXPECT_NEAR(Easing::Evaluate(curve, -5.0f, p, 0.0f), 0.0f, 1e-6f) << curve;
    EXPECT_NEAR(Easing::Evaluate(curve, 5.0f, p, 0.0f), 1.0f, 1e-6f) << curve;
    for (int32_t mode : {Easing::kOut, Easing::kInOut, Easing::kOutIn}) {
      EXPECT_NEAR(Easing::Evaluate(curve | mode, 0.0f, p, 0.0f), 0.0f, 1e-5f) << curve << " " << mode;
      EXPECT_NEAR(Easing::Evaluate(curve | mode, 1.0f, p, 0.0f), 1.0f, 1e-5f) << curve << " " << mode;
    }
  }
  EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::kExpo, 0.0f, 0.0f, 0.0f), 0.0f);  // not 2^-10
  EXPECT_FLOAT_EQ(Easing::Evaluate(Easing::kElastic, 0.0f, 0.0f, 0.0f), 0.0f);
  EXPECT_NEAR(Easing::Evaluate(Easing::kElastic, 1.0f, 0.0f, 0.0f), 1.0f, 1e-6f);
}

// The expected values are worked out by hand from the curves' definitions.
TEST(Easing, CurveShapes) {
  const struct {
    int32_t code;
    float t;
    float p;
    float value;
  } cases[] = {
      {Easing::kBack, 0.5f, 1.0f, 0.0f},           // 0.25 * (2 * 0.5 - 1)
      {Easing::kBack, 0.25f, 2.0f, -0.078125f},    // dips below 0
      {Easing::kBack, 0.5f, 1.70158f, -0.0876975f},
      {Easing::kBounce, 0.5f, 0.0f, 0.234375f},    // 0.25 - 7.5625 / 22^2
      {Easing::kBounce, 0.9f, 0.0f, 0.924375f},    // 1 - 7.5625 * 0.1^2
      {Easing::kBounce, 0.05f, 0.0f, 0.01546875f}, // 0.015625 - 7.5625 / 220^2
      {Easing::kBounce, 0.2f, 0.0f, 0.06f},        // 0.0625 - 7.5625 * (0.2 - 2 / 11)^2
      {Easing::kCirc, 0.6f, 0.0f, 0.2f},
      {Easing::kCubic, 0.5f, 0.0f, 0.125f},
      {Easing::kExpo, 0.5f, 0.0f, 0.03125f},
      {Easing::kQuart, 0.5f, 0.0f, 0.0625f},
      {Easing::kQuint, 0.5f, 0.0f, 0.03125f},
      {Easing::kSine, 0.5f, 0.0f, 0.29289322f},    // 1 - cos(pi / 4)
      {Easing::kElastic, 0.8f, 0.3f, -0.125f},     // 2^-2 * sin(-4 pi / 3 + pi / 2)
      {Easing::kElastic, 0.9f, 0.0f, -0.22699527f},  // q = 0.3076923
      {Easing::kCubic | Easing::kOut, 0.25f, 0.0f, 0.578125f},  // 1 - 0.75^3
      {Easing::kCirc | Easing::kInOut, 0.25f, 0.0f, 0.0669873f},
      {Easing::kSine | Easing::kOutIn, 0.75f, 0.0f, 0.64644661f},
      {Easing::kExpo | Easing::kOut, 0.5f, 0.0f, 0.96875f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.code, c.t, c.p, 0.0f), c.value, 2e-6f) << std::hex << c.code << " at " << c.t;
  // The record form evaluates its own code and parameters.
  const Easing back{Easing::kBack, 2.0f, 0.0f};
  EXPECT_NEAR(back.Evaluate(0.25f), -0.078125f, 1e-6f);
}

TEST(Easing, NamesAndParsing) {
  EXPECT_EQ(Easing::Parse("Quad[InOut]"), 0x2007);
  EXPECT_EQ(Easing::Parse("foo[bar]"), 0);
  EXPECT_EQ(Easing::Parse("sine"), Easing::kSine);
  EXPECT_EQ(Easing::Parse("[out]"), 0);  // the bracket first: the whole text is the name
  EXPECT_EQ(Easing::Parse("bounce[outin]"), 0x3002);
  EXPECT_EQ(Easing::Parse(""), 0);
  EXPECT_EQ(Easing::GetName(0x2007, "[", "]"), "quad[inout]");
  EXPECT_EQ(Easing::GetName(0x400C, "(", ")"), "linear(in)");
  EXPECT_EQ(Easing::GetName(0x1005, " ", ""), "elastic out");
  for (int32_t curve = 0; curve < Easing::kCurveCount; ++curve) {
    for (int32_t mode = 0; mode < 4; ++mode) {
      const int32_t code = curve | (mode << 12);
      EXPECT_EQ(Easing::Parse(Easing::GetName(code, "[", "]")), code);
    }
  }
  EXPECT_EQ(Easing::ParseCurve("ELASTIC"), Easing::kElastic);
  EXPECT_EQ(Easing::ParseMode("OutIn"), Easing::kOutIn);
  EXPECT_EQ(Easing::ParseMode("sideways"), 0);
}

TEST(Easing, StepsAndReverse) {
  EXPECT_EQ(Easing::NextCurve(0x1009), 0x100A);
  EXPECT_EQ(Easing::NextCurve(0x100A), 0x1000);
  EXPECT_EQ(Easing::NextCurve(0x000C), 2);  // (12 + 1) mod 11
  EXPECT_EQ(Easing::NextMode(0x0007), 0x1007);
  EXPECT_EQ(Easing::NextMode(0x3007), 0x0007);
  // A mode above outin becomes in, for both steps.
  EXPECT_EQ(Easing::NextMode(0x5007), 0x0007);
  EXPECT_EQ(Easing::NextMode(0xF00A), 0x000A);
  const struct {
    int32_t in;
    int32_t out;
  } reverse[] = {{0x0003, 0x1003}, {0x1003, 0x0003}, {0x2003, 0x3003}, {0x3003, 0x2003}, {0x7003, 0x0003},
                 {0x4000, 0x0000}};
  for (const auto& c : reverse) {
    EXPECT_EQ(Easing::ReverseMode(c.in), c.out) << std::hex << c.in;
    EXPECT_EQ(Easing::Reverse(c.in), c.out) << std::hex << c.in;
  }
}

TEST(ValueCurve, StraightLineBetweenTwoKeys) {
  ValueCurve curve;
  EXPECT_FLOAT_EQ(curve.GetSample(100), 0.0f);
  curve.AddKey(nullptr, 10.0f, 1.0f);
  curve.AddKey(nullptr, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(curve.GetSample(255), 0.0f);  // nothing until baked
  EXPECT_EQ(curve.Bake(), 2);
  EXPECT_FLOAT_EQ(curve.GetSample(0), 0.0f);
  EXPECT_FLOAT_EQ(curve.GetSample(255), 10.0f);
  EXPECT_NEAR(curve.GetSample(128), 10.0f / 255.0f * 128.0f, 1e-5f);
  EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.0f);  // sorted
  // Reading: index trunc(t * 256), clamped.
  EXPECT_FLOAT_EQ(curve.GetValue(0.5f), curve.GetSample(128));
  EXPECT_FLOAT_EQ(curve.GetValue(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.GetValue(1.0f), 10.0f);
  EXPECT_FLOAT_EQ(curve.GetValue(NAN), 0.0f);
}

TEST(ValueCurve, EasedIntervalsAndCloseKeys) {
  ValueCurve curve;
  const Easing quad{Easing::kQuad, 0.0f, 0.0f};
  curve.AddKey(&quad, 0.0f, 0.0f);
  curve.AddKey(nullptr, 1.0f, 1.0f);
  curve.Bake();
  EXPECT_NEAR(curve.GetSample(51), (51.0f / 255.0f) * (51.0f / 255.0f), 1e-6f);
  EXPECT_FLOAT_EQ(curve.Keys()[0].easing, Easing::kQuad);

  // The last two keys share a sample: the earlier key's value stays there.
  ValueCurve close;
  close.AddKey(nullptr, 0.0f, 0.0f);
  close.AddKey(nullptr, 5.0f, 0.999f);
  close.AddKey(nullptr, 9.0f, 1.0f);
  close.Bake();
  EXPECT_FLOAT_EQ(close.GetSample(255), 5.0f);

  // Times are clamped to [0, 1]; a single key fills every sample.
  ValueCurve single;
  single.AddKey(nullptr, 3.0f, 4.0f);
  EXPECT_FLOAT_EQ(single.Keys()[0].time, 1.0f);
  EXPECT_EQ(single.Bake(), 1);
  EXPECT_FLOAT_EQ(single.GetSample(0), 3.0f);
  EXPECT_FLOAT_EQ(single.GetSample(255), 3.0f);

  // Keys spanning part of the time range are stretched over all samples.
  ValueCurve part;
  part.AddKey(nullptr, 2.0f, 0.25f);
  part.AddKey(nullptr, 4.0f, 0.75f);
  part.Bake();
  EXPECT_FLOAT_EQ(part.GetSample(0), 2.0f);
  EXPECT_FLOAT_EQ(part.GetSample(255), 4.0f);
}

TEST(ValueCurve, ThreePointResetAndClear) {
  ValueCurve curve;
  curve.SetThreePoint(0.0f, 1.0f, 0.0f);
  EXPECT_EQ(curve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.GetSample(0), 0.0f);
  EXPECT_FLOAT_EQ(curve.GetSample(128), 1.0f);
  EXPECT_FLOAT_EQ(curve.GetSample(255), 0.0f);
  EXPECT_NEAR(curve.GetSample(64), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.GetSample(200), 1.0f - 72.0f / 127.0f, 1e-6f);
  for (float s : curve.GetSamples()) EXPECT_LE(s, 1.0f);

  curve.Reset(5);
  EXPECT_EQ(curve.Keys().size(), 5u);
  EXPECT_FLOAT_EQ(curve.Keys()[4].value, 0.0f);
  curve.Reset(-2);
  EXPECT_TRUE(curve.Keys().empty());
  EXPECT_EQ(curve.Bake(), 0);  // no keys: every sample 0
  EXPECT_FLOAT_EQ(curve.GetSample(128), 0.0f);

  curve.SetThreePoint(1.0f, 2.0f, 3.0f);
  curve.Clear();
  EXPECT_TRUE(curve.Keys().empty());
  EXPECT_FLOAT_EQ(curve.GetSample(255), 0.0f);
}

TEST(ValueCurve, NotANumberTimeDoesNotBreakTheBake) {
  ValueCurve curve;
  curve.AddKey(nullptr, 1.0f, 0.5f);
  curve.AddKey(nullptr, 7.0f, NAN);
  curve.AddKey(nullptr, 3.0f, 1.0f);
  EXPECT_TRUE(std::isnan(curve.Keys()[1].time));
  EXPECT_EQ(curve.Bake(), 3);
  for (float s : curve.GetSamples()) EXPECT_FALSE(std::isnan(s));
}

}  // namespace

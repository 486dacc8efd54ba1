/*
 * Shapes a 0 to 1 parameter with a packed curve-and-mode code, turns such codes into text and
 * back, and bakes keyed values into a table of samples. CurveValue knows only the in form of a
 * curve; Easing::Evaluate builds the other modes from it by mirroring and halving. Evaluation and
 * naming decode through the same CurveOf and ModeIndexOf, so an unknown code is printed as the
 * curve it runs as. ValueCurve holds keys and samples separately: adding or resizing keys leaves
 * the samples alone until Bake runs, and reads touch only the samples.
 */
#include "core/easing.h"

#include <algorithm>
#include <cmath>

#include "core/string_util.h"

namespace math {

namespace {

constexpr const char* kCurveNames[Easing::kCurveCount] = {"linear", "back",  "bounce", "circ",  "cubic", "elastic",
                                                          "expo",   "quad",  "quart",  "quint", "sine"};
constexpr const char* kModeNames[4] = {"in", "out", "inout", "outin"};

int32_t CurveOf(int32_t code) {
  const int32_t curve = code & Easing::kCurveMask;
  return curve < Easing::kCurveCount ? curve : Easing::kLinear;
}

// 0..3 for in, out, inout, outin; anything higher counts as in.
int32_t ModeIndexOf(int32_t code) {
  const int32_t mode = (code & Easing::kModeMask) >> 12;
  return mode <= 3 ? mode : 0;
}

// Four parabolas of one steepness, peaking at 1, 0.25, 0.0625 and 0.015625. Each reaches 0 at its
// lower threshold, where the next takes over: at t = 0.6363636, u is -0.3636364 and k * u * u is
// about 1. Changing a threshold alone would make the curve jump.
float Bounce(float t) {
  constexpr float k = 7.5625f;
  if (t > 0.6363636f) {
    const float u = t - 1.0f;
    return 1.0f - k * u * u;
  }
  if (t > 0.27272728f) {
    const float u = t - 0.45454547f;
    return 0.25f - k * u * u;
  }
  if (t > 0.09090909f) {
    const float u = t - 0.18181819f;
    return 0.0625f - k * u * u;
  }
  if (t > 0.0f) {
    const float u = t - 0.045454547f;
    return 0.015625f - k * u * u;
  }
  return 0.0f;
}

float CurveValue(int32_t curve, float t, float p) {
  switch (curve) {
    case Easing::kBack:
      return t * t * ((p + 1.0f) * t - p);
    case Easing::kBounce:
      return Bounce(t);
    case Easing::kCirc:
      // Needs t within [0, 1], which Evaluate ensures; a larger t would put a negative number
      // under the root.
      return 1.0f - std::sqrt(1.0f - t * t);
    case Easing::kCubic:
      return t * t * t;
    case Easing::kElastic: {
      // The formula fades to 2^-10 rather than to nothing, so the start is pinned to exactly 0.
      if (t == 0.0f) return 0.0f;
      // A parameter of 0 would divide by zero, so it selects the default period instead.
      const float q = p == 0.0f ? 0.3076923f : p;
      return std::exp2(10.0f * (t - 1.0f)) * std::sin(6.2831855f * (t - 1.0f) / q + 1.5707964f);
    }
    case Easing::kExpo:
      return t > 0.0f ? std::exp2(10.0f * (t - 1.0f)) : 0.0f;
    case Easing::kQuad:
      return t * t;
    case Easing::kQuart:
      return t * t * t * t;
    case Easing::kQuint:
      return t * t * t * t * t;
    case Easing::kSine:
      return 1.0f - std::cos(t * 1.5707964f);
    default:
      return t;
  }
}

// A sample index from a key time: trunc((time - t0) / span * 256), clamped to
// 0..255 (a time that is not a number lands on 0).
int32_t SampleIndex(float x) {
  const float scaled = x * 256.0f;
  // Written as a negated comparison because a comparison with NaN is false, so NaN takes this exit
  // too and never reaches the cast.
  if (!(scaled > 0.0f)) return 0;
  // An input of 1 scales to 256, one past the table, and ends here as 255; so does infinity, which
  // could not be cast to an integer.
  if (!(scaled < 255.0f)) return 255;
  return static_cast<int32_t>(scaled);
}

}  // namespace

float Easing::Evaluate(int32_t code, float t, float p1, float /*p2*/) {
  // std::clamp would let NaN through, since both of its comparisons fail.
  if (std::isnan(t)) t = 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const int32_t curve = CurveOf(code);
  // With quad at t = 0.25, in gives 0.0625, out 1 - 0.75 * 0.75 = 0.4375, inout 0.5 * 0.5 * 0.5 =
  // 0.125 and outin 0.5 - 0.125 = 0.375. Both split modes meet at 0.5 in the middle.
  switch (ModeIndexOf(code)) {
    case 1:
      return 1.0f - CurveValue(curve, 1.0f - t, p1);
    case 2:
      return t <= 0.5f ? CurveValue(curve, 2.0f * t, p1) * 0.5f : 1.0f - CurveValue(curve, 2.0f - 2.0f * t, p1) * 0.5f;
    case 3:
      return t <= 0.5f ? 0.5f - CurveValue(curve, 1.0f - 2.0f * t, p1) * 0.5f
                       : CurveValue(curve, 2.0f * t - 1.0f, p1) * 0.5f + 0.5f;
    default:
      return CurveValue(curve, t, p1);
  }
}

std::string Easing::GetName(int32_t code, std::string_view opening, std::string_view closing) {
  std::string name = kCurveNames[CurveOf(code)];
  name += opening;
  name += kModeNames[ModeIndexOf(code)];
  name += closing;
  return name;
}

int32_t Easing::ParseCurve(std::string_view name) {
  if (name.empty()) return kLinear;
  const std::string lower = util::ToLower(name);
  for (int32_t i = 0; i < kCurveCount; ++i) {
    if (lower == kCurveNames[i]) return i;
  }
  return kLinear;
}

int32_t Easing::ParseMode(std::string_view name) {
  if (name.empty()) return kIn;
  const std::string lower = util::ToLower(name);
  for (int32_t i = 0; i < 4; ++i) {
    if (lower == kModeNames[i]) return i << 12;
  }
  return kIn;
}

int32_t Easing::Parse(std::string_view text) {
  std::string name;
  std::string mode;
  util::SplitBracket(text, name, mode, '[', ']');
  // The two parts use separate bits, so they can be joined with OR: quad[inout] becomes 0x2000 | 7
  // = 0x2007.
  return ParseMode(mode) | ParseCurve(name);
}

int32_t Easing::NextCurve(int32_t code) {
  const int32_t curve = code & kCurveMask;
  return (code & kModeMask) | ((curve + 1) % kCurveCount);
}

// Both steps turn a mode above outin into in.
int32_t Easing::NextMode(int32_t code) {
  const int32_t curve = code & kCurveMask;
  const int32_t mode = (code & kModeMask) >> 12;
  return mode > 3 ? curve | kIn : curve | (((mode + 1) % 4) << 12);
}

int32_t Easing::ReverseMode(int32_t code) {
  static constexpr int32_t kReversed[4] = {kOut, kIn, kOutIn, kInOut};
  const int32_t mode = (code & kModeMask) >> 12;
  return (code & kCurveMask) | (mode > 3 ? kIn : kReversed[mode]);
}

// ---------------------------------------------------------------------------

ValueCurve::ValueCurve() { samples_.fill(0.0f); }

void ValueCurve::AddKey(const Easing* easing, float value, float time) {
  // A time that is not a number stays so; the bake puts it first.
  if (time < 0.0f) time = 0.0f;
  else if (time > 1.0f) time = 1.0f;
  Key key;
  key.value = value;
  key.time = time;
  if (easing) {
    key.easing = easing->code;
    key.param1 = easing->param1;
    key.param2 = easing->param2;
  }
  keys_.push_back(key);
}

int32_t ValueCurve::Bake() {
  if (keys_.empty()) {
    Clear();
    return 0;
  }
  // Stable and total even with a time that is not a number (it goes first).
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
    // Two NaN times count as equal. Plain < would make NaN equal to every time and break the
    // strict ordering that std::stable_sort requires.
    if (std::isnan(a.time)) return !std::isnan(b.time);
    if (std::isnan(b.time)) return false;
    return a.time < b.time;
  });
  const float t0 = keys_.front().time;
  float span = keys_.back().time - t0;
  // A single key, or keys that share one time, would otherwise divide by zero below.
  if (span < 0.0001f) span = 1.0f;
  // The last key's value is the base that the intervals overwrite; with a single key no interval
  // follows and it fills the whole table.
  samples_.fill(keys_.back().value);
  for (size_t j = 0; j + 1 < keys_.size(); ++j) {
    const Key& a = keys_[j];
    const Key& b = keys_[j + 1];
    // Times are taken relative to the first and last key, so the keys stretch over the whole
    // table: with keys at 0.2, 0.45 and 0.7 the middle one lands on about sample 128.
    const int32_t e = SampleIndex((a.time - t0) / span);
    const int32_t h = SampleIndex((b.time - t0) / span);
    const float v = a.value;
    const float w = b.value;
    if (e < h) {
      const float n = static_cast<float>(h - e);
      // The end sample h is included, so the table has no gap between intervals; the next interval
      // starts on h and writes it again with its own first value.
      for (int32_t i = 0; i <= h - e; ++i) {
        const float f = static_cast<float>(i);
        samples_[e + i] = a.easing != 0 ? v + (w - v) * Easing::Evaluate(a.easing, f / n, a.param1, a.param2)
                                        : v + (w - v) / n * f;
      }
    } else if (e == h) {
      // Both keys fall on one sample. The earlier value is stored, and a later interval that
      // starts on the same sample replaces it, which makes a step in the curve.
      samples_[e] = v;
    }
  }
  return static_cast<int32_t>(keys_.size());
}

void ValueCurve::SetThreePoint(float a, float b, float c) {
  // Fixes the list at three keys whatever it held before, so the indexed writes below are in
  // range. They land on samples 0, 128 and 255.
  Reset(3);
  keys_[0] = Key{a, 0.0f, 0, 0.0f, 0.0f};
  keys_[1] = Key{b, 0.5f, 0, 0.0f, 0.0f};
  keys_[2] = Key{c, 1.0f, 0, 0.0f, 0.0f};
  Bake();
}

// A negative n counts as 0. Keys below n keep their contents, and the samples stay as they were
// until the next Bake.
void ValueCurve::Reset(int32_t n) { keys_.resize(static_cast<size_t>(std::max(n, 0))); }

void ValueCurve::Clear() {
  keys_.clear();
  samples_.fill(0.0f);
}

// Picks one sample without blending neighbours: 0.5 reads sample 128, 1 reads 255, and NaN reads
// 0.
float ValueCurve::GetValue(float t) const { return samples_[SampleIndex(t)]; }

float ValueCurve::GetSample(int32_t index) const { return samples_[std::clamp(index, 0, kSampleCount - 1)]; }

}  // namespace math

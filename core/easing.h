#pragma once
// Easing curves. An easing code names a shaping curve for a parameter running
// from 0 to 1 together with the way it is applied: bits 0-11 select the curve
// (0..10; any other value is linear), bits 12-15 the mode (in, out, inout,
// outin; any higher value is in). Data files write an easing as curve[mode],
// for example quad[inout]. Two float parameters travel with a code; only back
// and elastic read the first, nothing reads the second.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace math {

struct Easing {
  enum Curve : int32_t {
    kLinear = 0,
    kBack = 1,
    kBounce = 2,
    kCirc = 3,
    kCubic = 4,
    kElastic = 5,
    kExpo = 6,
    kQuad = 7,
    kQuart = 8,
    kQuint = 9,
    kSine = 10,
  };
  static constexpr int32_t kCurveCount = 11;
  static constexpr int32_t kCurveMask = 0x0FFF;
  static constexpr int32_t kModeMask = 0xF000;
  static constexpr int32_t kIn = 0x0000;
  static constexpr int32_t kOut = 0x1000;
  static constexpr int32_t kInOut = 0x2000;
  static constexpr int32_t kOutIn = 0x3000;

  // One easing as data carry it: the code and its two parameters.
  int32_t code = 0;
  float param1 = 0.0f;
  float param2 = 0.0f;

  // The eased value of t (clamped to [0, 1]); back and elastic leave [0, 1]
  // by their shape.
  static float Evaluate(int32_t code, float t, float p1, float p2);
  float Evaluate(float t) const { return Evaluate(code, t, param1, param2); }

  // curve name + opening + mode name + closing, e.g. quad[inout].
  static std::string GetName(int32_t code, std::string_view opening, std::string_view closing);
  // name[mode] to a code; names it does not know count as linear and in.
  static int32_t Parse(std::string_view text);
  static int32_t ParseCurve(std::string_view name);
  static int32_t ParseMode(std::string_view name);
  // The next curve (10 wraps to 0), mode kept.
  static int32_t NextCurve(int32_t code);
  // in -> out -> inout -> outin -> in, curve kept.
  static int32_t NextMode(int32_t code);
  // in and out swap, inout and outin swap, curve kept.
  static int32_t ReverseMode(int32_t code);
  // The name the sliding panels know it by.
  static int32_t Reverse(int32_t code) { return ReverseMode(code); }
};

// A list of keyed values with per-interval easings, baked into 256 samples so
// that effects read a value over a normalised time without evaluating curves.
class ValueCurve {
 public:
  static constexpr int32_t kSampleCount = 256;

  struct Key {
    float value = 0.0f;
    float time = 0.0f;      // 0..1
    int32_t easing = 0;     // from this key to the next; 0 = straight line
    float param1 = 0.0f;
    float param2 = 0.0f;
  };

  ValueCurve();

  // Appends a key; the time is clamped to [0, 1]. The easing comes from the
  // record (none: a straight line). Keys take effect at the next Bake.
  void AddKey(const Easing* easing, float value, float time);
  // Sorts the keys by time and fills the samples; returns the number of keys.
  int32_t Bake();
  // Three straight keys: a at 0, b at 0.5, c at 1, baked.
  void SetThreePoint(float a, float b, float c);
  // Resizes the key list to n keys, new keys all zero.
  void Reset(int32_t n);
  // No keys, every sample 0.
  void Clear();

  // The sample at index trunc(t * 256), clamped to 0..255.
  float GetValue(float t) const;
  float GetSample(int32_t index) const;
  const std::array<float, kSampleCount>& GetSamples() const { return samples_; }
  std::vector<Key>& Keys() { return keys_; }
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
  std::array<float, kSampleCount> samples_;
};

}  // namespace math

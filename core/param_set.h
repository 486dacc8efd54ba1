#pragma once
// num::ParamSet: the typed parameters of a short data string such as
// ⟨speed[2.5], pos[(1, 2)], name['a,b'], loop⟩. Each item is a name with an
// optional bracketed value: quoted text, a pair of numbers in parentheses, a
// number (float when it has a "." after its first character, else integer)
// or, without a value, a bare flag. The first occurrence of a name wins, and
// every read takes a default for an absent name or another type.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/named_set.h"

namespace num {

class ParamSet {
 public:
  enum Type : uint32_t {
    kText = 0,
    kNumber = 1,
    kPair = 2,
    kFlag = 3,
  };

  // How a number's integer value is made from its float value.
  enum Rounding : int32_t {
    kTruncate = 0,  // toward zero (also any value other than 1 and 2)
    kRoundHalfUp = 1,  // floor(x + 0.5)
    kRoundUp = 2,  // ceiling
  };

  struct ParamSetData {
    std::string name;
    uint32_t type = kFlag;
    std::string text;
    // A number always carries both its float and its integer value.
    float value = 0.0f;
    int32_t intValue = 0;
    float x = 0.0f;
    float y = 0.0f;
  };

  static constexpr std::string_view kDefaultSeparators = ",:|";
  static constexpr std::string_view kDefaultBrackets = "''[]()";

  explicit ParamSet(std::string_view text = {}, int32_t rounding = kTruncate);
  ParamSet(const ParamSet& other);
  ParamSet& operator=(const ParamSet& other);
  ~ParamSet();

  // Adds the items of the text; with clearFirst every entry goes first.
  void Parse(std::string_view text, bool clearFirst = false);
  // Parses keeping every value as text, without clearing.
  void ParseAsStrings(std::string_view text);

  std::string GetString(std::string_view name, std::string_view defaultValue = {}) const;
  float GetFloat(std::string_view name, float defaultValue = 0.0f) const;
  int32_t GetInt(std::string_view name, int32_t defaultValue = 0) const;
  // The (x, y) of a pair entry; false (outputs untouched) otherwise.
  bool GetPair(std::string_view name, float& x, float& y) const;
  // The pair as any vector type built from {x, y}, such as math::Vec2.
  template <class V>
  V GetVec2(std::string_view name, const V& defaultValue) const {
    float x, y;
    return GetPair(name, x, y) ? V{x, y} : defaultValue;
  }
  // True for a bare flag; the default for an absent name or another type.
  bool HasFlag(std::string_view name, bool defaultValue = false) const;

  // Each write is ignored when the name is already present.
  void SetString(std::string_view name, std::string_view text);
  void SetInt(std::string_view name, int32_t n);
  // The integer value follows the rounding rule; with overwrite an existing
  // number entry takes the new values.
  void SetFloat(std::string_view name, float x, bool overwrite = false);
  void SetVec2(std::string_view name, float x, float y);
  void SetFlag(std::string_view name);

  // Replaces everything but the strings-only switch with the other set's.
  void CopyFrom(const ParamSet& other);
  void Clear() { entries_.DeleteAll(); }

  int Count() const { return entries_.Count(); }
  bool Has(std::string_view name) const { return entries_.Contains(name); }
  // The entry of a name, or null.
  const ParamSetData* Find(std::string_view name) const { return entries_.Find(name); }
  // The entry at a position of the set's order, or null.
  const ParamSetData* GetAt(int index) const { return entries_.GetAt(index); }

  int32_t GetRounding() const { return rounding_; }
  void SetRounding(int32_t rounding) { rounding_ = rounding; }
  const std::string& GetSeparators() const { return separators_; }
  const std::string& GetBrackets() const { return brackets_; }

  // A float's integer value by the rounding rule, kept inside the 32-bit range.
  static int32_t RoundValue(float x, int32_t rounding);

 private:
  ParamSetData* Add(std::string_view name, uint32_t type);

  int32_t rounding_;
  std::string separators_;
  std::string brackets_;
  bool stringsOnly_ = false;
  NamedSet<ParamSetData*> entries_{true, true, false};
};

}  // namespace num

#pragma once
// Where a line of text may break. Japanese follows the kinsoku rules (no
// line starts with closing punctuation or small kana, none ends with an
// opening bracket, runs of one script stay together); every other language
// breaks between words and after hyphens.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

class RuleData {
 public:
  virtual ~RuleData() = default;
  // The last position p with start < p <= end before which the line may
  // break; end when none qualifies.
  virtual int32_t FindBreak(std::u16string_view text, int32_t start, int32_t end) const;
  // A position at or past the end of the text reads as a NUL character.
  virtual bool CanBreakBefore(std::u16string_view text, int32_t position) const = 0;
};

class Rule_GenericLatin : public RuleData {
 public:
  bool CanBreakBefore(std::u16string_view text, int32_t position) const override;
};

class Rule_KinsokuShori : public RuleData {
 public:
  Rule_KinsokuShori();
  bool CanBreakBefore(std::u16string_view text, int32_t position) const override;

 private:
  // Words that follow a kanji without a break before them.
  std::vector<std::u16string> exceptions_;
};

class Rules {
 public:
  static Rules& Instance();

  Rules() = default;
  virtual ~Rules() = default;
  Rules(const Rules&) = delete;
  Rules& operator=(const Rules&) = delete;

  // "japanese" (any case) takes the kinsoku rule, every other name the Latin one.
  void SetLanguage(const std::string& name);
  const std::string& GetLanguage() const { return language_; }
  // The rule's break, or end while no language has been set.
  int32_t FindBreak(std::u16string_view text, int32_t start, int32_t end) const;

 private:
  std::unique_ptr<RuleData> rule_;
  std::string language_;
};

// The wide-character letter test the Latin rule uses: the letters of the
// alphabetic scripts, kana, Hangul and the CJK ideographs.
bool IsLetter(char16_t c);

}  // namespace lang

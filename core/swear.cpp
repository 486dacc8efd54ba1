#include "core/swear.h"

#include <memory>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/utf.h"

namespace util {

namespace {

// A string, or an array of strings; elements that are not non-empty strings
// are skipped.
std::vector<std::u16string> ReadWordList(const script::LuaObject& field) {
  std::vector<std::u16string> words;
  auto add = [&words](const script::LuaObject& value) {
    if (!value.IsString()) return;
    const std::string text = value.ToString();
    if (!text.empty()) words.push_back(ToWide(text));
  };
  if (field.IsTable()) {
    const int count = field.CountEntries();
    for (int i = 1; i <= count; ++i) add(field.GetByIndex(i));
  } else {
    add(field);
  }
  return words;
}

bool SameLetter(char16_t a, char16_t b) {
  return a == b || CompareNoCaseW(std::u16string_view(&a, 1), std::u16string_view(&b, 1)) == 0;
}

// The pattern against text of the same length: without regard to case, "?"
// in the pattern matching any character.
bool MatchesAt(std::u16string_view pattern, std::u16string_view text) {
  if (pattern.size() != text.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != u'?' && !SameLetter(pattern[i], text[i])) return false;
  return true;
}

bool MatchesWord(const std::u16string& word, std::u16string_view candidate) {
  if (MatchesAt(word, candidate)) return true;
  return word.size() + 1 == candidate.size() && MatchesAt(word, candidate.substr(0, word.size())) &&
         SameLetter(u's', candidate.back());
}

// Replaces every occurrence of pattern, searching on behind each inserted
// replacement.
void ReplaceSubstrings(std::u16string& out, const std::u16string& pattern, const std::u16string& replacement) {
  if (pattern.empty()) return;
  size_t from = 0;
  while (from + pattern.size() <= out.size()) {
    size_t at = from;
    while (at + pattern.size() <= out.size() &&
           !MatchesAt(pattern, std::u16string_view(out).substr(at, pattern.size())))
      ++at;
    if (at + pattern.size() > out.size()) break;
    out.replace(at, pattern.size(), replacement);
    from = at + replacement.size();
  }
}

}  // namespace

SwearFilter& SwearFilter::Instance() {
  static SwearFilter instance;
  static const bool loaded = instance.Load(kDefaultFile);
  (void)loaded;
  return instance;
}

bool SwearFilter::Load(const std::string& fileName) {
  const script::OwnedLuaState state = script::LoadDataScript(fileName);
  if (!state) {
    LOG(MSG_ERROR) << "Unable to load swear words " << fileName << "!";
    return false;
  }
  const script::LuaObject table = script::GetGlobal(state.get(), "Swear");
  if (!table.IsTable()) return true;
  for (int i = 1; i <= table.CountEntries(); ++i) {
    const script::LuaObject entry = table.GetByIndex(i);
    if (!entry.IsTable()) continue;
    Rule rule;
    rule.words = ReadWordList(script::GetField(entry, "From"));
    rule.substrings = ReadWordList(script::GetField(entry, "FromSubstr"));
    rule.replacement = ToWide(script::ReadString(entry, "To", "-"));
    // A rule without words is dropped, so the next one takes its place.
    if (!rule.words.empty()) rules_.push_back(std::move(rule));
  }
  return true;
}

void SwearFilter::Filter(std::u16string_view text, std::u16string& out, bool complete) const {
  out.assign(text);
  const Rule* ruleA = rules_.size() > 0 ? &rules_[0] : nullptr;
  const Rule* ruleB = rules_.size() > 1 ? &rules_[1] : nullptr;
  if (!ruleA) return;

  // Whole words, split at blanks.
  size_t start = 0;
  for (;;) {
    const size_t blank = out.find(u' ', start);
    const size_t end = blank != std::u16string::npos ? blank : (complete ? out.size() : start);
    bool replaced = false;
    if (end - start >= 2) {
      const std::u16string_view word = std::u16string_view(out).substr(start, end - start);
      for (const std::u16string& w : ruleA->words) {
        if (MatchesWord(w, word)) {
          out.replace(start, end - start, ruleA->replacement);
          replaced = true;
          break;
        }
      }
    }
    if (blank == std::u16string::npos) break;
    // Behind the replacement, so that a replacement holding a listed word is
    // not filtered again and again.
    start = replaced ? start + std::max<size_t>(1, ruleA->replacement.size()) : blank + 1;
  }

  for (const std::u16string& s : ruleA->substrings) ReplaceSubstrings(out, s, ruleA->replacement);
  if (ruleB) {
    for (const std::u16string& w : ruleB->words) ReplaceSubstrings(out, w, ruleB->replacement);
  }
}

}  // namespace util

#pragma once
// Cross-checks the game flags (keywords) the design tables set against those
// they test: a keyword tested but set nowhere, tested for a higher level than
// any place sets, or listed in the keyword table and mentioned nowhere. The
// whole check runs in the constructor; nothing but log lines is written.

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace hom {

// The table-driven reader of action lists: which parameter of which action
// sets keywords, tests them or holds a nested action list.
class KeywordCheckActionParser {
 public:
  enum Role : int32_t { kIgnored = 0, kSets = 1, kTests = 2, kNested = 3 };
  struct ActionParserInfo {
    std::string keyword;
    int32_t roles[3] = {kIgnored, kIgnored, kIgnored};
  };
  struct TestedActionInfo {
    std::string text;
  };

  static KeywordCheckActionParser& Instance();
  ~KeywordCheckActionParser();

  // Appends the keyword lists the action list sets and tests; a start walk
  // forgets the entries followed before, so that every top-level list
  // follows a self-naming group once.
  void Parse(const std::string& text, std::vector<std::string>& setLists, std::vector<std::string>& testedLists,
             bool startWalk);
  const ActionParserInfo* FindAction(const std::string& keyword) const { return actions_.Find(keyword); }

 private:
  KeywordCheckActionParser();
  void AddAction(const char* keyword, int32_t first, int32_t second, int32_t third);

  num::NamedSet<ActionParserInfo*> actions_{true, true, false};
  num::NamedSet<TestedActionInfo*> visited_{true, true, false};
  // A bound on one walk's depth, so that absurd data cannot exhaust the stack.
  int32_t depth_ = 0;
};

class HOMKeywordsCheck {
 public:
  struct KeywordCheckInfo {
    std::string name;
    int32_t level = 0;
  };
  struct KeywordTestInfo {
    std::string name;
    int32_t level = 0;
  };
  struct Error {
    std::string keyword;
    std::string message;
  };

  HOMKeywordsCheck();
  ~HOMKeywordsCheck();
  HOMKeywordsCheck(const HOMKeywordsCheck&) = delete;
  HOMKeywordsCheck& operator=(const HOMKeywordsCheck&) = delete;

  // Logs and empties the errors; the number logged.
  int32_t LogErrors(bool badData);

  const std::vector<Error>& GetErrors() const { return errors_; }
  // The level a keyword is set to, 0 when nothing sets it.
  int32_t GetSetLevel(const std::string& name) const;
  // The names of the keywords the data sets, in the order first set.
  std::vector<std::string> GetSetNames() const;
  // The highest level a keyword is tested for, 0 when nothing tests it.
  int32_t GetTestedLevel(const std::string& name) const;

  // The steps of the check (tests call them alone).
  void ScanActionList(const std::string& text);
  void RecordSet(const std::string& text);
  void RecordTested(const std::string& text);
  void CompareKeywords();

 private:
  void RunChecks();
  void ScanTables();

  std::vector<Error> errors_;
  num::NamedSet<KeywordCheckInfo*> set_{true, true, false};
  num::NamedSet<KeywordTestInfo*> tested_{true, true, false};
  std::vector<KeywordTestInfo*> testedOrder_;
};

}  // namespace hom

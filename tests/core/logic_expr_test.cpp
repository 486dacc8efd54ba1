#include "core/logic_expr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Term values by left operand; every call is written down as
// ⟨left⟩ or ⟨left op right⟩ so the tests see what was evaluated.
struct Terms {
  std::map<std::string, int> values;
  std::vector<std::string> calls;
};

int Lookup(const std::string& left, int op, const std::string& right, void* user) {
  Terms& terms = *static_cast<Terms*>(user);
  terms.calls.push_back(op == util::kLogicBare ? left : left + " " + std::to_string(op) + " " + right);
  const auto it = terms.values.find(left);
  return it == terms.values.end() ? 1 : it->second;
}

struct Case {
  std::string expression;
  std::map<std::string, int> values;
  int result;
  std::vector<std::string> calls;
};

void Check(const Case& c, std::string_view substitutions = "^|") {
  Terms terms{c.values, {}};
  EXPECT_EQ(util::EvaluateLogic(c.expression, Lookup, &terms, substitutions), c.result) << "⟨" << c.expression << "⟩";
  EXPECT_EQ(terms.calls, c.calls) << "⟨" << c.expression << "⟩";
}

TEST(LogicExpr, CombinesLeftToRightWithShortCircuit) {
  const Case cases[] = {
      {"a&b", {{"a", 1}, {"b", 1}}, 1, {"a", "b"}},
      {"a&b", {{"a", 0}}, 0, {"a"}},
      {"a|b", {{"a", 1}}, 1, {"a"}},
      {"a|b", {{"a", 0}, {"b", 1}}, 1, {"a", "b"}},
      {"a&!b|c", {{"a", 0}, {"c", 1}}, 1, {"a", "c"}},
      {"a&!b|c", {{"a", 0}, {"c", 0}}, 0, {"a", "c"}},
      {"!a&b", {{"a", 1}}, 0, {"a"}},
      // No precedence: a|b&c is (a|b)&c.
      {"a|b&c", {{"a", 1}, {"c", 0}}, 0, {"a", "c"}},
      {"a|b&c", {{"a", 1}, {"c", 1}}, 1, {"a", "c"}},
      {" a & !b ", {{"a", 1}, {"b", 0}}, 1, {"a", "b"}},
      {"a !b", {{"b", 0}}, 1, {"b"}},  // a negation drops the text before it
  };
  for (const Case& c : cases) Check(c);
}

TEST(LogicExpr, NegationAndGroups) {
  const Case cases[] = {
      {"!a", {{"a", 1}}, 0, {"a"}},
      {"!a", {{"a", 0}}, 1, {"a"}},
      {"!(a|b)", {{"a", 0}, {"b", 0}}, 1, {"a", "b"}},
      {"c&(a|b)", {{"c", 1}, {"a", 0}, {"b", 1}}, 1, {"c", "a", "b"}},
      {"c&(a|b)", {{"c", 0}}, 0, {"c"}},  // the group is skipped whole
      {"c&!(a|b)", {{"c", 0}, {"d", 1}}, 0, {"c"}},
      {"c|(a&b)", {{"c", 1}}, 1, {"c"}},
      {"((a))", {{"a", 1}}, 1, {"a"}},
      {"(a&(b))", {{"a", 0}}, 0, {"a"}},
      {"a | ( b )", {{"a", 0}, {"b", 1}}, 1, {"a", "b"}},
      {"((a) )", {{"a", 1}}, 1, {"a"}},  // an empty term after a group's ")" is ignored
      {"x&(a|(b&c))", {{"x", 1}, {"a", 0}, {"b", 1}, {"c", 0}}, 0, {"x", "a", "b", "c"}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(LogicExpr, SplitsTermsAtTheirFirstComparison) {
  const Case cases[] = {
      {"lvl>=2", {}, 1, {"lvl 4 2"}},
      {"x != y", {}, 1, {"x 6 y"}},
      {"a=3", {}, 1, {"a 1 3"}},
      {"a>3", {}, 1, {"a 2 3"}},
      {"a< 3", {}, 1, {"a 3 3"}},
      {"a <=3", {}, 1, {"a 5 3"}},
      {"a=b=c", {}, 1, {"a 1 b=c"}},
      {"=5", {}, 1, {"=5 1 5"}},                       // no left side: the whole term is the left operand
      {"key[1&2]", {}, 1, {"key[1&2]"}},               // brackets hold operators
      {"k{a|(b)}&c", {{"k{a|(b)}", 0}}, 0, {"k{a|(b)}"}},
      {"key[a=b]", {}, 1, {"key[a 1 b]"}},             // a comparison inside brackets still splits
      {"a^b", {{"a", 0}, {"b", 1}}, 1, {"a", "b"}},     // "^" means "|"
  };
  for (const Case& c : cases) Check(c);

  // Without the substitution "^" is an ordinary character.
  Check({"a^b", {}, 1, {"a^b"}}, "");
  // Substitution pairs apply in order; an odd last character is ignored.
  Check({"a+b", {{"a", 0}}, 0, {"a"}}, "+&x");
}

TEST(LogicExpr, SyntaxErrors) {
  const Case cases[] = {
      {"", {}, -1, {}},
      {"   ", {}, -1, {}},
      {"!!a", {}, -1, {}},
      {"a!", {}, -1, {}},
      {"&a", {}, -1, {}},
      {"a&&b", {{"a", 1}}, -1, {"a"}},
      {"a&&b", {{"a", 0}}, -1, {"a"}},
      {"a& ", {{"a", 1}}, -1, {"a"}},
      // An operator with its term missing, whatever the term before it gave.
      {"a&", {{"a", 1}}, -1, {"a"}},
      {"a&", {{"a", 0}}, -1, {"a"}},
      {"a|", {{"a", 1}}, -1, {"a"}},
      {"(a&)", {{"a", 1}}, -1, {"a"}},
      {"(a|)", {{"a", 1}}, -1, {"a"}},
      {"c&(a|b)|", {{"c", 1}, {"a", 1}}, -1, {"c", "a"}},
      {"(a|b)&c", {{"a", 1}}, -1, {"a"}},  // after a group only the end or a ")" may follow
      {"()", {}, -1, {}},
      {"a)", {{"a", 1}}, -1, {}},
      {"(a", {{"a", 1}}, -1, {}},
      {"a&(", {{"a", 1}}, -1, {"a"}},
      {"a&(b", {{"a", 0}}, -1, {"a"}},  // a skipped group without its ")"
      {"a[", {}, -1, {}},
      {"a[b", {}, -1, {}},
      {"a{b]", {}, -1, {}},
      {"k[a!b]", {}, -1, {}},  // a lone "!" inside brackets
      {"a=", {}, -1, {}},
      {"a >= ", {}, 1, {"a 4 "}},  // the right side is only trimmed after the check
  };
  for (const Case& c : cases) Check(c);

  Terms terms;
  EXPECT_EQ(util::EvaluateLogic("a", nullptr, &terms, ""), -1);
  EXPECT_EQ(util::EvaluateLogic(std::string(100000, '(') + "a", Lookup, &terms, ""), -1);
}

TEST(LogicExpr, CallbackResultsOtherThanTrueAndFalse) {
  const Case cases[] = {
      {"a", {{"a", 5}}, 5, {"a"}},                     // passes through without an operator
      {"!a", {{"a", 5}}, 5, {"a"}},                    // and is not negated
      {"a&b", {{"a", 5}, {"b", 1}}, 0, {"a", "b"}},    // counts as false under "&"
      {"a|b", {{"a", 5}, {"b", 0}}, 0, {"a", "b"}},    // and under "|"
      {"a|b", {{"a", -1}}, -1, {"a"}},                 // an error ends the evaluation
      {"b|(a)", {{"b", 0}, {"a", -1}}, -1, {"b", "a"}},
      {"a", {{"a", 2}}, -1, {"a"}},                    // no value is an empty term
      // Before ")" it is ignored, so the group has no value either and passes
      // that on; only a group with nothing inside is an error.
      {"(a)", {{"a", 2}}, 2, {"a"}},
      {"x&(a)", {{"x", 1}, {"a", 2}}, 0, {"x", "a"}},
      {"x|(a)", {{"x", 0}, {"a", 2}}, 0, {"x", "a"}},
      {"!(a)", {{"a", 2}}, 2, {"a"}},
      {"( )", {}, -1, {}},
      {"(a|b)", {{"a", 2}}, -1, {"a"}},
      {"(b|a)", {{"b", 0}, {"a", 2}}, 0, {"b", "a"}},  // ignored directly before ")"
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace

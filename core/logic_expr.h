#pragma once
// Conditions written in the game's data as short logic expressions, such as
// ⟨key1>=2 & !key2⟩. Terms are combined with "!", "&", "|" and parentheses,
// strictly left to right and without precedence (⟨a|b&c⟩ is (a|b)&c), with
// short-circuiting. What a term means is up to the caller's callback.

#include <string>
#include <string_view>

namespace util {

// Results of an evaluation, a group or a term.
constexpr int kLogicFalse = 0;
constexpr int kLogicTrue = 1;
constexpr int kLogicNoValue = 2;
constexpr int kLogicError = -1;

// Comparison operator codes handed to the callback.
enum LogicOperator : int {
  kLogicBare = 0,  // the term is a bare operand
  kLogicEqual = 1,  // =
  kLogicGreater = 2,  // >
  kLogicLess = 3,  // <
  kLogicGreaterEqual = 4,  // >=
  kLogicLessEqual = 5,  // <=
  kLogicNotEqual = 6,  // !=
};

// Answers 1 true, 0 false or -1 error for one term, split at its first
// comparison operator into trimmed left and right operands.
using LogicCallback = int (*)(const std::string& left, int op, const std::string& right, void* user);

// substitutions is read two characters at a time as (from, to): every from
// character of the expression becomes to before parsing (the game passes
// "^|", so "^" means "or"). Answers 1, 0, -1 for a syntax error (also for an
// empty expression, no callback, or an operator without a term after it, as
// in ⟨a&⟩), 2 when nothing was evaluated, or a callback's other result passed
// through.
int EvaluateLogic(std::string_view expression, LogicCallback callback, void* user, std::string_view substitutions);

}  // namespace util

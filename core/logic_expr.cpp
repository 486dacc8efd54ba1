#include "core/logic_expr.h"

#include "core/string_util.h"

namespace util {

namespace {

// Deeper nesting than any condition needs; it keeps hostile data from
// exhausting the stack.
constexpr int kMaxGroupDepth = 200;

int Negate(int v) {
  if (v == kLogicTrue) return kLogicFalse;
  if (v == kLogicFalse) return kLogicTrue;
  return v;
}

int Combine(int result, char op, int v) {
  if (op == '&') return (result == kLogicTrue && v == kLogicTrue) ? kLogicTrue : kLogicFalse;
  if (op == '|') return (result == kLogicTrue || v == kLogicTrue) ? kLogicTrue : kLogicFalse;
  return v;
}

// The result so far already decides the level, so the next term is not valued.
bool ShortCircuits(int result, char op) {
  return (result == kLogicFalse && op == '&') || (result == kLogicTrue && op == '|');
}

class Evaluator {
 public:
  Evaluator(const std::string& text, LogicCallback callback, void* user)
      : s_(text), callback_(callback), user_(user) {}

  // Evaluates one level from i: the whole text, or a group after its "(".
  // A group returns with i behind its ")".
  int Level(size_t& i, bool inGroup, int depth) {
    const size_t n = s_.size();
    int result = kLogicNoValue;
    char op = 0;
    bool negate = false;

    while (i < n) {
      size_t termBegin = i;
      int square = 0, curly = 0;
      bool wasGroup = false;

      for (; i < n; ) {
        const char c = s_[i];
        if (square > 0 || curly > 0) {
          // Inside brackets every character belongs to the term.
          if (c == '[') ++square;
          else if (c == ']' && square > 0) --square;
          else if (c == '{') ++curly;
          else if (c == '}' && curly > 0) --curly;
          ++i;
          continue;
        }
        if (c == '[' || c == '{') {
          if (i == n - 1) return kLogicError;
          (c == '[' ? square : curly)++;
          ++i;
          continue;
        }
        if (c == '!') {
          if (i + 1 < n && s_[i + 1] == '=') {  // the "!=" operator belongs to the term
            i += 2;
            continue;
          }
          if (negate || i == n - 1) return kLogicError;
          negate = true;
          termBegin = ++i;  // a negation starts the term anew
          continue;
        }
        if (c == '(') {
          if (i == n - 1) return kLogicError;
          if (ShortCircuits(result, op)) {
            if (!SkipGroup(i)) return kLogicError;
          } else {
            if (depth >= kMaxGroupDepth) return kLogicError;
            const size_t open = i++;
            int v = Level(i, true, depth + 1);
            if (v == kLogicError) return kLogicError;
            // A group with nothing inside is an error; one whose terms had no
            // value passes "no value" on like a term.
            if (v == kLogicNoValue && TrimView(std::string_view(s_).substr(open + 1, i - open - 2)).empty())
              return kLogicError;
            if (negate) v = Negate(v);
            result = Combine(result, op, v);
          }
          negate = false;
          op = 0;
          wasGroup = true;
          break;
        }
        if (c == '&' || c == '|' || c == ')') break;
        ++i;
      }
      // After a group the text may only end or close the enclosing group: an
      // operator there starts an empty term, which is an error.
      if (wasGroup) continue;
      if (square > 0 || curly > 0) return kLogicError;

      const bool atEnd = i == n;
      const char end = atEnd ? 0 : s_[i];
      if (atEnd && inGroup) return kLogicError;
      if (end == ')' && !inGroup) return kLogicError;

      const bool blank = TrimView(std::string_view(s_).substr(termBegin, i - termBegin)).empty();
      // An operator with no term after it ("a&", "(a|)") is a term missing
      // from the condition, not a harmless end.
      if (blank && op != 0) return kLogicError;
      if (ShortCircuits(result, op)) {
        negate = false;  // the negation goes with the skipped term
      } else {
        int v = blank ? kLogicNoValue : Term(termBegin, i);
        if (v == kLogicError) return kLogicError;
        if (v == kLogicNoValue) {
          // An empty term is ignored only directly before a ")" (the one
          // that follows a group's own ")").
          if (end != ')') return kLogicError;
        } else {
          if (negate) v = Negate(v);
          negate = false;
          result = Combine(result, op, v);
        }
      }
      if (atEnd) return result;
      ++i;
      if (end == ')') return result;
      op = end;
    }
    // The text ended right after an operator: its term is missing.
    if (op != 0) return kLogicError;
    return inGroup ? kLogicError : result;
  }

 private:
  // Moves i from a "(" to behind its matching ")"; false when there is none.
  bool SkipGroup(size_t& i) {
    int parens = 0, square = 0, curly = 0;
    for (size_t k = i; k < s_.size(); ++k) {
      const char c = s_[k];
      if (c == '[') ++square;
      else if (c == ']' && square > 0) --square;
      else if (c == '{') ++curly;
      else if (c == '}' && curly > 0) --curly;
      else if (square > 0 || curly > 0) continue;
      else if (c == '(') ++parens;
      else if (c == ')' && --parens == 0) {
        i = k + 1;
        return true;
      }
    }
    return false;
  }

  // Splits the term at its first comparison operator and asks the callback.
  int Term(size_t begin, size_t end) {
    int code = kLogicBare;
    size_t opPos = end, opLen = 0;
    for (size_t k = begin; k < end; ++k) {
      const char c = s_[k];
      const bool nextIsEqual = k + 1 < end && s_[k + 1] == '=';
      if (c == '=') {
        code = kLogicEqual;
        opLen = 1;
      } else if (c == '>') {
        code = nextIsEqual ? kLogicGreaterEqual : kLogicGreater;
        opLen = nextIsEqual ? 2 : 1;
      } else if (c == '<') {
        code = nextIsEqual ? kLogicLessEqual : kLogicLess;
        opLen = nextIsEqual ? 2 : 1;
      } else if (c == '!') {
        if (!nextIsEqual) return kLogicError;  // a lone "!" inside brackets
        code = kLogicNotEqual;
        opLen = 2;
      } else {
        continue;
      }
      opPos = k;
      break;
    }

    const std::string_view text(s_);
    std::string_view left = text.substr(begin, end - begin);
    std::string_view right;
    if (opLen > 0) {
      right = text.substr(opPos + opLen, end - opPos - opLen);
      if (right.empty()) return kLogicError;
      // A term that starts with its operator keeps the whole text as its left operand.
      if (opPos > begin) left = text.substr(begin, opPos - begin);
    }
    left = TrimView(left);
    right = TrimView(right);
    if (left.empty()) return kLogicNoValue;
    return callback_(std::string(left), code, std::string(right), user_);
  }

  const std::string& s_;
  LogicCallback callback_;
  void* user_;
};

}  // namespace

int EvaluateLogic(std::string_view expression, LogicCallback callback, void* user, std::string_view substitutions) {
  if (expression.empty() || callback == nullptr) return kLogicError;
  std::string text(expression);
  for (size_t p = 0; p + 1 < substitutions.size(); p += 2) {
    const char from = substitutions[p], to = substitutions[p + 1];
    for (char& c : text)
      if (c == from) c = to;
  }
  Evaluator evaluator(text, callback, user);
  size_t i = 0;
  return evaluator.Level(i, false, 0);
}

}  // namespace util

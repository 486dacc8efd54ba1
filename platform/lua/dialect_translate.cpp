// The dialect's translation: a recursive-descent parser of Lua 5.1 (the
// interpreter's own grammar, operator priorities and syntax messages) that
// notes where the dialect needs plain Lua, then one pass that copies the
// source with those edits. Edits never add or remove a line break, so every
// line the interpreter reports is the line the author wrote.
//
//   a & b        ->  __pz_band(a , b)           (likewise |, ^^, <<, >>)
//                    A text that uses the operators becomes a maker: its
//                    first line opens with
//                      local __pz_bor, ... = ... return function(...)
//                    and its last token is followed by " end", so the
//                    helpers reach the chunk as upvalues, whatever its
//                    environment; their names are ones the text does not
//                    use (__pz1_band, ... when it uses __pz_band).
//   while/for loops with `continue`: the body runs inside
//                    `repeat ... until true`; `continue` leaves that block
//                    with `break`, and a real `break` sets a flag that
//                    leaves the loop after it.
//   repeat loops with `continue`: the body's statements between its own
//                    local declarations are wrapped and skipped the same
//                    way, so that the locals stay in scope for `until`;
//                    a declaration after a `continue` leaves its names nil.

#include <algorithm>
#include <cstring>

#include "platform/lua/dialect.h"

namespace platform::lua::dialect {

namespace {

// The interpreter's own limit on nested blocks and expressions (counted
// where it counts them); it also bounds this parser's stack.
constexpr int kMaxDepth = 200;

constexpr char kSkipFlag[] = "__pz_skip";
constexpr char kBreakFlag[] = "__pz_break";
constexpr char kTempPrefix[] = "__pz_t";

struct Priority {
  uint8_t left = 0;
  uint8_t right = 0;
};

// Lua 5.1's priorities with the dialect's operators placed where later Lua
// versions put them: above comparison, below concatenation and arithmetic.
struct PriorityTable {
  Priority entries[kTokenTypeCount] = {};
  constexpr PriorityTable() {
    Set(kOr, 1, 1);
    Set(kAnd, 2, 2);
    for (uint16_t t : {uint16_t('<'), uint16_t('>'), uint16_t(kLe), uint16_t(kGe), uint16_t(kNe), uint16_t(kEq)}) {
      Set(t, 3, 3);
    }
    Set(kBor, 4, 4);
    Set(kBxor, 5, 5);
    Set(kBand, 6, 6);
    Set(kShl, 7, 7);
    Set(kShr, 7, 7);
    Set(kConcat, 9, 8);  // right associative
    Set('+', 10, 10);
    Set('-', 10, 10);
    Set('*', 11, 11);
    Set('/', 11, 11);
    Set('%', 11, 11);
    Set('^', 14, 13);  // right associative
  }
  constexpr void Set(uint16_t type, uint8_t left, uint8_t right) { entries[type] = Priority{left, right}; }
};

constexpr PriorityTable kPriorities;
constexpr int kUnaryPriority = 12;

// The operator's place in the helpers' binding order (kOperatorNames).
int OperatorIndex(uint16_t type) {
  switch (type) {
    case kBor:
      return 0;
    case kBxor:
      return 1;
    case kBand:
      return 2;
    case kShl:
      return 3;
    default:
      return 4;
  }
}

// What the interpreter calls a token in its messages.
std::string TokenName(uint16_t type) {
  switch (type) {
    case kEos:
      return "<eof>";
    case kName:
      return "<name>";
    case kNumber:
      return "<number>";
    case kString:
      return "<string>";
    case kConcat:
      return "..";
    case kDots:
      return "...";
    case kEq:
      return "==";
    case kGe:
      return ">=";
    case kLe:
      return "<=";
    case kNe:
      return "~=";
    case kShl:
      return "<<";
    case kShr:
      return ">>";
    case kBxor:
      return "^^";
    case kBand:
      return "&";
    case kBor:
      return "|";
    default:
      break;
  }
  if (type >= kAnd && type <= kWhile) {
    static const char* const kWords[] = {"and", "break", "do",   "else",   "elseif", "end",   "false",
                                         "for", "function", "if", "in",    "local",  "nil",   "not",
                                         "or",  "repeat", "return", "then", "true",  "until", "while"};
    return kWords[type - kAnd];
  }
  if (type < 0x20 || type == 0x7F) return "char(" + std::to_string(type) + ")";
  return std::string(1, static_cast<char>(type));
}

struct SyntaxFault {
  std::string message;
  uint32_t line;
  uint32_t token;
  bool ofDialect = false;  // a fault only the dialect has
};

enum class Edit : uint8_t { kAfter, kBefore, kReplace };

// One change to the source: text put after or before a token, or in place
// of one.
struct Change {
  uint32_t pos;
  uint32_t removed;  // bytes of source replaced
  uint32_t seq;
  Edit kind;
  uint32_t textBegin;
  uint32_t textLength;
};

enum class ExpKind : uint8_t { kVariable, kCall, kOther };

enum class LoopKind : uint8_t { kWhileOrFor, kRepeat, kFunction };

struct Loop {
  LoopKind kind;
  bool hasContinue = false;
  uint32_t jumpsBegin = 0;
  uint32_t statementsBegin = 0;
  int32_t statement = -1;  // the body statement being read (repeat loops)
};

// A `break` or `continue` of a loop.
struct Jump {
  uint32_t token;
  int32_t statement;
  bool isContinue;
};

// One statement of a repeat loop's body.
struct BodyStatement {
  uint32_t first;
  uint32_t last;
};

class Translator {
 public:
  Translator(std::string_view source, const std::vector<Token>& tokens) : src_(source), t_(tokens) {
    ChooseHelperNames();
  }

  // Throws SyntaxFault.
  void Parse() {
    Block(-1);
    if (Type() != kEos) SyntaxError("'<eof>' expected");
  }

  bool UsedContinue() const { return continues_ > 0; }
  bool UsedOperators() const { return operators_ > 0; }
  bool HasChanges() const { return !changes_.empty(); }
  void Emit(std::string& out);

 private:
  // Names for the helpers that no name of the text equals, so that neither
  // a local nor a global of the text can stand in for one.
  void ChooseHelperNames();
  // The maker's head before the first token and its end after the last.
  void BindHelpers();

  // ---------------------------------------------------------------- tokens
  uint16_t Type() const { return t_[i_].type; }
  uint16_t TypeAt(uint32_t index) const { return t_[index].type; }
  void Next() {
    if (t_[i_].type != kEos) ++i_;
  }
  bool TestNext(uint16_t type) {
    if (Type() != type) return false;
    Next();
    return true;
  }
  std::string_view Text(uint32_t index) const {
    const Token& token = t_[index];
    return src_.substr(token.begin, token.end - token.begin);
  }

  [[noreturn]] void SyntaxError(const std::string& message) const {
    const Token& token = t_[i_];
    std::string near;
    if (token.type == kName || token.type == kNumber || token.type == kString) {
      near.assign(Text(i_));
    } else {
      near = TokenName(token.type);
    }
    throw SyntaxFault{message + " near '" + near + "'", token.line, i_};
  }
  [[noreturn]] void ErrorExpected(uint16_t type) const {
    // Built by appending: GCC 12 warns (-Wrestrict, wrongly) on a literal
    // put before a temporary string.
    std::string message = "'";
    message += TokenName(type);
    message += "' expected";
    SyntaxError(message);
  }
  void CheckNext(uint16_t type) {
    if (Type() != type) ErrorExpected(type);
    Next();
  }
  void CheckName() { CheckNext(kName); }
  void CheckMatch(uint16_t what, uint16_t who, uint32_t line) {
    if (TestNext(what)) return;
    if (line == t_[i_].line) ErrorExpected(what);
    SyntaxError("'" + TokenName(what) + "' expected (to close '" + TokenName(who) + "' at line " +
                std::to_string(line) + ")");
  }
  static bool BlockFollow(uint16_t type) {
    return type == kElse || type == kElseif || type == kEnd || type == kUntil || type == kEos;
  }

  void Enter() {
    if (++depth_ > kMaxDepth) {
      throw SyntaxFault{"chunk has too many syntax levels", t_[i_].line, i_};
    }
  }
  void Leave() { --depth_; }

  // ---------------------------------------------------------------- edits
  uint32_t AddText(std::string_view text) {
    const auto begin = static_cast<uint32_t>(pool_.size());
    pool_.append(text);
    return begin;
  }
  void Insert(Edit kind, uint32_t pos, std::string_view text) {
    changes_.push_back(Change{pos, 0, seq_++, kind, AddText(text), static_cast<uint32_t>(text.size())});
  }
  void InsertBefore(uint32_t token, std::string_view text) { Insert(Edit::kBefore, t_[token].begin, text); }
  void InsertAfter(uint32_t token, std::string_view text) { Insert(Edit::kAfter, t_[token].end, text); }
  void Replace(uint32_t token, std::string_view text) {
    const Token& tk = t_[token];
    changes_.push_back(
        Change{tk.begin, tk.end - tk.begin, seq_++, Edit::kReplace, AddText(text), static_cast<uint32_t>(text.size())});
  }

  // ---------------------------------------------------------------- loops
  size_t PushLoop(LoopKind kind) {
    Loop loop;
    loop.kind = kind;
    loop.jumpsBegin = static_cast<uint32_t>(jumps_.size());
    loop.statementsBegin = static_cast<uint32_t>(statements_.size());
    loops_.push_back(loop);
    return loops_.size() - 1;
  }
  void PopLoop(size_t index) {
    jumps_.resize(loops_[index].jumpsBegin);
    statements_.resize(loops_[index].statementsBegin);
    loops_.pop_back();
  }

  void RecordJump(bool isContinue) {
    if (loops_.empty() || loops_.back().kind == LoopKind::kFunction) {
      if (!isContinue) return;  // the interpreter reports a stray break itself
      throw SyntaxFault{"no loop to continue", t_[i_].line, i_, true};
    }
    Loop& loop = loops_.back();
    jumps_.push_back(Jump{i_, loop.statement, isContinue});
    if (isContinue) {
      loop.hasContinue = true;
      ++continues_;
    }
  }

  void FinishWhileOrFor(size_t index, uint32_t doToken, uint32_t endToken);
  void FinishRepeat(size_t index, uint32_t repeatToken);
  void GuardLocal(const BodyStatement& statement);

  // ------------------------------------------------------------ statements
  void Block(int bodyOf);
  bool Statement();
  bool IsContinueStatement() const;
  void IfStat(uint32_t line);
  void WhileStat(uint32_t line);
  void ForStat(uint32_t line);
  void RepeatStat(uint32_t line);
  void FunctionStat(uint32_t line);
  void ExprStat();

  // ----------------------------------------------------------- expressions
  void Expr() { Subexpr(0); }
  void ExpList() {
    Expr();
    while (TestNext(',')) Expr();
  }
  void Subexpr(int limit);
  void SimpleExp();
  ExpKind PrimaryExp();
  void FuncArgs();
  void Constructor();
  void Body(uint32_t line);
  void OperatorFound(uint16_t op, uint32_t leftFirst, uint32_t opToken, uint32_t rightLast);

  std::string_view src_;
  const std::vector<Token>& t_;
  uint32_t i_ = 0;
  int depth_ = 0;
  int continues_ = 0;
  int operators_ = 0;
  // Function bodies the parser is inside; the chunk's own level is 0.
  int functionDepth_ = 0;
  // The chunk's own level uses '...'.
  bool chunkVarargs_ = false;
  std::string helperNames_[kOperatorCount];
  // Statements that end right before a statement opening with '(' (no ';'
  // between): their last tokens.
  std::vector<uint32_t> beforeParenthesis_;

  std::vector<Loop> loops_;
  std::vector<Jump> jumps_;
  std::vector<BodyStatement> statements_;

  std::vector<Change> changes_;
  std::string pool_;
  uint32_t seq_ = 0;
};

// ------------------------------------------------------------------ statements

void Translator::Block(int bodyOf) {
  Enter();
  bool last = false;
  bool first = true;
  while (!last && !BlockFollow(Type())) {
    if (Type() == '(' && !first && TypeAt(i_ - 1) != ';') beforeParenthesis_.push_back(i_ - 1);
    first = false;
    if (bodyOf >= 0) {
      loops_[bodyOf].statement = static_cast<int32_t>(statements_.size());
      statements_.push_back(BodyStatement{i_, i_});
      const size_t index = statements_.size() - 1;
      last = Statement();
      statements_[index].last = i_ - 1;
    } else {
      last = Statement();
    }
    TestNext(';');
  }
  Leave();
}

bool Translator::IsContinueStatement() const {
  if (Text(i_) != "continue") return false;
  // Followed by what makes a name an assignment target or a call, it is a
  // plain variable, as in Lua 5.1.
  switch (TypeAt(i_ + 1)) {
    case '=':
    case ',':
    case '.':
    case '[':
    case ':':
    case '(':
    case '{':
    case kString:
      return false;
    default:
      return true;
  }
}

bool Translator::Statement() {
  const uint32_t line = t_[i_].line;
  switch (Type()) {
    case kIf:
      IfStat(line);
      return false;
    case kWhile:
      WhileStat(line);
      return false;
    case kDo:
      Next();
      Block(-1);
      CheckMatch(kEnd, kDo, line);
      return false;
    case kFor:
      ForStat(line);
      return false;
    case kRepeat:
      RepeatStat(line);
      return false;
    case kFunction:
      FunctionStat(line);
      return false;
    case kLocal:
      Next();
      if (TestNext(kFunction)) {
        CheckName();
        Body(t_[i_].line);
      } else {
        do {
          CheckName();
        } while (TestNext(','));
        if (TestNext('=')) ExpList();
      }
      return false;
    case kReturn:
      Next();
      if (!BlockFollow(Type()) && Type() != ';') ExpList();
      return true;
    case kBreak:
      RecordJump(false);
      Next();
      return true;
    case kName:
      if (IsContinueStatement()) {
        RecordJump(true);
        Next();
        return true;
      }
      break;
    default:
      break;
  }
  ExprStat();
  return false;
}

void Translator::IfStat(uint32_t line) {
  do {
    Next();  // 'if' or 'elseif'
    Expr();
    CheckNext(kThen);
    Block(-1);
  } while (Type() == kElseif);
  if (TestNext(kElse)) Block(-1);
  CheckMatch(kEnd, kIf, line);
}

void Translator::WhileStat(uint32_t line) {
  Next();
  Expr();
  const uint32_t doToken = i_;
  CheckNext(kDo);
  const size_t loop = PushLoop(LoopKind::kWhileOrFor);
  Block(-1);
  const uint32_t endToken = i_;
  CheckMatch(kEnd, kWhile, line);
  FinishWhileOrFor(loop, doToken, endToken);
}

void Translator::ForStat(uint32_t line) {
  Next();
  CheckName();
  switch (Type()) {
    case '=':
      Next();
      Expr();
      CheckNext(',');
      Expr();
      if (TestNext(',')) Expr();
      break;
    case ',':
    case kIn:
      while (TestNext(',')) CheckName();
      CheckNext(kIn);
      ExpList();
      break;
    default:
      SyntaxError("'=' or 'in' expected");
  }
  const uint32_t doToken = i_;
  CheckNext(kDo);
  const size_t loop = PushLoop(LoopKind::kWhileOrFor);
  Block(-1);
  const uint32_t endToken = i_;
  CheckMatch(kEnd, kFor, line);
  FinishWhileOrFor(loop, doToken, endToken);
}

void Translator::RepeatStat(uint32_t line) {
  const uint32_t repeatToken = i_;
  Next();
  const size_t loop = PushLoop(LoopKind::kRepeat);
  Block(static_cast<int>(loop));
  CheckMatch(kUntil, kRepeat, line);
  FinishRepeat(loop, repeatToken);
  Expr();
}

void Translator::FunctionStat(uint32_t line) {
  Next();
  CheckName();
  while (TestNext('.')) CheckName();
  if (TestNext(':')) CheckName();
  Body(line);
}

void Translator::ExprStat() {
  ExpKind kind = PrimaryExp();
  if (kind == ExpKind::kCall) return;
  for (;;) {
    if (kind != ExpKind::kVariable) SyntaxError("syntax error");
    if (!TestNext(',')) break;
    kind = PrimaryExp();
  }
  CheckNext('=');
  ExpList();
}

// ----------------------------------------------------------------- expressions

void Translator::Subexpr(int limit) {
  Enter();
  const uint32_t first = i_;
  const uint16_t unary = Type();
  if (unary == kNot || unary == '-' || unary == '#') {
    Next();
    Subexpr(kUnaryPriority);
  } else {
    SimpleExp();
  }
  uint16_t op = Type();
  while (kPriorities.entries[op].left > limit) {
    const uint32_t opToken = i_;
    Next();
    Subexpr(kPriorities.entries[op].right);
    if (op >= kShl) OperatorFound(op, first, opToken, i_ - 1);
    op = Type();
  }
  Leave();
}

void Translator::OperatorFound(uint16_t op, uint32_t leftFirst, uint32_t opToken, uint32_t rightLast) {
  ++operators_;
  std::string open = helperNames_[OperatorIndex(op)];
  open += '(';
  InsertBefore(leftFirst, open);
  Replace(opToken, ",");
  InsertAfter(rightLast, ")");
}

void Translator::SimpleExp() {
  switch (Type()) {
    case kNumber:
    case kString:
    case kNil:
    case kTrue:
    case kFalse:
      Next();
      return;
    case kDots:
      if (functionDepth_ == 0) chunkVarargs_ = true;
      Next();
      return;
    case '{':
      Constructor();
      return;
    case kFunction:
      Next();
      Body(t_[i_].line);
      return;
    default:
      PrimaryExp();
      return;
  }
}

ExpKind Translator::PrimaryExp() {
  ExpKind kind = ExpKind::kOther;
  switch (Type()) {
    case '(': {
      const uint32_t line = t_[i_].line;
      Next();
      Expr();
      CheckMatch(')', '(', line);
      break;
    }
    case kName:
      Next();
      kind = ExpKind::kVariable;
      break;
    default:
      SyntaxError("unexpected symbol");
  }
  for (;;) {
    switch (Type()) {
      case '.':
        Next();
        CheckName();
        kind = ExpKind::kVariable;
        break;
      case '[':
        Next();
        Expr();
        CheckNext(']');
        kind = ExpKind::kVariable;
        break;
      case ':':
        Next();
        CheckName();
        FuncArgs();
        kind = ExpKind::kCall;
        break;
      case '(':
      case kString:
      case '{':
        FuncArgs();
        kind = ExpKind::kCall;
        break;
      default:
        return kind;
    }
  }
}

void Translator::FuncArgs() {
  const uint32_t line = t_[i_].line;
  switch (Type()) {
    case '(':
      if (i_ > 0 && line != t_[i_ - 1].line) SyntaxError("ambiguous syntax (function call x new statement)");
      Next();
      if (Type() != ')') ExpList();
      CheckMatch(')', '(', line);
      return;
    case '{':
      Constructor();
      return;
    case kString:
      Next();
      return;
    default:
      SyntaxError("function arguments expected");
  }
}

void Translator::Constructor() {
  const uint32_t line = t_[i_].line;
  CheckNext('{');
  do {
    if (Type() == '}') break;
    switch (Type()) {
      case kName:
        if (TypeAt(i_ + 1) == '=') {
          Next();
          Next();
        }
        Expr();
        break;
      case '[':
        Next();
        Expr();
        CheckNext(']');
        CheckNext('=');
        Expr();
        break;
      default:
        Expr();
        break;
    }
  } while (TestNext(',') || TestNext(';'));
  CheckMatch('}', '{', line);
}

void Translator::Body(uint32_t line) {
  // A function's body starts outside every loop.
  const size_t barrier = PushLoop(LoopKind::kFunction);
  ++functionDepth_;
  CheckNext('(');
  if (Type() != ')') {
    for (;;) {
      if (TestNext(kDots)) break;
      if (!TestNext(kName)) SyntaxError("<name> or '...' expected");
      if (!TestNext(',')) break;
    }
  }
  CheckNext(')');
  Block(-1);
  CheckMatch(kEnd, kFunction, line);
  --functionDepth_;
  PopLoop(barrier);
}

void Translator::ChooseHelperNames() {
  // Only names of the helpers' own form can collide; most texts have none.
  std::vector<std::string_view> taken;
  for (uint32_t k = 0; k < t_.size(); ++k) {
    if (t_[k].type == kName && Text(k).substr(0, 4) == "__pz") taken.push_back(Text(k));
  }
  for (uint32_t tag = 0;; ++tag) {
    const std::string prefix = tag == 0 ? std::string("__pz_") : "__pz" + std::to_string(tag) + "_";
    bool free = true;
    for (int h = 0; h < kOperatorCount; ++h) {
      helperNames_[h] = prefix + kOperatorNames[h];
      if (std::find(taken.begin(), taken.end(), helperNames_[h]) != taken.end()) free = false;
    }
    if (free) return;
  }
}

void Translator::BindHelpers() {
  std::string head = "local ";
  for (int h = 0; h < kOperatorCount; ++h) {
    if (h > 0) head += ", ";
    head += helperNames_[h];
  }
  // Only a chunk that takes '...' itself gets a vararg function: one that
  // does not would hide a global "arg" behind Lua 5.1's implicit local.
  head += chunkVarargs_ ? " = ... return function(...) " : " = ... return function() ";
  // Found last, so it opens before anything else written at the first token.
  InsertBefore(0, head);
  // The last token: comments and blanks after it stay outside.
  Insert(Edit::kAfter, t_[t_.size() - 2].end, " end");
}

// ----------------------------------------------------------------------- loops

void Translator::FinishWhileOrFor(size_t index, uint32_t doToken, uint32_t endToken) {
  const Loop& loop = loops_[index];
  if (loop.hasContinue) {
    bool breaks = false;
    for (size_t j = loop.jumpsBegin; j < jumps_.size(); ++j) {
      const Jump& jump = jumps_[j];
      if (jump.isContinue) {
        Replace(jump.token, "break");
      } else {
        Replace(jump.token, std::string(kBreakFlag) + " = true break");
        breaks = true;
      }
    }
    if (breaks) {
      InsertAfter(doToken, std::string(" local ") + kBreakFlag + " repeat");
      InsertBefore(endToken, std::string("until true if ") + kBreakFlag + " then break end ");
    } else {
      InsertAfter(doToken, " repeat");
      InsertBefore(endToken, "until true ");
    }
  }
  PopLoop(index);
}

void Translator::FinishRepeat(size_t index, uint32_t repeatToken) {
  const Loop& loop = loops_[index];
  if (!loop.hasContinue) {
    PopLoop(index);
    return;
  }
  const uint32_t firstStatement = loop.statementsBegin;
  const auto statementCount = static_cast<uint32_t>(statements_.size());
  auto isLocal = [&](uint32_t s) { return TypeAt(statements_[s].first) == kLocal; };

  // Which body statements hold a continue or a break of this loop.
  std::vector<uint8_t> holds(statementCount - firstStatement, 0);
  enum : uint8_t { kHoldsContinue = 1, kHoldsBreak = 2 };
  for (size_t j = loop.jumpsBegin; j < jumps_.size(); ++j) {
    holds[jumps_[j].statement - firstStatement] |= jumps_[j].isContinue ? kHoldsContinue : kHoldsBreak;
  }

  bool skipping = false;  // a continue may have happened before this point
  bool breakFlag = false;
  uint32_t s = firstStatement;
  while (s < statementCount) {
    if (isLocal(s)) {
      if (skipping) GuardLocal(statements_[s]);
      ++s;
      continue;
    }
    // A run of statements between two local declarations.
    const uint32_t runFirst = s;
    uint8_t runHolds = 0;
    while (s < statementCount && !isLocal(s)) runHolds |= holds[s++ - firstStatement];
    const uint32_t runLast = s - 1;
    const bool wrap = (runHolds & kHoldsContinue) != 0;
    if (!wrap && !skipping) continue;

    std::string open = skipping ? std::string("if not ") + kSkipFlag + " then " : std::string();
    std::string close;
    if (wrap) {
      open += "repeat ";
      close = " until true";
      if (runHolds & kHoldsBreak) {
        close += std::string(" if ") + kBreakFlag + " then break end";
        breakFlag = true;
      }
      for (size_t j = loop.jumpsBegin; j < jumps_.size(); ++j) {
        const Jump& jump = jumps_[j];
        if (static_cast<uint32_t>(jump.statement) < runFirst || static_cast<uint32_t>(jump.statement) > runLast) {
          continue;
        }
        Replace(jump.token, jump.isContinue ? std::string(kSkipFlag) + " = true break"
                                            : std::string(kBreakFlag) + " = true break");
      }
    }
    if (skipping) close += " end";
    InsertBefore(statements_[runFirst].first, open);
    InsertAfter(statements_[runLast].last, close);
    if (wrap) skipping = true;
  }
  std::string flags = std::string(" local ") + kSkipFlag;
  if (breakFlag) flags += std::string(", ") + kBreakFlag;
  InsertAfter(repeatToken, flags);
  PopLoop(index);
}

// A local declaration after a possible continue: its values are worked out
// only when the body goes on, and the names are declared either way (nil
// when skipped) so that the until condition can still see them.
void Translator::GuardLocal(const BodyStatement& statement) {
  const uint32_t localToken = statement.first;
  if (TypeAt(localToken + 1) == kFunction) {
    // local function f ... end  ->  local f if not skip then f = function ... end end
    const uint32_t nameToken = localToken + 2;
    const std::string name(Text(nameToken));
    Replace(localToken, "local " + name + " if not " + kSkipFlag + " then " + name + " =");
    Replace(nameToken, "");
    InsertAfter(statement.last, " end");
    return;
  }
  // local a, b = e  ->  local t1, t2 if not skip then t1, t2 = e end local a, b = t1, t2
  std::vector<uint32_t> names;
  uint32_t j = localToken + 1;
  for (;;) {
    names.push_back(j);
    if (TypeAt(j + 1) != ',') break;
    j += 2;
  }
  const uint32_t assign = j + 1;
  if (TypeAt(assign) != '=') return;  // nothing to work out: nil either way
  std::string temps;
  std::string declared;
  for (size_t k = 0; k < names.size(); ++k) {
    if (k > 0) {
      temps += ", ";
      declared += ", ";
    }
    temps += kTempPrefix + std::to_string(k + 1);
    declared += Text(names[k]);
  }
  Replace(localToken, "local " + temps + " if not " + kSkipFlag + " then " + temps + " =");
  for (uint32_t k = localToken + 1; k <= assign; ++k) Replace(k, "");
  InsertAfter(statement.last, " end local " + declared + " = " + temps);
}

// ------------------------------------------------------------------------ emit

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void Translator::Emit(std::string& out) {
  if (UsedOperators()) BindHelpers();
  // Text written at the end of a statement could take the parenthesis that
  // opens the next one as call arguments: such a statement ends with ';',
  // after everything else written there.
  const uint32_t semicolon = AddText(";");
  for (uint32_t last : beforeParenthesis_) {
    changes_.push_back(Change{t_[last].end, 0, UINT32_MAX, Edit::kAfter, semicolon, 1});
  }
  // Sequence numbers are unique, so the order is total.
  std::sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) {
    if (a.pos != b.pos) return a.pos < b.pos;
    if (a.kind != b.kind) return a.kind < b.kind;
    // Text before a token: the construct found last encloses the others.
    if (a.kind == Edit::kBefore) return a.seq > b.seq;
    return a.seq < b.seq;
  });
  out.clear();
  out.reserve(src_.size() + pool_.size() + changes_.size() * 2);
  size_t cursor = 0;
  // False once an edit has written or removed text: the next source byte may
  // then meet a byte it was not next to before.
  bool contiguous = true;
  auto copySource = [&](size_t to) {
    if (to <= cursor) return;
    if (!contiguous && !out.empty() && IsWordByte(out.back()) && IsWordByte(src_[cursor])) out.push_back(' ');
    out.append(src_.data() + cursor, to - cursor);
    cursor = to;
    contiguous = true;
  };
  for (const Change& change : changes_) {
    copySource(change.pos);
    const std::string_view text(pool_.data() + change.textBegin, change.textLength);
    if (!text.empty()) {
      // Words written next to words stay apart.
      if (!out.empty() && IsWordByte(out.back()) && IsWordByte(text.front())) out.push_back(' ');
      out.append(text);
      contiguous = false;
    }
    if (change.kind == Edit::kReplace) {
      cursor = std::max<size_t>(cursor, change.pos + change.removed);
      contiguous = false;
    }
  }
  copySource(src_.size());
}

}  // namespace

TranslateOutcome Translate(std::string_view source, const std::vector<Token>& tokens, uint32_t firstOperator,
                           std::string& out) {
  TranslateOutcome outcome;
  Translator translator(source, tokens);
  try {
    translator.Parse();
  } catch (const SyntaxFault& fault) {
    outcome.ok = false;
    outcome.dialectBeforeError = fault.ofDialect || fault.token > firstOperator || translator.UsedContinue();
    outcome.message = fault.message;
    outcome.line = fault.line;
    return outcome;
  }
  if (translator.HasChanges()) {
    translator.Emit(out);
    outcome.changed = true;
    outcome.bindsOperators = translator.UsedOperators();
  }
  return outcome;
}

}  // namespace platform::lua::dialect

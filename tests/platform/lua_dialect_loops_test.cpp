// Random nests of loops with `continue`, `break`, locals and `until`
// conditions that read the body's locals, run through the translation on the
// stock interpreter and beside a small evaluator of the dialect's meaning:
// the traces they leave must agree. Seeded, so a failure repeats.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/lua/state.h"

namespace {

// A node of the random program. kind decides which of the other fields mean something; the rest
// keep their defaults. WriteLua and Evaluate read the same tree, so a field must mean the same to
// both.
struct LoopStmt {
  enum Kind { kEmit, kContinue, kBreak, kLocal, kDo, kLoop } kind;
  int id = 0;
  std::string var;  // the loop counter read, or the local declared
  std::string from;  // a local's source counter
  // Continue fires when (counter * a + b) % 3 is 0 and break when the same sum % 7 is 0; a local
  // is counter * a and ignores b.
  int a = 0, b = 0;
  std::vector<LoopStmt> body;
  // Loops.
  enum LoopKind { kWhile, kFor, kRepeat } loop = kWhile;
  int count = 0;
  std::string untilLocal;  // repeat: a body local the condition reads
  // Read only when untilLocal is set, and then 2 to 5, so the condition never takes a remainder by
  // zero.
  int untilModulo = 0;
};

class LoopGenerator {
 public:
  explicit LoopGenerator(uint32_t seed) : rng_(seed) {}

  LoopStmt Loop(int depth) {
    LoopStmt s;
    s.kind = LoopStmt::kLoop;
    s.var = "c" + std::to_string(++ids_);
    s.loop = static_cast<LoopStmt::LoopKind>(Pick(0, 2));
    s.count = Pick(1, 4);
    s.body = Body(depth, s.var);
    if (s.loop == LoopStmt::kRepeat && Pick(0, 9) < 7) {
      std::vector<std::string> locals;
      // Only locals directly in the body qualify: one declared in a nested do block or loop is out
      // of scope at `until`.
      for (const LoopStmt& x : s.body) {
        if (x.kind == LoopStmt::kLocal) locals.push_back(x.var);
      }
      if (!locals.empty()) {
        s.untilLocal = locals[Pick(0, static_cast<int>(locals.size()) - 1)];
        s.untilModulo = Pick(2, 5);
      }
    }
    return s;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  // Makes five draws at most, and the body may come out empty. Loops are made at depths 0 to 3 and
  // bodies reach depth 4, where only emits, continues, breaks and locals remain, so the recursion
  // ends.
  std::vector<LoopStmt> Body(int depth, const std::string& counter) {
    std::vector<LoopStmt> body;
    for (int n = Pick(1, 5); n > 0; --n) {
      LoopStmt s;
      const int c = Pick(0, 99);
      if (c < 25) {
        s.kind = LoopStmt::kEmit;
        s.id = ++ids_;
        s.var = counter;
      } else if (c < 45) {
        s.kind = LoopStmt::kContinue;
        s.var = counter;
        s.a = Pick(1, 4);
        s.b = Pick(0, 3);
      } else if (c < 55) {
        s.kind = LoopStmt::kBreak;
        s.var = counter;
        s.a = Pick(2, 5);
        s.b = Pick(0, 4);
      } else if (c < 72) {
        s.kind = LoopStmt::kLocal;
        s.var = "v" + std::to_string(++ids_);
        s.from = counter;
        s.a = Pick(1, 5);
      } else if (c < 85 && depth < 3) {
        s = Loop(depth + 1);
      } else if (depth < 4) {
        s.kind = LoopStmt::kDo;
        s.body = Body(depth + 1, counter);
      } else {
        continue;
      }
      body.push_back(std::move(s));
    }
    return body;
  }

  std::mt19937 rng_;
  // One counter numbers loop counters, locals and emits, even across several Loop calls. No name
  // therefore shadows another, which lets the evaluator look variables up by name alone.
  int ids_ = 0;
};

// ------------------------------------------------------------ the Lua text

void WriteLua(const LoopStmt& s, std::string& out) {
  switch (s.kind) {
    case LoopStmt::kEmit:
      out += "r = r .. '" + std::to_string(s.id) + ":' .. " + s.var + " .. ' '\n";
      return;
    case LoopStmt::kContinue:
      // With a = 1 and b = 1 the pass where the counter is 2 is skipped, as (2 * 1 + 1) % 3 == 0.
      out += "if (" + s.var + " * " + std::to_string(s.a) + " + " + std::to_string(s.b) + ") % 3 == 0 then continue end\n";
      return;
    case LoopStmt::kBreak:
      out += "if (" + s.var + " * " + std::to_string(s.a) + " + " + std::to_string(s.b) + ") % 7 == 0 then break end\n";
      return;
    case LoopStmt::kLocal:
      out += "local " + s.var + " = " + s.from + " * " + std::to_string(s.a) + "\n";
      return;
    case LoopStmt::kDo:
      out += "do\n";
      for (const LoopStmt& x : s.body) WriteLua(x, out);
      out += "end\n";
      return;
    case LoopStmt::kLoop:
      break;
  }
  const std::string n = std::to_string(s.count);
  if (s.loop == LoopStmt::kFor) {
    out += "for " + s.var + " = 1, " + n + " do\n";
  } else {
    out += "local " + s.var + " = 0\n";
    out += s.loop == LoopStmt::kWhile ? "while " + s.var + " < " + n + " do\n" : std::string("repeat\n");
    // Counting comes first in the body so that no continue can skip it; a while loop could
    // otherwise run forever.
    out += s.var + " = " + s.var + " + 1\n";
  }
  for (const LoopStmt& x : s.body) WriteLua(x, out);
  if (s.loop != LoopStmt::kRepeat) {
    out += "end\n";
    return;
  }
  out += "until " + s.var + " >= " + n;
  if (!s.untilLocal.empty()) {
    // The nil test is needed because a continue may have skipped the local, and taking a remainder
    // of nil would raise an error.
    out += " or (" + s.untilLocal + " ~= nil and " + s.untilLocal + " % " + std::to_string(s.untilModulo) + " == 0)";
  }
  out += "\n";
}

// ------------------------------------------------------------ the meaning

using Scope = std::map<std::string, std::optional<long>>;
// How a body ended. Continue and break travel up through do blocks and stop at the nearest loop.
enum class Flow { kNormal, kContinue, kBreak };

Flow Evaluate(const std::vector<LoopStmt>& body, Scope& scope, std::string& trace);

// One counting scheme serves the three kinds: the counter starts at 0, goes up before the body,
// and is tested before the pass for while and for, after it for repeat. With count 3 and no break
// the numeric for sees 1, 2 and 3.
void EvaluateLoop(const LoopStmt& s, Scope& scope, std::string& trace) {
  scope[s.var] = 0;
  for (;;) {
    if (s.loop != LoopStmt::kRepeat && *scope[s.var] >= s.count) return;
    scope[s.var] = *scope[s.var] + 1;
    Scope inner = scope;
    // The body's locals exist for the condition even when a continue
    // skipped their declarations.
    for (const LoopStmt& x : s.body) {
      if (x.kind == LoopStmt::kLocal) inner[x.var].reset();
    }
    const Flow flow = Evaluate(s.body, inner, trace);
    // Writes back only names the outer scope already had, so the body's locals end with the pass.
    for (auto& [name, value] : scope) value = inner[name];
    if (flow == Flow::kBreak) return;
    if (s.loop == LoopStmt::kRepeat) {
      bool stop = *scope[s.var] >= s.count;
      if (!stop && !s.untilLocal.empty()) {
        const std::optional<long> v = inner[s.untilLocal];
        stop = v && *v % s.untilModulo == 0;
      }
      if (stop) return;
    }
  }
}

Flow Evaluate(const std::vector<LoopStmt>& body, Scope& scope, std::string& trace) {
  for (const LoopStmt& s : body) {
    switch (s.kind) {
      case LoopStmt::kEmit:
        trace += std::to_string(s.id) + ":" + std::to_string(*scope[s.var]) + " ";
        break;
      case LoopStmt::kContinue:
        if ((*scope[s.var] * s.a + s.b) % 3 == 0) return Flow::kContinue;
        break;
      case LoopStmt::kBreak:
        if ((*scope[s.var] * s.a + s.b) % 7 == 0) return Flow::kBreak;
        break;
      case LoopStmt::kLocal:
        scope[s.var] = *scope[s.from] * s.a;
        break;
      case LoopStmt::kDo: {
        Scope inner = scope;
        const Flow flow = Evaluate(s.body, inner, trace);
        for (auto& [name, value] : scope) value = inner[name];
        if (flow != Flow::kNormal) return flow;
        break;
      }
      case LoopStmt::kLoop:
        // EvaluateLoop returns nothing: a break or continue inside the nested loop ends there, and
        // the statements after that loop still run.
        EvaluateLoop(s, scope, trace);
        break;
    }
  }
  return Flow::kNormal;
}

TEST(LuaDialect, RandomLoopNestsAgreeWithTheirMeaning) {
  auto state = platform::lua::State::Create();
  int withContinue = 0;
  for (uint32_t seed = 1; seed <= 800; ++seed) {
    LoopGenerator generator(seed);
    std::vector<LoopStmt> program;
    program.push_back(generator.Loop(0));
    if (seed % 2) program.push_back(generator.Loop(0));

    std::string text = "local r = ''\n";
    for (const LoopStmt& s : program) WriteLua(s, text);
    text += "R = r\n";
    // Counts the programs that hold a continue; the check after the loop fails if too few of the
    // 800 do, when the test would prove little.
    withContinue += text.find("continue") != std::string::npos;

    Scope scope;
    std::string expected;
    Evaluate(program, scope, expected);

    const platform::lua::Result r = state->DoString(text, "loops");
    ASSERT_TRUE(r) << r.Message() << "\n" << text;
    ASSERT_EQ(state->GetGlobal("R").ToString(), expected) << "seed " << seed << "\n" << text;
  }
  EXPECT_GT(withContinue, 500);
}

}  // namespace

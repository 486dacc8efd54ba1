// Minigame rules: adding them by text (once without parameters, refused when
// incompatible or unknown), the orders in which the list asks and tells
// them, a finished rule leaving the list, and the minigame base calling its
// rules at the points of its life.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "minigame_base_fixture.h"

namespace minigame_base_test {

namespace {

using testing_util::LogCapture;

// A rule that writes down what it is asked and told, under its name and
// parameters ("noted" or "noted(a)"). What it answers is set through its
// parameters: "refuse" refuses clicks, "consume" uses them up, "busy" is
// busy and not idle, "stay" refuses leaving, "above" draws above the UI,
// "finish" finishes in its tick.
class NotedRule : public hom::HOMMinigameRule {
 public:
  using HOMMinigameRule::HOMMinigameRule;
  std::string Label() const { return params.empty() ? name : name + "(" + params + ")"; }
  bool Has(const char* word) const { return params.find(word) != std::string::npos; }
  void Note(const std::string& what) { Journal().push_back(Label() + " " + what); }

  ~NotedRule() override { Journal().push_back(Label() + " deleted"); }
  void Start() override { Note("start"); }
  void Stop() override {
    Note("stop");
    HOMMinigameRule::Stop();
  }
  void Tick(float) override {
    Note("tick");
    if (Has("finish")) finished = true;
  }
  void Render(const math::Vec2&, float) override { Note("render"); }
  void RenderTop(const math::Vec2&, float) override { Note("top"); }
  bool AllowItemClick(hom::HOMItem*) override {
    Note("allow?");
    return !Has("refuse");
  }
  bool HandleItemClick(hom::HOMItem*) override {
    Note("handle?");
    return Has("consume");
  }
  bool AllowLeave() override { return !Has("stay"); }
  bool IsIdle() override { return !Has("busy"); }
  bool IsBusy() override { return Has("busy"); }
  void OnItemCorrect(hom::HOMItem* item) override { Note("correct " + NameOf(item)); }
  void OnItemWrong(hom::HOMItem* item) override { Note("wrong " + NameOf(item)); }
  void OnEmptyClick() override { Note("empty click"); }
  void OnWon() override { Note("won"); }
  void OnForced() override { Note("forced"); }
  void OnReset(bool flag) override { Note(flag ? "reset 1" : "reset 0"); }
  void OnStateLoaded() override { Note("state loaded"); }
  void OnRoundWon() override { Note("round won"); }
  bool DrawsAboveUI() override { return Has("above"); }
  // "loner" plays with no other rule.
  bool IsCompatible(hom::HOMMinigameRule*) override { return name != "loner"; }

  static hom::HOMMinigameRule* Create(const std::string& name, const std::string& params,
                                      hom::HOMMinigameBase* minigame) {
    return new NotedRule(name, params, minigame);
  }
};

// The policy adds a rule of its own to every minigame.
class RulingPolicy : public TestPolicy {
 public:
  void AddDefaultMinigameRules(hom::HOMMinigameBase*, std::vector<std::string>& rules) override {
    if (!defaultRule.empty()) rules.push_back(defaultRule);
  }
  std::string defaultRule;
};

class MinigameRulesTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    for (const char* kind : {"noted", "loner"})
      hom::HOMMinigameRuleFactory::Instance().Add(kind, &NotedRule::Create, true);
  }
  void TearDown() override {
    for (const char* kind : {"noted", "loner"}) hom::HOMMinigameRuleFactory::Instance().Add(kind, nullptr, true);
    MinigameTest::TearDown();
  }
  std::vector<std::string> RuleLabels(const hom::HOMMinigameRuleList& list) {
    std::vector<std::string> out;
    for (hom::HOMMinigameRule* rule : list.GetRules()) out.push_back(static_cast<NotedRule*>(rule)->Label());
    return out;
  }
};

// ================================================================ adding

TEST_F(MinigameRulesTest, RuleTextsAreAddedOnceWithoutParametersAndRefusedWhenTheyCannotPlay) {
  TestKind game(&room);
  struct Case {
    std::vector<std::string> texts;
    std::vector<std::string> rules;
    const char* warning;  // the log line, when one is due
  } cases[] = {
      {{"noted", "NOTED"}, {"noted"}, nullptr},                       // a bare name once, whatever its case
      {{"noted[a]", "noted[a]"}, {"noted(a)", "noted(a)"}, nullptr},  // with parameters, each time
      {{"noted", "noted[b]"}, {"noted", "noted(b)"}, nullptr},
      {{"", "noted"}, {"noted"}, nullptr},  // an empty text is nothing
      {{"missing[x]"}, {}, "Could not create rule 'missing[x]' !!"},
      {{"noted[first]", "loner"}, {"noted(first)"}, "Could not add rule 'loner', not compatible with rule 'noted' !!"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    hom::HOMMinigameRuleList list(&game);
    for (const std::string& text : c.texts) list.AddRule(text);
    std::string label;
    for (const std::string& text : c.texts) label += "[" + text + "]";
    EXPECT_EQ(RuleLabels(list), c.rules) << label;
    if (c.warning) EXPECT_TRUE(log.Contains(c.warning, MSG_WARNING)) << label;
    else EXPECT_FALSE(log.Contains("Could not")) << label;
  }
  Take();
}

// ============================================================== the orders

TEST_F(MinigameRulesTest, TheListAsksLastToFirstAndTellsFirstToLast) {
  TestKind game(&room);
  room_test::TestItem* piece = Item("piece");
  hom::HOMMinigameRuleList list(&game);
  for (const char* text : {"noted[1]", "noted[2 refuse]", "noted[3 consume]"}) list.AddRule(text);
  Take();

  list.Start();
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(1) start", "noted(2 refuse) start", "noted(3 consume) start"}));
  // The last rule allows, the middle one refuses: the first is not asked.
  EXPECT_FALSE(list.AllowItemClick(piece));
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(3 consume) allow?", "noted(2 refuse) allow?"}));
  // The last rule uses the click up: no other is asked.
  EXPECT_TRUE(list.HandleItemClick(piece));
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(3 consume) handle?"}));
  list.OnItemCorrect(piece);
  list.OnEmptyClick();
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(1) correct piece", "noted(2 refuse) correct piece",
                                              "noted(3 consume) correct piece", "noted(1) empty click",
                                              "noted(2 refuse) empty click", "noted(3 consume) empty click"}));
  list.Tick(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(3 consume) tick", "noted(2 refuse) tick", "noted(1) tick"}));
  list.Stop();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"noted(3 consume) stop", "noted(3 consume) deleted", "noted(2 refuse) stop",
                                      "noted(2 refuse) deleted", "noted(1) stop", "noted(1) deleted"}));
  EXPECT_TRUE(list.GetRules().empty());
}

TEST_F(MinigameRulesTest, ARuleFinishedInItsTickIsGoneBeforeTheNextRender) {
  TestKind game(&room);
  hom::HOMMinigameRuleList list(&game);
  list.AddRule("noted[keep]");
  list.AddRule("noted[finish]");
  Take();
  list.Tick(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(finish) tick", "noted(finish) deleted", "noted(keep) tick"}));
  list.Render({0.0f, 0.0f}, 1.0f, false);
  EXPECT_EQ(Take(), std::vector<std::string>{"noted(keep) render"});
  EXPECT_TRUE(list.HasRule("noted"));
}

// ======================================================= the minigame's rules

// A rule that refuses an item's click holds that item: the minigame reports
// it busy, and only it.
TEST_F(MinigameRulesTest, ARuleRefusingAClickMakesItsItemBusy) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rules = 'noted[refuse]' }");
  auto game = Make("m");
  room_test::TestItem* piece = Item("piece");
  EXPECT_FALSE(game->IsItemBusy(piece, 0)) << "no rules before CreateRules";
  game->CreateRules();
  ASSERT_NE(game->rules, nullptr);
  EXPECT_TRUE(game->IsItemBusy(piece, 0));
  EXPECT_TRUE(game->rules->IsItemBusy(piece));
  EXPECT_FALSE(game->IsBusy()) << "busy for the item only";
  Take();
}

TEST_F(MinigameRulesTest, TheMinigameMakesItsRulesFromThePolicyThenItsDataAndAsksThem) {
  RulingPolicy ruling;
  ruling.defaultRule = "noted[policy]";
  Minigames(
      "{ Name = 'plain', Type = 'test_kind' }, { Name = 'ruled', Type = 'test_kind', Rules = 'noted[data stay busy]' "
      "}");
  {
    // Neither the policy nor the data: no list at all.
    ruling.defaultRule.clear();
    auto plain = Make("plain");
    plain->CreateRules();
    EXPECT_EQ(plain->rules, nullptr);
    EXPECT_TRUE(plain->CanLeave(false));
    EXPECT_TRUE(plain->CanForceWin());
    ruling.defaultRule = "noted[policy]";
  }
  auto game = Make("ruled");
  game->CreateRules();
  ASSERT_NE(game->rules, nullptr);
  EXPECT_EQ(RuleLabels(*game->rules), (std::vector<std::string>{"noted(policy)", "noted(data stay busy)"}));
  EXPECT_FALSE(game->CanLeave(false)) << "a rule refuses leaving";
  EXPECT_FALSE(game->CanForceWin()) << "a rule is not idle";
  EXPECT_TRUE(game->IsBusy()) << "a rule is busy";
  Take();
}

// Where the minigame tells its rules: start, clicks on nothing, correct and
// wrong items, the win (a real one only), a forced end, a reset, a round
// won (not the last), the tick and the stop.
TEST_F(MinigameRulesTest, TheMinigameTellsItsRulesAtThePointsOfItsLife) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rules = 'noted', Rounds = 2 }");
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  room_test::TestItem* piece = Item("piece");
  game->CreateRules();
  Take();
  auto said = [] {
    std::vector<std::string> out;
    for (const std::string& line : Take())
      if (line.rfind("noted ", 0) == 0) out.push_back(line.substr(6));
    return out;
  };
  game->Start();
  EXPECT_EQ(said(), std::vector<std::string>{"start"});
  game->OnEmptyClick();
  game->OnItemCorrect(piece, 0, false);
  game->OnItemWrong(piece);
  EXPECT_EQ(said(), (std::vector<std::string>{"empty click", "correct piece", "wrong piece"}));
  game->Reset(true);
  EXPECT_EQ(said(), std::vector<std::string>{"reset 1"});
  game->Win();  // round 1 of 2
  EXPECT_EQ(said(), std::vector<std::string>{"round won"});
  holder.roundIndex = 1;
  game->Win();  // the last round
  EXPECT_EQ(said(), std::vector<std::string>{"won"});
  game->ForceComplete();
  EXPECT_EQ(said(), std::vector<std::string>{"forced"});
  game->won = false;
  game->NotifyWon();
  game->won = true;
  game->NotifyWon();
  EXPECT_EQ(said(), std::vector<std::string>{}) << "a forced win or none at all is not told";
  game->Tick(0.1f);
  EXPECT_EQ(said(), std::vector<std::string>{"tick"});
  game->Stop();
  EXPECT_EQ(said(), (std::vector<std::string>{"stop", "deleted"}));
  EXPECT_TRUE(game->rules->GetRules().empty());
}

// The main pass draws the rules below the UI before everything and those
// above it after everything; the top pass wraps the UI's top the same way.
TEST_F(MinigameRulesTest, TheRenderPassesDrawTheRulesBelowAndAboveTheUI) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  auto game = Make("m");
  TestUI ui(&room);
  game->SetUI(&ui);
  game->rules = new hom::HOMMinigameRuleList(game.get());
  game->rules->AddRule("noted[below]");
  game->rules->AddRule("noted[above]");
  Take();
  game->RenderMain({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(below) render", "ui render", "noted(above) render"}));
  game->RenderTop({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"noted(below) top", "ui top", "noted(above) top"}));
  game->SetUI(nullptr);
}

}  // namespace

}  // namespace minigame_base_test

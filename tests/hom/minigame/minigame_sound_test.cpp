// The minigame base's sounds over the loopback device: a resumed minigame's
// activation sound with its fallbacks, the correct, wrong and selected
// items' sounds (a correct item's only when asked, a wrong one's always)
// after the registry's event, and the round-won sound without a generic
// one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/audio_fixture.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "minigame_base_fixture.h"

namespace minigame_base_test {

namespace {

// AskedSounds reports in this order, so an expected list with several names would have to follow
// it too.
const char* const kGameSounds[] = {"mg_own",   "kind_on",    "generic_on", "generic_right", "generic_wrong",
                                   "pick_any", "bell_right", "bell_wrong", "round_done"};

class MinigameSounds : public hom_audio_test::FrameworkAudioTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, then the data files are written, and Start comes last so
    // that they are in place when the framework starts.
    FrameworkAudioTest::SetUp();
    std::string bank;
    // Each sound gets its own level, from 1000 for the first to 5000 for the ninth, well inside
    // int16_t.
    int16_t level = 1000;
    for (const char* name : kGameSounds) {
      WriteLevel(std::string("sounds/") + name + ".wav", level, 2.0f);
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/" + name + ".wav\" },\n";
      level = static_cast<int16_t>(level + 500);
    }
    WriteBank(bank);
    WriteMap("");
    // The rows set up the fallbacks: "own" has a minigame row, "Vault" has a row for its kind
    // alone, and "bell" has item sounds of its own. What has no row here, such as "plain" or
    // "cup", is left to the generic events.
    WriteSounds(R"(
      { Name = "GENERIC_MINIGAME_ACTIVATE", Type = "event", OnActivate = "generic_on" },
      { Name = "GENERIC_ITEM_CORRECT", Type = "event", OnActivate = "generic_right" },
      { Name = "GENERIC_ITEM_WRONG", Type = "event", OnActivate = "generic_wrong" },
      { Name = "GENERIC_ITEM_PICKUP", Type = "event", OnActivate = "pick_any" },
      { Name = "own", Type = "minigame", OnActivate = "mg_own", OnEndRound = "round_done" },
      { Name = "Vault", Type = "gametype", OnActivate = "kind_on" },
      { Name = "bell", OnCorrect = "bell_right", OnWrong = "bell_wrong" },
    )");
    Write("infos/items.lua", "Items = { { Name = 'cup' }, { Name = 'bell' } }");
    // The game "vault" differs from its kind "Vault" by case, and the sound row carries the kind's
    // spelling. "quiet" shares its kind with "plain", so the switch that turns generic sounds off
    // is the difference that counts.
    Write("infos/minigames.lua", R"(Minigames = {
      { Name = 'own', Type = 'test_kind' }, { Name = 'vault', Type = 'Vault' }, { Name = 'plain', Type = 'test_kind' },
      { Name = 'quiet', Type = 'test_kind', DisableGenericSound = true }, { Name = 'top', Type = 'test_kind' },
    })");
    ASSERT_TRUE(Start());
  }
  std::unique_ptr<TestKind> Game(const std::string& name) {
    auto game = std::make_unique<TestKind>(nullptr);
    game->SetInfo(hom::MinigameData::Instance()->Find(name));
    return game;
  }
  // Sets the name and the info by hand, as no room is loaded to fill them in.
  std::unique_ptr<room_test::TestItem> ItemOf(const std::string& name) {
    auto item = std::make_unique<room_test::TestItem>(nullptr);
    item->Name = name;
    item->Info = hom::ItemData::Instance()->Find(name);
    return item;
  }

 public:
  // The sounds of the tests asked for since the last Quiet.
  std::vector<std::string> AskedSounds() {
    // Public because a test's plain lambda calls it through a MinigameSounds pointer, which
    // protected access would not allow. A name appears at most once, however often it was asked
    // for.
    std::vector<std::string> out;
    for (const char* name : kGameSounds)
      if (Asked(name)) out.push_back(name);
    return out;
  }
};

TEST_F(MinigameSounds, AResumedMinigamePlaysItsActivationSoundOrItsKindsOrTheGenericOne) {
  struct Case {
    const char* below;
    std::vector<std::string> heard;
  } cases[] = {{"own", {"mg_own"}}, {"vault", {"kind_on"}}, {"plain", {"generic_on"}}, {"quiet", {}}};
  for (const Case& c : cases) {
    auto below = Game(c.below);
    // Made after the game below it, so destroying it first is what resumes the other. Quiet comes
    // between, so that sounds from making the games are not counted.
    auto top = Game("top");
    Quiet();
    top.reset();
    EXPECT_EQ(AskedSounds(), c.heard) << c.below;
    Quiet();
    below.reset();
    EXPECT_EQ(AskedSounds(), std::vector<std::string>{}) << "the last one resumes nothing";
  }
}

TEST_F(MinigameSounds, ItemSoundsFollowTheRegistrysEvent) {
  auto game = Game("plain");
  auto cup = ItemOf("cup");
  auto bell = ItemOf("bell");
  struct Seen {
    MinigameSounds* test;
    std::vector<std::string> atEvent;
  } seen{this, {}};
  // The callback captures nothing and gets its state through the owner pointer. It notes the
  // sounds already asked for when the event arrives; if a sound were asked for before the event,
  // its name would land in atEvent and fail the case.
  auto note = [](hom::HOMMinigameBase*, hom::HOMItem*, void* owner, intptr_t) {
    auto* s = static_cast<Seen*>(owner);
    const std::vector<std::string> asked = s->test->AskedSounds();
    s->atEvent.insert(s->atEvent.end(), asked.begin(), asked.end());
  };
  hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
  registry.ItemCorrect.Subscribe(&seen, note);
  registry.ItemWrong.Subscribe(&seen, note);
  registry.ItemSelected.Subscribe(&seen, note);

  // The actions are captureless lambdas, which convert to the plain function pointer. The two "its
  // own" cases pass the bell, the others the cup, so the same report is seen with and without a
  // sound row.
  struct Case {
    const char* what;
    void (*report)(TestKind& game, hom::HOMItem* item);
    bool bellItem;
    std::vector<std::string> heard;
  } cases[] = {
      {"correct, silent", [](TestKind& g, hom::HOMItem* i) { g.OnItemCorrect(i, 0, false); }, false, {}},
      {"correct", [](TestKind& g, hom::HOMItem* i) { g.OnItemCorrect(i, 0, true); }, false, {"generic_right"}},
      {"correct, its own", [](TestKind& g, hom::HOMItem* i) { g.SignalCorrect(i, true); }, true, {"bell_right"}},
      {"wrong", [](TestKind& g, hom::HOMItem* i) { g.OnItemWrong(i); }, false, {"generic_wrong"}},
      {"wrong, its own", [](TestKind& g, hom::HOMItem* i) { g.OnItemWrong(i); }, true, {"bell_wrong"}},
      {"selected", [](TestKind& g, hom::HOMItem* i) { g.OnItemSelected(i); }, false, {"pick_any"}},
  };
  for (const Case& c : cases) {
    // Both records of the previous case are cleared before the report, or its sounds would show up
    // as asked for at this event.
    Quiet();
    seen.atEvent.clear();
    c.report(*game, c.bellItem ? bell.get() : cup.get());
    EXPECT_EQ(AskedSounds(), c.heard) << c.what;
    EXPECT_EQ(seen.atEvent, std::vector<std::string>{}) << c.what << ": the event comes first";
  }
  // The registry outlives this test while seen is a local, so a subscription left behind would
  // hold a dangling pointer.
  registry.ItemCorrect.Unsubscribe(&seen);
  registry.ItemWrong.Unsubscribe(&seen);
  registry.ItemSelected.Unsubscribe(&seen);
}

TEST_F(MinigameSounds, ARoundWonPlaysTheMinigamesRoundSoundWithoutAGenericOne) {
  auto own = Game("own");
  auto plain = Game("plain");
  Quiet();
  // The sound needs false and true, in that order. Either argument changed silences it, and
  // "plain", which has no round sound, stays silent even with the right pair.
  own->OnRoundWon(false, true);
  EXPECT_EQ(AskedSounds(), std::vector<std::string>{"round_done"});
  Quiet();
  own->OnRoundWon(false, false);
  own->OnRoundWon(true, true);
  plain->OnRoundWon(false, true);
  EXPECT_EQ(AskedSounds(), std::vector<std::string>{});
}

}  // namespace

}  // namespace minigame_base_test

// The game's combination video: its steps and starter declared in the
// entries' AppData (the same words in CustomData make switches), and a hint
// that sets the last switch right starting the sequence.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/random.h"
#include "game/minigames/pz2_minigame_combi_video.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/item/hom_item_registry.h"

namespace {

using hom::HOMMinigameCombi;

// Differs from a plain test item in its type name alone, which lets v1 and v2 stand in the room as
// video items.
class VideoItem : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  std::string GetTypeName() const override { return "video"; }
};

// Sequence writes the item list and the record and fills the room, and Make then builds the game
// from them. The sprite test is replaced during each test and restored afterwards, since it is
// shared by the whole process.
class GameVideoTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(5);
    std::srand(5);
    loads_ = HOMMinigameCombi::SpriteLoads();
    HOMMinigameCombi::SpriteLoads() = [](const std::string&) { return true; };
    pz2::RegisterMinigameKinds();
  }
  void TearDown() override {
    HOMMinigameCombi::SpriteLoads() = loads_;
    MinigameTest::TearDown();
  }
  static std::string Entry(const std::string& item, int variations, const std::string& more = std::string()) {
    return "{ Name = 'pieces', Item = '" + item + "', VariationC = " + std::to_string(variations) + more + " },";
  }
  // Two switches, two steps and the starter, declared in the field given.
  void Sequence(const std::string& field, const std::string& parameters) {
    // The brackets hold the switch item, the video for a right switch and the video for a wrong
    // one, parted by colons. The second step leaves the last part empty, which must be read as an
    // empty name and not as a bad step.
    Write("infos/itemlist.lua",
          "ItemList = { " + Entry("sw_a", 2) + Entry("sw_b", 2) +
              Entry("v1", 0, ", " + field + " = 'video[sw_a_001:a_ok:a_bad]'") +
              Entry("v2", 0, ", " + field + " = 'video[sw_b_001:b_ok:]'") +
              Entry("lever", 0, ", " + field + " = 'starter'") + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_combi_video', ItemList = 'pieces', Parameters = '" + parameters + "' }");
    // Sequence may run twice in one test, so an item already in the room is kept instead of being
    // made a second time.
    for (const char* name : {"sw_a_001", "sw_b_001", "lever", "v1_001", "v2_001", "lever_001"})
      if (!room.FindItem(name)) Item(name);
    for (const char* name : {"v1", "v2"}) {
      if (room.FindItem(name)) continue;
      // Built by hand because the step items must be of the video type. Name, layer and size are
      // therefore set here before the item joins the room.
      auto* video = new VideoItem(&room);
      video->Name = name;
      video->Layer = video->BaseLayer = 1;
      video->Size = {0.5f, 0.5f};
      room.GetItems().Add(video);
    }
  }
  std::unique_ptr<PZ2MinigameCombiVideo> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_combi_video", Record("m"), &room, nullptr);
    return std::unique_ptr<PZ2MinigameCombiVideo>(dynamic_cast<PZ2MinigameCombiVideo*>(made));
  }
  // Returns the game's own answer to the click, which is 3 while the sequence plays.
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  HOMMinigameCombi::ImageTest loads_ = nullptr;
};

TEST_F(GameVideoTest, StepsAndTheStarterComeFromAppDataAndNotFromCustomData) {
  Sequence("AppData", "InitialVariation[1]");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->steps.size(), 2u);
  EXPECT_EQ(game->steps[1].correctVideo, "b_ok");
  EXPECT_EQ(game->steps[1].wrongVideo, "");
  EXPECT_EQ(game->starter, room.FindItem("lever"));
  // The steps and the starter are taken out of the list before it yields pieces, leaving sw_a and
  // sw_b.
  EXPECT_EQ(game->pieces.size(), 2u) << "only the switches";
  EXPECT_FALSE(game->lockCorrect);

  Sequence("CustomData", "InitialVariation[1]");
  game = Make();
  ASSERT_NE(game, nullptr);
  // Same words, other field: neither a step nor a starter may come of them.
  EXPECT_TRUE(game->steps.empty()) << "CustomData declares nothing here";
  EXPECT_EQ(game->starter, nullptr);
}

TEST_F(GameVideoTest, AHintThatSetsTheLastSwitchRightStartsTheSequence) {
  Sequence("AppData", "InitialVariation[2]");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  game->Start();
  // Both switches wrong: a hint sets one, the sequence waits.
  ASSERT_FALSE(game->AreAllCorrect());
  // Each hint clicks a switch right; its clicks played, the next.
  const auto hint = [&] {
    // 2 means the hint was taken; the same call gives 3 once the sequence is playing.
    EXPECT_EQ(game->GiveHint(0), 2);
    // Runs until the hint's clicks are over or the sequence has begun. The bound of 600 frames, 20
    // seconds of game time, ends the loop even if the game never comes to rest.
    for (int f = 0; f < 600 && game->IsBusy() && !game->IsRunning(); ++f) game->Tick(1.0f / 30.0f);
  };
  hint();
  // The number of hints needed depends on the start, so it asks for up to four more and checks
  // before each one that the sequence has not begun early.
  for (int i = 0; i < 4 && !game->AreAllCorrect(); ++i) {
    EXPECT_FALSE(game->IsRunning());
    hint();
  }
  ASSERT_TRUE(game->AreAllCorrect());
  EXPECT_TRUE(game->IsRunning()) << "the last hinted switch started it";
  EXPECT_EQ(game->currentStep, 0);
  // The first step's switch is right, so its video item shows a_ok and not a_bad.
  EXPECT_EQ(room.FindItem("v1")->Image, "a_ok");
  // While it plays, clicks, hints and resets are refused; a stray end of
  // the other layer changes nothing.
  EXPECT_EQ(Click(*game, "sw_a_001"), 3);
  EXPECT_EQ(game->GiveHint(0), 3);
  EXPECT_FALSE(game->CanReset());
  // The first step waits for v1, so the end of v2 must not move it on.
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kAnimationFinished, room.FindItem("v2"));
  EXPECT_EQ(game->currentStep, 0);
  // Now the ends come in step order: v1 closes step 0 and v2, ignored a moment ago, closes step 1
  // and with it the sequence.
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kAnimationFinished, room.FindItem("v1"));
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kAnimationFinished, room.FindItem("v2"));
  EXPECT_TRUE(game->finished);
  EXPECT_FALSE(game->IsBusy()) << "the sequence over";
  game->Stop();
}

}  // namespace

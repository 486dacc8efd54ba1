// The colour dropper: sources and targets from the item list, the starting
// colours, picking a source and colouring targets, hints, the colour table
// and the saved state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameColorDropper;
using hom::HOMMinigameDropBase;
using minigame_base_test::Take;
using testing_util::LogCapture;
using Set = HOMMinigameDropBase::DROP_ITEMSET;

// A room that writes down the items it hints.
class HintRoom : public minigame_base_test::AreaRoom {
 public:
  // Writes the bare item name; a highlighted pair therefore shows as two lines, unlike a
  // combination hint.
  void HintItem(hom::HOMItem* item, int32_t) override { room_test::Journal().push_back("hint " + item->Name); }
};

class DropTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(5);
  }
  void TearDown() override {
    // The mouse is shared by the whole process, and the position one test moves it to would
    // otherwise still hold in the next.
    input::Mouse::Instance().ResetState();
    // The save kind a test registers would outlive it and change how later
    // stores read their minigame block.
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  // The item list "drop" and the minigame "m" with the parameters.
  void Data(const std::string& entries, const std::string& parameters) {
    // Writes over the same file and the same record name on each call. A minigame made from the
    // earlier data keeps pointing at its record, so tests let it go before calling this again.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'colordrop', ItemList = 'drop', Parameters = '" + parameters + "' }");
  }
  // Two pots (red and blue), a pane asking for red that starts blue, a
  // tile asking for blue with a random start; each item a tenth wide, in a
  // row.
  void Window(const std::string& parameters) {
    // In 'red,blue' the first colour is the one asked for and the second the starting one. The
    // item name uses the first, hence pane_red.
    Data(
        "{ Name = 'drop', Item = 'pot_', CustomData = 'source[red]' },"
        " { Name = 'drop', Item = 'jar_', CustomData = 'src[blue]' },"
        " { Name = 'drop', Item = 'pane_', CustomData = 'red,blue' },"
        " { Name = 'drop', Item = 'tile_', CustomData = 'blue' }",
        parameters);
    // The items stand at x 0, 0.2, 0.4 and 0.6, so jar_blue covers 0.2 to 0.3 across and 0.5 to
    // 0.6 down. The empty-click test relies on these numbers.
    float x = 0.0f;
    for (const char* name : {"pot_red", "jar_blue", "pane_red", "tile_blue"}) {
      if (!room.FindItem(name)) AddItem(room, name, 1, {x, 0.5f}, {0.1f, 0.1f});
      x += 0.2f;
    }
  }
  std::unique_ptr<HOMMinigameColorDropper> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("colordrop", Record("m"), &room, nullptr);
    return std::unique_ptr<HOMMinigameColorDropper>(dynamic_cast<HOMMinigameColorDropper*>(made));
  }
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  // Returns the game's own set, so its address can be compared with selected. An unknown name
  // fails the test but still gives a shared empty set, which lets the caller run on without a null
  // reference.
  static Set& SetOf(HOMMinigameDropBase& game, const std::string& name) {
    for (const auto& set : game.itemSets)
      if (set->item && set->item->Name == name) return *set;
    static Set none;
    ADD_FAILURE() << "no set " << name;
    return none;
  }

  HintRoom room;
};

TEST_F(DropTest, CustomDataMakesSourcesAndTargets) {
  // 'source', 'src' and 'S' each mark a source. 'window' with brackets is no such mark, so glass_
  // becomes a target asking for green.
  Data(
      "{ Name = 'drop', Item = 'pot_', CustomData = 'source[red]' },"
      " { Name = 'drop', Item = 'jar_', CustomData = 'src[x]' },"
      " { Name = 'drop', Item = 'cup_', CustomData = 'S[y]' },"
      " { Name = 'drop', Item = 'pane_', CustomData = 'red,blue' },"
      " { Name = 'drop', Item = 'tile_', CustomData = 'red' },"
      " { Name = 'drop', Item = 'glass_', CustomData = 'window[green]' },"
      " { Name = 'drop', Item = 'blank_' },"
      " { Name = 'drop', Item = 'lost_', CustomData = 'source[z]' }",
      "");
  // lost_z is left out on purpose, so that its entry fails for want of an item in the room.
  for (const char* name : {"pot_red", "jar_x", "cup_y", "pane_red", "tile_red", "glass_green"}) AddItem(room, name, 1);
  LogCapture log;
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyDrop);
  EXPECT_TRUE(log.Contains("Item blank_ from ItemList does not have valid CustomData property!"));
  EXPECT_TRUE(log.Contains("Could not find item lost_z in room!"));
  EXPECT_TRUE(log.Contains("Unable to initialize CustomData for item lost_ !"));
  struct Expected {
    const char* item;
    const char* property;
    const char* start;
    bool source;
  };
  const Expected expected[] = {
      {"pot_red", "red", "", true},       {"jar_x", "x", "", true},       {"cup_y", "y", "", true},
      {"pane_red", "red", "blue", false}, {"tile_red", "red", "", false}, {"glass_green", "green", "", false},
  };
  // Eight entries give six sets. The two that fail leave no gap, so the sets can be compared with
  // the expected rows index by index.
  ASSERT_EQ(game->itemSets.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Set& set = *game->itemSets[i];
    EXPECT_EQ(set.item->Name, expected[i].item);
    EXPECT_EQ(set.property, expected[i].property) << expected[i].item;
    EXPECT_EQ(set.startProperty, expected[i].start) << expected[i].item;
    EXPECT_EQ(set.isSource, expected[i].source) << expected[i].item;
  }
}

TEST_F(DropTest, TargetsStartWrongUnlessEverySourceFits) {
  Window("ColorOnly");
  // The tile's start is drawn at random, so many seeds are tried. With one red and one blue source
  // the tile, asking for blue, must come out red each time, while the pane's blue is fixed by its
  // entry.
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    num::Random::Global().Seed(seed);
    auto game = Make();
    game->Start();
    EXPECT_EQ(SetOf(*game, "pane_red").current, "blue");
    EXPECT_FALSE(SetOf(*game, "pane_red").isCorrect);
    EXPECT_EQ(SetOf(*game, "tile_blue").current, "red") << "seed " << seed;
    EXPECT_FALSE(SetOf(*game, "tile_blue").isCorrect);
    EXPECT_EQ(room.FindItem("tile_blue")->Color, (math::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
    game->Stop();
  }
  // Every source gives the asked colour: the scramble ends, the target
  // starts right.
  Data(
      "{ Name = 'drop', Item = 'pot_', CustomData = 'source[red]' },"
      " { Name = 'drop', Item = 'jar_', CustomData = 'source[RED]' },"
      " { Name = 'drop', Item = 'bowl_', CustomData = 'red' }",
      "ColorOnly");
  // pot_red is still in the room from Window, so just the two new items are added.
  AddItem(room, "jar_RED", 1);
  AddItem(room, "bowl_red", 1);
  auto game = Make();
  game->Start();
  // 'RED' counts as red, so neither source can give a wrong colour. A scramble that insisted on
  // one would not end; it has to settle for a target that starts right.
  EXPECT_TRUE(SetOf(*game, "bowl_red").isCorrect);
  // Without sources or targets nothing is scrambled.
  game.reset();
  // The earlier minigame is gone by now, because Data replaces the table its record lives in.
  Data("{ Name = 'drop', Item = 'bowl_', CustomData = 'red' }", "");
  LogCapture log;
  auto alone = Make();
  alone->Start();
  EXPECT_TRUE(log.Contains("No valid source items found!"));
  // With no source to draw from, the target keeps an empty colour instead of a made-up one.
  EXPECT_EQ(SetOf(*alone, "bowl_red").current, "");
}

// Item lists that leave the player nothing to do: the minigame names its
// record and stays shut, and is never won by having nothing left to do.
TEST_F(DropTest, AMinigameWithNothingToDropOrNothingToDropOnCannotBeWon) {
  // Each case gives the entries and the part the message must name. The last has neither sources
  // nor targets, and there the missing source is the one reported.
  struct Case {
    const char* label;
    const char* entries;
    const char* lacks;
  } cases[] = {
      {"no source", "{ Name = 'drop', Item = 'bowl_', CustomData = 'red' }", "no source"},
      {"no target", "{ Name = 'drop', Item = 'pot_', CustomData = 'source[red]' }", "no target"},
      {"no usable entry", "{ Name = 'drop', Item = 'lost_', CustomData = 'source[z]' }", "no source"},
  };
  AddItem(room, "bowl_red", 1);
  AddItem(room, "pot_red", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Data(c.entries, "ColorOnly");
    LogCapture log;
    auto game = Make();
    ASSERT_NE(game, nullptr);
    // The failure is known as soon as the minigame is created, before Start.
    EXPECT_TRUE(game->setupFailed);
    EXPECT_TRUE(log.Contains("Minigame 'm' (infos/minigames.lua", MSG_BADDATA));
    EXPECT_TRUE(log.Contains(std::string("ItemList 'drop' gives ") + c.lacks +
                                 " the player can use; the minigame cannot be played and stays shut",
                             MSG_BADDATA));
    game->Start();
    // With no targets at all, "every target is right" holds trivially, so a plain check would win
    // at once. The failed setup has to keep won and over unset even after Start.
    EXPECT_FALSE(game->CheckFinished());
    EXPECT_FALSE(game->won);
    EXPECT_FALSE(game->over);
  }
  // A playable list says nothing of the kind.
  Window("ColorOnly");
  LogCapture log;
  auto fine = Make();
  EXPECT_FALSE(fine->setupFailed);
  EXPECT_FALSE(log.Contains("cannot be played"));
}

// A target every source already gives its colour starts solved: the row is
// named, once per start, with its list, entry and CustomData.
TEST_F(DropTest, ATargetThatStartsSolvedIsNamed) {
  // One source, red. bowl_ has no start of its own and can draw nothing but red, cup_ names red as
  // its own start, and jug_ starts blue and is therefore wrong as it should be.
  Data(
      "{ Name = 'drop', Item = 'pot_', CustomData = 'source[red]' },"
      " { Name = 'drop', Item = 'bowl_', CustomData = 'red' },"
      " { Name = 'drop', Item = 'cup_', CustomData = 'red,red' },"
      " { Name = 'drop', Item = 'jug_', CustomData = 'red,blue' }",
      "ColorOnly");
  for (const char* name : {"pot_red", "bowl_red", "cup_red", "jug_red"}) AddItem(room, name, 1);
  LogCapture log;
  auto game = Make();
  game->Start();
  // Entries are counted from 1 in list order, so bowl_, the second, is entry 2. The wording tells
  // a start drawn from the sources apart from one the entry itself gives, as the next check shows.
  EXPECT_TRUE(
      log.Contains("Minigame 'm' (infos/minigames.lua, row 1): ItemList 'drop', entry 2 (bowl_), CustomData "
                   "'red': every source gives it the property red it asks for; it starts solved",
                   MSG_BADDATA));
  EXPECT_TRUE(log.Contains("entry 3 (cup_), CustomData 'red,red': its start gives it the property red it asks for",
                           MSG_BADDATA));
  EXPECT_FALSE(log.Contains("(jug_)")) << "a target that starts wrong is no mistake";
  EXPECT_EQ(room.FindItem("bowl_red")->Color, (math::Vec4{1.0f, 0.0f, 0.0f, 1.0f})) << "drawn in its colour";
}

TEST_F(DropTest, PickingASourceAndColouringTargets) {
  Window("ColorOnly");
  auto game = Make();
  game->Start();
  EXPECT_EQ(Click(*game, "pane_red"), 1) << "no source yet: handled, nothing changes";
  EXPECT_EQ(SetOf(*game, "pane_red").current, "blue");
  EXPECT_EQ(Click(*game, "pot_red"), 1);
  EXPECT_EQ(game->selected, &SetOf(*game, "pot_red"));
  int32_t flags = 0;
  game->GetItemState(room.FindItem("pot_red"), flags);
  // Compared as a whole, so a further flag on the picked source would fail the test too.
  EXPECT_EQ(flags, hom::HOMMinigameBase::kItemClickable | hom::HOMMinigameBase::kItemSelected);
  EXPECT_EQ(Click(*game, "pane_red"), 1);
  EXPECT_TRUE(SetOf(*game, "pane_red").isCorrect);
  EXPECT_EQ(room.FindItem("pane_red")->Color, (math::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
  // The pane is right but the tile still shows red against its blue, so the game goes on.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  // Without "LockCorrect" a right target takes another colour.
  EXPECT_EQ(Click(*game, "jar_blue"), 1);
  EXPECT_EQ(Click(*game, "pane_red"), 1);
  EXPECT_FALSE(SetOf(*game, "pane_red").isCorrect);
  // The secondary button drops the source.
  hom::HOMGameItem pane(nullptr, room.FindItem("pane_red"));
  // 1 means the source was let go; with KeepCursor the same call answers 0 and the source stays
  // selected.
  EXPECT_EQ(game->OnItemRelease(&pane), 1);
  EXPECT_EQ(game->selected, nullptr);
  // The release left nothing selected, so a source has to be picked again before the pane can be
  // coloured.
  Click(*game, "pot_red");
  Click(*game, "pane_red");
  Click(*game, "jar_blue");
  Click(*game, "tile_blue");
  // CheckFinished answers false even with both targets right; the win is read from won.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
  game.reset();

  // "LockCorrect": a right target ignores drops, the click still handled;
  // "KeepCursor": the secondary button keeps the source.
  Window("ColorOnly, LockCorrect, KeepCursor");
  auto locked = Make();
  locked->Start();
  Click(*locked, "pot_red");
  Click(*locked, "pane_red");
  EXPECT_EQ(Click(*locked, "jar_blue"), 1);
  // The click counts as handled although the colour does not change, so the return value alone
  // cannot tell a lock from a drop.
  EXPECT_EQ(Click(*locked, "pane_red"), 1);
  EXPECT_EQ(SetOf(*locked, "pane_red").current, "red");
  EXPECT_TRUE(SetOf(*locked, "pane_red").isCorrect);
  // The wrapper made for the first game still serves here, since it holds an item of the room and
  // not one of the minigame.
  EXPECT_EQ(locked->OnItemRelease(&pane), 0);
  EXPECT_EQ(locked->selected, &SetOf(*locked, "jar_blue"));
}

TEST_F(DropTest, HideSelectedHidesThePickedSourceUntilAnEmptyClickOnIt) {
  Window("ColorOnly, HideSelected");
  auto game = Make();
  game->Start();
  hom::HOMItem* pot = room.FindItem("pot_red");
  hom::HOMItem* jar = room.FindItem("jar_blue");
  Click(*game, "pot_red");
  EXPECT_TRUE(pot->TempInvisible);
  Click(*game, "jar_blue");
  // One source is hidden at a time: picking the jar brings the pot back.
  EXPECT_FALSE(pot->TempInvisible);
  EXPECT_TRUE(jar->TempInvisible);
  // OnEmptyClick takes no position and goes by the mouse, so the mouse is moved first. This point
  // lies on no item.
  input::Mouse::Instance().OnMove({0.9f, 0.9f});
  game->OnEmptyClick();
  EXPECT_EQ(game->selected, &SetOf(*game, "jar_blue")) << "a click away from the hidden source keeps it";
  EXPECT_TRUE(jar->TempInvisible);
  // The middle of jar_blue. A hidden item gets no item click, so the minigame itself must notice
  // that the empty click fell on the source it is holding.
  input::Mouse::Instance().OnMove({0.25f, 0.55f});
  game->OnEmptyClick();
  EXPECT_EQ(game->selected, nullptr);
  EXPECT_FALSE(jar->TempInvisible);
}

TEST_F(DropTest, HintsPickAFittingPairAndClickOrHighlightIt) {
  Window("ColorOnly");
  auto game = Make();
  game->Start();
  Click(*game, "jar_blue");
  Take();
  // The selected blue fits only the tile.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hint tile_blue"}));
  // The hint plays its click through an automator over several ticks. The loop stops when the
  // automators are done, and after ten ticks at the latest, so a stuck one fails the test instead
  // of hanging it.
  for (int i = 0; i < 10 && !game->GetAutomators().empty(); ++i) game->Tick(0.3f);
  EXPECT_TRUE(SetOf(*game, "tile_blue").isCorrect);
  // Blue fits nothing left: the pane and the red pot are chosen.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(game->selected, &SetOf(*game, "pot_red"));
  for (int i = 0; i < 10 && !game->GetAutomators().empty(); ++i) game->Tick(0.3f);
  EXPECT_TRUE(SetOf(*game, "pane_red").isCorrect);
  EXPECT_EQ(game->GiveHint(0), 0) << "nothing wrong is left";
  game.reset();

  Window("ColorOnly, HighlightHint");
  auto lit = Make();
  lit->Start();
  Take();
  EXPECT_EQ(lit->GiveHint(0), 2);
  const std::vector<std::string> hinted = Take();
  ASSERT_EQ(hinted.size(), 2u);
  // Nothing is selected, so either fitting pair may be drawn. In both the target is hinted before
  // its source.
  EXPECT_TRUE(hinted == (std::vector<std::string>{"hint pane_red", "hint pot_red"}) ||
              hinted == (std::vector<std::string>{"hint tile_blue", "hint jar_blue"}))
      << hinted[0] << ", " << hinted[1];
  EXPECT_EQ(lit->selected, nullptr) << "a highlight picks nothing up";
  EXPECT_TRUE(lit->GetAutomators().empty());
}

TEST_F(DropTest, ColoursAndPictures) {
  EXPECT_EQ(HOMMinigameColorDropper::NamedColour("Orange"), (math::Vec4{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_EQ(HOMMinigameColorDropper::NamedColour("brown"), (math::Vec4{0.5f, 0.25f, 0.0f, 1.0f}));
  // An unknown name gives plain white, the same colour an uncoloured item shows.
  EXPECT_EQ(HOMMinigameColorDropper::NamedColour("mauve"), (math::Vec4{1.0f, 1.0f, 1.0f, 1.0f}));
  Window("ColorOnly, ColorCorrectOnly");
  auto game = Make();
  game->Start();
  Set& pane = SetOf(*game, "pane_red");
  game->ApplyProperty(pane, "mauve");
  EXPECT_EQ(pane.item->Color, (math::Vec4{1.0f, 1.0f, 1.0f, 1.0f}));
  // Blue has a colour of its own but is not what the pane asks for, so it is drawn white; red
  // below is the asked one and shows.
  game->ApplyProperty(pane, "blue");
  EXPECT_EQ(pane.item->Color, (math::Vec4{1.0f, 1.0f, 1.0f, 1.0f})) << "only the right colour shows";
  game->ApplyProperty(pane, "red");
  EXPECT_EQ(pane.item->Color, (math::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
  game.reset();
  // Pictures: the entry's name and the property.
  Window("");
  auto pictures = Make();
  pictures->Start();
  // Without ColorOnly the colour picks an image: the entry name 'pane_' plus the property blue
  // gives pane_blue.
  EXPECT_EQ(room.FindItem("pane_red")->Image, "pane_blue");
  Click(*pictures, "pot_red");
  Click(*pictures, "pane_red");
  EXPECT_EQ(room.FindItem("pane_red")->Image, "pane_red");
}

TEST_F(DropTest, TheSavedStateBringsTheColoursBack) {
  Window("ColorOnly");
  auto game = Make();
  game->Start();
  Click(*game, "pot_red");
  Click(*game, "pane_red");
  // Leaves one target right and one wrong, both red, so the restored state must bring back the
  // colour and the right or wrong mark separately.
  Click(*game, "tile_blue");
  // The kind has to be registered before FindType can find it; TearDown clears the registration
  // again.
  ASSERT_TRUE(hom::RegisterMinigameSaveKind("colordrop"));
  hom::HOMMinigameSaveData::MINIGAME_SAVE* type = hom::HOMMinigameSaveData::Instance().FindType("colordrop");
  ASSERT_NE(type, nullptr);
  std::unique_ptr<hom::AbstractMinigameSave> record(type->creator(type, type->reader, type->writer));
  ASSERT_TRUE(record->CaptureFrom(game.get()));
  game.reset();
  // The room outlives the minigame and still shows the old colours. Whitening the items makes sure
  // that the red seen at the end was painted by ApplyTo.
  for (const char* name : {"pane_red", "tile_blue"}) room.FindItem(name)->Color = math::Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  auto back = Make();
  // No Start comes before this: the record alone sets the colours and marks, with no scramble to
  // draw new ones.
  ASSERT_TRUE(record->ApplyTo(back.get()));
  EXPECT_EQ(SetOf(*back, "pane_red").current, "red");
  EXPECT_TRUE(SetOf(*back, "pane_red").isCorrect);
  EXPECT_EQ(SetOf(*back, "tile_blue").current, "red");
  EXPECT_FALSE(SetOf(*back, "tile_blue").isCorrect);
  EXPECT_EQ(room.FindItem("tile_blue")->Color, (math::Vec4{1.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(back->itemSets.size(), 4u);
}

}  // namespace

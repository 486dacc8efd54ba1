// The collection minigames: the base's slots ("RoundWP", CustomData), the
// placement, the two-step click with its deselection and hover glow, found
// pieces without a free found slot and the flight's timing; then a scripted
// win of each kind ("col_allpair", "col_oddone", "col_onlypair",
// "col_memory", "col_memoryswap", "col_grouppair") on a fixture room whose
// tables are Lua text and whose pictures are named sprites.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/anim/hom_item_anim_combo.h"
#include "hom/minigame/anim/hom_item_anim_spline.h"
#include "hom/minigame/collection/hom_minigame_col_grouppair.h"
#include "hom/minigame/collection/hom_minigame_col_memory.h"
#include "hom/minigame/collection/hom_minigame_col_pairs.h"
#include "hom/minigame/collection/hom_minigame_collection.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/hom_fakes.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace {

using minigame_base_test::Journal;
using minigame_base_test::MinigameTest;
using minigame_base_test::Take;

// A kind of the tests: one pair of "shell" per round on the round's types.
class PairKind : public hom::HOMMinigameCollection {
 public:
  using HOMMinigameCollection::HOMMinigameCollection;
  // A fixed number for the base. The pairs a board really needs are counted in requiredCount by
  // BuildRound, so ItemC = 1 ends with requiredCount 1 while this still answers 2.
  int32_t GetRequiredCount() override { return 2; }
  // Can be called again on a running game: the old board goes first and both counters restart from
  // zero, so a rebuilt round doesn't add to the last one. One list of free slots is handed through
  // all the PlaceItems calls, so the pieces of every pair draw on the same pool.
  void BuildRound(bool) override {
    ClearBoard();
    foundCount = 0;
    requiredCount = 0;
    std::vector<hom::WaypointInfo*> free;
    GetSlots(free);
    // At least one pair, even for an ItemC of 0 or with no data row. ItemC = 2 gives key 1 with
    // shella and shellb, then key 2 with stara and starb. The name depends only on whether the key
    // is 1, so a third pair would repeat the star names.
    const int32_t pairsWanted = info ? std::max(1, info->itemC) : 1;
    for (int32_t key = 1; key <= pairsWanted; ++key) {
      const std::string name = std::string(key == 1 ? "shell" : "star") + kindSuffix;
      // The second piece is tried only when the first found a slot, and the pair counts only when
      // both did. The first piece takes the round's first types and the second its second types.
      // Tests rely on this order: pieces[0] and pieces[1] are the two halves of the first pair.
      if (PlaceItems(name, name + "a", key, 1, free, GetRoundTypes(false)) &&
          PlaceItems(name, name + "b", key, 1, free, GetRoundTypes(true)))
        ++requiredCount;
    }
  }
  // Equal keys make a pair, whatever the pictures are. A null on either side is no match, so a
  // click with no first pick behind it can't pass.
  bool IsMatch(hom::CollectionPiece* first, hom::CollectionPiece* second) override {
    return first && second && first->key == second->key;
  }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PairKind(room); }
  // "[test]" makes the pieces the room tests' items, hit by their rectangles.
  static inline std::string kindSuffix;
};

// A UI that takes the group message.
class MessageUI : public minigame_base_test::TestUI {
 public:
  using TestUI::TestUI;
  bool ShowsMessages() override { return true; }
  void ShowMessage(const std::u16string& text, const std::u16string&) override {
    // Each UTF-16 unit is cut down to one char. That keeps plain ASCII keys such as COLLECT_shells
    // intact and makes them comparable with ordinary strings, but it would garble anything outside
    // that range.
    messages.emplace_back(text.begin(), text.end());
  }
  std::vector<std::string> messages;
};

// A room that writes down its one-line messages and hints.
class HintRoom : public minigame_base_test::AreaRoom {
 public:
  // The time is cut to whole seconds, so 4.0 and 4.9 both read as 4 s. The group pair test
  // searches the journal for this exact line, so its wording and spacing are part of that test.
  void ShowMessage(const std::string& key, float seconds, int32_t) override {
    Journal().push_back("message " + key + " for " + std::to_string(static_cast<int>(seconds)) + " s");
  }
  void HintItem(hom::HOMItem* item, int32_t) override { Journal().push_back("hint " + item->Name); }
  // Several hints are written as one line for each item, in the form HintItem uses, so a test can
  // look for a hinted item without knowing which of the two calls reported it.
  void HintItems(const std::vector<hom::HOMItem*>& items) override {
    for (hom::HOMItem* item : items) Journal().push_back("hint " + item->Name);
  }
};

// Each name serves twice in SetUp, as a sprite and as an item row. The _back pictures are the
// face-down cards, the _pair pictures the second card of a memory pair with NonMatchingPair, and
// pearla and pearlb the two halves of the reward pair.
constexpr const char* kPictures[] = {
    "shell",  "shell_back",  "shell_pair",  "shell_back_pair",  "star",  "star_back", "star_pair", "star_back_pair",
    "pebble", "pebble_back", "pebble_pair", "pebble_back_pair", "pearl", "pearla",    "pearlb",    "driftwood",
    "coral",  "coral_back",  "coral_pair",  "coral_back_pair"};

// Fixture that makes a whole game from text. SetUp registers the pictures and item rows, Layout
// writes the slots and Make writes the list and the game's row and creates it. Layout has to come
// before Make, because a game already has its slots when Make returns. Games are owned by made_,
// and the pointers handed to tests are borrowed.
class CollectionTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // Set before the sprites are added, because their .png names stand for no real files here. The
    // flag and the sprite set are shared by the whole process, so TearDown puts the flag back and
    // empties the set.
    ui::UISprite::SkipImageLoading = true;
    ui::SpriteSet::Instance().Clear();
    for (const char* name : kPictures)
      ui::SpriteSet::Instance().AddSprite(name, std::string(name) + ".png", 1, 0, false, false, 0, 0, false, 0, false,
                                          false, 0, 0);
    std::string rows;
    // Each row ends in a comma, the last one too; Lua allows a trailing comma in a table, so the
    // text needs no special case. Layout and MoreTypes lean on the same rule.
    for (const char* name : kPictures) rows += std::string("{ Name = '") + name + "', IsVisible = true }, ";
    Items(rows);
    hom::HOMMinigameFactory::Instance().Add("test_pairs", &PairKind::Create, true);
    ui_ = std::make_unique<MessageUI>(&room);
    input::Mouse::Instance().ResetState();
  }
  void TearDown() override {
    // The games go first, while the UI they were given by raw pointer and the registered sprites
    // still exist. Freeing ui_ before them would leave each game with a dangling UI during its own
    // destruction.
    made_.clear();
    ui_.reset();
    ui::SpriteSet::Instance().Clear();
    ui::UISprite::SkipImageLoading = false;
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // Twelve slots of type 0 in three rows of four, four found slots of
  // type 1 along the top, and two of each further type.
  void Layout(const std::string& extra = std::string()) {
    // The twelve playing slots get UIDs 1 to 12 on a grid 0.2 apart, and the found slots UIDs 13
    // to 16. Row 1, column 2, for example, is UID 7 at 0.6, 0.5. The extra text is appended as it
    // is, so it has to hold complete waypoint entries.
    std::string text = "Waypoints = { ";
    uint32_t uid = 1;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col)
        text += "{ UID = " + std::to_string(uid++) + ", Pos = { " + std::to_string(0.2 + 0.2 * col) + ", " +
                std::to_string(0.3 + 0.2 * row) + " }, Type = 0 }, ";
    for (int i = 0; i < 4; ++i)
      text +=
          "{ UID = " + std::to_string(uid++) + ", Pos = { " + std::to_string(0.1 + 0.1 * i) + ", 0.05 }, Type = 1 }, ";
    text += extra + " }";
    Write("layouts/shells.lua", text);
  }
  // Two waypoints of each type 2 to 5.
  static std::string MoreTypes() {
    std::string extra;
    // Starting at 40 keeps these UIDs clear of the 1 to 16 that Layout gives out. Type 3 gets 42
    // at 0.3, 0.9 and 43 at 0.3, 0.85.
    uint32_t uid = 40;
    for (int type = 2; type <= 5; ++type)
      for (int i = 0; i < 2; ++i)
        extra += "{ UID = " + std::to_string(uid++) + ", Pos = { " + std::to_string(0.1 * type) + ", " +
                 std::to_string(0.9 - 0.05 * i) + " }, Type = " + std::to_string(type) + " }, ";
    return extra;
  }
  template <class Kind>
  Kind* Make(const std::string& kind, const std::string& fields, const std::string& lists,
             hom::HOMMinigameHolder* holder = nullptr) {
    // The list is written and loaded again on every call, before the game is created, so a test
    // that makes several games gets the list it passed last. The row is named beach, and texts
    // derived from it, such as beach_wrong_pair, start with that name.
    Write("infos/itemlist.lua", "ItemList = { " + lists + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'beach', Type = '" + kind + "', Layout = 'shells', ItemList = 'l', " + fields + " }");
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("beach"), &room, holder);
    // A factory result of another class is deleted and reported as null, and a null result takes
    // the same path harmlessly. Past this point made_ owns the game, so the returned pointer is
    // good only until made_ is cleared.
    auto* game = dynamic_cast<Kind*>(made);
    if (!game) {
      delete made;
      return nullptr;
    }
    game->SetUI(ui_.get());
    made_.emplace_back(made);
    return game;
  }
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    // The click record lives on the stack and carries just the item, so it is gone when
    // OnItemClick returns. Of the answers the tests see, 1 is a click the game took, 0 one that
    // had no effect, and 3 one on a card waiting to be deleted.
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
  // Returns the pieces in board order, found ones included, so element 0 is the one placed first.
  // The pointers belong to the game, and a rebuilt board needs a fresh call.
  static std::vector<hom::CollectionPiece*> WithKey(const hom::HOMMinigameCollection& game, int32_t key) {
    std::vector<hom::CollectionPiece*> out;
    for (hom::CollectionPiece* piece : game.pieces)
      if (piece->key == key) out.push_back(piece);
    return out;
  }
  // Clicks both pieces of the pair, first one then the other.
  static void ClickPair(hom::HOMMinigameCollection& game, int32_t key) {
    // Both pieces are looked up before the first click, so a change of the board's state by that
    // click can't alter which piece is second. A failed size check leaves only this helper; the
    // calling test runs on.
    const auto pair = WithKey(game, key);
    ASSERT_EQ(pair.size(), 2u) << "key " << key;
    EXPECT_EQ(Click(game, pair[0]->item), 1);
    EXPECT_EQ(Click(game, pair[1]->item), 1);
  }
  static std::set<int32_t> Keys(const hom::HOMMinigameCollection& game) {
    std::set<int32_t> keys;
    // Found pieces are left out, and the set folds the two halves of a pair into one key. A board
    // with one pair under -1 and three singles therefore gives four keys for five pieces.
    for (hom::CollectionPiece* piece : game.pieces)
      if (!piece->done) keys.insert(piece->key);
    return keys;
  }

  // Declared ahead of the UI and the games, so it is destroyed after them; both are given its
  // address.
  HintRoom room;
  testing_util::TempDir dir_;
  std::unique_ptr<MessageUI> ui_;
  std::vector<std::unique_ptr<hom::HOMMinigameBase>> made_;
};

constexpr const char* kShellList = "{ Name = 'l', Item = 'shell' }";

// ============================================================= the base

TEST_F(CollectionTest, RoundWaypointsAndCustomDataNameTheSlotTypes) {
  // The bar separates rounds, the colon the two sides of a pair and the comma the types of one
  // side. Numbers in the text count from 1 and are stored less 1, so 2,3:4 becomes first types 1
  // and 2 and second type 3. A round without a colon, like the 5, uses its type for both sides.
  const auto entries = hom::HOMMinigameCollection::ParseRoundWaypoints("2,3:4|5");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].round, 1);
  EXPECT_EQ(entries[0].firstTypes, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(entries[0].secondTypes, (std::vector<int32_t>{3}));
  EXPECT_EQ(entries[1].round, 2);
  EXPECT_EQ(entries[1].firstTypes, (std::vector<int32_t>{4}));
  EXPECT_EQ(entries[1].secondTypes, (std::vector<int32_t>{4}));
  EXPECT_TRUE(hom::HOMMinigameCollection::ParseRoundWaypoints("").empty());

  struct Case {
    const char* customData;
    bool taken;
    int32_t first;
    int32_t second;
  };
  // The bracket needs two different numbers above 1, parted by a comma or a semicolon, and they
  // count from 1 as well: 2,3 gives types 1 and 2, and 2;4 gives 1 and 3. When the first number is
  // 1, when both are equal or when one is absent, both fields stay at -1.
  for (const Case& c :
       {Case{"shells[2,3]", true, 1, 2}, Case{"shells[1,3]", false, -1, -1}, Case{"shells[2,2]", false, -1, -1},
        Case{"shells[2;4]", true, 1, 3}, Case{"shells[2]", false, -1, -1}, Case{"shells", false, -1, -1}}) {
    SCOPED_TRACE(c.customData);
    Layout(MoreTypes());
    auto* game =
        Make<PairKind>("test_pairs", std::string("ItemC = 1, CustomData = '") + c.customData + "'", kShellList);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->extraFirstType, c.first);
    EXPECT_EQ(game->extraSecondType, c.second);
    // A multiset, because the number of slots of each type matters. Type 1 is also the found
    // slots' type: when it is named as the extra type its four waypoints appear in slots and
    // remain in foundSlots. With 2;4 the second type is 3, so no waypoint of type 2 joins.
    std::multiset<int32_t> types;
    for (hom::WaypointInfo* slot : game->slots) types.insert(slot->Type);
    EXPECT_EQ(types.count(0), 12u);
    EXPECT_EQ(types.count(1), c.taken ? 4u : 0u) << "the first extra type's waypoints join the slots";
    EXPECT_EQ(types.count(2), c.taken && c.second == 2 ? 2u : 0u);
    EXPECT_EQ(game->foundSlots.size(), 4u);
    // An empty list means no limit on the type, so PlaceItems may use any slot; it doesn't mean
    // that there is nowhere to place.
    EXPECT_EQ(game->GetRoundTypes(false), c.taken ? std::vector<int32_t>{c.first} : std::vector<int32_t>{});
  }
}

TEST_F(CollectionTest, RoundWaypointsPlaceEachRoundsPiecesOnItsTypes) {
  Layout(MoreTypes());
  hom::HOMMinigameHolder holder(&room);
  std::set<int32_t> roundThree;
  // Placement is random, so one board proves little. Rounds one and two are checked on every seed,
  // while the types seen in round three are gathered over all thirty and judged at the end.
  for (unsigned seed = 0; seed < 30; ++seed) {
    std::srand(seed);
    auto* game = Make<PairKind>("test_pairs", "ItemC = 1, Parameters = \"RoundWP['2,3:4|5']\", CustomData = 'x[2,3]'",
                                kShellList, &holder);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->extraFirstType, -1) << "with RoundWP, CustomData names no types";
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      holder.SetRound(round);
      // The rounds are set on the holder and built directly, without winning the one before.
      // PairKind clears its board first, which is why there are two pieces each time and not two
      // more.
      game->BuildRound(false);
      ASSERT_EQ(game->pieces.size(), 2u);
      const int32_t first = game->pieces[0]->slot->Type;
      const int32_t second = game->pieces[1]->slot->Type;
      if (round == 1) {
        EXPECT_TRUE(first == 1 || first == 2) << first;
        EXPECT_EQ(second, 3);
      } else if (round == 2) {
        EXPECT_EQ(first, 4);
        EXPECT_EQ(second, 4);
      } else {
        roundThree.insert(first);
        roundThree.insert(second);
      }
    }
    game->Stop();
    // The holder is a local of this test and would be gone before TearDown frees the games, so
    // each game is stopped and destroyed while its holder still exists.
    made_.clear();
  }
  EXPECT_TRUE(roundThree.count(0)) << "the third round has no entry: any slot";
  EXPECT_FALSE(roundThree.count(5)) << "type 5 is named by no entry, so it is no slot";
}

TEST_F(CollectionTest, DistantPairsPutTheSecondPieceOnTheFarthestFreeSlot) {
  Layout();
  for (unsigned seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    auto* game = Make<PairKind>("test_pairs", "ItemC = 2, Parameters = 'DistantPairs'", kShellList);
    ASSERT_NE(game, nullptr);
    game->BuildRound(false);
    ASSERT_EQ(game->pieces.size(), 4u);
    for (int pair = 0; pair < 2; ++pair) {
      const hom::WaypointInfo* first = game->pieces[static_cast<size_t>(pair * 2)]->slot;
      const hom::WaypointInfo* second = game->pieces[static_cast<size_t>(pair * 2 + 1)]->slot;
      float farthest = 0.0f;
      for (hom::WaypointInfo* slot : game->slots) {
        bool taken = false;
        // Pieces 0 and 1 are the first pair, 2 and 3 the second. A slot counts as taken if a piece
        // up to and including this pair's first one stands on it: for the second pair those are
        // pieces 0, 1 and 2. The second piece itself is left out, since its slot was still free
        // when it was chosen.
        for (size_t i = 0; i <= static_cast<size_t>(pair * 2); ++i) taken |= game->pieces[i]->slot == slot;
        if (!taken) farthest = std::max(farthest, (slot->GetPosition() - first->GetPosition()).LengthSquared());
      }
      // Distances are compared, not slots, so when two free slots are equally far from the first
      // piece either one is accepted.
      EXPECT_FLOAT_EQ((second->GetPosition() - first->GetPosition()).LengthSquared(), farthest);
    }
    made_.clear();
  }
}

TEST_F(CollectionTest, ADeselectedPieceGlowsOnHoverOnlyOnceThePointerLeftIt) {
  Layout();
  for (const char* name : {"shell[test]", "star[test]"})
    ui::SpriteSet::Instance().AddSprite(name, "shell.png", 1, 0, false, false, 0, 0, false, 0, false, false, 0, 0);
  // The suffix is static and read on each BuildRound, so it has to be set before Start and cleared
  // at the end, or later games of this kind would be given these names too. The two suffixed names
  // get sprites of their own above because kPictures lacks them.
  PairKind::kindSuffix = "[test]";
  for (bool disableToggle : {false, true}) {
    SCOPED_TRACE(disableToggle);
    auto* game = Make<PairKind>(
        "test_pairs", std::string("ItemC = 2") + (disableToggle ? ", Parameters = 'DisableToggle'" : ""), kShellList);
    ASSERT_NE(game, nullptr);
    game->Start();
    EXPECT_FALSE(HOMInteractionManager::Instance().IsLocked(hom::HOMMinigameCollection::kCursorLock))
        << "room clicks stay open: the pieces are clicked in the room";
    for (hom::CollectionPiece* piece : game->pieces) {
      // The item's rectangle is centred on its slot: 0.1 wide and moved back by 0.05, it covers
      // the slot at 0.2, 0.3 from 0.15 to 0.25 across. Slots are 0.2 apart, so rectangles don't
      // overlap and a pointer on a slot hits one piece.
      piece->item->Size = {0.1f, 0.1f};
      piece->item->SetPosition(piece->slot->GetPosition() - math::Vec2(0.05f, 0.05f), true);
    }
    hom::CollectionPiece* shell = WithKey(*game, 1)[0];
    hom::CollectionPiece* star = WithKey(*game, 2)[0];
    const math::Vec2 onShell = shell->slot->GetPosition();
    // Moving the mouse alone changes nothing in the game; hovered is worked out in Tick. Each
    // pointer move in this test therefore needs a tick before its result can be checked.
    input::Mouse::Instance().OnMove(onShell);
    game->Tick(0.01f);
    EXPECT_EQ(game->hovered, shell);
    EXPECT_TRUE(shell->item->ForcedGlow) << "hover glow";
    EXPECT_EQ(Click(*game, shell->item), 1);
    EXPECT_EQ(game->selected, shell);
    EXPECT_TRUE(shell->item->IsSelected());
    game->Tick(0.01f);
    EXPECT_EQ(game->hovered, nullptr) << "the first pick is never the hovered piece";
    // With DisableToggle the second click on the same piece returns 0 and leaves it selected.
    // There is then no deselected piece to follow, so this pass ends here.
    if (disableToggle) {
      EXPECT_EQ(Click(*game, shell->item), 0);
      EXPECT_EQ(game->selected, shell);
      made_.clear();
      continue;
    }
    EXPECT_EQ(Click(*game, shell->item), 1);
    EXPECT_EQ(game->selected, nullptr);
    // The piece is remembered so that hovering it gives no glow while the pointer still rests
    // where the click was. Hovering another piece clears the memory, and the next visit glows as
    // usual.
    EXPECT_EQ(game->lastDeselected, shell);
    EXPECT_FALSE(shell->item->ForcedGlow);
    game->Tick(0.01f);
    EXPECT_EQ(game->hovered, shell);
    EXPECT_FALSE(shell->item->ForcedGlow) << "no hover glow until the pointer has left it";
    input::Mouse::Instance().OnMove(star->slot->GetPosition());
    game->Tick(0.01f);
    EXPECT_EQ(game->hovered, star);
    EXPECT_EQ(game->lastDeselected, nullptr);
    input::Mouse::Instance().OnMove(onShell);
    game->Tick(0.01f);
    EXPECT_TRUE(shell->item->ForcedGlow) << "back on it after leaving: it glows";
    made_.clear();
  }
  PairKind::kindSuffix.clear();
}

TEST_F(CollectionTest, WithoutAFreeFoundSlotAFoundPieceEndsAtTheMeetingPointAndGoes) {
  Layout();
  auto* game = Make<PairKind>("test_pairs", "ItemC = 2, Parameters = 'EnableAnimation'", kShellList);
  ASSERT_NE(game, nullptr);
  game->Start();
  // Every found slot is taken.
  for (hom::WaypointInfo* slot : game->foundSlots)
    ASSERT_NE(game->layout->AddLayeredItem("coral", "coral", slot), nullptr);
  // The four found slots now each hold a coral, put there through the layout, since the layout
  // decides whether a slot is free.
  EXPECT_EQ(game->FindFreeFoundSlot(), nullptr);
  const auto shells = WithKey(*game, 1);
  const math::Vec2 middle = (shells[0]->slot->GetPosition() + shells[1]->slot->GetPosition()) * 0.5f;
  // Fetched before the clicks, because the second click passes the item to the flight and leaves
  // the piece with a null one.
  hom::HOMItem* mover = shells[0]->item;
  ClickPair(*game, 1);
  ASSERT_EQ(game->swapAnims.size(), 1u);
  hom::HOMCollectionSwapAnim* anim = game->swapAnims[0];
  EXPECT_EQ(anim->target, nullptr);
  EXPECT_TRUE(anim->ownsItem);
  EXPECT_EQ(shells[0]->item, nullptr) << "the flight holds the item now";
  EXPECT_TRUE(game->IsBusy());
  EXPECT_FALSE(game->CanForceWin());
  ASSERT_EQ(anim->flights.size(), 2u) << "only the meeting: no flight to a found slot";
  for (const hom::CollectionSwapFlight& flight : anim->flights) {
    EXPECT_EQ(flight.phase, 0);
    EXPECT_NEAR(flight.to.x, middle.x, 1e-5f);
    EXPECT_NEAR(flight.to.y, middle.y, 1e-5f);
  }
  EXPECT_FALSE(room.GetItems().Contains(mover));
  // Ten ticks of 0.1 s cover the 0.3 s meeting and the 0.4 s pause, 0.7 s together. A further 0.7
  // s flight to a found slot would need 1.4 s and still be running, so this bound also shows that
  // there is none.
  for (int i = 0; i < 10 && !game->swapAnims.empty(); ++i) game->Tick(0.1f);
  EXPECT_TRUE(game->swapAnims.empty()) << "without a target the flight ends after the meeting and the pause";
  EXPECT_FALSE(game->IsBusy());
  EXPECT_TRUE(game->CanForceWin());
}

// An item animation that keeps the pieces it shows astir: every tick it
// nudges each one it still holds to the right, and declines every move.
class StirringAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override {}
  void Stop() override { held.clear(); }
  bool IsBusy() override { return false; }
  // Answering true takes the piece on and keeps a borrowed pointer to it. The item has to be
  // forgotten before it is deleted, or Tick would move freed memory.
  bool ShowItem(hom::HOMItem* item, int32_t) override {
    held.push_back(item);
    return true;
  }
  // Removes every entry for the item, so one shown twice is also gone after a single call.
  // Forgetting an item that isn't held changes nothing.
  void ForgetItem(hom::HOMItem* item, int32_t) override {
    held.erase(std::remove(held.begin(), held.end(), item), held.end());
  }
  void Tick(float) override {
    // The step is 0.01 for each tick whatever the time passed, so a test can work out the expected
    // shift from its number of ticks alone.
    for (hom::HOMItem* item : held) item->SetPosition(item->Position + math::Vec2(0.01f, 0.0f), true);
  }
  bool Holds(const hom::HOMItem* item) const { return std::find(held.begin(), held.end(), item) != held.end(); }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new StirringAnim(minigame); }
  std::vector<hom::HOMItem*> held;
};

// A found piece the item animation did not take on is let go by it before
// it is put on its found slot, where the animation no longer moves it.
TEST_F(CollectionTest, AFoundPieceTheItemAnimationDidNotTakeIsLetGoAndStaysOnItsFoundSlot) {
  // Registered before Make, since the row names the animation by this word. The factory outlives
  // the test, so the entry is set back to null at the end.
  hom::HOMMinigameItemAnim::Factory().Set("stirring", &StirringAnim::Create);
  Layout();
  auto* game = Make<PairKind>("test_pairs", "ItemC = 2, ItemAnim = 'stirring'", kShellList);
  ASSERT_NE(game, nullptr);
  game->Start();
  auto* stir = dynamic_cast<StirringAnim*>(game->GetItemAnim());
  ASSERT_NE(stir, nullptr);
  const auto shells = WithKey(*game, 1);
  const auto stars = WithKey(*game, 2);
  ASSERT_EQ(stars.size(), 2u);
  hom::HOMItem* mover = shells[0]->item;
  hom::HOMItem* star = stars[0]->item;
  ASSERT_TRUE(stir->Holds(mover) && stir->Holds(star)) << "every placed piece was shown to it";
  // Asked before the clicks: once the pair is found this slot is occupied, and the same call would
  // name another one.
  hom::WaypointInfo* target = game->FindFreeFoundSlot();
  ASSERT_NE(target, nullptr);
  ClickPair(*game, 1);
  EXPECT_TRUE(game->swapAnims.empty());
  EXPECT_FALSE(stir->Holds(mover)) << "the animation let the found piece go";
  EXPECT_EQ(game->layout->GetWaypointOf(mover), target) << "on the first free found slot";
  EXPECT_TRUE(room.GetItems().Contains(mover));
  const math::Vec2 at = mover->Position;
  const float starAt = star->Position.x;
  // The star is the control: three ticks of 0.01 move it by 0.03, which proves that the animation
  // is running. That the found piece stands still then means it was let go, not that nothing was
  // being stirred.
  for (int i = 0; i < 3; ++i) game->Tick(0.1f);
  EXPECT_NEAR(star->Position.x, starAt + 0.03f, 1e-4f) << "the animation still stirs the pieces in play";
  EXPECT_FLOAT_EQ(mover->Position.x, at.x) << "but not the found one";
  EXPECT_FLOAT_EQ(mover->Position.y, at.y);
  EXPECT_EQ(game->layout->GetWaypointOf(mover), target);
  game->Stop();
  hom::HOMMinigameItemAnim::Factory().Set("stirring", nullptr);
}

// A found pair is handed to the item animation's move only with
// EnableAnimation; without it the first piece simply lands on a found slot.
TEST_F(CollectionTest, TheItemAnimationMovesAFoundPairOnlyWithEnableAnimation) {
  struct Case {
    const char* fields;
    bool moved;
  };
  for (const Case& c : {Case{"ItemC = 2, ItemAnim = 'match_move'", false},
                        Case{"ItemC = 2, ItemAnim = 'match_move', Parameters = 'EnableAnimation'", true}}) {
    SCOPED_TRACE(c.fields);
    Layout();
    auto* game = Make<PairKind>("test_pairs", c.fields, kShellList);
    ASSERT_NE(game, nullptr);
    game->Start();
    auto* match = dynamic_cast<hom::HOMMinigameItemAnimMatch*>(game->GetItemAnim());
    ASSERT_NE(match, nullptr);
    const auto shells = WithKey(*game, 1);
    hom::HOMItem* mover = shells[0]->item;
    ClickPair(*game, 1);
    EXPECT_TRUE(game->swapAnims.empty()) << "no swap flight beside an item animation";
    // One record for each of the two pieces, the mover first. Without EnableAnimation the
    // animation gets none and isn't busy, though the mover still reaches its found slot.
    ASSERT_EQ(match->records.size(), c.moved ? 2u : 0u);
    EXPECT_EQ(match->IsBusy(), c.moved);
    if (c.moved) {
      EXPECT_EQ(match->records[0]->item, mover);
      EXPECT_EQ(match->records[1]->item, shells[1]->item) << "the partner travels too";
    }
    EXPECT_TRUE(room.GetItems().Contains(mover)) << "on its found slot either way";
    game->Stop();
  }
}

// A combo with a part that carries pieces to places of its own keeps both
// found pieces alive for it: the pair meets halfway, each piece straight
// and turning once, sampled a quarter and three quarters of the way.
TEST_F(CollectionTest, AComboWhosePartCarriesPiecesKeepsTheFoundPairForItsMove) {
  Layout();
  auto* game = Make<PairKind>("test_pairs",
                              "ItemC = 2, ItemAnim = 'combo[effects_game+match_move]', Parameters = 'EnableAnimation'",
                              kShellList);
  ASSERT_NE(game, nullptr);
  game->Start();
  auto* combo = dynamic_cast<hom::HOMMinigameComboItemAnim*>(game->GetItemAnim());
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->parts.size(), 2u);
  auto* match = dynamic_cast<hom::HOMMinigameItemAnimMatch*>(combo->parts[1].anim.get());
  ASSERT_NE(match, nullptr);
  EXPECT_FALSE(combo->KeepsItemPositions());
  // The positions below are the start of the move, so the pieces have to be at rest first. The
  // loop allows up to 5 s of fading in and the assertion after it catches a game that stays busy.
  for (int i = 0; i < 50 && game->IsBusy(); ++i) game->Tick(0.1f);
  ASSERT_FALSE(game->IsBusy()) << "the pieces have faded in";
  const auto shells = WithKey(*game, 1);
  hom::HOMItem* partner = shells[1]->item;
  const math::Vec2 from = partner->GetWorldPosition(true);
  const math::Vec2 middle = (shells[0]->item->GetWorldPosition(true) + from) * 0.5f;
  ClickPair(*game, 1);
  ASSERT_EQ(shells[1]->item, partner) << "the partner is neither deleted nor forgotten";
  EXPECT_FALSE(room.GetItems().Contains(partner)) << "out of the room while it moves";
  // The partner is out of the room's items but not yet freed, because the animation still moves
  // it. The departing list keeps it alive until then, and its piece goes on naming it for as long.
  EXPECT_NE(std::find(game->departing.begin(), game->departing.end(), partner), game->departing.end())
      << "the game deletes it once the move lets it go";
  ASSERT_EQ(match->records.size(), 2u);
  EXPECT_EQ(match->records[1]->item, partner);
  // A move takes 2 s for each unit of distance. If the two pieces lie 0.2 apart, each travels 0.1
  // to the middle in 0.2 s. The length differs with the random slots, so the samples are fractions
  // of it and not fixed times.
  const float seconds = 2.0f * (middle - from).Length();
  ASSERT_GT(seconds, 0.1f);
  game->Tick(seconds * 0.25f);
  math::Vec2 at = partner->GetWorldPosition(true);
  EXPECT_NEAR(at.x, from.x + (middle.x - from.x) * 0.25f, 1e-3f);
  EXPECT_NEAR(at.y, from.y + (middle.y - from.y) * 0.25f, 1e-3f);
  EXPECT_NEAR(partner->Rotation, 90.0f, 0.5f) << "a quarter of the one turn";
  // A half added to the first quarter makes three quarters of the way, where one full turn stands
  // at 270 degrees. Two samples tell a straight, even move from an eased one, which the midpoint
  // alone would not.
  game->Tick(seconds * 0.5f);
  at = partner->GetWorldPosition(true);
  EXPECT_NEAR(at.x, from.x + (middle.x - from.x) * 0.75f, 1e-3f);
  EXPECT_NEAR(at.y, from.y + (middle.y - from.y) * 0.75f, 1e-3f);
  EXPECT_NEAR(partner->Rotation, 270.0f, 0.5f);
  EXPECT_TRUE(game->IsBusy());
  for (int i = 0; i < 20 && match->IsBusy(); ++i) game->Tick(0.1f);
  EXPECT_FALSE(match->IsBusy());
  EXPECT_TRUE(match->records.empty());
  // One more tick, because departing items are freed by the game's own Tick once it sees the
  // animation idle.
  game->Tick(0.1f);
  EXPECT_TRUE(game->departing.empty()) << "deleted once the move is over";
  EXPECT_EQ(shells[1]->item, nullptr) << "its piece no longer names it";
  game->Stop();
}

// Without a free found slot the mover leaves the room at once, but the
// animation that took its move still draws it: it is deleted only once the
// animation is idle.
TEST_F(CollectionTest, WithoutAFreeFoundSlotAMatchMovedPieceIsDeletedOnlyOnceItsMoveEnds) {
  Layout();
  auto* game =
      Make<PairKind>("test_pairs", "ItemC = 2, ItemAnim = 'match_move', Parameters = 'EnableAnimation'", kShellList);
  ASSERT_NE(game, nullptr);
  game->Start();
  // Filling the found slots leaves the mover without a place to land, so it can't remain a room
  // item the way it does when a slot is free.
  for (hom::WaypointInfo* slot : game->foundSlots)
    ASSERT_NE(game->layout->AddLayeredItem("coral", "coral", slot), nullptr);
  auto* match = dynamic_cast<hom::HOMMinigameItemAnimMatch*>(game->GetItemAnim());
  ASSERT_NE(match, nullptr);
  const auto shells = WithKey(*game, 1);
  hom::HOMItem* mover = shells[0]->item;
  // Both world positions are read before the clicks, since afterwards the mover's piece no longer
  // has an item to ask.
  const math::Vec2 from = mover->GetWorldPosition(true);
  const math::Vec2 middle = (from + shells[1]->item->GetWorldPosition(true)) * 0.5f;
  ClickPair(*game, 1);
  EXPECT_TRUE(game->swapAnims.empty());
  EXPECT_EQ(shells[0]->item, nullptr) << "the piece lets its item go";
  EXPECT_FALSE(room.GetItems().Contains(mover)) << "out of the room while it moves";
  hom::HOMItem* partner = shells[1]->item;
  // The two differ in when their piece lets go: the mover's item is null right after the click,
  // while the partner's stays set until the item is deleted. Both items share the departing list,
  // so neither is freed under the animation.
  ASSERT_EQ(game->departing.size(), 2u) << "both kept until the move ends";
  EXPECT_NE(std::find(game->departing.begin(), game->departing.end(), mover), game->departing.end());
  EXPECT_NE(std::find(game->departing.begin(), game->departing.end(), partner), game->departing.end())
      << "the partner travels out of the room too";
  ASSERT_FALSE(match->records.empty());
  EXPECT_EQ(match->records[0]->item, mover);
  const float seconds = 2.0f * (middle - from).Length();
  game->Tick(seconds * 0.25f);
  EXPECT_NEAR(mover->GetWorldPosition(true).x, from.x + (middle.x - from.x) * 0.25f, 1e-3f);
  game->Tick(seconds * 0.5f);
  EXPECT_NEAR(mover->GetWorldPosition(true).x, from.x + (middle.x - from.x) * 0.75f, 1e-3f);
  EXPECT_EQ(game->departing.size(), 2u) << "still moving";
  for (int i = 0; i < 20 && !game->departing.empty(); ++i) game->Tick(0.1f);
  EXPECT_FALSE(match->IsBusy());
  EXPECT_TRUE(game->departing.empty()) << "deleted once the move is over";
  EXPECT_EQ(shells[1]->item, nullptr) << "the partner's piece no longer names it";
  EXPECT_TRUE(match->records.empty());
  game->Stop();
}

TEST_F(CollectionTest, TheFlightMeetsRestsAndFliesInItsThreeTimes) {
  // The flight is built on its own, without a game, so its times can be sampled by ticking it
  // directly. The waypoints carry the angles 0, 40 and 100; the meeting turns towards 20, halfway
  // between the first two, and the flight from there to 100.
  hom::HOMLayout layout(&room, false);
  hom::WaypointInfo* a = layout.CreateWaypoint({0.2f, 0.4f}, 0, 0.0f, 0, -1);
  hom::WaypointInfo* b = layout.CreateWaypoint({0.6f, 0.8f}, 0, 40.0f, 0, -1);
  hom::WaypointInfo* target = layout.CreateWaypoint({0.9f, 0.1f}, 1, 100.0f, 0, -1);
  room_test::TestItem* item = Item("shell");
  // With no size there is no offset between an item's position and its waypoint, so the final
  // position can be compared with the target's own 0.9.
  item->Size = {0.0f, 0.0f};
  hom::HOMCollectionSwapAnim anim(nullptr, item, target, a, b);
  anim.Start();
  const math::Vec2 middle{0.4f, 0.6f};
  auto expectPose = [&](const math::Vec2& pos, float degrees, const char* when) {
    math::Vec2 at;
    float angle = 0.0f;
    ASSERT_TRUE(anim.GetPose(at, angle)) << when;
    EXPECT_NEAR(at.x, pos.x, 1e-4f) << when;
    EXPECT_NEAR(at.y, pos.y, 1e-4f) << when;
    EXPECT_NEAR(angle, degrees, 0.05f) << when;
  };
  // The meeting (0.3 s): a quarter and three quarters of the way to the middle.
  anim.Tick(0.075f);
  // 0.075 s of 0.3 is a quarter: the angle is 5 degrees of the way to 20 plus 90 of a full turn,
  // 95 in all. After 0.15 s more it is 15 plus 270, or 285.
  expectPose(a->Pos + (middle - a->Pos) * 0.25f, 20.0f * 0.25f + 90.0f, "meeting, a quarter");
  anim.Tick(0.15f);
  expectPose(a->Pos + (middle - a->Pos) * 0.75f, 20.0f * 0.75f + 270.0f, "meeting, three quarters");
  // The pause (0.4 s): the item waits at the middle.
  anim.Tick(0.1f);
  EXPECT_TRUE(anim.joinTimer.IsExpired());
  // The meeting ends 0.025 s before this tick does, yet the pause stands at 0.1 of 0.4 s, a
  // quarter. The tick that ends a phase counts in full for the next one, and the times below are
  // built on that.
  EXPECT_NEAR(anim.pauseTimer.GetProgress(), 0.25f, 1e-3f);
  expectPose(middle, 20.0f, "pause, a quarter");
  anim.Tick(0.2f);
  EXPECT_NEAR(anim.pauseTimer.GetProgress(), 0.75f, 1e-3f);
  expectPose(middle, 20.0f, "pause, three quarters");
  EXPECT_FALSE(anim.flightTimer.IsExpired());
  // The flight (0.7 s), with one full turn over it.
  anim.Tick(0.1001f);
  // 0.3 s of the pause are used, and 0.1001 goes a hair past 0.4 so that rounding can't keep the
  // timer open. This same tick has already put 0.1001 s into the flight, so the next one adds just
  // what is missing to 0.175, a quarter of 0.7.
  ASSERT_TRUE(anim.pauseTimer.IsExpired());
  anim.Tick(0.175f - 0.1001f);
  // A quarter of the flight is at 0.525, 0.475, with 20 degrees of start angle, 20 of the 80 to
  // the target and 90 of the full turn, 130 together. At three quarters the sum is 20, 60 and 270,
  // or 350.
  expectPose(middle + (target->Pos - middle) * 0.25f, 20.0f + 80.0f * 0.25f + 90.0f, "flight, a quarter");
  anim.Tick(0.35f);
  expectPose(middle + (target->Pos - middle) * 0.75f, 20.0f + 80.0f * 0.75f + 270.0f, "flight, three quarters");
  EXPECT_FALSE(anim.flightTimer.IsExpired());
  anim.Tick(0.2f);
  EXPECT_TRUE(anim.flightTimer.IsExpired());
  // Finish sets the resting pose itself: the target's place and its plain 100 degrees with no turn
  // left over, and the item is visible again.
  anim.Finish();
  EXPECT_NEAR(item->Position.x, 0.9f, 1e-4f);
  EXPECT_NEAR(item->Rotation, 100.0f, 1e-3f);
  EXPECT_FALSE(item->TempInvisible);
}

// ============================================================= the kinds

TEST_F(CollectionTest, OddOneOutWinsThreeRoundsAndItsHintsNeverTakeTheLastWrongPiece) {
  Layout();
  hom_testing::TestStore store{dir_.Path()};
  std::srand(3);
  auto* game = Make<hom::HOMMinigameColOddOne>(
      "col_oddone", "ItemC = 6, Rounds = 3, Parameters = 'RoundScaling[1], MaxScaling[8]'",
      "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'pebble' }, { Name = 'l', Item = 'star' }");
  ASSERT_NE(game, nullptr);
  game->Start();
  // One odd item is to be found in each of the three rounds, so the required count is the number
  // of rounds, not of pieces.
  EXPECT_EQ(game->requiredCount, 3);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Key -1 is the odd item and key 0 the common ones. They are looked up again in each round
    // because every find leads to a new board. The boards hold 6, 7 and 8 pieces, which leaves 5,
    // 6 and 7 common ones.
    const auto odd = WithKey(*game, -1);
    const auto common = WithKey(*game, 0);
    ASSERT_EQ(odd.size(), 1u);
    ASSERT_EQ(common.size(), static_cast<size_t>(5 + round)) << "ItemC 6 and one more each find";
    const std::string base = common[0]->item->Image;
    std::set<std::string> names;
    for (hom::CollectionPiece* piece : common) names.insert(piece->item->Name);
    std::set<std::string> wanted;
    for (int i = 0; i < 5 + round; ++i) wanted.insert(base + static_cast<char>('a' + i));
    EXPECT_EQ(names, wanted);
    EXPECT_NE(odd[0]->item->Image, base);
    if (round == 0) {
      Take();
      EXPECT_EQ(game->GiveHint(0), 2);
      int hidden = 0;
      for (hom::CollectionPiece* piece : common) hidden += piece->item->IsVisible() ? 0 : 1;
      EXPECT_EQ(hidden, 2) << "int(0.5 x 5) = 2 wrong pieces go";
      EXPECT_EQ(game->removedCount, 2);
      // Each hint removes half of the wrong pieces still there, rounded down: 5 lose 2, 3 lose 1
      // and 2 lose 1, which leaves 1. With that one left, half of it rounds to 0, so the next hint
      // has nothing to remove and returns 0.
      EXPECT_EQ(game->GiveHint(0), 2);  // 3 left: 1 goes
      EXPECT_EQ(game->GiveHint(0), 2);  // 2 left: 1 goes, never the last
      hidden = 0;
      for (hom::CollectionPiece* piece : common) hidden += piece->item->IsVisible() ? 0 : 1;
      EXPECT_EQ(hidden, 4);
      const auto hints = Take();
      EXPECT_EQ(hints.back(), "hint " + odd[0]->item->Name) << "one wrong piece left: the odd item is hinted";
      EXPECT_EQ(game->GiveHint(0), 0) << "the last wrong piece stays";
    }
    EXPECT_EQ(Click(*game, common[0]->item), 1) << "a wrong pick does nothing";
    EXPECT_EQ(game->foundCount, round);
    EXPECT_EQ(Click(*game, odd[0]->item), 1);
    EXPECT_EQ(game->foundCount, round + 1);
    // The find resets the count of pieces removed by hints, so the next board starts with its full
    // set of wrong pieces.
    EXPECT_EQ(game->removedCount, 0);
    if (round < 2) {
      EXPECT_TRUE(game->roundOver);
      EXPECT_FALSE(game->CheckFinished());
      // The new board is built in Tick, not in the click that ended the round. The pieces fetched
      // above belong to the old board from here on.
      game->Tick(0.01f);
      EXPECT_FALSE(game->roundOver) << "the next board is built once idle";
    }
  }
  game->CheckFinished();
  EXPECT_TRUE(game->won);
  int found = 0;
  for (hom::WaypointInfo* slot : game->foundSlots) found += game->layout->GetItemAt(slot) ? 1 : 0;
  EXPECT_EQ(found, 3) << "each odd item went to a found slot";
}

TEST_F(CollectionTest, AllPairsEndsOnTheOddItemOrWithoutOne) {
  Layout();
  const std::string list =
      "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }, "
      "{ Name = 'l', Item = 'pebble' }, { Name = 'l', Item = 'coral' }";
  for (bool noOdd : {true, false}) {
    SCOPED_TRACE(noOdd);
    std::srand(5);
    auto* game = Make<hom::HOMMinigameColAllPair>(
        "col_allpair",
        std::string("ItemC = 3, Rounds = 1, RewardItem = 'pearl'") + (noOdd ? ", Parameters = 'NoOddItem'" : ""), list);
    ASSERT_NE(game, nullptr);
    game->Start();
    EXPECT_EQ(game->requiredCount, 3) << "the odd item takes the count's odd piece";
    EXPECT_EQ(WithKey(*game, -1).size(), noOdd ? 0u : 1u);
    if (!noOdd) {
      ASSERT_NE(game->oddPiece, nullptr);
      EXPECT_EQ(game->oddPiece->item->Name, "pearl");
      // While pairs remain the odd item acts as an ordinary first pick: one click selects it, a
      // second deselects it, and the game isn't finished by it.
      EXPECT_EQ(Click(*game, game->oddPiece->item), 1) << "the odd item first: only a first pick";
      EXPECT_FALSE(game->CheckFinished());
      EXPECT_EQ(Click(*game, game->oddPiece->item), 1);
      EXPECT_EQ(game->selected, nullptr) << "deselected again";
    }
    for (int key = 1; key <= game->requiredCount; ++key) ClickPair(*game, key);
    EXPECT_EQ(game->foundCount, game->requiredCount);
    if (noOdd) {
      game->CheckFinished();
      EXPECT_TRUE(game->won) << "no odd item: the last pair ends it";
    } else {
      // Finding the last pair fills the count but doesn't win when there is an odd item. The click
      // on that item has to come after the pairs, and the check after it sets won.
      EXPECT_FALSE(game->CheckFinished());
      EXPECT_FALSE(game->won) << "every pair found, the odd item still to pick";
      EXPECT_EQ(Click(*game, game->oddPiece->item), 1);
      game->CheckFinished();
      EXPECT_TRUE(game->won);
    }
    int found = 0;
    for (hom::WaypointInfo* slot : game->foundSlots) found += game->layout->GetItemAt(slot) ? 1 : 0;
    EXPECT_EQ(found, std::min(4, game->requiredCount)) << "a found pair's piece goes to a found slot";
    made_.clear();
  }
}

// Over three rounds the odd item is on the third board only; without a
// RewardItem it is a normal entry's item, drawn at random, which then makes
// no pair.
TEST_F(CollectionTest, AllPairsPutsTheOddItemOnTheLastRoundsBoardFromANormalEntry) {
  Layout();
  hom::HOMMinigameHolder holder(&room);
  const std::string list =
      "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }, "
      "{ Name = 'l', Item = 'pebble' }, { Name = 'l', Item = 'coral' }";
  std::set<std::string> oddNames;
  for (unsigned seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    auto* game = Make<hom::HOMMinigameColAllPair>("col_allpair", "ItemC = 3, Rounds = 3", list, &holder);
    ASSERT_NE(game, nullptr);
    for (int round = 1; round <= 3; ++round) {
      SCOPED_TRACE(round);
      holder.SetRound(round);
      game->BuildRound(round > 1);
      EXPECT_EQ(game->requiredCount, 3) << "three pairs on every board";
      const auto odd = WithKey(*game, -1);
      if (round < 3) {
        EXPECT_TRUE(odd.empty());
        EXPECT_EQ(game->oddPiece, nullptr);
        EXPECT_EQ(game->pieces.size(), 6u);
        continue;
      }
      ASSERT_EQ(odd.size(), 1u);
      EXPECT_EQ(game->oddPiece, odd[0]);
      // Three pairs make six pieces on the first two boards; the last adds the odd one. The list
      // has four entries, so three pairs and one odd item use each entry once, and the odd item's
      // picture can't appear in a pair.
      EXPECT_EQ(game->pieces.size(), 7u);
      const std::string oddImage = odd[0]->item->Image;
      oddNames.insert(oddImage);
      for (hom::CollectionPiece* piece : game->pieces)
        if (piece != odd[0]) {
          EXPECT_NE(piece->item->Image, oddImage) << "the odd item's entry makes no pair";
        }
    }
    game->Stop();
    made_.clear();
  }
  EXPECT_GT(oddNames.size(), 1u) << "the odd item's entry is drawn at random";
}

TEST_F(CollectionTest, OnlyPairFindsTheOnePairEachRound) {
  Layout();
  std::srand(7);
  auto* game = Make<hom::HOMMinigameColOnlyPair>(
      "col_onlypair", "ItemC = 5, Rounds = 2",
      "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }, { Name = 'l', Item = 'pebble' }, "
      "{ Name = 'l', Item = 'coral' }, { Name = 'l', Item = 'driftwood' }");
  ASSERT_NE(game, nullptr);
  game->Start();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(WithKey(*game, -1).size(), 2u);
    // ItemC 5 is one pair under key -1 and three singles under 0, 1 and 2, which uses all five
    // list entries.
    EXPECT_EQ(Keys(*game), (std::set<int32_t>{-1, 0, 1, 2}));
    EXPECT_EQ(Click(*game, WithKey(*game, 0)[0]->item), 1);
    EXPECT_EQ(Click(*game, WithKey(*game, 1)[0]->item), 1);
    EXPECT_EQ(game->foundCount, round) << "two singles are no pair";
    // The first pick is cleared by hand after the miss, so the two clicks that follow count as
    // first and second whatever the wrong pair left selected. The group pair test does the same.
    game->selected = nullptr;
    ClickPair(*game, -1);
    EXPECT_EQ(game->foundCount, round + 1);
    game->Tick(0.01f);
  }
  game->CheckFinished();
  EXPECT_TRUE(game->won);
}

TEST_F(CollectionTest, MemoryTurnsCardsBackAfterTheCloseTimeAndKeepsAFoundPairOpenForTheMatchTime) {
  Layout();
  std::srand(11);
  auto* game = Make<hom::HOMMinigameColMemory>(
      "col_memory", "ItemC = 2, Parameters = 'CloseTime[0.5], MatchTime[2], NonMatchingPair'",
      "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }");
  ASSERT_NE(game, nullptr);
  game->Start();
  ASSERT_EQ(game->requiredCount, 2);
  const auto shells = WithKey(*game, 1);
  const auto stars = WithKey(*game, 2);
  // The item's name is its picture plus one letter for its place in the pair, so shella gives
  // shell. Which entry got key 1 depends on the draw, so the expected pictures are derived from
  // the name instead of written out.
  const std::string front = shells[0]->item->Name.substr(0, shells[0]->item->Name.size() - 1);
  EXPECT_EQ(shells[0]->item->Image, front + "_back");
  EXPECT_EQ(shells[1]->item->Image, front + "_back_pair") << "the second card's back, without MatchingBacks";
  // Two unequal cards turn back 0.5 s after the second was turned.
  EXPECT_EQ(Click(*game, shells[0]->item), 1);
  EXPECT_EQ(shells[0]->item->Image, front);
  EXPECT_EQ(Click(*game, stars[1]->item), 1);
  EXPECT_EQ(game->openCards.size(), 2u);
  // 0.125 and 0.25 s make 0.375 of the 0.5 s close time. The next 0.2 brings it to 0.575, and both
  // cards turn back.
  game->Tick(0.125f);
  game->Tick(0.25f);
  EXPECT_EQ(game->openCards.size(), 2u) << "three quarters of the close time: still open";
  game->Tick(0.2f);
  EXPECT_TRUE(game->openCards.empty());
  EXPECT_EQ(shells[0]->item->Image, front + "_back");
  // A found pair stays face up for the match time, then is collected.
  ClickPair(*game, 1);
  EXPECT_EQ(shells[1]->item->Image, front + "_pair");
  EXPECT_FALSE(shells[0]->done);
  // A found pair isn't marked done at once. At 1.5 s of the 2 s match time it is still open and
  // CanFinish refuses the end; 0.6 s more makes 2.1 and the pair is collected.
  game->Tick(0.5f);
  game->Tick(1.0f);
  EXPECT_FALSE(shells[0]->done) << "1.5 s of 2";
  EXPECT_FALSE(game->CanFinish());
  game->Tick(0.6f);
  EXPECT_TRUE(shells[0]->done);
  EXPECT_TRUE(shells[1]->done);
  EXPECT_EQ(shells[1]->item->Image, front + "_pair") << "a found pair stays face up";
  // A click within the match time collects the pair at once, then counts.
  ClickPair(*game, 2);
  EXPECT_FALSE(stars[0]->done);
  // The click does two things in order: it first collects the pair still on show and then judges
  // the clicked card. The card gives 0 since it is already found, but the stars are done by then.
  EXPECT_EQ(Click(*game, shells[0]->item), 0) << "a found card: nothing to do";
  EXPECT_TRUE(stars[0]->done);
  game->CheckFinished();
  EXPECT_TRUE(game->won);
}

TEST_F(CollectionTest, MemoryDeletesFoundPairsAfterTheDelayButNotWithTheAnimation) {
  Layout();
  auto* animated =
      Make<hom::HOMMinigameColMemory>("col_memory", "ItemC = 2, Parameters = 'DeletePairs, EnableAnimation'",
                                      "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }");
  ASSERT_NE(animated, nullptr);
  EXPECT_FALSE(animated->deletePairs) << "DeletePairs is ignored with EnableAnimation";
  EXPECT_TRUE(animated->disableToggle);
  // The first game is there just for the flags it read from its row. It is destroyed before the
  // second is made, and its pointer isn't used after this.
  made_.clear();
  auto* game = Make<hom::HOMMinigameColMemory>("col_memory", "ItemC = 2, Parameters = 'DeletePairs, DeleteDelay[1]'",
                                               "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }");
  ASSERT_NE(game, nullptr);
  game->Start();
  const auto shells = WithKey(*game, 1);
  // Kept apart from the piece, whose item becomes null when the delay has run out. The item is
  // clicked again below while its deletion is pending.
  hom::HOMItem* card = shells[0]->item;
  ClickPair(*game, 1);
  ASSERT_EQ(game->pendingDeletes.size(), 1u);
  EXPECT_EQ(Click(*game, card), 3) << "a card waiting to be deleted";
  game->Tick(0.5f);
  EXPECT_NE(shells[0]->item, nullptr);
  // 0.5 and 0.6 s pass the 1 s delay. Both items of the pair go together, which matches the single
  // pending entry made for the pair.
  game->Tick(0.6f);
  EXPECT_EQ(shells[0]->item, nullptr);
  EXPECT_EQ(shells[1]->item, nullptr);
  EXPECT_TRUE(game->pendingDeletes.empty());
  ClickPair(*game, 2);
  bool finished = false;
  // Up to 20 s of game time, enough for the second pair's delay and the end effect. CheckFinished
  // is asked after each tick because the end is reached over time; won alone doesn't show that the
  // game ever finishes.
  for (int i = 0; i < 400 && !finished; ++i) {
    game->Tick(0.05f);
    finished = game->CheckFinished();
  }
  EXPECT_TRUE(game->won);
  EXPECT_TRUE(finished) << "the end effect is started once and the game ends";
}

TEST_F(CollectionTest, MemorySwapExchangesTwoUnequalCardsWhileTheyAreFaceUp) {
  Layout();
  std::srand(2);
  auto* game = Make<hom::HOMMinigameColMemorySwap>("col_memoryswap", "ItemC = 2",
                                                   "{ Name = 'l', Item = 'shell' }, { Name = 'l', Item = 'star' }");
  ASSERT_NE(game, nullptr);
  game->Start();
  hom::CollectionPiece* shell = WithKey(*game, 1)[0];
  hom::CollectionPiece* star = WithKey(*game, 2)[0];
  // The slots are noted before the clicks, as the swap exchanges them between the pieces at once,
  // with no tick in between. The pieces, the layout and the item's position all have to change
  // together, or a later lookup by slot would find the wrong card.
  hom::WaypointInfo* shellSlot = shell->slot;
  hom::WaypointInfo* starSlot = star->slot;
  EXPECT_EQ(Click(*game, shell->item), 1);
  EXPECT_EQ(Click(*game, star->item), 1);
  EXPECT_EQ(shell->slot, starSlot);
  EXPECT_EQ(star->slot, shellSlot);
  EXPECT_EQ(game->layout->GetWaypointOf(shell->item), starSlot);
  EXPECT_NEAR(shell->item->Position.x, starSlot->GetPlacement(shell->item->Size).x, 1e-5f);
  EXPECT_EQ(game->selected, nullptr) << "no card stays the first pick";
  EXPECT_FALSE(shell->item->Image.find("_back") != std::string::npos) << "still face up";
  // The row sets no CloseTime, and this single tick of 1.1 s is long enough for the default one.
  // The pairs can still be found afterwards, because a match goes by key and not by place.
  game->Tick(1.1f);
  EXPECT_NE(shell->item->Image.find("_back"), std::string::npos) << "then turned back";
  ClickPair(*game, 1);
  ClickPair(*game, 2);
  game->CheckFinished();
  EXPECT_TRUE(game->won);
}

TEST_F(CollectionTest, GroupPairsGoGroupByGroupAndRefuseAnotherGroupsPair) {
  Layout();
  const std::string list =
      "{ Name = 'l', Item = 'shell', CustomData = 'shells' }, { Name = 'l', Item = 'pebble', CustomData = 'shells' }, "
      "{ Name = 'l', Item = 'star', CustomData = 'stars' }, { Name = 'l', Item = 'coral', CustomData = 'stars' }, "
      "{ Name = 'l', Item = 'driftwood', CustomData = 'decoy' }";
  std::set<size_t> decoyCounts;
  for (unsigned seed = 0; seed < 12; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    // Both generators are seeded, the C library's and the engine's own, so the whole board
    // including the number of decoys repeats for a given seed.
    num::Random::Global().Seed(seed);
    auto* game = Make<hom::HOMMinigameColGroupPair>(
        "col_grouppair", "ItemC = 4, Parameters = 'MinDecoy[1], MaxDecoy[2], ShowWrongPairTooltip'", list);
    ASSERT_NE(game, nullptr);
    // One UI serves every game of the loop. Its old messages are dropped so that the last entry
    // below belongs to this game.
    ui_->messages.clear();
    game->Start();
    game->UpdateUI();
    ASSERT_EQ(game->requiredCount, 4);
    ASSERT_EQ(game->plans.size(), 2u);
    EXPECT_EQ(game->CurrentGroupName(), "shells") << "the groups in list order";
    EXPECT_EQ(ui_->messages.back(), "COLLECT_shells");
    const auto decoys = WithKey(*game, hom::HOMMinigameColGroupPair::kDecoyKey);
    decoyCounts.insert(decoys.size());
    for (hom::CollectionPiece* decoy : decoys) EXPECT_EQ(decoy->item->Name, "driftwood");
    // A right pair of the other group is refused, with the message for 4 s.
    int32_t starKey = -1;
    // Looks for a piece with a positive key outside the current group; the last one found is used,
    // and ClickPair then asserts that two pieces carry that key. The refusal is thus tested on a
    // real pair whose only mistake is its group.
    for (hom::CollectionPiece* piece : game->pieces)
      if (piece->key > 0 && !game->InCurrentGroup(piece)) starKey = piece->key;
    ASSERT_GT(starKey, 0);
    Take();
    ClickPair(*game, starKey);
    EXPECT_EQ(game->foundCount, 0);
    const auto lines = Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "message beach_wrong_pair for 4 s"), lines.end());
    // The UI is told of the wrong pick with the second piece clicked, hence element 1.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ui wrong " + WithKey(*game, starKey)[1]->item->Name), lines.end());
    game->selected = nullptr;
    if (!decoys.empty()) {
      EXPECT_EQ(Click(*game, decoys[0]->item), 1);
      EXPECT_EQ(Click(*game, WithKey(*game, 1)[0]->item), 1);
      EXPECT_EQ(game->foundCount, 0) << "a decoy pairs with nothing";
      game->selected = nullptr;
    }
    // Shells, then stars.
    for (const char* group : {"shells", "stars"}) {
      EXPECT_EQ(game->CurrentGroupName(), group);
      // The keys are copied before the clicks. Finding a group's last pair moves currentGroup on,
      // and the plans are used up along the way, being empty after the last group.
      std::vector<int32_t> keys = game->plans[static_cast<size_t>(game->currentGroup)].keys;
      for (int32_t key : keys) ClickPair(*game, key);
    }
    EXPECT_EQ(game->currentGroup, -1);
    EXPECT_TRUE(game->plans.empty());
    game->CheckFinished();
    EXPECT_TRUE(game->won);
    made_.clear();
  }
  // Both limits are included in the draw. Each single count is random, so the whole range is
  // judged over the twelve seeds.
  EXPECT_EQ(decoyCounts, (std::set<size_t>{1u, 2u})) << "MinDecoy 1 to MaxDecoy 2";
}

// A wrong pick with ShuffleIncorrect rebuilds the board in the middle of
// the game: the groups start again from the first, and each group holds
// the keys of its own new pairs only, none of the old board's.
TEST_F(CollectionTest, GroupPairsRebuiltMidRoundStartFromFreshGroups) {
  Layout();
  const std::string list =
      "{ Name = 'l', Item = 'shell', CustomData = 'shells' }, { Name = 'l', Item = 'pebble', CustomData = 'shells' }, "
      "{ Name = 'l', Item = 'star', CustomData = 'stars' }, { Name = 'l', Item = 'coral', CustomData = 'stars' }";
  // The group is told from the picture, independently of the game's own plans, so the check below
  // compares two separate sources.
  const auto groupOf = [](const std::string& image) {
    return image == "shell" || image == "pebble" ? std::string("shells") : std::string("stars");
  };
  for (unsigned seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    auto* game =
        Make<hom::HOMMinigameColGroupPair>("col_grouppair", "ItemC = 4, Parameters = 'ShuffleIncorrect'", list);
    ASSERT_NE(game, nullptr);
    game->Start();
    ASSERT_EQ(game->CurrentGroupName(), "shells");
    for (int32_t key : std::vector<int32_t>(game->plans[static_cast<size_t>(game->currentGroup)].keys))
      ClickPair(*game, key);
    ASSERT_EQ(game->CurrentGroupName(), "stars");
    ASSERT_EQ(game->foundCount, 2);
    // Two stars' pieces of different pairs: wrong, and a new board.
    const std::vector<int32_t> starKeys = game->plans[static_cast<size_t>(game->currentGroup)].keys;
    ASSERT_EQ(starKeys.size(), 2u);
    // One piece from each of two pairs of the current group: the group is right and the pair is
    // wrong, which is what sets off the rebuild. The two shells pairs already found are lost with
    // it, and foundCount is back to 0.
    EXPECT_EQ(Click(*game, WithKey(*game, starKeys[0])[0]->item), 1);
    EXPECT_EQ(Click(*game, WithKey(*game, starKeys[1])[0]->item), 1);
    EXPECT_TRUE(game->roundOver);
    game->Tick(0.01f);
    ASSERT_FALSE(game->roundOver) << "the board was built anew";
    EXPECT_EQ(game->foundCount, 0);
    EXPECT_EQ(game->CurrentGroupName(), "shells") << "the groups start again from the first";
    ASSERT_EQ(game->plans.size(), 2u);
    for (const hom::CollectionGroupPlan& plan : game->plans) {
      const std::string& group = game->groupNames[static_cast<size_t>(plan.group)];
      // Each pair has one piece whose name ends in a, so counting just those lists every key once.
      // Multisets are compared, so a key left from the old board or entered twice would show as a
      // difference.
      std::multiset<int32_t> wanted;
      for (hom::CollectionPiece* piece : game->pieces)
        if (groupOf(piece->item->Image) == group && piece->item->Name.back() == 'a') wanted.insert(piece->key);
      EXPECT_EQ(std::multiset<int32_t>(plan.keys.begin(), plan.keys.end()), wanted) << group;
    }
    // Two groups, one for each pass. Reading currentGroup again at the start of each pass follows
    // the game from shells to stars.
    for (int step = 0; step < 2; ++step)
      for (int32_t key : std::vector<int32_t>(game->plans[static_cast<size_t>(game->currentGroup)].keys))
        ClickPair(*game, key);
    game->CheckFinished();
    EXPECT_TRUE(game->won);
    made_.clear();
  }
}

TEST_F(CollectionTest, GroupPairsRepeatDecoysAndCollectTheRewardPairLast) {
  Layout();
  hom::HOMMinigameHolder holder(&room);  // no rounds: the last round
  const std::string list =
      "{ Name = 'l', Item = 'shell', CustomData = 'shells' }, "
      "{ Name = 'l', Item = 'star', CustomData = 'stars' }, "
      "{ Name = 'l', Item = 'driftwood', CustomData = 'decoy' }";
  for (bool rewardSwitch : {false, true}) {
    SCOPED_TRACE(rewardSwitch);
    // Set before the game is made and read back through the message at the end: with the switch on
    // the reward group is announced by its item, COLLECT_pearl, and otherwise by the group's name.
    policy.rewardInstruction = rewardSwitch;
    std::srand(4);
    auto* game = Make<hom::HOMMinigameColGroupPair>(
        "col_grouppair", "ItemC = 2, RewardItem = 'pearl', Parameters = 'MinDecoy[3], MaxDecoy[3]'", list, &holder);
    ASSERT_NE(game, nullptr);
    ui_->messages.clear();
    game->Start();
    EXPECT_EQ(WithKey(*game, hom::HOMMinigameColGroupPair::kDecoyKey).size(), 3u) << "one decoy item, placed 3 times";
    // Two pairs from ItemC and the reward pair on top. The reward pair has key 1 although it is
    // collected last; the order of collecting comes from the plans, not from the keys.
    ASSERT_EQ(game->requiredCount, 3);
    const auto reward = WithKey(*game, 1);
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward[0]->item->Name, "pearla");
    EXPECT_EQ(reward[1]->item->Name, "pearlb");
    ASSERT_EQ(game->plans.size(), 3u);
    EXPECT_EQ(game->groupNames[static_cast<size_t>(game->plans.back().group)], "reward_item");
    // The two passes finish the shells and the stars, which leaves the reward group as the current
    // one.
    for (int step = 0; step < 2; ++step) {
      for (int32_t key : game->plans[static_cast<size_t>(game->currentGroup)].keys) ClickPair(*game, key);
    }
    EXPECT_EQ(game->CurrentGroupName(), "reward_item") << "the reward pair is the last group";
    game->UpdateUI();
    EXPECT_EQ(ui_->messages.back(), rewardSwitch ? "COLLECT_pearl" : "COLLECT_reward_item");
    ClickPair(*game, 1);
    game->CheckFinished();
    EXPECT_TRUE(game->won);
    // The holder is local to this test, so the game is destroyed here, ahead of it.
    made_.clear();
  }
  policy.rewardInstruction = false;
}

}  // namespace

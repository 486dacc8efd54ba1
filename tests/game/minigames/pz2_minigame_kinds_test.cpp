// The game's forms of the framework's colour dropper, close-up and
// combination switch, made by the framework's names, and the combination
// switch's saved record: its bytes, damaged bodies and the names that do
// and do not fit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_saves.h"
#include "hom/data/item_list_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/hom_fakes.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/root/hom_framework.h"

namespace {

using testing_util::LogCapture;

// Writes down the picked colour's correct sounds.
class ListeningDropper : public PZ2MinigameColorDropper {
 public:
  using PZ2MinigameColorDropper::PZ2MinigameColorDropper;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new ListeningDropper(room); }
  // Overrides the sound without calling the base, so nothing is played and the source's name is
  // kept in call order.
  void PlayPickedCorrect(hom::HOMItem* source) override { heard.push_back(source->Name); }
  std::vector<std::string> heard;
};

// Holds what the dropper tests and the record tests below share: seeded random numbers, the
// registered kinds and a click helper. The two record fixtures derive from it.
class GameKindsTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(3);
    pz2::RegisterMinigameKinds();
  }
  void TearDown() override {
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  // Two pots and two panes; the high pane asks for the ladder to stand.
  void Window() {
    // Entry names are prefixes and the colour completes them: 'pot_' with source[red] goes with
    // the room item pot_red. Of the two colours listed for each pane, the room holds only pane_red
    // and high_blue.
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'drop', Item = 'pot_', CustomData = 'source[red]' },"
          " { Name = 'drop', Item = 'jar_', CustomData = 'source[blue]' },"
          " { Name = 'drop', Item = 'pane_', CustomData = 'red,blue' },"
          " { Name = 'drop', Item = 'high_', CustomData = 'blue,red' } }");
    hom::ItemListData::Instance()->Load();
    Write("infos/prerequisites.lua", "Prerequisites = { { Item = 'high_blue', ItemVisible = 'ladder' } }");
    hom::PrerequisiteData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'colordrop', ItemList = 'drop', Parameters = 'ColorOnly' }");
    float x = 0.0f;
    // The items are 0.1 wide and start 0.2 apart, from 0.0 to 0.8, so none overlaps its neighbour.
    for (const char* name : {"pot_red", "jar_blue", "pane_red", "high_blue", "ladder"}) {
      AddItem(room, name, 1, {x, 0.5f}, {0.1f, 0.1f});
      x += 0.2f;
    }
  }
};

TEST_F(GameKindsTest, TheFrameworksThreeNamesMakeTheGamesClasses) {
  Minigames("{ Name = 'c', Type = 'closeup' }, { Name = 'd', Type = 'colordrop' }, { Name = 's', Type = 'combi_switch' },"
            " { Name = 'j', Type = 'pz_jigsaw' }");
  auto& factory = hom::HOMMinigameFactory::Instance();
  // The casts ask for the game's own types. If the framework's base class were still registered
  // under the name, the cast would give null and the test would fail.
  std::unique_ptr<hom::HOMMinigameBase> made(factory.Create("closeup", Record("c"), &room, nullptr));
  EXPECT_NE(dynamic_cast<PZ2MinigameCU*>(made.get()), nullptr);
  // The argument is evaluated before reset deletes the old game, so the close-up is still alive
  // while the dropper is being made.
  made.reset(factory.Create("colordrop", Record("d"), &room, nullptr));
  EXPECT_NE(dynamic_cast<PZ2MinigameColorDropper*>(made.get()), nullptr);
  made.reset(factory.Create("combi_switch", Record("s"), &room, nullptr));
  EXPECT_NE(dynamic_cast<PZ2MinigameCombiSwitch*>(made.get()), nullptr);
  made.reset(factory.Create("pz_jigsaw", Record("j"), &room, nullptr));
  EXPECT_NE(dynamic_cast<PZ2MinigameJigsaw*>(made.get()), nullptr);
}

TEST_F(GameKindsTest, ARightDropSoundsThePickedColourOnlyWhileOneIsPicked) {
  Window();
  // SetUp has already registered the game's dropper under this name, so the listening class must
  // be added after SetUp and before Create.
  hom::HOMMinigameFactory::Instance().Add("colordrop", &ListeningDropper::Create, true);
  std::unique_ptr<ListeningDropper> game(
      dynamic_cast<ListeningDropper*>(hom::HOMMinigameFactory::Instance().Create("colordrop", Record("m"), &room, nullptr)));
  ASSERT_NE(game, nullptr);
  game->Start();
  // Nothing picked: a correct signal sounds no colour.
  game->SignalCorrect(room.FindItem("pane_red"), true);
  EXPECT_TRUE(game->heard.empty());
  // Picks red by clicking its source; from here on a correct signal has a colour to sound.
  ASSERT_EQ(Click(*game, "pot_red"), 1);
  // Picked, but the signal asks for no sound.
  game->SignalCorrect(room.FindItem("pane_red"), false);
  EXPECT_TRUE(game->heard.empty());
  Click(*game, "pane_red");
  // The list was empty before the drop, so one entry proves that the drop sounded once. It names
  // the pot the colour came from, not the pane that was painted.
  EXPECT_EQ(game->heard, std::vector<std::string>{"pot_red"});
  game->Stop();
}

TEST_F(GameKindsTest, AHintNeverPointsAtATargetWhosePrerequisitesFail) {
  Window();
  // The framework's answers find the panes' room and its ladder.
  hom::HOMFramework root;
  // Makes the dropper from the record that Window wrote, so it must run after Window; the caller
  // owns the game.
  auto made = [&] {
    return std::unique_ptr<PZ2MinigameColorDropper>(dynamic_cast<PZ2MinigameColorDropper*>(
        hom::HOMMinigameFactory::Instance().Create("colordrop", Record("m"), &room, nullptr)));
  };
  // Hidden before the game is made, so the prerequisite of high_blue fails from the start.
  room.FindItem("ladder")->SetVisible(false);
  auto game = made();
  ASSERT_NE(game, nullptr);
  game->Start();
  // The low pane painted right: only the high pane is left, and it waits for
  // the ladder.
  Click(*game, "pot_red");
  Click(*game, "pane_red");
  // Lets go of red, so the hints are asked for with no colour picked.
  game->Select(nullptr);
  minigame_base_test::Take();
  // Zero means that no hint was given. The game must not fall back on the blue jar either,
  // although blue is the colour still needed.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(game->GiveHint(0), 0) << "try " << i;
  EXPECT_FALSE(game->CanHint(*game->FindSet(room.FindItem("high_blue"))));
  // The ladder stands: the pane is hinted.
  room.FindItem("ladder")->SetVisible(true);
  // Only the ladder has changed since the last call, so the prerequisite has to be looked up each
  // time and not remembered from the start.
  EXPECT_TRUE(game->CanHint(*game->FindSet(room.FindItem("high_blue"))));
  EXPECT_NE(game->GiveHint(0), 0);
  game->Stop();
}

// ---------------------------------------------------------------- record

std::string Written(hom::AbstractMinigameSave& record) {
  // The record's own writer fills a file in memory, and the bytes are compared with ones built by
  // hand from I32 and NameField. A failed write is reported, but the bytes so far are still
  // returned.
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(record.Writer(file, &record));
  return hom_testing::Bytes(file);
}

// Builds four bytes with the lowest first: 2 becomes 02 00 00 00 and -1 becomes FF FF FF FF. The
// cast to unsigned keeps the shifts well defined for negative values.
std::string I32(int32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return out;
}

std::string NameField(const std::string& name) {
  std::string field = name;
  // Pads with zero bytes to 250, so "ring_a" is 6 bytes and 244 zeros. A name of 250 would be left
  // with no closing zero, and a longer one would be cut.
  field.resize(250, '\0');
  return field;
}

// Adds the registered save type and helpers that create a record and read bytes into it.
class CombiRecordTest : public GameKindsTest {
 protected:
  void SetUp() override {
    GameKindsTest::SetUp();
    PZ2CombiswitchSaveData::RegisterType();
    type_ = hom::HOMMinigameSaveData::Instance().FindType("combi_switch");
    ASSERT_NE(type_, nullptr);
  }
  // Goes through the registered creator, as type_ describes it, so the record carries the
  // registered reader and writer. This name hides the fixture's Record that takes a minigame name,
  // which is why Make further down looks its data up in MinigameData.
  std::unique_ptr<PZ2CombiswitchSaveData> Record() {
    return std::unique_ptr<PZ2CombiswitchSaveData>(
        dynamic_cast<PZ2CombiswitchSaveData*>(type_->creator(type_, type_->reader, type_->writer)));
  }
  static bool Read(hom::AbstractMinigameSave& record, const std::string& bytes, uint32_t* position) {
    vfs::FileBuffer buffer;
    // The buffer only borrows the bytes, so the string must outlive it; both last until this
    // function returns.
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    // The position is stored whether or not the read succeeds, so the tests can check where a
    // failed read stopped.
    const bool ok = record.Reader(buffer, &record);
    *position = buffer.GetPosition();
    return ok;
  }
  // Found in SetUp and not owned here; it belongs to the save data singleton.
  hom::HOMMinigameSaveData::MINIGAME_SAVE* type_ = nullptr;
};

TEST_F(CombiRecordTest, TheBodyIsACountThenEachNameFieldAndState) {
  auto record = Record();
  ASSERT_NE(record, nullptr);
  // The -1 shows that a negative state survives the trip through four bytes.
  record->Entries = {{"ring_a", 2}, {"ring_b", -1}};
  const std::string bytes = Written(*record);
  EXPECT_EQ(bytes, I32(2) + NameField("ring_a") + I32(2) + NameField("ring_b") + I32(-1));
  auto back = Record();
  uint32_t at = 0;
  ASSERT_TRUE(Read(*back, bytes, &at));
  // The body is 4 + 2 * 254 = 512 bytes, and the reader must use all of them.
  EXPECT_EQ(at, bytes.size());
  EXPECT_EQ(back->Entries, record->Entries);
}

TEST_F(CombiRecordTest, ABodyCutAtAnyFieldFailsAtItsEndKeepingTheEntriesBefore) {
  const std::string whole = I32(2) + NameField("a") + I32(1) + NameField("b") + I32(3);
  struct Cut {
    size_t length;
    size_t kept;
  };
  // An entry is 250 name bytes and 4 state bytes, 254 in all. A cut at 4 + 252 splits the first
  // state, so nothing is kept; at 4 + 254 the first entry is whole and stays. The last cut misses
  // the second state by one byte.
  const Cut cuts[] = {{0, 0}, {2, 0}, {4, 0}, {4 + 100, 0}, {4 + 250, 0}, {4 + 252, 0}, {4 + 254, 1},
                      {4 + 254 + 250, 1}, {4 + 254 + 253, 1}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.length);
    auto record = Record();
    uint32_t at = 0;
    EXPECT_FALSE(Read(*record, whole.substr(0, cut.length), &at));
    // A field that is cut short still uses up the bytes that are there, so the position is the cut
    // itself and not the start of the field.
    EXPECT_EQ(at, cut.length) << "the read stops at the end";
    EXPECT_EQ(record->Entries.size(), cut.kept);
  }
  // A name field without its zero byte, and a count below zero.
  auto record = Record();
  uint32_t at = 0;
  EXPECT_FALSE(Read(*record, I32(1) + std::string(250, 'x') + I32(0), &at));
  // The end position is past the state too, so the entry is read whole before its unterminated
  // name is turned down.
  EXPECT_EQ(at, 4u + 254u);
  EXPECT_TRUE(record->Entries.empty());
  EXPECT_FALSE(Read(*record, I32(-1) + NameField("a") + I32(0), &at));
  // A count far beyond the bytes reserves nothing and fails at the end.
  EXPECT_FALSE(Read(*record, I32(0x7FFFFFFF) + NameField("a") + I32(0), &at));
  // The count promises 2147483647 entries but 254 bytes follow. The first entry is read and kept,
  // and the second finds no bytes.
  EXPECT_EQ(record->Entries.size(), 1u);
}

class CombiPiecesTest : public CombiRecordTest {
 protected:
  // Two dials named alike, one named for the longest field, one too long,
  // one without a name of its own.
  void Dials(const std::string& extra = std::string()) {
    // Both dials share the item name, and so the one room item dial_001. A saved entry holds only
    // a name and a state, so nothing in it can tell them apart.
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'd', Item = 'dial', VariationC = 4 }, { Name = 'd', Item = 'dial', VariationC = 4 },"
          " { Name = 'd', Item = 'knob', VariationC = 4 }" +
              extra + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'combi', ItemList = 'd' }");
    // A piece's picture is its name with a number one above its state: state 0 is _001 and state 3
    // is _004.
    for (const char* name : {"dial_001", "knob_001"})
      if (!room.FindItem(name)) Item(name);
  }
  std::unique_ptr<hom::HOMMinigameCombi> Make() {
    return std::unique_ptr<hom::HOMMinigameCombi>(dynamic_cast<hom::HOMMinigameCombi*>(
        hom::HOMMinigameFactory::Instance().Create("combi", hom::MinigameData::Instance()->Find("m"), &room, nullptr)));
  }
};

TEST_F(CombiPiecesTest, ANameSavedTwiceRestoresOnlyTheFirstPieceOfThatName) {
  Dials();
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->pieces.size(), 3u);
  game->pieces[0]->current = 1;
  game->pieces[1]->current = 2;
  game->pieces[2]->current = 3;
  auto record = Record();
  ASSERT_TRUE(record->CaptureFrom(game.get()));
  EXPECT_EQ(record->Entries, (std::vector<PZ2CombiswitchSaveData::Entry>{{"dial", 1}, {"dial", 2}, {"knob", 3}}));
  // Overwrites the states after the capture, so that whatever is found later must come from
  // ApplyTo.
  for (auto& piece : game->pieces) piece->current = 0;
  ASSERT_TRUE(record->ApplyTo(game.get()));
  ASSERT_EQ(game->pieces.size(), 3u);
  EXPECT_EQ(game->pieces[0]->current, 2) << "both entries land on the first dial; the last one stands";
  // The piece was set to 0 above and is compared with its initial state, so ApplyTo puts pieces
  // back to their setup before it applies the entries.
  EXPECT_EQ(game->pieces[1]->current, game->pieces[1]->initial) << "the second dial keeps its setup state";
  EXPECT_EQ(game->pieces[2]->current, 3);
  EXPECT_EQ(room.FindItem("knob_001")->Image, "knob_004");
  // A state from a damaged save that the piece does not have is logged and
  // left.
  record->Entries = {{"knob", 9}};
  LogCapture log;
  // A bad entry does not fail the whole restore. With four states the valid range is 0 to 3, so 9
  // is dropped.
  ASSERT_TRUE(record->ApplyTo(game.get()));
  EXPECT_TRUE(log.Contains("Saved state 9 of combination switch piece knob is outside its 4 states!!"));
  // The knob stood at 3 from the restore before, and it now returns to its initial state instead
  // of keeping that.
  EXPECT_EQ(game->pieces[2]->current, game->pieces[2]->initial);
}

TEST_F(CombiPiecesTest, ANameOfTheFieldsSizeIsLeftOutAndOneByteLessIsKept) {
  // The field is 250 bytes including the closing zero, so 249 is the longest name that fits.
  const std::string fits(249, 'f');
  const std::string over(250, 'o');
  Dials(", { Name = 'd', Item = '" + fits + "', VariationC = 2 }, { Name = 'd', Item = '" + over +
        "', VariationC = 2 }");
  Item(fits + "_001");
  Item(over + "_001");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->pieces.size(), 5u);
  for (auto& piece : game->pieces) piece->current = 1;
  auto record = Record();
  LogCapture log;
  // Leaving a piece out is logged and does not fail the capture; the other four pieces are still
  // saved.
  ASSERT_TRUE(record->CaptureFrom(game.get()));
  EXPECT_TRUE(log.Contains("bytes has a name too long to save its state!!"));
  ASSERT_EQ(record->Entries.size(), 4u);
  // The long name was listed last, so the fitting one becomes the last entry.
  EXPECT_EQ(record->Entries.back().name, fits);
  auto back = Record();
  const std::string bytes = Written(*record);
  // The count and four entries of 254 bytes make 1020.
  EXPECT_EQ(bytes.size(), 4u + 4u * 254u);
  uint32_t at = 0;
  ASSERT_TRUE(Read(*back, bytes, &at));
  EXPECT_EQ(back->Entries, record->Entries);
}

}  // namespace

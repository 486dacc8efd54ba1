// The game's sticker book: its stickers hidden as patterns at the start,
// copies made from them with names of their own (also above the numbers a
// restored page holds), a sticker kept or thrown away by where its centre
// is dropped, placed stickers left alone while one comes out of the book,
// a drop back on the book throwing it away, and the sounds of each step.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_stickerbook.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_save_data.h"

namespace {

using testing_util::LogCapture;

// Runs the sticker book in a small test room and checks what a drag and a drop leave behind in the
// room, the save data and the list of sounds. A test opens the book, pulls a sticker out with
// DragFromBook, may move it, and ends the drag with DropPiece; the outcome hangs on where the
// sticker's centre lies and whether the pointer is over the book. Sounds reach Heard through a
// sink the fixture swaps in. That sink, the copy counter and the save data outlive a single book,
// so the fixture resets them around the tests.
std::vector<std::string>& Heard() {
  static std::vector<std::string> sounds;
  return sounds;
}

void Hear(const std::string& name) { Heard().push_back(name); }

// The book with the pointer over its strip or not, as the test says.
class TestBook : public pz2::PZ2MinigameStickerbook {
 public:
  using PZ2MinigameStickerbook::PZ2MinigameStickerbook;
  bool IsPointerOverBook(int32_t pointer) override {
    (void)pointer;
    return overBook;
  }
  bool overBook = false;
};

class StickerBookTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    pz2::RegisterMinigameKinds();
    // The counter outlives a book, so without this reset the first copy of a later test would not
    // be number 0, and the names spelled out in the tests would fail.
    pz2::PZ2MinigameStickerbook::CloneCounter() = 0;
    Heard().clear();
    // The present sink is kept before it is replaced, so that TearDown can put back exactly what
    // was there.
    savedSink_ = pz2::PZ2MinigameStickerbook::Sounds();
    pz2::PZ2MinigameStickerbook::Sounds() = &Hear;
    // A record left by an earlier test could bring its copies back when the next book starts.
    hom::HOMItemSaveData::Instance()->Clear();
    Item("gull", 5, {0.1f, 0.1f}, {0.1f, 0.1f});
    Item("boat", 6, {0.3f, 0.1f}, {0.1f, 0.1f});
    // The list is tied to the minigame by its name: both rows say 'stickers', and the record
    // written below asks for ItemList 'stickers'.
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'stickers', Item = 'gull' }, { Name = 'stickers', Item = 'boat' } }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'book', Type = 'pz_stickerbook', ItemList = 'stickers' }");
  }
  void TearDown() override {
    pz2::PZ2MinigameStickerbook::Sounds() = savedSink_;
    hom::HOMItemSaveData::Instance()->Clear();
    MinigameTest::TearDown();
  }
  // Makes a new book on the fixture's room. The record has to be set before Start, which works
  // from it; a test wanting saved copies or another item list must prepare them before calling
  // this.
  std::unique_ptr<TestBook> Open() {
    auto book = std::make_unique<TestBook>(&room);
    book->SetInfo(Record("book"));
    book->Start();
    return book;
  }
  // Out of the book at the point (screen fractions), then let go there.
  hom::HOMItem* Place(TestBook& book, const char* sticker, math::Vec2 at) {
    // When no copy can be made, dragged stays null and Place answers null, so callers check the
    // result before using it.
    book.DragFromBook(sticker, at);
    if (!book.dragged) return nullptr;
    // Read before the drop, because DropPiece ends the drag and dragged is null afterwards.
    hom::HOMItem* item = book.dragged->item;
    book.DropPiece(book.dragged, 0);
    return item;
  }
  // Collects the pieces whose name carries a copy number, which leaves out the patterns. Being a
  // set, it would also show a name given twice: three drags would then yield fewer than three
  // names.
  static std::set<std::string> CopyNames(const TestBook& book) {
    std::set<std::string> names;
    for (const auto& piece : book.pieces)
      if (piece->item && pz2::PZ2MinigameStickerbook::CloneNumber(piece->item->Name) >= 0)
        names.insert(piece->item->Name);
    return names;
  }

  pz2::PZ2MinigameStickerbook::SoundSink savedSink_ = nullptr;
};

TEST_F(StickerBookTest, TheKindIsTheGamesAndItsStickersStartAsHiddenPatterns) {
  LogCapture log;
  std::unique_ptr<hom::HOMMinigameBase> made(
      hom::HOMMinigameFactory::Instance().Create("pz_stickerbook", Record("book"), &room, nullptr));
  EXPECT_NE(dynamic_cast<pz2::PZ2MinigameStickerbook*>(made.get()), nullptr);
  EXPECT_EQ(made->GetForcedUIType(), "ui_stickerbook");
  // This book goes before Open makes another one on the same room.
  made.reset();
  auto book = Open();
  ASSERT_EQ(book->catalogue.size(), 2u);
  for (const char* name : {"gull", "boat"}) {
    EXPECT_FALSE(room.FindItem(name)->Active) << name;
    EXPECT_FALSE(room.FindItem(name)->IsVisible()) << name;
  }
  // The missing panel is logged, yet the start goes through: the catalogue is filled and the
  // patterns are hidden all the same.
  EXPECT_TRUE(log.Contains("A big trouble: minigame ui object for sticker book not found!!!")) << "no panel here";
  EXPECT_FALSE(book->CheckFinished());
  EXPECT_FALSE(book->IsPieceCorrect(book->catalogue[0]));
}

TEST_F(StickerBookTest, ThreeDragsOfOneStickerMakeThreeNamesAndPlayTheirSounds) {
  auto book = Open();
  std::vector<hom::HOMItem*> placed;
  // The sticker is asked for in capitals, while the copies are named after the pattern's own
  // spelling, "gull".
  for (float x : {0.2f, 0.4f, 0.6f}) placed.push_back(Place(*book, "GULL", {x, 0.5f}));
  for (hom::HOMItem* item : placed) {
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsVisible() && item->Active) << item->Name;
  }
  EXPECT_EQ(CopyNames(*book), (std::set<std::string>{"gull_sp_unique_id_0", "gull_sp_unique_id_1", "gull_sp_unique_id_2"}));
  // The sticker is 0.1 wide and high, so for a pointer at (0.4, 0.5) its top left corner has to be
  // at (0.35, 0.45).
  EXPECT_NEAR(placed[1]->GetCenter(true).x, 0.4f, 1e-4f) << "its centre under the pointer";
  EXPECT_NEAR(placed[1]->GetCenter(true).y, 0.5f, 1e-4f);
  // A smaller layer number is nearer the front.
  EXPECT_LT(placed[2]->Layer, placed[1]->Layer) << "a later sticker in front";
  EXPECT_LT(placed[1]->Layer, placed[0]->Layer);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"sticker_drag_from", "sticker_release", "sticker_drag_from",
                                               "sticker_release", "sticker_drag_from", "sticker_release"}));
  LogCapture log;
  book->DragFromBook("kite", {0.5f, 0.5f});
  EXPECT_TRUE(log.Contains("Sticker book minigame: cannot create a clone for item kite"));
  EXPECT_EQ(book->dragged, nullptr);
  // A strip that outlives its page hands over nothing.
  book->Stop();
  book->DragFromBook("gull", {0.5f, 0.5f});
  // The same capture still holds the message about the kite, so the name gull is what proves that
  // this second refusal was logged.
  EXPECT_TRUE(log.Contains("cannot create a clone for item gull"));
  EXPECT_TRUE(book->pieces.empty());
}

// The numbers are shared by all stickers and go on from the highest one on record. Here that is
// 40, held by a deleted gull, so the next boat becomes 41, not 13 after its own 12.
TEST_F(StickerBookTest, NamesContinueAboveTheHighestNumberARestoredPageHolds) {
  hom::HOMItemSaveData* save = hom::HOMItemSaveData::Instance();
  // A page saved by an earlier run: two gulls and a boat, one gull thrown
  // away since (a record marked deleted still holds its number).
  for (const char* name : {"gull_sp_unique_id_3", "boat_sp_unique_id_12", "gull_sp_unique_id_40"}) {
    room_test::TestItem* was = Item(name, 1, {0.5f, 0.5f}, {0.1f, 0.1f});
    // Moved away from where it was made, so that the check on the boat's position below can tell a
    // restored place from the original one.
    was->SetPosition({0.55f, 0.45f}, true);
    if (std::string(name) == "gull_sp_unique_id_40") was->SetDeleted(true);
    room.GetItems().Remove(was, true);
  }
  // The name begins like a copy's but has no number after the last underscore; it must be taken
  // neither for a copy nor for a pattern.
  Item("gull_sp_unique_idx", 1);
  room.GetItems().Remove(room.FindItem("gull_sp_unique_idx"), true);
  // Removing the items has left their records behind; without them the book would have nothing to
  // restore.
  ASSERT_NE(save->FindRecord("", "boat_sp_unique_id_12"), nullptr);
  auto book = Open();
  EXPECT_EQ(CopyNames(*book), (std::set<std::string>{"gull_sp_unique_id_3", "boat_sp_unique_id_12"}));
  hom::HOMItem* boat = room.FindItem("boat_sp_unique_id_12");
  ASSERT_NE(boat, nullptr);
  EXPECT_NEAR(boat->Position.x, 0.55f, 1e-4f) << "where it was left";
  EXPECT_TRUE(boat->IsVisible() && boat->Active);
  EXPECT_EQ(book->catalogue.size(), 2u) << "the copies are no patterns";
  hom::HOMItem* added = Place(*book, "boat", {0.5f, 0.5f});
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Name, "boat_sp_unique_id_41");
}

TEST_F(StickerBookTest, ACentreOnThePageKeepsTheStickerAndOneOffItThrowsItAway) {
  auto book = Open();
  // Half off the left edge, its centre still on the page.
  hom::HOMItem* kept = Place(*book, "gull", {0.02f, 0.5f});
  ASSERT_NE(kept, nullptr);
  // A centre at 0.02 less half the width of 0.1 puts the left edge at -0.03.
  EXPECT_LT(kept->Position.x, 0.0f);
  EXPECT_NE(book->FindPiece(kept), nullptr);
  EXPECT_NE(hom::HOMItemSaveData::Instance()->FindRecord("", kept->Name), nullptr);
  Heard().clear();
  book->DragFromBook("boat", {0.5f, 0.5f});
  ASSERT_NE(book->dragged, nullptr);
  hom::HOMItem* gone = book->dragged->item;
  // The name is copied while the sticker still exists, for the lookups after it is thrown away.
  const std::string goneName = gone->Name;
  // The left edge at -0.2 plus half the width gives a centre at -0.15, off the page.
  gone->SetPosition({-0.2f, 0.5f}, true);
  book->DropPiece(book->dragged, 0);
  EXPECT_EQ(book->FindPiece(gone), nullptr);
  EXPECT_EQ(room.FindItem(goneName), nullptr);
  EXPECT_EQ(hom::HOMItemSaveData::Instance()->FindRecord("", goneName), nullptr) << "not restored later";
  EXPECT_EQ(Heard(), (std::vector<std::string>{"sticker_drag_from", "sticker_delete_item"}));
  // The bottom, right and top edges in turn; the left one was tried above.
  for (const math::Vec2& off : {math::Vec2{0.5f, 1.1f}, math::Vec2{1.1f, 0.5f}, math::Vec2{0.5f, -0.1f}}) {
    book->DragFromBook("gull", {0.5f, 0.5f});
    hom::HOMItem* item = book->dragged->item;
    // Turns the wanted centre into a top left corner: (1.1, 0.5) becomes (1.05, 0.45).
    item->SetPosition(off - item->Size * 0.5f, true);
    book->DropPiece(book->dragged, 0);
    EXPECT_EQ(book->FindPiece(item), nullptr) << off.x << ", " << off.y;
  }
  EXPECT_EQ(CopyNames(*book).size(), 1u);
}

TEST_F(StickerBookTest, PlacedStickersStayPutWhileOneComesOutOfTheBook) {
  auto book = Open();
  hom::HOMItem* placed = Place(*book, "gull", {0.5f, 0.5f});
  ASSERT_NE(placed, nullptr);
  hom::HOMMinigameJigsaw::JIGSAW_PIECE* piece = book->FindPiece(placed);
  EXPECT_TRUE(book->CanPickPiece(piece)) << "free to be moved again";
  book->DragFromBook("boat", {0.3f, 0.3f});
  ASSERT_NE(book->dragged, nullptr);
  EXPECT_FALSE(book->CanPickPiece(piece));
  EXPECT_TRUE(book->CanPickPiece(book->dragged));
  // A sticker from the book is held by pointer 0 at once, without a press on the page first.
  EXPECT_EQ(book->pointers[0].held, book->dragged);
  book->DropPiece(book->dragged, 0);
  EXPECT_TRUE(book->CanPickPiece(piece));
  book->overBook = true;
  EXPECT_FALSE(book->CanPickPiece(piece)) << "nothing is picked through the book";
}

// What the pointer does, as the drag session would answer it.
struct Pointer {
  // Static, because the poll is a plain function pointer and carries no object of its own.
  static inline hom::HOMItem* item = nullptr;
  static inline int32_t answer = hom::DragSessionRegistry::kNothing;
  // Reports a fixed point at the middle of the page, where the test places its sticker, along with
  // the item and answer set beforehand.
  static int32_t Poll(hom::HOMMinigameJigsaw*, int32_t, math::Vec2& position, hom::HOMItem*& polled) {
    position = {0.5f, 0.5f};
    polled = item;
    return answer;
  }
};

TEST_F(StickerBookTest, APlacedStickerPickedUpSoundsOnceAndOneOutOfTheBookDoesNot) {
  auto book = Open();
  ASSERT_NE(book->dragSession, 0);
  hom::HOMItem* placed = Place(*book, "gull", {0.5f, 0.5f});
  ASSERT_NE(placed, nullptr);
  // The poll hook is shared by the jigsaw games, so it is saved here and put back as the last
  // step.
  const hom::HOMMinigameJigsaw::PointerPoll saved = hom::HOMMinigameJigsaw::Poll();
  hom::HOMMinigameJigsaw::Poll() = &Pointer::Poll;
  Heard().clear();
  Pointer::item = placed;
  Pointer::answer = hom::DragSessionRegistry::kNothing;
  book->Tick(0.016f);
  EXPECT_EQ(book->pointers[0].hovered, book->FindPiece(placed)) << "under the pointer";
  Pointer::answer = hom::DragSessionRegistry::kPressed;
  book->Tick(0.016f);
  EXPECT_EQ(book->pointers[0].held, book->FindPiece(placed));
  // A tick of dragging follows the press, to show that the pick-up sound is not repeated while the
  // sticker is held.
  Pointer::answer = hom::DragSessionRegistry::kDragging;
  book->Tick(0.016f);
  EXPECT_EQ(Heard(), std::vector<std::string>{"sticker_pick_up"}) << "once, when it is taken";
  Pointer::answer = hom::DragSessionRegistry::kDropped;
  book->Tick(0.016f);
  EXPECT_EQ(book->pointers[0].held, nullptr);
  Heard().clear();
  book->DragFromBook("boat", {0.3f, 0.3f});
  ASSERT_NE(book->dragged, nullptr);
  Pointer::item = book->dragged->item;
  Pointer::answer = hom::DragSessionRegistry::kDragging;
  book->Tick(0.016f);
  EXPECT_EQ(Heard(), std::vector<std::string>{"sticker_drag_from"}) << "taken from the book, not picked up";
  hom::HOMMinigameJigsaw::Poll() = saved;
}

TEST_F(StickerBookTest, ADropOnTheBookThrowsTheStickerAway) {
  auto book = Open();
  book->DragFromBook("gull", {0.5f, 0.5f});
  ASSERT_NE(book->dragged, nullptr);
  hom::HOMItem* item = book->dragged->item;
  // The sticker lies in the middle of the page, where a drop would keep it, so this flag alone
  // decides the outcome.
  book->overBook = true;
  // Drops the sound of taking the sticker out, leaving just what the drop plays.
  Heard().clear();
  book->DropPiece(book->dragged, 0);
  EXPECT_EQ(book->FindPiece(item), nullptr) << "its centre on the page, but over the book";
  EXPECT_EQ(book->dragged, nullptr);
  EXPECT_EQ(Heard(), std::vector<std::string>{"sticker_delete_item"});
}

TEST_F(StickerBookTest, AListedNameWithNeitherItemNorPictureIsReportedAndOffersNothing) {
  Write("infos/itemlist.lua",
        "ItemList = { { Name = 'stickers', Item = 'gull' }, { Name = 'stickers', Item = 'nowhere' } }");
  // Replaces the list loaded in SetUp, and has to come before Open, since the started book takes
  // its stickers from it.
  hom::ItemListData::Instance()->Load();
  LogCapture log;
  auto book = Open();
  EXPECT_TRUE(log.Contains("Cannot find sprite with name nowhere in sticker book!!!"));
  ASSERT_EQ(book->catalogue.size(), 1u);
  EXPECT_EQ(book->catalogue[0]->item->Name, "gull");
  // A null pattern is answered with null and a message in the log.
  EXPECT_EQ(book->CloneSticker(nullptr), nullptr);
  EXPECT_TRUE(log.Contains("Sticker book minigame: the clicked item not exists!"));
}

}  // namespace

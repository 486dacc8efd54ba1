// The note: its text keys in the order the room draws its text items, the
// pictures of its list, clicks and hints with "ClickThru", closing when
// another minigame opens ("AutoClose"), and closing on the inventory use
// that names its instance.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/selection/hom_minigame_note.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/progress/hom_inventory.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameNote;
using minigame_base_test::MinigameTest;

// The note tells text items from others by this type name; SetImage only stores the name, so a
// test can read back which key the note gave the item.
class TextItem : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  std::string GetTypeName() const override { return "text"; }
  void SetImage(const std::string& name) override { Image = name; }
};

class PlainItem : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  void SetImage(const std::string& name) override { Image = name; }
};

class NoteTest : public MinigameTest {
 protected:
  // The factory returns a bare base pointer, which the unique_ptr takes over. A null result passes
  // through the cast, so each test checks for it first.
  std::unique_ptr<HOMMinigameNote> Make(const std::string& name) {
    return std::unique_ptr<HOMMinigameNote>(static_cast<HOMMinigameNote*>(
        hom::HOMMinigameFactory::Instance().Create("note", Record(name), &room, nullptr)));
  }
  template <class Kind>
  Kind* Add(const std::string& name, int32_t layer) {
    auto* item = new Kind(&room);
    item->Name = name;
    item->Layer = item->BaseLayer = layer;
    room.GetItems().Add(item);
    return item;
  }
};

TEST_F(NoteTest, TextKeysFollowTheLayersAndListItemsTakeTheirPictures) {
  // The row for 'gone' names an item that the room never gets, so Start must pass over it and
  // still give 'seal' its picture.
  Write("infos/itemlist.lua",
        "ItemList = { { Name = 'letter_list', Item = 'seal', CustomData = 'seal_red' },"
        " { Name = 'letter_list', Item = 'gone', CustomData = 'x' } }");
  hom::ItemListData::Instance()->Load();
  Minigames("{ Name = 'letter', Type = 'note', ItemList = 'letter_list' },"
            " { Name = 'plain', Type = 'note', Parameters = 'DisableText' }");
  // The items are added in the order 20, 10, 30, which is not the order of the keys. Counting from
  // the highest layer down gives 30, 20, 10, so line_a gets note1, line_b note2 and line_c note3.
  TextItem* middle = Add<TextItem>("line_b", 20);
  TextItem* front = Add<TextItem>("line_c", 10);
  TextItem* back = Add<TextItem>("line_a", 30);
  PlainItem* seal = Add<PlainItem>("seal", 5);
  auto note = Make("letter");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->IsCloseUp());
  note->Start();
  EXPECT_EQ(back->Image, "letter_note1") << "back to front";
  EXPECT_EQ(middle->Image, "letter_note2");
  EXPECT_EQ(front->Image, "letter_note3");
  EXPECT_EQ(seal->Image, "seal_red");
  EXPECT_TRUE(note->HintToParent());
  EXPECT_FALSE(note->IsClickThrough());
  EXPECT_FALSE(note->CheckFinished()) << "a note never finishes by itself";
  note->Stop();
  note.reset();

  // The image still holds "letter_note1" from the first note; without the clearing, the check
  // below could not show that the second note wrote nothing.
  back->Image.clear();
  auto plain = Make("plain");
  ASSERT_NE(plain, nullptr);
  plain->Start();
  EXPECT_TRUE(back->Image.empty()) << "DisableText leaves the text items alone";
  plain->Stop();
}

TEST_F(NoteTest, ClickThroughAutoCloseAndTheInventoryUse) {
  // The brackets hold the instance. The note has to match both parts: its name, here in another
  // case than 'sign', and the groupTag set below before Start.
  Write("infos/interactive_items.lua",
        "InteractiveItems = { { Name = 'lens', Type = 'use', Minigame = 'Sign[harbour]' } }");
  hom::InteractiveItemData::Instance()->Load();
  Items("{ Name = 'lens' }, { Name = 'rope' }");
  Minigames("{ Name = 'sign', Type = 'note', Parameters = 'ClickThru' },"
            " { Name = 'card', Type = 'note', Parameters = 'AutoClose' },"
            " { Name = 'other', Type = 'test_kind' }");
  auto sign = Make("sign");
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->IsClickThrough());
  EXPECT_FALSE(sign->HintToParent()) << "hints over a see-through note stay with it";
  EXPECT_FALSE(sign->HintToParentFirst());
  sign->groupTag = "harbour";
  sign->Start();
  // The rope has no row among the interactive items, so its use must leave the note open. It is
  // fired first because closing, once set, would hide a wrong reaction.
  hom::HOMInventory::GetRegistryEvent(hom::HOMInventory::kUsed).Fire(nullptr, hom::ItemData::Instance()->Find("rope"));
  EXPECT_FALSE(sign->closing) << "a use that names another minigame";
  hom::HOMInventory::GetRegistryEvent(hom::HOMInventory::kUsed).Fire(nullptr, hom::ItemData::Instance()->Find("lens"));
  EXPECT_TRUE(sign->closing) << "the lens's use names this note's instance";
  sign->Stop();
  sign.reset();

  auto card = Make("card");
  ASSERT_NE(card, nullptr);
  card->Start();
  // The event carries the minigame that opened, and the note must compare it with itself, or it
  // would close on its own opening.
  hom::MinigameRegistry::Instance().Opened.Fire(card.get(), nullptr);
  EXPECT_FALSE(card->closing) << "its own opening";
  // The base fixture's Make is named outright because the one in this class hides it and asks the
  // factory for a note whatever the record says.
  auto other = MinigameTest::Make("other");
  ASSERT_NE(other, nullptr);
  hom::MinigameRegistry::Instance().Opened.Fire(other.get(), nullptr);
  EXPECT_TRUE(card->closing) << "another minigame opened";
  card->Stop();
}

}  // namespace

// The journal layouts: loaded once into the journal panel's "layouts" and
// hidden, a layout named like the journal panel refused, slot widgets found
// by number to the first gap (else by the bare name), texts cut into lines
// for a scroll list, a list widget taking every token, and ShowLayout
// showing one layout or none.

#include "ui_screens_fixture.h"

#include "core/strman.h"
#include "hom/data/chapter_data.h"
#include "hom/ui/hom_journal_layout.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace ui_screens_test {
namespace {

using hom::JournalLayout;
using hom::JournalLayoutSet;

// The journal panel is built by hand here, so that each test sees just the container and the
// layouts put into it.
class JournalLayouts : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    skipImages_ = ui::UISprite::SkipImageLoading;
    ui::UISprite::SkipImageLoading = true;
    // The set loads its layouts only once, so one left over from another test would ignore the
    // files written below.
    JournalLayoutSet::Destroy();
    // Five rows lead to two layouts: 'letter' is named twice but loaded once, 'journal' is the
    // name of the panel that holds the layouts, and 'missing' has no file.
    Write("infos/journal.lua",
          "Journal = {\n"
          "  { ID = 'a', Title = 'T', Layout = 'letter' },\n"
          "  { ID = 'b', Title = 'T', Layout = 'journal' },\n"
          "  { ID = 'c', Title = 'T', Layout = 'missing' },\n"
          "  { ID = 'd', Title = 'T', Layout = 'letter' },\n"
          "  { ID = 'e', Title = 'T', Layout = 'note' },\n"
          "}\n");
    // letter_title3 is left out on purpose, and letter_title4 and the bare letter_title are there
    // to be passed over. The caption has only a bare name, and the body has no widget at all.
    Write("ui/letter.ui",
          "Panel = { Name = 'letter', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, Children = {\n"
          "  { Name = 'letter_title1', Pos = { 0, 0 }, Size = { 0.2, 0.05 } },\n"
          "  { Name = 'letter_title2', Pos = { 0, 0.05 }, Size = { 0.2, 0.05 } },\n"
          "  { Name = 'letter_title4', Pos = { 0, 0.1 }, Size = { 0.2, 0.05 } },\n"
          "  { Name = 'letter_title', Pos = { 0, 0.15 }, Size = { 0.2, 0.05 } },\n"
          "  { Name = 'letter_caption', Pos = { 0, 0.2 }, Size = { 0.2, 0.05 } },\n"
          "  { Name = 'letter_image1', Pos = { 0.3, 0 }, Size = { 0.1, 0.1 } },\n"
          "  { Type = 'scrolllist', Name = 'letter_scrolllist', Pos = { 0, 0.3 }, Size = { 0.4, 0.2 },\n"
          "    Sample = 'line', CanScrollVert = true, VisColC = 1, Children = {\n"
          "      { Name = 'line', Size = { 0.4, 0.04 }, Children = {\n"
          "        { Name = 'letter_scrolllist_text', Pos = { 0, 0 }, Size = { 0.4, 0.04 } } } } } },\n"
          "} }\n");
    // The body's first widget is a list and its second a plain one, so that a test can see whether
    // filling goes on past the list.
    Write("ui/note.ui",
          "Panel = { Name = 'note', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, Children = {\n"
          "  { Type = 'list', Name = 'note_body1', Pos = { 0, 0 }, Size = { 0.3, 0.3 }, ColumnC = 1 },\n"
          "  { Name = 'note_body2', Pos = { 0, 0.35 }, Size = { 0.2, 0.05 } },\n"
          "} }\n");
    // The names matter: "layouts" is the child that receives the loaded panels, and "journal" is
    // the name that a layout must not share.
    journal_ = new ui::UIWidget("journal");
    layouts_ = new ui::UIWidget("layouts");
    journal_->AddChild(layouts_);
    ui::UIManager::Instance().AddPanel(journal_);
  }
  void TearDown() override {
    // The set goes while the journal panel that holds its layouts still stands; the base fixture
    // takes down the UI after it.
    JournalLayoutSet::Destroy();
    ScreensTest::TearDown();
    ui::UISprite::SkipImageLoading = skipImages_;
  }
  JournalLayoutSet& Set() { return JournalLayoutSet::Instance(); }
  // Gives null for a layout that was refused or not found, so callers check the result before
  // using it.
  JournalLayout* Applied(const char* name) {
    Set().ApplyLayouts(journal_);
    return Set().FindLayout(name);
  }
  static std::vector<std::string> Names(const std::vector<ui::UIWidget*>& widgets) {
    std::vector<std::string> out;
    for (ui::UIWidget* w : widgets) out.push_back(w->GetName());
    return out;
  }

  ui::UIWidget* journal_ = nullptr;
  ui::UIWidget* layouts_ = nullptr;
  bool skipImages_ = false;
};

TEST_F(JournalLayouts, LayoutsAreLoadedOnceIntoTheContainerAndTheCircularOneIsRefused) {
  // Must stand before ApplyLayouts, since the refusal is logged while the layouts are loaded.
  testing_util::LogCapture log;
  Set().ApplyLayouts(journal_);
  ASSERT_EQ(Set().InOrder().size(), 2u) << "letter and note; the journal itself and a missing file are skipped";
  EXPECT_EQ(Set().InOrder()[0]->GetName(), "letter");
  EXPECT_EQ(Set().InOrder()[1]->GetName(), "note");
  EXPECT_TRUE(log.Contains("Bad circular panel insertion is bad!!"));
  JournalLayout* letter = Set().FindLayout("letter");
  ASSERT_NE(letter, nullptr);
  // A loaded panel is moved below the container and belongs to the journal's tree from then on.
  EXPECT_EQ(letter->GetPanel()->GetParent(), layouts_);
  EXPECT_FALSE(letter->GetPanel()->IsVisible());
  EXPECT_FALSE(ui::UIManager::Instance().HasPanel(letter->GetPanel())) << "out of the UI manager's panels";
  EXPECT_EQ(Set().FindLayout("journal"), nullptr);
  Set().ApplyLayouts(journal_);
  EXPECT_EQ(Set().InOrder().size(), 2u) << "a second call does nothing";

  Set().ShowLayout(letter);
  EXPECT_TRUE(letter->GetPanel()->IsVisible());
  EXPECT_FALSE(Set().FindLayout("note")->GetPanel()->IsVisible());
  Set().ShowLayout(nullptr);
  EXPECT_FALSE(letter->GetPanel()->IsVisible()) << "null hides them all";
}

TEST_F(JournalLayouts, NumberedSlotWidgetsEndAtAGapAndOutrankTheBareName) {
  JournalLayout* letter = Applied("letter");
  ASSERT_NE(letter, nullptr);
  // The search counts up from 1: it finds letter_title1 and letter_title2, misses 3 and stops, so
  // letter_title4 is never looked for. The bare name is tried only when there is no number 1, as
  // with the caption.
  EXPECT_EQ(Names(letter->GetSlot(JournalLayout::kTitle)), (std::vector<std::string>{"letter_title1", "letter_title2"}));
  EXPECT_EQ(Names(letter->GetSlot(JournalLayout::kCaption)), (std::vector<std::string>{"letter_caption"}));
  // Neither a numbered nor a bare body widget exists; the slot is then empty, which is not an
  // error.
  EXPECT_TRUE(letter->GetSlot(JournalLayout::kBody).empty());
  // Comma and semicolon both part the tokens, and the spaces round them are dropped. Three tokens
  // meet two widgets.
  letter->SetSlot(JournalLayout::kTitle, "one, two ; three");
  EXPECT_EQ(letter->GetSlot(JournalLayout::kTitle)[0]->GetTextString(), "one");
  EXPECT_EQ(letter->GetSlot(JournalLayout::kTitle)[1]->GetTextString(), "two") << "extra tokens are ignored";
  // An empty value still reaches the widget and leaves its text empty.
  letter->SetSlot(JournalLayout::kCaption, "");
  EXPECT_EQ(letter->GetSlot(JournalLayout::kCaption)[0]->GetTextString(), "");
  letter->SetSlot(JournalLayout::kImage, "pictures/keeper.png");
  EXPECT_EQ(letter->GetSlot(JournalLayout::kImage)[0]->GetSprite(ui::UIWidget::kStateNormal).name,
            "pictures/keeper.png");
}

TEST_F(JournalLayouts, AScrollListTakesTheLinesOfEveryTokensText) {
  lang::StrMan& strings = lang::StrMan::Instance();
  // The tokens given to the slot are keys into these strings, so the line feeds come from the
  // texts looked up and not from the slot's value.
  strings.Insert("one_break", new lang::StrEntry{u"sea\nshore", "one_break"});
  strings.Insert("two_breaks", new lang::StrEntry{u"sea\n\nshore", "two_breaks"});
  strings.Insert("three", new lang::StrEntry{u"a\r\n\nb\n", "three"});
  JournalLayout* letter = Applied("letter");
  ASSERT_NE(letter, nullptr);
  // at(0) throws if the slot has no widget, so a missing scroll list fails the test at this point.
  auto* list = dynamic_cast<ui::UIScrollList*>(letter->GetSlot(JournalLayout::kScrollList).at(0));
  ASSERT_NE(list, nullptr);
  struct Case {
    const char* text;
    std::vector<std::u16string> lines;
    const char* why;
  };
  const Case cases[] = {
      {"one_break", {u"sea", u"shore"}, "one line feed: two items, one word each"},
      {"two_breaks", {u"sea\n", u"shore"}, "two: the first keeps one line feed"},
      {"three", {u"a\r\n", u"b"}, "a run of three keeps two; a break at the end ends the text"},
      {"one_break, nowhere", {u"sea", u"shore", u""}, "every token, a missing key an empty line"},
  };
  for (const Case& c : cases) {
    // One list is filled again for every case, so its old items must be replaced: the counts are
    // 2, 2, 2 and 3, not a growing sum.
    letter->SetSlot(JournalLayout::kScrollList, c.text);
    EXPECT_EQ(letter->GetLines(), c.lines) << c.why;
    EXPECT_EQ(list->GetItemCount(), static_cast<int32_t>(c.lines.size())) << c.why;
  }
}

TEST_F(JournalLayouts, AListWidgetTakesEveryTokenAsARowAndEndsItsSlot) {
  JournalLayout* note = Applied("note");
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->GetSlot(JournalLayout::kBody).size(), 2u);
  auto* rows = dynamic_cast<ui::UIListWidget*>(note->GetSlot(JournalLayout::kBody)[0]);
  ASSERT_NE(rows, nullptr);
  // A mark that filling would overwrite. If the tokens were dealt out one to a widget, as in a
  // slot of plain widgets, this one would read "keeper".
  note->GetSlot(JournalLayout::kBody)[1]->SetText("before");
  // Colon and bar part the tokens as well, giving the three rows gull, keeper and lamp.
  note->SetSlot(JournalLayout::kBody, "gull: keeper | lamp");
  EXPECT_EQ(rows->GetRows().size(), 3u);
  EXPECT_EQ(note->GetSlot(JournalLayout::kBody)[1]->GetTextString(), "before") << "the slot's filling ended";
}

}  // namespace
}  // namespace ui_screens_test

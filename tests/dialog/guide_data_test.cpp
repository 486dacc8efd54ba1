// The strategy guide's tables: entries continued by a repeated name, body
// lines with their links, chapters compared without regard to case, image
// sets, and the rows the tables refuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guide_fixture.h"

namespace guide_test {

namespace {

using guide::GuideEntryData;

// Each test writes its tables as Lua rows through the fixture and reads them back from the shared
// table objects. Those keep what they have loaded, so a test that writes a second set calls Forget
// in between.
class GuideData : public GuideTest {};

// A repeated name, in any letter case, only adds its text, joined with '|': 'Find the key|Use it'
// and 'Walk in' make three body lines. The third row's empty text adds no separator either.
// Chapter, layout and title stay those of the first row, and the ignored 'other' does not reach
// the layout names.
TEST_F(GuideData, ARepeatedNameCarriesOnTheEntrysTextAndNothingElse) {
  Entries(Entry("Name = 'door', Chapter = 'one', Layout = 'text', Title = 'The door', Text = 'Find the key|Use it'") +
          Entry("Name = 'DOOR', Chapter = 'two', Layout = 'other', Title = 'Ignored', Text = 'Walk in'") +
          Entry("Name = 'door', Chapter = 'three', Text = ''"));
  ASSERT_EQ(EntryTable().GetEntries().size(), 1u);
  const guide::GuideEntryInfo* door = EntryOf("door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->Text, "Find the key|Use it|Walk in");
  ASSERT_EQ(door->bodyLines.size(), 3u);
  EXPECT_EQ(door->bodyLines[2]->text, "Walk in");
  EXPECT_EQ(door->Chapter, "one");
  EXPECT_EQ(door->Layout, "text");
  EXPECT_EQ(door->Title, "The door");
  EXPECT_EQ(EntryTable().GetLayoutNames(), std::vector<std::string>{"text"});

  // An entry whose first text is empty takes the second's without a "|".
  GuideData::Forget();
  // The second row has neither chapter nor layout and is still taken, because its name is already
  // known; a new entry would be refused for that.
  Entries(Entry("Name = 'a', Chapter = 'one', Layout = 'text'") + Entry("Name = 'a', Text = 'Only line'"));
  EXPECT_EQ(EntryOf("a")->Text, "Only line");
}

// Only a bracket part that closes the token is a link, written as kind and target around a colon.
// If nothing stands before it, the whole token serves as the text too. Empty pieces are passed
// over, so '[::x]' gives the kind 'x'.
TEST_F(GuideData, BodyTokensSplitIntoTextAndLink) {
  struct Case {
    const char* token;
    const char* text;
    const char* kind;
    const char* target;
  } cases[] = {
      {"Plain line", "Plain line", "", ""},
      {"Read on[page:door]", "Read on", "page", "door"},
      {"[set:views]", "[set:views]", "set", "views"},
      {"Views[ set : cottage_views ]", "Views", "set", "cottage_views"},
      {"Kind only[page]", "Kind only", "page", ""},
      {"Empty[]", "Empty", "", ""},
      {"Odd]one[", "Odd]one[", "", ""},
      {"Colons[::x]", "Colons", "x", ""},
  };
  for (const Case& c : cases) {
    const guide::GuideBodyText line = guide::ParseBodyLine(c.token);
    EXPECT_EQ(line.text, c.text) << c.token;
    EXPECT_EQ(line.linkKind, c.kind) << c.token;
    EXPECT_EQ(line.linkTarget, c.target) << c.token;
    // Either part is enough for a link: '[page]' without a target is one, '[]' is not.
    EXPECT_EQ(line.IsLink(), c.kind[0] != '\0' || c.target[0] != '\0') << c.token;
  }
  // Lines split on ",", ";" and "|", trimmed, empty ones dropped.
  const auto lines = guide::ParseBodyLines(" one ,two;; | three[page:x] |");
  // The empty pieces between the two semicolons, before 'three' and after the last '|' are gone,
  // which leaves one, two and three.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->text, "one");
  EXPECT_EQ(lines[2]->text, "three");
  EXPECT_EQ(lines[2]->linkTarget, "x");
}

// Next and previous stop at the edge of a chapter: b and c are neighbours in the table, yet
// neither leads to the other. 'Cottage' and 'cottage' count as one chapter.
TEST_F(GuideData, ChaptersAreTheSameAcrossLetterCaseForNextAndPrevious) {
  Entries(Entry("Name = 'a', Chapter = 'Cottage', Layout = 'text'") +
          Entry("Name = 'b', Chapter = 'cottage', Layout = 'Text'") +
          Entry("Name = 'c', Chapter = 'night', Layout = 'photo'"));
  GuideEntryData& table = EntryTable();
  guide::GuideEntryInfo* a = EntryOf("a");
  guide::GuideEntryInfo* b = EntryOf("b");
  guide::GuideEntryInfo* c = EntryOf("c");
  EXPECT_EQ(table.NextInChapter(a), b);
  EXPECT_EQ(table.PrevInChapter(b), a);
  EXPECT_EQ(table.NextInChapter(b), nullptr) << "the next entry is of another chapter";
  EXPECT_EQ(table.PrevInChapter(c), nullptr);
  EXPECT_EQ(table.PrevInChapter(a), nullptr);
  EXPECT_EQ(table.NextInChapter(c), nullptr);
  EXPECT_EQ(table.FirstEntryOfChapter("COTTAGE"), a);
  EXPECT_EQ(table.FirstEntryOfChapter("Night"), c);
  // An empty chapter name means no restriction and gives the table's first entry, while an unknown
  // chapter gives null.
  EXPECT_EQ(table.FirstEntryOfChapter(""), a);
  EXPECT_EQ(table.FirstEntryOfChapter("day"), nullptr);
  // The first spelling met is the one kept, so 'Text' adds nothing beside 'text'.
  EXPECT_EQ(table.GetLayoutNames(), (std::vector<std::string>{"text", "photo"})) << "layouts are distinct in any case";
}

// Five rows leave two images: the one without sets, the one without an image name and the repeat
// in other letters are all dropped. A refused row creates no set, which is why 'other' does not
// exist.
TEST_F(GuideData, ImagesJoinEverySetTheyNameAndAnImageWithoutSetsIsLeftOut) {
  Images(Entry("Image = 'hall.png', Caption = 'The hall', Sets = 'views; study_views'") +
         Entry("Image = 'loose.png', Caption = 'No set'") + Entry("Image = 'study.png', Sets = 'views'") +
         Entry("Sets = 'views'") + Entry("Image = 'HALL.png', Sets = 'other'"));
  guide::GuideImageData& images = guide::GuideImageData::Instance();
  guide::GuideImageSet* views = images.FindSet("VIEWS");
  guide::GuideImageSet* study = images.FindSet("study_views");
  ASSERT_NE(views, nullptr);
  ASSERT_NE(study, nullptr);
  ASSERT_EQ(views->Size(), 2);
  EXPECT_EQ(views->At(0)->Image, "hall.png");
  EXPECT_EQ(views->At(1)->Image, "study.png");
  ASSERT_EQ(study->Size(), 1);
  // The pointers are compared, not the names: both sets share one image object.
  EXPECT_EQ(study->At(0), views->At(0)) << "one image in both sets";
  EXPECT_EQ(images.Find("loose.png"), nullptr);
  EXPECT_EQ(images.Count(), 2) << "the repeat of hall.png is refused";
  EXPECT_EQ(images.FindSet("other"), nullptr) << "and joins no set";
  EXPECT_EQ(views->IndexOf(views->At(1)), 1);
  // Null gives the first position and not -1, so the result alone does not tell an absent image
  // from the first one.
  EXPECT_EQ(views->IndexOf(nullptr), 0);
  EXPECT_EQ(views->IndexOfImage("STUDY.PNG", -1), 1);
  // The second argument is what comes back when the image is not in the set.
  EXPECT_EQ(views->IndexOfImage("garden.png", 7), 7);
}

TEST_F(GuideData, AnEntryWithoutChapterOrLayoutIsLoggedAndDropped) {
  // The capture has to exist before the entries are loaded, since the warnings come from the
  // loading.
  testing_util::LogCapture log;
  Entries(Entry("Name = 'nochapter', Layout = 'text'") + Entry("Name = 'nolayout', Chapter = 'one'") +
          Entry("Chapter = 'one', Layout = 'text'") + Entry("Name = 'kept', Chapter = 'one', Layout = 'text'"));
  ASSERT_EQ(EntryTable().GetEntries().size(), 1u);
  EXPECT_EQ(EntryTable().GetEntries()[0]->Name, "kept");
  EXPECT_TRUE(
      log.Contains("Invalid guide entry data nochapter: contains empty name, chapter or layout!!", MSG_WARNING));
  EXPECT_TRUE(log.Contains("Invalid guide entry data nolayout: contains empty name, chapter or layout!!", MSG_WARNING));
  EXPECT_EQ(log.Count("Invalid guide entry data"), 2u) << "a row without a name is skipped silently";
}

// Rows without a name are left out and the others keep their order. The second half checks that
// each kind of bad input gives an empty table instead of an error.
TEST_F(GuideData, ChaptersKeepFileOrderAndMissingOrBrokenFilesLeaveEmptyTables) {
  Chapters(Entry("Name = 'cottage', Image = 'c.png'") + Entry("Image = 'none.png'") + Entry("Name = 'night'"));
  const std::vector<guide::GuideChapterInfo*> chapters = guide::GuideChapterData::Instance().GetChapters();
  ASSERT_EQ(chapters.size(), 2u);
  EXPECT_EQ(chapters[0]->Image, "c.png");
  EXPECT_EQ(chapters[1]->Name, "night");

  // No entries file, a global that is no table, a file that does not run.
  Write("infos/guide_images.lua", "GuideImages = 'nothing'\n");
  // The brace is never closed, so Lua cannot even compile the file.
  Write("infos/guide_chapters.lua", "GuideChapters = {\n");
  // The chapters were already loaded above; without this the old rows would still be returned.
  GuideData::Forget();
  EXPECT_TRUE(EntryTable().GetEntries().empty());
  EXPECT_EQ(EntryTable().FirstEntryOfChapter(""), nullptr);
  EXPECT_EQ(guide::GuideImageData::Instance().GetSetCount(), 0);
  EXPECT_TRUE(guide::GuideChapterData::Instance().GetChapters().empty());
}

}  // namespace

}  // namespace guide_test

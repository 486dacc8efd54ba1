// The data verifier: what a room's items, the localisation table, the items
// placed nowhere and the minigame checks give, and the report it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/strman.h"
#include "core/strman_writer.h"
#include "data_fixture.h"
#include "dialog/guide_data.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_sprite.h"
#include "hom/tools/hom_verifier.h"
#include "ui/sprite_set.h"

namespace {

// An item that reports whatever type name it is given and carries the fields the verifier reads,
// with a null room behind it. The type name decides which check an item gets, so this one class
// can pose as a sprite, a video, a cutscene or a text item.
class KindItem : public hom::HOMItem {
 public:
  KindItem(std::string kind, const std::string& name, const std::string& image, const std::string& param = "")
      : HOMItem(nullptr), kind_(std::move(kind)) {
    Name = name;
    Image = image;
    Param = param;
  }
  std::string GetTypeName() const override { return kind_; }
  void Draw(const math::Vec2&, const math::Vec2&, float) override {}

 private:
  std::string kind_;
};

// The verifier, the sprite sets and the string table are process-wide, so a test has to hand them
// on empty. SetUp and TearDown see to that. The helpers write small data files, read the report
// back from the log and build the lines it is expected to have.
class VerifierTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // Several tests check a room called hall, and the verifier skips a room it has already
    // checked. Without this call a later test would get no findings for its own hall.
    verifier().ForgetState();
    // With lazy loading a sprite can be added although its picture file does not exist. The report
    // test needs that for icon_ring_lg, whose missing file is the very thing to be found.
    ui::SpriteSet::Instance().lazyLoading = true;
    // The game finds its files from its own folder.
    saved_ = std::filesystem::current_path();
    // The checks use relative paths such as rooms/hall_chest.png, so the temporary data folder
    // must be the working directory. The base SetUp has to run first, because the path is taken
    // from root_.
    std::filesystem::current_path(root_.Dir().Path());
  }
  void TearDown() override {
    // The working directory goes back first, so that the base class does its cleaning up while the
    // process no longer stands inside the test's folder.
    std::filesystem::current_path(saved_);
    verifier().ForgetState();
    ui::SpriteSet::Instance().Clear();
    ui::SpriteSet::Instance().lazyLoading = false;
    lang::StrMan::Instance().Unload();
    TableTest::TearDown();
  }
  std::filesystem::path saved_;
  static hom::HOMVerifier& verifier() { return hom::HOMVerifier::Instance(); }

  // Only the presence of a key matters to the check, so every entry gets the same text. A key left
  // out of the list is one the verifier should report.
  void English(const std::vector<std::u16string>& keys) {
    std::vector<lang::StringTableEntry> entries;
    for (const std::u16string& key : keys) entries.push_back({key, u"text"});
    Write("localization/english.bin", lang::EncodeStringTable(entries));
  }
  void Sprite(const std::string& name, const std::string& file) {
    // A fatal assertion leaves only this helper, not the test that called it. A sprite that could
    // not be added is reported here, and the test still runs on.
    ASSERT_NE(ui::SpriteSet::Instance().AddSprite(name, file, 1, 0, false, false, 0, 0, false, 0, false, false, 0, 0),
              nullptr);
  }
  // The report's lines as the log received them.
  std::vector<std::string> Report() {
    testing_util::LogCapture log;
    verifier().WriteReport();
    std::vector<std::string> lines;
    // The text alone, without the log's source and level.
    for (const auto& line : log.Lines()) {
      std::string text = line.text;
      // The message starts after the first ")> ", which is three characters long, hence the offset
      // of 3. A line without the marker is kept whole.
      const size_t source = text.find(")> ");
      if (source != std::string::npos) text.erase(0, source + 3);
      // The search runs from the end, so the cut is made at the last such marker and an earlier
      // one within the message would survive.
      const size_t level = text.rfind("  [MSG_");
      if (level != std::string::npos) text.resize(level);
      lines.push_back(text);
    }
    return lines;
  }
  static std::vector<std::string> Framed(const std::vector<std::string>& body) {
    // The frame is three lines before the body and five after it, so an empty body gives 8 lines.
    // The edge is 65 dashes.
    const std::string edge(65, '-');
    std::vector<std::string> lines{edge, "-----------------------Testing started---------------------------", edge};
    lines.insert(lines.end(), body.begin(), body.end());
    for (const char* tail :
         {edge.c_str(), "-----------------------Testing finished--------------------------", edge.c_str(), " ", " "})
      lines.push_back(tail);
    return lines;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  static std::vector<std::string> Section(const std::string& heading, const std::vector<std::string>& texts) {
    // Each section costs five lines before its first text: three blanks, the heading and one more
    // blank. The prefix " * " set by the test stands once before a heading and twice before a
    // text, which gives " *  * ".
    std::vector<std::string> lines{" ", " ", " ", " * " + heading, " "};
    for (const std::string& text : texts) lines.push_back(" *  * " + text);
    return lines;
  }
};

TEST(VerifierNames, TheRoomStemAndTheHeadings) {
  EXPECT_EQ(hom::HOMVerifier::FileStem("rooms/hall.lua"), "hall");
  // Both kinds of slash end a folder name, and the dot in day.v2 belongs to a folder, so it must
  // not be taken for the start of an extension.
  EXPECT_EQ(hom::HOMVerifier::FileStem("rooms\\day.v2/hall"), "hall");
  // Only the last extension is cut, so b.c.lua keeps its inner dot.
  EXPECT_EQ(hom::HOMVerifier::FileStem("a/b.c.lua"), "b.c");
  // A number on either side of the known categories gives the placeholder text instead of reading
  // outside the list of headings.
  EXPECT_STREQ(hom::HOMVerifier::Heading(9), "you forgot to add type description :P");
  EXPECT_STREQ(hom::HOMVerifier::Heading(-1), "you forgot to add type description :P");
}

// A journal page, a guide entry and a help topic each naming a layout
// without a panel are reported by their row; those whose panel is there and
// those naming none are not.
TEST_F(VerifierTest, JournalGuideAndHelpRowsNamingALayoutWithoutAPanelAreReported) {
  // The guide entries are shared by the process. They are dropped before the new file is written
  // and again after the check, so these rows do not reach another test.
  guide::GuideEntryData::Destroy();
  Write("ui/diary_page.ui", "Panel = { Name = 'diary_page' }");
  // The second row repeats the ID arrival, which makes it page 2 of that entry, and the report
  // names it so. The row called plain has no layout and must stay silent.
  Write("infos/journal.lua", R"(Journal = {
    { ID = 'arrival', Type = 'diary', Title = 't', Layout = 'diary_page' },
    { ID = 'arrival', Title = 't2', Layout = 'lost_page' },
    { ID = 'plain', Type = 'diary', Title = 't3' },
  })");
  Write("infos/guide_entries.lua", R"(GuideEntries = {
    { Name = 'guide_key', Chapter = 'c', Layout = 'guide_gone', Title = 'g', Text = 'a' },
    { Name = 'guide_door', Chapter = 'c', Layout = 'diary_page', Title = 'g', Text = 'b' },
  })");
  Write("infos/help.lua", R"(Help = {
    { Title = 'HELP_A', Text = 'a1', Layout = 'diary_page' },
    { Title = 'HELP_B', Text = 'b1', Layout = 'help_gone' },
  })");
  verifier().CheckLayouts();
  guide::GuideEntryData::Destroy();
  std::vector<std::string> texts;
  for (const auto& finding : verifier().GetFindings()) {
    EXPECT_EQ(finding.category, hom::HOMVerifier::kMissingLayout);
    texts.push_back(finding.text);
  }
  // GetFindings keeps the order in which the rows were checked: journal, guide, help. Sorting
  // belongs to the written report.
  EXPECT_EQ(texts, (std::vector<std::string>{"Journal arrival page 2: layout lost_page has no ui/lost_page.ui",
                                             "Guide guide_key: layout guide_gone has no ui/guide_gone.ui",
                                             "Help HELP_B (row 2): layout help_gone has no ui/help_gone.ui"}));
  EXPECT_STREQ(hom::HOMVerifier::Heading(hom::HOMVerifier::kMissingLayout), "ERROR: NO PANEL FOUND FOR THESE LAYOUTS:");
}

TEST_F(VerifierTest, WithoutFindingsTheReportIsItsFrameAlone) {
  const std::vector<std::string> lines = Report();
  EXPECT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines, Framed({}));
}

// One fixture gives every category once; the report sorts by category,
// then by text, and heads each category once.
TEST_F(VerifierTest, TheReportListsEachCategoryOnceInOrder) {
  // Each record has one purpose. Of the items placed in no room, gem is excused by AddInventory,
  // lamp by the minigame's reward and anchor by MarkItemUsed, so rope alone counts as unused. The
  // inventory items coin and ring are judged by their icons instead.
  Write("infos/items.lua", R"(Items = {
    { Name = 'hall_chest' }, { Name = 'chest' }, { Name = 'hall_film' }, { Name = 'hall_play', AddInventory = 'gem' },
    { Name = 'gem' }, { Name = 'lamp' }, { Name = 'rope' }, { Name = 'anchor' },
    { Name = 'coin', IsInventory = true }, { Name = 'ring', IsInventory = true },
    { Name = 'hall_vase', Description = 'VASE_DESC', Tooltip = 'VASE_TIP', HintID = 'hint_vase',
      ShowExplicitHint = true },
    { Name = 'hall_box', HintID = 'hint_box' },
  })");
  Write("infos/minigames.lua", "Minigames = { { Name = 'hall_ho', Type = 'ho', RewardItem = 'lamp' } }");
  // The item's HintID has a record here, so the keys looked up are the record's BOX_HINT and
  // BOX_ROOM. The name hint_box itself is in no table and is not reported.
  Write(
      "infos/hints.lua",
      "Hints = { { Name = 'hint_box', Keyword1 = 'k', Desc1 = 'BOX_HINT', Room1 = 'hall', RoomDesc1 = 'BOX_ROOM' } }");
  Write("rooms/hall_chest.png", "png");
  Write("ui/icon_coin_sm.png", "png");
  Write("ui/icon_coin_lg.png", "png");
  Write("ui/icon_ring_sm.png", "png");
  Write("cutscenes/hall_intro.lua", "Cutscene = {}");
  // The keys left out are the ones to be found: BOX_HINT, VASE_TIP and hint_vase_explicit. The
  // last is wanted because the vase sets ShowExplicitHint.
  English({u"VASE_DESC", u"hint_vase", u"BOX_ROOM"});
  Sprite("icon_coin_sm", "ui/icon_coin_sm.png");
  Sprite("icon_coin_lg", "ui/icon_coin_lg.png");
  Sprite("icon_ring_sm", "ui/icon_ring_sm.png");
  // This file was not written above, so ring lacks its large icon while coin has both.
  Sprite("icon_ring_lg", "ui/icon_ring_lg.png");

  hom::RoomInfo hall;
  hall.name = "hall";
  hall.file = "rooms/hall.lua";
  KindItem hallChest("sprite", "hall_chest", "rooms/hall_chest.png");
  // This item gives two findings: its picture is missing, and its name does not begin with the
  // room's name as hall_chest does.
  KindItem chest("sprite", "chest", "rooms/chest.png");
  KindItem film("video", "hall_film", "");
  // A cutscene item is checked by its parameter, so the file looked for is
  // cutscenes/hall_intro.lua, which exists. The film above has no parameter and is checked by its
  // own name.
  KindItem intro("Cutscene", "hall_vase", "", "hall_intro");
  KindItem play("text", "hall_play", "");
  KindItem stranger("sprite", "nobody", "rooms/nobody.png");  // no record: ignored
  KindItem box("text", "hall_box", "");
  verifier().SetPrefix(" * ");
  // A null item in the list must be passed over, and so must the null room given to
  // ReportUnloadableRoom below.
  verifier().CheckRoomItems(&hall, {&hallChest, &chest, &film, &intro, &play, &stranger, nullptr, &box}, "rooms");
  hom::RoomInfo attic;
  attic.name = "attic";
  attic.file = "rooms/attic.lua";
  verifier().ReportUnloadableRoom(&attic);
  verifier().ReportUnloadableRoom(nullptr);
  verifier().CheckLocalisation();
  verifier().ReportMinigameError("Minigame hall_ho does not have items in itemlist hall_list for Round 2");
  verifier().MarkItemUsed("anchor");
  verifier().MarkItemUsed("no_such_item");
  verifier().CheckUnusedItems();

  std::vector<std::string> body;
  // The eight sections hold 8 * 5 heading lines and 10 texts, which is 50 lines, or 58 with the
  // frame.
  for (const auto& section : std::vector<std::pair<int, std::vector<std::string>>>{
           {0, {"Cannot load rooms/attic.lua for room attic"}},
           {1, {"rope"}},
           {2, {"Item: chest Sprite: rooms/chest.png"}},
           {3, {"Item: hall_film FileName: cutscenes/hall_film.lua"}},
           {4, {"Minigame hall_ho does not have items in itemlist hall_list for Round 2"}},
           {5, {"Hint BOX_HINT", "Hint hint_vase_explicit", "Tooltip VASE_TIP"}},
           {6, {"Item chest in the room hall"}},
           {7, {"ring"}},
       }) {
    const std::vector<std::string> lines = Section(hom::HOMVerifier::Heading(section.first), section.second);
    body.insert(body.end(), lines.begin(), lines.end());
  }
  // Joined into one string, the two reports are compared line by line in the failure message,
  // which is far easier to read than two printed vectors.
  EXPECT_EQ(Joined(Report()), Joined(Framed(body)));

  // A second run checks no room again and reports the first's findings
  // with the new ones.
  KindItem late("sprite", "rope", "rooms/rope.png");  // would give two findings
  verifier().CheckRoomItems(&hall, {&late}, "rooms");
  verifier().ReportMinigameError("A second run's error");
  const std::vector<std::string> again = Report();
  // The new error falls under the minigame heading that is already there, so the report grows from
  // 58 to 59 lines. Had the room been checked again, rope's two findings would have added more.
  EXPECT_EQ(again.size(), Framed(body).size() + 1);
  EXPECT_NE(std::find(again.begin(), again.end(), " *  * A second run's error"), again.end());
  EXPECT_NE(std::find(again.begin(), again.end(), " *  * Item: chest Sprite: rooms/chest.png"), again.end());
}

// A picture named by an image name is the sprite's file; without a sprite
// the room's folder holds it.
TEST_F(VerifierTest, AnImageNameIsLookedUpInTheSpriteSets) {
  Write("infos/items.lua", "Items = { { Name = 'hall_lamp' }, { Name = 'hall_cup' } }");
  Write("rooms/hall/lamp_on.png", "png");
  Sprite("lamp_on", "rooms/hall/lamp_on.png");
  hom::RoomInfo hall;
  hall.name = "hall";
  hall.file = "rooms/hall.lua";
  KindItem lamp("sprite", "hall_lamp", "lamp_on");
  KindItem cup("sprite", "hall_cup", "cup_full");
  verifier().CheckRoomItems(&hall, {&lamp, &cup}, "rooms/hall");
  ASSERT_EQ(verifier().GetFindings().size(), 1u);
  // The name cup_full is in no sprite set, so the folder and the name are joined as they stand,
  // without an extension being added.
  EXPECT_EQ(verifier().GetFindings()[0].text, "Item: hall_cup Sprite: rooms/hall/cup_full");
  EXPECT_EQ(verifier().GetFindings()[0].category, hom::HOMVerifier::kMissingSprite);
}

// The room test loads no pictures, so a sprite item holds none: the picture
// its scene names is checked, a file in the room's folder or a sprite of the
// sprite sets, and only a missing one is reported.
TEST_F(VerifierTest, ASpriteItemWithoutItsPictureIsCheckedByTheScenesPicture) {
  Write("infos/items.lua", "Items = { { Name = 'hall_bird' }, { Name = 'hall_clock' }, { Name = 'hall_gone' } }");
  Write("rooms/hall/bird.png", "png");
  Write("rooms/hall/clock_strip.png", "png");
  Sprite("hall/clock", "rooms/hall/clock_strip.png");
  hom::RoomInfo hall;
  hall.name = "hall";
  hall.file = "rooms/hall.lua";
  hom::HOMItemSprite bird(nullptr), clock(nullptr), gone(nullptr);
  bird.Name = "hall_bird";
  // The image already carries the room's folder, so the folder handed to the check is rooms, and
  // rooms/hall/bird.png is the path looked for.
  bird.Image = "hall/bird.png";
  clock.Name = "hall_clock";
  // This is a sprite name. The file that must exist is the sprite's clock_strip.png, whose name
  // differs from the image's.
  clock.Image = "hall/clock";
  gone.Name = "hall_gone";
  gone.Image = "hall/gone.png";
  verifier().CheckRoomItems(&hall, {&bird, &clock, &gone}, "rooms");
  ASSERT_EQ(verifier().GetFindings().size(), 1u);
  EXPECT_EQ(verifier().GetFindings()[0].text, "Item: hall_gone Sprite: rooms/hall/gone.png");
}

// The check reads the English table and leaves the player's own loaded.
TEST_F(VerifierTest, TheLocalisationCheckGivesThePlayersTableBack) {
  std::vector<lang::StringTableEntry> german{{u"KEY_DE", u"Text"}};
  Write("localization/german.bin", lang::EncodeStringTable(german));
  English({u"KEY_EN"});
  // KEY_DE is in the German table only. It is reported because the check looks in the English one,
  // although the German table is loaded when the check begins.
  Write("infos/items.lua", "Items = { { Name = 'hall_a', Description = 'KEY_DE' } }");
  lang::StrMan::Instance().Load("localization/german.bin");
  verifier().CheckLocalisation();
  // The file name and the text are both asked for, since a restored name alone would not prove
  // that the German strings are loaded again.
  EXPECT_EQ(lang::StrMan::Instance().GetCurrentFile(), "localization/german.bin");
  EXPECT_TRUE(lang::StrMan::Instance().HasText("KEY_DE"));
  ASSERT_EQ(verifier().GetFindings().size(), 1u);
  EXPECT_EQ(verifier().GetFindings()[0].text, "Description KEY_DE");
}

}  // namespace

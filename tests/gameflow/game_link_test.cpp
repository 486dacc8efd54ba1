/*
 * Feeds small Lua link tables and panel layouts to the game-link code and follows them to what the
 * player would meet: entries judged valid or not, panels filled or hidden, groups opened as
 * popups, and the address that a click hands over. A test writes its files first and then touches
 * the link data, because the table is read once on first use and kept in a singleton. The fixture
 * drops those singletons around each test and records opened addresses. Popup tests go through
 * Init, OpenByName and Frame, and some then tick the UI to build list cells or start clips.
 */
#include "gameflow/game_link.h"

#include <gtest/gtest.h>

#include <string>

#include "front_end_fixture.h"
#include "gfx/dx9_theora.h"
#include "gfx/theora_stream.h"
#include "tools/clipmaker/clip_encoder.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_streamwidget.h"

namespace front_end_test {
namespace {

using gameflow::GameLinkData;
using gameflow::GameLinkInfo;
using gameflow::GameUrlData;
using gameflow::UIGameLink;

// One table holds a case for each rule. The group more_games is valid only through its children,
// empty_group has a child but no valid one, orphan names a parent that does not exist, and
// dead_link has widgets but no address. The name castle appears twice, with different addresses,
// so that a test can tell which entry was kept.
const char* const kLinks = R"(
GameLinks = {
  { Name = "more_games", UIFile = "links_group", CloseBtn = "close", ParentUI = "MainMenu",
    ImageWidgetName = "more_btn" },
  { Name = "garden", Parent = "more_games", ImageWidgetName = "slot1", TextWidgetName = "slot1_txt",
    Text = "LINK_GARDEN", ImageOff = "garden_off", ImageOver = "garden_on", Win32Url = "https://example.org/garden",
    Trailer = "garden_a, garden_b", ScreenshotList = "shots", ScreenshotPopup = "links_shots",
    ScreenshotBaseName = "garden_shot", ScreenshotCount = 3 },
  { Name = "castle", Parent = "more_games", ImageWidgetName = "slot2", TextWidgetName = "slot2_txt",
    Win32Url = "https://example.org/castle", Text_se = "LINK_CASTLE_SE" },
  { Name = "empty_group", UIFile = "nothing", ParentUI = "MainMenu" },
  { Name = "no_address", Parent = "empty_group" },
  { Name = "orphan", Parent = "missing_parent", Win32Url = "https://example.org/x" },
  { Name = "loose", Win32Url = "https://example.org/loose" },
  { Name = "direct", ParentUI = "Extras", ImageWidgetName = "direct_btn", Win32Url = "https://example.org/direct" },
  { Name = "dead_link", ParentUI = "Extras", ImageWidgetName = "dead_btn", TextWidgetName = "dead_txt" },
  { Name = "castle", Parent = "more_games", Win32Url = "https://example.org/second" },
}
)";

// Holds the link singletons, two default popup layouts and the list of opened addresses that the
// tests share. A test that needs another layout overwrites the file before it calls Init.
class GameLinkTest : public FrontEndTest {
 protected:
  // The singletons are dropped before the opener is installed, because the opener lives in the
  // UIGameLink instance and would go with it.
  void SetUp() override {
    FrontEndTest::SetUp();
    gameflow::GameLinkHelper::Instance().Reset();
    ForgetLinks();
    // The names match the widget names in the link tables, which is how an entry finds its
    // widgets. The suffix in "trailers:stream" sets the widget's kind and is not part of its name:
    // tests look it up as "trailers" and cast it to UIStreamWidget.
    WriteFile("ui/links_group.ui", PanelText("links_group", {"slot1", "slot1_txt", "slot2", "slot2_txt", "trailers:stream",
                                                             "trailer_left", "trailer_right", "close"}));
    WriteFile("ui/links_shots.ui", PanelText("links_shots", {"exit_btn"}));
    // The opener captures the fixture, so it must not outlive the test. TearDown releases the
    // instance that holds it.
    UIGameLink::Instance().SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    ForgetLinks();
    FrontEndTest::TearDown();
  }
  // The UI side goes first, since its clips keep pointers to entries that GameLinkData owns. After
  // this call the next use of the data reads the files again.
  static void ForgetLinks() {
    UIGameLink::Release();
    GameLinkData::Release();
    GameUrlData::Release();
  }
  // Works only once Init has created the links_group popup, because the lookup result is used
  // without a check.
  ui::UIWidget* Group(const char* name) { return Popups().FindPopup("links_group")->FindWidget(name); }

  std::vector<std::string> opened;
};

TEST_F(GameLinkTest, ValidationClimbsFromAddressesAndReportsTheRest) {
  WriteFile("distro/game_links.lua", kLinks);
  // The capture has to exist before the first Instance() call, since entries are validated and
  // reported while the table is read.
  testing_util::LogCapture log;
  GameLinkData& data = GameLinkData::Instance();
  // An address of its own makes garden valid, and that validity climbs to more_games, which has no
  // address.
  EXPECT_TRUE(data.Find("garden")->valid);
  EXPECT_TRUE(data.Find("more_games")->valid) << "a group with a valid child";
  EXPECT_FALSE(data.Find("empty_group")->valid);
  EXPECT_TRUE(log.Contains("[game links debug] empty_group entry will not show because all its children are invalid",
                           MSG_WARNING));
  EXPECT_TRUE(log.Contains("[game links debug] no_address entry will not show because it doesnt have any children or URL",
                           MSG_WARNING));
  // A missing parent is logged as an error even though the entry has an address; the other three
  // refusals are only warnings.
  EXPECT_TRUE(log.Contains(
      "[game links debug] orphan entry will not show because cannot find parent entry missing_parent", MSG_ERROR));
  EXPECT_TRUE(log.Contains("[game links debug] loose have neither Parent nor ParentUI", MSG_WARNING));
  EXPECT_EQ(data.Find("castle")->Url(), "https://example.org/castle") << "the first entry of a name wins";
  EXPECT_FALSE(log.Contains("Duplicate named set entry: castle")) << "dropped without a message";
  // The entry has no plain Text, only Text_se, so the text can have come from the edition's key
  // alone.
  EXPECT_EQ(data.Find("castle")->text, "LINK_CASTLE_SE") << "the edition's text";
  // The second castle also names more_games as its parent. A count of 3 would show that the
  // dropped duplicate was still linked in.
  ASSERT_EQ(data.Find("more_games")->children.size(), 2u);
  EXPECT_EQ(data.Find("more_games")->children[0]->name, "garden");
  EXPECT_TRUE(UIGameLink::Instance().HasTrailers());
}

// The three rows share name, platform and edition. The expected g-en shows both choices at once:
// german is passed over for the running language, and of the two english rows the first wins over
// "dup".
TEST_F(GameLinkTest, AddressTableChoosesByPlatformEditionAndLanguage) {
  WriteFile("distro/game_links.lua", kLinks);
  WriteFile("distro/urls.lua", R"(
Urls = {
  { Name = "garden", Platform = "Win32Url", Version = "se", Language = "english", URL = "https://example.org/g-en" },
  { Name = "garden", Platform = "Win32Url", Version = "se", Language = "german", URL = "https://example.org/g-de" },
  { Name = "garden", Platform = "Win32Url", Version = "se", Language = "english", URL = "https://example.org/dup" },
}
)");
  GameLinkData& data = GameLinkData::Instance();
  EXPECT_EQ(data.Find("garden")->Url(), "https://example.org/g-en");
  // In kLinks castle does have a Win32Url, but it has no row in the table. The address comes back
  // empty and the entry turns invalid with it.
  EXPECT_EQ(data.Find("castle")->Url(), "") << "with an address table the entry's own keys are not read";
  EXPECT_FALSE(data.Find("castle")->valid);
}

// Loads the same panel twice, first with no link table and then with one, so the only difference
// between the two results is the link data.
TEST_F(GameLinkTest, PanelsGetTheirEntriesOrHideUpsell) {
  WriteFile("ui/extras.ui", R"(
Panel = { Name = "Extras", Children = {
  { Name = "direct_btn", Font = "SmallFont" },
  { Name = "dead_btn" }, { Name = "dead_txt", Font = "SmallFont" },
  { Name = "offer", Tags = "upsell" },
} }
)");
  {
    // No link data: the offer goes.
    ui::UIWidget* panel = UI().LoadPanel("ui/extras.ui");
    // The tests load panels directly, so the hook that fills in links is called by hand.
    UIGameLink::Instance().OnPanelLoaded(panel);
    EXPECT_FALSE(panel->FindChild("offer")->IsVisible());
    // The first panel has to go before the same file is loaded again under the same name.
    UI().Reset();
  }
  // Without this the empty table from the first half would stay in the singleton and the file
  // written next would not be read. It also drops the opener, which is why that is installed
  // again.
  ForgetLinks();
  WriteFile("distro/game_links.lua", kLinks);
  UIGameLink::Instance().SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  ui::UIWidget* panel = UI().LoadPanel("ui/extras.ui");
  UIGameLink::Instance().OnPanelLoaded(panel);
  EXPECT_TRUE(panel->FindChild("offer")->IsVisible());
  EXPECT_TRUE(panel->FindChild("direct_btn")->IsVisible());
  EXPECT_FALSE(panel->FindChild("dead_btn")->IsVisible()) << "an entry without an address hides its widgets";
  EXPECT_FALSE(panel->FindChild("dead_txt")->IsVisible());
  // The widget got its click handler in OnPanelLoaded, so firing the release event runs the whole
  // way from entry to opener.
  panel->FindChild("direct_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.org/direct");
}

// Walks one group through its life: created by Init, opened, its trailers stepped and clicked,
// then hidden. No clip files exist here, so the stream's start and end events are fired by hand.
TEST_F(GameLinkTest, GroupsOpenAsPopupsWithTrailersAndHistory) {
  WriteFile("distro/game_links.lua", kLinks);
  AddSprites({"garden_off", "garden_on"});
  UIGameLink& links = UIGameLink::Instance();
  // Set ahead of Init, which creates the popups whose closable flag is checked below.
  links.SetPopupsClosable(true);
  testing_util::LogCapture log;
  links.Init();
  // The table names "nothing" as the layout of empty_group and no such file was written. Init
  // reports it and carries on with the other groups.
  EXPECT_TRUE(log.Contains("ui/nothing.ui file for empty_group entry doesn't exist and will be ignored!", MSG_ERROR));
  EXPECT_TRUE(Popups().FindPopup("links_group")->closable);

  links.OpenByName("more_games");
  EXPECT_TRUE(links.IsMusicStopped()) << "trailers stop the music";
  ASSERT_EQ(links.GetHistory().size(), 1u);
  // Opening is a request that the popup manager carries out on its next frame. The history and the
  // music flag change at once, so they can be checked before it.
  Frame();
  EXPECT_TRUE(Popups().FindPopup("links_group")->IsShown());
  EXPECT_EQ(Group("slot1_txt")->GetText(), "LINK_GARDEN");
  EXPECT_EQ(ImageOf(Group("slot1")), "garden_off");
  // The Trailer value "garden_a, garden_b" is split at the comma and the space after it is
  // removed, giving two clips.
  const auto& clips = links.GetClips(Group("trailers"));
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[1].name, "garden_b");
  EXPECT_TRUE(Group("trailers")->IsVisible());
  EXPECT_TRUE(Group("trailer_right")->IsVisible()) << "two clips: the arrows show";

  auto* stream = static_cast<ui::UIStreamWidget*>(Group("trailers"));
  ASSERT_EQ(stream->GetQueue().size(), 2u) << "the clips are the stream widget's queue";
  EXPECT_EQ(stream->GetQueue()[0].name, "garden_a");
  EXPECT_EQ(stream->GetQueue()[0].user, GameLinkData::Instance().Find("garden")) << "each clip knows its entry";
  Group("trailer_right")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Nothing has ticked the stream yet, so it still stands at clip 0, and one step right gives 0 +
  // 1 = 1.
  EXPECT_EQ(stream->GetNext(), 1) << "the stream moves on to the next clip";
  Group("trailer_left")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The position is still 0, so a step left wraps to the last of two clips, which is index 1
  // again.
  EXPECT_EQ(stream->GetNext(), 1) << "from the first clip back to the last";
  // A clip starting lights its entry's image up; its end puts it out.
  Group("trailers")->FireEvent(ui::UIWidget::kEventClipStarted);
  EXPECT_TRUE(Group("slot1")->IsHighlighted());
  Group("trailers")->FireEvent(ui::UIWidget::kEventClipEnded);
  EXPECT_FALSE(Group("slot1")->IsHighlighted());
  Group("trailers")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.org/garden") << "a click on the trailer opens its entry";

  Group("slot2")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(opened.back(), "https://example.org/castle");

  Popups().HidePopup("links_group");
  // Hiding, like showing, takes effect on the next frame; only then does the group leave the
  // history and the music return.
  Frame();
  EXPECT_TRUE(links.GetHistory().empty());
  EXPECT_FALSE(links.IsMusicStopped()) << "the music comes back once the last group closes";
}

// The entry "bad" has a ParentUI but neither address nor children, which makes it invalid. The
// group has exactly one clip, so there is nothing for the arrows to step to.
TEST_F(GameLinkTest, OneTrailerHidesTheArrowsAndInvalidEntriesRefuse) {
  WriteFile("distro/game_links.lua", R"(
GameLinks = {
  { Name = "group", UIFile = "links_group", ParentUI = "MainMenu" },
  { Name = "one", Parent = "group", ImageWidgetName = "slot1", Win32Url = "https://example.org/1", Trailer = "clip" },
  { Name = "bad", ParentUI = "MainMenu" },
}
)");
  UIGameLink& links = UIGameLink::Instance();
  links.Init();
  links.OpenByName("group");
  EXPECT_EQ(links.GetClips(Group("trailers")).size(), 1u);
  EXPECT_TRUE(Group("trailers")->IsVisible());
  EXPECT_FALSE(Group("trailer_left")->IsVisible());
  EXPECT_FALSE(Group("trailer_right")->IsVisible());
  testing_util::LogCapture log;
  // An invalid entry is still found by name; the refusal comes at opening time, as an error in the
  // log.
  links.OpenByName("bad");
  EXPECT_TRUE(log.Contains("Attempt to show an invalid entry!", MSG_ERROR));
}

// An image name is the base name plus a two-digit number counted from 1, so "shot" with a count of
// 3 gives shot01, shot02 and shot03. The entry "nameless" leaves the base name out to reach the
// error path.
TEST_F(GameLinkTest, ScreenshotGalleriesAreNumberedFromOne) {
  WriteFile("distro/game_links.lua", R"(
GameLinks = {
  { Name = "gallery", UIFile = "links_gallery", ParentUI = "MainMenu", ScreenshotList = "shots",
    ScreenshotPopup = "links_shots", ScreenshotBaseName = "shot", ScreenshotCount = 3 },
  { Name = "game", Parent = "gallery", Win32Url = "https://example.org/game" },
  { Name = "nameless", UIFile = "links_gallery2", ParentUI = "MainMenu", ScreenshotList = "shots",
    ScreenshotPopup = "links_shots", ScreenshotCount = 2 },
  { Name = "game2", Parent = "nameless", Win32Url = "https://example.org/game2" },
}
)");
  // The same list is pasted into three panels, so the group and the big gallery can be filled in
  // the same way. Its text ends in a comma, which Lua accepts at the end of a table and which lets
  // exit_btn follow in the third panel.
  const std::string shots = R"(
  { Type = "scrolllist", Name = "shots", Pos = {0.1, 0.1}, Size = {0.6, 0.2}, Sample = "shot", CanScrollHorz = true,
    SmoothScroll = false, Children = {
      { Name = "shot", Size = {0.2, 0.2}, Children = { { Name = "screenshot_image", Size = {0.2, 0.2} } } },
  } },)";
  WriteFile("ui/links_gallery.ui", "Panel = { Name = 'links_gallery', Size = {1, 1}, Children = {" + shots + "} }");
  WriteFile("ui/links_gallery2.ui", "Panel = { Name = 'links_gallery2', Size = {1, 1}, Children = {" + shots + "} }");
  WriteFile("ui/links_shots.ui",
            "Panel = { Name = 'links_shots', Size = {1, 1}, Children = {" + shots + " { Name = 'exit_btn' } } }");
  AddSprites({"shot01", "shot02", "shot03"});
  UIGameLink& links = UIGameLink::Instance();
  links.Init();
  links.OpenByName("gallery");
  Frame();
  // The list builds its cells during the tick. A step of zero lets it do so without moving any
  // time on.
  UI().Tick(0.0f);
  auto* list = static_cast<ui::UIScrollList*>(Popups().FindPopup("links_gallery")->FindWidget("shots"));
  ASSERT_EQ(list->GetItemCount(), 3);
  ASSERT_NE(list->GetItemCell(0), nullptr);
  EXPECT_EQ(ImageOf(list->GetItemCell(0)->FindChild("screenshot_image")), "shot01");
  // The list is 0.6 wide and a cell 0.2, so all three items are in view and have a cell. An item
  // scrolled out of view need not have one.
  ASSERT_NE(list->GetItemCell(2), nullptr);
  EXPECT_EQ(ImageOf(list->GetItemCell(2)->FindChild("screenshot_image")), "shot03");
  EXPECT_EQ(list->GetItemCell(2)->FindChild("screenshot_image")->GetSprite(2).GetImageName(), "img/shot03.png")
      << "one image for every state";

  // Opening the group again lists the screenshots once.
  links.OpenByName("gallery");
  EXPECT_EQ(list->GetItemCount(), 3);

  // A tap on a screenshot opens the gallery popup with its own list.
  UI().Tick(0.0f);
  // Changing the current index stands in for the tap. The frame then shows the popup and the tick
  // builds its cells.
  list->SetCurrentIndex(1);
  Frame();
  UI().Tick(0.0f);
  EXPECT_TRUE(Popups().FindPopup("links_shots")->IsShown());
  auto* big = static_cast<ui::UIScrollList*>(Popups().FindPopup("links_shots")->FindWidget("shots"));
  ASSERT_EQ(big->GetItemCount(), 3);
  // This is a second list in another popup, filled from the same entry. Index 1 shows shot02
  // because indices start at 0 and image numbers at 1.
  ASSERT_NE(big->GetItemCell(1), nullptr);
  EXPECT_EQ(ImageOf(big->GetItemCell(1)->FindChild("screenshot_image")), "shot02");

  testing_util::LogCapture log;
  links.OpenByName("nameless");
  // The missing base name is reported once the list is used, so the event is fired after the group
  // has been opened.
  Popups().FindPopup("links_gallery2")->FindWidget("shots")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(log.Contains("No screenshot base name provided for nameless", MSG_ERROR));
}

// A group popup with a scroll list named "scrolllist" lists its children as
// items; each shown cell is filled like a panel of its own.
TEST_F(GameLinkTest, GroupChildrenBecomeScrollListItems) {
  WriteFile("distro/game_links.lua", kLinks);
  // Replaces the default layout from SetUp, and has to be written before Init loads it. The cell
  // holds the widgets of both slots; each item fills the ones its own entry names.
  WriteFile("ui/links_group.ui", R"(
Panel = { Name = 'links_group', Size = {1, 1}, Children = {
  { Type = 'scrolllist', Name = 'scrolllist', Pos = {0.1, 0.1}, Size = {0.4, 0.6}, Sample = 'cell', CanScrollVert = true,
    SmoothScroll = false, Children = {
      { Name = 'cell', Size = {0.4, 0.2}, Children = {
        { Name = 'slot1', Size = {0.1, 0.1} }, { Name = 'slot1_txt', Pos = {0.1, 0}, Size = {0.2, 0.1}, Font = 'SmallFont' },
        { Name = 'slot2', Size = {0.1, 0.1} }, { Name = 'slot2_txt', Pos = {0.1, 0.1}, Size = {0.2, 0.1}, Font = 'SmallFont' },
      } },
  } },
  { Name = 'close', Pos = {0.8, 0.8}, Size = {0.1, 0.1} },
} }
)");
  AddSprites({"garden_off", "garden_on"});
  UIGameLink& links = UIGameLink::Instance();
  links.Init();
  links.OpenByName("more_games");
  Frame();
  // Builds the cells. The list is 0.6 high and a cell 0.2, so three would fit and both items get
  // one.
  UI().Tick(0.0f);
  auto* list = static_cast<ui::UIScrollList*>(Group("scrolllist"));
  ASSERT_EQ(list->GetItemCount(), 2);
  // Each item carries a pointer to its entry, the same object that Find returns, so filling a cell
  // needs no lookup by name.
  EXPECT_EQ(list->GetItemData(0), GameLinkData::Instance().Find("garden")) << "in reading order";
  ui::UIWidget* garden = list->GetItemCell(0);
  ASSERT_NE(garden, nullptr);
  EXPECT_EQ(garden->FindChild("slot1_txt")->GetText(), "LINK_GARDEN");
  EXPECT_EQ(ImageOf(garden->FindChild("slot1")), "garden_off");
  ui::UIWidget* castle = list->GetItemCell(1);
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->FindChild("slot2_txt")->GetText(), "LINK_CASTLE_SE");
  // The click goes to the widget inside the second cell, which shows that cells are wired to their
  // own entry and not to the first one.
  castle->FindChild("slot2")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.org/castle");

  Popups().HidePopup("links_group");
  Frame();
  links.OpenByName("more_games");
  EXPECT_EQ(list->GetItemCount(), 2) << "opened again, each child once";
}

// Trailers really play: the stream widget opens the clips, each start
// lights its entry's image up and each end puts it out, the arrows move the
// stream on, and a click opens the entry of the clip that plays.
class TrailerPlayTest : public GameLinkTest {
 protected:
  // The base fixture comes first; then the video factory is installed, through which the stream
  // widget gets real video.
  void SetUp() override {
    GameLinkTest::SetUp();
    TheoraStream::ResetStreamCatalogue();
    DX9Theora::InstallVideoFactory();
  }
  // The order matters. Widgets may still hold a stream, so popups and panels go before the video
  // manager, and the factory is taken away only after both. The base fixture closes last.
  void TearDown() override {
    Popups().Reset();
    UI().Reset();
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    Graphics::SetVideoFactory(nullptr, nullptr);
    GameLinkTest::TearDown();
  }
  // Encodes a tiny clip of 32 by 32 pixels and 4 frames, so that no media files are needed. A
  // failed ASSERT_TRUE leaves only this helper, with the failure recorded, and the calling test
  // runs on.
  void WriteClip(const std::string& path) {
    clipmaker::ClipRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.frames = 4;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(clipmaker::EncodeClip(recipe, &bytes, &error)) << error;
    // The string is built from a pair of iterators, so zero bytes in the clip are kept.
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(TrailerPlayTest, TrailersPlayInTurnAndLightTheirEntryUp) {
  WriteFile("distro/game_links.lua", R"(
GameLinks = {
  { Name = "group", UIFile = "links_group", ParentUI = "MainMenu", CloseBtn = "close" },
  { Name = "garden", Parent = "group", ImageWidgetName = "slot1", Win32Url = "https://example.org/garden",
    Trailer = "garden_clip" },
  { Name = "castle", Parent = "group", ImageWidgetName = "slot2", Win32Url = "https://example.org/castle",
    Trailer = "castle_clip" },
}
)");
  // The clip's file is the Trailer name placed under video/ with the .ogv ending.
  WriteClip("video/garden_clip.ogv");
  WriteClip("video/castle_clip.ogv");
  UIGameLink& links = UIGameLink::Instance();
  links.Init();
  links.OpenByName("group");
  Frame();
  auto* stream = static_cast<ui::UIStreamWidget*>(Group("trailers"));
  ASSERT_EQ(stream->GetQueue().size(), 2u);
  // The queue is filled when the group opens, but a clip starts only on a tick. Queue order
  // follows the table, so garden is clip 0 and castle clip 1.
  UI().Tick(0.02f);
  ASSERT_NE(stream->GetStream(), nullptr) << "the first trailer plays";
  EXPECT_EQ(stream->GetCurrent(), 0);
  EXPECT_TRUE(Group("slot1")->IsHighlighted());
  EXPECT_FALSE(Group("slot2")->IsHighlighted());

  Group("trailer_right")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The arrow only sets what comes next. The tick ends the running clip and starts the other,
  // which fires both events, so one highlight goes out and the other comes on.
  UI().Tick(0.02f);
  EXPECT_EQ(stream->GetCurrent(), 1);
  EXPECT_FALSE(Group("slot1")->IsHighlighted()) << "the clip that ended puts its entry out";
  EXPECT_TRUE(Group("slot2")->IsHighlighted());
  Group("trailers")->FireEvent(ui::UIWidget::kEventLmbRelease);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.org/castle") << "the entry of the clip that plays";

  // The arrows wrap around.
  Group("trailer_right")->FireEvent(ui::UIWidget::kEventLmbRelease);
  UI().Tick(0.02f);
  EXPECT_EQ(stream->GetCurrent(), 0);
  EXPECT_TRUE(Group("slot1")->IsHighlighted());
  EXPECT_FALSE(Group("slot2")->IsHighlighted());
  Group("trailer_left")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // From clip 0 a step left wraps to the last one, index 1.
  UI().Tick(0.02f);
  EXPECT_EQ(stream->GetCurrent(), 1);
  EXPECT_TRUE(Group("slot2")->IsHighlighted());
  // Ends playback while the widget and the video manager still exist, ahead of the teardown.
  stream->StopStream();
}

// Without an opener of its own, a link goes to the window handler's address
// operation (which opens web addresses only, never through a shell).
TEST_F(GameLinkTest, LinksGoToTheWindowHandler) {
  struct Handler : testing_util::StubWindowHandler {
    void OpenURL(const std::string& address) override { addresses.push_back(address); }
    std::vector<std::string> addresses;
  };
  // The application owns its window handler.
  auto* handler = new Handler;
  app_ = std::make_unique<ui_test::LayoutApp>(handler, folder_.Path() + "/test.log");
  WriteFile("distro/game_links.lua", kLinks);
  UIGameLink& links = UIGameLink::Instance();
  // Clears the recorder that SetUp installed; an opener that is set would receive the address in
  // place of the window handler.
  links.SetUrlOpener(nullptr);
  // An entry can be opened straight from the data, so no Init and no popup are needed.
  links.OpenEntry(GameLinkData::Instance().Find("castle"));
  ASSERT_EQ(handler->addresses.size(), 1u);
  EXPECT_EQ(handler->addresses[0], "https://example.org/castle");
}

}  // namespace
}  // namespace front_end_test

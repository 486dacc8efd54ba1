// The guide manager and its three panels: pages opened by entry name,
// previous and next within a chapter, the image popup stepping through its
// set, the contents with one button per chapter, closing back to the
// contents, thumbnails and the links of body lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "guide_fixture.h"
#include "ui/widgets/ui_list_widget.h"

namespace guide_test {

namespace {

using guide::GuideManager;
using guide::GuideUI;
using guide::GuideUIPage;
using guide::GuideUIPopup;
using guide::GuideUITOC;

// A manager that writes down its hooks and closes chapters on demand.
class TestManager : public GuideManager {
 public:
  void OnLink(const std::string& kind, const std::string& target) override {
    calls.push_back("link " + kind + ":" + target);
  }
  // closedChapter starts empty, so the chapters used here are available until a test names one of
  // them.
  bool IsChapterAvailable(const std::string& chapter) override { return chapter != closedChapter; }
  // Runs while the page still holds the old entry, and the after hook runs once it holds the new
  // one: stepping back from "study" to "door" records "before study", then "after door".
  void OnBeforeEntryChange(GuideUI* panel) override { calls.push_back(std::string("before ") + Entry(panel)); }
  void OnEntryChanged(GuideUI* panel) override { calls.push_back(std::string("after ") + Entry(panel)); }
  static std::string Entry(GuideUI* panel) {
    // The hooks take any guide panel, but only a page has an entry. Another kind of panel, or a
    // page without an entry, is written down as "none".
    auto* page = dynamic_cast<GuideUIPage*>(panel);
    return page && page->GetEntry() ? page->GetEntry()->Name : "none";
  }
  std::vector<std::string> calls;
  std::string closedChapter;
};

// Makes the numbered slots of a panel, counting from 1, each with an image and a text or caption
// child. Numbered("thumbnail", 4, false) gives thumbnail_1 to thumbnail_4, the first holding
// thumbnail_1_image and thumbnail_1_caption.
std::string Numbered(const std::string& stem, int count, bool withText) {
  std::string out;
  for (int n = 1; n <= count; ++n) {
    const std::string name = stem + "_" + std::to_string(n);
    out += Widget(name, "", Widget(name + "_image") + Widget(name + (withText ? "_text" : "_caption")));
  }
  return out;
}

// Puts a complete small guide on disk and runs the manager over it. Several tests rely on the
// exact rows: their order, their number and the fields they leave out.
class GuidePanels : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    // The cottage chapter runs key, door, study in table order, with study spelling it "Cottage"
    // to show that case is ignored. The entry "lost" names a layout that has no file.
    Entries(
        Entry("Name = 'key', Chapter = 'cottage', Layout = 'text', Title = 'Find the key', Text = 'Look on "
              "the rug|Then the door[page:door]|Views[set:views]', Thumbnails = 'views'") +
        Entry("Name = 'door', Chapter = 'cottage', Layout = 'text', Title = 'Open the door', Text = 'Use the key'") +
        Entry("Name = 'study', Chapter = 'Cottage', Layout = 'text', Title = 'The study'") +
        Entry("Name = 'night', Chapter = 'night', Layout = 'text', Title = 'Night falls'") +
        Entry("Name = 'lost', Chapter = 'night', Layout = 'gone', Title = 'No layout', Thumbnails = 'views'"));
    // Five chapters for the eight buttons of the contents, so three buttons stay without one. Only
    // the first two chapters have entries.
    Chapters(Entry("Name = 'cottage', Image = 'c.png'") + Entry("Name = 'night', Image = 'n.png'") +
             Entry("Name = 'dawn'") + Entry("Name = 'cellar'") + Entry("Name = 'attic'"));
    // Three images in one set for the page's four thumbnail slots, so the last slot stays empty.
    Images(Entry("Image = 'a.png', Caption = 'First', Sets = 'views'") +
           Entry("Image = 'b.png', Caption = 'Second', Sets = 'views'") +
           Entry("Image = 'c.png', Caption = 'Third', Sets = 'views'"));
    Write("ui/guide_toc.ui", Panel("guide_toc", Numbered("chapter", 8, true) + Widget("exit_btn")));
    Write("ui/guide_page.ui", Panel("guide_page", Widget("layouts") + Widget("prev_btn") + Widget("next_btn") +
                                                      Widget("scroll_up") + Widget("scroll_down") + Widget("exit_btn") +
                                                      Widget("shutdown_btn") + Numbered("thumbnail", 4, false)));
    Write("ui/guide_popup.ui", Panel("guide_popup", Widget("title") + Widget("image") + Widget("caption") +
                                                        Widget("next_btn") + Widget("prev_btn") + Widget("exit_btn")));
    Write("ui/text.ui", Layout("text", false));
    // The panel of the message box that appears when an unavailable chapter is chosen.
    Write("ui/Prompt.ui", Panel("Prompt", Widget("namebox") + Widget("messagebox") + Widget("btn_ok")));
    // Last, because it makes the three panels and their files have to be in the data folder by
    // then.
    manager_.Init();
  }
  void TearDown() override {
    // The manager goes before the base class resets the UI manager and destroys the guide's
    // tables, which its panels use. One test has already shut it down, so a second Shutdown must
    // do no harm.
    manager_.Shutdown();
    GuideTest::TearDown();
  }
  // Null when the manager has no such panel or it is of another type. The other tests use the
  // result unchecked, so the first test asserts that all three exist.
  GuideUIPage* Page() { return dynamic_cast<GuideUIPage*>(manager_.FindPanel("guide_page")); }
  GuideUIPopup* Popup() { return dynamic_cast<GuideUIPopup*>(manager_.FindPanel("guide_popup")); }
  GuideUITOC* TOC() { return dynamic_cast<GuideUITOC*>(manager_.FindPanel("guide_toc")); }
  // Open means both listed as open by the manager and visible; the list is asked first, so the
  // widget is only looked at for an open panel.
  bool IsOpen(GuideUI* panel) { return manager_.IsOpen(panel) && panel->GetPanel()->IsVisible(); }
  // Returns void because ASSERT_NE needs that. A failed assert leaves this function only, and the
  // test goes on.
  static void Press(const char* panel, const std::string& widget) {
    ui::UIWidget* w = Find(panel, widget);
    ASSERT_NE(w, nullptr) << widget;
    // The event goes straight to the widget, with no pointer position needed, so tests can also
    // press hidden slots such as chapter_7.
    w->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  std::string Shown() { return Page()->GetEntry() ? Page()->GetEntry()->Name : "none"; }

  TestManager manager_;
};

TEST_F(GuidePanels, ThreePanelsAreMadeHiddenAndAPageOpensAtAnEntryNameBeforeAnyBrackets) {
  ASSERT_NE(Page(), nullptr);
  ASSERT_NE(Popup(), nullptr);
  ASSERT_NE(TOC(), nullptr);
  EXPECT_TRUE(manager_.IsActive());
  EXPECT_FALSE(Page()->GetPanel()->IsVisible());
  // Init has already made this panel, and a second request gives null instead of the existing one.
  EXPECT_EQ(manager_.CreatePanel("guide_page", "page"), nullptr) << "made once";
  EXPECT_EQ(manager_.CreatePanel("guide_toc2", "toc"), nullptr) << "no such panel file";

  // Only the part before the bracket names the entry, so this opens "door".
  EXPECT_TRUE(manager_.Open("guide_page", "door[from the contents]"));
  EXPECT_EQ(Shown(), "door");
  EXPECT_TRUE(IsOpen(Page()));
  EXPECT_EQ(TextOf("guide_page", "text_title"), "Open the door");
  EXPECT_TRUE(Find("guide_page", "text")->IsVisible()) << "its layout shows";
  EXPECT_FALSE(manager_.Open("guide_page", "nosuch"));
  EXPECT_FALSE(manager_.Open("guide_nothing", "door"));
  // The two failed calls added nothing and left the page open.
  EXPECT_EQ(manager_.GetOpenPanels(), std::vector<GuideUI*>{Page()});
}

TEST_F(GuidePanels, ThePopupClampsItsIndexAndDimsTheWayThatLeadsNowhere) {
  // The set has three images, so index 9 is brought down to 2, the last one.
  ASSERT_TRUE(manager_.Open("guide_popup", "views[9]"));
  EXPECT_EQ(Popup()->GetIndex(), 2);
  // The image rows give no title, and the image's name is shown in its place.
  EXPECT_EQ(TextOf("guide_popup", "title"), "c.png");
  EXPECT_EQ(TextOf("guide_popup", "caption"), "Third");
  EXPECT_EQ(StateImage(Find("guide_popup", "image"), 0), "c.png");
  EXPECT_TRUE(Dimmed(Find("guide_popup", "next_btn")));
  EXPECT_FALSE(Dimmed(Find("guide_popup", "prev_btn")));
  Press("guide_popup", "next_btn");
  EXPECT_EQ(Popup()->GetIndex(), 2) << "a dimmed button stays clickable and changes nothing";

  // Opening the popup while it is already open moves it: without a bracket it goes from index 2
  // back to the first image.
  ASSERT_TRUE(manager_.Open("guide_popup", "views"));
  EXPECT_EQ(Popup()->GetIndex(), 0);
  EXPECT_EQ(TextOf("guide_popup", "title"), "a.png");
  EXPECT_TRUE(Dimmed(Find("guide_popup", "prev_btn")));
  EXPECT_FALSE(Dimmed(Find("guide_popup", "next_btn")));
  Press("guide_popup", "next_btn");
  EXPECT_EQ(TextOf("guide_popup", "caption"), "Second");
  EXPECT_FALSE(Dimmed(Find("guide_popup", "prev_btn")));
  Press("guide_popup", "prev_btn");
  EXPECT_EQ(Popup()->GetIndex(), 0);
  ASSERT_TRUE(manager_.Open("guide_popup", "views[-4]"));
  EXPECT_EQ(Popup()->GetIndex(), 0) << "below the first image, the first";
  EXPECT_FALSE(manager_.Open("guide_popup", "nosuchset[1]"));
}

TEST_F(GuidePanels, ThePopupClosesAtOnceAndOpensAgain) {
  ASSERT_TRUE(manager_.Open("guide_popup", "views[1]"));
  Press("guide_popup", "exit_btn");
  EXPECT_FALSE(IsOpen(Popup())) << "closed at once, without waiting for a tick";
  EXPECT_FALSE(Popup()->GetPanel()->IsVisible());
  ASSERT_TRUE(manager_.Open("guide_popup", "views[1]"));
  // A close request left over from the first exit would take effect on a tick, so the popup is
  // given two before it is checked.
  manager_.Tick(0.05f);
  manager_.Tick(0.05f);
  EXPECT_TRUE(IsOpen(Popup())) << "the second time it stays open";
  EXPECT_EQ(Popup()->GetIndex(), 1);
}

TEST_F(GuidePanels, NextAndPreviousStayInsideTheChapter) {
  // The third and last cottage entry. "night" follows it in the table but belongs to another
  // chapter.
  ASSERT_TRUE(manager_.Open("guide_page", "study"));
  EXPECT_TRUE(Dimmed(Find("guide_page", "next_btn"))) << "the chapter's last entry";
  EXPECT_FALSE(Dimmed(Find("guide_page", "prev_btn")));
  Press("guide_page", "next_btn");
  EXPECT_EQ(Shown(), "study") << "the table's next entry is of another chapter";
  // Neither opening the page nor a press that leads nowhere runs the change hooks.
  EXPECT_TRUE(manager_.calls.empty());
  Press("guide_page", "prev_btn");
  EXPECT_EQ(Shown(), "door");
  EXPECT_EQ(manager_.calls, (std::vector<std::string>{"before study", "after door"}));
  EXPECT_FALSE(Dimmed(Find("guide_page", "next_btn")));
  EXPECT_EQ(TextOf("guide_page", "text_title"), "Open the door");
  Press("guide_page", "prev_btn");
  EXPECT_EQ(Shown(), "key");
  EXPECT_TRUE(Dimmed(Find("guide_page", "prev_btn")));

  // A closed chapter has no way forward.
  manager_.closedChapter = "cottage";
  // "door" follows "key" in the same chapter, so only the closed chapter can stop this step.
  Press("guide_page", "next_btn");
  EXPECT_EQ(Shown(), "key");
}

TEST_F(GuidePanels, TheExitButtonClosesBackToTheContentsAndTheShutdownButtonDoesNot) {
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  Press("guide_page", "exit_btn");
  EXPECT_TRUE(IsOpen(Page())) << "the page closes on the next tick";
  manager_.Tick(0.05f);
  EXPECT_FALSE(IsOpen(Page()));
  EXPECT_TRUE(IsOpen(TOC()));
  // The contents also close on a tick, and with nothing opened in their place.
  Press("guide_toc", "exit_btn");
  manager_.Tick(0.05f);
  EXPECT_FALSE(IsOpen(TOC()));

  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  Press("guide_page", "shutdown_btn");
  manager_.Tick(0.05f);
  EXPECT_FALSE(IsOpen(Page()));
  EXPECT_FALSE(IsOpen(TOC()));
  EXPECT_TRUE(manager_.GetOpenPanels().empty());
  // The page still names the button it was closed with after it has shut.
  EXPECT_EQ(Page()->GetExitButton(), Find("guide_page", "shutdown_btn"));

  // Once the guide is shut down a page that closes opens nothing.
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  // No tick follows, so this close is still pending when Shutdown runs; it must not bring up the
  // contents.
  Press("guide_page", "exit_btn");
  manager_.Shutdown();
  EXPECT_FALSE(manager_.IsActive());
  EXPECT_TRUE(manager_.GetOpenPanels().empty());
  // The panels are gone as well, so Page() would give null from here on.
  EXPECT_EQ(manager_.FindPanel("guide_page"), nullptr);
}

// A page left for another place (its entry gone, say) goes back to the
// contents as its exit button does, not out of the guide as its shutdown
// button does; a page already on its way out is left as it goes.
TEST_F(GuidePanels, APageLeftForAnotherPlaceReturnsToTheContents) {
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  // Has the effect of the exit button: the page is closed by the next tick and the contents open.
  manager_.LeavePage(Page(), Page()->GetEntry());
  manager_.Tick(0.05f);
  EXPECT_FALSE(IsOpen(Page()));
  EXPECT_TRUE(IsOpen(TOC())) << "back to the contents";
  ASSERT_EQ(manager_.GetOpenPanels().size(), 1u);
  // Closes the contents, so the next case starts with nothing open.
  manager_.CloseAll();

  // Shut with its shutdown button first: the leave changes nothing.
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  Press("guide_page", "shutdown_btn");
  // Comes before the tick, while the close asked for by the shutdown button is still waiting. It
  // must not turn that close into a return to the contents.
  manager_.LeavePage(Page(), Page()->GetEntry());
  manager_.Tick(0.05f);
  EXPECT_FALSE(IsOpen(Page()));
  EXPECT_FALSE(IsOpen(TOC())) << "the shutdown still closes the guide";
  EXPECT_TRUE(manager_.GetOpenPanels().empty());

  // A page that is not open is not left: nothing opens.
  manager_.LeavePage(Page(), nullptr);
  manager_.Tick(0.05f);
  EXPECT_TRUE(manager_.GetOpenPanels().empty());
}

TEST_F(GuidePanels, TheContentsShowAButtonPerChapterAndHideTheRest) {
  ASSERT_TRUE(manager_.Open("guide_toc", "ignored"));
  // There is a slot for each button in the panel, not for each chapter; the three left over hold a
  // null chapter.
  ASSERT_EQ(TOC()->GetSlots().size(), 8u);
  for (int n = 1; n <= 8; ++n) {
    const std::string button = "chapter_" + std::to_string(n);
    EXPECT_EQ(Find("guide_toc", button)->IsVisible(), n <= 5) << button;
  }
  // The chapter rows give no title, so the button shows the chapter's name.
  EXPECT_EQ(TextOf("guide_toc", "chapter_2_text"), "night");
  EXPECT_EQ(StateImage(Find("guide_toc", "chapter_1_image"), 0), "c.png");
  // Slots count from 0 and widget names from 1, so slot 7 is chapter_8.
  EXPECT_EQ(TOC()->GetSlots()[7].chapter, nullptr);
  Press("guide_toc", "chapter_7");
  manager_.Tick(0.05f);
  EXPECT_TRUE(IsOpen(TOC())) << "a button without a chapter does nothing";

  Press("guide_toc", "chapter_2");
  // The page opens during the press, while the contents wait for the tick, so for a moment both
  // are open.
  EXPECT_TRUE(IsOpen(Page()));
  // A chapter opens at its first entry in the table: "night" stands before "lost".
  EXPECT_EQ(Shown(), "night");
  manager_.Tick(0.05f);
  EXPECT_FALSE(IsOpen(TOC())) << "the contents close after opening a page";
}

TEST_F(GuidePanels, AnUnavailableChapterShowsTheMessageBoxAndOpensNothing) {
  manager_.closedChapter = "night";
  ASSERT_TRUE(manager_.Open("guide_toc", ""));
  Press("guide_toc", "chapter_2");
  // The box is looked up only after the popup manager has had its update.
  gameflow::UIPopupManager::Instance().Update();
  gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup("Prompt");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->panel->IsVisible());
  // The expected texts are the string keys themselves.
  EXPECT_EQ(box->FindWidget("namebox")->GetTextString(), "guide_chapter_unavailable_header");
  EXPECT_EQ(box->FindWidget("messagebox")->GetTextString(), "guide_chapter_unavailable_txt");
  EXPECT_FALSE(IsOpen(Page()));
  manager_.Tick(0.05f);
  // The tick would have closed the contents if the press had counted as opening a page.
  EXPECT_TRUE(IsOpen(TOC()));
}

TEST_F(GuidePanels, ThumbnailsShowTheEntrysSetAndOpenThePopupAtTheirPicture) {
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  // Three images fill slots 1 to 3, and the fourth is hidden.
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(Find("guide_page", "thumbnail_" + std::to_string(n))->IsVisible(), n <= 3) << n;
  EXPECT_EQ(StateImage(Find("guide_page", "thumbnail_2_image"), 0), "b.png");
  EXPECT_EQ(TextOf("guide_page", "thumbnail_3_caption"), "Third");
  Press("guide_page", "thumbnail_2");
  EXPECT_TRUE(IsOpen(Popup()));
  // The second thumbnail is image 1: the link to the popup counts from 0.
  EXPECT_EQ(Popup()->GetIndex(), 1);
  // Open panels are listed in the order they were opened, so the popup comes last.
  EXPECT_EQ(manager_.GetOpenPanels(), (std::vector<GuideUI*>{Page(), Popup()})) << "the popup lies over the page";
  Press("guide_page", "thumbnail_4");
  EXPECT_EQ(Popup()->GetIndex(), 1) << "an empty slot does nothing";
  // Index 3 is past the last image, 2, and the link is then the bare set name, which opens the
  // popup at its first image.
  EXPECT_EQ(guide::MakeSetLink(Popup()->GetImageSet(), 3), "views");
  EXPECT_EQ(guide::MakeSetLink(nullptr, 0), "");

  ASSERT_TRUE(manager_.Open("guide_page", "door"));
  // "door" names no thumbnails, so the slots filled for "key" must be hidden again.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Find("guide_page", "thumbnail_" + std::to_string(n))->IsVisible()) << n;
}

TEST_F(GuidePanels, AnEntryWithoutItsLayoutLogsAndShowsOnlyItsThumbnails) {
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  testing_util::LogCapture log;
  // Opening succeeds although the layout "gone" does not exist: the fault is logged, and the page
  // still takes the entry.
  ASSERT_TRUE(manager_.Open("guide_page", "lost"));
  EXPECT_TRUE(log.Contains("Error setting guide layout to gone !!", MSG_ERROR));
  // The layout of the entry shown before is hidden, so its text cannot pass for that of "lost".
  EXPECT_FALSE(Find("guide_page", "text")->IsVisible()) << "the key's page shows no more";
  EXPECT_TRUE(Find("guide_page", "thumbnail_1")->IsVisible());
}

TEST_F(GuidePanels, ALinkLineIsFollowedOnlyWhileAPanelIsOpen) {
  ASSERT_TRUE(manager_.Open("guide_page", "key"));
  ui::UIListWidget* body = Page()->GetBodyList();
  ASSERT_NE(body, nullptr);
  body->Relayout(true);
  const float rowHeight = body->GetRowHeight(0);
  // One and a half row heights down is the middle of the second row, "Then the door[page:door]".
  input::Mouse::Instance().OnMove(body->GetPosition() + math::Vec2(0.05f, rowHeight * 1.5f));
  body->FireEvent(ui::UIWidget::kEventLmbRelease);
  input::Mouse::Instance().ResetState();
  EXPECT_EQ(manager_.calls, std::vector<std::string>{"link page:door"});

  // A line made by hand, with its text, kind and target, because no page is left open whose body
  // could be clicked.
  guide::GuideBodyText line{"Views", "set", "views"};
  Press("guide_page", "shutdown_btn");
  manager_.Tick(0.05f);
  ASSERT_TRUE(manager_.GetOpenPanels().empty());
  guide::GuideLayoutRegistry::Instance().BodyTextEvent().Fire(&line);
  // The one call is the earlier click on the door link; this line added none.
  EXPECT_EQ(manager_.calls.size(), 1u) << "no panel is open";
}

}  // namespace

}  // namespace guide_test

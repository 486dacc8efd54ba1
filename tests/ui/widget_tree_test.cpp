// The widget tree and the panel list: child names and order, renames,
// clones, geometry with floating children, snapping and the layout pass,
// text fitting, the panel list's order with the panel layers, and the
// manager's bookkeeping when widgets go.

#include <string>
#include <vector>

#include "gfx/image.h"
#include "gfx/surface.h"
#include "res/resman.h"
#include "ui/ui_panel_layer.h"
#include "ui_core_fixture.h"

namespace widget_tree_test {

using ui::UIWidget;
using ui_test::UICoreTest;

class WidgetTreeTest : public UICoreTest {
 protected:
  // Names from the bottom panel to the top one; index 0 is the bottom.
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (size_t i = 0; i < UI().GetPanelCount(); ++i) out.push_back(UI().GetPanel(i)->GetName());
    return out;
  }
  // Direct children only, the first drawn coming first.
  std::vector<std::string> ChildNames(const UIWidget* w) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < w->GetChildCount(); ++i) out.push_back(w->GetChild(i)->GetName());
    return out;
  }
};

TEST_F(WidgetTreeTest, ChildNamesAreUniqueAndOrderIsDrawingOrder) {
  UIWidget root("root");
  EXPECT_TRUE(root.AddChild(new UIWidget(&root, "a")));
  EXPECT_TRUE(root.AddChild(new UIWidget(&root, "b")));
  auto* twin = new UIWidget(&root, "A");
  EXPECT_FALSE(root.AddChild(twin)) << "a name a sibling has, in any case, is refused";
  // A refused child is not taken over, so the caller still owns it and has to delete it.
  delete twin;
  auto* unnamed = new UIWidget(&root, "");
  EXPECT_FALSE(root.AddChild(unnamed));
  delete unnamed;
  EXPECT_FALSE(root.AddChild(static_cast<UIWidget*>(nullptr)));
  // The flag chooses before (true) or after (false) the named sibling. With an empty name and true
  // the child goes to the front of the list.
  EXPECT_TRUE(root.InsertChild(new UIWidget(&root, "first"), true, ""));
  EXPECT_TRUE(root.InsertChild(new UIWidget(&root, "afterA"), false, "a"));
  // The sibling is found without regard to case: "B" finds b.
  EXPECT_TRUE(root.InsertChild(new UIWidget(&root, "beforeB"), true, "B"));
  // A sibling that does not exist is no failure: the child is added at the end.
  EXPECT_TRUE(root.InsertChild(new UIWidget(&root, "nowhere"), false, "missing"));
  EXPECT_EQ(ChildNames(&root), (std::vector<std::string>{"first", "a", "afterA", "beforeB", "b", "nowhere"}));

  // A renamed child moves to the end: drawn last, hit first.
  root.FindChild("a")->Rename("z");
  EXPECT_EQ(ChildNames(&root).back(), "z");
  // A rename to a sibling's name would lose the child: it keeps its name.
  root.FindChild("z")->Rename("B");
  EXPECT_EQ(root.FindChild("z")->GetParent(), &root);
  // The refused rename neither dropped nor doubled a child: the same six as before.
  EXPECT_EQ(root.GetChildCount(), 6);

  UIWidget* b = root.FindChild("b");
  // True deletes the child along with taking it out. False, as used below, only detaches it: its
  // parent becomes null and the caller owns it.
  EXPECT_TRUE(root.RemoveChild(b, true));
  EXPECT_EQ(root.FindChild("b"), nullptr);
  EXPECT_FALSE(root.RemoveChild(nullptr, true));
  UIWidget* kept = root.FindChild("nowhere");
  EXPECT_TRUE(root.RemoveChild(kept, false));
  EXPECT_EQ(kept->GetParent(), nullptr);
  delete kept;
  // A child deleted by anyone leaves its parent's list.
  delete root.FindChild("first");
  EXPECT_EQ(root.FindChild("first"), nullptr);
  // Six less b, nowhere and first leaves afterA, beforeB and z.
  EXPECT_EQ(root.GetChildCount(), 3);
  EXPECT_TRUE(root.IsAncestorOf(root.FindChild("z")));
  EXPECT_FALSE(root.FindChild("z")->IsAncestorOf(&root));
  // The relation is strict: a widget is not its own ancestor.
  EXPECT_FALSE(root.IsAncestorOf(&root));
}

TEST_F(WidgetTreeTest, ChildrenKeepTheirOffsetsUnlessTheyFloat) {
  UIWidget* p = Add(nullptr, "p", {0.1f, 0.1f}, {0.5f, 0.5f});
  UIWidget* c = Add(p, "c", {0.1f, 0.2f}, {0.1f, 0.1f});
  UIWidget* f = Add(p, "f", {0.0f, 0.0f}, {0.1f, 0.1f});
  f->SetFloating(true);
  // Add takes a position relative to the parent: 0.1 + 0.1 = 0.2.
  EXPECT_FLOAT_EQ(c->GetPosition().x, 0.2f);
  // The parent moves by 0.2 on both axes. The ordinary child goes along, x from 0.2 to 0.4 and y
  // from 0.3 to 0.5, while its offset stays (0.1, 0.2).
  p->SetPos({0.3f, 0.3f});
  EXPECT_FLOAT_EQ(c->GetPosition().x, 0.4f);
  EXPECT_FLOAT_EQ(c->GetPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(f->GetPosition().x, 0.1f) << "a floating child keeps its place";
  EXPECT_FLOAT_EQ(c->GetRelativePos().y, 0.2f);
  // Setting an absolute place rewrites the offset: 0.6 less the parent's 0.3 gives 0.3.
  c->SetAbsPos({0.6f, 0.6f});
  EXPECT_FLOAT_EQ(c->GetRelativePos().x, 0.3f);

  // A negative size mirrors; the size kept is positive.
  c->SetSize({-0.2f, 0.1f});
  EXPECT_TRUE(c->IsMirroredX());
  EXPECT_FLOAT_EQ(c->GetSize().x, 0.2f);
}

TEST_F(WidgetTreeTest, AWidgetMovedUnderTheRestingPointerIsOver) {
  // The pointer is placed once, before the widget exists, and does not move again. The state
  // changes below therefore come from SetPos alone, which has to test the pointer against the new
  // rectangle.
  input::Mouse::Instance().OnMove({0.5f, 0.5f});
  UIWidget* w = Add(nullptr, "w", {0.0f, 0.0f}, {0.1f, 0.1f});
  std::vector<int32_t> events;
  // Each handler pushes a fixed number, so the list proves the order of the two events as well as
  // that each came once.
  w->SetEventHandler(UIWidget::kEventMouseOver, [&]() { events.push_back(5); });
  w->SetEventHandler(UIWidget::kEventMouseOff, [&]() { events.push_back(6); });
  // The widget now covers 0.45 to 0.55 on both axes, with the pointer at 0.5 inside it.
  w->SetPos({0.45f, 0.45f});
  EXPECT_EQ(w->GetState(), UIWidget::kStateOver);
  w->SetPos({0.8f, 0.8f});
  EXPECT_EQ(w->GetState(), UIWidget::kStateNormal);
  EXPECT_EQ(events, (std::vector<int32_t>{5, 6}));
}

TEST_F(WidgetTreeTest, SnappingPlacesWidgetsAndTellsThemEachPass) {
  UIWidget* w = Add(nullptr, "w", {0.0f, 0.0f}, {0.2f, 0.1f});
  w->SetSnap(UIWidget::kSnapHCenter, UIWidget::kSnapVCenter);
  int layouts = 0;
  w->SetEventHandler(UIWidget::kEventLayout, [&]() { ++layouts; });
  // Centred in the unit area: (1 - 0.2) / 2 = 0.4 across and (1 - 0.1) / 2 = 0.45 down.
  w->ApplySnap({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_FLOAT_EQ(w->GetPosition().x, 0.4f);
  EXPECT_FLOAT_EQ(w->GetPosition().y, 0.45f);
  w->ApplySnap({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(layouts, 2) << "event 34 on every pass, moved or not";

  // A child snaps within its parent's rectangle cut by the area.
  UIWidget* p = Add(nullptr, "p", {0.5f, 0.5f}, {0.2f, 0.2f});
  UIWidget* c = Add(p, "c", {0.0f, 0.0f}, {0.05f, 0.05f});
  c->SetSnap(UIWidget::kSnapRight, UIWidget::kSnapBottom);
  UIWidget* still = Add(p, "still", {0.01f, 0.01f}, {0.05f, 0.05f});
  int stillEvents = 0;
  still->SetEventHandler(UIWidget::kEventLayout, [&]() { ++stillEvents; });
  // The pass starts at the parent, which has no snap of its own, and still reaches the children.
  // The parent ends at 0.7, so a right-snapped child 0.05 wide starts at 0.65.
  p->ApplySnap({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_FLOAT_EQ(c->GetPosition().x, 0.65f);
  EXPECT_FLOAT_EQ(c->GetPosition().y, 0.65f);
  EXPECT_EQ(stillEvents, 0) << "no snap, no event";
  // The area ends at 0.6, before the parent's 0.7, so the child starts at 0.6 - 0.05 = 0.55.
  p->ApplySnap({0.0f, 0.0f}, {0.6f, 0.6f});
  EXPECT_FLOAT_EQ(c->GetPosition().x, 0.55f) << "the area cuts the parent's rectangle";
}

TEST_F(WidgetTreeTest, TheLayoutPassWaitsForTheApplicationAndTheRenderer) {
  UIWidget* w = Add(nullptr, "w", {0.0f, 0.0f}, {0.2f, 0.1f});
  w->SetSnap(UIWidget::kSnapRight, UIWidget::kSnapNone);
  int passes = 0;
  // The address of the counter serves both as the owner handed to the callback and as the key to
  // unsubscribe with. The lambda captures nothing and reaches the counter through that pointer.
  UI().layoutEvent.Subscribe(&passes, [](ui::UIManager*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  // The last argument asks for the pass at once; with false, as further down, it is left pending
  // for the next manager tick.
  UI().LayoutPanels(false, nullptr, true);
  EXPECT_EQ(passes, 0) << "no application, no layout";
  EXPECT_FLOAT_EQ(w->GetPosition().x, 0.0f);

  MakeApp();
  // Element 0 is the left edge of the visible part and element 2 the right one. Snapped right, a
  // widget 0.2 wide starts at 0.9 - 0.2 = 0.7.
  handler_->viewport[0] = 0.1f;
  handler_->viewport[2] = 0.9f;
  UI().LayoutPanels(false, nullptr, false);
  EXPECT_EQ(passes, 0) << "deferred";
  EXPECT_TRUE(UI().IsRelayoutPending());
  UI().Tick(0.01f);
  EXPECT_EQ(passes, 1);
  EXPECT_FALSE(UI().IsRelayoutPending());
  EXPECT_FLOAT_EQ(w->GetPosition().x, 0.7f) << "snapped into the window's visible part";
  // The pending request was used up by the tick before, so another tick must not run a second
  // pass.
  UI().Tick(0.01f);
  EXPECT_EQ(passes, 1);
  // The subscription points at a local variable, so it has to go before the function returns.
  UI().layoutEvent.Unsubscribe(&passes);
}

TEST_F(WidgetTreeTest, AClonesRootIsNamedAfreshAndItsChildrenKeepTheirNames) {
  WritePng("img/a.png", 8, 8, 0xFFFFFFFFu);
  UIWidget* p = Add(nullptr, "p", {0.1f, 0.1f}, {0.3f, 0.3f});
  p->SetImageSlot(0, "img/a.png");
  p->SetEventScript(UIWidget::kEventLmbRelease, "Go()");
  p->SetTags("a");
  p->SetTextColorPacked(0xFF00FF00u);
  UIWidget* c = Add(p, "child", {0.05f, 0.05f}, {0.1f, 0.1f});
  Add(c, "grandchild", {0.0f, 0.0f}, {0.05f, 0.05f});
  // Read before cloning, because the copy's root takes this very number into its name.
  const int32_t counter = UIWidget::GetCloneCounter();
  // The caller owns the clone; it is not put on the panel list here.
  std::unique_ptr<UIWidget> copy(p->Clone());
  EXPECT_EQ(copy->GetName(), "Clone_" + std::to_string(counter)) << "a name from the process-wide counter";
  // The root, the child and the grandchild use up a number each, although the two below the root
  // keep the names they had.
  EXPECT_EQ(UIWidget::GetCloneCounter(), counter + 3) << "one number for each widget copied";
  ASSERT_NE(copy->FindChild("child"), nullptr);
  // The search goes down the whole tree, not just the direct children.
  ASSERT_NE(copy->FindChild("grandchild"), nullptr);
  EXPECT_EQ(copy->FindChild("grandchild")->GetParent(), copy->FindChild("child"));
  EXPECT_EQ(copy->GetSprite(0).name, "img/a.png");
  EXPECT_NE(copy->GetSprite(0).image, p->GetSprite(0).image) << "each keeps an image of its own";
  EXPECT_EQ(copy->GetEventScript(UIWidget::kEventLmbRelease), "Go()");
  EXPECT_EQ(copy->GetTagCount(), 0) << "tags are not copied";
  EXPECT_EQ(copy->GetTextBlock().colour, 0xFF00FF00u);
  // The text block points back at its widget. In the copy it has to point at the copy; the
  // source's pointer would dangle once the source is deleted.
  EXPECT_EQ(copy->GetTextBlock().owner, copy.get());
}

TEST_F(WidgetTreeTest, TextScaleFitsTheTextIntoTheWidget) {
  // "aaaa" in the test font on one line, plus the border above and below.
  UIWidget* w = Add(nullptr, "w", {0.0f, 0.0f}, {0.9f, 0.5f});
  w->SetFont("SmallFont");
  w->SetText("aaaa");
  // The height the text takes at scale 1. The expectations below are built from it, so they do not
  // depend on the font's real measures.
  const float needed = w->GetTextBlock().textSize.y + 2.0f * w->GetTextBorder().y;
  ASSERT_GT(needed, 0.0f);
  // Half the needed height must give half the scale. FitTextScale both returns the scale and
  // stores it in the widget.
  w->SetSize({0.9f, needed / 2.0f});
  EXPECT_FLOAT_EQ(w->FitTextScale(0.0f), 0.5f) << "a text twice as high as the box";
  EXPECT_FLOAT_EQ(w->GetTextScale(), 0.5f);
  // The argument is a lower limit: the fit would be 0.5, but 0.75 wins, even though the text then
  // does not fit.
  EXPECT_FLOAT_EQ(w->FitTextScale(0.75f), 0.75f) << "not below the minimum";
  w->SetSize({0.9f, 0.1f});
  // A text that has room stays at scale 1, and so does an empty one below.
  EXPECT_FLOAT_EQ(w->FitTextScale(0.0f), 1.0f);
  w->SetText("");
  EXPECT_FLOAT_EQ(w->FitTextScale(0.0f), 1.0f);
  // Sized to the text and the border, then grown by a tenth.
  w->SetText("aaaa");
  // Here the box follows the text instead of the text the box. Only the height changes; the width
  // of 0.9 stays.
  w->FitTextToBox(true, 0.0f, false);
  EXPECT_NEAR(w->GetSize().y, needed, 1e-6f);
  EXPECT_FLOAT_EQ(w->GetSize().x, 0.9f);
  w->FitTextToBox(true, 0.1f, false);
  EXPECT_NEAR(w->GetSize().y, needed * 1.1f, 1e-6f);
}

TEST_F(WidgetTreeTest, ThePanelListAndItsQueries) {
  UIWidget* a = UI().CreatePanel("A");
  UIWidget* b = UI().CreatePanel("B");
  UIWidget* c = UI().CreatePanel("C");
  // Made by hand and never added to the list, so it stands for an absent panel in the queries
  // below and is deleted by the test itself.
  auto* loose = new UIWidget("loose");
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B", "C"}));
  UI().AddPanel(a);
  EXPECT_EQ(UI().GetPanelCount(), 3u) << "a panel is added once";
  // The answer is the same as for A, which really is at the bottom, so the index alone cannot tell
  // whether a panel is on the list.
  EXPECT_EQ(UI().GetPanelIndex(loose), 0) << "an absent panel answers the bottom's index";
  UI().MovePanelBelow(c, loose);
  EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "B"})) << "below an absent panel is the bottom";
  UI().MovePanelBelow(c, a);
  EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A", "B"})) << "already directly below";
  // C leaves index 0 and lands directly under B, which lets A drop to the bottom.
  UI().MovePanelBelow(c, b);
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "B"}));
  UI().SendPanelToBack(b);
  EXPECT_EQ(Order(), (std::vector<std::string>{"B", "A", "C"}));
  UI().BringToFront(b);
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "B"}));
  // Bringing an absent panel to the front does not add it.
  UI().BringToFront(loose);
  EXPECT_EQ(UI().GetPanelCount(), 3u);

  // Unlike the children of one widget, two panels may have names that differ only in case. The
  // list is now A, C, B, a.
  UIWidget* twin = UI().CreatePanel("a");
  EXPECT_EQ(UI().FindPanel("a"), a) << "the first from the bottom, without regard to case";
  Add(twin, "inner", {0, 0}, {0.1f, 0.1f});
  EXPECT_EQ(UI().FindWidget("INNER")->GetName(), "inner");
  c->SetVisible(false);
  twin->SetVisible(false);
  int32_t index = -1;
  // With true, hidden panels are skipped: a at index 3 and C at index 1 are hidden, which makes B
  // at index 2 the top. With false the hidden a is the answer.
  EXPECT_EQ(UI().GetTopPanel(true, &index), b);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(UI().GetTopPanel(false), twin);

  // The delete flag counts for nothing when the panel is not on the list: the call fails and the
  // panel lives on.
  EXPECT_FALSE(UI().RemovePanel(loose, true));
  // Taken out but not deleted, so the test now owns the panel and deletes it at the end.
  EXPECT_TRUE(UI().RemovePanel(twin, false));
  EXPECT_FALSE(twin->IsOwnedByManager());
  EXPECT_TRUE(UI().RemovePanel(c, true));
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
  // A panel deleted by others leaves the list too.
  delete a;
  EXPECT_EQ(Order(), (std::vector<std::string>{"B"}));
  delete twin;
  delete loose;
}

TEST_F(WidgetTreeTest, PanelLayersKeepPanelsBelowShownHigherLayers) {
  // Panel and layer names are matched without regard to case. The table also holds a panel listed
  // twice, a layer name that does not exist and a row without a panel.
  WriteFile("infos/ui_layer.lua", R"lua(UILayer = {
    { Panel = "Sys", Layer = "system" }, { Panel = "mainmenu", Layer = "MENU" }, { Panel = "Room", Layer = "room" },
    { Panel = "MainMenu", Layer = "room" }, { Panel = "Odd", Layer = "attic" }, { Layer = "menu" },
  })lua");
  testing_util::LogCapture log;
  ui::UIPanelLayer& layers = ui::UIPanelLayer::Instance();
  layers.Load();
  EXPECT_TRUE(layers.IsInUse());
  // The first row puts the panel on the menu layer, 4. The later row with the room layer is
  // dropped with a message.
  EXPECT_EQ(layers.GetLayer("MainMenu"), 4) << "listed twice: the first stays";
  EXPECT_TRUE(log.Contains("Duplicate named set entry: MainMenu", MSG_BADDATA));
  EXPECT_EQ(layers.GetLayer("Odd"), ui::UIPanelLayer::kUnlisted) << "an unknown layer name";
  EXPECT_EQ(layers.GetLayer("Elsewhere"), ui::UIPanelLayer::kUnlisted);
  EXPECT_EQ(ui::UIPanelLayer::LayerFromName("Menu_Message"), 5);
  EXPECT_EQ(ui::UIPanelLayer::LayerName(6), "system");
  // A number past the last layer gives an empty name rather than failing.
  EXPECT_EQ(ui::UIPanelLayer::LayerName(7), "");

  UIWidget* sys = UI().CreatePanel("Sys");
  UIWidget* menu = UI().CreatePanel("MainMenu");
  UI().CreatePanel("Room");
  UI().CreatePanel("Free");
  // Sys is on a higher layer and shown, so MainMenu goes directly under it. Room and Free stay
  // above MainMenu, as only panels of higher layers hold a panel down.
  UI().BringToFront(menu);
  EXPECT_EQ(Order(), (std::vector<std::string>{"MainMenu", "Sys", "Room", "Free"}))
      << "just below the first shown panel of a higher layer";
  UI().BringToFront(UI().FindPanel("Free"));
  EXPECT_EQ(Order().back(), "Free") << "an unlisted panel goes to the top";
  sys->SetVisible(false);
  UI().BringToFront(menu);
  EXPECT_EQ(Order().back(), "MainMenu") << "a hidden panel is no ceiling";

  // Without a table every panel goes to the top.
  WriteFile("infos/ui_layer.lua", "UILayer = {}");
  // Loading again replaces the earlier table instead of adding to it.
  layers.Load();
  EXPECT_FALSE(layers.IsInUse());
  // Sys is shown again, so under the old table it would have kept Room below itself. Room reaching
  // the top proves that the table is gone.
  sys->SetVisible(true);
  UI().BringToFront(UI().FindPanel("Room"));
  EXPECT_EQ(Order().back(), "Room");
}

TEST_F(WidgetTreeTest, ImagesOnlyHiddenWidgetsUseAreReleased) {
  WritePng("img/shown.png", 8, 8, 0xFFFFFFFFu);
  WritePng("img/hidden.png", 8, 8, 0xFFFFFFFFu);
  UIWidget* p = Add(nullptr, "p", {0, 0}, {1, 1});
  Add(p, "a", {0, 0}, {0.1f, 0.1f})->SetImageSlot(0, "img/shown.png");
  UIWidget* h = Add(p, "h", {0, 0}, {0.1f, 0.1f});
  h->SetImageSlot(0, "img/hidden.png");
  // Both widgets use this file, so being used by a hidden widget must not release what a shown one
  // needs.
  h->SetImageSlot(1, "img/shown.png");
  h->SetVisible(false);
  UIWidget* hiddenPanel = Add(nullptr, "hp", {0, 0}, {1, 1});
  hiddenPanel->SetVisible(false);
  // This widget is not hidden itself, but its panel is, and that counts as hidden too.
  Add(hiddenPanel, "x", {0, 0}, {0.1f, 0.1f})->SetImageSlot(0, "img/hidden.png");
  // Both surfaces are fetched before the collection, since their states are compared after it. The
  // shown one is taken from the hidden widget, so the check covers the surface that both images
  // use.
  Surface* shown = h->GetSprite(1).image->GetSurface();
  Surface* hidden = h->GetSprite(0).image->GetSurface();
  UI().CollectAssets();
  EXPECT_EQ(shown->GetState(), res::TZKResourceFile::kReady) << "a shown widget uses it";
  EXPECT_EQ(hidden->GetState(), res::TZKResourceFile::kReleased);
}

TEST_F(WidgetTreeTest, AWidgetThatGoesIsForgottenAndAnnounced) {
  UIWidget* p = Add(nullptr, "p", {0, 0}, {1, 1});
  UIWidget* w = Add(p, "w", {0, 0}, {0.1f, 0.1f});
  w->SetEditable(true);
  std::vector<UIWidget*> gone;
  UI().GetWidgetEvent(0).Subscribe(&gone, [](UIWidget* sender, void* owner, intptr_t) {
    static_cast<std::vector<UIWidget*>*>(owner)->push_back(sender);
  });
  // The widget is entered in each place where the manager keeps hold of one: capture, text focus,
  // drag, navigation and the press list. After the delete none of them may still point at it.
  UI().SetCapture(w);
  UI().SetTextFocus(w);
  UI().SetDragWidget(w);
  UI().navWidget = w;
  UI().AddToPressList(w, 0);
  p->RemoveChild(w, true);
  EXPECT_EQ(UI().GetCapture(), nullptr);
  EXPECT_EQ(UI().GetTextFocus(), nullptr);
  EXPECT_EQ(UI().GetFocusWidget(), nullptr);
  EXPECT_EQ(UI().dragWidget, nullptr);
  EXPECT_EQ(UI().navWidget, nullptr);
  EXPECT_FALSE(UI().IsInPressList(w, 0));
  // The pointer is dead by now and is only compared, never followed. One entry means the event was
  // sent once.
  EXPECT_EQ(gone, std::vector<UIWidget*>{w});
  UI().GetWidgetEvent(0).Unsubscribe(&gone);
}

}  // namespace widget_tree_test

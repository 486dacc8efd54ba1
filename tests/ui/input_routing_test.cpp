// Input routing: press lists, release modes, capture, the open drop-down,
// the focused text box, double clicks, BlockAll, wheel and hover, the move
// passes with their tips, drag and drop, pointers, keys and navigation, and
// the queries game-side listeners ask.

#include <string>
#include <vector>

#include "core/write_lua.h"
#include "platform/input/virtual_keys.h"
#include "ui/ui_mover.h"
#include "ui_core_fixture.h"

namespace input_routing_test {

using ui::UIWidget;
using ui_test::UICoreTest;

// Records the events of the widgets it watches, as "name:id".
class EventLog {
 public:
  // Watching is not passive: it binds a handler, and a widget with a handler takes the event, so
  // watched widgets can keep it from those below. The handlers hold a pointer to this log, which
  // must outlive any event they may still get. The id in the text is the number of the constant,
  // such as 8 for kEventLmbClick.
  void Watch(UIWidget* w, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids)
      w->SetEventHandler(id, [this](int32_t e, UIWidget* widget) { events.push_back(widget->GetName() + ":" + std::to_string(e)); });
  }
  // One list for all watched widgets, so it also shows the order in which they were told.
  std::vector<std::string> events;
};

// A drop-down reduced to a flag: closing it changes nothing but open, which a test can read and
// set back. It does not own its widget, and the manager is handed its address, so it has to be
// detached before it goes out of scope.
class FakeDropDown : public ui::DropDownList {
 public:
  explicit FakeDropDown(UIWidget* w) : widget(w) {}
  UIWidget* GetDropDownWidget() override { return widget; }
  bool IsListOpen() const override { return open; }
  void CloseList() override { open = false; }
  UIWidget* widget;
  bool open = true;
};

// A mover that only waits: while queued it blocks input.
class WaitMover : public ui::UIMover {
 public:
  explicit WaitMover(UIWidget* w) : UIMover(w, 0.0f, 10.0f, true) {}
  // Nothing is applied, so the widget's position stays put and a test sees just the effect of
  // having a mover queued.
  void Apply(float) override {}
};

class InputRoutingTest : public UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    // Two panels; the top one holds a button in its middle.
    below_ = Add(nullptr, "Below", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Under and Button have the same rectangle, 0.4 to 0.6 both ways, in panels that fill the
    // screen. Which of them gets an event is therefore decided by stacking and routing, not by
    // geometry.
    under_ = Add(below_, "Under", {0.4f, 0.4f}, {0.2f, 0.2f});
    top_ = Add(nullptr, "Top", {0.0f, 0.0f}, {1.0f, 1.0f});
    button_ = Add(top_, "Button", {0.4f, 0.4f}, {0.2f, 0.2f});
  }
  // This point is inside both Under and Button; the next one is inside both panels but outside
  // those two children.
  const math::Vec2 in_{0.5f, 0.5f};
  const math::Vec2 out_{0.1f, 0.1f};
  UIWidget* below_ = nullptr;
  UIWidget* under_ = nullptr;
  UIWidget* top_ = nullptr;
  UIWidget* button_ = nullptr;
  EventLog log_;
};

TEST_F(InputRoutingTest, APressAndItsReleaseMakeAClick) {
  // The script is bound to the release, so nothing may run until the button comes up again over
  // the same widget.
  button_->SetEventScript(UIWidget::kEventLmbRelease, "Pressed()");
  UI().MouseDown(in_, 0);
  EXPECT_TRUE(UI().IsInPressList(button_, 0));
  EXPECT_TRUE(scripts_.lines.empty()) << "the press fires lmb_click, which has no script";
  UI().MouseUp(in_, 0);
  EXPECT_EQ(scripts_.lines, std::vector<std::string>{"Pressed()"});
  EXPECT_EQ(services_.sounds, std::vector<std::string>{"button_press"});
  EXPECT_EQ(UI().GetFocusWidget(), button_);
  EXPECT_TRUE(UI().IsInPressList(button_, 0)) << "a release that a widget took keeps the list";

  // A press that began outside: the release over the button fires nothing.
  scripts_.lines.clear();
  // The button is still on the list from the first click. Unless a press emptied it, the release
  // below would count as a second click.
  UI().MouseDown(out_, 0);
  EXPECT_FALSE(UI().IsInPressList(button_, 0)) << "every press empties the list first";
  UI().MouseUp(in_, 0);
  EXPECT_TRUE(scripts_.lines.empty());
  EXPECT_TRUE(UI().GetPressList(0).empty()) << "a release nobody took empties the list";

  // A bound handler's event is told to the manager's subscribers too.
  std::vector<UIWidget*> told;
  // The manager's events are numbered one past the widget's event ids, hence the 1 +. The pointer
  // given to Subscribe comes back as owner and is also the key for Unsubscribe.
  UI().GetWidgetEvent(1 + UIWidget::kEventLmbRelease).Subscribe(&told, [](UIWidget* w, void* owner, intptr_t) {
    static_cast<std::vector<UIWidget*>*>(owner)->push_back(w);
  });
  // An empty handler is enough: what matters to the subscribers is that one is bound.
  button_->SetEventHandler(UIWidget::kEventLmbRelease, []() {});
  UI().MouseDown(in_, 0);
  UI().MouseUp(in_, 0);
  EXPECT_EQ(told, std::vector<UIWidget*>{button_});
  // The list told is a local, so the subscription has to end before the test returns.
  UI().GetWidgetEvent(1 + UIWidget::kEventLmbRelease).Unsubscribe(&told);

  // The right button: rmb_click and rmb_release.
  log_.Watch(button_, {UIWidget::kEventRmbClick, UIWidget::kEventRmbRelease});
  UI().MouseDown(in_, 1);
  UI().MouseUp(in_, 1);
  // 11 and 15 are the ids of rmb_click and rmb_release, in the order they fired.
  EXPECT_EQ(log_.events, (std::vector<std::string>{"Button:11", "Button:15"}));
}

TEST_F(InputRoutingTest, WithReleaseModeOffThePressDoesItAll) {
  UI().releaseMode = false;
  log_.Watch(button_, {UIWidget::kEventLmbClick, UIWidget::kEventLmbRelease});
  UI().MouseDown(in_, 0);
  // Both events come from the press, click first: 8 is lmb_click and 14 is lmb_release.
  EXPECT_EQ(log_.events, (std::vector<std::string>{"Button:8", "Button:14"}));
  EXPECT_EQ(services_.sounds, std::vector<std::string>{"button_press"}) << "one click sound";
  UI().MouseUp(in_, 0);
  EXPECT_EQ(log_.events.size(), 2u) << "the release does nothing";
}

TEST_F(InputRoutingTest, TheClickImageShowsWhileAPressedButtonIsHeld) {
  WritePng("img/b.png", 8, 8, 0xFFFFFFFFu);
  // The click state depends on this image; the plain widget at the end has none and does not enter
  // the state.
  button_->SetStateImage(UIWidget::kStateClick, "img/b.png");
  UI().MouseDown(in_, 0);
  // The per-frame click reaches the widgets even while the UI is off.
  UI().uiEnabled = false;
  input::ButtonState left;
  input::PointerState pointer;
  pointer.position = in_;
  // OnMouseClick is called for every frame a button is held, and it works with the UI off, unlike
  // OnMouseDown below. The plain MouseClick used further down takes the point and button directly.
  UI().OnMouseClick(left, pointer);
  EXPECT_EQ(button_->GetState(), UIWidget::kStateClick);
  UI().OnMouseDown(left, pointer);
  EXPECT_TRUE(UI().IsInPressList(button_, 0)) << "a press while the UI is off is not routed";
  UI().uiEnabled = true;
  UI().MouseUp(in_, 0);
  // The pointer has not left the button, so the release brings back the over state and not the
  // idle one.
  EXPECT_EQ(button_->GetState(), UIWidget::kStateOver);
  // Without a click image a pressed widget keeps its over state.
  UIWidget* plain = Add(top_, "Plain", {0.0f, 0.0f}, {0.1f, 0.1f});
  UI().MouseDown({0.05f, 0.05f}, 0);
  UI().MouseClick({0.05f, 0.05f}, 0);
  EXPECT_NE(plain->GetState(), UIWidget::kStateClick);
}

TEST_F(InputRoutingTest, TheCapturedWidgetTakesEveryPointerEvent) {
  log_.Watch(under_, {UIWidget::kEventLmbClick});
  log_.Watch(button_, {UIWidget::kEventLmbClick});
  // Under lies beneath the button, so without the capture a press at this point would go to the
  // button.
  UI().SetCapture(under_);
  // The capture is not dropped by a press that misses its widget; the next press, inside it, still
  // goes there.
  UI().MouseDown(out_, 0);
  EXPECT_EQ(log_.events.size(), 0u) << "outside the captured widget: nobody clicks";
  UI().MouseDown(in_, 0);
  EXPECT_EQ(log_.events, std::vector<std::string>{"Under:8"}) << "the button above never sees it";
  UI().MouseUp(in_, 0);
  EXPECT_EQ(UI().GetCapture(), nullptr) << "the release ends the capture";
  UI().MouseDown(in_, 0);
  EXPECT_EQ(log_.events.back(), "Button:8");

  // Releasing a capture: by its holder only, or with a release sent.
  UI().SetCapture(under_);
  // Asking with a widget that does not hold the capture changes nothing, so one widget cannot end
  // another's drag by mistake.
  UI().ReleaseCapture(button_);
  EXPECT_EQ(UI().GetCapture(), under_);
  UI().ReleaseCapture(under_);
  EXPECT_EQ(UI().GetCapture(), nullptr);
  UI().SetCapture(under_);
  under_->SetVisible(false);
  EXPECT_EQ(UI().GetCapture(), nullptr) << "a hidden widget gives the capture up";
  under_->SetVisible(true);
  UI().SetCapture(under_);
  // Switching the input off has to end the capture too, since the release that normally ends it
  // would no longer arrive.
  UI().SetInputEnabled(false);
  EXPECT_EQ(UI().GetCapture(), nullptr);
  // The manager is a mouse listener and a keyboard listener, each with its own flag. The qualified
  // names pick the base to ask.
  EXPECT_FALSE(UI().input::MouseListener::IsEnabled());
  EXPECT_FALSE(UI().input::KeyboardListener::IsEnabled());
  UI().SetInputEnabled(true);
}

TEST_F(InputRoutingTest, APressOutsideAnOpenDropDownOnlyClosesIt) {
  UIWidget* box = Add(top_, "Box", {0.0f, 0.0f}, {0.2f, 0.1f});
  log_.Watch(button_, {UIWidget::kEventLmbClick});
  log_.Watch(box, {UIWidget::kEventLmbClick});
  // The box covers 0 to 0.2 by 0 to 0.1 of the screen, so a press at the centre is outside it and
  // over the button.
  FakeDropDown list(box);
  UI().SetOpenDropDown(&list);
  UI().MouseDown(in_, 0);
  EXPECT_FALSE(list.open);
  EXPECT_EQ(UI().GetOpenDropDown(), nullptr);
  EXPECT_TRUE(log_.events.empty()) << "the press is used up";
  // With the list forgotten, the same press now takes the normal route to the button.
  UI().MouseDown(in_, 0);
  EXPECT_EQ(log_.events, std::vector<std::string>{"Button:8"});
  // CloseList cleared the flag, so it is set again before the list is offered a second time.
  list.open = true;
  UI().SetOpenDropDown(&list);
  UI().MouseDown({0.1f, 0.05f}, 0);
  EXPECT_EQ(log_.events.back(), "Box:8") << "inside, the drop-down takes the press";
  EXPECT_EQ(UI().GetOpenDropDown(), &list);
  // The drop-down is a local variable, so the manager must not keep its address past the end of
  // the test.
  UI().SetOpenDropDown(nullptr);
}

TEST_F(InputRoutingTest, APressInTheFocusedTextBoxOnlyMovesTheCaret) {
  UIWidget* field = Add(below_, "Field", {0.0f, 0.0f}, {0.5f, 0.1f});
  field->SetFont("SmallFont");
  field->SetHorzJustify("left");
  // The field has to be editable before it gets the focus; the end of the test shows that a widget
  // that cannot edit clears the focus instead.
  field->SetEditable(true);
  field->SetText("hello");
  UI().SetTextFocus(field);
  ASSERT_EQ(UI().GetTextFocus(), &field->GetTextBlock());
  // A panel above the box has a button there: it gets nothing.
  UIWidget* cover = Add(top_, "Cover", {0.0f, 0.0f}, {0.5f, 0.1f});
  log_.Watch(cover, {UIWidget::kEventLmbClick});
  // The focused box is asked before the panels are searched from the top, so the press reaches it
  // through the cover. The point lies left of the first letter, where the caret index is 0.
  UI().MouseDown({0.001f, 0.05f}, 0);
  EXPECT_TRUE(log_.events.empty());
  // The first press after the box took the keys keeps its whole text
  // selected (typing replaces an offered text); the next one places the
  // caret.
  EXPECT_EQ(field->GetTextBlock().caretIndex, 0);
  EXPECT_EQ(field->GetTextBlock().selectionEnd, 5) << "the whole text stays selected";
  UI().MouseDown({0.001f, 0.05f}, 0);
  EXPECT_TRUE(log_.events.empty());
  EXPECT_EQ(field->GetTextBlock().caretIndex, 0) << "the caret went to the point";
  // The selection's end has moved from 5 to the caret, so nothing is selected and the next letter
  // is inserted instead of replacing the text.
  EXPECT_EQ(field->GetTextBlock().selectionEnd, 0);
  EXPECT_TRUE(UI().IsInPressList(field, 0));
  // Typing reaches the box, but not while a mover runs on it.
  UI().Char('x');
  // The letter goes in at caret 0, in front of the old text.
  EXPECT_EQ(field->GetTextBlock().text, u"xhello");
  field->AddMover(new WaitMover(field));
  // The focus is reported as absent while the mover is queued, and the letter typed meanwhile is
  // lost, not kept for later.
  EXPECT_FALSE(UI().HasTextFocus());
  UI().Char('y');
  EXPECT_EQ(field->GetTextBlock().text, u"xhello");
  field->DeleteMovers();
  // A widget that cannot edit takes every focus away.
  UI().SetTextFocus(button_);
  EXPECT_EQ(UI().GetTextFocus(), nullptr);
  EXPECT_EQ(UI().GetFocusWidget(), nullptr);
}

TEST_F(InputRoutingTest, DoubleClicksAndBlockAll) {
  log_.Watch(button_, {UIWidget::kEventLmbDblClick});
  UI().MouseDoubleClick(in_, 0);
  EXPECT_EQ(log_.events, std::vector<std::string>{"Button:9"});
  // A BlockAll widget without handlers still swallows the press and the
  // release inside it: nothing below hears them.
  UIWidget* wall = Add(top_, "Wall", {0.0f, 0.0f}, {0.3f, 0.3f});
  // The wall and the widget behind it cover the same corner, 0 to 0.3, in different panels. The
  // point out_ is inside both, so only the wall can keep the events from Behind.
  wall->SetBlockAll(true);
  UIWidget* behind = Add(below_, "Behind", {0.0f, 0.0f}, {0.3f, 0.3f});
  log_.Watch(behind, {UIWidget::kEventLmbClick, UIWidget::kEventLmbRelease, UIWidget::kEventRmbDblClick});
  // Called on the widget itself to show that the press is reported as taken although no handler is
  // bound.
  EXPECT_TRUE(wall->OnMouseDown(out_, 0));
  UI().MouseDown(out_, 0);
  UI().MouseUp(out_, 0);
  UI().MouseDoubleClick(out_, 1);
  // The one entry is the double click from the start of the test, so Behind heard none of the
  // three events.
  EXPECT_EQ(log_.events.size(), 1u);
  EXPECT_TRUE(UI().IsPointerOverUI(out_)) << "a BlockAll widget counts as interactive";
  EXPECT_EQ(wall->GetState(), UIWidget::kStateOver) << "an unhandled double click shows over";
}

TEST_F(InputRoutingTest, WheelAndHover) {
  log_.Watch(button_, {UIWidget::kEventLmbClick});
  // The button has no wheel handler, so the panel takes the wheel by virtue of BlockAll alone.
  top_->SetBlockAll(true);
  EXPECT_TRUE(top_->OnMouseWheel(1, in_));
  EXPECT_FALSE(button_->OnMouseWheel(1, out_)) << "outside";
  // The bound click handler does not help here: taking clicks does not make a widget take the
  // hover.
  EXPECT_FALSE(button_->OnMouseHover(in_)) << "no tip and no BlockAll";
  button_->SetTip("TipA");
  EXPECT_TRUE(button_->OnMouseHover(in_)) << "a widget with a tip takes the hover";
  EXPECT_TRUE(button_->IsPointerInside());
}

TEST_F(InputRoutingTest, BlockAllStopsTheMovePasses) {
  log_.Watch(under_, {UIWidget::kEventMouseOver, UIWidget::kEventMouseOff});
  log_.Watch(button_, {UIWidget::kEventMouseOver, UIWidget::kEventMouseOff});
  // A move is given as the old and the new point; going from outside to inside fires mouse_over,
  // 5, and the way back fires mouse_off, 6. Unlike a press, a move is not used up by the first
  // widget that handles it, so Under hears it after Button.
  UI().MouseMove(out_, in_);
  EXPECT_EQ(log_.events, (std::vector<std::string>{"Button:5", "Under:5"}));
  EXPECT_EQ(UI().pointerPos, in_);
  log_.events.clear();
  UI().MouseMove(in_, out_);
  EXPECT_EQ(log_.events, (std::vector<std::string>{"Button:6", "Under:6"}));
  log_.events.clear();
  top_->SetBlockAll(true);
  UI().MouseMove(out_, in_);
  EXPECT_EQ(log_.events, std::vector<std::string>{"Button:5"}) << "the panel below hears nothing";
  // Over sounds: a widget with an over image or a handled mouse_over.
  services_.sounds.clear();
  // Leaving makes no sound and coming back makes one, from the button alone: Under is behind the
  // BlockAll panel and stays silent.
  UI().MouseMove(in_, out_);
  UI().MouseMove(out_, in_);
  EXPECT_EQ(services_.sounds, std::vector<std::string>{"button_over"});
}

TEST_F(InputRoutingTest, TipsFollowThePointerAndAvoidTheEdges) {
  WriteFile("ui/tips.ui", R"lua(Panel = { Name = "_TipsPanel", Children = {
    { Name = "TipA", Size = { 0.2, 0.05 }, Text = "tip a" }, { Name = "TipB", Size = { 0.1, 0.05 }, Text = "tip b" } } })lua");
  // The manager finds the tips panel by its name, _TipsPanel, and a widget's tip is the name of
  // one of that panel's children.
  UI().LoadPanel("ui/tips.ui");
  UIWidget* tips = UI().GetTipsPanel();
  ASSERT_NE(tips, nullptr);
  UIWidget* a = tips->FindChild("TipA");
  UIWidget* b = tips->FindChild("TipB");
  button_->SetTip("TipA");
  UIWidget* other = Add(top_, "Other", {0.0f, 0.0f}, {0.2f, 0.2f});
  other->SetTip("TipB");
  testing_util::LogCapture log;
  // The tip is chosen during the move but shown by the following Tick, so each position check
  // below needs a tick after the move.
  UI().MouseMove(out_, in_);
  EXPECT_EQ(UI().GetCurrentTip(), a);
  EXPECT_TRUE(log.Contains("TIP: new tip set. Name = TipA", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("TIP: tips panel children count = 2", MSG_COMMENT));
  EXPECT_FALSE(a->IsVisible()) << "placed at the next tick";
  UI().Tick(0.01f);
  EXPECT_TRUE(a->IsVisible());
  // The gap to the pointer is 32 pixels whatever the direction: 0.04 of the width and about 0.053
  // of the height at 800 x 600. The tip therefore starts at 0.54, 0.553.
  const float gx = 32.0f / 800.0f, gy = 32.0f / 600.0f;
  EXPECT_FLOAT_EQ(a->GetPosition().x, 0.5f + gx);
  EXPECT_FLOAT_EQ(a->GetPosition().y, 0.5f + gy);
  const float height = a->GetSize().y;
  EXPECT_NEAR(height, a->GetTextBlock().textSize.y + 2.0f * a->GetTextBorder().y, 1e-6f)
      << "the tip's height fits its text";
  // Only the height was fitted to the text; the width from the panel file is kept.
  EXPECT_FLOAT_EQ(a->GetSize().x, 0.2f);

  // Moving within the same widget keeps the tip without a new line.
  log.Clear();
  // Still inside the button, whose edges are at 0.6, so the move does not change the widget under
  // the pointer.
  const math::Vec2 corner(0.59f, 0.59f);
  UI().MouseMove(in_, corner);
  EXPECT_EQ(UI().GetCurrentTip(), a);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_FALSE(log.Contains("TIP: new tip set"));
  // Near the bottom-right corner the tip goes above and to the left.
  button_->SetPos({0.75f, 0.85f});
  // To the right the tip would end at 0.95 + 0.04 + 0.2 = 1.19, past the screen, so it goes to the
  // other side at 0.95 - 0.2 - 0.04 = 0.71. The same is done for the height.
  UI().MouseMove(corner, {0.95f, 0.95f});
  UI().Tick(0.01f);
  EXPECT_FLOAT_EQ(a->GetPosition().x, 0.95f - 0.2f - gx);
  EXPECT_FLOAT_EQ(a->GetPosition().y, 0.95f - height - gy);

  // Another widget's tip: the old one hides at once, the new one shows a
  // frame later; a held button hides it.
  UI().MouseMove({0.95f, 0.95f}, {0.01f, 0.01f});
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(UI().GetCurrentTip(), b);
  UI().Tick(0.01f);
  EXPECT_TRUE(b->IsVisible());
  EXPECT_FLOAT_EQ(b->GetPosition().x, 0.01f + gx) << "near the top-left it stays right of the pointer";
  // This is the call for a button held down, not a full click. It also forgets the tip, so the
  // next tick does not bring it back.
  UI().MouseClick({0.01f, 0.01f}, 0);
  EXPECT_FALSE(b->IsVisible());
  EXPECT_EQ(UI().GetCurrentTip(), nullptr);
  EXPECT_TRUE(UI().curTipID.empty());
}

TEST_F(InputRoutingTest, DraggingAndDropping) {
  UIWidget* piece = Add(top_, "Piece", {0.1f, 0.1f}, {0.1f, 0.1f});
  piece->SetCanDrag(true);
  // A drag is given as the point where it began and the point reached. The first one, 0.15, is
  // inside the piece, which spans 0.1 to 0.2, and picks the widget.
  UI().MouseDrag({0.15f, 0.15f}, {0.3f, 0.3f});
  EXPECT_EQ(UI().dragWidget, piece);
  EXPECT_FLOAT_EQ(UI().GetDragStart().x, 0.1f) << "where the drag began";
  // The piece is put 0.01 left of the pointer, not 0.05 as where it was grabbed, so it jumps a
  // little when the drag starts.
  EXPECT_FLOAT_EQ(piece->GetPosition().x, 0.3f - 0.01f) << "the widget follows the pointer";
  // The starting point is no longer over the piece, which now begins at 0.29. The step still finds
  // it because the drag widget is remembered.
  UI().MouseDrag({0.15f, 0.15f}, {0.8f, 0.2f});
  EXPECT_FLOAT_EQ(piece->GetPosition().x, 0.8f - 0.01f) << "later steps go straight to the dragged widget";
  // Dropped where nobody takes it, without a drop handler: back to its start.
  UI().MouseDrop({0.15f, 0.15f}, {0.8f, 0.2f});
  EXPECT_FLOAT_EQ(piece->GetPosition().x, 0.1f);
  EXPECT_EQ(UI().dragWidget, nullptr);
  // A BlockAll panel takes the drop: the piece stays and is still drawn last.
  top_->SetBlockAll(true);
  // The piece is back at 0.1 after the refused drop, so it can be picked up at 0.15 again.
  UI().MouseDrag({0.15f, 0.15f}, {0.5f, 0.5f});
  UI().MouseDrop({0.15f, 0.15f}, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(piece->GetPosition().x, 0.49f);
  EXPECT_EQ(UI().dragWidget, piece);
  // A drop handler keeps it where it was dropped.
  top_->SetBlockAll(false);
  // An accepted drop leaves the drag widget set, so it is cleared by hand before a new drag is
  // tried.
  UI().SetDragWidget(nullptr);
  piece->SetEventHandler(UIWidget::kEventDrop, []() {});
  // The piece lies at 0.49 to 0.59 by now, which is why this drag begins at 0.5. It ends at 0.7 -
  // 0.01 = 0.69.
  UI().MouseDrag({0.5f, 0.5f}, {0.7f, 0.7f});
  UI().MouseDrop({0.5f, 0.5f}, {0.7f, 0.7f});
  EXPECT_FLOAT_EQ(piece->GetPosition().x, 0.69f);
}

TEST_F(InputRoutingTest, PointersOtherThanTheMouseHaveListsOfTheirOwn) {
  log_.Watch(button_, {UIWidget::kEventLmbRelease});
  input::ButtonState left;
  input::PointerState touch;
  touch.position = in_;
  // Pointer 3 stands for a touch. Its press is ignored at first, and the same call works once
  // pointerInput is on.
  UI().OnPointerDown(3, left, touch);
  EXPECT_FALSE(UI().IsInPressList(button_, 3)) << "pointer input is off by default";
  UI().pointerInput = true;
  UI().OnPointerDown(0, left, touch);
  EXPECT_FALSE(UI().IsInPressList(button_, 0)) << "pointer 0 is the mouse's";
  UI().OnPointerDown(3, left, touch);
  EXPECT_TRUE(UI().IsInPressList(button_, 3));
  // The release goes by list 3, where the press has put the button; the list of the mouse is not
  // involved.
  UI().OnPointerUp(3, left, touch);
  EXPECT_EQ(log_.events, std::vector<std::string>{"Button:14"});
  // Lists are numbered 0 to 10 and a larger index is clamped, so 12 and 10 name the same list
  // here.
  UI().AddToPressList(button_, 12);
  EXPECT_TRUE(UI().IsInPressList(button_, 10)) << "an index past 10 is list 10";
  EXPECT_FALSE(UI().IsInPressList(nullptr, 0));
}

TEST_F(InputRoutingTest, KeysWithAndWithoutATextBox) {
  UIWidget* field = Add(top_, "Field", {0.0f, 0.0f}, {0.3f, 0.1f});
  field->SetEditable(true);
  field->SetNextLink("Button");
  log_.Watch(field, {UIWidget::kEventTextEnter, UIWidget::kEventTabKey, UIWidget::kEventUpKey});
  log_.Watch(top_, {UIWidget::kEventTextEnter});
  // The keys 13, 9 and 38 below are Enter, Tab and Up; what each one does depends on whether a
  // text box holds the focus.
  UI().SetTextFocus(field);
  UI().KeyUp(13);
  EXPECT_TRUE(log_.events.empty()) << "Enter with a text box focused does nothing here";
  UI().KeyUp(9);
  UI().KeyUp(38);
  // 30 is tab_key and 26 is up_key. The handler bound by the log takes the Tab, so this is not a
  // test of the link to Button.
  EXPECT_EQ(log_.events, (std::vector<std::string>{"Field:30", "Field:26"}));
  log_.events.clear();
  UI().SetTextFocus(nullptr);
  UI().KeyUp(9);
  EXPECT_TRUE(log_.events.empty()) << "Tab without a text box does nothing";
  UI().KeyUp(13);
  // Field also listens for this event, 22, but without the focus it is not asked.
  EXPECT_EQ(log_.events, std::vector<std::string>{"Top:22"}) << "Enter fires text_enter on the top panel";
  UI().uiEnabled = false;
  UI().KeyUp(13);
  EXPECT_EQ(log_.events.size(), 1u);
}

// A name box as the create-profile popup has it: what the player types is
// the text the rest of the game reads and what the panel file keeps.
TEST_F(InputRoutingTest, TypedTextIsTheTextTheGameReads) {
  UIWidget* name = Add(top_, "NAME", {0.1f, 0.1f}, {0.4f, 0.1f});
  name->SetEditable(true);
  name->SetText("");
  std::vector<std::string> read;
  // Both ways of confirming share this function, which reads the text at the moment of the event,
  // as a listener in the game would.
  auto confirm = [&](int32_t, UIWidget*) { read.push_back(name->GetText()); };
  name->SetEventHandler(UIWidget::kEventTextEnter, confirm);
  button_->SetEventHandler(UIWidget::kEventLmbRelease, confirm);

  HubClick({0.2f, 0.15f});
  // The point is inside the box, which spans 0.1 to 0.5 by 0.1 to 0.2.
  ASSERT_EQ(UI().GetTextFocus(), &name->GetTextBlock()) << "a click puts the caret into the box";
  HubType(u"Rosx");
  // Backspace removes the wrong x, so that the check also covers deleting and not just appending.
  HubKey(platform::vk::kBack);
  HubType(u"a");
  // The displayed text is UTF-16 and the one the game reads is a byte string; both have to follow
  // the typing.
  EXPECT_EQ(name->GetDisplayedText(), u"Rosa");
  EXPECT_EQ(name->GetText(), "Rosa");
  HubKey(platform::vk::kReturn);
  HubClick(in_);
  EXPECT_EQ(read, (std::vector<std::string>{"Rosa", "Rosa"})) << "Enter in the box, then the OK button";

  // Typed text is saved with the panel and comes back with it.
  WriteLua out;
  ASSERT_TRUE(out.OpenMemory());
  ui::WritePanel(out, top_, 0, 0);
  // The panels go before the text is loaded again, so a value found afterwards must come from the
  // written file. From here on top_, button_ and name point to deleted widgets and must not be
  // used.
  UI().DeleteAllPanels();
  UIWidget* again = LoadPanelText("ui/typed.ui", std::string(out.GetMemoryText()));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->FindChild("NAME"), nullptr);
  EXPECT_EQ(again->FindChild("NAME")->GetText(), "Rosa");
}

TEST_F(InputRoutingTest, NavigationFollowsTheNextAndPreviousLinks) {
  // The form is meant to be the only panel, so that the first focusable widget cannot come from
  // the fixture's panels.
  UI().Reset();
  UIWidget* p = LoadPanelText("ui/form.ui", R"lua(Panel = { Name = "Form", Size = { 1, 1 }, Children = {
    { Name = "One", Pos = { 0, 0 }, Size = { 0.2, 0.1 }, Next = "Two", lmb_release = "One()" },
    { Name = "Two", Pos = { 0, 0.2 }, Size = { 0.2, 0.1 }, CanEdit = true, Next = "Three", tab_key = "Never()" },
    { Name = "Three", Pos = { 0, 0.4 }, Size = { 0.2, 0.1 }, Next = "Nobody" } } })lua");
  ASSERT_NE(p, nullptr);
  UIWidget* one = p->FindChild("One");
  UIWidget* two = p->FindChild("Two");
  UIWidget* three = p->FindChild("Three");
  // The file sets Next links only; the link back from Two comes from One naming it as its Next.
  EXPECT_EQ(two->GetPrevLink(), "One");
  UI().Tick(0.0f);
  EXPECT_EQ(UI().navWidget, three) << "the first focusable widget from the last child";
  EXPECT_TRUE(one->FireEvent(UIWidget::kEventTabKey));
  EXPECT_EQ(UI().navWidget, two);
  EXPECT_EQ(UI().GetTextFocus(), &two->GetTextBlock()) << "an editable target takes the text focus";
  // Left follows the previous link, while Tab and Right follow the next one.
  EXPECT_TRUE(two->FireEvent(UIWidget::kEventLeftKey));
  EXPECT_EQ(UI().navWidget, one);
  // The move to Three takes place even though Two has a tab_key script of its own, since
  // navigation handles the key first.
  EXPECT_TRUE(two->FireEvent(UIWidget::kEventTabKey));
  EXPECT_TRUE(scripts_.lines.empty()) << "a tab_key script never runs";
  EXPECT_TRUE(three->FireEvent(UIWidget::kEventRightKey)) << "a link to nobody still counts as handled";
  EXPECT_FALSE(one->FireEvent(UIWidget::kEventLeftKey)) << "no previous link";
  // text_enter clicks the widget's centre.
  UI().MouseDown({0.1f, 0.05f}, 0);
  EXPECT_TRUE(one->FireEvent(UIWidget::kEventTextEnter));
  EXPECT_EQ(scripts_.lines, std::vector<std::string>{"One()"});
  // A hidden navigation widget is dropped at the next tick.
  UI().navWidget = three;
  three->SetVisible(false);
  UI().Tick(0.0f);
  EXPECT_NE(UI().navWidget, three);
}

TEST_F(InputRoutingTest, WhatIsUnderThePointer) {
  EXPECT_FALSE(UI().IsPointerOverUI(in_)) << "a plain widget is not interactive";
  // The flag restricts the search to widgets that can react to the pointer, and the last argument
  // names a panel to leave out. With the flag on, nothing is found until the button gets a script.
  EXPECT_EQ(UI().HitTest(in_, true, nullptr), nullptr);
  EXPECT_EQ(UI().HitTest(in_, false, nullptr), button_);
  EXPECT_EQ(UI().HitTest(out_, false, nullptr), top_) << "the panel itself when no child holds the point";
  EXPECT_EQ(UI().HitTest(in_, false, top_), under_) << "an excluded panel is passed over";
  button_->SetEventScript(UIWidget::kEventLmbClick, "x");
  EXPECT_TRUE(UI().IsPointerOverUI(in_));
  EXPECT_EQ(UI().HitTest(in_, true, nullptr), button_);
  EXPECT_FALSE(UI().IsPointOverVisual(in_)) << "no image and no text";
  WritePng("img/b.png", 8, 8, 0xFFFFFFFFu);
  // The image belongs to Under, which the button covers. The button has no image or text, so the
  // point is over something visible even though a hit test would return the button.
  under_->SetImageSlot(0, "img/b.png");
  EXPECT_TRUE(UI().IsPointOverVisual(in_));
  UI().SetCapture(under_);
  // The point is outside Under, and both this query and the hit test still answer for the captured
  // widget.
  EXPECT_TRUE(UI().IsPointerOverUI(out_)) << "a capture is over the UI everywhere";
  EXPECT_EQ(UI().HitTest(out_, false, nullptr), under_);
  UI().ReleaseCapture(under_);
  top_->SetVisible(false);
  EXPECT_EQ(UI().HitTest(in_, false, nullptr), under_) << "a hidden panel is not hit";
  // With the UI off the queries answer as if there were no widgets, although the panels are
  // unchanged.
  UI().uiEnabled = false;
  EXPECT_EQ(UI().HitTest(in_, false, nullptr), nullptr);
  EXPECT_FALSE(UI().IsPointOverVisual(in_));
  // The cursor widget: the interactive widget the pointer is over.
  UI().uiEnabled = true;
  top_->SetVisible(true);
  button_->SetCursorName("hand");
  // The cursor widget is updated by a move, so setting the cursor name alone would not be enough.
  UI().MouseMove(out_, in_);
  ASSERT_NE(top_->GetCursorWidget(), nullptr);
  EXPECT_EQ(top_->GetCursorWidget()->GetCursorName(), "hand");
}

TEST_F(InputRoutingTest, AMaskedWidgetIsHitOnlyWhereItsImageIsOpaque) {
  // 16 x 16 pixels: the left half clear, the right half opaque.
  std::vector<uint32_t> pixels(256, 0x00000000u);
  // The top byte of a pixel is its alpha, so columns 8 to 15 are opaque and the rest stay clear.
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) pixels[static_cast<size_t>(y) * 16 + x] = 0xFF203040u;
  WritePng("img/half.png", 16, 16, pixels);
  UIWidget* w = LoadPanelText("ui/masked.ui", R"lua(Panel = { Name = "Masked", Pos = { 0.5, 0.5 },
    MouseOff = "img/half.png", UseMask = 1, lmb_click = "Hit()" })lua");
  ASSERT_NE(w, nullptr);
  // One screen pixel as a fraction of the screen. The panel gives no size and is tested at the
  // image's scale, so 1.5 pixels in is the middle of column 1, clear, and 10.5 the middle of
  // column 10, opaque.
  const float px = 1.0f / 800.0f, py = 1.0f / 600.0f;
  EXPECT_FALSE(w->ContainsPoint({0.5f + 1.5f * px, 0.5f + 8.0f * py})) << "a clear pixel";
  EXPECT_TRUE(w->ContainsPoint({0.5f + 10.5f * px, 0.5f + 8.0f * py})) << "an opaque one";
  EXPECT_FALSE(UI().IsPointerOverUI({0.5f + 1.5f * px, 0.5f + 8.0f * py}));
  // The clear pixel is inside the widget's rectangle, so without the mask this press would already
  // run the script.
  UI().MouseDown({0.5f + 1.5f * px, 0.5f + 8.0f * py}, 0);
  EXPECT_TRUE(scripts_.lines.empty());
  UI().MouseDown({0.5f + 10.5f * px, 0.5f + 8.0f * py}, 0);
  EXPECT_EQ(scripts_.lines, std::vector<std::string>{"Hit()"});
}

TEST_F(InputRoutingTest, HeldButtonsAndTheRestTimer) {
  button_->SetEventScript(UIWidget::kEventLmbHeld, "Held()");
  UI().MouseHeld(in_, 0);
  EXPECT_EQ(scripts_.lines, std::vector<std::string>{"Held()"});
  int rests = 0;
  button_->SetEventHandler(UIWidget::kEventRest, [&]() { ++rests; });
  // The rest timer goes by the mouse's own position at each tick, so the point is set there and no
  // move is routed.
  input::Mouse::Instance().OnMove(in_);
  UI().Tick(0.3f);
  EXPECT_EQ(rests, 0);
  // The rest adds up to 0.6 seconds here and 0.7 at the next tick, both past the half second, so
  // each of the two ticks fires.
  UI().Tick(0.3f);
  UI().Tick(0.1f);
  EXPECT_EQ(rests, 2) << "every tick after half a second of rest";
  input::Mouse::Instance().OnMove(out_);
  // A tick with the pointer outside is needed for the widget to notice it has left. The 0.3
  // seconds after the return are then too short to fire again.
  UI().Tick(0.3f);
  input::Mouse::Instance().OnMove(in_);
  UI().Tick(0.3f);
  EXPECT_EQ(rests, 2) << "leaving starts the rest again";
}

}  // namespace input_routing_test

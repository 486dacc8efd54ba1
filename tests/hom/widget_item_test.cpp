// Panels standing in a room: the widget item's mouse sequence (a press over
// the item sends one down, then a click every frame it is held, then one
// up; a paused item's panel stands still), the indicator's gauge with its
// change sounds and clamps, and the indicator set's names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "hom/play/item/hom_item_factory.h"
#include "hom/play/item/hom_item_widget.h"
#include "item_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"

namespace widget_item_test {

namespace {

using testing_util::LogCapture;

// Every mouse call the panel's root gets, in order.
std::vector<std::string>& Calls() {
  // A function-local static outlives each test, so entries from one test would leak into the next
  // if SetUp did not clear the list.
  static std::vector<std::string> calls;
  return calls;
}

// Notes each call and then forwards it to the base class, so the panel still behaves as an
// ordinary widget while its calls are recorded. Widgets are built through the plain function
// Create, which has no way to receive a list, hence the shared Calls().
class RecordingWidget : public ui::UIWidget {
 public:
  explicit RecordingWidget(ui::UIWidget* parent) : UIWidget(parent, std::string()) {}
  bool OnMouseDown(const math::Vec2& p, int32_t b) override {
    Calls().push_back("down");
    return UIWidget::OnMouseDown(p, b);
  }
  bool OnMouseClick(const math::Vec2& p, int32_t b) override {
    Calls().push_back("click");
    return UIWidget::OnMouseClick(p, b);
  }
  bool OnMouseUp(const math::Vec2& p, int32_t b) override {
    Calls().push_back("up");
    return UIWidget::OnMouseUp(p, b);
  }
  bool Tick(float dt) override {
    // Zero time gets its own word, so a test can tell a paused panel, which is still ticked, from
    // a running one.
    Calls().push_back(dt > 0.0f ? "tick" : "tick 0");
    return UIWidget::Tick(dt);
  }
  static ui::UIWidget* Create(ui::UIWidget* parent) { return new RecordingWidget(parent); }
};

// Names handed to the sound player, in playing order. Record has to be a plain function to be
// installed as the player, so the list is static here too.
std::vector<std::string>& Sounds() {
  static std::vector<std::string> sounds;
  return sounds;
}
void Record(const std::string& name) { Sounds().push_back(name); }

class WidgetItemTest : public item_test::ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    ui::UIManager::Instance().Reset();
    // Registered as "recorder" while the panel file below spells it "Recorder": the mouse test
    // hears its calls only if the lookup ignores case.
    ui::UIManager::RegisterWidgetKind("recorder", &RecordingWidget::Create);
    input::Mouse::Instance().ResetState();
    hom::HOMItemWidget::SetSoundPlayer(&Record);
    Calls().clear();
    Sounds().clear();
    Write("ui/console.ui", R"(Panel = { Name = "Console", Type = "Recorder", Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 } })");
    // The order of the children matters: "pressure" is the first gauge, the one an empty name
    // reaches. "label" has no Type and must not be counted among the gauges.
    Write("ui/gauges.ui", R"(Panel = { Name = "Gauges", Pos = { 0.5, 0.5 }, Size = { 0.3, 0.2 }, Children = {
        { Name = "label", Pos = { 0, 0 }, Size = { 0.1, 0.05 } },
        { Name = "pressure", Type = "Dial", Pos = { 0, 0.05 }, Size = { 0.1, 0.1 } },
        { Name = "steam", Type = "Progress", Pos = { 0.1, 0.05 }, Size = { 0.1, 0.02 } },
        { Name = "indicator", Type = "Slider", Pos = { 0.2, 0.05 }, Size = { 0.1, 0.02 } },
      } })");
    Write("ui/one_gauge.ui", R"(Panel = { Name = "OneGauge", Pos = { 0.5, 0.5 }, Size = { 0.3, 0.2 }, Children = {
        { Name = "needle", Type = "Dial", Pos = { 0, 0 }, Size = { 0.1, 0.1 } },
      } })");
    // The child has the name the indicator looks for but no gauge type, so it is found and then
    // refused.
    Write("ui/plain.ui", R"(Panel = { Name = "Plain", Pos = { 0.5, 0.5 }, Size = { 0.3, 0.2 }, Children = {
        { Name = "indicator", Pos = { 0, 0 }, Size = { 0.1, 0.1 } },
      } })");
    // Records are matched by layer name. "console", "plain" and "solo" have none, so those items
    // get no properties from here.
    Write("infos/items.lua", R"(Items = {
        { Name = "noisy", Properties = "ChangeSound['tick'], StartProgress[0.25]" },
        { Name = "updown", Properties = "ChangeUpSound['rise'], ChangeDownSound['fall'], ChangeSound['tick']" },
        { Name = "panel_set", Properties = "ChangeSound['tick'], StartProgress[0.5]" },
      })");
  }
  // The items go first, while the UI manager and the room they were made with still stand. Left to
  // the fixture's destructor, they would be destroyed only after ItemTest::TearDown. The static
  // recorder and sound player are then unhooked so that no later test reaches them.
  void TearDown() override {
    items_.clear();
    ui::UIManager::RegisterWidgetKind("recorder", nullptr);
    ui::UIManager::Instance().Reset();
    hom::HOMItemWidget::SetSoundPlayer(nullptr);
    input::Mouse::Instance().ResetState();
    ItemTest::TearDown();
  }

  // Builds an item as a room would: the factory splits a layer such as "noisy[indicator:gauges]"
  // into name, kind and param, and the item is then initialised with them. The fixture keeps
  // ownership, so the returned pointer is valid until TearDown. Null means the factory made
  // another kind, or nothing.
  template <class T>
  T* Make(const std::string& layer, math::Vec2 at = {0.1f, 0.1f}) {
    std::string name, kind, param;
    hom::HOMItem* item = hom::HOMItemFactory::Instance().CreateItem(layer, room_.Room(), name, kind, param);
    auto* made = dynamic_cast<T*>(item);
    // EXPECT rather than ASSERT, because ASSERT macros return void and cannot be used in a
    // function with a result. Callers therefore assert on the pointer themselves.
    EXPECT_NE(made, nullptr) << layer;
    if (!made) {
      delete item;
      return nullptr;
    }
    made->InitFromFractions(name, "", at, {0.2f, 0.1f}, 4, param);
    items_.emplace_back(made);
    return made;
  }
  // Changes only the mouse's state; the item notices at its next Tick.
  static void Press(bool down) {
    if (down)
      input::Mouse::Instance().OnButtonDown(0);
    else
      input::Mouse::Instance().OnButtonUp(0, 0);
  }

  std::vector<std::unique_ptr<hom::HOMItem>> items_;
};

TEST_F(WidgetItemTest, APanelBecomesTheItemsOwnAtItsPlace) {
  auto* item = Make<hom::HOMItemWidget>("console[widget]", {0.25f, 0.4f});
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->widget, nullptr);
  EXPECT_EQ(item->GetTypeName(), "widget");
  EXPECT_EQ(item->GetKindId(), item->widget);
  EXPECT_FALSE(ui::UIManager::Instance().HasPanel(item->widget)) << "the item owns, ticks and draws it";
  EXPECT_EQ(item->Size, math::Vec2(0.2f, 0.1f)) << "the panel's size";
  EXPECT_EQ(item->widget->GetPosition(), math::Vec2(0.25f, 0.4f)) << "placed at the item";
  // A layer without a record stands inactive until something makes it active.
  item->SetActive(true);
  // The panel covers x 0.25 to 0.45 and y 0.4 to 0.5, so x = 0.5 misses by 0.05.
  EXPECT_TRUE(item->HitTest({0.3f, 0.45f}));
  EXPECT_FALSE(item->HitTest({0.5f, 0.45f})) << "outside the panel";
  item->SetVisible(false);
  item->OnShow();
  EXPECT_FALSE(item->widget->IsVisible());
  EXPECT_FALSE(item->HitTest({0.3f, 0.45f}));
  item->SetVisible(true);
  item->OnShow();
  EXPECT_TRUE(item->widget->IsVisible());
  item->SetActive(false);
  EXPECT_FALSE(item->widget->IsActive());

  auto* missing = Make<hom::HOMItemWidget>("nothing[widget]");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->widget, nullptr);
  EXPECT_FALSE(missing->HitTest({0.15f, 0.15f})) << "without a panel nothing hits";
}

TEST_F(WidgetItemTest, HoldingTheButtonSendsOneDownThenClicksThenOneUp) {
  auto* item = Make<hom::HOMItemWidget>("console[widget]");
  ASSERT_NE(item, nullptr);
  input::Mouse::Instance().OnMove({0.15f, 0.15f});
  // One tick with the pointer in place and no button down; its record is thrown away so that the
  // sequence starts clean.
  item->Tick(0.1f);
  Calls().clear();
  // The fake room does no hit testing here: the test itself says which item is hovered.
  room_.hovered = item;
  Press(true);
  // Three held frames give one down and two clicks, since the frame of the press sends only the
  // down. In each frame the mouse call comes before the panel's tick.
  for (int i = 0; i < 3; ++i) item->Tick(0.1f);
  Press(false);
  item->Tick(0.1f);
  item->Tick(0.1f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"down", "tick", "click", "tick", "click", "tick", "up", "tick", "tick"}));

  // Pressed elsewhere: the item is not hovered and hears nothing.
  Calls().clear();
  // The pointer still lies over the panel; only the room's hovered item decides.
  room_.hovered = nullptr;
  Press(true);
  item->Tick(0.1f);
  Press(false);
  item->Tick(0.1f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"tick", "tick"}));

  // A paused item's panel ticks with no time and hears no button.
  Calls().clear();
  item->Paused = true;
  room_.hovered = item;
  Press(true);
  item->Tick(0.1f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"tick 0"}));
}

TEST_F(WidgetItemTest, TheIndicatorsGaugeClampsAndSoundsItsChanges) {
  auto* noisy = Make<hom::HOMItemIndicator>("noisy[indicator:gauges]");
  ASSERT_NE(noisy, nullptr);
  auto* slider = dynamic_cast<ui::UISliderBase*>(noisy->indicator);
  ASSERT_NE(slider, nullptr) << "the widget named \"indicator\"";
  EXPECT_FALSE(slider->enableInput) << "the player cannot drag a gauge";
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.25f) << "StartProgress, set";
  EXPECT_TRUE(Sounds().empty()) << "and set silently";

  // From 0.25 up to the clamped 1.0 is a change, so it sounds once.
  noisy->SetLevel(1.5f, false);
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f) << "a slider clamps";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"tick"});
  noisy->SetLevel(1.5f, false);
  EXPECT_EQ(Sounds().size(), 1u) << "1.5 clamped is the 1 it shows: no change, no sound";
  noisy->SetLevel(0.2f, true);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.2f);
  EXPECT_EQ(Sounds().size(), 1u) << "an instant level is silent";

  auto* updown = Make<hom::HOMItemIndicator>("updown[indicator:gauges]");
  ASSERT_NE(updown, nullptr);
  // No StartProgress here: the first level must count as a rise from where the slider starts, and
  // 0.5 to 0.3 as a fall. The leading "tick" in the list is left from the noisy item.
  updown->SetLevel(0.5f, false);
  updown->SetLevel(0.3f, false);
  updown->SetLevel(0.3f, false);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"tick", "rise", "fall"}))
      << "up and down sounds win; an unchanged level plays none";

  // Capturing starts before the items are made, because the complaints are logged while they are
  // set up.
  LogCapture log;
  // Without a param after the kind, the item's own name picks the panel file.
  auto* plain = Make<hom::HOMItemIndicator>("plain[indicator]");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(log.Contains("Indicator is not the correct type!!", MSG_BADDATA));
  plain->SetLevel(0.7f, false);
  // This record does have a ChangeSound, so the silence below comes from the missing gauge and not
  // from a missing sound.
  auto* none = Make<hom::HOMItemIndicator>("noisy[indicator:console]");
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->indicator, nullptr);
  EXPECT_TRUE(log.Contains("UI Panel console does not contain any widgets named 'indicator' !!", MSG_BADDATA));
  none->SetLevel(0.7f, false);
  EXPECT_EQ(Sounds().size(), 3u) << "no gauge, nothing set and nothing played";
}

TEST_F(WidgetItemTest, TheGaugeKindsReadAndWriteTheirOwnValues) {
  auto* set = Make<hom::HOMItemIndicatorSet>("panel_set[indicatorset:gauges]");
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->indicators.Count(), 3) << "the dial, the bar and the slider; the label is no gauge";
  EXPECT_EQ(std::string(set->indicators.GetNameAt(0)), "pressure") << "in the order found";
  // Asked for with a capital letter on purpose: gauge names match regardless of case.
  auto* dial = dynamic_cast<ui::UIDialWidget*>(set->FindGauge("Pressure"));
  auto* bar = dynamic_cast<ui::UIProgress*>(set->FindGauge("steam"));
  ASSERT_NE(dial, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(dial->GetValue(true), 0.5f) << "every gauge starts at StartProgress";
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.5f);
  EXPECT_TRUE(Sounds().empty());

  set->SetLevel("pressure", 0.8f, true);
  EXPECT_FLOAT_EQ(dial->GetValue(true), 0.8f);
  EXPECT_FLOAT_EQ(dial->GetValue(false), 0.8f) << "instant turns the needle there";
  // The bar goes from 0.5 to the clamped 0, which is a change and not instant, so it ticks. The
  // dial's instant change before it added no sound.
  set->SetLevel("steam", -0.5f, false);
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.0f) << "a bar clamps";
  EXPECT_EQ(Sounds(), std::vector<std::string>{"tick"});
  set->SetLevel("boiler", 0.9f, false);
  EXPECT_FLOAT_EQ(dial->GetValue(true), 0.8f) << "a name no gauge bears changes nothing";
  EXPECT_FLOAT_EQ(bar->GetProgress(false), 0.0f);
  set->SetLevel("", 0.1f, true);
  EXPECT_FLOAT_EQ(dial->GetValue(true), 0.1f) << "the empty name is the first gauge";

  auto* one = Make<hom::HOMItemIndicatorSet>("solo[indicatorset:one_gauge]");
  ASSERT_NE(one, nullptr);
  EXPECT_TRUE(one->single);
  // In the set of three, the unknown name "boiler" was ignored; with a single gauge, an unknown
  // name still reaches the needle.
  one->SetLevel("anything", 0.4f, true);
  EXPECT_FLOAT_EQ(static_cast<ui::UIDialWidget*>(one->FindGauge("needle"))->GetValue(true), 0.4f)
      << "a set of one answers every name";
}

}  // namespace

}  // namespace widget_item_test

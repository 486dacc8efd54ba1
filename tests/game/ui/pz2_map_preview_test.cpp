// The map preview's rules on a panel of plain widgets and a map without a
// room: which widgets it places, how the picture, plate and title follow the
// pointed-at area (cross-fade at once, a second's grace before emptying,
// the grace cancelled by coming back), the closed areas' picture and title,
// and a preview outliving its panel.

#include <algorithm>
#include <memory>
#include <string>

#include "game/ui/pz2_map_preview.h"
#include "hom/data/map_data.h"
#include "hom/progress/hom_map_obj.h"
#include "ui/ui_widget.h"

namespace {

using pz2::PZ2MapPreview;
using pz2::PZ2MapPreviewHelper;

class FakeMap : public hom::HOMMapObj {
 public:
  hom::HOMRoom* GetRoom() override { return nullptr; }
  hom::HOMRoom* LoadMap(hom::MapInfo*) override { return nullptr; }
  void GoToRoom(const std::string&) override {}
  bool IsAreaAvailable(hom::MapAreaInfo*) override { return true; }
  bool IsAreaNew(hom::MapAreaInfo*) override { return false; }
};

class MapPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hall.name = "hall";
    hall.preview.Parse("hall_preview", true);
    hall.previewLocked.Parse("hall_closed", true);
    study.name = "study";
    study.preview.Parse("study_preview", true);
    study.previewLocked.Parse("study_closed", true);
    panel = std::make_unique<ui::UIWidget>("MapScreen");
    for (const char* name : {"map_preview", "map_preview_frame", "map_preview_title"}) {
      ui::UIWidget* w = panel->AddChild(std::make_unique<ui::UIWidget>(name));
      w->SetSize({0.2f, 0.1f});
      w->SetColorPacked(0xFF336699u);
    }
    panel->FindChild("map_preview_title")->SetText("placeholder");
  }
  // Ticks in steps of at most a tenth of a second.
  void Run(float seconds) {
    while (seconds > 1e-6f) {
      const float dt = std::min(seconds, 0.1f);
      ASSERT_TRUE(preview->GetFrame()->Tick(dt));
      ASSERT_TRUE(preview->GetTitle()->Tick(dt));
      seconds -= dt;
    }
  }
  void Attach() {
    preview = std::make_unique<PZ2MapPreview>(&map);
    preview->Attach(panel.get());
    ASSERT_NE(preview->GetFrame(), nullptr);
    ASSERT_NE(preview->GetTitle(), nullptr);
  }

  hom::MapAreaInfo hall, study;
  FakeMap map;
  std::unique_ptr<ui::UIWidget> panel;
  std::unique_ptr<PZ2MapPreview> preview;
};

TEST_F(MapPreviewTest, AttachPlacesOneHelperUnderEachNamedWidgetAndReusesThemTheSecondTime) {
  ASSERT_NO_FATAL_FAILURE(Attach());
  ASSERT_NE(preview->GetImage(), nullptr);
  ui::UIWidget* image = panel->FindChild("map_preview");
  EXPECT_EQ(preview->GetImage()->GetName(), "MapPreviewHelper_Image");
  EXPECT_EQ(preview->GetImage()->GetParent(), image);
  EXPECT_EQ(preview->GetFrame()->GetName(), "MapPreviewHelper_Frame");
  EXPECT_EQ(preview->GetTitle()->GetName(), "MapPreviewHelper_Text");
  // The helper takes its widget's size and colour; the title's own text goes.
  EXPECT_FLOAT_EQ(preview->GetImage()->GetSize().x, 0.2f);
  EXPECT_EQ(preview->GetTitle()->GetColor(), 0xFF336699u);
  EXPECT_EQ(panel->FindChild("map_preview_title")->GetText(), "");
  EXPECT_EQ(preview->GetImage()->GetOwner(), &map);

  PZ2MapPreviewHelper* firstImage = preview->GetImage();
  preview->Attach(panel.get());
  EXPECT_EQ(preview->GetImage(), firstImage);
  EXPECT_EQ(image->GetChildCount(), 1);
  // A second preview on the same panel takes over the same widgets.
  PZ2MapPreview other(&map);
  other.Attach(panel.get());
  EXPECT_EQ(other.GetImage(), firstImage);
  EXPECT_EQ(image->GetChildCount(), 1);

  EXPECT_EQ(PZ2MapPreview::MakeWidget(image, "sparkle", nullptr), nullptr);
  EXPECT_EQ(image->GetChildCount(), 1);
}

TEST_F(MapPreviewTest, APanelWithoutAPlateGetsThePictureAndTheTitleOnly) {
  panel->RemoveChild(panel->FindChild("map_preview_frame"), true);
  PZ2MapPreview only(&map);
  only.Attach(panel.get());
  EXPECT_NE(only.GetImage(), nullptr);
  EXPECT_EQ(only.GetFrame(), nullptr);
  ASSERT_NE(only.GetTitle(), nullptr);
  only.SetArea(&hall, false);
  EXPECT_EQ(only.GetTitle()->GetPending(), "hall");
  EXPECT_EQ(only.GetImage()->GetPending(), "hall_preview");
}

TEST_F(MapPreviewTest, ANewAreaCrossFadesAtOnceAndLeavingKeepsItForASecond) {
  ASSERT_NO_FATAL_FAILURE(Attach());
  pz2::PZ2MapPreviewFrame* plate = preview->GetFrame();
  EXPECT_FLOAT_EQ(plate->GetAlpha(), 0.0f);

  preview->SetArea(&hall, false);
  ASSERT_NO_FATAL_FAILURE(Run(0.01f));
  EXPECT_TRUE(plate->IsFading());
  EXPECT_EQ(preview->GetTitle()->GetNext(), "hall");
  // The plate fades in with the fade's progress: sampled twice.
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_NEAR(plate->GetAlpha(), 0.4f, 0.01f);
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_NEAR(plate->GetAlpha(), 0.8f, 0.01f);
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_FALSE(plate->IsFading());
  EXPECT_EQ(preview->GetTitle()->GetCurrent(), "hall");
  EXPECT_FLOAT_EQ(plate->GetAlpha(), 1.0f);

  // A to B: at once, 0.25 s, the plate staying.
  preview->SetArea(&study, false);
  ASSERT_NO_FATAL_FAILURE(Run(0.01f));
  EXPECT_TRUE(preview->GetTitle()->IsFading());
  EXPECT_FLOAT_EQ(plate->GetAlpha(), 1.0f);
  ASSERT_NO_FATAL_FAILURE(Run(0.2f));
  EXPECT_TRUE(preview->GetTitle()->IsFading());
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_FALSE(preview->GetTitle()->IsFading());
  EXPECT_EQ(preview->GetTitle()->GetCurrent(), "study");

  // To nothing: the study stays the second's grace, then fades out.
  preview->SetArea(nullptr, false);
  EXPECT_EQ(preview->GetTitle()->GetPending(), "#");
  ASSERT_NO_FATAL_FAILURE(Run(0.95f));
  EXPECT_FALSE(plate->IsFading());
  EXPECT_FLOAT_EQ(plate->GetAlpha(), 1.0f);
  EXPECT_EQ(preview->GetTitle()->GetCurrent(), "study");
  // A second empty target does not start the grace over: the tick that
  // runs the grace out and the next, which starts the fade.
  preview->SetArea(nullptr, true);
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_FALSE(plate->IsFading());
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  ASSERT_TRUE(plate->IsFading());
  EXPECT_EQ(preview->GetTitle()->GetNext(), "");
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_NEAR(plate->GetAlpha(), 0.6f, 0.01f);
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_NEAR(plate->GetAlpha(), 0.2f, 0.01f);
  ASSERT_NO_FATAL_FAILURE(Run(0.1f));
  EXPECT_FALSE(plate->IsFading());
  EXPECT_EQ(preview->GetTitle()->GetCurrent(), "");
  EXPECT_FLOAT_EQ(plate->GetAlpha(), 0.0f);
}

TEST_F(MapPreviewTest, ComingBackWithinTheGraceCancelsTheFadeOut) {
  ASSERT_NO_FATAL_FAILURE(Attach());
  preview->SetArea(&hall, false);
  ASSERT_NO_FATAL_FAILURE(Run(0.5f));
  preview->SetArea(nullptr, false);
  ASSERT_NO_FATAL_FAILURE(Run(0.6f));
  preview->SetArea(&hall, false);
  EXPECT_EQ(preview->GetTitle()->GetPending(), "hall");
  // The plate never dims, however long the pointer stays.
  for (int i = 0; i < 20; ++i) {
    ASSERT_NO_FATAL_FAILURE(Run(0.1f));
    EXPECT_FLOAT_EQ(preview->GetFrame()->GetAlpha(), 1.0f) << i;
  }
  EXPECT_EQ(preview->GetTitle()->GetCurrent(), "hall");
  EXPECT_EQ(preview->GetFrame()->GetCurrent(), "hall");
}

TEST_F(MapPreviewTest, AValueBeginningWithTheNothingSignEmptiesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Attach());
  preview->SetArea(&hall, false);
  ASSERT_NO_FATAL_FAILURE(Run(0.5f));
  preview->GetFrame()->SetTarget("#hidden");
  preview->GetTitle()->SetTarget("#hidden");
  ASSERT_NO_FATAL_FAILURE(Run(0.01f));
  EXPECT_TRUE(preview->GetFrame()->IsFading());
  EXPECT_EQ(preview->GetFrame()->GetNext(), "");
  ASSERT_NO_FATAL_FAILURE(Run(0.3f));
  EXPECT_EQ(preview->GetTitle()->GetCurrent(), "");
  EXPECT_FLOAT_EQ(preview->GetFrame()->GetAlpha(), 0.0f);
}

TEST_F(MapPreviewTest, AClosedAreaShowsItsClosedPictureAndTheClosedTitle) {
  ASSERT_NO_FATAL_FAILURE(Attach());
  hom::MapAreaRecord open, closed;
  open.area = &hall;
  open.state = hom::MapAreaRecord::kCurrent;
  closed.area = &study;
  closed.state = hom::MapAreaRecord::kLocked;
  map.areas = {open, closed};
  struct Case {
    hom::MapAreaInfo* area;
    const char* picture;
    const char* title;
  };
  hom::MapAreaInfo stray;
  stray.name = "stray";
  stray.preview.Parse("stray_preview", true);
  stray.previewLocked.Parse("stray_closed", true);
  // An area the map does not list counts as open.
  for (const Case& c : {Case{&study, "study_closed", "MAP_LOCKED_TITLE"}, Case{&hall, "hall_preview", "hall"},
                        Case{&stray, "stray_preview", "stray"}}) {
    preview->SetArea(c.area, false);
    EXPECT_EQ(preview->GetImage()->GetPending(), c.picture) << c.area->name;
    EXPECT_EQ(preview->GetTitle()->GetPending(), c.title) << c.area->name;
    // The plate goes by the area's name whatever its state.
    EXPECT_EQ(preview->GetFrame()->GetPending(), c.area->name);
  }
}

TEST_F(MapPreviewTest, DetachClearsTheOwnerAndAPreviewOutlivesItsPanel) {
  ASSERT_NO_FATAL_FAILURE(Attach());
  PZ2MapPreviewHelper* title = preview->GetTitle();
  preview->Detach();
  EXPECT_EQ(title->GetOwner(), nullptr);
  EXPECT_EQ(preview->GetTitle(), nullptr);
  // Nothing is reached through the forgotten widgets.
  preview->SetArea(&hall, false);
  EXPECT_EQ(title->GetPending(), "");

  preview->Attach(panel.get());
  EXPECT_EQ(preview->GetTitle(), title);
  EXPECT_EQ(title->GetOwner(), &map);
  panel.reset();
  EXPECT_EQ(preview->GetTitle(), nullptr);
  EXPECT_EQ(preview->GetImage(), nullptr);
  preview->SetArea(nullptr, false);
  preview.reset();
}

}  // namespace

// A scroll list of item plates, laid out by a panel file as the game's are,
// through the real OpenGL path, headless: ten rows of the sample's plate
// image with their names, the
// list scrolled a third of the way so that rows are cut at both edges, drawn
// on a 683 x 384 screen and compared with the picture it must give. Set
// PZ_UPDATE_GOLDEN=1 to write the picture anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/input_mouse.h"
#include "gfx/golden_picture.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui_fixture.h"

namespace scroll_list_golden_test {

using Picture = gfx_test::Picture;

constexpr int32_t kWidth = 683;
constexpr int32_t kHeight = 384;
// The list's part of the screen: x 0.012..0.122, y 0.46..0.80, with a margin.
constexpr int32_t kLeft = 4, kTop = 172, kCropWidth = 84, kCropHeight = 140;
constexpr uint32_t kGround = 0xFF1C3A5Eu;
const char* const kNames[] = {"Lantern", "Compass", "Old key", "Feather", "Pocket watch",
                              "Map",     "Candle",  "Coin",    "Shell",   "Spyglass"};

const std::filesystem::path kGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/scroll_list.png";


bool Near(uint32_t got, uint32_t want, int tolerance = 8) { return gfx_test::ColourNear(got, want, tolerance); }

void Fill(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* /*user*/) {
  cell->SetText(kNames[reinterpret_cast<intptr_t>(data)]);
}

class ScrollListGoldenTest : public ui_test::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    const std::filesystem::path data = PZ_SOURCE_DATA;
    std::filesystem::create_directories("ui");
    std::filesystem::copy_file(std::filesystem::path(PZ_TEST_SOURCE) / "ui/fixtures/plate_list.ui", "ui/plates.ui",
                               std::filesystem::copy_options::overwrite_existing);
    for (const char* name : {"ui_img/loadingsprites.lua", "ui_img/bar.png", "ui_img/button_off.png",
                             "ui_img/button_over.png", "ui_img/button_down.png", "ui_img/lamp_glow.png"}) {
      std::filesystem::create_directories(std::filesystem::path(name).parent_path());
      std::filesystem::copy_file(data / name, name, std::filesystem::copy_options::overwrite_existing);
    }
    ResetUI();
  }
  void TearDown() override {
    ResetUI();
    FontTest::TearDown();
  }
  // The sample's list filled with ten rows and scrolled a third of the way,
  // so that rows are cut at both edges.
  void ShowScrolledList(ui::UIScrollList*& list) {
    Graphics::SetFontFactory(&DX9FreetypeFont::Create);
    FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 12, 500, false, 0);
    ASSERT_TRUE(ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true));
    ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/plates.ui");
    ASSERT_NE(panel, nullptr);
    list = static_cast<ui::UIScrollList*>(panel->FindChildOfKind("Items", ui::UIWidget::kKindScrollList));
    ASSERT_NE(list, nullptr);
    list->SetCallback(ui::UIScrollList::kNotifyFill, &Fill, nullptr);
    for (intptr_t i = 0; i < 10; ++i) list->AddItem(reinterpret_cast<void*>(i));
    ui::UIManager::Instance().Tick(0.0f);
    list->ScrollToY(0.3f, true);
    ui::UIManager::Instance().Tick(0.0f);
  }
  static void ResetUI() {
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    input::Mouse::Instance().ResetState();
  }
  gfx_test::WorkingFolder folder_;
};

TEST_F(ScrollListGoldenTest, AListOfItemPlatesCutAtBothEdges) {
  ui::UIScrollList* list = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowScrolledList(list));
  const Picture screen = DrawFrame(kGround, [&] {
    graphics_->SetFiltering(true);
    ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
  });
  ASSERT_EQ(screen.size(), static_cast<size_t>(kWidth) * kHeight);
  auto at = [&](int32_t x, int32_t y) { return screen[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF; };
  // Plates inside the list, the ground outside it, above and below.
  EXPECT_TRUE(Near(at(12, 250), 0x8C4A2Au) || Near(at(12, 240), 0x8C4A2Au)) << "a plate";
  EXPECT_TRUE(Near(at(40, 170), kGround & 0xFFFFFF)) << "above the list: cut off";
  EXPECT_TRUE(Near(at(40, 312), kGround & 0xFFFFFF)) << "below the list: cut off";

  Picture got(static_cast<size_t>(kCropWidth) * kCropHeight);
  for (int32_t y = 0; y < kCropHeight; ++y)
    std::memcpy(&got[static_cast<size_t>(y) * kCropWidth], &screen[static_cast<size_t>(kTop + y) * kWidth + kLeft],
                kCropWidth * 4);
  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfx_test::WritePicture(kGolden, kCropWidth, kCropHeight, got));
    GTEST_SUCCEED() << "wrote " << kGolden;
    return;
  }
  Picture want;
  ASSERT_TRUE(gfx_test::ReadPicture(kGolden, kCropWidth, kCropHeight, want))
      << "missing golden picture " << kGolden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kCropWidth, 12));
}

// A row cut by the list's edge is shown through its render cache; a tick
// draws that cache again only when the row's picture changed, and the screen
// then shows the change.
TEST_F(ScrollListGoldenTest, ACutRowsCacheIsDrawnAgainExactlyWhenItsPictureChanges) {
  ui::UIScrollList* list = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowScrolledList(list));
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIScrollList::CELL_DATA* cut = nullptr;
  for (ui::UIScrollList::CELL_DATA* c : list->GetCells())
    if (c->inUse && c->widget->IsCacheEnabled() && c->clipMin.y > 0.0f) cut = c;
  ASSERT_NE(cut, nullptr) << "no row cut at the top";
  ui::UIWidget* row = cut->widget;
  ASSERT_GE(row->GetCacheRenderCount(), 1);
  auto frame = [&] {
    return DrawFrame(kGround, [&] {
      graphics_->SetFiltering(true);
      manager.Render({0.0f, 0.0f}, 1.0f);
    });
  };
  // The cut row's shown part on the 683 x 384 screen.
  const int32_t top = static_cast<int32_t>(list->GetPosition().y * kHeight) + 1;
  const int32_t left = static_cast<int32_t>(row->GetPosition().x * kWidth) + 1;
  const int32_t right = static_cast<int32_t>((row->GetPosition().x + row->GetSize().x) * kWidth) - 1;
  const int32_t bottom = static_cast<int32_t>((row->GetPosition().y + row->GetSize().y) * kHeight) - 1;
  ASSERT_LT(top, bottom);
  auto rowPixels = [&](const Picture& p) {
    Picture out;
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = left; x < right; ++x) out.push_back(p[static_cast<size_t>(y) * kWidth + x]);
    return out;
  };
  const Picture before = rowPixels(frame());

  ui::UIWidget* badge = nullptr;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool drawnAgain;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"filled again with the same text", [&] { list->RefreshItem(list->IndexOfData(cut->item->data)); }, false},
      {"new text", [&] { row->SetText("Changed"); }, true},
      {"the same text again", [&] { row->SetText("Changed"); }, false},
      {"new colour", [&] { row->SetColorPacked(0xFF808080u); }, true},
      {"a child added",
       [&] {
         badge = new ui::UIWidget(nullptr, "Badge");
         badge->SetSize({0.02f, 0.02f});
         badge->SetText("7");
         row->AddChild(badge);
       },
       true},
      {"the child's text", [&] { badge->SetText("8"); }, true},
      {"the child hidden", [&] { badge->SetVisible(false); }, true},
      {"the cache given back", [&] { row->ReleaseCache(true); }, true},
  };
  for (const Case& c : cases) {
    const int32_t renders = row->GetCacheRenderCount();
    c.change();
    manager.Tick(0.0f);
    ASSERT_TRUE(row->IsCacheEnabled()) << c.what;
    EXPECT_EQ(row->GetCacheRenderCount() - renders, c.drawnAgain ? 1 : 0) << c.what;
  }
  // The screen shows the row as it is now, not as it was cached.
  const Picture after = rowPixels(frame());
  size_t differing = 0;
  for (size_t i = 0; i < before.size(); ++i) differing += Near(before[i], after[i]) ? 0 : 1;
  EXPECT_GT(differing, before.size() / 4) << "the cut row still shows its old picture";
}

}  // namespace scroll_list_golden_test

// The editor brush base as the shell drives it, and the drops brush in the
// background-scene editor: its kinds from "infos/vfx_drops.lua", its three
// steps, layers and right click, and a scene with committed drops written
// and read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim_fixture.h"
#include "app/input_keyboard.h"
#include "common/log_capture.h"
#include "editor/bg_editor.h"
#include "editor/vfx_drop_brush.h"
#include "vfx/bg_drop_fx.h"

namespace {

using anim_test::ExpectVec;
using anim_test::WriteFile;
using math::Vec2;

// Records what the shell calls.
struct RecordingBrush : editor::EditorBrush {
  // The log is borrowed, not owned, so the vector must outlive the brush.
  explicit RecordingBrush(editor::EditorMain* owner, std::vector<std::string>* log) : EditorBrush(owner), calls(log) {}
  void Render(const Vec2&, float) override { calls->push_back("render"); }
  void OnLeftRight(int32_t step) override { calls->push_back("leftright " + std::to_string(step)); }
  // Setting finished only marks the brush: the shell still holds it until its next Tick.
  void OnRelease() override {
    calls->push_back("release");
    finished = true;
  }
  std::vector<std::string>* calls;
};

TEST(EditorBrushTest, TheBaseClampsStrengthStepsAsLeftRightAndMapsThePointer) {
  // Declared before the shell so that it is destroyed after it, and a brush still held by the
  // shell never has a dangling log.
  std::vector<std::string> calls;
  editor::EditorMain shell;
  auto* brush = new RecordingBrush(&shell, &calls);
  // Both ends of the range are passed on purpose: the first step stops at 1, and from there 1 -
  // 1.5 = -0.5 stops at 0.
  brush->AdjustStrength(0.5f);
  EXPECT_FLOAT_EQ(brush->strength, 1.0f);
  brush->AdjustStrength(-1.5f);
  EXPECT_FLOAT_EQ(brush->strength, 0.0f);
  brush->OnStep(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"leftright 3"}));
  shell.SetBrush(brush);
  // Render hands the shell the view offset and the zoom, which the pointer mapping below needs:
  // 0.5 / 2 + 0.1 = 0.35 across and 0.5 / 2 + 0 = 0.25 down.
  shell.Render({0.1f, 0.0f}, 2.0f);
  shell.OnMouseMove(shell.GetMousePosition(), {0.5f, 0.5f});
  ExpectVec(brush->GetMouseWorldPos(), 0.35f, 0.25f);
  ExpectVec(brush->GetViewOffset(), 0.1f, 0.0f);
  // The wheel gives five steps a notch.
  shell.OnMouseWheel(-1);
  // Only the last entry is compared, because the log still holds the earlier calls.
  EXPECT_EQ(calls.back(), "leftright -5");
  // A brush that finishes on its release is dropped on the next frame and
  // never drawn again.
  shell.OnMouseUp(editor::EditorMain::kLeftButton, {0.5f, 0.5f});
  EXPECT_EQ(shell.GetBrush(), brush) << "kept until the frame";
  shell.Tick(0.016f);
  // The brush pointer is not followed after this frame; only the shell is asked.
  EXPECT_EQ(shell.GetBrush(), nullptr);
  // Emptied first, so that any entry found after the next Render must come from that Render.
  calls.clear();
  shell.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(calls.empty());
}

class DropBrushTest : public anim_test::AnimTest {
 protected:
  // The collection file has to be written before the brush is made, because the brush loads it in
  // its constructor. Of its four entries the plain string is no kind, which leaves three, and only
  // the first names a sprite.
  void SetUp() override {
    AnimTest::SetUp();
    vfx::RegisterBackgroundKinds();
    WriteFile("drop.png", anim_test::PngBytes(16, 16, 0xFF3080F0u));
    WriteFile("infos/vfx_drops.lua",
              "VFXDropCollection = { { VFXName = 'one', DropSprite = 'drop.png' }, 'skipped',"
              "  { VFXName = 'two', Frequency = 2 }, { VFXName = 'three', Acceleration = 3 } }");
    editor_ = std::make_unique<background::BGEditor>(scene_);
    // The tests start with the pointer here; the layer test relies on it when it commits an
    // element without moving first.
    editor_->OnMouseMove(editor_->GetMousePosition(), {0.2f, 0.3f});
    brush_ = new editor::VFXDropBrush(*editor_);
    editor_->SetBrush(brush_);
  }
  // The keyboard is one instance shared by all tests, so a key left down would change how the next
  // test's moves are read. The editor was built on scene_ and goes before the scene is emptied.
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    editor_.reset();
    // Placed drops hold sprites of the resource manager the base tears down.
    scene_.ClearContents();
    AnimTest::TearDown();
  }

  background::BGScene scene_;
  std::unique_ptr<background::BGEditor> editor_;
  // A plain view of the brush handed to the editor; the fixture never deletes it.
  editor::VFXDropBrush* brush_ = nullptr;
};

TEST_F(DropBrushTest, TheWheelGoesThroughTheKindsOfTheCollection) {
  ASSERT_EQ(brush_->GetTemplateCount(), 3u) << "entries that are not tables are skipped";
  ASSERT_TRUE(brush_->GetPreview());
  EXPECT_EQ(brush_->GetPreview()->drops.name, "one");
  EXPECT_EQ(scene_.GetFrontList().size(), 1u) << "the preview stands in the scene";
  brush_->OnWheel(-1);
  EXPECT_EQ(brush_->GetPreview()->drops.name, "three") << "backward from the first: the last";
  brush_->OnWheel(1);
  EXPECT_EQ(brush_->GetPreview()->drops.name, "one") << "forward from the last: the first";
  editor_->OnMouseWheel(1);
  // A notch counts as a single step here. Five steps over three kinds, as the base brush gets,
  // would lead from the first kind to "three" (5 mod 3 = 2).
  EXPECT_EQ(brush_->GetPreview()->drops.name, "two");
  EXPECT_EQ(scene_.GetFrontList().size(), 1u) << "one preview at a time";
}

TEST_F(DropBrushTest, ThreeReleasesPlaceTheOriginTheDestinationAndTheParameters) {
  EXPECT_EQ(brush_->helpText, "Place Drop Origin");
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.4f, 0.2f});
  ExpectVec(brush_->origin, 0.4f, 0.2f);
  // While the origin is being placed the destination follows it sideways, so x is 0.4 for both.
  ExpectVec(brush_->destination, 0.4f, 0.3f);
  editor_->OnMouseUp(0, {0.4f, 0.2f});
  EXPECT_EQ(brush_->GetStep(), 1);
  EXPECT_EQ(brush_->helpText, "Place Destination");
  // Shift keeps the line level when it leans more sideways than down.
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  // From the origin (0.4, 0.2) the pointer is 0.2 to the side but only 0.05 down, so Shift
  // replaces y = 0.25 by the origin's 0.2.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.6f, 0.25f});
  ExpectVec(brush_->destination, 0.6f, 0.2f);
  input::Keyboard::Instance().ResetState();
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.4f, 0.7f});
  ExpectVec(brush_->destination, 0.4f, 0.7f);
  editor_->OnMouseUp(0, {0.4f, 0.7f});
  EXPECT_EQ(brush_->GetStep(), 2);
  EXPECT_EQ(brush_->helpText, "Set Parameters; [CTRL] Accelerate Frequency [SHIFT] Accelerate Gravity");
  // In the last step the pointer no longer moves a point but sets two numbers: ten times x gives
  // 0.3 * 10 = 3, and y is the gravity as it stands.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.4f});
  EXPECT_FLOAT_EQ(brush_->frequency, 3.0f);
  EXPECT_FLOAT_EQ(brush_->gravity, 0.4f);
  input::Keyboard::Instance().OnKeyDown(editor::keys::kCtrl);
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.4f});
  // The value ends up as the period of the drops, so Ctrl speeds them up by making it ten times
  // smaller: 0.3 instead of 3.
  EXPECT_FLOAT_EQ(brush_->frequency, 0.3f);
  input::Keyboard::Instance().ResetState();
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.4f});
  // Shift works the other way round from Ctrl and multiplies: 0.4 * 10 = 4.
  EXPECT_FLOAT_EQ(brush_->gravity, 4.0f);
  input::Keyboard::Instance().ResetState();
  // Moving again without keys brings back the plain values before the element is examined.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.4f});
  // Kept from before the commit, to tell the placed element from the preview that follows it.
  background::BGDropFX* placed = brush_->GetPreview();
  EXPECT_FLOAT_EQ(placed->drops.period, 3.0f);
  // A pointer at x <= 0 gives no period: the drops keep the last one.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.0f, 0.4f});
  EXPECT_FLOAT_EQ(placed->drops.period, 3.0f);
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.4f});
  // The element's box is the drops' box.
  ExpectVec(placed->position, 0.4f - 8.0f / 800, 0.2f - 8.0f / 600);
  // The 16 pixel sprite is measured on an 800 x 600 screen. The box starts half a sprite before
  // the origin and ends half a sprite past the destination, so its height is 0.7 - 0.2 = 0.5 plus
  // one sprite.
  ExpectVec(placed->size, 16.0f / 800, 0.5f + 16.0f / 600);
  editor_->OnMouseUp(0, {0.3f, 0.4f});
  EXPECT_NE(brush_->GetPreview(), placed) << "committed; a new preview of the same kind";
  EXPECT_EQ(brush_->GetPreview()->drops.name, "one");
  EXPECT_EQ(brush_->GetStep(), 0);
  EXPECT_EQ(scene_.GetFrontList().size(), 2u);
}

TEST_F(DropBrushTest, LayerStepsMoveThePreviewBetweenTheListsAndARightClickDeletesUnderThePointer) {
  brush_->layer = 0.5f;
  // A step of zero runs the layer handling with the value just written and leaves it at 0.5.
  brush_->OnUpDown(0);
  EXPECT_EQ(scene_.GetFrontList().size(), 1u);
  editor_->OnKeyRepeat(editor::keys::kUp);
  // Up takes 1 off the layer, and the sign picks the list: 0.5 - 1 = -0.5 is negative and belongs
  // to the back list.
  EXPECT_FLOAT_EQ(brush_->layer, -0.5f);
  EXPECT_EQ(scene_.GetFrontList().size(), 0u);
  ASSERT_EQ(scene_.GetBackList().size(), 1u) << "below the game board";
  editor_->OnKeyRepeat(editor::keys::kPageDown);
  // Page Down adds 10, so -0.5 becomes 9.5 and the preview returns to the front list, where the
  // counts below expect it.
  EXPECT_FLOAT_EQ(brush_->layer, 9.5f);
  // Commit one element at (0.2, 0.3), then delete it by a right click; the
  // preview itself is never deleted.
  for (int i = 0; i < 3; ++i) editor_->OnMouseUp(0, {0.2f, 0.3f});
  ASSERT_EQ(scene_.GetFrontList().size(), 2u);
  EXPECT_TRUE(editor_->OnMouseUp(editor::EditorMain::kRightButton, {0.2f, 0.32f}));
  EXPECT_EQ(scene_.GetFrontList().size(), 1u);
  // The count alone would not tell which of the two elements was deleted, so the survivor is
  // compared by address.
  EXPECT_EQ(scene_.GetFrontList()[0].get(), brush_->GetPreview());
  // The result says whether something was deleted; nothing lies under this point.
  EXPECT_FALSE(editor_->OnMouseUp(editor::EditorMain::kRightButton, {0.9f, 0.9f}));
}

TEST_F(DropBrushTest, ASceneWithCommittedDropsIsWrittenAndReadBackEqual) {
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.25f, 0.1f});
  editor_->OnMouseUp(0, {0.25f, 0.1f});
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.25f, 0.6f});
  editor_->OnMouseUp(0, {0.25f, 0.6f});
  // Gives a period of 0.05 * 10 = 0.5 and a gravity of 0.8.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.05f, 0.8f});
  editor_->OnMouseUp(0, {0.05f, 0.8f});
  editor_->SetBrush(nullptr);  // the preview goes; the committed element stays
  ASSERT_EQ(scene_.GetFrontList().size(), 1u);
  ASSERT_TRUE(scene_.Save("drops_scene.lua"));
  const std::string text = anim_test::ReadFile("drops_scene.lua");
  EXPECT_LT(text.find("ID = "), text.find("VFXName = \"one\"")) << "the base keys, then the drop keys:\n" << text;
  // A local, so its drops release their sprites at the end of the test body, before TearDown
  // closes the resource manager.
  background::BGScene back;
  ASSERT_TRUE(back.Load("drops_scene.lua"));
  ASSERT_EQ(back.GetFrontList().size(), 1u);
  auto* a = dynamic_cast<background::BGDropFX*>(scene_.GetFrontList()[0].get());
  auto* b = dynamic_cast<background::BGDropFX*>(back.GetFrontList()[0].get());
  // Both casts give null for an element of another type, so this must stop the test before the
  // fields are read.
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->kind, background::kKindCustom);
  EXPECT_EQ(b->drops.name, a->drops.name);
  EXPECT_EQ(b->drops.dropSprite.GetImageName(), "drop.png");
  ExpectVec(b->drops.from, a->drops.from.x, a->drops.from.y);
  ExpectVec(b->drops.to, a->drops.to.x, a->drops.to.y);
  EXPECT_FLOAT_EQ(b->drops.period, a->drops.period);
  EXPECT_FLOAT_EQ(b->drops.acceleration, a->drops.acceleration);
  ExpectVec(b->position, a->position.x, a->position.y);
  ExpectVec(b->size, a->size.x, a->size.y);
  EXPECT_FLOAT_EQ(b->sort, a->sort);
  // Writing the loaded scene again compares the whole text, including keys that the checks above
  // do not name.
  ASSERT_TRUE(back.Save("again.lua"));
  EXPECT_EQ(anim_test::ReadFile("again.lua"), text);
}

TEST_F(DropBrushTest, AMissingCollectionIsLoggedAndTheBrushPlacesNothing) {
  // Outside the scene editor a brush has no scene and places nothing.
  editor::EditorMain plain;
  editor::VFXDropBrush outside(plain);
  EXPECT_EQ(outside.GetTemplateCount(), 3u);
  EXPECT_EQ(outside.GetPreview(), nullptr);
  EXPECT_FALSE(outside.OnRightClick({0.5f, 0.5f}));
  testing_util::LogCapture log;
  // Removed only now, because the brush above had to find the file to count its three kinds.
  std::filesystem::remove("infos/vfx_drops.lua");
  editor::VFXDropBrush empty(*editor_);
  EXPECT_TRUE(log.Contains("Unable to load VFXDrop collection infos/vfx_drops.lua!", MSG_ERROR));
  EXPECT_EQ(empty.GetPreview(), nullptr);
  // With no kinds there is nothing to wrap round to, and the wheel has to leave the preview null.
  empty.OnWheel(1);
  EXPECT_EQ(empty.GetPreview(), nullptr);
}

TEST_F(DropBrushTest, TheDropsKeyMakesTheBrushOnceTheEditorFrameworkIsPluggedIn) {
  background::BGEditor::Install();
  // SetUp registered the kinds before Install ran, so they are registered again for the entry to
  // carry a brush creator.
  vfx::RegisterBackgroundKinds();
  editor::EditorMain shell;
  const CustomComponentFactory::CreateComponentData* drops = CustomComponentFactory::Instance().Find("VFXDrop");
  ASSERT_TRUE(drops && drops->brushCreator);
  // The creator returns a bare pointer and the caller takes ownership.
  std::unique_ptr<editor::EditorBrush> made(drops->brushCreator(*editor_));
  EXPECT_TRUE(dynamic_cast<editor::VFXDropBrush*>(made.get()));
  // Both makers are static and outlive the test, so they are cleared for the tests that follow.
  vfx::SetDropBrushMaker(nullptr);
  background::BGScene::SetEditorMaker(nullptr);
}

}  // namespace

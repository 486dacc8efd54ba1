// The particle-system editor over a live system: opening without one, its
// save and load through the scene adapter, its keys and info text, the
// cutscene effect's hand-back, and the eight brushes.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_force.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/input_keyboard.h"
#include "core/screen_metrics.h"
#include "cutscene/vfx_effects.h"
#include "editor/part_editor.h"
#include "platform/gfx/recording_device.h"

namespace {

using anim_test::WriteFile;
using math::Vec2;
using part2d::PartEditor;
namespace keys = editor::keys;

// This changes only the shared keyboard state that brushes and shortcuts read as held keys. A
// command itself needs the editor's own OnKeyDown. Each press needs its release, or a later Tick
// would still see the key held.
void HoldPartKey(int32_t key, bool down) {
  if (down) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(key));
  else input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(key));
}

// GenRate is seconds per particle, so 0.3 means about 3.33 a second, which the info text shows as
// 3. The capacities 20 and 10 differ so that a test can tell which group it is looking at.
constexpr const char* kPartTwoGroups =
    "Part2D = { { Image = 'p.png', MaxC = 20, GenRate = 0.3, Lifespan = { 0.5, 1.0 } },"
    "           { Image = 'p.png', MaxC = 10 } }";

class PartEditorTest : public anim_test::AnimTest {
 protected:
  // The keyboard outlives each test, so it is cleared before the editor exists, in case an earlier
  // test stopped between a press and its release.
  void SetUp() override {
    AnimTest::SetUp();
    input::Keyboard::Instance().ResetState();
    // The override is set before the editor is built and cleared after it is destroyed, so the
    // editor never lives without it.
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    editor_ = std::make_unique<PartEditor>();
    // With no scroll and a scale of 1, pointer coordinates compare directly with system positions.
    // The expected offsets below are plain differences, such as 0.6 - 0.5 = 0.1.
    editor_->SetView({0.0f, 0.0f}, 1.0f);
  }
  // The order mirrors SetUp: the editor goes while the snapshot folder and the base fixture's
  // set-up are still in place.
  void TearDown() override {
    input::Keyboard::Instance().ResetState();
    editor_.reset();
    editor::EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  // The editor's last known position serves as the starting point, so successive moves form one
  // continuous path.
  void Move(float x, float y) { editor_->OnMouseMove(editor_->GetMousePosition(), {x, y}); }
  // The move comes first because brushes take the pointer from the editor as well as from the
  // button events; both then agree on the point.
  void Click(float x, float y, int32_t button = editor::EditorMain::kLeftButton) {
    Move(x, y);
    editor_->OnMouseDown(button, {x, y});
    editor_->OnMouseUp(button, {x, y});
  }
  // Ctrl and a release with the group brush: a group where the pointer is.
  part2d::Part2DGroup* MakeGroup(float x, float y) {
    // Choosing the brush replaces whichever was active, and it stays selected afterwards, so a
    // test can fetch it with GetBrush. The returned group belongs to the editor's system and is
    // valid only until it is deleted or the system is replaced.
    editor_->OnKeyDown('1');
    // Ctrl has to be down through the release of the button, since that is when the group is made.
    // Without it a click picks an existing group instead.
    HoldPartKey(keys::kCtrl, true);
    Click(x, y);
    HoldPartKey(keys::kCtrl, false);
    return editor_->GetGroup();
  }

  // Held by pointer so that SetUp and TearDown decide its lifetime, not the fixture's constructor
  // and destructor.
  std::unique_ptr<PartEditor> editor_;
};

// Covers the editor's starting state: a system of its own in the middle of the view, with no
// groups. The scene adapter's Save must return false and leave no file, then succeed as soon as
// one group exists.
TEST_F(PartEditorTest, WithoutASystemItStartsAnEmptyOneAndSavesNothingUntilAGroupExists) {
  ASSERT_NE(editor_->GetSystem(), nullptr);
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 0);
  EXPECT_EQ(editor_->GetSystem()->position.x, 0.5f);
  EXPECT_EQ(editor_->GetSystem()->position.y, 0.5f);
  EXPECT_EQ(editor_->GetLevelName(), "p2d");
  EXPECT_EQ(editor_->GetDefaultExtension(), "p2d");
  EXPECT_EQ(editor_->GetBrushCount(), 8u);
  editor::GameBase& scene = *editor_->GetTarget();
  EXPECT_FALSE(scene.Save("empty.p2d")) << "no group: nothing written, and it says so";
  EXPECT_FALSE(std::filesystem::exists("empty.p2d"));

  part2d::Part2DGroup* group = MakeGroup(0.6f, 0.4f);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetCapacity(), 100);
  EXPECT_EQ(group->GetImageName(), part2d::GroupBrush::kDefaultImage);
  // The offset is relative to the system, not the screen: the pointer at (0.6, 0.4) less the
  // system's (0.5, 0.5) gives (0.1, -0.1).
  EXPECT_NEAR(group->offset.x, 0.1f, 1e-5f);
  EXPECT_NEAR(group->offset.y, -0.1f, 1e-5f);
  EXPECT_TRUE(scene.Save("one.p2d"));
  // Reading the file into a separate system shows that the save holds a usable group, not just
  // that a file appeared.
  part2d::Part2DSystem back;
  ASSERT_TRUE(back.Load("one.p2d"));
  EXPECT_EQ(back.GetGroupCount(), 1);
}

// A load must succeed in full before the old system is given up. Two failures are tried, a
// readable file with no groups and a missing file, and both must leave the system where it was.
TEST_F(PartEditorTest, LoadingReplacesTheSystemButAFileWithoutGroupsKeepsTheOld) {
  part2d::Part2DGroup* group = MakeGroup(0.5f, 0.5f);
  part2d::Part2DSystem* old = editor_->GetSystem();
  WriteFile("none.p2d", "Part2D = { }");
  editor::GameBase& scene = *editor_->GetTarget();
  // An empty Part2D table is valid for Part2DSystem::Load itself; it is the editor that refuses a
  // result without groups.
  EXPECT_FALSE(scene.Load("none.p2d"));
  EXPECT_EQ(editor_->GetSystem(), old);
  EXPECT_EQ(editor_->GetGroup(), group) << "the current group stays";
  EXPECT_FALSE(editor_->LoadSystem("missing.p2d"));
  EXPECT_EQ(editor_->GetSystem(), old);

  WriteFile("two.p2d", kPartTwoGroups);
  EXPECT_TRUE(editor_->LoadSystem("two.p2d"));
  // The old pointer is compared as an address only; it must not be dereferenced once a load has
  // succeeded.
  EXPECT_NE(editor_->GetSystem(), old);
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 2);
  // The current group belonged to the replaced system, so it has to be cleared along with it.
  EXPECT_EQ(editor_->GetGroup(), nullptr);
  EXPECT_EQ(editor_->GetEmitter()->system, editor_->GetSystem()) << "a new emitter for the new system";
  EXPECT_EQ(editor_->GetSystem()->position.x, 0.5f);
}

// Shortcuts act on the current group or on the whole system. The test first shows them harmless
// without a group, then picks one and checks each effect in turn.
TEST_F(PartEditorTest, KeysFlipCentreAndToggleAndTheInfoTextShowsPartsASecond) {
  WriteFile("two.p2d", kPartTwoGroups);
  ASSERT_TRUE(editor_->LoadSystem("two.p2d"));
  // A, R and S without a current group change nothing.
  editor_->OnKeyDown(PartEditor::kA);
  EXPECT_EQ(editor_->InfoText(), "");
  editor_->OnKeyDown('1');
  // No Ctrl here, so the click selects. Neither group in the file has an Offset, so both lie at
  // the system's centre under the pointer, and the order in the system decides.
  Click(0.5f, 0.5f);
  part2d::Part2DGroup* group = editor_->GetGroup();
  ASSERT_EQ(group, editor_->GetSystem()->GetGroup(0)) << "the first group hit wins";
  // Remembered before the key so that the check holds whatever value the file's default gives.
  const bool additive = group->additive;
  editor_->OnKeyDown(PartEditor::kA);
  EXPECT_NE(group->additive, additive);
  const std::string info = editor_->InfoText();
  EXPECT_NE(info.find("Parts / second\t\t: 3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Max PartC\t\t\t: 20\n"), std::string::npos);
  EXPECT_NE(info.find("(0.50 to 1.00)"), std::string::npos);

  // The same key has two meanings, told apart by the held Shift: with it the system is mirrored,
  // without it the forced centring is switched. Shift must therefore be released before the second
  // press.
  HoldPartKey(keys::kShift, true);
  editor_->OnKeyDown(PartEditor::kF);
  HoldPartKey(keys::kShift, false);
  EXPECT_TRUE(editor_->GetSystem()->mirrored);
  EXPECT_FALSE(editor_->AreGroupsCentred()) << "Shift+F flips only";
  editor_->OnKeyDown(PartEditor::kF);
  EXPECT_TRUE(editor_->AreGroupsCentred());
  EXPECT_NE(editor_->InfoText().find("Forcing groups centered"), std::string::npos);
  // Centring is enforced on every tick, not only when switched on, so an offset written by hand
  // afterwards lasts until the next Tick.
  group->offset = {0.2f, 0.1f};
  editor_->Tick(0.01f);
  EXPECT_EQ(group->offset.x, 0.0f) << "centred groups go back to the system's centre";
  // Tab steps through three emitter modes and wraps, so mode 2 is followed by 0. Starting from the
  // mode read here keeps the check free of the initial one.
  const int32_t mode = editor_->GetEmitter()->mode;
  editor_->OnKeyDown(PartEditor::kTab);
  EXPECT_EQ(editor_->GetEmitter()->mode, (mode + 1) % 3);
}

// The editor borrows the effect's system and emitter while it is open. Closing it must return the
// very same objects, still linked to each other, or the effect would lose its particles or emit
// into the wrong system.
TEST_F(PartEditorTest, TheEffectsEditorHandsItsSystemAndEmitterBack) {
  part2d::PartEditor::Install();
  cutscene::VFXP2D effect;
  WriteFile("fx.lua", kPartTwoGroups);
  ASSERT_TRUE(effect.Load("fx.lua"));
  // The raw addresses are taken before the editor opens, because the effect's own pointers may
  // change hands while it is editing.
  part2d::Part2DSystem* system = effect.system.get();
  part2d::Part2DEmitter* emitter = effect.emitter.get();
  effect.ToggleEditor();
  ASSERT_TRUE(effect.IsEditing());
  EXPECT_EQ(effect.editor->GetSystem(), system) << "the editor works on the effect's own system";
  // A system the editor creates or loads itself is placed at 0.5, but a borrowed one must keep its
  // own position.
  EXPECT_EQ(system->position.x, 0.0f) << "it stays where the effect draws it";
  effect.Tick(0.1f, false);
  effect.ToggleEditor();
  EXPECT_FALSE(effect.IsEditing());
  EXPECT_EQ(effect.system.get(), system);
  EXPECT_EQ(effect.emitter.get(), emitter);
  EXPECT_EQ(effect.emitter->system, system);
  // The maker is global and would otherwise stay set for later tests.
  cutscene::SetParticleEditorMaker(nullptr);
}

// Drives the brush's own Tick and OnRightClick directly, so that held keys change the capacity by
// known amounts of time.
TEST_F(PartEditorTest, TheGroupBrushCountsParticlesWithinItsBoundsAndDeletesByRightClick) {
  part2d::Part2DGroup* group = MakeGroup(0.5f, 0.5f);
  auto* brush = dynamic_cast<part2d::GroupBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  // The count is a float, so that short ticks can add fractions of a particle instead of losing
  // them.
  EXPECT_EQ(brush->count, 100.0f);
  HoldPartKey(keys::kUp, true);
  // Five ticks of 0.1 make half a second and add 50, a rate of 100 a second: 100 becomes 150.
  for (int i = 0; i < 5; ++i) brush->Tick(0.1f);
  HoldPartKey(keys::kUp, false);
  EXPECT_EQ(group->GetCapacity(), 150) << "Up for half a second";
  HoldPartKey(keys::kDown, true);
  // Four seconds at that rate would take off 400 from 150, so this runs into the lower bound of 1
  // and not 0.
  for (int i = 0; i < 40; ++i) brush->Tick(0.1f);
  HoldPartKey(keys::kDown, false);
  EXPECT_EQ(group->GetCapacity(), 1);
  HoldPartKey(keys::kUp, true);
  // Thirty seconds would add 3000, so the count stops at the brush's own limit of 2000, which lies
  // below the group's limit of 4096.
  for (int i = 0; i < 30; ++i) brush->Tick(1.0f);
  HoldPartKey(keys::kUp, false);
  EXPECT_EQ(group->GetCapacity(), 2000);

  // Shift moves the group with the pointer, no button needed.
  Move(0.7f, 0.3f);
  HoldPartKey(keys::kShift, true);
  brush->Tick(0.01f);
  HoldPartKey(keys::kShift, false);
  EXPECT_NEAR(group->offset.x, 0.2f, 1e-5f);
  // The group now lies at (0.7, 0.3), the system's 0.5 plus its offset, so this point is well away
  // from it and the right click must delete nothing.
  Move(0.1f, 0.9f);
  EXPECT_FALSE(brush->OnRightClick({0.1f, 0.9f})) << "nothing under the pointer";
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 1);
  Move(0.7f, 0.3f);
  // Deleting the group under the pointer also has to clear the editor's current group, which would
  // otherwise point at a removed one.
  EXPECT_TRUE(brush->OnRightClick({0.7f, 0.3f}));
  EXPECT_EQ(editor_->GetSystem()->GetGroupCount(), 0);
  EXPECT_EQ(editor_->GetGroup(), nullptr);
}

// Each brush turns the distance or direction from the system's centre into a setting, with its own
// scale. A left click fixes the current node and moves on to the next; until then the value
// follows the pointer at each Tick.
TEST_F(PartEditorTest, TheNodeBrushesSetLifespanSpeedsGravityAndStretch) {
  part2d::Part2DGroup* group = MakeGroup(0.5f, 0.5f);
  // Lifespan: the maximum reads 0 until the second node is placed.
  editor_->OnKeyDown('6');
  // Only the distance from the centre counts: 0.02 to the right gives 1 second, and 0.04 downwards
  // later gives 2, so the scale is 50 seconds per unit.
  Move(0.52f, 0.5f);
  editor_->Tick(0.01f);
  EXPECT_NEAR(group->lifespan.x, 1.0f, 1e-4f);
  EXPECT_EQ(group->lifespan.y, 0.0f);
  // This fixes the minimum, so the next move changes only the maximum.
  Click(0.52f, 0.5f);
  Move(0.5f, 0.54f);
  editor_->Tick(0.01f);
  EXPECT_NEAR(group->lifespan.y, 2.0f, 1e-4f);
  Click(0.5f, 0.54f);
  editor_->Tick(0.01f);
  EXPECT_EQ(editor_->GetBrush(), nullptr) << "finished after its second node";

  // Initial force: both nodes left of the origin give negative x speeds.
  editor_->OnKeyDown('3');
  // Speeds keep their sign and are scaled by 3: x is 0.4 - 0.5 = -0.1, giving -0.3. The second
  // node's y is 0.55 - 0.5 = 0.05, giving 0.15.
  Move(0.4f, 0.45f);
  editor_->Tick(0.01f);
  Click(0.4f, 0.45f);
  Move(0.45f, 0.55f);
  editor_->Tick(0.01f);
  EXPECT_LT(group->minSpeed.x, 0.0f);
  EXPECT_LT(group->maxSpeed.x, 0.0f);
  EXPECT_NEAR(group->minSpeed.x, -0.3f, 1e-4f);
  EXPECT_NEAR(group->maxSpeed.y, 0.15f, 1e-4f);
  EXPECT_EQ(group->minSpeedMag, 0.0f);
  // The second node was never clicked, so the brush is still active and has to be put away by
  // hand; the values set so far stay.
  editor_->SetBrush(nullptr);

  // Gravity: one linear force, reused the next time.
  for (int round = 0; round < 2; ++round) {
    // The second round repeats the first exactly. If the brush added a force each time instead of
    // finding the existing one, the list would hold two.
    editor_->OnKeyDown('5');
    Move(0.5f, 0.6f);
    editor_->Tick(0.01f);
    editor_->SetBrush(nullptr);
  }
  ASSERT_EQ(group->GetForces().size(), 1u);
  auto* linear = dynamic_cast<part2d::P2DForceLinear*>(group->GetForces()[0].get());
  ASSERT_NE(linear, nullptr);
  // The pointer is 0.1 below the centre, scaled by 3 like the speeds.
  EXPECT_NEAR(linear->force.y, 0.3f, 1e-4f);

  // Stretch: a right click clears it and finishes the brush.
  editor_->OnKeyDown('7');
  // A distance of 0.1 gives 0.07, so the scale here is 0.7.
  Move(0.6f, 0.5f);
  editor_->Tick(0.01f);
  EXPECT_NEAR(group->stretchSpeed, 0.07f, 1e-4f);
  // The pointer stays 0.1 away from the centre, so the following Tick also shows that the finished
  // brush does not write 0.07 back over the cleared value.
  Click(0.6f, 0.5f, editor::EditorMain::kRightButton);
  editor_->Tick(0.01f);
  EXPECT_EQ(group->stretchSpeed, 0.0f);
  EXPECT_EQ(editor_->GetBrush(), nullptr);
}

// The size boxes are laid out on the view, not around the system. The second half covers the
// colour ramp brush, whose first change on an empty ramp adds a white key instead of the chosen
// colour.
TEST_F(PartEditorTest, TheSizeBoxesSitAtFixedPointsAndAnEmptyRampTakesWhite) {
  part2d::Part2DGroup* group = MakeGroup(0.9f, 0.1f);
  // The group and the system are both moved away from the boxes, so a size measured from either
  // would come out wrong.
  editor_->GetSystem()->position = {0.1f, 0.8f};
  EXPECT_EQ(part2d::ParticleSizeBrush::NodeCentre(1).x, 0.25f);
  EXPECT_EQ(part2d::ParticleSizeBrush::NodeCentre(1).y, 0.75f);
  EXPECT_EQ(part2d::ParticleSizeBrush::NodeCentre(2).x, 0.75f);
  // An index past the boxes gives an empty label instead of reading out of range.
  EXPECT_EQ(part2d::ParticleSizeBrush::NodeLabel(4), "");
  editor_->OnKeyDown('4');
  Move(0.3f, 0.2f);
  editor_->Tick(0.01f);
  EXPECT_NEAR(group->sizeFromMin.x, 0.05f, 1e-5f) << "measured from (0.25, 0.25) wherever the system is";
  // The pointer is above the box's centre, 0.2 - 0.25 = -0.05, yet the size is positive: the brush
  // takes the absolute distance.
  EXPECT_NEAR(group->sizeFromMin.y, 0.05f, 1e-5f);
  // A box not yet placed reads 0, as the lifespan's maximum does before its second node.
  EXPECT_EQ(group->sizeToMax.x, 0.0f);
  editor_->SetBrush(nullptr);

  group->colourKeys.clear();
  editor_->OnKeyDown('0');
  auto* ramp = dynamic_cast<part2d::ColorRampBrush*>(editor_->GetBrush());
  ASSERT_NE(ramp, nullptr);
  ramp->OnColorChanged(1.0f, 0.0f, 0.0f, 1.0f);
  ASSERT_EQ(group->colourKeys.size(), 1u);
  // Green tells the two apart: it is 1 in white and 0 in the picked red.
  EXPECT_EQ(group->colourKeys[0].y, 1.0f) << "white, not the picked red";
  ramp->OnColorChanged(1.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_EQ(group->colourKeys[0].y, 0.0f) << "the next change recolours it";
  // Picking appends a key, while changing edits the one in place; that is why the count grows only
  // here.
  ramp->OnColorPicked(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(group->colourKeys.size(), 2u);
  ramp->OnRightClick({0.0f, 0.0f});
  EXPECT_EQ(group->colourKeys.size(), 1u);
}

// The ramp shows as a strip of its colours over the picker, drawn through
// the strip's picture in one list of quads, white while it is empty.
TEST_F(PartEditorTest, TheColourRampIsOneTexturedStripOfItsColours) {
  // Written before the brush is chosen, so the strip has a texture to draw with; the search below
  // passes over untextured draws.
  anim_test::WriteFile("framework/color_current.png", anim_test::PngBytes(16, 16, 0xFFFFFFFFu));
  MakeGroup(0.5f, 0.5f)->colourKeys.clear();
  editor_->OnKeyDown('0');
  auto* ramp = dynamic_cast<part2d::ColorRampBrush*>(editor_->GetBrush());
  ASSERT_NE(ramp, nullptr);
  struct Case {
    std::vector<math::Vec4> colours;
    std::vector<uint32_t> packed;
  };
  // An empty ramp must still draw one quad, in white; two colours must draw two quads, in order
  // and with their alpha.
  for (const Case& c : {Case{{}, {0xFFFFFFFFu}},
                        Case{{{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f}},
                             {math::PackColor(1.0f, 0.0f, 0.0f, 1.0f), math::PackColor(0.0f, 0.0f, 1.0f, 0.5f)}}}) {
    ramp->ramp = c.colours;
    // Cleared for each case so that a strip from the previous one cannot be found again.
    Device().ClearRecord();
    ramp->Render({0.0f, 0.0f}, 1.0f);
    const platform::gfx::RecordedDraw* strip = nullptr;
    for (const auto& draw : Device().Draws()) {
      // Each colour is one quad of two triangles, so two colours need 12 vertices. Dividing the
      // vertex index by 6 gives the colour it must carry: 0 to 5 the first, 6 to 11 the second.
      if (draw.vertexCount != 6 * c.packed.size() || draw.state.texture[0] == 0) continue;
      bool matches = true;
      for (uint32_t i = 0; i < draw.vertexCount; ++i) matches = matches && draw.Vertex(i).color == c.packed[i / 6];
      if (matches) strip = &draw;
    }
    ASSERT_NE(strip, nullptr) << c.packed.size() << " colours: no textured strip of them";
    EXPECT_EQ(strip->type, platform::gfx::PrimitiveType::kTriangleList);
    // 200 by 20 pixels, split evenly between the colours.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    // The limits start inverted, so the first vertex replaces all four.
    for (uint32_t i = 0; i < strip->vertexCount; ++i) {
      left = std::min(left, strip->Vertex(i).x);
      right = std::max(right, strip->Vertex(i).x);
      top = std::min(top, strip->Vertex(i).y);
      bottom = std::max(bottom, strip->Vertex(i).y);
    }
    EXPECT_NEAR(right - left, 200.0f, 1.0f);
    EXPECT_NEAR(bottom - top, 20.0f, 1.0f);
  }
}

}  // namespace

// The particle cutscene's editor in the running game, as a developer with a
// cheat profile opens it from the console with ":edit PartCutscene
// demo_particles": the sample's groups fill the timeline, N makes a group,
// the arrow keys choose a frame, 5 and 1 key its start colour there, 2
// aims its velocity at the pointer, 4 records a path while the button is
// held, F's panel filters the timeline to one track, and F9 saves a file
// that loads back with the new group and its keys.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/console.h"
#include "cutscene/particle_cutscene.h"
#include "editor/effect_edit_overlay.h"
#include "editor/particle_editor.h"
#include "editor/ui_selection.h"
#include "game/played_game.h"
#include "game/ui/pz2_file_dialog.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_checkbox.h"

namespace {

using played_game::PlayedGame;

class ParticleCutsceneEditorProgram : public PlayedGame {
 protected:
  void TearDown() override {
    editor::EffectEditOverlay::Close();
    PlayedGame::TearDown();
  }
  static cutscene::ParticleSystem* EditedEffect() {
    editor::EffectEditOverlay* overlay = editor::EffectEditOverlay::Current();
    return overlay ? dynamic_cast<cutscene::ParticleSystem*>(overlay->GetEffect()) : nullptr;
  }

};

TEST_F(ParticleCutsceneEditorProgram, EditDemoParticlesMakesAGroupKeysItsColourFiltersAndSavesIt) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 particle tester", "", ""));
    ASSERT_TRUE(app_->IsCheatMode());
    console::Console::Instance().Execute(":edit PartCutscene demo_particles");
    Frames(5);
    cutscene::ParticleSystem* effect = EditedEffect();
    ASSERT_NE(effect, nullptr) << "the console opens the particle cutscene";
    ASSERT_TRUE(effect->IsEditing());
    auto* ed = dynamic_cast<cutscene::ParticleEditor*>(effect->GetEditor());
    ASSERT_NE(ed, nullptr);
    const size_t before = effect->groups.size();
    ASSERT_GE(before, 1u);
    cutscene::CutsceneTimelineEditor& timeline = ed->GetTimeline();
    EXPECT_EQ(timeline.GetRowCount(), static_cast<int32_t>(before));
    ASSERT_NE(timeline.GetPanel(), nullptr);
    EXPECT_TRUE(timeline.GetPanel()->IsVisible());

    Key(SDLK_n, SDL_SCANCODE_N);
    ASSERT_EQ(effect->groups.size(), before + 1);
    cutscene::ParticleCutsceneGroup* made = effect->groups.back();
    EXPECT_EQ(made->name.rfind("GROUP_", 0), 0u) << made->name;
    EXPECT_EQ(ed->GetSelected(), made);
    EXPECT_EQ(made->GetCount(), 100);
    EXPECT_EQ(made->textureName.rfind("effects/", 0), 0u) << "a texture of the sample: " << made->textureName;
    Frames(2);
    EXPECT_EQ(timeline.selectedRow, static_cast<int32_t>(before)) << "the row follows the group";

    const int32_t start = timeline.currentFrame;
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(timeline.currentFrame, start + 3);
    Key(SDLK_5, SDL_SCANCODE_5);
    auto* colour = dynamic_cast<cutscene::ParticleColorBrush*>(ed->GetBrush());
    ASSERT_NE(colour, nullptr);
    colour->OnColorPicked(1.0f, 0.5f, 0.0f, 1.0f);
    Key(SDLK_1, SDL_SCANCODE_1);
    math::Vec4 keyed;
    EXPECT_TRUE(made->timelines.GetVec4(util::HashedName("ColorStart"), start + 3, keyed));
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(ed->GetBrush(), nullptr);

    // 2: the velocity follows the pointer around the group; 1 keys it.
    Key(SDLK_2, SDL_SCANCODE_2);
    ASSERT_NE(dynamic_cast<cutscene::ParticleVelocityLife*>(ed->GetBrush()), nullptr);
    MoveTo(0.8f, 0.5f);
    Frames(2);
    const float right = made->direction;
    MoveTo(0.5f, 0.1f);
    Frames(2);
    EXPECT_GT(std::abs(made->direction - right), 10.0f) << "the direction turned with the pointer";
    Key(SDLK_1, SDL_SCANCODE_1);
    float direction = 0.0f;
    EXPECT_TRUE(made->timelines.GetFloat(util::HashedName("Direction"), start + 3, direction));
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);

    // 4: holding the left button for a second lays about 30 position keys
    // on the frames after the current one.
    Key(SDLK_4, SDL_SCANCODE_4);
    ASSERT_NE(dynamic_cast<cutscene::ParticleAutoBrush*>(ed->GetBrush()), nullptr);
    MoveTo(0.3f, 0.3f);
    Button(SDL_MOUSEBUTTONDOWN);
    for (int i = 0; i < 60; ++i) {
      PointAt(0.3f + 0.005f * static_cast<float>(i), 0.3f);
      Frame();
    }
    Button(SDL_MOUSEBUTTONUP);
    Frames(3);
    std::vector<int32_t> path;
    made->timelines.FindTimeline(util::HashedName("Pos"))->CollectFrames(-1, -1, path);
    EXPECT_GE(path.size(), 20u);
    EXPECT_LE(path.size(), 40u);
    if (!path.empty()) {
      EXPECT_EQ(path.back(), start + 4) << "the path starts a frame after the current one";
      EXPECT_EQ(path.front(), start + 3 + static_cast<int32_t>(path.size())) << "one frame apart";
    }
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);

    // F: a check box per track; "ColorStart" alone becomes the filter.
    Key(SDLK_f, SDL_SCANCODE_F);
    auto* vis = dynamic_cast<cutscene::ParticleVisSettingBrush*>(ed->GetBrush());
    ASSERT_NE(vis, nullptr);
    auto* box = dynamic_cast<ui::UICheckBox*>(vis->Find("ColorStart"));
    ASSERT_NE(box, nullptr);
    // The sample has no check-box pictures for code-built panels, so the
    // box has no size to click: its state is set and reported as a click.
    box->SetChecked(true);
    box->FireEvent(ui::UIWidget::kEventLmbRelease);
    EXPECT_EQ(timeline.filter, "ColorStart, ");
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    Frames(2);

    const std::string name = "t3v_particles_" + std::to_string(getpid());
    AnswerDialog(name);
    Key(SDLK_F9, SDL_SCANCODE_F9);
    EXPECT_EQ(dialogsSeen_, 1);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    Frames(2);
    {
      cutscene::ParticleSystem copy;
      ASSERT_TRUE(copy.Load(name + ".lua"));
      ASSERT_EQ(copy.groups.size(), before + 1);
      cutscene::ParticleCutsceneGroup* back = copy.groups.back();
      EXPECT_EQ(back->name, made->name);
      math::Vec4 got;
      EXPECT_TRUE(back->timelines.GetVec4(util::HashedName("ColorStart"), start + 3, got));
      EXPECT_NEAR(got.y, 0.5f, 1e-3f);
      EXPECT_EQ(back->timelines.FindTimeline(util::HashedName("Pos"))->GetKeyCount(),
                made->timelines.FindTimeline(util::HashedName("Pos"))->GetKeyCount());
    }

    console::Console::Instance().Execute(":edit");
    Frames(3);
    EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
    std::filesystem::remove(name + ".lua");
  });
}

}  // namespace

// The keyframed scene's editor in the running game, as a developer with a
// cheat profile opens it from the console with ":edit video demo_scene":
// key 1 and a click on "sprite" in the picker make a sprite, F keys it at
// two frames with Ctrl moving it between them, the timeline's keys step
// between the frames and keys, F8 imports the hall's sprite
// layers through the in-game dialog, and F9 saves the scene to a file that
// loads back with the same objects and keys.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/console.h"
#include "cutscene/video.h"
#include "cutscene/vidobj_base.h"
#include "editor/effect_edit_overlay.h"
#include "editor/ui_selection.h"
#include "editor/video_editor.h"
#include "game/played_game.h"
#include "game/ui/pz2_file_dialog.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedGame;

class VideoEditorProgram : public PlayedGame {
 protected:
  void TearDown() override {
    editor::EffectEditOverlay::Close();
    PlayedGame::TearDown();
  }
  static cutscene::Video* EditedScene() {
    editor::EffectEditOverlay* overlay = editor::EffectEditOverlay::Current();
    return overlay ? dynamic_cast<cutscene::Video*>(overlay->GetEffect()) : nullptr;
  }

};

TEST_F(VideoEditorProgram, EditDemoSceneMakesKeysImportsTheHallAndSavesAFileThatPlaysBack) {
  // Loose files, as a developer edits them: the load dialog offers only
  // files on disk.
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 video tester", "", ""));
    ASSERT_TRUE(app_->IsCheatMode());
    console::Console::Instance().Execute(":edit video demo_scene");
    Frames(5);
    cutscene::Video* scene = EditedScene();
    ASSERT_NE(scene, nullptr) << "the console opens the scene";
    ASSERT_TRUE(scene->IsEditing());
    auto* ed = dynamic_cast<cutscene::VideoEditor*>(scene->GetEditor());
    ASSERT_NE(ed, nullptr);
    Key(SDLK_p, SDL_SCANCODE_P);  // the scene holds still while it is edited
    ASSERT_TRUE(scene->paused);
    scene->SetTime(0.0f);
    const size_t before = scene->objects.size();

    // Key 1: the kinds in the picker; a click on "sprite" makes one.
    Key(SDLK_1, SDL_SCANCODE_1);
    auto* picker = dynamic_cast<editor::TextSelect*>(ed->GetPicker());
    ASSERT_NE(picker, nullptr);
    ASSERT_GE(picker->GetEntries().size(), 2u);
    ASSERT_EQ(picker->GetEntries()[1], "sprite");
    ui::UIWidget* row = picker->GetRow(1);
    ASSERT_NE(row, nullptr);
    Click(row->GetPosition().x + row->GetSize().x * 0.5f, row->GetPosition().y + row->GetSize().y * 0.5f);
    ASSERT_EQ(scene->objects.size(), before + 1) << "the click on the row made the sprite";
    cutscene::VidObjBase* made = scene->objects.back();
    EXPECT_EQ(made->name.rfind("sprite_", 0), 0u) << made->name;
    ASSERT_NE(dynamic_cast<cutscene::VidSetKeyframeBrush*>(ed->GetBrush()), nullptr);

    // F at frame 0; Ctrl moves it, then F at frame 20.
    MoveTo(0.5f, 0.5f);
    Key(SDLK_f, SDL_SCANCODE_F);
    scene->SetTime(20.0f * scene->frameTime);
    SDL_SetModState(KMOD_LCTRL);
    MoveTo(0.3f, 0.6f);
    Frames(3);
    SDL_SetModState(KMOD_NONE);
    Key(SDLK_f, SDL_SCANCODE_F);
    ASSERT_EQ(made->sequence.keyframes.size(), 2u);
    EXPECT_EQ(made->sequence.keyframes[1].frame, 20);
    EXPECT_NEAR(made->sequence.keyframes[1].pos.x, 0.3f, 0.02f);
    EXPECT_GT(std::abs(made->sequence.keyframes[0].pos.x - made->sequence.keyframes[1].pos.x), 0.1f);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);

    // The timeline along the bottom: the sprite's row, Page Up back to its
    // first key, Right a frame on, and the frame read-out following.
    cutscene::VideoTimeline* timeline = ed->GetTimeline();
    ASSERT_NE(timeline, nullptr);
    ASSERT_NE(timeline->GetTimelinePanel(), nullptr) << "the sample game has the timeline panel";
    EXPECT_TRUE(timeline->GetTimelinePanel()->IsVisible());
    EXPECT_EQ(scene->selectedObject, made);
    EXPECT_TRUE(timeline->GetObjectPanel()->IsVisible()) << "the selection's fields show";
    EXPECT_EQ(timeline->GetObjectWidget("NameEntry")->GetTextString(), made->name);
    bool rowShown = false;
    for (int i = 0; i < 4; ++i) {
      ed->OnKeyDown(cutscene::VideoTimeline::kHome);
      for (int r = 0; r < cutscene::VideoTimeline::kRows; ++r)
        rowShown = rowShown || (timeline->GetRow(r) && timeline->GetRow(r)->GetObject() == made);
    }
    EXPECT_TRUE(rowShown) << "a row shows the new sprite";
    Key(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
    EXPECT_EQ(scene->GetCurrentFrame(), 0);
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    EXPECT_EQ(scene->GetCurrentFrame(), 2);
    EXPECT_EQ(timeline->GetTimelinePanel()->FindChild("ScrubTxt")->GetTextString(), "Frame: 2");
    Key(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
    EXPECT_EQ(scene->GetCurrentFrame(), 20);
    EXPECT_NEAR(made->pos.x, made->sequence.keyframes[1].pos.x, 0.01f) << "the scene shows the sprite at its key";

    // F8: the hall's sprite layers come in beside what is there.
    AnswerDialog("hall");
    Key(SDLK_F8, SDL_SCANCODE_F8);
    EXPECT_EQ(dialogsSeen_, 1);
    Frames(2);
    EXPECT_NE(scene->FindObject("window_frost"), nullptr) << "the hall's layers were imported";
    const size_t total = scene->objects.size();
    EXPECT_GT(total, before + 1);

    // F9: saved, and the file plays back the same objects and keys.
    const std::string name = "t3v_video_" + std::to_string(getpid());
    AnswerDialog(name);
    Key(SDLK_F9, SDL_SCANCODE_F9);
    EXPECT_EQ(dialogsSeen_, 1);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    cutscene::Video copy;
    ASSERT_TRUE(copy.Load(name + ".lua"));
    ASSERT_EQ(copy.objects.size(), total);
    const cutscene::VidObjBase* back = copy.FindObject(made->name);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->sequence.keyframes.size(), 2u);
    EXPECT_EQ(back->sequence.keyframes[1].frame, 20);
    EXPECT_NEAR(back->sequence.keyframes[1].pos.x, made->sequence.keyframes[1].pos.x, 1e-3f);

    console::Console::Instance().Execute(":edit");
    Frames(3);
    EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
    std::filesystem::remove(name + ".lua");
  });
}

}  // namespace

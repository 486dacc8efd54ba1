// The background editor in the running game, as a developer with a cheat
// profile uses it over the main menu's scene: F2 opens it, H toggles its
// help, the drops brush places a drop, F9 and a typed name save the scene
// through the in-game dialog (answering its question before replacing the
// file), Space and Ctrl+Z take the drop away again, Escape cancels a load
// dialog, and F10 loads the saved scene back.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "anim/bg_scene.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "app/console.h"
#include "cutscene/vfx_effects.h"
#include "editor/bg_editor.h"
#include "editor/bg_element_brushes.h"
#include "editor/effect_edit_overlay.h"
#include "editor/part_editor.h"
#include "editor/part_grid_editor.h"
#include "editor/snow_editor.h"
#include "editor/ui_selection.h"
#include "game/played_game.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"
#include "vfx/vfx_part_grid.h"
#include "vfx/vfx_snow.h"
#include "ui/sprite_set.h"
#include "vfx/bg_drop_fx.h"

namespace {

using played_game::PlayedGame;

class EditorShellProgram : public PlayedGame {
 protected:

  static background::BGScene* MenuScene() {
    auto* state = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
    return state ? &state->GetScene() : nullptr;
  }
  static int Drops(const background::BGScene& scene) {
    int n = 0;
    for (const auto* list : {&scene.GetBackList(), &scene.GetFrontList()})
      for (const auto& element : *list)
        if (dynamic_cast<const background::BGDropFX*>(element.get())) ++n;
    return n;
  }
  void CtrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_SetModState(KMOD_LCTRL);
    Key(key, scancode);
    SDL_SetModState(KMOD_NONE);
  }
  // A point of the screen no panel of the main menu answers.
  bool FreeSpot(float& x, float& y) {
    for (float py = 0.35f; py < 0.95f; py += 0.05f)
      for (float px = 0.05f; px < 0.95f; px += 0.05f)
        if (!ui::UIManager::Instance().IsPointerOverUI({px, py}, true)) {
          x = px;
          y = py;
          return true;
        }
    return false;
  }

};

TEST_F(EditorShellProgram, F2OverTheMainMenuEditsSavesUndoesAndLoadsTheScene) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_TRUE(app_->IsCheatMode());
    background::BGScene* scene = MenuScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->GetEditor(), nullptr);
    const int dropsBefore = Drops(*scene);

    Key(SDLK_F2, SDL_SCANCODE_F2);
    auto* editor = dynamic_cast<background::BGEditor*>(scene->GetEditor());
    ASSERT_NE(editor, nullptr) << "F2 opens the background editor in cheat mode";
    EXPECT_EQ(editor->GetLevelName(), "background");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(editor::EditorMain::SnapshotFolder()) / "background_000"))
        << "the first snapshot, in the save folder";
    EXPECT_TRUE(editor->IsHelpShown());
    Key(SDLK_h, SDL_SCANCODE_H);
    EXPECT_FALSE(editor->IsHelpShown());
    Key(SDLK_h, SDL_SCANCODE_H);
    EXPECT_TRUE(editor->IsHelpShown()) << "H shows the help again";

    // The drops brush (7): origin, destination, then the rhythm commits it.
    Key(SDLK_7, SDL_SCANCODE_7);
    ASSERT_NE(editor->GetBrush(), nullptr);
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(FreeSpot(x, y));
    Click(x, y);
    Click(x + 0.02f, y);
    Click(x + 0.02f, y + 0.02f);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);  // drops the brush and its preview
    ASSERT_EQ(editor->GetBrush(), nullptr);
    ASSERT_EQ(Drops(*scene), dropsBefore + 1) << "one drop placed";

    // F9: the name typed into the dialog; the file is there, so the stock
    // box asks before replacing it.
    const std::string name = "t1e_scene_" + std::to_string(getpid());
    const std::string file = name + ".lua";
    std::ofstream(file) << "-- an older file\n";
    bool asked = false;
    DriveDialog([&](int frame, pz2::PZ2FileDialog& dialog) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
      ui::UIWidget* yes = gameflow::UIPopupManager::Instance().GetYesWidget();
      if (dialog.IsAsking() && yes && yes->IsVisibleInTree() && !asked) {
        asked = true;
        const float cx = yes->GetPosition().x + yes->GetSize().x * 0.5f;
        const float cy = yes->GetPosition().y + yes->GetSize().y * 0.5f;
        PointAt(cx, cy, true);
        Button(SDL_MOUSEBUTTONDOWN);
        Button(SDL_MOUSEBUTTONUP);
      }
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    EXPECT_EQ(dialogsSeen_, 1);
    EXPECT_TRUE(asked) << "the save asked before replacing the file";
    std::ifstream in(file);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("BGScene"), std::string::npos) << "the scene went into " << file;
    EXPECT_EQ(saved.find("an older file"), std::string::npos);

    // Ctrl+Z goes back to the snapshot the editor took when it opened.
    CtrlKey(SDLK_z, SDL_SCANCODE_Z);
    EXPECT_EQ(Drops(*scene), dropsBefore) << "undo takes the drop away";

    // Escape cancels a load dialog: nothing changes.
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 4) Push(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      if (frame == 6) Push(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    });
    Key(SDLK_F10, SDL_SCANCODE_F10);
    EXPECT_EQ(dialogsSeen_, 1);
    EXPECT_EQ(Drops(*scene), dropsBefore);
    EXPECT_EQ(scene->GetEditor(), editor) << "the editor stays open";

    // F10 with the name loads the saved scene back, drop and all.
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F10, SDL_SCANCODE_F10);
    EXPECT_EQ(dialogsSeen_, 1);
    EXPECT_EQ(Drops(*scene), dropsBefore + 1) << "the load brings the drop back";
    EXPECT_EQ(editor->GetSnapshotIndex(), 0);
    pz2::PZ2FileDialog::FrameHook() = nullptr;

    // F2 again closes the editor.
    Key(SDLK_F2, SDL_SCANCODE_F2);
    EXPECT_EQ(scene->GetEditor(), nullptr);
    std::filesystem::remove(file);
  });
}

// The scene editor's own brushes in the running game: the decal brush's
// picker offers the sample decals, two decals and a particle system are
// stamped over the main menu's scene, and F9 saves a file that loads back
// with them.
TEST_F(EditorShellProgram, F2StampsDecalsAndAParticleSystemAndSavesThemToAFileThatLoadsBack) {
  // The pickers list loose files: the sample's own, beside the program.
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    GameRMS* store = app_->GetStore();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->AddProfile("k7pq3rtwz4 stamper", "", ""));
    background::BGScene* scene = MenuScene();
    ASSERT_NE(scene, nullptr);
    Key(SDLK_F2, SDL_SCANCODE_F2);
    auto* editor = dynamic_cast<background::BGEditor*>(scene->GetEditor());
    ASSERT_NE(editor, nullptr);
    const auto count = [&] { return scene->GetBackList().size() + scene->GetFrontList().size(); };
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(FreeSpot(x, y));

    // 1: decals, from the sample's decal list.
    Key(SDLK_1, SDL_SCANCODE_1);
    auto* decals = dynamic_cast<background::DecalBrush*>(editor->GetBrush());
    ASSERT_NE(decals, nullptr);
    auto* picker = dynamic_cast<editor::UISpriteSet*>(editor->GetPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetTitle(), "Decals");
    ASSERT_NE(ui::SpriteSet::Instance().Find("decals/spr_glow_007"), nullptr) << "the loading screen read the decals";
    ASSERT_FALSE(picker->GetEntries().empty());
    const std::string decal = picker->GetEntries()[0];
    picker->OnPick(decal);
    Frames(2);
    const size_t before = count();
    Click(x, y);
    Click(x + 0.05f, y);
    EXPECT_EQ(count(), before + 2) << "two stamped, and the third attached";

    // 3: a particle system from the effects' files.
    Key(SDLK_3, SDL_SCANCODE_3);
    ASSERT_NE(dynamic_cast<background::PartBrush*>(editor->GetBrush()), nullptr);
    auto* files = dynamic_cast<editor::TextSelect*>(editor->GetPicker());
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->GetTitle(), "Particles");
    ASSERT_FALSE(files->GetEntries().empty());
    files->OnPick(files->GetEntries()[0]);
    Frames(2);
    Click(x + 0.1f, y);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    const size_t placed = count();
    EXPECT_EQ(placed, before + 2) << "the decal brush's spare went with it; one system placed";

    const std::string name = "t2b_scene_" + std::to_string(getpid());
    const std::string file = name + ".lua";
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    ASSERT_TRUE(std::filesystem::exists(file));
    background::BGScene loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.GetBackList().size() + loaded.GetFrontList().size(), placed);
    int decalsSaved = 0;
    for (const auto* list : {&loaded.GetBackList(), &loaded.GetFrontList()})
      for (const auto& element : *list)
        if (element->GetResourceName() == decal) ++decalsSaved;
    EXPECT_EQ(decalsSaved, 2);
    Key(SDLK_F2, SDL_SCANCODE_F2);
    EXPECT_EQ(scene->GetEditor(), nullptr);
    std::filesystem::remove(file);
  });
}

}  // namespace

namespace {

// The particle editor in the running game, as a developer with a cheat
// profile and the editing switch uses it in the study: F3 opens it on an
// empty system, Ctrl and a click make a group, 2 picks its texture, 6 and
// two clicks set its lifespan, and F9 saves a particle file that loads
// back. Then ":edit P2DVFX hearth_sparks" opens the fire's sparks in the
// editor: the group brush picks the sparks and Shift drags them, and
// closing hands the system back while the study's own sparks play on.
class ParticleEditorProgram : public EditorShellProgram {
 protected:
  void ModClick(SDL_Keymod mod, float x, float y) {
    SDL_SetModState(mod);
    Click(x, y);
    SDL_SetModState(KMOD_NONE);
  }
  // Into a room with a cheat profile and the editing switch on.
  HOMGameState* EnterRoom(const std::string& room) {
    GameRMS* store = app_->GetStore();
    if (!store || !store->AddProfile("k7pq3rtwz4 sparks", "", "")) return nullptr;
    auto* policy = dynamic_cast<PZ2SysOpt*>(hom::HOMSysOpt::Instance());
    if (!policy) return nullptr;
    policy->SetDeveloperEditing(true);
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    if (!state) return nullptr;
    UntilRoomTakesInput();
    console::Console::Instance().Execute(":room " + room);
    for (int i = 0; i < 900 && (!state->GetRoom() || state->GetRoom()->GetName() != room ||
                                state->GetInputBlock() != 0);
         ++i)
      Frame();
    return state->GetRoom() && state->GetRoom()->GetName() == room ? state : nullptr;
  }
};

TEST_F(ParticleEditorProgram, F3InTheStudyMakesAGroupAndSavesItsFileAndEditOpensTheFiresSparks) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    HOMGameState* state = EnterRoom("study");
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetParticleEditor(), nullptr);

    Key(SDLK_F3, SDL_SCANCODE_F3);
    auto* editor = dynamic_cast<part2d::PartEditor*>(state->GetParticleEditor());
    ASSERT_NE(editor, nullptr) << "F3 opens the particle editor with the editing switch";
    ASSERT_EQ(editor->GetSystem()->GetGroupCount(), 0);

    const float x = 0.4f, y = 0.45f;
    Key(SDLK_1, SDL_SCANCODE_1);
    ASSERT_NE(dynamic_cast<part2d::GroupBrush*>(editor->GetBrush()), nullptr);
    ModClick(KMOD_LCTRL, x, y);
    ASSERT_EQ(editor->GetSystem()->GetGroupCount(), 1) << "Ctrl and a click make a group";
    part2d::Part2DGroup* group = editor->GetGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->offset.x, x - 0.5f, 0.01f);

    Key(SDLK_2, SDL_SCANCODE_2);
    auto* sprites = dynamic_cast<editor::UISpriteSet*>(editor->GetPicker());
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->GetTitle(), "Sprites");
    ASSERT_FALSE(sprites->GetEntries().empty());
    const std::string sprite = sprites->GetEntries()[0];
    sprites->OnPick(sprite);
    Frames(2);
    EXPECT_EQ(group->GetImageName(), sprite);

    Key(SDLK_6, SDL_SCANCODE_6);
    ASSERT_NE(dynamic_cast<part2d::LifespanBrush*>(editor->GetBrush()), nullptr);
    Click(x + 0.02f, y);
    Click(x, y + 0.04f);
    EXPECT_EQ(editor->GetBrush(), nullptr) << "two nodes finish the lifespan brush";
    const math::Vec2 life = group->lifespan;
    EXPECT_GT(life.x, 0.3f);
    EXPECT_GT(life.y, life.x);

    const std::string name = "t2b_sparks_" + std::to_string(getpid());
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    const std::string file = name + ".p2d";
    ASSERT_TRUE(std::filesystem::exists(file));
    part2d::Part2DSystem loaded;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.GetGroupCount(), 1);
    EXPECT_NEAR(loaded.GetGroup(0)->lifespan.y, life.y, 0.01f);
    std::filesystem::remove(file);

    Key(SDLK_F3, SDL_SCANCODE_F3);
    EXPECT_EQ(state->GetParticleEditor(), nullptr) << "F3 again closes it";

    // The fire's sparks, edited in place.
    console::Console::Instance().Execute(":edit P2DVFX hearth_sparks");
    editor::EffectEditOverlay* overlay = editor::EffectEditOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    auto* effect = dynamic_cast<cutscene::VFXP2D*>(overlay->GetEffect());
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->IsEditing());
    auto* sparksEditor = dynamic_cast<part2d::PartEditor*>(effect->editor.get());
    ASSERT_NE(sparksEditor, nullptr);
    part2d::Part2DSystem* sparks = sparksEditor->GetSystem();
    ASSERT_EQ(sparks->GetGroupCount(), 1);
    part2d::Part2DGroup* rising = sparks->GetGroup(0);
    const math::Vec2 origin = sparks->position + rising->offset;
    Key(SDLK_1, SDL_SCANCODE_1);
    Click(origin.x, origin.y);
    ASSERT_EQ(sparksEditor->GetGroup(), rising) << "a click on the sparks picks their group";
    SDL_SetModState(KMOD_LSHIFT);
    MoveTo(origin.x - 0.1f, origin.y - 0.05f);
    Frames(3);
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(rising->offset.x, origin.x - 0.1f - sparks->position.x, 0.01f) << "Shift drags the group";
    Frames(30);
    EXPECT_TRUE(sparks->HasLiveParticles()) << "the system runs while it is edited";

    // Closing the editor hands the system back to the effect, which plays on.
    effect->ToggleEditor();
    EXPECT_FALSE(effect->IsEditing());
    EXPECT_EQ(effect->system.get(), sparks);
    Frames(10);
    EXPECT_TRUE(effect->system->HasLiveParticles());
    console::Console::Instance().Execute(":edit");
    EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);

    // The study's own layer of the sparks (kept hidden, so that the study's
    // pictures keep still).
    EXPECT_NE(dynamic_cast<hom::HOMItemVFXEntry*>(state->GetRoom()->FindItem("study_hearth_sparks")), nullptr);
  });
}

// ":edit SnowVFX garden_snow" in the garden: the layer brush's N adds a
// layer of the default flake, the wind brush follows the pointer, and the
// shell's F9 writes the effect's file with the new layer.
TEST_F(ParticleEditorProgram, EditGardenSnowAddsALayerAimsTheWindAndSavesTheEffect) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    HOMGameState* state = EnterRoom("garden");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->GetRoom()->FindItem("garden_snow"), nullptr) << "the garden has its snow layer";

    console::Console::Instance().Execute(":edit SnowVFX garden_snow");
    editor::EffectEditOverlay* overlay = editor::EffectEditOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    auto* effect = dynamic_cast<cutscene::VFXSnowLayer*>(overlay->GetEffect());
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->IsEditing());
    auto* snowEditor = dynamic_cast<cutscene::VFXSnowEditor*>(effect->editor.get());
    ASSERT_NE(snowEditor, nullptr);
    ASSERT_EQ(effect->snow->GetLayers().size(), 2u);

    Key(SDLK_1, SDL_SCANCODE_1);
    auto* layers = dynamic_cast<cutscene::SnowEditLayerBrush*>(snowEditor->GetBrush());
    ASSERT_NE(layers, nullptr);
    Key(SDLK_n, SDL_SCANCODE_N);
    ASSERT_EQ(effect->snow->GetLayers().size(), 3u) << "N adds a layer";
    EXPECT_EQ(effect->snow->GetLayers()[2]->imageName, "spr_snow_001");
    ui::UIWidget* counter = layers->Widget("WIDGET_LAYERC");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetText(), "3/3");

    Key(SDLK_2, SDL_SCANCODE_2);
    ASSERT_NE(dynamic_cast<cutscene::SnowEditWindBrush*>(snowEditor->GetBrush()), nullptr);
    MoveTo(0.3f, 0.5f);
    Frames(3);
    EXPECT_LT(effect->snow->wind.direction.x, -0.9f) << "the wind blows towards the pointer";

    const std::string name = "t2b_snow_" + std::to_string(getpid());
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    const std::string file = name + ".lua";
    ASSERT_TRUE(std::filesystem::exists(file));
    cutscene::VFXSnowLayer loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.snow->GetLayers().size(), 3u);
    EXPECT_LT(loaded.snow->wind.direction.x, -0.9f);
    std::filesystem::remove(file);

    console::Console::Instance().Execute(":edit");
    EXPECT_EQ(editor::EffectEditOverlay::Current(), nullptr);
  });
}

// F5 in the hall: the particle-grid editor opens on the state's set, takes
// the sample's ribbons, brush 1 draws two chained lines in a new
// group, and F9 saves a grid file that loads back with them.
TEST_F(ParticleEditorProgram, F5InTheHallLoadsTheRibbonsDrawsTwoChainedLinesAndSavesTheGrid) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    HOMGameState* state = EnterRoom("hall");
    ASSERT_NE(state, nullptr);
    Key(SDLK_F5, SDL_SCANCODE_F5);
    auto* grid = dynamic_cast<vfx::VFXPartGridEditor*>(state->GetGridEditor());
    ASSERT_NE(grid, nullptr) << "F5 opens the grid editor with the editing switch";

    // The sample's ribbons, as F10 loads them (the shell's load path).
    ASSERT_NE(grid->GetTarget(), nullptr);
    grid->GetTarget()->Clear();
    ASSERT_TRUE(grid->GetTarget()->Load("effects/ribbon_grid.lua"));
    grid->OnLoaded();
    vfx::VFXGridSet& set = state->GetGridSet();
    ASSERT_EQ(set.GetGridCount(), 2) << "the sample's two ribbons";
    EXPECT_EQ(grid->GetGroup(), set.GetGrid(0));

    Key(SDLK_0, SDL_SCANCODE_0);
    ASSERT_EQ(set.GetGridCount(), 3);
    vfx::VFXPartGrid* group = grid->GetGroup();
    ASSERT_EQ(group, set.GetGrid(2));
    Key(SDLK_1, SDL_SCANCODE_1);
    ASSERT_NE(dynamic_cast<vfx::VFXPartGridBrush*>(grid->GetBrush()), nullptr);
    Click(0.2f, 0.3f);
    Click(0.35f, 0.3f);
    Click(0.35f, 0.5f);
    ASSERT_EQ(group->lines.size(), 2u) << "three clicks, two chained lines";
    EXPECT_EQ(group->lines[1].from, group->lines[0].to);

    const std::string name = "t2b_grid_" + std::to_string(getpid());
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    std::string file = "effects/" + name + ".lua";
    if (!std::filesystem::exists(file)) file = name + ".lua";
    EXPECT_EQ(dialogsSeen_, 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    vfx::VFXGridSet loaded;
    ASSERT_TRUE(loaded.Load(file));
    ASSERT_EQ(loaded.GetGridCount(), 3);
    EXPECT_EQ(loaded.GetGrid(2)->lines.size(), 2u);
    std::filesystem::remove(file);

    Key(SDLK_F5, SDL_SCANCODE_F5);
    EXPECT_EQ(state->GetGridEditor(), nullptr) << "F5 again closes it";
  });
}

// In the study, Page Up picks the fireplace's scene among the room's
// editable backgrounds and F2 opens its editor: two decals and a particle
// system are stamped, and F9 saves a scene file that loads back equal.
TEST_F(ParticleEditorProgram, PageUpInTheStudyPicksTheFireplaceSceneWhoseEditorStampsAndSaves) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    HOMGameState* state = EnterRoom("study");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->GetSelectedBackground(), nullptr);
    for (int i = 0; i < 8 && state->GetSelectedBackground()->GetName().find("study_fireplace") == std::string::npos;
         ++i)
      Key(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
    background::BGScene* scene = state->GetSelectedBackground();
    ASSERT_NE(scene->GetName().find("study_fireplace"), std::string::npos) << scene->GetName();
    Key(SDLK_F2, SDL_SCANCODE_F2);
    auto* editor = dynamic_cast<background::BGEditor*>(scene->GetEditor());
    ASSERT_NE(editor, nullptr) << "F2 opens the picked scene's editor";
    const auto count = [&] { return scene->GetBackList().size() + scene->GetFrontList().size(); };
    const size_t before = count();

    Key(SDLK_1, SDL_SCANCODE_1);
    auto* decals = dynamic_cast<editor::UISpriteSet*>(editor->GetPicker());
    ASSERT_NE(decals, nullptr);
    ASSERT_FALSE(decals->GetEntries().empty());
    decals->OnPick(decals->GetEntries()[0]);
    Frames(2);
    Click(0.3f, 0.3f);
    Click(0.35f, 0.3f);
    Key(SDLK_3, SDL_SCANCODE_3);
    auto* files = dynamic_cast<editor::TextSelect*>(editor->GetPicker());
    ASSERT_NE(files, nullptr);
    ASSERT_FALSE(files->GetEntries().empty());
    files->OnPick(files->GetEntries()[0]);
    Frames(2);
    Click(0.4f, 0.3f);
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    const size_t placed = count();
    EXPECT_EQ(placed, before + 3) << "two decals and a particle system";

    const std::string name = "t2b_fireplace_" + std::to_string(getpid());
    DriveDialog([&](int frame, pz2::PZ2FileDialog&) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    const std::string file = name + ".lua";
    ASSERT_TRUE(std::filesystem::exists(file));
    background::BGScene loaded;
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.GetBackList().size() + loaded.GetFrontList().size(), placed);
    std::filesystem::remove(file);
    Key(SDLK_F2, SDL_SCANCODE_F2);
    EXPECT_EQ(scene->GetEditor(), nullptr);
  });
}

}  // namespace

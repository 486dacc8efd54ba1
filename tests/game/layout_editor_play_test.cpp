// The layout editor in the running game, as a developer with a cheat
// profile and "DeveloperEditing" uses it in the hall: F1 opens it on the
// hall's layout; R shows the list of rooms and Esc hides it again; a
// number key places waypoints, T and a typed name tag one,
// L links two, S draws a path and V a volume; F9 and a typed name save the
// layout; F1 closes the editor and the hall's layout is read back from the
// saved file.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "game/played_minigame.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/play/room/hom_layout.h"
#include "hom/tools/hom_layout_brushes.h"
#include "hom/tools/hom_layout_editor.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_list_widget.h"

namespace layout_editor_play {

class LayoutEditorPlay : public played_game::PlayedMinigame {};

TEST_F(LayoutEditorPlay, F1InTheHallEditsItsLayoutAndReadsTheSavedFileBackWhenItCloses) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_EQ(Room()->GetName(), "hall");

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* editor = dynamic_cast<hom::HOMLayoutEditor*>(state->GetLayoutEditor());
    ASSERT_NE(editor, nullptr) << "F1 opens the layout editor\n" << Log();
    hom::HOMLayout* layout = editor->Layout();
    ASSERT_EQ(layout, Room()->GetLayout());
    const math::Vec2 a(0.12f, 0.86f), b(0.30f, 0.86f), c(0.50f, 0.90f), d(0.70f, 0.90f);
    for (const math::Vec2& p : {a, b, c, d}) ASSERT_EQ(layout->FindWaypointAt(p, -1), nullptr) << "a free spot";
    const size_t waypoints = layout->GetWaypointRecords().size();
    const size_t links = layout->GetLinkRecords().size();
    const size_t paths = layout->GetPathRecords().size();
    const size_t volumes = layout->GetVolumeRecords().size();

    // R: the rooms over everything; Esc hides them and the editor goes on.
    Key(SDLK_r, SDL_SCANCODE_R);
    ASSERT_TRUE(editor->IsLevelListShown()) << Log();
    ASSERT_NE(editor->GetLevelList(), nullptr);
    bool hallListed = false;
    for (const auto& row : editor->GetLevelList()->GetRows())
      if (row->data && *static_cast<const std::string*>(row->data) == "hall") hallListed = true;
    EXPECT_TRUE(hallListed) << "every room of the table is listed";
    EXPECT_EQ(ui::UIManager::Instance().GetTopPanel(true), editor->GetLevelListPanel());
    Frames(3);
    Keep("layout_editor_level_list");
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(editor->IsLevelListShown());
    ASSERT_EQ(state->GetLayoutEditor(), editor) << "Esc only hid the list";
    ASSERT_EQ(Room()->GetName(), "hall");
    EXPECT_FALSE(ui::UIManager::Instance().IsPointerOverUI(a)) << "nothing else came up over the hall";

    // Key 1: two waypoints placed; Space drops the one following the mouse.
    MoveTo(a.x, a.y);
    Key(SDLK_1, SDL_SCANCODE_1);
    ASSERT_NE(dynamic_cast<hom::HOMLayoutBrushWP*>(editor->GetBrush()), nullptr);
    Click(a, {.after = 5});
    Click(b, {.after = 5});
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    ASSERT_EQ(layout->GetWaypointRecords().size(), waypoints + 2);
    hom::WaypointInfo* first = layout->FindWaypointAt(a, -1);
    hom::WaypointInfo* second = layout->FindWaypointAt(b, -1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Keep("layout_editor_waypoints");

    // T over the first, a typed name and Enter tag it.
    const std::string tag = "t6l_post_" + std::to_string(getpid());
    MoveTo(a.x, a.y);
    Key(SDLK_t, SDL_SCANCODE_T);
    ASSERT_TRUE(editor->IsTagEditorShown()) << Log();
    PushText(tag);
    Frames(3);
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_EQ(first->Tag, tag);
    EXPECT_FALSE(editor->IsTagEditorShown());

    // L: the two linked.
    Key(SDLK_l, SDL_SCANCODE_L);
    ASSERT_NE(dynamic_cast<hom::HOMLayoutBrushLink*>(editor->GetBrush()), nullptr);
    Click(a, {.after = 5});
    Click(b, {.after = 5});
    ASSERT_EQ(layout->GetLinkRecords().size(), links + 1);
    EXPECT_EQ(layout->GetLinkRecords().back()->from, first);
    EXPECT_EQ(layout->GetLinkRecords().back()->to, second);

    // S: a path of two new points.
    Key(SDLK_s, SDL_SCANCODE_S);
    ASSERT_NE(dynamic_cast<hom::HOMLayoutBrushPath*>(editor->GetBrush()), nullptr);
    Click(c, {.after = 5});
    Click(d, {.after = 5});
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    ASSERT_EQ(layout->GetPathRecords().size(), paths + 1);
    EXPECT_EQ(layout->GetPathRecords().back()->waypoints.size(), 2u);

    // V: a volume between two corners.
    Key(SDLK_v, SDL_SCANCODE_V);
    ASSERT_NE(dynamic_cast<hom::HOMLayoutBrushVolume*>(editor->GetBrush()), nullptr);
    Click({0.40f, 0.70f}, {.after = 5});
    Click({0.55f, 0.80f}, {.after = 5});
    ASSERT_EQ(layout->GetVolumeRecords().size(), volumes + 1);
    Keep("layout_editor_drawn");

    // F9: a name typed into the dialog, in the layouts folder.
    const std::string name = "t6l_layout_" + std::to_string(getpid());
    const std::string file = "layouts/" + name + ".lua";
    DriveDialog([&](int frame) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    std::string saved;
    {
      std::ifstream in(file);
      saved.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_NE(saved.find(tag), std::string::npos) << "the layout went into " << file << "\n" << saved;
    EXPECT_NE(saved.find("Volumes"), std::string::npos);

    // F1 closes the editor; the hall's layout is the saved file's.
    Key(SDLK_F1, SDL_SCANCODE_F1);
    EXPECT_EQ(state->GetLayoutEditor(), nullptr) << "F1 closes the editor";
    layout = Room()->GetLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GetPath(), file);
    EXPECT_EQ(layout->GetWaypointRecords().size(), waypoints + 4);
    EXPECT_NE(layout->FindWaypointByTag(tag, false), nullptr) << "read back from the saved file";
    EXPECT_EQ(layout->GetLinkRecords().size(), links + 1);
    EXPECT_EQ(layout->GetPathRecords().size(), paths + 1);
    EXPECT_EQ(layout->GetVolumeRecords().size(), volumes + 1);
    std::filesystem::remove(file);
  });
}

// R and a click on a room of the list: the hall's room object loads the
// garden, and the editor goes on over the garden's own layout.
TEST_F(LayoutEditorPlay, ARoomChosenFromTheListIsLoadedUnderTheEditor) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_EQ(Room()->GetName(), "hall");
    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* editor = dynamic_cast<hom::HOMLayoutEditor*>(state->GetLayoutEditor());
    ASSERT_NE(editor, nullptr) << Log();
    Key(SDLK_r, SDL_SCANCODE_R);
    ASSERT_TRUE(editor->IsLevelListShown()) << Log();
    ui::UIListWidget* list = editor->GetLevelList();
    ASSERT_NE(list, nullptr);
    // The garden's row, wherever the list laid it out.
    math::Vec2 row(-1.0f, -1.0f);
    for (float y = 0.1f; y < 0.6f && row.x < 0.0f; y += 0.002f) {
      ui::ListCell* cell = list->RowAtPoint({0.5f, y});
      if (cell && cell->data && *static_cast<const std::string*>(cell->data) == "garden") row = {0.5f, y + 0.004f};
    }
    ASSERT_GE(row.x, 0.0f) << "the garden is among the first rows";
    Click(row, {.after = 5});
    Frames(10);
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "garden") << Log();
    auto* next = dynamic_cast<hom::HOMLayoutEditor*>(state->GetLayoutEditor());
    ASSERT_NE(next, nullptr) << "the editor is open over the garden's layout";
    EXPECT_FALSE(next->IsLevelListShown());
    EXPECT_EQ(next->Layout()->GetPath(), "layouts/garden.lua");
    Keep("layout_editor_chosen_room");
    // The editor still places waypoints in the garden.
    const size_t waypoints = next->Layout()->GetWaypointRecords().size();
    const math::Vec2 at(0.5f, 0.5f);
    MoveTo(at.x, at.y);
    Key(SDLK_1, SDL_SCANCODE_1);
    Click(at, {.after = 5});
    Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    EXPECT_EQ(next->Layout()->GetWaypointRecords().size(), waypoints + 1);
    Key(SDLK_F1, SDL_SCANCODE_F1);
    EXPECT_EQ(state->GetLayoutEditor(), nullptr);
  });
}

}  // namespace layout_editor_play

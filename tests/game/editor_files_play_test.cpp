// The editors' files in the running game, on a copy of the sample: the
// background editor saves the scene as it was made, however long it has
// run, and loads a broken scene file naming each bad element while the good
// ones stay; the layout editor works on a hall layout whose bad rows were
// named and the first of two equal UIDs kept; the terrace paving's editor
// opens a round whose bad cells were named and none added.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "anim/bg_element.h"
#include "anim/bg_scene.h"
#include "core/scripthelper.h"
#include "editor/bg_editor.h"
#include "game/minigames/pz2_minigame_fillgrid.h"
#include "game/played_minigame.h"
#include "game/play/pz2_room.h"
#include "game/ui/pz2_file_dialog.h"
#include "hom/play/room/hom_layout.h"
#include "hom/tools/hom_layout_editor.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"

namespace editor_files_play {

class EditorFilesPlay : public played_game::PlayedMinigame {
 protected:
  static background::BGScene* MenuScene() {
    auto* state = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
    return state ? &state->GetScene() : nullptr;
  }
  static const background::BGElement* Element(const background::BGScene& scene, const std::string& id) {
    for (const auto* list : {&scene.GetBackList(), &scene.GetFrontList()})
      for (const auto& element : *list)
        if (element->id == id) return element.get();
    return nullptr;
  }
  static size_t Elements(const background::BGScene& scene) {
    return scene.GetBackList().size() + scene.GetFrontList().size();
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // The log's bad-data lines, for a failure's message.
  std::string BadData() const {
    std::string out;
    const std::string log = Log();
    for (size_t at = 0; at < log.size();) {
      size_t end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(at, end - at);
      if (line.find("BADDATA") != std::string::npos || line.find("BadData") != std::string::npos) out += line + "\n";
      at = end + 1;
    }
    return out;
  }
  void OverTheMenuWithTheSceneEditor() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_TRUE(app_->IsCheatMode());
  }
  // F9 or F10 and the name typed into the dialog.
  void ThroughTheDialog(SDL_Keycode key, SDL_Scancode scancode, const std::string& name) {
    AnswerDialog(name);
    Key(key, scancode);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    EXPECT_EQ(dialogsSeen_, 1);
  }
};

// The values of one "Background" entry that a save writes.
struct Entry {
  std::string text[3];  // Type, ID, SpriteImg
  double number[10];    // Pos, Size, Dir (pairs), Sort, Rotation, Alpha, Additive
};

std::vector<Entry> Entries(const std::string& file) {
  std::vector<Entry> out;
  script::OwnedLuaState state(script::CreateLuaState(false));
  if (!state || !script::LoadScriptFile(state.get(), file)) return out;
  const script::LuaObject list = script::GetField(script::GetGlobal(state.get(), "BGScene"), "Background");
  for (int k = 1; k <= list.CountEntries(); ++k) {
    const script::LuaObject e = list[k];
    Entry entry{};
    const char* texts[] = {"Type", "ID", "SpriteImg"};
    for (int i = 0; i < 3; ++i) entry.text[i] = script::GetField(e, texts[i]).ToString();
    int n = 0;
    for (const char* pair : {"Pos", "Size", "Dir"}) {
      const math::Vec2 v = script::ReadVec2(e, pair, {-99.0f, -99.0f});
      entry.number[n++] = v.x;
      entry.number[n++] = v.y;
    }
    for (const char* key : {"Sort", "Rotation", "Alpha", "Additive"})
      entry.number[n++] = script::GetField(e, key).ToNumber(-99.0);
    out.push_back(entry);
  }
  return out;
}

// Twenty seconds of the main menu move the clouds, pulse the glow and spin
// the star; the scene saved then is the scene as its file made it.
TEST_F(EditorFilesPlay, TheSceneSavedAfterItRanIsTheAuthoredOne) {
  UseSampleCopy();
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(OverTheMenuWithTheSceneEditor());
    background::BGScene* scene = MenuScene();
    ASSERT_NE(scene, nullptr);
    const background::BGElement* cloud = Element(*scene, "cloud_a");
    const background::BGElement* star = Element(*scene, "star");
    ASSERT_NE(cloud, nullptr);
    ASSERT_NE(star, nullptr);
    Frames(1200);
    ASSERT_GT(std::fabs(cloud->position.x - cloud->initial.position.x), 0.05f) << "the cloud drifted";
    ASSERT_GT(std::fabs(star->rotation - star->initial.rotation), 1.0f) << "the star turned";

    Key(SDLK_F2, SDL_SCANCODE_F2);
    ASSERT_NE(dynamic_cast<background::BGEditor*>(scene->GetEditor()), nullptr);
    const std::string name = "t8b_authored_" + std::to_string(getpid());
    ASSERT_NO_FATAL_FAILURE(ThroughTheDialog(SDLK_F9, SDL_SCANCODE_F9, name));
    // The menu's scene: the background file and what the menu's own file
    // adds to it.
    const std::vector<Entry> authored = Entries("ui/main_menu.lua");
    const std::vector<Entry> saved = Entries(name + ".lua");
    ASSERT_EQ(authored.size(), 15u);
    ASSERT_EQ(saved.size(), authored.size()) << Read(name + ".lua");
    const char* numbers[] = {"Pos.x", "Pos.y", "Size.x", "Size.y", "Dir.x", "Dir.y", "Sort", "Rotation", "Alpha", "Additive"};
    for (const Entry& made : authored) {
      const Entry* back = nullptr;
      for (const Entry& entry : saved)
        if (entry.text[1] == made.text[1]) back = &entry;
      ASSERT_NE(back, nullptr) << made.text[1];
      for (int i = 0; i < 3; ++i) EXPECT_EQ(back->text[i], made.text[i]) << made.text[1];
      for (int i = 0; i < 10; ++i) {
        // A placement the file leaves out is read as 0 and written so; an
        // Alpha or Additive left out is the kind's own business.
        if (made.number[i] == -99.0 && i >= 8) continue;
        const double want = made.number[i] == -99.0 ? 0.0 : made.number[i];
        EXPECT_NEAR(back->number[i], want, 1e-4) << made.text[1] << " " << numbers[i];
      }
    }
    std::filesystem::remove(name + ".lua");
  });
}

// A scene file that parses but holds an element of no kind, a place that
// is not a pair, a picture that is nowhere and a Sort that is not a number:
// each is named with the file and the field and left out, the rest shows.
TEST_F(EditorFilesPlay, ABrokenSceneLoadedInTheEditorNamesEachBadElementAndKeepsTheGoodOnes) {
  UseSampleCopy();
  const std::string name = "t8b_broken_" + std::to_string(getpid());
  {
    std::string text = Read(std::string(PZ_SOURCE_DATA) + "/backgrounds/main_menu.lua");
    const auto replace = [&](const std::string& from, const std::string& to) {
      const size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    ASSERT_NO_FATAL_FAILURE(replace("Type = \"pandecal\",\n         Pos = { 0.658858", "Type = \"cloudlet\",\n         Pos = { 0.658858"));
    ASSERT_NO_FATAL_FAILURE(replace("Pos = { 0.000000, 0.855469 },", "Pos = \"bottom\","));
    ASSERT_NO_FATAL_FAILURE(replace("backgrounds/water.png", "backgrounds/no_such_water.png"));
    ASSERT_NO_FATAL_FAILURE(replace("Sort = -0.450000,", "Sort = 0/0,"));
    std::ofstream(std::filesystem::path(sampleCopy_.Path()) / (name + ".lua")) << text;
  }
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(OverTheMenuWithTheSceneEditor());
    background::BGScene* scene = MenuScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(Elements(*scene), 15u) << "the sample's scene and the menu's weather";
    // The keeper is the game's figure, in its dialogs; none walks on the menu.
    EXPECT_EQ(Element(*scene, "walker"), nullptr) << "a stick figure on the menu";
    Key(SDLK_F2, SDL_SCANCODE_F2);
    ASSERT_NE(dynamic_cast<background::BGEditor*>(scene->GetEditor()), nullptr);
    ASSERT_NO_FATAL_FAILURE(ThroughTheDialog(SDLK_F10, SDL_SCANCODE_F10, name));
    const std::string log = Log();
    const std::string file = "Background " + name + ".lua, element ";
    for (const std::string& line :
         {file + "2 ('cloud_b'): Type 'cloudlet' names no kind of element; the element is left out",
          file + "3 ('ground'): Pos is a string ('bottom'), not a pair of finite numbers; the element is left out",
          file + "4 ('stream'): SpriteImg 'backgrounds/no_such_water.png' is in no data file; the element is left out",
          file + "5 ('glow'): Sort is a number (", })
      EXPECT_EQ(Count(log, line), 1u) << line << "\n" << BadData();
    EXPECT_EQ(Count(log, file), 4u) << BadData();
    EXPECT_EQ(Elements(*scene), 7u) << "the good elements stay";
    for (const char* gone : {"cloud_b", "ground", "stream", "glow"}) EXPECT_EQ(Element(*scene, gone), nullptr) << gone;
    for (const char* kept : {"cloud_a", "lantern", "star", "flag", "sparks", "banner", "window_drops"})
      EXPECT_NE(Element(*scene, kept), nullptr) << kept;
  });
}

// The hall's layout with a second waypoint of UID 1, one whose Pos is a
// word, a path through a waypoint that is not there and a volume drawn from
// its far corner: each is named; the editor shows the first UID 1, and its
// save holds one waypoint of each UID and the volume's corners in order.
TEST_F(EditorFilesPlay, TheLayoutEditorOpensOnAHallLayoutWhoseBadRowsWereNamed) {
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample(
      "layouts/hall.lua", "Tag = \"garden_door\", },",
      "Tag = \"garden_door\", },\n   { UID = 1, Pos = { 0.900000, 0.300000 }, Type = 0, },\n"
      "   { UID = 8, Pos = \"by the door\", Type = 0, },"));
  ASSERT_NO_FATAL_FAILURE(EditSample("layouts/hall.lua", "         5,\n         3,", "         5,\n         99,\n         3,"));
  ASSERT_NO_FATAL_FAILURE(EditSample("layouts/hall.lua", "To = { 0.950000, 0.980000 }, Type = 0, },",
                                     "To = { 0.950000, 0.980000 }, Type = 0, },\n   { From = { 0.900000, 0.500000 }, To = { 0.600000, 0.300000 }, Type = 1, },"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    ASSERT_EQ(Room()->GetName(), "hall");
    const std::string log = Log();
    for (const char* line : {"Layout layouts/hall.lua, waypoint 8: UID 1 is an earlier waypoint's; the waypoint is left out",
                             "Layout layouts/hall.lua, waypoint 9 (UID 8): Pos is a string ('by the door'), not a pair of "
                             "numbers; the waypoint is left out",
                             "Layout layouts/hall.lua, path 1, point 6: UID 99 names no waypoint; the path goes on without it",
                             "Layout layouts/hall.lua, volume 2: From lies beyond To; the volume takes the corners in order"})
      EXPECT_EQ(Count(log, line), 1u) << line << "\n" << BadData();

    Key(SDLK_F1, SDL_SCANCODE_F1);
    auto* editor = dynamic_cast<hom::HOMLayoutEditor*>(HOMGameState::Current()->GetLayoutEditor());
    ASSERT_NE(editor, nullptr) << Log();
    hom::HOMLayout* layout = editor->Layout();
    ASSERT_EQ(layout->GetWaypointRecords().size(), 7u);
    const hom::WaypointInfo* first = layout->FindWaypoint(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->Pos.x, 0.5f, 1e-3f) << "the first of the two keeps UID 1";
    ASSERT_EQ(layout->GetPathRecords().size(), 1u);
    EXPECT_EQ(layout->GetPathRecords()[0]->waypoints.size(), 6u);
    ASSERT_EQ(layout->GetVolumeRecords().size(), 2u);
    const hom::HOMLayout::Volume* drawn = layout->GetVolumeRecords()[1];
    EXPECT_LT(drawn->From.x, drawn->To.x);
    EXPECT_LT(drawn->From.y, drawn->To.y);

    const std::string name = "t8l_layout_" + std::to_string(getpid());
    ASSERT_NO_FATAL_FAILURE(ThroughTheDialog(SDLK_F9, SDL_SCANCODE_F9, name));
    const std::string saved = Read("layouts/" + name + ".lua");
    EXPECT_EQ(Count(saved, "UID = 1,"), 1u) << saved;
    EXPECT_EQ(Count(saved, "UID = 8,"), 0u) << saved;
    EXPECT_EQ(Count(saved, "99"), 0u) << saved;
    Key(SDLK_F1, SDL_SCANCODE_F1);
    std::filesystem::remove("layouts/" + name + ".lua");
  });
}

// The terrace paving's first round with a negative gap, a second row on a
// flag's place, a flag a million cells out and one at a place that is a
// word: each is named, the editor opens on the sixteen flags the file gave
// and nothing beside them, and its save holds them with no gap.
TEST_F(EditorFilesPlay, ThePavingEditorOpensOnARoundWhoseBadCellsWereNamed) {
  using Fill = PZ2MinigameFillGrid;
  UseSampleCopy();
  ASSERT_NO_FATAL_FAILURE(EditSample("layouts/paving_1.lua", "Spacing = { 0.000000, 0.000000 },", "Spacing = { -0.020000, 0.000000 },\n   Width = 4, Height = 4,"));
  ASSERT_NO_FATAL_FAILURE(EditSample("layouts/paving_1.lua", "{ State = \"free\", X = 3, Y = 3, Layer = 1, },",
                                     "{ State = \"free\", X = 3, Y = 3, Layer = 1, },\n"
                                     "      { State = \"free\", X = 1, Y = 0, Layer = 1, },\n"
                                     "      { State = \"free\", X = 1000000, Y = 2, Layer = 1, },\n"
                                     "      { State = \"free\", X = \"two\", Y = 1, Layer = 1, },\n"
                                     "      { State = \"free\", X = 2, Y = -5, Layer = 1, },"));
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    if (Room()->GetName() != "garden") {
      ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    }
    UntilRoomTakesInput();
    Frames(30);
    ClickItem(Room()->FindItem("garden_path_paving"));
    auto* paving = UntilOpen<Fill>("paving_fill", "terrace_paved");
    ASSERT_NE(paving, nullptr) << Log();
    for (int i = 0; i < 600 && paving->IsBusy(); ++i) Frame();
    Key(SDLK_F1, SDL_SCANCODE_F1);
    ASSERT_NE(paving->editor, nullptr) << Log();
    const std::string log = Log();
    for (const char* line : {"layouts/paving_1.lua: Spacing x = -0.020000 is not a gap of zero or more; it is read as 0",
                             "layouts/paving_1.lua: row 17 of Items: X = 1, Y = 0 is the place of an earlier row; the row is left out",
                             "layouts/paving_1.lua: cell 18 has X = 1000000, beyond 10000 cells from the origin; it is left out",
                             "layouts/paving_1.lua: row 19 of Items: X is a string ('two'), not a whole number; the row is left out",
                             "layouts/paving_1.lua: row 20 of Items: Y = -5 lies outside the 4 x 4 grid; the row is left out"})
      EXPECT_GE(Count(log, line), 1u) << line << "\n" << BadData();
    ASSERT_EQ(paving->cells.size(), 16u);
    for (const PZ2MinigameGrid::GRID_CELL* cell : paving->cells) {
      EXPECT_TRUE(cell->column >= 0 && cell->column <= 3 && cell->row >= 0 && cell->row <= 3)
          << "a cell at " << cell->column << ", " << cell->row << " the file never named";
    }
    EXPECT_EQ(paving->spacing.x, 0.0f);

    const std::string name = "t8g_paving_" + std::to_string(getpid());
    ASSERT_NO_FATAL_FAILURE(ThroughTheDialog(SDLK_F9, SDL_SCANCODE_F9, name));
    const std::string saved = Read("layouts/" + name + ".lua");
    EXPECT_EQ(Count(saved, "State = "), 16u) << saved;
    EXPECT_NE(saved.find("Spacing = { 0.000000, 0.000000 }"), std::string::npos) << saved;
    Key(SDLK_F1, SDL_SCANCODE_F1);
    std::filesystem::remove("layouts/" + name + ".lua");
  });
}

// The save dialog over a folder of twenty files: the rows lie clear of one
// another and of OK, and Page Down shows the files after the first rows.
TEST_F(EditorFilesPlay, TheSaveDialogListsEveryFileOfTheFolderAndItsRowsClearOk) {
  UseSampleCopy();
  for (int i = 0; i < 20; ++i) {
    const std::string n = std::to_string(100 + i);
    std::ofstream(std::filesystem::path(sampleCopy_.Path()) / ("t8d_file_" + n + ".lua")) << "-- " << n << "\n";
  }
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(OverTheMenuWithTheSceneEditor());
    background::BGScene* scene = MenuScene();
    ASSERT_NE(scene, nullptr);
    Key(SDLK_F2, SDL_SCANCODE_F2);
    ASSERT_NE(scene->GetEditor(), nullptr);
    size_t listed = 0, rows = 0;
    int32_t firstAfter = -1;
    std::string lastRowAfter, lastFile;
    bool clear = true;
    DriveDialog([&](int frame, pz2::PZ2FileDialog& dialog) {
      if (frame == 3) {
        listed = dialog.GetFiles().size();
        rows = dialog.GetFileRows().size();
        const size_t shownLast = std::min<size_t>(listed, 2 * pz2::PZ2FileDialog::kFileRows) - 1;
        lastFile = dialog.GetFiles().empty() ? std::string() : dialog.GetFiles()[shownLast];
        const ui::UIWidget* ok = dialog.GetOkButton();
        for (size_t i = 0; i < rows && ok; ++i) {
          const ui::UIWidget* row = dialog.GetFileRows()[i];
          const float bottom = row->GetPosition().y + row->GetSize().y;
          const float next = i + 1 < rows ? dialog.GetFileRows()[i + 1]->GetPosition().y : ok->GetPosition().y;
          if (bottom > next + 1e-5f) clear = false;
        }
        Push(SDL_KEYDOWN, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
        Push(SDL_KEYUP, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
      }
      if (frame == 8) {
        firstAfter = dialog.GetFirstShown();
        if (!dialog.GetFileRows().empty()) lastRowAfter = dialog.GetFileRows().back()->GetText();
        Push(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        Push(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      }
    });
    Key(SDLK_F9, SDL_SCANCODE_F9);
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    EXPECT_EQ(dialogsSeen_, 1);
    EXPECT_GE(listed, 20u) << "every file of the folder";
    EXPECT_EQ(rows, static_cast<size_t>(pz2::PZ2FileDialog::kFileRows));
    EXPECT_TRUE(clear) << "a row overlaps the next one or the row of OK";
    const int32_t page = pz2::PZ2FileDialog::kFileRows;
    EXPECT_EQ(firstAfter, std::min(page, static_cast<int32_t>(listed) - page)) << "Page Down shows the next rows";
    EXPECT_EQ(lastRowAfter, lastFile);
  });
}

// The study door says what it is while the pointer rests on it, but not
// while the layout editor is open over the hall.
TEST_F(EditorFilesPlay, NoObjectDescribesItselfWhileTheLayoutEditorIsOpen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(PlayAsDeveloper());
    auto* hall = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(hall->GetName(), "hall");
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    const math::Vec2 at = door->GetCenter(true);
    const auto rest = [&](float dx) {
      MoveTo(at.x + dx, at.y);
      Frames(5);
    };
    rest(0.0f);
    ASSERT_EQ(hall->GetMessage(), "ITEM_STUDY_DOOR") << "the door describes itself";
    MoveTo(0.5f, 0.08f);
    for (int i = 0; i < 120 && !hall->GetMessage().empty(); ++i) Frame();
    Key(SDLK_F1, SDL_SCANCODE_F1);
    ASSERT_NE(HOMGameState::Current()->GetLayoutEditor(), nullptr);
    rest(0.0f);
    rest(0.002f);
    EXPECT_EQ(hall->GetMessage(), "") << "the door describes itself over the layout editor";
    Key(SDLK_F1, SDL_SCANCODE_F1);
    ASSERT_EQ(HOMGameState::Current()->GetLayoutEditor(), nullptr);
    rest(0.0f);
    rest(0.002f);
    EXPECT_EQ(hall->GetMessage(), "ITEM_STUDY_DOOR") << "and again once it is closed";
  });
}

}  // namespace editor_files_play

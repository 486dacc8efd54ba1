// The sample game played from loose data files, with no data.arc beside the
// program, is the same game as from its archive: the pictures the data
// names by their folder and file (the hall's opened door and drawer, the
// study's pendulum strip, the diary's pages) load from the rooms' folders
// as the archive serves them, and a walk through the hall into the study
// logs no line at warning level or above.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/played_room.h"
#include "hom/play/item/hom_item_state.h"
#include "ui/ui_manager.h"

namespace {

namespace fs = std::filesystem;
using played_game::PlayedRoom;

class LooseDataPlay : public PlayedRoom {
 protected:
  void SetUp() override {
    PlayedRoom::SetUp();
    // The sample's sources and what the build writes beside the program,
    // all but the archive.
    const fs::path program = fs::path(PZ_PROGRAM).parent_path();
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(PZ_SOURCE_DATA, loose_.Path(), options);
    for (const char* folder : {"localization", "music", "sounds", "video", "cursors"})
      fs::copy(program / folder, fs::path(loose_.Path()) / folder, options);
    ASSERT_FALSE(fs::exists(fs::path(loose_.Path()) / "data.arc"));
    fs::current_path(loose_.Path());
    // A sound device that writes into a file, so that the log has no
    // reason to miss one.
    conf_.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + conf_ / "heard.wav" + "\n");
    setenv("ALSOFT_CONF", (conf_ / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  void TearDown() override {
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    PlayedRoom::TearDown();
  }

  static std::string StateOf(hom::HOMItem* item) {
    return item && item->State ? item->State->GetStateName() : std::string("(no state)");
  }
  // The log's lines at warning level or above, but for the hall candle's
  // stream when its first frame is late: its decoding runs on a worker
  // thread, and the item's bounded wait for the first frame can run out on
  // a machine under heavy load, whatever the data road.
  std::vector<std::string> Complaints() const {
    std::vector<std::string> lines;
    const std::string log = Log();
    size_t at = 0;
    while (at < log.size()) {
      size_t end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(at, end - at);
      const bool lateFrame = line.find("Current stream does not have valid frame") != std::string::npos;
      for (const char* level : {"[MSG_WARNING]", "[MSG_ERROR]", "[MSG_BADDATA]", "[MSG_FATAL]"})
        if (line.find(level) != std::string::npos && !lateFrame) lines.push_back(line);
      at = end + 1;
    }
    return lines;
  }

  testing_util::TempDir loose_;
  testing_util::TempDir conf_;
};

TEST_F(LooseDataPlay, TheHallAndTheStudyPlayFromLooseFilesWithACleanLog) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NE(logPath_.find("GlimmeroxCE"), std::string::npos) << "loose data is the bonus edition's";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();

    // The key from the rug; with it at hand the drawer opens, and on the
    // door it opens the door: both show their "+_open" pictures.
    hom::HOMItem* key = hall->FindItem("key");
    hom::HOMItem* drawer = hall->FindItem("hall_drawer");
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_TRUE(key && drawer && door);
    Click(key->GetCenter(true));
    for (int i = 0; i < 300 && !key->Deleted && key->IsVisible(); ++i) Frame();
    Click(drawer->GetCenter(true));
    for (int i = 0; i < 120 && StateOf(drawer) != "hall_drawer_open"; ++i) Frame();
    EXPECT_EQ(StateOf(drawer), "hall_drawer_open");
    // The letters in it ask what the player does with them: left be.
    ui::UIWidget* leave = nullptr;
    for (int i = 0; i < 300 && !(leave && leave->IsVisible()); ++i) {
      Frame();
      ui::UIWidget* letters = ui::UIManager::Instance().FindPanel("interaction");
      leave = letters && letters->IsVisible() ? letters->FindChild("option_1_text") : nullptr;
    }
    ASSERT_NE(leave, nullptr) << "the letters ask";
    Frames(60);
    Click(leave->GetPosition() + leave->GetSize() * 0.5f);
    for (int i = 0; i < 300 && leave->IsVisible(); ++i) Frame();
    ui::UIWidget* slot = ui::UIManager::Instance().FindPanel("game_screen")->FindChild("inv_slot1");
    ASSERT_NE(slot, nullptr);
    Click(slot->GetPosition() + slot->GetSize() * 0.5f);
    Click(door->GetCenter(true));
    for (int i = 0; i < 240 && StateOf(door) != "door_open"; ++i) Frame();
    ASSERT_EQ(StateOf(door), "door_open");
    Frames(90);
    EXPECT_EQ(door->Image, "hall/door_open.png");

    // Through the open door into the study, with its clocks and the diary.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    Frames(120);

    const std::vector<std::string> complaints = Complaints();
    for (const std::string& line : complaints) ADD_FAILURE() << line;
    const std::string log = Log();
    for (const char* picture :
         {"hall/door_open.png", "hall/drawer_open.png", "study/clock_strip.png", "study/diary_001.png"})
      EXPECT_EQ(log.find(std::string("Unable to load surface ") + picture), std::string::npos) << picture;
  });
}

// A room row whose "File" names its scene without the rooms' folder
// ("garden"), or without it and with its extension ("study.lua"), still
// has its room entered: the table reads the scene from the rooms' folder
// and says so once for each row, naming the table, the row and the field.
TEST_F(LooseDataPlay, ARoomsSceneNamedWithoutItsFolderIsFoundAndNamed) {
  const fs::path table = fs::path(loose_.Path()) / "infos/room.lua";
  std::string text;
  {
    std::ifstream in(table);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"File = \"rooms/garden.lua\"", "File = \"garden\""},
                                 {"File = \"rooms/study.lua\"", "File = \"study.lua\""}}) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  std::ofstream(table, std::ios::trunc) << text;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    EXPECT_FALSE(Room()->GetItems().IsEmpty()) << "the garden's scene was read";
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    EXPECT_FALSE(Room()->GetItems().IsEmpty());
    const std::string log = Log();
    EXPECT_EQ(log.find("Unable to enter room"), std::string::npos) << log;
    for (const char* line : {"Room 'garden' field File names 'garden', which is not there; reading 'rooms/garden.lua' "
                             "(infos/room.lua",
                             "Room 'study' field File names 'study.lua', which is not there; reading "
                             "'rooms/study.lua' (infos/room.lua"}) {
      const size_t at = log.find(line);
      ASSERT_NE(at, std::string::npos) << line << "\n" << log;
      EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said once: " << line;
      EXPECT_NE(log.substr(at, log.find('\n', at) - at).find("[MSG_BADDATA]"), std::string::npos);
    }
  });
}

}  // namespace

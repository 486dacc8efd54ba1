// Numbers in the item tables that no frame can show, in a copy of the
// sample game: a bobbing hover effect of ten billion cycles a second on a
// hall candle, clouds over the garden scrolling a billion screens a second,
// and the desk's warmth gauge pulsing ten billion radians a second. Each
// froze the game on its first frame (a loop taking tiles or turns off one
// at a time that a float cannot count down). Played through the window, the
// game now walks from the hall to the garden, the study and the desk,
// drawing every frame, and its log names each file and field.

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/played_room.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/play/item/hom_item_proximity_indicator.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_scroll.h"
#include "hom/play/item/hom_item_selection_fx.h"
#include "res/archive_writer.h"

namespace {

namespace fs = std::filesystem;

class AbsurdItemNumbersPlay : public played_game::PlayedRoom {
 protected:
  struct Edit {
    const char* file;
    const char* from;
    const char* to;
  };

  // The program's folder again, its data packed from the sample's sources
  // with the edits; the game runs from the copy.
  void RunFromChangedCopy(const std::vector<Edit>& edits) {
    const fs::path program = fs::path(PZ_PROGRAM).parent_path();
    const fs::path copy = copy_.Path();
    for (const char* folder : {"cursors", "localization", "music", "sounds", "video"})
      if (fs::exists(program / folder)) fs::copy(program / folder, copy / folder, fs::copy_options::recursive);
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open((copy / "data.arc").string()));
    std::vector<bool> applied(edits.size(), false);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PZ_SOURCE_DATA)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().lexically_relative(PZ_SOURCE_DATA).generic_string();
      std::string bytes = testing_util::TempDir::Read(entry.path().string());
      for (size_t i = 0; i < edits.size(); ++i) {
        if (name != edits[i].file) continue;
        const size_t at = bytes.find(edits[i].from);
        ASSERT_NE(at, std::string::npos) << name << ": " << edits[i].from;
        bytes.replace(at, std::string(edits[i].from).size(), edits[i].to);
        applied[i] = true;
      }
      ASSERT_TRUE(writer.Add(name, bytes.data(), static_cast<uint32_t>(bytes.size()))) << name;
    }
    ASSERT_TRUE(writer.Finish());
    for (size_t i = 0; i < edits.size(); ++i) ASSERT_TRUE(applied[i]) << edits[i].file;
    fs::current_path(copy);
  }

  // Whether the frame drawn shows something: a frozen game shows black.
  bool DrawsAPicture() {
    const gfx_test::Picture shot = Shot();
    if (shot.empty()) return false;
    size_t lit = 0;
    for (const uint32_t pixel : shot)
      if ((pixel & 0x00FFFFFFu) > 0x00101010u) ++lit;
    return lit > shot.size() / 2;
  }

  // The live item of the name, wherever it is (a minigame's room included).
  static hom::HOMItem* LiveItem(const char* name) {
    for (hom::HOMItem* item : hom::HOMItemRegistry::Instance().GetLiveItems())
      if (item && item->Name == name) return item;
    return nullptr;
  }

  void ExpectLogged(const std::string& line) {
    const std::string log = Log();
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << line << "\nnot in\n" << log;
    const std::string whole = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(whole.find("[MSG_BADDATA]"), std::string::npos) << whole;
  }

  testing_util::TempDir copy_;
};

TEST_F(AbsurdItemNumbersPlay, TheGameWalksOnDrawingAndNamesTheFilesAndFields) {
  draws_ = true;
  ASSERT_NO_FATAL_FAILURE(RunFromChangedCopy({
      {"infos/items.lua",
       "    GlowFX = \"highlight\",\n    RoomTags = \"indoor\",\n  },\n  {\n    Name = \"candle_02\"",
       "    GlowFX = \"bobbing[8,1e10]\",\n    RoomTags = \"indoor\",\n  },\n  {\n    Name = \"candle_02\""},
      {"infos/scroll.lua", "Speed = { 0.02, 0 },", "Speed = { 1e9, 0 },"},
      {"infos/minigame_indicators.lua", "MaxDistance = 0.25,",
       "MaxDistance = 0.25,\n    NearPulseRate = 1e10,\n    FarPulseRate = 1e10,"},
  }));
  Play([&] {
    // A play that freezes is ended here and fails the test.
    alarm(280);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();

    // The hall's first candle under the pointer bobs, as fast as a frame
    // shows.
    hom::HOMItem* candle = Room()->FindItem("candle_01");
    ASSERT_NE(candle, nullptr);
    const math::Vec2 onCandle = candle->GetCenter(true);
    MoveTo(onCandle.x, onCandle.y);
    Frames(60);
    auto* bob = dynamic_cast<hom::HOMItemBobbing*>(candle->CurrentGlow);
    ASSERT_NE(bob, nullptr) << "the candle's effect is the bobbing one";
    EXPECT_TRUE(bob->IsActive());
    EXPECT_TRUE(bob->phase >= 0.0f && bob->phase <= 1.0f) << bob->phase;
    EXPECT_TRUE(DrawsAPicture()) << "the hall is drawn";
    ASSERT_NO_FATAL_FAILURE(
        ExpectLogged("Glow effect 'bobbing[8,1e10]' of item 'candle_01' (the item's record in "
                     "infos/items.lua): speed 1e+10 cycles a second is held at 100"));
    MoveTo(0.02f, 0.02f);

    // The garden's clouds drift, a tile at most from where they began.
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    Frames(120);
    auto* sky = dynamic_cast<hom::HOMItemScroll*>(Room()->FindItem("garden_sky"));
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->layer, nullptr);
    EXPECT_TRUE(sky->layer->running) << "the garden started its clouds";
    const float drift = sky->layer->scrollOffset.x - sky->layer->origin.x;
    EXPECT_TRUE(drift <= 0.0f && drift >= -sky->layer->TileSize().x) << drift;
    EXPECT_TRUE(DrawsAPicture()) << "the garden is drawn";
    ASSERT_NO_FATAL_FAILURE(
        ExpectLogged("infos/scroll.lua, row 1 'garden_drift': Speed x 1e+09 is above 100; it is held at 100"));

    // The desk's warmth gauge pulses as the pointer wanders over the desk
    // (its scene entered as the desk's welcome leads there).
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    Room()->RunActions("GO_ROOM[study_desk]", "", false);
    for (int i = 0; i < 300 && !(Room() && Room()->GetName() == "study_desk" && !Room()->IsLoading()); ++i) Frame();
    ASSERT_EQ(Room()->GetName(), "study_desk") << Log();
    Frames(90);
    auto* gauge = dynamic_cast<hom::HOMItemProximityIndicator*>(LiveItem("desk_warmth"));
    ASSERT_NE(gauge, nullptr) << "the desk's warmth gauge\n" << Log();
    for (int i = 0; i < 60; ++i) {
      MoveTo(0.2f + 0.01f * static_cast<float>(i), 0.5f);
      Frame();
    }
    ASSERT_NE(gauge->record, nullptr);
    EXPECT_FLOAT_EQ(gauge->record->nearPulseRate, 1000.0f);
    EXPECT_TRUE(gauge->pulsePhase >= 0.0f && gauge->pulsePhase <= 3.14159f) << gauge->pulsePhase;
    EXPECT_TRUE(DrawsAPicture()) << "the desk is drawn";
    ASSERT_NO_FATAL_FAILURE(ExpectLogged(
        "infos/minigame_indicators.lua, row 2 'desk_warmth': NearPulseRate 1e+10 is above 1000; it is held at 1000"));
    alarm(0);
  });
}

}  // namespace

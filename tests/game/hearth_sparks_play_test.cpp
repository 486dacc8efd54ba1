// The sparks over the study's fire in the running game: the effect tells
// its emitter's kind in a corner line, which is the developer's. A player
// sees none; a cheat profile's game shows it.

#include <string>

#include "game/played_room.h"
#include "hom/play/item/hom_item_vfxentry.h"
#include "ui/fonts/font_manager.h"

namespace {

class HearthSparksPlay : public played_game::PlayedRoom {
 protected:
  // The study's sparks, walked to from the start as a player or with a
  // cheat profile.
  hom::HOMItemVFXEntry* IntoTheStudy(bool cheats) {
    Start(683, 384);
    if (HasFatalFailure()) return nullptr;
    if (cheats) {
      EXPECT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    }
    EXPECT_EQ(app_->IsCheatMode(), cheats);
    ClickPlay();
    UntilRoomTakesInput();
    Through("exit_to_garden", "garden");
    Through("exit_to_study", "study");
    if (HasFatalFailure() || !Room()) return nullptr;
    auto* sparks = dynamic_cast<hom::HOMItemVFXEntry*>(Room()->FindItem("study_hearth_sparks"));
    EXPECT_TRUE(sparks && sparks->entry) << Log();
    return sparks && sparks->entry ? sparks : nullptr;
  }
  // The lines a tick of the effect queues, as the frame would draw them.
  static size_t EmitterLines(hom::HOMItemVFXEntry& sparks) {
    FontManager::Instance().ClearDebugTexts();
    sparks.entry->Tick(0.01f, false);
    size_t lines = 0;
    for (const auto& text : FontManager::Instance().GetDebugTexts())
      lines += text.text.find("Emitter type") != std::string::npos ? 1 : 0;
    FontManager::Instance().ClearDebugTexts();
    return lines;
  }
};

TEST_F(HearthSparksPlay, ThePlayerSeesTheSparksWithoutTheDevelopersLine) {
  Play([&] {
    hom::HOMItemVFXEntry* sparks = IntoTheStudy(false);
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->IsVisible()) << "the sparks rise in play";
    EXPECT_EQ(EmitterLines(*sparks), 0u);
  });
}

TEST_F(HearthSparksPlay, ACheatProfilesGameShowsTheDevelopersLine) {
  Play([&] {
    hom::HOMItemVFXEntry* sparks = IntoTheStudy(true);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(EmitterLines(*sparks), 1u);
  });
}

}  // namespace

// The desk's hidden-object scene in the study, played as a player plays it.
// With the desk searched already (the keyword set from the console), a
// click on the desk only says so on the message line. Otherwise the scene
// opens in a minigame overlay: it grows out of the desk over the darkened
// study, its panel's leave button leaves it, and clicking every listed
// object (the drawer's too) wins it: the reward in the inventory, the
// keywords set, the win actions run and the overlay shrinking back into the
// desk. The scene is the game's own hidden-object list ("ho_normal"), as the
// game registers it.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/window_cursor.h"
#include "core/random.h"
#include "core/utf.h"
#include "game/played_room.h"
#include "game/play/pz2_room.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ui/hom_flexui_homodules.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/ui/hom_minigame_flexui.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/anim/hom_item_anim_cache.h"
#include "hom/minigame/ho/hom_minigame_ho_extgroups.h"
#include "hom/minigame/ho/hom_minigame_ho_slave.h"
#include "hom/minigame/ho/hom_minigame_ho_subset.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/ui/hom_minigame_houi.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_shadow.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using played_game::PlayedRoom;

const std::filesystem::path kMinigameGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

class MinigamePlay : public PlayedRoom {
 protected:
  // In the study, its greeting over; a cheat profile may use the console.
  void ToTheStudy(bool cheats) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    if (cheats) {
      ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    }
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    UntilRoomTakesInput();
    Frames(30);
  }
  // The centre of an item of a room, as a point of the screen.
  static math::Vec2 CentreOf(hom::HOMRoom* room, const char* name) {
    hom::HOMItem* item = room ? room->FindItem(name) : nullptr;
    EXPECT_NE(item, nullptr) << name;
    return item ? item->Position + item->Size * 0.5f : math::Vec2{0.0f, 0.0f};
  }
  // A point on the study desk's top.
  static math::Vec2 DeskTop() {
    hom::HOMItem* item = Room() ? Room()->FindItem("study_desk") : nullptr;
    EXPECT_NE(item, nullptr);
    return item ? item->Position + math::Vec2{item->Size.x * 0.5f, item->Size.y * 0.1f} : math::Vec2{0.0f, 0.0f};
  }
  // The button pressed and let go where the pointer is, a frame apart:
  // the game answers in the frame after.
  void Press() {
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
  }
  static hom::HOMMinigameOverlay* Shown() {
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay)) return overlay;
    return nullptr;
  }
  static hom::HOMMinigameOverlayAnim* AnimOf(hom::HOMMinigameOverlay* overlay) {
    return overlay ? dynamic_cast<hom::HOMMinigameOverlayAnim*>(overlay->GetAnimation()) : nullptr;
  }
  static std::string CursorName() {
    WindowCursorManager* cursors = WindowCursorManager::Instance();
    const WindowCursorMap* entry = cursors && cursors->GetCurrentIndex() >= 0
                                       ? cursors->GetEntry(static_cast<size_t>(cursors->GetCurrentIndex()))
                                       : nullptr;
    return entry ? entry->name : std::string("(none)");
  }
  static bool Holds(const char* keyword) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    return store && store->TestKeywords(keyword, false, nullptr);
  }
  // The minigame overlay of the minigame of that name, or null.
  static hom::HOMMinigameOverlay* ShownOf(const char* name) {
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay))
        if (overlay->GetHolder() && overlay->GetHolder()->GetData() && overlay->GetHolder()->GetData()->name == name)
          return overlay;
    return nullptr;
  }
  // A click on the desk, and the game runs until its list is open.
  void OpenTheDesk(hom::HOMMinigameOverlay*& overlay, hom::HOMMinigameHO*& list) {
    const math::Vec2 top = DeskTop();
    MoveTo(top.x, top.y);
    Frames(3);
    Press();
    for (int i = 0; i < 60 && !(Shown() && Shown()->opened && !Shown()->IsAnimating()); ++i) Frame();
    overlay = Shown();
    ASSERT_NE(overlay, nullptr) << Log();
    list = dynamic_cast<hom::HOMMinigameHO*>(overlay->GetHolder()->GetMinigame());
    ASSERT_NE(list, nullptr) << Log();
    EXPECT_FALSE(list->setupFailed);
    // The desk's objects fade in over their first second, and an object
    // still fading is not taken.
    Frames(75);
  }
  // A click on the object where it lies, and half a second of play.
  void ClickObject(hom::HOMItem* object) {
    ASSERT_NE(object, nullptr);
    const math::Vec2 at = object->Position + object->Size * 0.5f;
    MoveTo(at.x, at.y);
    Frames(2);
    Press();
    Frames(30);
  }
  // A click on the object where it lies; the game answers in the frame
  // after the button goes up.
  void PressOn(hom::HOMItem* object) {
    ASSERT_NE(object, nullptr);
    const math::Vec2 at = object->Position + object->Size * 0.5f;
    MoveTo(at.x, at.y);
    Frames(2);
    Press();
  }
  // The list panel of the holder's list UI against the golden picture, the
  // pointer resting away from it.
  // A found object's shatter may still sparkle over its line for a while:
  // the list is looked at again, within a bound, until the sparks are gone.
  void CheckListGolden(hom::HOMMinigameHolder* holder, const char* file) {
    auto* houi = dynamic_cast<hom::HOMHOUI*>(holder->GetUI());
    ASSERT_NE(houi, nullptr);
    ui::UIListWidget* shown = houi->listWidget;
    ASSERT_NE(shown, nullptr);
    MoveTo(0.5f, 0.4f);
    Frames(10);
    ::testing::AssertionResult matches = ::testing::AssertionFailure();
    for (int tries = 0; tries < 20 && !matches; ++tries) {
      if (tries > 0) Frames(15);
      const gfx_test::Picture screen = Shot();
      const auto left = static_cast<uint32_t>(shown->GetPosition().x * static_cast<float>(width_));
      const auto top = static_cast<uint32_t>(shown->GetPosition().y * static_cast<float>(height_));
      const auto width = static_cast<uint32_t>(shown->GetSize().x * static_cast<float>(width_));
      const auto height = static_cast<uint32_t>(shown->GetSize().y * static_cast<float>(height_));
      matches = gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, top, width, height,
                                            kMinigameGoldenFolder / file, 24, 40);
    }
    EXPECT_TRUE(matches);
  }
  // With PZ_KEEP_SHOTS naming a folder, the frame is kept there to look at.
  void Keep(const char* name) {
    const char* folder = std::getenv("PZ_KEEP_SHOTS");
    if (!folder) return;
    gfx_test::WritePicture(std::filesystem::path(folder) / (std::string(name) + ".png"), static_cast<uint32_t>(width_),
                           static_cast<uint32_t>(height_), Shot());
  }
  // The game runs until the minigame overlay is gone.
  // The found object's way off the scene (the spyglass shatters) under the
  // minigame's open overlay, looked at a quarter and three quarters of the
  // way: it moves on, shows above the overlay, and ends while the overlay
  // is open.
  void WatchFind(hom::HOMItem* object) {
    std::vector<hom::HOMItemTransition*> flights;
    ASSERT_TRUE(hom::HOMItemTransitionManager::Instance().FindActive(object, nullptr, nullptr, &flights)) << Log();
    hom::HOMItemTransition* flight = flights.front();
    const auto running = [&] { return hom::HOMItemTransitionManager::Instance().IsActiveFor(flight); };
    const auto share = [&] {
      return flight->timer.start <= 0.0f ? 1.0f : 1.0f - flight->timer.remaining / flight->timer.start;
    };
    std::vector<gfx_test::Picture> seen;
    // Just after the burst, then a quarter and three quarters of the way.
    for (const float at : {0.05f, 0.25f, 0.75f}) {
      for (int i = 0; i < 600 && running() && share() < at; ++i) Frame();
      ASSERT_TRUE(running()) << "the find is still under way at " << at << "\n" << Log();
      ASSERT_GE(share(), at) << "the find moves on while the overlay is open";
      seen.push_back(Shot());
      Keep(at < 0.1f ? "desk_riddles_find_burst" : at < 0.5f ? "desk_riddles_find_quarter" : "desk_riddles_find_three_quarters");
    }
    for (int i = 0; i < 600 && running(); ++i) Frame();
    EXPECT_FALSE(running()) << "the find's transition ends under the open overlay";
    // The shards are on screen: just after the burst they are about the
    // object's place, later they may be anywhere in the scene above the clue
    // panel; either differs from the scene the find leaves behind.
    const gfx_test::Picture after = Shot();
    Keep("desk_riddles_find_after");
    const math::Vec2 from = object->Position - math::Vec2(0.08f, 0.08f);
    const math::Vec2 to = object->Position + object->Size + math::Vec2(0.08f, 0.08f);
    for (size_t k = 0; k < seen.size(); ++k) {
      ASSERT_EQ(seen[k].size(), after.size());
      int32_t differing = 0, nearby = 0;
      for (int32_t y = 0; y < height_ * 8 / 10; ++y)
        for (int32_t x = 0; x < width_; ++x) {
          const auto i = static_cast<size_t>(y * width_ + x);
          if (gfx_test::ColourNear(seen[k][i], after[i], 6)) continue;
          ++differing;
          const float fx = static_cast<float>(x) / static_cast<float>(width_);
          const float fy = static_cast<float>(y) / static_cast<float>(height_);
          if (fx >= from.x && fx <= to.x && fy >= from.y && fy <= to.y) ++nearby;
        }
      if (k == 0) {
        EXPECT_GT(nearby, 5) << "the shards burst above the overlay from the object's place";
      } else {
        EXPECT_GT(differing, 20) << "the shards still show above the overlay " << (k == 1 ? "a quarter" : "three quarters")
                                 << " of the way";
      }
    }
  }
  void UntilClosed() {
    for (int i = 0; i < 300 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << Log();
  }
  // Every object of the desk's list clicked where it lies: the three on the
  // desk and two shells, then in the drawer the watch and the last shell.
  void FindEverything(hom::HOMMinigameOverlay* overlay, hom::HOMMinigameHO* list) {
    std::vector<hom::HOMItem*> objects;
    for (const auto& entry : list->items)
      if (entry->item) objects.push_back(entry->item);
    ASSERT_EQ(objects.size(), 3u) << "three objects on the desk";
    ASSERT_EQ(list->groups.size(), 1u);
    std::vector<hom::HOMItem*> shells;
    list->CollectGroupItems(list->groups[0]->group, shells);
    ASSERT_EQ(shells.size(), 3u);
    shells.pop_back();
    objects.insert(objects.end(), shells.begin(), shells.end());
    for (hom::HOMItem* object : objects) {
      SCOPED_TRACE(object->Name);
      ASSERT_EQ(Shown(), overlay);
      ASSERT_NO_FATAL_FAILURE(ClickObject(object));
    }
    Frames(90);
    for (hom::HOMItem* object : objects) EXPECT_FALSE(object->IsVisible()) << object->Name << " found";
    ASSERT_NO_FATAL_FAILURE(ClickObject(list->GetRoom()->FindItem("desk_drawer")));
    hom::HOMMinigameOverlay* drawer = nullptr;
    for (int i = 0; i < 120 && !((drawer = ShownOf("desk_drawer")) && drawer->opened && !drawer->IsAnimating()); ++i)
      Frame();
    ASSERT_NE(drawer, nullptr) << Log();
    hom::HOMRoom* inside = drawer->GetHolder()->GetRoom();
    ASSERT_NO_FATAL_FAILURE(ClickObject(inside->FindItem("pocket_watch")));
    ASSERT_NO_FATAL_FAILURE(ClickObject(inside->FindItem("seashell_004")));
    EXPECT_TRUE(list->IsSolved()) << Log();
    for (int i = 0; i < 300 && ShownOf("desk_drawer"); ++i) Frame();
    EXPECT_EQ(ShownOf("desk_drawer"), nullptr) << "the drawer closes once the list is found";
  }
};

TEST_F(MinigamePlay, ASearchedDeskSaysSoAndOpensNothing) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(true));
    console::Console::Instance().Execute(":action SET_KEYWORD[study_ho_done]");
    Frames(2);
    ASSERT_TRUE(Holds("study_ho_done"));
    const math::Vec2 top = DeskTop();
    MoveTo(top.x, top.y);
    Frames(3);
    Press();
    Frames(5);
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->GetMessage(), "MSG_DESK_SEARCHED") << Log();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(HOMPopupManager::Instance().QueuedCount(), 0u);
    // The note stays while the pointer rests on the desk (the desk's name
    // waits), and the line clears after its four seconds.
    Frames(120);
    EXPECT_EQ(study->GetMessage(), "MSG_DESK_SEARCHED");
    MoveTo(0.3f, 0.05f);
    Frames(130);
    EXPECT_EQ(study->GetMessage(), "");
  });
}

TEST_F(MinigamePlay, TheDeskSceneGrowsOutOfTheDeskIsLeftAndWon) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(false));
    hom::HOMRoom* study = Room();
    // The scene grows out of the desk's centre; the player clicks its top
    // (between its two pedestals the wall shows through).
    const math::Vec2 desk = CentreOf(study, "study_desk");
    const math::Vec2 top = DeskTop();

    // The desk opens its scene: it grows out of the desk over the study,
    // which darkens.
    MoveTo(top.x, top.y);
    Frames(3);
    Press();
    hom::HOMMinigameOverlay* overlay = Shown();
    for (int i = 0; i < 10 && !(overlay && overlay->opened); ++i, overlay = Shown()) Frame();
    ASSERT_NE(overlay, nullptr) << Log();
    hom::HOMMinigameHolder* holder = overlay->GetHolder();
    ASSERT_NE(holder->GetMinigame(), nullptr);
    EXPECT_EQ(holder->GetData()->name, "study_ho");
    EXPECT_EQ(holder->GetParentRoom(), study);
    EXPECT_EQ(holder->GetRoom()->GetName(), "study_desk");
    EXPECT_NE(dynamic_cast<hom::HOMFadeToBlack*>(overlay->GetBackground()), nullptr) << "the study darkens";
    hom::HOMMinigameOverlayAnim* grow = AnimOf(overlay);
    ASSERT_NE(grow, nullptr);
    EXPECT_TRUE(grow->opening);
    EXPECT_NEAR(grow->startPoint.x, desk.x, 1e-3f);
    EXPECT_NEAR(grow->startPoint.y, desk.y, 1e-3f);
    EXPECT_NEAR(grow->endPoint.x, 0.5f, 1e-3f);
    EXPECT_NEAR(grow->endPoint.y, 0.5f, 1e-3f);
    // Half-way, on the screen: the scene half its size, half-way from the
    // desk, half faded in. The frame closest to half-way is drawn (the
    // frames step by a little more than a sixtieth of a second).
    float before = grow->countdown.GetProgress();
    Frame();
    float frameStep = grow->countdown.GetProgress() - before;
    ASSERT_GT(frameStep, 0.0f);
    while (grow->countdown.GetProgress() + 1.5f * frameStep < 0.5f) Frame();
    const gfx_test::Picture half = Shot();
    ASSERT_EQ(AnimOf(overlay), grow);
    EXPECT_NEAR(grow->countdown.GetProgress(), 0.5f, frameStep * 0.5f);
    // The scene and the study around it, left of the fireplace (whose
    // flames flicker at random).
    EXPECT_TRUE(gfx_test::CropMatchesGolden(half, static_cast<uint32_t>(width_), 120, 90, 330, 260,
                                            kMinigameGoldenFolder / "desk_scene_half.png", 16, 100));
    for (int i = 0; i < 60 && overlay->IsAnimating(); ++i) Frame();
    EXPECT_FALSE(overlay->IsAnimating());
    EXPECT_TRUE(holder->IsActive());

    // The panel's leave button leaves the scene; the overlay closes with its
    // animation, and nothing is won.
    ASSERT_NE(holder->GetUI(), nullptr);
    ASSERT_NE(holder->GetUI()->panel, nullptr);
    ui::UIWidget* leave = holder->GetUI()->panel->FindChild("ho_leave");
    ASSERT_NE(leave, nullptr);
    const math::Vec2 button = leave->GetPosition() + leave->GetSize() * 0.5f;
    MoveTo(button.x, button.y);
    Frames(3);
    Press();
    ASSERT_EQ(Shown(), overlay);
    EXPECT_TRUE(overlay->closeRequested);
    Frame();
    ASSERT_NE(AnimOf(overlay), nullptr);
    EXPECT_FALSE(AnimOf(overlay)->opening);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_FALSE(Holds("study_ho_done"));
    EXPECT_EQ(Room(), study);

    // Again, and every listed object clicked: the scene is won.
    hom::HOMMinigameHO* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheDesk(overlay, list));
    holder = overlay->GetHolder();
    ASSERT_NO_FATAL_FAILURE(FindEverything(overlay, list));
    for (int i = 0; i < 300 && Shown() == overlay && !overlay->closeRequested; ++i) Frame();
    EXPECT_TRUE(overlay->closeRequested);
    EXPECT_TRUE(Holds("study_ho_done"));
    EXPECT_TRUE(Holds("has_magnifier")) << "the win actions ran";
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    EXPECT_NE(inventory->FindEntry("magnifier"), nullptr) << "the reward";
    Frame();
    hom::HOMMinigameOverlayAnim* shrink = AnimOf(overlay);
    ASSERT_NE(shrink, nullptr) << "the overlay closes with its animation";
    EXPECT_FALSE(shrink->opening);
    EXPECT_FLOAT_EQ(shrink->countdown.start, 0.4f);
    EXPECT_NEAR(shrink->endPoint.x, desk.x, 1e-3f);
    EXPECT_NEAR(shrink->endPoint.y, desk.y, 1e-3f);
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_EQ(Room(), study);
  });
}

// The desk's own hidden-object list: every object it lists and every shell
// its group line asks for, clicked where it lies, wins the scene; the
// pocket watch and a fourth shell lie in the desk's drawer, whose close-up
// ticks the desk's list at once. After two finds the list is drawn as the
// golden picture shows.
TEST_F(MinigamePlay, TheDesksListIsFoundObjectByObjectAndWon) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(false));
    hom::HOMMinigameHO* list = nullptr;
    hom::HOMMinigameOverlay* overlay = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheDesk(overlay, list));
    std::vector<hom::HOMItem*> objects;
    int externals = 0;
    for (const auto& entry : list->items) {
      if (entry->item) objects.push_back(entry->item);
      else ++externals;
    }
    ASSERT_EQ(objects.size(), 3u) << "three objects on the desk";
    ASSERT_EQ(externals, 1) << "the watch in the drawer";
    ASSERT_EQ(list->groups.size(), 1u);
    EXPECT_EQ(list->groups[0]->required, 3) << "and three shells";
    std::vector<hom::HOMItem*> shells;
    list->CollectGroupItems(list->groups[0]->group, shells);
    ASSERT_EQ(shells.size(), 3u);
    shells.pop_back();
    objects.insert(objects.end(), shells.begin(), shells.end());
    Keep("desk_list_start");
    for (size_t i = 0; i < objects.size(); ++i) {
      SCOPED_TRACE(objects[i]->Name);
      ASSERT_EQ(Shown(), overlay);
      ASSERT_NO_FATAL_FAILURE(ClickObject(objects[i]));
      if (i == 1) {
        Frames(60);
        Keep("desk_list_two_found");
        ASSERT_NO_FATAL_FAILURE(CheckListGolden(overlay->GetHolder(), "desk_list_two_found.png"));
      }
    }
    Frames(90);
    for (hom::HOMItem* object : objects) EXPECT_FALSE(object->IsVisible()) << object->Name << " found";
    int ticked = 0;
    for (const auto& entry : list->items) ticked += entry->found ? 1 : 0;
    EXPECT_EQ(ticked, 3);
    EXPECT_EQ(list->groups[0]->found, 2);
    EXPECT_FALSE(list->IsSolved());

    // The drawer opens over the desk; its list is the desk's.
    ASSERT_NO_FATAL_FAILURE(ClickObject(list->GetRoom()->FindItem("desk_drawer")));
    hom::HOMMinigameOverlay* drawer = nullptr;
    for (int i = 0; i < 120 && !((drawer = ShownOf("desk_drawer")) && drawer->opened && !drawer->IsAnimating()); ++i)
      Frame();
    ASSERT_NE(drawer, nullptr) << Log();
    Keep("desk_drawer_open");
    auto* slave = dynamic_cast<hom::HOMMinigameHOSlave*>(drawer->GetHolder()->GetMinigame());
    ASSERT_NE(slave, nullptr);
    EXPECT_EQ(slave->GetParent(), list);
    ASSERT_EQ(slave->items.size(), 2u) << "the watch and the fourth shell";
    hom::HOMRoom* inside = drawer->GetHolder()->GetRoom();
    hom::HOMItem* watch = inside->FindItem("pocket_watch");
    ASSERT_NE(watch, nullptr);
    MoveTo(CentreOf(inside, "pocket_watch").x, CentreOf(inside, "pocket_watch").y);
    Frames(2);
    Press();
    Frame();
    const auto watchEntry = std::find_if(list->items.begin(), list->items.end(),
                                         [](const auto& entry) { return !entry->item && entry->found; });
    EXPECT_NE(watchEntry, list->items.end()) << "the desk's list has the watch at once";
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(ClickObject(inside->FindItem("seashell_004")));
    EXPECT_TRUE(list->IsSolved()) << Log();
    for (int i = 0; i < 300 && ShownOf("desk_drawer"); ++i) Frame();
    EXPECT_EQ(ShownOf("desk_drawer"), nullptr) << "the drawer closes once the list is found";
    for (int i = 0; i < 300 && Shown() == overlay && !overlay->closeRequested; ++i) Frame();
    EXPECT_TRUE(Holds("study_ho_done")) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_EQ(WarningsInLog(), "") << "the desk's search and its drawer log no warning";
  });
}

// Left half-way, the desk's list keeps what was found: on return the found
// objects are still gone and their entries ticked.
TEST_F(MinigamePlay, TheDesksListLeftHalfWayKeepsItsFinds) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(false));
    hom::HOMMinigameHO* list = nullptr;
    hom::HOMMinigameOverlay* overlay = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheDesk(overlay, list));
    std::vector<std::string> found;
    for (const auto& entry : list->items)
      if (entry->item && found.size() < 2) found.push_back(entry->item->Name);
    ASSERT_EQ(found.size(), 2u);
    for (const std::string& name : found) ASSERT_NO_FATAL_FAILURE(ClickObject(list->GetRoom()->FindItem(name)));
    // The panel's leave button.
    hom::HOMMinigameUIBase* panelUI = overlay->GetHolder()->GetUI();
    ASSERT_NE(panelUI, nullptr);
    ASSERT_NE(panelUI->panel, nullptr);
    ui::UIWidget* leave = panelUI->panel->FindChild("ho_leave");
    ASSERT_NE(leave, nullptr);
    const math::Vec2 button = leave->GetPosition() + leave->GetSize() * 0.5f;
    MoveTo(button.x, button.y);
    Frames(3);
    Press();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
    EXPECT_FALSE(Holds("study_ho_done"));

    ASSERT_NO_FATAL_FAILURE(OpenTheDesk(overlay, list));
    EXPECT_FALSE(list->fresh) << "the saved list came back";
    int ticked = 0;
    for (const auto& entry : list->items) {
      if (!entry->item) continue;
      const bool wasFound = std::find(found.begin(), found.end(), entry->item->Name) != found.end();
      EXPECT_EQ(entry->found, wasFound) << entry->item->Name;
      EXPECT_EQ(entry->item->IsVisible() && !entry->item->Deleted, !wasFound) << entry->item->Name;
      ticked += entry->found ? 1 : 0;
    }
    EXPECT_EQ(ticked, 2);
    EXPECT_FALSE(list->IsSolved());
  });
}

// The desk's two developer games, opened by the console's ":game" over the
// study. The riddles ask for one object at a time, in the list's order, by a
// clue on the flexible panel; each find brings the next clue, and the last
// wins the game.
TEST_F(MinigamePlay, TheDeskRiddlesOpenedFromTheConsoleAskOneObjectAfterTheOther) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(true));
    console::Console::Instance().Execute(":game desk_sequence");
    hom::HOMMinigameOverlay* overlay = nullptr;
    for (int i = 0; i < 120 && !((overlay = ShownOf("desk_sequence")) && overlay->opened && !overlay->IsAnimating());
         ++i)
      Frame();
    ASSERT_NE(overlay, nullptr) << Log();
    auto* riddles = dynamic_cast<hom::HOMMinigameHOSequence*>(overlay->GetHolder()->GetMinigame());
    ASSERT_NE(riddles, nullptr) << Log();
    EXPECT_FALSE(riddles->setupFailed);
    auto* panel = dynamic_cast<hom::HOMMinigameFlexUI*>(overlay->GetHolder()->GetUI());
    ASSERT_NE(panel, nullptr) << "the riddles' panel is the flexible one";
    hom::HOMFlexUIHOClueModule* clues = nullptr;
    for (const auto& module : panel->GetModules())
      if (auto* found = dynamic_cast<hom::HOMFlexUIHOClueModule*>(module)) clues = found;
    ASSERT_NE(clues, nullptr) << Log();
    ASSERT_EQ(clues->clues.size(), 1u);
    ASSERT_NE(clues->clues[0].text, nullptr);
    EXPECT_TRUE(clues->withVoice);
    Frames(10);
    Keep("desk_riddles_start");
    // The shards' speeds and lives are drawn at random: some draws leave the
    // object's place before the first look, so the play draws the same ones.
    num::Random::Global().Seed(20261230);
    std::srand(20261230);
    const char* order[] = {"spyglass", "quill", "compass"};
    const char* told[] = {"It brings the far shore near.", "It wrote the keeper's log.", "It always knows the north."};
    hom::HOMRoom* desk = overlay->GetHolder()->GetRoom();
    for (size_t i = 0; i < std::size(order); ++i) {
      SCOPED_TRACE(order[i]);
      ASSERT_EQ(riddles->active.size(), 1u) << "one object asked for at a time";
      ASSERT_NE(riddles->active[0].picked, nullptr);
      ASSERT_NE(riddles->active[0].picked->item, nullptr);
      EXPECT_EQ(riddles->active[0].picked->item->Name, order[i]) << "in the list's order";
      EXPECT_EQ(clues->currentItem, order[i]);
      EXPECT_TRUE(riddles->IsItemListed(desk->FindItem(order[i]), true));
      // The clue's text follows once the found object's flight is over.
      for (int k = 0; k < 300 && util::ToUtf8(clues->clues[0].text->GetDisplayedText()) != told[i]; ++k) Frame();
      EXPECT_EQ(util::ToUtf8(clues->clues[0].text->GetDisplayedText()), told[i]) << Log();
      // An object asked for later is no find yet.
      if (i + 1 < std::size(order)) {
        ASSERT_NO_FATAL_FAILURE(ClickObject(desk->FindItem(order[i + 1])));
        EXPECT_TRUE(desk->FindItem(order[i + 1])->IsVisible()) << order[i + 1] << " is not asked for yet";
      }
      if (i + 1 < std::size(order)) {
        ASSERT_NO_FATAL_FAILURE(ClickObject(desk->FindItem(order[i])));
        EXPECT_FALSE(desk->FindItem(order[i])->IsVisible());
        if (i == 0) {
          ASSERT_NO_FATAL_FAILURE(WatchFind(desk->FindItem(order[i])));
        }
        continue;
      }
      // The last find wins; the game is looked at before it closes.
      ASSERT_NO_FATAL_FAILURE(PressOn(desk->FindItem(order[i])));
      EXPECT_TRUE(riddles->IsSolved());
      EXPECT_EQ(riddles->items[i]->found, true);
    }
    for (int i = 0; i < 600 && ShownOf("desk_sequence"); ++i) Frame();
    EXPECT_EQ(ShownOf("desk_sequence"), nullptr) << "the riddles close once won";
  });
}

// The shell hunt wants all four shells: three lie on the desk, the fourth
// in the drawer, whose close-up counts it for the hunt at once. The panel's
// line shows the shells' count still to find.
TEST_F(MinigamePlay, TheShellHuntOpenedFromTheConsoleIsWonWithTheDrawersShell) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(true));
    console::Console::Instance().Execute(":game shell_hunt");
    hom::HOMMinigameOverlay* overlay = nullptr;
    for (int i = 0; i < 120 && !((overlay = ShownOf("shell_hunt")) && overlay->opened && !overlay->IsAnimating()); ++i)
      Frame();
    ASSERT_NE(overlay, nullptr) << Log();
    auto* hunt = dynamic_cast<hom::HOMMinigameHOExtGroups*>(overlay->GetHolder()->GetMinigame());
    ASSERT_NE(hunt, nullptr) << Log();
    EXPECT_FALSE(hunt->setupFailed);
    ASSERT_TRUE(hunt->items.empty());
    ASSERT_EQ(hunt->groups.size(), 1u);
    EXPECT_EQ(hunt->groups[0]->required, 4);
    auto* panel = dynamic_cast<hom::HOMMinigameFlexUI*>(overlay->GetHolder()->GetUI());
    ASSERT_NE(panel, nullptr) << "the hunt's panel is the flexible one";
    hom::HOMFlexUIHOCompositeModule* line = nullptr;
    for (const auto& module : panel->GetModules())
      if (auto* found = dynamic_cast<hom::HOMFlexUIHOCompositeModule*>(module)) line = found;
    ASSERT_NE(line, nullptr) << Log();
    ASSERT_NE(line->listWidget, nullptr);
    auto shown = [&]() -> std::string {
      ui::ListCell* cell = line->listWidget->GetRowCount() > 0 ? line->listWidget->GetCell(0, 0) : nullptr;
      return cell ? util::ToUtf8(cell->text) : std::string("(no line)");
    };
    Frames(10);
    EXPECT_EQ(shown(), "x 4");
    // The objects fade in as pictures of themselves first.
    for (int i = 0; i < 120 && hunt->GetItemAnim() && !hunt->GetItemAnim()->IsBusy() &&
                    dynamic_cast<hom::HOMMinigameImageCacheAnim*>(hunt->GetItemAnim()) &&
                    !static_cast<hom::HOMMinigameImageCacheAnim*>(hunt->GetItemAnim())->entries.empty();
         ++i)
      Frame();
    Keep("shell_hunt_start");
    std::vector<hom::HOMItem*> shells;
    hunt->CollectGroupItems(hunt->groups[0]->group, shells);
    ASSERT_EQ(shells.size(), 3u) << "three shells on the desk";
    for (hom::HOMItem* shell : shells) {
      SCOPED_TRACE(shell->Name);
      ASSERT_NO_FATAL_FAILURE(ClickObject(shell));
      // A shell's found effect may fade it out over a while.
      for (int n = 0; n < 180 && shell->IsVisible(); ++n) Frame();
      EXPECT_FALSE(shell->IsVisible());
    }
    Frames(30);
    EXPECT_EQ(hunt->groups[0]->found, 3);
    EXPECT_EQ(shown(), "x 1");
    EXPECT_FALSE(hunt->IsSolved());

    ASSERT_NO_FATAL_FAILURE(ClickObject(hunt->GetRoom()->FindItem("desk_drawer")));
    hom::HOMMinigameOverlay* drawer = nullptr;
    for (int i = 0; i < 120 && !((drawer = ShownOf("desk_drawer")) && drawer->opened && !drawer->IsAnimating()); ++i)
      Frame();
    ASSERT_NE(drawer, nullptr) << Log();
    auto* slave = dynamic_cast<hom::HOMMinigameHOSlave*>(drawer->GetHolder()->GetMinigame());
    ASSERT_NE(slave, nullptr);
    EXPECT_EQ(slave->GetParent(), hunt);
    ASSERT_NO_FATAL_FAILURE(PressOn(drawer->GetHolder()->GetRoom()->FindItem("seashell_004")));
    EXPECT_EQ(hunt->groups[0]->found, 4) << "the hunt counts the drawer's shell at once";
    EXPECT_TRUE(hunt->IsSolved()) << Log();
    for (int i = 0; i < 300 && ShownOf("desk_drawer"); ++i) Frame();
    EXPECT_EQ(ShownOf("desk_drawer"), nullptr);
    for (int i = 0; i < 600 && ShownOf("shell_hunt"); ++i) Frame();
    EXPECT_EQ(ShownOf("shell_hunt"), nullptr) << "the hunt closes once won";
  });
}

}  // namespace

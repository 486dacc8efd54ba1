// The desk's hidden-object scene in the study, played as a player plays it.
// With the desk searched already (the keyword set from the console), a
// click on the desk only says so on the message line. Otherwise the scene
// opens in a minigame overlay: it grows out of the desk over the darkened
// study, the exit cursor shows outside it, a click outside leaves it, and
// clicking every listed object wins it: the reward in the inventory, the
// keywords set, the win actions run and the overlay shrinking back into the
// desk. The game has no hidden-object kind of its own yet, so the test
// registers a small one under the data's kind name "ho_normal".

#include <cmath>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/window_cursor.h"
#include "game/played_room.h"
#include "game/pz2_room.h"
#include "gfx/golden_picture.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ho.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_shadow.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"

namespace {

using played_game::PlayedRoom;

const std::filesystem::path kMinigameGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

// A hidden-object scene reduced to what the holder needs: the objects of
// its record's item list are found by clicking them, and when all are
// found the scene is won. A band along the bottom of the screen (where a
// list panel stands) lies outside its area.
class DeskSceneKind : public hom::HOMMinigameBase {
 public:
  static constexpr float kAreaBottom = 0.9f;

  explicit DeskSceneKind(hom::HOMRoom* owner) : HOMMinigameBase(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new DeskSceneKind(room); }

  void SetInfo(const hom::MinigameInfo* record) override {
    HOMMinigameBase::SetInfo(record);
    areaMax.y = kAreaBottom;
    fullScreen = false;
    if (record) itemList = hom::ItemListData::Instance()->Find(record->itemList);
  }
  bool IsFullScreen() override { return false; }
  void Start() override {
    HOMMinigameBase::Start();
    if (!toFind.empty()) return;
    ForEachListedItem(
        itemList,
        [](const std::string& name, const hom::ItemListEntry*, void* user) {
          auto* self = static_cast<DeskSceneKind*>(user);
          if (hom::HOMItem* item = self->GetRoom()->FindItem(name); item && item->IsVisible())
            self->toFind.push_back(item);
        },
        this, kListGroups | kListExpandGroups);
  }
  int32_t OnItemClick(hom::HOMGameItem* wrapper) override {
    hom::HOMItem* item = wrapper ? wrapper->GetItem() : nullptr;
    if (!item || !item->IsVisible() || std::find(toFind.begin(), toFind.end(), item) == toFind.end()) return 0;
    item->SetVisible(false);
    if (++found == static_cast<int32_t>(toFind.size())) Win();
    return 1;
  }
  bool CheckFinished() override { return !toFind.empty() && found == static_cast<int32_t>(toFind.size()); }
  void UpdateUI() override {}
  void Solve() override {}

  std::vector<hom::HOMItem*> toFind;
  int32_t found = 0;
};

class MinigamePlay : public PlayedRoom {
 protected:
  // In the study, its greeting over; a cheat profile may use the console.
  void ToTheStudy(bool cheats) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    if (cheats) ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || played_game::IsPlayingScene(Room())); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    for (int i = 0; i < 1800 && (state->GetInputBlock() != 0 || played_game::IsPlayingScene(Room())); ++i) Frame();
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
  // The game runs until the minigame overlay is gone.
  void UntilClosed() {
    for (int i = 0; i < 300 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr) << Log();
  }
};

TEST_F(MinigamePlay, ASearchedDeskSaysSoAndOpensNothing) {
  Play([&] {
    hom::HOMMinigameFactory::Instance().Add("ho_normal", &DeskSceneKind::Create, true);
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
  Play([&] {
    hom::HOMMinigameFactory::Instance().Add("ho_normal", &DeskSceneKind::Create, true);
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

    // Outside the scene (the band along the bottom) the exit cursor shows;
    // inside it does not.
    MoveTo(0.5f, 0.95f);
    Frames(3);
    EXPECT_EQ(CursorName(), "down");
    MoveTo(0.5f, 0.5f);
    Frames(3);
    EXPECT_NE(CursorName(), "down");

    // A click outside leaves the scene; the overlay closes with its
    // animation, and nothing is won.
    MoveTo(0.5f, 0.95f);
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
    MoveTo(top.x, top.y);
    Frames(3);
    Press();
    for (int i = 0; i < 60 && !(Shown() && Shown()->opened && !Shown()->IsAnimating()); ++i) Frame();
    overlay = Shown();
    ASSERT_NE(overlay, nullptr);
    holder = overlay->GetHolder();
    auto* kind = dynamic_cast<DeskSceneKind*>(holder->GetMinigame());
    ASSERT_NE(kind, nullptr);
    ASSERT_EQ(kind->toFind.size(), 7u) << "four objects and three shells";
    const std::vector<hom::HOMItem*> objects = kind->toFind;
    for (hom::HOMItem* object : objects) {
      SCOPED_TRACE(object->Name);
      const math::Vec2 at = object->Position + object->Size * 0.5f;
      MoveTo(at.x, at.y);
      Frames(2);
      Press();
      Frames(2);
      EXPECT_FALSE(object->IsVisible()) << "found";
      if (Shown() != overlay) break;
    }
    for (int i = 0; i < 10 && Shown() == overlay && !overlay->closeRequested; ++i) Frame();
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
// its group line asks for, clicked where it lies, wins the scene.
TEST_F(MinigamePlay, TheDesksListIsFoundObjectByObjectAndWon) {
  Play([&] {
    hom::HOMMinigameFactory::Instance().Add("ho_normal", &hom::HOMMinigameHO::Create, true);
    ASSERT_NO_FATAL_FAILURE(ToTheStudy(false));
    const math::Vec2 top = DeskTop();
    MoveTo(top.x, top.y);
    Frames(3);
    Press();
    for (int i = 0; i < 60 && !(Shown() && Shown()->opened && !Shown()->IsAnimating()); ++i) Frame();
    hom::HOMMinigameOverlay* overlay = Shown();
    ASSERT_NE(overlay, nullptr) << Log();
    auto* list = dynamic_cast<hom::HOMMinigameHO*>(overlay->GetHolder()->GetMinigame());
    ASSERT_NE(list, nullptr) << Log();
    EXPECT_FALSE(list->setupFailed);
    std::vector<hom::HOMItem*> objects;
    for (const auto& entry : list->items)
      if (entry->item) objects.push_back(entry->item);
    ASSERT_EQ(objects.size(), 4u) << "four objects";
    ASSERT_EQ(list->groups.size(), 1u);
    EXPECT_EQ(list->groups[0]->required, 3) << "and three shells";
    std::vector<hom::HOMItem*> shells;
    list->CollectGroupItems(list->groups[0]->group, shells);
    objects.insert(objects.end(), shells.begin(), shells.end());
    for (hom::HOMItem* object : objects) {
      SCOPED_TRACE(object->Name);
      if (Shown() != overlay || list->IsSolved()) break;
      const math::Vec2 at = object->Position + object->Size * 0.5f;
      MoveTo(at.x, at.y);
      Frames(2);
      Press();
      Frames(30);
    }
    EXPECT_TRUE(list->IsSolved()) << Log();
    for (int i = 0; i < 300 && Shown() == overlay && !overlay->closeRequested; ++i) Frame();
    EXPECT_TRUE(Holds("study_ho_done")) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilClosed());
  });
}

}  // namespace

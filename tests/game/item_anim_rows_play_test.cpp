// The check over the sample's minigame rows: each row's game is opened by
// the console's ":game" once the player stands in the study and played as a
// player who knows nothing of it would (its pieces clicked one after
// another, then dragged onto one another and onto the places of its layout,
// then won through the developer's menu), while its animation is watched. A row whose animation is never
// offered a change it acts on names a kind its game never drives, and
// fails here.
//
// The watch wraps the row's kind: its registry entry is replaced, for that
// row only, by one that makes the real animation inside a recorder passing
// every operation on unchanged.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/debug_menu.h"
#include "core/random.h"
#include "core/string_util.h"
#include "game/played_minigame.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"

// A namespace of its own: the batched build joins this file with others.
namespace item_anim_rows {

using hom::HOMItem;
using hom::HOMMinigameBase;
using hom::HOMMinigameItemAnim;

// The changes a kind acts on, as its animation takes them from its game.
enum Hook : uint32_t {
  // One bit for each change, so a kind's whole set fits in a single mask and is tested with one
  // "and". HookNames walks the bits from the lowest up to kRecipe, so kRecipe has to stay the
  // highest: a bit added above it would be recorded but left out of the failure message.
  kAdd = 1u << 0,
  kFinish = 1u << 1,
  kShow = 1u << 2,
  kHide = 1u << 3,
  kMove = 1u << 4,
  kCorrect = 1u << 5,
  kWrong = 1u << 6,
  kSwap = 1u << 7,
  kImage = 1u << 8,
  kToggle = 1u << 9,
  kRotate = 1u << 10,
  kLink = 1u << 11,
  kNotify = 1u << 12,
  kRecipe = 1u << 13,
};
// The sets shared by many kinds in the table below. kEvents leaves out swaps, turns, links,
// notices and recipe commands, so a kind that acts on those as well names them beside it, as
// "combo" does.
constexpr uint32_t kAppear = kAdd | kFinish | kShow | kHide;
constexpr uint32_t kPicture = kImage | kToggle;
constexpr uint32_t kEvents = kAppear | kMove | kCorrect | kWrong | kPicture;

// Takes a single bit. A mask of several bits is not a key of the map and comes back as "?", which
// is why HookNames splits the mask first.
const char* HookName(uint32_t hook) {
  static const std::map<uint32_t, const char*> names = {
      {kAdd, "AddItem"},       {kFinish, "FinishItem"},     {kShow, "ShowItem"},      {kHide, "HideItem"},
      {kMove, "MoveItem"},     {kCorrect, "OnItemCorrect"}, {kWrong, "OnItemWrong"},  {kSwap, "SwapItems"},
      {kImage, "ChangeImage"}, {kToggle, "ToggleItem"},     {kRotate, "RotateItem"},  {kLink, "LinkItems"},
      {kNotify, "Notify"},     {kRecipe, "RecipeCommand"}};
  const auto found = names.find(hook);
  return found == names.end() ? "?" : found->second;
}

// Lists the names in bit order, parted by spaces: kSwap | kMove, which is 128 + 16, gives
// "MoveItem SwapItems". An empty mask gives "none", so a failure message still reads well when the
// game offered nothing at all.
std::string HookNames(uint32_t hooks) {
  std::string out;
  for (uint32_t bit = 1; bit && bit <= kRecipe; bit <<= 1)
    if (hooks & bit) out += std::string(out.empty() ? "" : " ") + HookName(bit);
  return out.empty() ? "none" : out;
}

// What each kind a sample row names acts on.
uint32_t ActsOn(const std::string& kind) {
  // The keys are in lower case because KindOf lowers the row's text before it is looked up here.
  // The row passes when any one bit of its set is offered, so a bit too many in an entry weakens
  // the check for that kind.
  static const std::map<std::string, uint32_t> kinds = {
      {"scale", kAppear},
      {"fade", kAppear},
      {"fade_correct", kAppear},
      {"rotscale", kAppear},
      {"popanim", kAppear},
      {"cache_fade", kShow | kHide},
      {"fly_left", kAppear},
      {"fly_right", kAppear},
      {"fly_top", kAppear},
      {"fly_bottom", kAppear},
      {"fly_surround", kAppear},
      {"fly_layout", kAppear},
      {"fly_central", kAdd | kFinish | kHide},
      {"recipe", kAdd | kCorrect | kWrong | kHide},
      {"recipe_add", kAdd | kCorrect | kWrong | kHide},
      {"recipe_reset", kAdd | kCorrect | kWrong | kHide},
      {"recipe_sel", kAdd | kCorrect | kWrong | kHide},
      {"recipe_sel_add", kAdd | kCorrect | kWrong | kHide},
      {"recipe_sel_reset", kAdd | kCorrect | kWrong | kHide},
      {"recipe_group", kNotify},
      {"recipe_layout", kRecipe},
      {"move", kAppear | kMove},
      {"spline_move", kAppear | kMove},
      {"icon_move", kMove | kImage},
      {"combo", kEvents | kSwap | kRotate | kLink | kNotify | kRecipe},
      {"picswap", kSwap},
      {"picswaplock", kSwap},
      {"itemswap", kSwap},
      {"pathswap", kSwap},
      {"vidpathswap", kSwap},
      {"multiswap", kSwap},
      {"fadeswap", kSwap},
      {"fadeswap_f", kSwap},
      {"fadeswap_f2", kSwap},
      {"teleport", kSwap | kMove},
      {"simple_move", kSwap | kMove | kHide},
      {"swapimage", kPicture},
      {"fadeimage", kPicture},
      {"flipimage_v", kPicture},
      {"flipimage_h", kPicture},
      {"scaleimage", kPicture},
      {"rollimage_vu", kPicture},
      {"rollimage_vd", kPicture},
      {"rollimage_hl", kPicture},
      {"rollimage_hr", kPicture},
      {"sweepimage_l", kPicture},
      {"sweepimage_r", kPicture},
      {"fadefx", kPicture},
      {"fade_video", kPicture},
      {"toggle_sprite", kToggle},
      {"rotate", kRotate},
      {"rotate_q", kRotate},
      {"video", kCorrect},
      {"effects_item", kEvents},
      {"effects_game", kEvents},
      {"effects_game_static", kEvents},
      {"effect_lines", kLink},
      {"effect_linesmove", kLink},
      {"effect_pathmove", kLink},
      {"indicatoranim", kAppear | kMove | kCorrect | kWrong},
      {"actionanim", kEvents | kLink},
      {"widgetanim", kEvents | kRotate | kLink},
  };
  const auto found = kinds.find(kind);
  // Zero stands for a kind missing from the table. CheckRows fails on it by name, since no offer
  // could ever match an empty mask.
  return found == kinds.end() ? 0u : found->second;
}

// The row's animation inside a recorder: every operation goes to it
// unchanged, and each change offered is noted.
class Recorder : public HOMMinigameItemAnim {
 public:
  // The registry's creator is handed only the game, so the real creator reaches the recorder
  // through this static. PlayRow sets it before the registry can call Make.
  static inline HOMMinigameItemAnim::Registry::Creator real = nullptr;
  // Offered gathers each noted change whatever the animation answers, taken only those answered
  // with true. Both are shared by all recorders and cleared by PlayRow for each row; the check
  // itself judges by offered.
  static inline uint32_t offered = 0;
  static inline uint32_t taken = 0;

  // The real animation is made together with the recorder and for the same game. The recorder owns
  // it and deletes it in its destructor.
  explicit Recorder(HOMMinigameBase* game) : HOMMinigameItemAnim(game), inner_(real ? real(game) : nullptr) {}
  ~Recorder() override { delete inner_; }
  static HOMMinigameItemAnim* Make(HOMMinigameBase* game) { return new Recorder(game); }

  void Init() override {
    // With no creator for the kind there is no inner animation, so the recorder marks itself
    // finished and returns before anything is passed on.
    if (!inner_) {
      finished = 1;
      return;
    }
    // The row's parameters arrive on the recorder, the object the game holds, so they are copied
    // across before the inner Init, which may read them.
    inner_->params = params;
    inner_->Init();
    // A plain field cannot be forwarded like a virtual call, so it is copied after Init and again
    // after each Tick. Without the copy the game would see the recorder's own value and not the
    // real animation's.
    finished = inner_->finished;
  }
  void Stop() override { inner_->Stop(); }
  bool IsBusy() override { return inner_->IsBusy(); }
  bool IsItemBusy(HOMItem* item, int32_t flag) override { return inner_->IsItemBusy(item, flag); }
  void Flush() override { inner_->Flush(); }
  void Tick(float dt) override {
    inner_->Tick(dt);
    finished = inner_->finished;
  }
  void RenderBack(const math::Vec2& offset, float scale) override { inner_->RenderBack(offset, scale); }
  void Render(const math::Vec2& offset, float scale) override { inner_->Render(offset, scale); }
  void RenderOverlay(const math::Vec2& offset, float scale) override { inner_->RenderOverlay(offset, scale); }
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override {
    // The inner call is evaluated as an argument, so it has run before its bit is noted, and its
    // answer goes back to the game as it was.
    return Note(kAdd, inner_->AddItem(item, flag, extra));
  }
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override {
    return Note(kFinish, inner_->FinishItem(item, solved, extra));
  }
  bool ShowItem(HOMItem* item, int32_t flag) override { return Note(kShow, inner_->ShowItem(item, flag)); }
  bool HideItem(HOMItem* item, int32_t flag) override { return Note(kHide, inner_->HideItem(item, flag)); }
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const hom::WaypointInfo* waypoint) override {
    return Note(kMove, inner_->MoveItem(item, x, y, slotItem, waypoint));
  }
  bool OnItemCorrect(HOMItem* item, int32_t flag) override { return Note(kCorrect, inner_->OnItemCorrect(item, flag)); }
  bool OnItemWrong(HOMItem* item, int32_t flag) override { return Note(kWrong, inner_->OnItemWrong(item, flag)); }
  // A swap offered at two places reaches the kind as one SwapItems, which
  // the base's SwapAtSlots calls; the kind's own SwapAtSlots is asked here.
  bool SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const hom::WaypointInfo* waypointA,
                   const hom::WaypointInfo* waypointB, const math::Vec2& offsetA, const math::Vec2& offsetB, int32_t c,
                   int32_t d) override {
    // The inner animation's base calls SwapItems on the inner object, not on this recorder, so a
    // swap at slots has to be noted here or it would go unseen.
    return Note(kSwap,
                inner_->SwapAtSlots(itemA, itemB, flagA, flagB, waypointA, waypointB, offsetA, offsetB, c, d));
  }
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override {
    return Note(kSwap, inner_->SwapItems(itemA, itemB, flagA, flagB, destA, destB, c, d));
  }
  bool SwingsDroppedPairs() const override { return inner_->SwingsDroppedPairs(); }
  bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) override {
    return Note(kImage, inner_->ChangeImage(item, image, flag, extra));
  }
  bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra) override {
    return Note(kToggle, inner_->ToggleItem(item, image, on, flag, extra));
  }
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag,
                  void* extra) override {
    return Note(kRotate, inner_->RotateItem(item, fromAngle, toAngle, point, flag, extra));
  }
  bool LinkItems(HOMItem* itemA, HOMItem* itemB) override { return Note(kLink, inner_->LinkItems(itemA, itemB)); }
  bool UnlinkItems(HOMItem* itemA, HOMItem* itemB) override {
    // Undoing a link counts as the same change as making one, so either is enough for a kind that
    // acts on kLink.
    return Note(kLink, inner_->UnlinkItems(itemA, itemB));
  }
  bool NotifyPair(const std::string& kind, const std::string& nameA, const std::string& nameB, int32_t flagA,
                  int32_t flagB, int32_t c, int32_t d) override {
    // Shares its bit with Notify: the table does not tell a notice about a pair from one about a
    // single name.
    return Note(kNotify, inner_->NotifyPair(kind, nameA, nameB, flagA, flagB, c, d));
  }
  bool Notify(const std::string& kind, const std::string& name, int32_t flag, void* extra) override {
    return Note(kNotify, inner_->Notify(kind, name, flag, extra));
  }
  bool PairCommand(int32_t code, HOMItem* itemA, HOMItem* itemB, int32_t a, int32_t b, int32_t c,
                   int32_t d) override {
    // Passed on without a note, as no bit stands for it. A game that offered only this would be
    // reported as having offered "none".
    return inner_->PairCommand(code, itemA, itemB, a, b, c, d);
  }
  bool RecipeCommand(const std::string& command, int32_t flag, const RecipePiece& piece) override {
    return Note(kRecipe, inner_->RecipeCommand(command, flag, piece));
  }
  void ForgetItem(HOMItem* item, int32_t flag) override { inner_->ForgetItem(item, flag); }
  void ItemPlaced(HOMItem* item, int32_t flag) override { inner_->ItemPlaced(item, flag); }
  bool WantsAllItems() override { return inner_->WantsAllItems(); }
  void SetItems(const std::vector<HOMItem*>& items) override { inner_->SetItems(items); }
  bool KeepsItemPositions() override { return inner_->KeepsItemPositions(); }
  void SetMatchEffect(bool on) override {
    // Set on both objects: the base keeps the state of the recorder the game holds, and the inner
    // animation is the one that does the work. The two setters below do the same.
    HOMMinigameItemAnim::SetMatchEffect(on);
    inner_->SetMatchEffect(on);
  }
  void SetStarted(bool on) override {
    HOMMinigameItemAnim::SetStarted(on);
    inner_->SetStarted(on);
  }
  void SetClampToArea(bool on) override {
    HOMMinigameItemAnim::SetClampToArea(on);
    inner_->SetClampToArea(on);
  }
  num::NotifyEventBase* GetEvent(const char* key) override { return inner_->GetEvent(key); }

 private:
  // The bit goes into offered even when the animation refuses the change, because the question is
  // whether the game drives the kind, not whether this one call was accepted.
  static bool Note(uint32_t hook, bool answer) {
    offered |= hook;
    if (answer) taken |= hook;
    return answer;
  }
  HOMMinigameItemAnim* inner_;
};

// Plays the rows of one share in a single session. CheckRows walks to the study once, then PlayRow
// opens, plays and closes each row's game from there, so a row must leave no overlay and no
// replaced registry entry behind for the next.
class ItemAnimRowsPlay : public played_game::PlayedMinigame {
 protected:
  // Uses fatal assertions, which only leave this function, so the caller wraps it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void ToStudy() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(HOMGameState::Current(), nullptr);
    UntilRoomTakesInput();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    UntilRoomTakesInput();
    ASSERT_EQ(Room()->GetName(), "study");
    Frames(30);
  }
  // Cuts the parameters off the kind: " Fade [0.5]" becomes "fade". Without a bracket, find gives
  // npos and substr keeps the whole text.
  static std::string KindOf(const std::string& spec) {
    return util::ToLower(util::Trim(spec.substr(0, spec.find('['))));
  }
  // The sample's rows with an animation, every parts-th from the first.
  static std::vector<const hom::MinigameInfo*> Rows(int part, int parts) {
    std::vector<const hom::MinigameInfo*> rows;
    hom::MinigameData* data = hom::MinigameData::Instance();
    if (!data) return rows;
    // Counts only the rows that have an animation, and counts them whether or not they fall in
    // this part. With four parts, part 1 takes the counted rows 1, 5, 9 and so on, so the parts
    // never overlap.
    int n = 0;
    for (int i = 0; i < data->GetRecords().Count(); ++i)
      if (const hom::MinigameInfo* row = data->GetAt(i); row && !KindOf(row->itemAnim).empty())
        if (n++ % parts == part) rows.push_back(row);
    return rows;
  }
  // The changes the row's game offers its animation as it is played,
  // stopping as soon as one it acts on is offered.
  uint32_t PlayRow(const hom::MinigameInfo* row) {
    // Plays one row and returns the mask of changes offered. Zero is also returned when the game
    // does not open, after a failure of its own.
    const std::string name = row->name;
    const uint32_t wanted = ActsOn(KindOf(row->itemAnim));
    HOMMinigameItemAnim::Registry& registry = HOMMinigameItemAnim::Factory();
    const std::string kind = KindOf(row->itemAnim);
    // Has to be read before the entry is replaced. Afterwards the registry would give back
    // Recorder::Make, and each recorder would make another one inside itself without end.
    Recorder::real = registry.GetCreator(kind);
    Recorder::offered = Recorder::taken = 0;
    registry.AddOrReplace(kind, &Recorder::Make, true);
    // Seeded anew for each row, so the draws from the global generator do not depend on which rows
    // were played before it.
    num::Random::Global().Seed(7);
    console::Console::Instance().Execute(":game " + name);
    HOMMinigameBase* game = nullptr;
    for (int i = 0; i < 900 && !game; ++i) {
      game = Live<HOMMinigameBase>(name.c_str());
      if (!game) Frame();
    }
    // Put back before the failure return below, so that the next row of this kind finds the real
    // creator on either path. An animation made after this point would not be recorded, so the
    // game must have made its own by the time Live finds it.
    registry.AddOrReplace(kind, Recorder::real, true);
    if (!game) {
      ADD_FAILURE() << name << " did not open\n" << Log();
      return 0;
    }
    // Also true once the named game has closed or another has taken its place, so that a game
    // which ends early does not use up the remaining limits.
    const auto done = [&] { return (Recorder::offered & wanted) != 0 || Live<HOMMinigameBase>(name.c_str()) != game; };
    // Opening: the pieces come in.
    RunUntil([&] { return done() || (Shown() && !Shown()->IsAnimating() && !game->IsBusy()); }, 600);
    // A click on each piece in turn.
    std::vector<HOMItem*> pieces;
    // When the opening already gave a wanted change the list stays empty, and the clicking and
    // dragging loops below have nothing to do.
    if (!done()) game->CollectItems(pieces, HOMMinigameBase::kItemClickable, true, 0);
    for (size_t i = 0; i < pieces.size() && i < 12 && !done(); ++i) {
      if (!pieces[i]->IsVisible()) continue;
      ClickItem(pieces[i]);
      RunUntil(done, 20);
    }
    // Each piece dragged onto the others and onto the places of the game's
    // layout, while none of that has reached the animation.
    std::vector<math::Vec2> places;
    // The centres are taken before the first drag, so the targets stay where the pieces stood even
    // after pieces have moved.
    for (HOMItem* piece : pieces) places.push_back(CentreOf(piece));
    if (hom::HOMLayout* layout = game->GetLayout()) {
      std::vector<hom::WaypointInfo*> waypoints;
      layout->GetWaypoints(waypoints, -1, nullptr);
      for (const hom::WaypointInfo* waypoint : waypoints) places.push_back(waypoint->GetPosition());
    }
    // At most 8 pieces by 24 places, 192 drags. The pieces' own places come first in the list, so
    // with 10 pieces 14 of the 24 are left for the layout's waypoints.
    for (size_t i = 0; i < pieces.size() && i < 8 && !done(); ++i)
      for (size_t j = 0; j < places.size() && j < 24 && !done(); ++j) {
        // Compared with where the piece is now, not where it began, so a piece that has moved may
        // be dragged back to its first place.
        if (!pieces[i]->IsVisible() || places[j] == CentreOf(pieces[i])) continue;
        RunUntil([&] { return done() || !game->IsBusy(); }, 300);
        // Asked again because the wait above may have ended through done and not through the game
        // coming to rest.
        if (!done()) DragTo(pieces[i], places[j]);
        RunUntil(done, 10);
      }
    // Won through the developer's menu.
    if (!done()) {
      // A game without this menu entry is simply not won, and the row is judged by what it has
      // offered so far.
      if (dd::DebugMenu::Entry* win = dd::DebugMenu::Instance().FindEntry("Win Game", name))
        win->action(win->userData, win->argument);
      RunUntil(done, 300);
    }
    // Read before the overlay is closed, so that pieces hidden on the way out cannot pass for a
    // change offered during play.
    const uint32_t offered = Recorder::offered;
    if (hom::HOMMinigameOverlay* overlay = Shown()) overlay->Close("");
    // The next row is opened from the console, so the old overlay has to be gone first, or Shown
    // would still return it.
    RunUntil([&] { return Shown() == nullptr; }, 600);
    return offered;
  }
  void CheckRows(int part, int parts) {
    Play([&] {
      ASSERT_NO_FATAL_FAILURE(ToStudy());
      const std::vector<const hom::MinigameInfo*> rows = Rows(part, parts);
      // An empty share fails rather than passing with nothing checked, which also catches minigame
      // data that is not loaded.
      ASSERT_FALSE(rows.empty());
      for (const hom::MinigameInfo* row : rows) {
        SCOPED_TRACE(row->name);
        const uint32_t wanted = ActsOn(KindOf(row->itemAnim));
        // An unknown kind ends the whole share at once, while a row that misses its change below
        // is only reported and the next one is played.
        ASSERT_NE(wanted, 0u) << "a kind the check knows: " << row->itemAnim;
        const std::string type = row->type;
        const uint32_t offered = PlayRow(row);
        // For a "picswap" row wanted is 128. A game that offered only AddItem and MoveItem gives 1
        // + 16 = 17, which shares no bit with 128, so the row fails and both names are printed.
        EXPECT_NE(offered & wanted, 0u) << row->name << " (" << type << ") never offers its \"" << row->itemAnim
                                        << "\" a change it acts on (" << HookNames(wanted) << "); it offered "
                                        << HookNames(offered);
      }
    });
  }
};

// The four tests must use the same number of parts and cover 0 to 3 between them, or some rows go
// unplayed. The counted row 6, for one, falls to the third quarter, as 6 % 4 is 2.
TEST_F(ItemAnimRowsPlay, EveryRowsAnimationIsDrivenByItsGameFirstQuarter) { CheckRows(0, 4); }
TEST_F(ItemAnimRowsPlay, EveryRowsAnimationIsDrivenByItsGameSecondQuarter) { CheckRows(1, 4); }
TEST_F(ItemAnimRowsPlay, EveryRowsAnimationIsDrivenByItsGameThirdQuarter) { CheckRows(2, 4); }
TEST_F(ItemAnimRowsPlay, EveryRowsAnimationIsDrivenByItsGameLastQuarter) { CheckRows(3, 4); }

}  // namespace item_anim_rows

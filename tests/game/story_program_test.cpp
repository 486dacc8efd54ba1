// The whole story of the sample game, played from a new player to the
// credits as a player who reads nothing but the screen plays it: window
// events only, every click where the game draws what it aims at (found
// from the room's items as the game laid them out), every wait on the
// game's frames and states. On the way the game is closed and started
// again, and each run goes on where the last one stopped; the hint button
// and the strategy guide are asked at the steps of the main road and point
// at the next one. A clean play logs no warning.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/utf.h"
#include "dialog/guide_data.h"
#include "dialog/guide_manager.h"
#include "game/app/pz2_profile.h"
#include "game/played_combi.h"
#include "game/played_minigame.h"
#include "game/play/pz2_room.h"
#include "game/states/pz2_end_scene_state.h"
#include "game/ui/pz2_game_ui.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/combi/hom_combination_set.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"
#include "hom/minigame/combi/hom_minigame_combi_switchmove.h"
#include "hom/minigame/combi/hom_minigame_combi_unique.h"
#include "hom/minigame/ho/hom_minigame_ho.h"
#include "hom/minigame/ho/hom_minigame_ho_slave.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/minigame/selection/hom_minigame_password.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/fx/hom_tutorial_ui.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/data/room_data.h"
#include "hom/progress/hom_active_hint.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_story.h"
#include "hom/progress/hom_strategy_guide.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace story_program_test {

constexpr const char* kPlayerName = "Maren";

class StoryProgram : public played_game::CombiClicks<played_game::PlayedMinigame> {
 protected:
  using played_game::PlayedMinigame::ClickItem;
  using played_game::PlayedMinigame::ClickWidget;
  using played_game::PlayedMinigame::Shown;
  static bool PopupShown(const char* popup) { return played_game::PlayedGame::Shown(popup); }

  // Interaction-manager locks the in-game state and the room honour.
  static constexpr int32_t kMouseLock = 1;
  static constexpr int32_t kRoomClickLock = 7;

  static HOMGameState* State() { return HOMGameState::Current(); }
  static bool InRoom(const char* name) { return Room() && Room()->GetName() == name && !Room()->IsLoading(); }
  static hom::HOMItem* Item(const char* name) { return Room() ? Room()->FindItem(name) : nullptr; }
  static hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  static bool Reached(const char* checkpoint) {
    return hom::HOMCheckpointManager::Instance().IsReached(checkpoint, false, false);
  }
  static bool Carries(const char* item) {
    const hom::InventoryEntry* entry = Inventory().FindEntry(item);
    return entry && entry->count > 0;
  }
  static std::string StateOf(const hom::HOMItem* item) {
    return item && item->State ? item->State->GetStateName() : std::string("(no state)");
  }
  static ui::UIWidget* SlotPart(const char* item, const char* part) {
    const hom::InventoryEntry* entry = Inventory().FindEntry(item);
    ui::UIWidget* slot = entry ? Inventory().GetSlotWidget(entry) : nullptr;
    return slot && *part ? slot->FindChild(slot->GetName() + part) : slot;
  }

  // The room answers a click: the game screen up and still, the room loaded,
  // no transition, overlay, input block or click lock in the way, and no
  // scene of its own playing.
  bool TakesClicks(const char* room) {
    HOMGameState* state = State();
    HOMInteractionManager& locks = HOMInteractionManager::Instance();
    return Settled(kGameScreen) && state && InRoom(room) && !state->IsTransitionBusy() &&
           !state->IsInteractionBlocked() && !state->IsInputBlocked() && !locks.IsLocked(kMouseLock) &&
           !locks.IsLocked(kRoomClickLock) && !played_game::IsPlayingScene(Room()) &&
           gameflow::UIPopupManager::Instance().CountOpen() == 0 && !BoxShown() && !TutorialWord();
  }
  // The word of a tutorial the game shows on its plate, or null.
  static hom::HOMTutorialUI* TutorialWord() {
    return dynamic_cast<hom::HOMTutorialUI*>(
        HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeTutorial));
  }
  static bool BoxShown() {
    for (const char* popup : {"journal", "prompt_icon", "Prompt", "Yesno", "story_summary"})
      if (PopupShown(popup)) return true;
    return false;
  }
  std::string WhyNoClicks() {
    HOMGameState* state = State();
    std::string why = "room " + (Room() ? Room()->GetName() : std::string("none"));
    if (!Settled(kGameScreen)) why += ", game screen not settled";
    if (Room() && Room()->IsLoading()) why += ", loading";
    if (state && state->IsTransitionBusy()) why += ", transition";
    if (state && state->IsInteractionBlocked()) why += ", overlay";
    if (state && state->IsInputBlocked()) why += ", input block";
    if (HOMInteractionManager::Instance().IsLocked(kMouseLock) ||
        HOMInteractionManager::Instance().IsLocked(kRoomClickLock))
      why += ", locked";
    if (Room() && played_game::IsPlayingScene(Room())) why += ", a scene";
    if (TutorialWord()) why += ", a tutorial's word";
    for (const char* popup : {"journal", "prompt_icon", "Prompt", "Yesno", "story_summary"})
      if (PopupShown(popup)) why += std::string(", popup ") + popup;
    return why;
  }
  // Until the room takes clicks. What the game puts in the way meanwhile
  // is answered as a player answers it: the journal the story opens is
  // closed, a message box is acknowledged.
  void UntilTakesClicks(const char* room) {
    for (int i = 0; i < 3600 && running_; ++i) {
      if (TakesClicks(room)) return;
      if (gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0) {
        // A tutorial's word is read and clicked away.
        if (hom::HOMTutorialUI* word = TutorialWord();
            word && word->opened && !word->setupPending && word->GetPanel() && word->GetPanel()->IsVisible() &&
            !word->IsAnimating()) {
          ui::UIWidget* plate = word->GetPanel();
          Click(plate->GetPosition() + plate->GetSize() * 0.5f, {.after = 1});
          Frames(10);
          continue;
        }
        if (PopupShown("journal")) {
          ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("journal", "close_btn"));
          continue;
        }
        for (const char* box : {"prompt_icon", "Prompt"})
          if (PopupShown(box)) {
            ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget(box, "btn_ok"));
            break;
          }
      }
      Frame();
    }
    ASSERT_TRUE(TakesClicks(room)) << "the " << room << " never took clicks: " << WhyNoClicks() << "\n" << Log();
  }

  // A room item clicked where it is drawn.
  void ClickItem(const char* name) {
    hom::HOMItem* item = Item(name);
    ASSERT_NE(item, nullptr) << name << " in " << (Room() ? Room()->GetName() : "no room");
    Click(item->GetCenter(true), {.after = 1});
  }
  // Through the room's door into the next room, answering its question.
  void Walk(const char* door, const char* to) {
    ASSERT_NO_FATAL_FAILURE(ClickItem(door));
    for (int i = 0; i < 900 && !InRoom(to); ++i) {
      if (PopupShown("Yesno") && !gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr)) {
        ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("Yesno", "YesWidget"));
      }
      Frame();
    }
    ASSERT_TRUE(InRoom(to)) << door << " did not lead into the " << to << ": " << WhyNoClicks();
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks(to));
  }
  // The item in its slot taken on the cursor.
  void TakeFromItsSlot(const char* item) {
    ui::UIWidget* slot = SlotPart(item, "");
    ASSERT_NE(slot, nullptr) << item << " has no slot";
    Click(slot->GetPosition() + slot->GetSize() * 0.5f, {.after = 1});
    const hom::InventoryEntry* entry = Inventory().FindEntry(item);
    ASSERT_TRUE(RunUntil([&] { return hom::HOMDragItem::Instance()->GetHeld() == entry->item; }, 60))
        << item << " is on the cursor";
  }

  // ---- the hint button and the guide

  static ui::UIWidget* Hud(const char* name) { return HudWidget(name); }
  // The hint button pressed once it is charged: what it pointed at, the
  // room item it lit ("lit <name>"), else the words on the message line.
  std::string AskTheHint() {
    pz2::PZ2Hint& hint = pz2::PZ2GameUI::Instance().GetHint();
    if (!RunUntil([&] { return hint.IsCharged(); }, 5 * 60 * 60)) return "(never charged: " + WhyNoClicks() + ")";
    auto* room = dynamic_cast<pz2::PZ2Room*>(Room());
    ui::UIWidget* button = Hud("hintbtn");
    if (!room || !button) return "(no hint button)";
    const auto memory = [&] {
      const auto found = room->GetHintMemory().find(room->GetName());
      return found == room->GetHintMemory().end() ? std::string() : found->second;
    };
    const std::string before = memory();
    const auto effects = [&] {
      std::vector<hom::HOMItem*> found;
      for (hom::HOMItem* item : room->GetItems().items)
        if (dynamic_cast<hom::HOMItemEffect*>(item) && !item->Deleted) found.push_back(item);
      return found;
    };
    const std::vector<hom::HOMItem*> old = effects();
    Click(button->GetPosition() + button->GetSize() * 0.5f, {.after = 1});
    Frames(20);
    std::string told;
    // Sparks new over an inventory slot point at what it holds.
    for (hom::HOMItem* effect : effects()) {
      if (std::find(old.begin(), old.end(), effect) != old.end()) continue;
      const math::Vec2 at = effect->GetCenter(true);
      for (int32_t i = 0; i < Inventory().GetEntryCount(); ++i) {
        hom::InventoryEntry* entry = Inventory().GetEntry(i);
        ui::UIWidget* slot = entry ? Inventory().GetSlotWidget(entry) : nullptr;
        if (slot && slot->IsVisible() && at.x >= slot->GetPosition().x && at.y >= slot->GetPosition().y &&
            at.x <= slot->GetPosition().x + slot->GetSize().x && at.y <= slot->GetPosition().y + slot->GetSize().y)
          told = "the slot of " + entry->GetName();
      }
    }
    auto* sparks = dynamic_cast<hom::HOMItemEffect*>(room->GetHintEffect());
    if (!told.empty()) {
    } else if (sparks && sparks->WatchedItem) told = "lit " + sparks->WatchedItem->Name;
    else if (!memory().empty() && memory() != before) told = "lit " + memory();
    else if (hom::HOMActiveHint* way = State()->GetActiveHint()) {
      told = "the way:";
      for (const auto& step : way->GetPath()) told += " " + step.first->name;
    }
    if (ui::UIWidget* line = Hud("tooltip_text"); line && !line->GetText().empty())
      told += (told.empty() ? "" : "; ") + line->GetText();
    if (told.empty()) told = "(nothing)";
    if (hint.IsCharged()) told += " (the hint was not spent)";
    return told;
  }

  static hom::HOMStrategyGuide* Guide() { return hom::HOMStrategyGuide::Instance(); }
  static std::string GuideText(const char* panel, const char* widget) {
    gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup(panel);
    ui::UIWidget* w = popup ? popup->FindWidget(widget) : nullptr;
    return w ? util::ToUtf8(w->GetDisplayedText()) : std::string("(none)");
  }
  bool Still() { return gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) == 0; }
  // The guide button pressed: the page it opens at ("name: title"), and
  // the guide closed again by its close button.
  static guide::GuideUIPage* GuidePage() {
    return Guide() ? dynamic_cast<guide::GuideUIPage*>(Guide()->FindPanel("guide_page")) : nullptr;
  }
  // The page the guide shows: "name: title | its lines".
  static std::string PageShown() {
    guide::GuideUIPage* page = GuidePage();
    if (!page || !page->GetEntry()) return "(no page)";
    std::string text = page->GetEntry()->Name + ": " + GuideText("guide_page", "guide_text_title") + " |";
    for (const auto& line : page->GetEntry()->bodyLines) text += " " + line->text;
    return text;
  }
  // The guide button pressed: the page it opens at, then, when asked, the
  // page a link of its body leads to; the guide closed again by its close
  // button.
  std::string AskTheGuide(const char* room, const char* follow = nullptr) {
    ui::UIWidget* button = Hud("GuideBtn");
    if (!button) return "(no guide button)";
    Click(button->GetPosition() + button->GetSize() * 0.5f, {.after = 1});
    std::string page = "(no page)";
    if (RunUntil([&] { return PopupShown("guide_page") && Still(); }, 300)) {
      page = PageShown();
      if (follow) {
        guide::GuideBodyText* link = nullptr;
        for (const auto& line : GuidePage()->GetEntry()->bodyLines)
          if (line->linkTarget == follow) link = line.get();
        math::Vec2 at;
        ui::UIScrollList* body = GuidePage()->GetBodyScrollList();
        EXPECT_TRUE(link && body && body->GetItemScreenPos(link, true, nullptr, at)) << "a line links " << follow;
        if (link && body) {
          Click(at, {.after = 1});
          EXPECT_TRUE(RunUntil([&] { return GuidePage()->GetEntry() && GuidePage()->GetEntry()->Name == follow && Still(); }, 300));
          page += " -> " + PageShown();
        }
      }
      EXPECT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("guide_page", "shutdown_btn"));
    } else if (PopupShown("guide_toc")) {
      page = "(the contents)";
      EXPECT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("guide_toc", "shutdown_btn"));
    }
    EXPECT_TRUE(RunUntil([&] { return !PopupShown("guide_page") && !PopupShown("guide_toc") && Still(); }, 300))
        << "the guide closes";
    EXPECT_NO_FATAL_FAILURE(UntilTakesClicks(room));
    return page;
  }
  // Both asked in the room: the hint lights or names the next step, the
  // guide opens at its page. What they said is kept for the record.
  void AskTheWay(const char* room, const std::string& hintWants, const std::string& pageWants,
                 const std::string& pageSays = std::string(), const char* follow = nullptr) {
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks(room));
    const std::string hint = AskTheHint();
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks(room));
    const std::string page = AskTheGuide(room, follow);
    EXPECT_NE(page.find(pageSays), std::string::npos) << "the guide in the " << room << ": " << page;
    std::printf("[story] in the %s the hint: \"%s\"; the guide: \"%s\"\n", room, hint.c_str(), page.c_str());
    EXPECT_NE(hint.find(hintWants), std::string::npos) << "the hint in the " << room << ": " << hint;
    EXPECT_EQ(page.substr(0, page.find(':')), pageWants) << "the guide in the " << room << ": " << page;
  }

  // ---- the story's pages and cards

  bool Story() { return StoryShows(); }
  // The story's pages turned by their next button until it ends.
  void TurnThePages() {
    hom::HOMStory& story = hom::HOMStory::Instance();
    for (int page = 0; page < 12 && Story(); ++page) {
      ASSERT_TRUE(RunUntil([&] { return !Story() || (story.GetObject() && !story.GetObject()->IsInTransition()); },
                           600));
      if (!Story()) break;
      ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
      ui::UIWidget* next = panel ? panel->FindChild("btn_right") : nullptr;
      ASSERT_NE(next, nullptr);
      const std::string text = story.GetObject() ? story.GetObject()->GetText() : std::string();
      Click(next->GetPosition() + next->GetSize() * 0.5f, {.after = 1});
      RunUntil([&] { return !Story() || !story.GetObject() || story.GetObject()->GetText() != text; }, 300);
    }
    ASSERT_FALSE(Story()) << "the pages ended";
  }

  // ---- the runs

  // A first start: the name typed into the name dialog, Play, the
  // difficulty kept, the arrival pages turned, the card clicked away and
  // the keeper's tutorial declined.
  void ANewPlayerStarts() {
    // The desk's list and the hint's pick among the night's lamps draw at
    // random: seeded, every run plays the same story.
    num::Random::Global().Seed(20261230);
    keepNameDialog_ = true;
    offerTutorial_ = true;
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(PopupShown("CreateProfile")) << "a first start asks for the name";
    Type(kPlayerName);
    ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("CreateProfile", "OKWidget"));
    ASSERT_TRUE(RunUntil([&] { return !PopupShown("CreateProfile"); }, 600));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1);
    EXPECT_EQ(app_->GetStore()->GetProfileNameAt(0), kPlayerName);
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    ASSERT_TRUE(RunUntil([&] { return Story(); }, 300)) << "the arrival pages open the game";
    ASSERT_NO_FATAL_FAILURE(TurnThePages());
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    ASSERT_TRUE(RunUntil([&] { return PopupShown("Yesno") && Still(); }, 900)) << "the tutorial is offered";
    ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("Yesno", "NoWidget"));
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("hall"));
  }

  // The key from the rug opens the study door; through it into the study.
  void IntoTheStudy() {
    ASSERT_NO_FATAL_FAILURE(ClickItem("key"));
    ASSERT_TRUE(RunUntil([&] { return Carries("key") && !Arriving("key"); }, 300)) << "the key is taken";
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("hall"));
    ASSERT_NO_FATAL_FAILURE(TakeFromItsSlot("key"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_door"));
    hom::HOMItem* door = Item("study_door");
    ASSERT_TRUE(RunUntil([&] { return StateOf(door) == "door_open" && !door->State->changing; }, 600))
        << StateOf(door);
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("hall"));
    ASSERT_NO_FATAL_FAILURE(Walk("study_door", "study"));
    // The keeper's welcome shows the desk before the road goes on.
    ASSERT_TRUE(RunUntil([&] { return Holds("study_welcomed"); }, 900)) << WhyNoClicks();
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("study"));
  }

  // The overlay of the minigame of that name, or null.
  static hom::HOMMinigameOverlay* OverlayOf(const char* name) {
    for (const auto& entry : HOMPopupManager::Instance().GetOverlays())
      if (auto* overlay = dynamic_cast<hom::HOMMinigameOverlay*>(entry.overlay))
        if (overlay->GetHolder() && overlay->GetHolder()->GetData() && overlay->GetHolder()->GetData()->name == name)
          return overlay;
    return nullptr;
  }
  // A click on the object where it lies in the open minigame.
  void ClickObject(hom::HOMItem* object) {
    ASSERT_NE(object, nullptr);
    Click(object->Position + object->Size * 0.5f, {.after = 1});
    Frames(30);
  }
  // The desk's hidden objects: a click on the desk opens them; every
  // object its list names and its shells, then the drawer's watch and
  // shell, win the magnifier.
  void SearchTheDesk() {
    hom::HOMItem* desk = Item("study_desk");
    ASSERT_NE(desk, nullptr);
    Click(desk->Position + math::Vec2{desk->Size.x * 0.5f, desk->Size.y * 0.1f}, {.after = 1});
    auto* list = UntilOpen<hom::HOMMinigameHO>("study_ho", "study_ho_done");
    ASSERT_NE(list, nullptr);
    hom::HOMMinigameOverlay* overlay = Shown();
    // The objects fade in over their first second; one still fading is
    // not taken.
    Frames(75);
    std::vector<hom::HOMItem*> objects;
    for (const auto& entry : list->items)
      if (entry->item) objects.push_back(entry->item);
    ASSERT_EQ(list->groups.size(), 1u);
    const size_t listed = objects.size();
    std::vector<hom::HOMItem*> shells;
    list->CollectGroupItems(list->groups[0]->group, shells);
    for (hom::HOMItem* shell : shells)
      if (list->GetRoom()->FindItem(shell->Name) == shell && objects.size() + 1 < listed + static_cast<size_t>(list->groups[0]->required))
        objects.push_back(shell);
    for (hom::HOMItem* object : objects) {
      SCOPED_TRACE(object->Name);
      ASSERT_EQ(Shown(), overlay);
      ASSERT_NO_FATAL_FAILURE(ClickObject(object));
    }
    // What is left lies in the drawer.
    ASSERT_NO_FATAL_FAILURE(ClickObject(list->GetRoom()->FindItem("desk_drawer")));
    hom::HOMMinigameOverlay* drawer = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (drawer = OverlayOf("desk_drawer")) && drawer->opened && !drawer->IsAnimating(); }, 300))
        << "the drawer opens; found " << [&] {
             std::string found;
             for (const auto& entry : list->items) found += (entry->found ? "+" : "-") + (entry->item ? entry->item->Name : std::string("?")) + " ";
             return found + " shells " + std::to_string(list->groups[0]->found);
           }() << "\n" << Log();
    hom::HOMRoom* inside = drawer->GetHolder()->GetRoom();
    ASSERT_NO_FATAL_FAILURE(ClickObject(inside->FindItem("pocket_watch")));
    if (!list->IsSolved()) {
      ASSERT_NO_FATAL_FAILURE(ClickObject(inside->FindItem("seashell_004")));
    }
    ASSERT_TRUE(list->IsSolved()) << Log();
    ASSERT_TRUE(RunUntil([&] { return Holds("study_ho_done") && !Shown(); }, 1200)) << "the search ends won";
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("study"));
    EXPECT_TRUE(Carries("magnifier")) << "the desk's reward";
    EXPECT_TRUE(Reached("desk_searched"));
  }

  // In the garden the note glints in front of the bench: a click frees it
  // from its pebble, the next takes it; a click on its slot reads it
  // through the magnifier.
  void FindAndReadTheNote() {
    hom::HOMItem* note = Item("garden_note");
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(RunUntil([&] { return note->IsVisible(); }, 300)) << "the note lies in the garden";
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
    // It comes into sight with a glint and a word on the message line.
    ASSERT_TRUE(RunUntil([&] { return note->ActionQueue.empty() && !note->HasBlockingAction(); }, 600));
    ASSERT_NO_FATAL_FAILURE(ClickItem("garden_note"));
    ASSERT_TRUE(RunUntil([&] { return StateOf(note) == "garden_note_loose"; }, 120))
        << StateOf(note) << "; under the pointer: "
        << (Room()->GetHoveredItemAt(0) ? Room()->GetHoveredItemAt(0)->Name : std::string("nothing")) << " at "
        << note->GetCenter(true).x << "," << note->GetCenter(true).y << " pos " << note->Position.x << ","
        << note->Position.y << " alpha " << note->Alpha;
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("garden_note"));
    ASSERT_TRUE(RunUntil([&] { return Carries("garden_note") && !Arriving("garden_note"); }, 300))
        << "the note is taken";
    EXPECT_TRUE(Reached("note_found"));
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
    ASSERT_NO_FATAL_FAILURE(AskTheWay("garden", "the slot of garden_note", "guide_note"));
    ui::UIWidget* slot = SlotPart("garden_note", "");
    ASSERT_NE(slot, nullptr) << "the note has its slot";
    Click(slot->GetPosition() + slot->GetSize() * 0.5f, {.after = 1});
    ASSERT_TRUE(RunUntil([&] { return Holds("note_read"); }, 300)) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
    hom::HOMJournal* journal = hom::HOMJournal::Instance();
    ASSERT_NE(journal, nullptr);
    EXPECT_NE(journal->FindPage("journal_garden_note", nullptr), nullptr) << "the journal keeps the note";
  }

  // The sea chart on the study's wall: its symbol tiles (each row and
  // column one of each symbol, the fixed tiles given), its compass dials by
  // the guide's code, its rose dragged round to north, its ships sailed by
  // the wind marks (how far each mark is from its own is read off the game,
  // as a player reads it off the board).
  void ReadTheChart() {
    ASSERT_NO_FATAL_FAILURE(ClickItem("study_chart"));
    auto* symbols = UntilOpen<hom::HOMMinigameCombiUnique>("chart_symbols", "chart_read");
    ASSERT_NE(symbols, nullptr);
    for (size_t i = 0; i < symbols->pieces.size() && !symbols->over; ++i) {
      hom::HOMMinigameCombi::COMBI_ITEM& tile = *symbols->pieces[i];
      for (int n = 0; n < 4 && tile.current != tile.target && !symbols->over; ++n)
        ASSERT_NO_FATAL_FAILURE(ClickPiece(tile.item));
    }
    auto* compass = UntilOpen<hom::HOMMinigameCombiRotate>("chart_compass", "chart_read");
    ASSERT_NE(compass, nullptr);
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[0], 3, true));
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[0], 1, false));
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[0], 4, true));
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[1], 2, true));
    ASSERT_NO_FATAL_FAILURE(TurnTo(compass, *compass->pieces[2], 6, true));
    auto* rose = UntilOpen<hom::HOMMinigameCombiDragRotate>("chart_rose", "chart_read");
    ASSERT_NE(rose, nullptr);
    hom::HOMMinigameCombi::COMBI_ITEM& needle = *rose->pieces[0];
    const math::Vec2 hub = needle.item->GetCenter(true);
    for (int attempt = 0; attempt < 3 && needle.current != needle.target; ++attempt)
      DragRound(hub, 60.0f, needle.item->Rotation, 360.0f);
    ASSERT_EQ(needle.current, needle.target) << "the rose points north";
    auto* ships = UntilOpen<hom::HOMMinigameCombiSwitchMove>("chart_ships", "chart_read");
    ASSERT_NE(ships, nullptr);
    for (size_t i = 0; i < ships->triggers.size(); ++i) {
      hom::HOMMinigameCombiSwitch::COMBI_TRIGGER& wind = ships->triggers[i];
      const int32_t presses = wind.current == 0 ? 0 : ships->StepsToTarget(wind, i % 2 == 1);
      for (int n = 0; n < presses; ++n) ASSERT_NO_FATAL_FAILURE(ClickPiece(wind.item));
    }
    ASSERT_TRUE(RunUntil([&] { return Holds("chart_read"); }, 600)) << "the chart is read";
    // The end waits for a click.
    for (int i = 0; i < 1200 && Shown(); ++i) {
      if (i % 60 == 59) Click({0.5f, 0.5f}, {.after = 1});
      ASSERT_TRUE(Frame());
    }
    ASSERT_EQ(Shown(), nullptr) << "the chart's puzzles close";
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("study"));
  }

  // The sea chest's lock, in two rounds, by the note's two lines.
  void OpenTheChest() {
    ASSERT_NO_FATAL_FAILURE(ClickItem("sea_chest"));
    auto* lock = UntilOpen<hom::HOMMinigamePassword>("chest_lock", "chest_lock_done");
    ASSERT_NE(lock, nullptr);
    const auto press = [&](const std::vector<const char*>& keys) {
      for (const char* key : keys) {
        hom::HOMItem* item = lock->GetRoom()->FindItem(key);
        ASSERT_NE(item, nullptr) << key;
        ClickItem(item);
        Frames(4);
      }
    };
    ASSERT_NO_FATAL_FAILURE(press({"chest_key_star", "chest_key_wave", "chest_key_moon", "chest_enter"}));
    ASSERT_TRUE(RunUntil([&] { return lock->GetRound() == 2; }, 300)) << Log();
    ASSERT_NO_FATAL_FAILURE(press({"chest_key_moon", "chest_key_moon", "chest_key_anchor", "chest_enter"}));
    // The end asks for a click to go on.
    for (int i = 0; i < 1200 && Live<hom::HOMMinigamePassword>("chest_lock") == lock; ++i) {
      if (lock->over && i % 30 == 0) Click({0.5f, 0.5f}, {.after = 1});
      ASSERT_TRUE(Frame());
    }
    // The chest's wick comes out in a box of its own.
    ASSERT_TRUE(RunUntil([&] { return PopupShown("prompt_icon"); }, 600)) << WhyNoClicks();
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("study"));
    EXPECT_TRUE(Reached("chest_opened"));
    EXPECT_TRUE(Carries("oil_flask") && Carries("wick")) << "the chest's oil and wick";
  }

  // The lamp's workbench: the lantern, the oil and the wick picked from
  // its clutter; the lamp burns and the night begins in the garden.
  void LightTheLamp() {
    ASSERT_NO_FATAL_FAILURE(ClickItem("lighthouse_lamp"));
    auto* bench = UntilOpen<hom::HOMMinigameSelection>("lamp_workbench", "lamp_lit");
    ASSERT_NE(bench, nullptr);
    Frames(30);
    for (const char* part : {"bench_lantern", "bench_oil_flask", "bench_wick"}) {
      hom::HOMItem* item = bench->GetRoom()->FindItem(part);
      ASSERT_NE(item, nullptr) << part;
      ClickItem(item);
    }
    ASSERT_TRUE(RunUntil([&] { return Holds("lamp_lit"); }, 900)) << Log();
    ASSERT_TRUE(RunUntil([&] { return !Shown() && InRoom("garden"); }, 1800)) << "the night begins in the garden";
    ASSERT_NO_FATAL_FAILURE(TurnThePages());
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
    EXPECT_TRUE(Reached("lamp_burns"));
    EXPECT_TRUE(Carries("lit_lantern"));
  }

  // The night: the lit lantern on the lamp post, a click on the cottage
  // window, and the garden is lit.
  void LightTheNight() {
    ASSERT_NO_FATAL_FAILURE(TakeFromItsSlot("lit_lantern"));
    hom::HOMItem* post = Item("lamp_post");
    ASSERT_NE(post, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !post->HasBlockingAction(); }, 600));
    ASSERT_NO_FATAL_FAILURE(ClickItem("lamp_post"));
    hom::HOMItem* flame = Item("post_flame");
    ASSERT_NE(flame, nullptr);
    ASSERT_TRUE(RunUntil([&] { return flame->IsVisible(); }, 300)) << "the post burns";
    // The lantern put back by a right click.
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    ASSERT_TRUE(RunUntil([&] { return hom::HOMDragItem::Instance()->GetHeld() == nullptr; }, 120));
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
  }
};

TEST_F(StoryProgram, ANewPlayerPlaysTheWholeStoryFromTheScreenToTheCreditsAcrossRestarts) {
  // First run: a new player, the hall, the study, the desk's search.
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(ANewPlayerStarts());
    ASSERT_NO_FATAL_FAILURE(IntoTheStudy());
    ASSERT_NO_FATAL_FAILURE(AskTheWay("study", "lit study_desk", "guide_desk",
                                      "the magnifier is yours", "guide_chart"));
    ASSERT_NO_FATAL_FAILURE(SearchTheDesk());
    ASSERT_NO_FATAL_FAILURE(AskTheWay("study", "keeper's note", "guide_note"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_EQ(WarningsInLog(), "") << "the first run logs no warning";
  });
  ASSERT_FALSE(HasFailure());

  // Second run: on in the study with the magnifier; the note in the garden,
  // the chest, the lantern from the hall.
  Play([&] {
    num::Random::Global().Seed(20261231);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1) << "the player is known";
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("study"));
    EXPECT_TRUE(Carries("magnifier")) << "the magnifier is kept";
    EXPECT_TRUE(Reached("desk_searched"));
    EXPECT_FALSE(Reached("note_found"));
    ASSERT_NO_FATAL_FAILURE(ReadTheChart());
    ASSERT_NO_FATAL_FAILURE(Walk("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(FindAndReadTheNote());
    ASSERT_NO_FATAL_FAILURE(AskTheWay("garden", "the way: garden study", "guide_chest"));
    ASSERT_NO_FATAL_FAILURE(Walk("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(AskTheWay("study", "lit sea_chest", "guide_chest", "moon then moon then anchor"));
    ASSERT_NO_FATAL_FAILURE(OpenTheChest());
    ASSERT_NO_FATAL_FAILURE(AskTheWay("study", "the way: study hall; The lamp wants the keeper's lantern", "guide_lamp"));
    ASSERT_NO_FATAL_FAILURE(Walk("exit_to_hall", "hall"));
    ASSERT_NO_FATAL_FAILURE(ClickItem("lantern"));
    ASSERT_TRUE(RunUntil([&] { return Carries("lantern") && !Arriving("lantern"); }, 300)) << "the lantern is taken";
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("hall"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_EQ(WarningsInLog(), "") << "the second run logs no warning";
  });
  ASSERT_FALSE(HasFailure());

  // Third run: on in the hall with the lantern, the oil and the wick; the
  // lamp, the night, the ending and the credits.
  Play([&] {
    num::Random::Global().Seed(20270101);
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("hall"));
    for (const char* kept : {"lantern", "oil_flask", "wick", "garden_note", "magnifier"})
      EXPECT_TRUE(Carries(kept)) << kept << " is kept";
    EXPECT_TRUE(Reached("chest_opened"));
    EXPECT_TRUE(Holds("note_read"));
    ASSERT_NO_FATAL_FAILURE(Walk("exit_to_study", "study"));
    ASSERT_NO_FATAL_FAILURE(AskTheWay("study", "lit lighthouse_lamp", "guide_lamp"));
    ASSERT_NO_FATAL_FAILURE(LightTheLamp());
    // The fireflies' trail the night garden plays on the lamp post first.
    ASSERT_TRUE(RunUntil([&] { return Item("lamp_post") && !Item("lamp_post")->HasBlockingAction(); }, 600));
    ASSERT_NO_FATAL_FAILURE(AskTheWay("garden", "lit ", "guide_night"));
    ASSERT_NO_FATAL_FAILURE(LightTheNight());
    ASSERT_NO_FATAL_FAILURE(ClickItem("cottage_window"));
    ASSERT_TRUE(RunUntil([&] { return Holds("garden_lit"); }, 600)) << "the garden is lit";
    ASSERT_NO_FATAL_FAILURE(UntilTakesClicks("garden"));
    // Home through the garden door: the ending, then the credits.
    ASSERT_NO_FATAL_FAILURE(ClickItem("garden_door"));
    ASSERT_TRUE(RunUntil(
        [&] {
          if (PopupShown("Yesno") && Still()) played_game::PlayedGame::ClickWidget("Yesno", "YesWidget");
          return InState(pz2::PZ2EndSceneState::kName);
        },
        1800))
        << "the ending plays in the hall: " << WhyNoClicks();
    hom::HOMStory& story = hom::HOMStory::Instance();
    EXPECT_EQ(story.GetStoryName(), "ending");
    ASSERT_TRUE(RunUntil([&] { return Settled("credits"); }, 60 * 60)) << "the credits follow the ending";
    ui::UIWidget* back = nullptr;
    for (size_t i = 0; !back && i < ui::UIManager::Instance().GetPanelCount(); ++i)
      if (ui::UIManager::Instance().GetPanel(i)->IsVisible())
        back = ui::UIManager::Instance().GetPanel(i)->FindChild("ReturnWidget");
    ASSERT_NE(back, nullptr) << "the credits' way back";
    Click(back->GetPosition() + back->GetSize() * 0.5f, {.after = 1});
    ASSERT_TRUE(RunUntil([&] { return Settled("main_menu"); }, 900)) << "back on the main menu";
    EXPECT_TRUE(Holds("ending_unlocked"));
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    EXPECT_EQ(WarningsInLog(), "") << "the last run logs no warning";
  });
}

}  // namespace story_program_test

/*
 * Adds collectibles that swap between two forms, a fading instructions overlay, the game's own
 * hint effects and a message line shared with the HUD. Load lists the collectibles still to be
 * found; Tick swaps their forms and retires those whose keyword holds, and Click leads to Collect,
 * which sets that keyword. The hint methods start the game's effect where an item's record names
 * none, then hand over to the framework. Messages go through ShowMessage, and the room remembers
 * the text the HUD accepted, so that later it clears only its own. Scene links are built from the
 * scene's script after the framework has parsed it.
 */
#include "game/play/pz2_room.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/game_application.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/utf.h"
#include "game/app/pz2_data.h"
#include "game/play/pz2_hint_effects.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/action_data.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_data.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

// Null when there is no application or its achievements are of another type, so callers test the
// result before counting.
Achievements* GetAchievementSystem() {
  GameApp* app = GameApp::Instance();
  return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
}

// Shows or hides a collectible's item; only a change is noted in the save
// data.
void ShowItem(hom::HOMItem* item, bool show) {
  // A null item is accepted, which lets callers pass a missing second form without a test.
  if (item && item->Visible != show) item->SetVisible(show);
}

// One of the five texts of a kind, the list built on first use.
std::string PickKey(std::array<std::string, 5>& keys, const char* stem) {
  // An empty first text marks a list not yet built. The random number is made unsigned before the
  // remainder is taken, so the index stays within 0 to 4; index 4 gives the stem followed by "5".
  if (keys[0].empty())
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = std::string(stem) + std::to_string(i + 1);
  return keys[static_cast<size_t>(num::CRandom::Next()) % keys.size()];
}

// The game's glow list runs on a hinted item when the action table has it;
// the keyword of the same name is not meant.
void RunGlowList(hom::HOMItem* item) {
  hom::ActionData* actions = hom::ActionData::Instance();
  if (item && actions && actions->Find(PZ2Room::kGlowActions)) item->RunActions(PZ2Room::kGlowActions);
}

}  // namespace

// The sprite exists for the room's whole life, and loading or unloading a room changes only its
// image. That is why Load uses it without a test.
PZ2Room::PZ2Room() : overlay_(std::make_unique<ui::UISprite>()) {}

// Defined here, where the sprite's header is included, because destroying a unique_ptr needs the
// complete type.
PZ2Room::~PZ2Room() = default;

bool PZ2Room::HasOverlayImage() const { return overlay_ && overlay_->HasImage(); }

bool PZ2Room::Load(const std::string& name) {
  // Dropped before the framework loads, since the pointer belongs to the items of the previous
  // scene.
  hintEffect_ = nullptr;
  if (!HOMRoom::Load(name)) return false;
  // Needs the new scene's items, so it follows a successful load; a failed load returns before it.
  BuildMorphs();
  // The old image is released even when the new room names none, otherwise the last room's
  // instructions would stay.
  overlay_->Release();
  const std::string image = PZ2RoomData::Instance()->GetInstructionsOverlay(name_);
  if (!image.empty()) overlay_->LoadImage(image);
  overlayAlpha_ = 0.0f;
  instructionsOverlay = false;
  return true;
}

// Hides both forms of each collectible in the scene first, then shows and records only those still
// to be found. The records hold plain pointers into the room's items and are valid only until the
// room is unloaded.
void PZ2Room::BuildMorphs() {
  morphs_.clear();
  PZ2CollectibleData* table = PZ2CollectibleData::Instance();
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A copy: showing an item may reorder nothing, but the list is the room's.
  const std::vector<hom::HOMItem*> items = items_.items;
  for (hom::HOMItem* item : items) {
    const PZ2CollectibleInfo* info = item ? table->Find(item->Name) : nullptr;
    if (!info) continue;
    ShowItem(item, false);
    // A collectible may have no second form, or name one this scene lacks. It is then shown and
    // can be collected, but does not swap.
    hom::HOMItem* morph = info->morphingItem.empty() ? nullptr : items_.FindByName(info->morphingItem);
    ShowItem(morph, false);
    // A collectible without its keyword can never be told collected, and
    // one whose keyword holds is found: both stay hidden.
    if (!store || info->keyword.empty() || store->TestKeywords(info->keyword, false, this)) continue;
    MorphRecord record;
    record.info = info;
    record.item = item;
    record.morphItem = morph;
    record.hold = math::Counter(info->durationA, info->durationA);
    // The fade counter starts full as well, so a pair begins with a fade on the first ticks after
    // loading.
    record.fade = math::Counter(info->fadeTime, info->fadeTime);
    morphs_.push_back(record);
    item->SetActive(true);
    ShowItem(item, true);
    // The second form is made active while still hidden, because Click ignores an item that is not
    // active and either form may be the one in view.
    if (morph) morph->SetActive(true);
  }
}

// The hold counter times how long a form stays and the fade counter blends the two at each change.
// A finished record stays in the list and is skipped here and in Click.
void PZ2Room::TickMorphs(float dt) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (MorphRecord& record : morphs_) {
    if (record.finished || !record.item) continue;
    hom::HOMItem* item = record.item;
    hom::HOMItem* morph = record.morphItem;
    // Tested each tick, so a collectible is also retired when its keyword is set by something
    // other than Collect.
    if (!record.info->keyword.empty() && store && store->TestKeywords(record.info->keyword, false, this)) {
      ShowItem(item, false);
      ShowItem(morph, false);
      record.finished = true;
      continue;
    }
    if (!morph) continue;
    if (record.fade.remaining >= 0.0f) {
      record.fade.Tick(dt);
      // The form coming in takes the progress as its alpha and the other the rest: at 0.25 they
      // are at 0.25 and 0.75.
      const float t = record.fade.GetProgress();
      item->Alpha = record.showingMorph ? 1.0f - t : t;
      morph->Alpha = record.showingMorph ? t : 1.0f - t;
      if (record.fade.IsExpired()) {
        // The outgoing form stays visible until the fade ends. Both then return to full alpha, so
        // neither is left transparent.
        ShowItem(record.showingMorph ? item : morph, false);
        item->Alpha = morph->Alpha = 1.0f;
      }
    }
    // Runs during the fade too, so the fade is part of the hold time and not added to it.
    record.hold.Tick(dt);
    if (!record.hold.IsExpired()) continue;
    hom::HOMItem* coming = record.showingMorph ? item : morph;
    hom::HOMItem* going = record.showingMorph ? morph : item;
    ShowItem(coming, true);
    coming->Alpha = 0.0f;
    going->Alpha = 1.0f;
    record.fade.Restart();
    // showingMorph still names the form going out here, so the time chosen is that of the form
    // coming in: durationB for the second form, durationA for the first. The flag must be flipped
    // after this.
    const float hold = record.showingMorph ? record.info->durationA : record.info->durationB;
    record.hold = math::Counter(hold, hold);
    record.showingMorph = !record.showingMorph;
  }
}

// The overlay is drawn after the framework's render and so lies on top of it. The lower limit on
// scale also keeps the divisions below away from zero.
void PZ2Room::Render(const math::Vec2& offset, float scale) {
  HOMRoom::Render(offset, scale);
  if (!HasOverlayImage() || overlayAlpha_ <= 0.001f || scale <= 0.1f) return;
  math::Vec2 size;
  overlay_->GetImageSize(size, scale);
  const uint32_t colour = math::PackColor(math::Vec4(1.0f, 1.0f, 1.0f, overlayAlpha_));
  overlay_->SetRect(math::Vec2(-offset.x / scale, -offset.y / scale), size, 0.0f, colour);
  overlay_->Draw();
}

void PZ2Room::Click(int32_t pointer, const math::Vec2& point, bool alternate) {
  // The last single item's hint lasts until the player's next click.
  if (hintEffect_ && hom::HOMItemRegistry::ContainsPointer(hom::HOMItemRegistry::Instance().GetLiveItems(), hintEffect_))
    if (auto* effect = dynamic_cast<hom::HOMItemEffect*>(hintEffect_)) StopItemEffect(effect, false);
  hintEffect_ = nullptr;
  // The framework handles the click first. The hovered item is asked for afterwards, so one that
  // the click made inactive or busy is not collected by the same click.
  HOMRoom::Click(pointer, point, alternate);
  hom::HOMItem* item = GetHoveredItemAt(pointer);
  if (!item || !item->Active || item->HasBlockingAction()) return;
  const PZ2CollectibleInfo* info = PZ2CollectibleData::Instance()->FindByItem(item->Name);
  if (!info) return;
  // Only a collectible still to be found in this visit takes the click.
  for (const MorphRecord& record : morphs_)
    if (record.info == info && !record.finished) {
      // The match goes by the table row and not by the item's pointer, and one click collects one
      // item.
      Collect(item, info);
      return;
    }
}

// Sets the keyword first, then runs the item's actions and sends it off with its own effect or the
// default flight. The keyword is what makes TickMorphs hide both forms and finish the record.
void PZ2Room::Collect(hom::HOMItem* item, const PZ2CollectibleInfo* info) {
  if (!item || !info) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (store && !info->keyword.empty()) store->SetKeywordList(info->keyword, false, this, true);
  if (!info->action.empty()) item->RunActions(info->action);
  Achievements* achievements = GetAchievementSystem();
  if (!info->effect.empty()) {
    if (!CreateItemEffect(info->effect, item, nullptr, 1))
      LOG(MSG_BADDATA) << "Failed to create effect " << info->effect;
    // With an effect of its own the counter is raised at once, whether or not the effect could be
    // created.
    if (achievements && !info->triggerIncCounter.empty()) achievements->IncCounter(info->triggerIncCounter);
  } else {
    std::string spec = "collectible";
    // On the default flight the count travels inside the text: a counter "found" gives
    // "collectible[INC_ACHIEV_COUNTER[found]]". Only if the flight cannot start is the counter
    // raised directly, so the find is counted once.
    if (!info->triggerIncCounter.empty()) spec += "[INC_ACHIEV_COUNTER[" + info->triggerIncCounter + "]]";
    if (!PickUpItem(item, spec)) {
      LOG(MSG_BADDATA) << "Failed to create " << spec << " transition effect";
      if (achievements && !info->triggerIncCounter.empty()) achievements->IncCounter(info->triggerIncCounter);
    }
  }
  if (!info->sound.empty()) audio::AudioManager::Instance().PlaySound(info->sound, false);
  // Raised before the panel reads it, so the number shown includes this find: with 4 found before,
  // it shows 5.
  PZ2AddProfileValue(kValueCollectiblesFound, 1);
  PZ2GameUI::Instance().ShowCollectible(info->name, PZ2GetProfileValue(kValueCollectiblesFound),
                                        PZ2CollectibleData::Instance()->Count());
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  if ((difficulty == 0 || difficulty == 1) && store && PZ2GetProfileValue(kValueCollectibleTutorial) == 0 &&
      PZ2GetProfileValue(kValueTutorialStopped) == 0) {
    // Marked before the tutorial starts, which keeps it to one time per profile. It is offered
    // only on difficulties 0 and 1, and not once tutorials are stopped.
    PZ2SetProfileValue(kValueCollectibleTutorial, 1);
    if (HOMGameState* state = HOMGameState::Current()) state->StartTutorial(kCollectibleTutorial);
  }
}

void PZ2Room::RunLoadActions() {
  HOMRoom::RunLoadActions();
  // The idle time is read again at each run, so a changed setting applies from the next room load.
  // Difficulties from 2 upwards get no idle sparkle.
  const float timer = PZ2GetGlintTimer();
  idleCounter_ = math::Counter(timer, timer);
  idleSparkle_ = PZ2GetProfileValue(kValueDifficulty) < 2;
}

std::string PZ2Room::CombineFailedKey() {
  // Each kind needs its own list: PickKey fills a list only once, so a shared one would keep
  // giving the texts of the first stem.
  static std::array<std::string, 5> keys;
  return PickKey(keys, "DEFAULT_COMBINE_FAILED_");
}

std::string PZ2Room::NeedSetKey() {
  static std::array<std::string, 5> keys;
  return PickKey(keys, "NEED_COMPLETE_SET_");
}

void PZ2Room::ShowMessageCopy(const std::string& text, float seconds, int32_t number) {
  ShowMessage(text, seconds, number);
}

// Passes the item both as the place of the effect and as the item it watches. A count above 1 only
// lengthens the effect's counter, and the created item is returned even when it could not be
// lengthened.
hom::HOMItem* PZ2Room::StartItemEffect(const std::string& name, hom::HOMItem* item, int32_t loops) {
  hom::HOMItem* made = CreateItemEffect(name, item, item, 1);
  auto* effect = dynamic_cast<hom::HOMItemEffect*>(made);
  if (effect && effect->Effect && loops > 1) {
    // The effect's rounds are one after another of its own length.
    math::Counter& counter = effect->Effect->counter;
    // Start and remaining are scaled together: a 2 second effect with 3 loops runs for 6 seconds.
    counter.start = counter.remaining = counter.start * static_cast<float>(loops);
  }
  return made;
}

void PZ2Room::HintSlotWidget(ui::UIWidget* widget) {
  if (!widget) return;
  if (hom::HOMEffect* effect =
          hom::HOMFxServices::Get().CreateEffectByName(kHintEffect, widget->GetPosition(), widget->GetSize()))
    effect->AttachWidget(widget);
}

// Takes the parent of the first slot's widget as the row. False covers no inventory, no slots, a
// hidden row and an empty size; in the last case the outputs have already been written.
bool PZ2Room::InventoryRowRect(math::Vec2& position, math::Vec2& size) {
  hom::HOMInventory* inventory = hom::HOMInventory::Instance();
  hom::InventorySlot* slot = inventory ? inventory->GetSlot(0) : nullptr;
  ui::UIWidget* row = slot && slot->slot ? slot->slot->GetParent() : nullptr;
  if (!row || !row->IsVisibleInTree()) return false;
  position = row->GetPosition();
  size = row->GetSize();
  return size.x > 0.0f && size.y > 0.0f;
}

// Cuts the part of a rectangle that reaches below the row's top edge. With the row at y 0.85, a
// rectangle at 0.7 of height 0.2 ends at 0.9 and is cut to 0.15. One that misses the row sideways,
// ends above it or starts at or below its top is left unchanged.
bool PZ2Room::ClipToInventoryRow(math::Vec2& position, math::Vec2& size) {
  math::Vec2 row, rowSize;
  if (!InventoryRowRect(row, rowSize)) return false;
  const bool across = position.x < row.x + rowSize.x && position.x + size.x > row.x;
  const float bottom = position.y + size.y;
  if (!across || bottom <= row.y || position.y >= row.y) return false;
  size.y = row.y - position.y;
  return true;
}

void PZ2Room::HintItem(hom::HOMItem* item, int32_t flag) {
  // Lives until the end of the method, so it spans the effect started here and the framework's own
  // hint.
  PZ2HintGroup group;
  if (item) {
    RunGlowList(item);
    if (!item->Info || item->Info->hintFX.empty())
      if (hom::HOMItem* effect = StartItemEffect(kHintEffect, item, kHintLoops)) {
        // Remembered so that the next click can stop it. An item whose record names a hint effect
        // skips this and gets that effect from the framework.
        hintEffect_ = effect;
        // The sparks stay on the part of the object the inventory's row
        // leaves in view, never under the slots.
        math::Vec2 at, size;
        item->GetPosition(&at, &size);
        auto* sparks = dynamic_cast<hom::HOMItemEffect*>(effect);
        if (sparks && ClipToInventoryRow(at, size)) {
          // Following is switched off and the home rectangle set along with the current one, so
          // that the shortened rectangle holds.
          sparks->FollowWatched = false;
          sparks->Position = sparks->HomePosition = at;
          sparks->Size = sparks->HomeSize = size;
        }
      }
  }
  HOMRoom::HintItem(item, flag);
}

// Unlike HintItem it does not remember the effects it starts, so a click does not stop them; each
// ends after its loops.
void PZ2Room::HintItems(const std::vector<hom::HOMItem*>& items) {
  PZ2HintGroup group;
  for (hom::HOMItem* item : items) {
    if (!item) continue;
    RunGlowList(item);
    if (!item->Info || item->Info->hintFX.empty()) StartItemEffect(kIndirectHintEffect, item, kHintLoops);
  }
  HOMRoom::HintItems(items);
}

// A nonzero byFactory makes the effect through the shared effect services, zero makes it as an
// item of this room.
void PZ2Room::HintAt(const math::Vec2& position, const math::Vec2& size, int32_t byFactory) {
  PZ2HintGroup group;
  if (byFactory) hom::HOMFxServices::Get().CreateEffectByName(kIndirectHintEffect, position, size);
  else SpawnItemEffect(kIndirectHintEffect, position, size, -1, nullptr);
}

void PZ2Room::HintAtPlaces(const std::vector<std::pair<math::Vec2, math::Vec2>>& places) {
  PZ2HintGroup group;
  hom::HOMRoom::HintAtPlaces(places);
}

void PZ2Room::HintItemAt(hom::HOMItem* item, const math::Vec2& position, const math::Vec2& size) {
  PZ2HintGroup group;
  if (item) HintItem(item, 0);
  HintAt(position, size, 0);
}

void PZ2Room::HintCombination(hom::HOMItem* first, hom::HOMItem* second) {
  PZ2HintGroup group;
  if (first) HintItem(first, 0);
  if (!second) return;
  // The second item keeps its own hint too (its sound, its hint actions
  // with their text, its own effect), as the framework gives it.
  if (!second->Info || second->Info->hintFX.empty()) StartItemEffect(kHintEffect, second, 1);
  // The framework's method is called directly: going through this class's HintItem would replace
  // the remembered effect of the first item and start a second one here.
  HOMRoom::HintItem(second, 0);
}

void PZ2Room::HintItemsFwd(const std::vector<hom::HOMItem*>& items) {
  for (hom::HOMItem* item : items) HintItemFwd(item);
}

// Marks the object in the scene and also the slot of the first entry that can be used on it, so
// the player sees both halves of the action.
void PZ2Room::HintItemFwd(hom::HOMItem* item) {
  if (item) StartItemEffect(kHintEffect, item, kHintLoops);
  if (hom::HOMInventory* inventory = hom::HOMInventory::Instance(); inventory && item) {
    std::vector<hom::InventoryEntry*> usable;
    inventory->FindUsableItems(item, usable, false, false);
    if (!usable.empty() && usable.front()) {
      hom::InventoryEntry* entry = usable.front();
      // An entry that is in no slot is brought into view first, as otherwise there would be no
      // slot widget to mark.
      if (!inventory->FindSlotOfEntry(entry) && entry->item) inventory->RevealItem(entry->item->name);
      HintSlotWidget(inventory->GetSlotWidget(entry));
    }
  }
  HOMRoom::HintItem(item, 0);
}

void PZ2Room::ShowHintText(const std::string& key, const hom::ItemInfo* beside, float seconds, int32_t number,
                           int32_t explicitFlag) {
  if (hom::HOMInventory* inventory = hom::HOMInventory::Instance(); inventory && beside) {
    // Revealed before its rectangle is asked for, since the effect needs a slot in view. For the
    // journal item the inventory answers with the HUD's journal button.
    inventory->RevealItem(beside->name);
    math::Vec2 position, size;
    if (inventory->GetSlotRectForItem(position, beside, false, &size))
      hom::HOMFxServices::Get().CreateEffectByName(kHintEffect, position, size);
  }
  HOMRoom::ShowHintText(key, seconds, number, explicitFlag);
}

// The game's glint replaces the framework's only for an item that has a record without a sparkle
// effect. An item without a record goes to the framework, which differs from HintItem.
void PZ2Room::SparkleItem(hom::HOMItem* item) {
  if (item && item->Info && item->Info->sparkleFX.empty()) {
    StartItemEffect(kGlintEffect, item, 1);
    return;
  }
  HOMRoom::SparkleItem(item);
}

void PZ2Room::StopHintEffect(hom::HOMItem* item, bool now) {
  if (!item) return;
  // The same choice as when the hint was started: the record's own effect if it names one, else
  // the game's.
  const std::string name = item->Info && !item->Info->hintFX.empty() ? item->Info->hintFX : kHintEffect;
  for (hom::HOMItem* candidate : items_.items) {
    auto* effect = dynamic_cast<hom::HOMItemEffect*>(candidate);
    if (!effect || effect->GetTypeName() != "effect" || effect->WatchedItem != item || !effect->Effect) continue;
    // Other effects watching the same item, such as a glint, are left running; an effect without a
    // record counts as a hint.
    if (effect->Effect->record && !util::EqualsNoCase(effect->Effect->record->name, name)) continue;
    StopItemEffect(effect, now);
  }
}

void PZ2Room::StartJournalTransition(const std::string& itemName, const std::string& text, hom::HOMItem* item) {
  (void)item;
  // Only the one flight name is recognised; other text gives the plain journal flight. The item
  // passed in plays no part, as the item is found by its name.
  StartJournalTransition(itemName, util::EqualsNoCase(text, kAddJournalFlight) ? kAddJournalFlight : kJournalFlight);
}

// Sends the named item on the flight if it can be picked up. With no name, no such item or a
// failed pick-up, the journal button is refreshed at once, provided the journal has something new.
void PZ2Room::StartJournalTransition(const std::string& itemName, const std::string& flight) {
  if (!itemName.empty()) {
    hom::HOMItem* found = nullptr;
    for (hom::HOMItem* item : items_.items)
      if (item && util::EqualsNoCase(item->Name, itemName)) found = item;
    if (found) {
      if (found->Room && found->Room->PickUpItem(found, flight)) return;
    } else {
      LOG(MSG_BADDATA) << "Could not find item '" << itemName << "' in room for journal page transition!!";
    }
  }
  hom::HOMJournal* journal = hom::HOMJournal::Instance();
  if (journal && journal->HasNew(false)) PZ2GameUI::Instance().RequestJournalRefresh(true);
}

void PZ2Room::ShowMessage(const std::string& key, float seconds, int32_t number) {
  // The hovered item's tooltip, asked for again every frame, waits while a
  // note (a timed message that is not a tooltip) still shows over that same
  // item; another item under the pointer says what it is.
  if (inTooltip_ && note_ && !message_.empty() && tooltipItem_ == noteOver_) return;
  PZ2GameUI& hud = PZ2GameUI::Instance();
  // An empty key or a time of zero or less is the request to clear. It returns before number is
  // used, so callers that clear may pass whatever they like there.
  if (key.empty() || seconds <= 0.0f) {
    // Only the room's own message leaves the line; another's (a global
    // hint, the word that there is no hint) stays.
    if (!message_.empty() && hud.GetMessage().text == util::ToWide(message_)) hud.ClearMessage();
    // The room's own record is dropped even when the line shows another's text and is left alone.
    Forget();
    return;
  }
  const std::u16string wide = util::ToWide(key);
  hud.ShowMessage(wide, seconds, number);
  // The line keeps a message of a higher priority until it is almost over.
  if (hud.GetMessage().text != wide) return;
  // Reached only when the line took the text, so a refused message leaves the record of the
  // previous one untouched.
  describing_ = inTooltip_;
  described_ = describing_ ? tooltipItem_ : nullptr;
  if (describing_) describedThisTick_ = true;
  message_ = key;
  messageTimer_ = math::Counter(seconds, seconds);
  note_ = !inTooltip_;
  // Only a note records the item under the pointer; that item's tooltip is then held back while
  // the note shows.
  if (note_) noteOver_ = GetHoveredItem();
}

// Drops the room's memory of its message without touching the HUD's line, so it can be used when
// that line already belongs to someone else.
void PZ2Room::Forget() {
  describing_ = false;
  described_ = nullptr;
  message_.clear();
  messageTimer_ = math::Counter(0.0f, -1.0f);
  note_ = false;
}

void PZ2Room::ShowItemTooltip(const hom::ItemInfo* info, hom::HOMItem* item) {
  if (!item) {
    // An inventory entry under the pointer (or none): the interface names it
    // above its slot.
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    const hom::InventoryEntry* entry = info && inventory ? inventory->FindEntry(info->name) : nullptr;
    PZ2GameUI::Instance().ShowEntryTooltip(entry);
    // A hovered entry is done once the interface has named it. With neither item nor entry the
    // call goes on, so the framework also learns that nothing is hovered.
    if (info) return;
  }
  // ShowMessage, when reached from the framework's call below, learns only from these two fields
  // that the text is a tooltip and whose it is. They are reset straight after, or the next note
  // would pass for a tooltip.
  inTooltip_ = true;
  tooltipItem_ = item;
  HOMRoom::ShowItemTooltip(info, item);
  inTooltip_ = false;
  tooltipItem_ = nullptr;
}

void PZ2Room::Tick(float dt) {
  // Cleared before the framework's tick and tested after it, so it tells whether the hover
  // described an object during this tick.
  describedThisTick_ = false;
  HOMRoom::Tick(dt);
  TickMorphs(dt);
  if (dt > 0.0f && HOMGameState::Current() && hom::HOMRoomCache::Instance().GetTopRoom(HOMGameState::Current()) == this) {
    if (HasOverlayImage()) {
      // Moves the alpha towards 1 while the instructions are wanted and towards 0 otherwise,
      // clamped at both ends. It advances only in the top room and only while time passes.
      const float step = kOverlaySpeed * dt;
      overlayAlpha_ = std::clamp(overlayAlpha_ + (instructionsOverlay ? step : -step), 0.0f, 1.0f);
    }
    if (hintEffect_) {
      auto* effect = dynamic_cast<hom::HOMItemEffect*>(hintEffect_);
      const bool live = hom::HOMItemRegistry::ContainsPointer(hom::HOMItemRegistry::Instance().GetLiveItems(),
                                                              hintEffect_);
      if (!live || !effect || !effect->Effect || effect->Effect->finished || !effect->WatchedItem) hintEffect_ = nullptr;
    }
  }
  // The hover shows an object's description again every tick it rests on
  // the object: a tick without it means the pointer left the object (for a
  // bird, a barometer or the bare wall, which say nothing).
  if (describing_ && described_ && !describedThisTick_) ShowMessage(std::string(), 0.0f, 9999);
  if (message_.empty()) return;
  // Another message took the line, or the line's own time ran out.
  if (PZ2GameUI::Instance().GetMessage().text != util::ToWide(message_)) {
    // The text on the line is no longer the room's, so it is only forgotten and not cleared.
    Forget();
    return;
  }
  // The room keeps its own time for the message, and when it runs out clears the line by the same
  // path as any other request.
  messageTimer_.Tick(dt);
  if (messageTimer_.IsExpired()) ShowMessage(std::string(), 0.0f, 9999);
}

void PZ2Room::Unload() {
  // Done first, while the room still knows its text; otherwise the message would stay on the line
  // after the room is gone.
  if (!message_.empty()) ShowMessage(std::string(), 0.0f, 9999);
  HOMRoom::Unload();
  // The records point at items of the scene just unloaded and must not outlive them.
  morphs_.clear();
  hintEffect_ = nullptr;
  if (overlay_) overlay_->Release();
  overlayAlpha_ = 0.0f;
  instructionsOverlay = false;
}

void PZ2Room::OnSceneParsed(script::LuaState* state) {
  HOMRoom::OnSceneParsed(state);
  AddSceneLinks(state);
}

// Links = { { Name, Image, LayerID, Color = { r, g, b, a },
//             Points = { { x, y }, ... } (pixels of the scene) }, ... }
void PZ2Room::AddSceneLinks(script::LuaState* state) {
  // A scene without the table is normal and adds nothing. The size is needed to turn pixels into
  // fractions, so a scene without one gets no links.
  const script::LuaObject list = script::GetGlobal(state, "Links");
  if (!list.IsTable() || width_ <= 0 || height_ <= 0) return;
  for (int i = 1; i <= list.GetLength(); ++i) {
    const script::LuaObject entry = list[i];
    if (!entry.IsTable()) continue;
    std::vector<math::Vec2> points;
    const script::LuaObject given = script::GetField(entry, "Points");
    if (given.IsTable())
      for (int p = 1; p <= given.GetLength(); ++p) {
        const math::Vec2 at = script::LuaObjectToVec2(given[p], {0.0f, 0.0f});
        // Pixels become fractions of the scene: in a scene 1000 wide, x 250 becomes 0.25.
        points.emplace_back(at.x * inverseWidth_, at.y * inverseHeight_);
      }
    const std::string name = script::ReadString(entry, "Name", "");
    auto* links = new hom::HOMItemLinks(this);
    links->InitFromFractions(name, script::ReadString(entry, "Image", ""), {0.0f, 0.0f}, {1.0f, 1.0f},
                             script::ReadInt(entry, "LayerID", 0), std::string());
    const math::Vec4 colour = script::ReadVec4(entry, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
    // Too few points are logged, but the object is still added under its name, without a line.
    if (links->AddLink(points, 0, math::PackColor(colour), false) == 0)
      LOG(MSG_BADDATA) << "Scene link " << name << " needs two points or more";
    items_.Add(links);
  }
  // Sorted once after the loop, so the new links take the place their LayerID gives them among the
  // room's items.
  SortItemsByLayer(false);
}

}  // namespace pz2

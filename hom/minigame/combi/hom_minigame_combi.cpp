/*
 * Runs a minigame in which clicks turn switch items through their images until every one is right.
 * SetInfo loads the saved state or builds the pieces, Start scrambles them when the game is fresh,
 * and a click steps one piece, shows its new image and signals right or wrong. CheckFinished is
 * polled to notice the win and start the ending. A piece is right at its target variation or, when
 * the combination set has a dial for its item, once that dial is solved; IsPieceCorrect settles
 * which applies, so the other methods need not ask.
 */
#include "hom/minigame/combi/hom_minigame_combi.h"

#include <cstdio>

#include "base/log.h"
#include "core/combination.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/combi/hom_combination_set.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The interaction manager's lock class that stops minigame clicks.
constexpr int32_t kCombiClickLock = 6;
// Not handled means the click is no move here, such as a foreign item or a locked correct piece.
// Blocked means it was turned down for now (busy item, rule veto) or spent on ending the end
// effect.
constexpr int32_t kCombiNotHandled = 0;
constexpr int32_t kCombiHandled = 1;
constexpr int32_t kCombiBlocked = 3;

bool CombiSpriteLoads(const std::string& name) {
  ui::UISprite sprite;
  sprite.LoadImage(name);
  return sprite.HasImage();
}

// "<name>_<index as three digits>", through the policy object when there is one.
std::string CombiIndexedName(const std::string& name, int32_t index) {
  if (HOMSysOpt* policy = HOMSysOpt::Instance()) return policy->FormatIndexedName(name, -1, index);
  return HOMSysOpt::FrameworkIndexedName(name, -1, index);
}

bool CombiSkipsStateTick() { return false; }

}  // namespace

// Hands out a reference to the one shared function pointer, so assigning to it replaces the image
// test for all combination minigames.
HOMMinigameCombi::ImageTest& HOMMinigameCombi::SpriteLoads() {
  static ImageTest test = &CombiSpriteLoads;
  return test;
}

HOMMinigameCombi::HOMMinigameCombi(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilyCombi; }

HOMMinigameCombi::~HOMMinigameCombi() {
  pieces.clear();
  delete combinationSet;
  combinationSet = nullptr;
}

void HOMMinigameCombi::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateEndEffect(false);
  if (itemList) {
    // A restored game clears fresh so that Start leaves its arrangement alone. SetupPieces runs
    // only when no state was loaded, and it relies on isCombinationLock having been read by then.
    if (LoadState(record)) fresh = false;
    else SetupPieces();
  } else {
    LOG(MSG_BADDATA) << "Warning: No valid list " << record->itemList << " for minigame " << GetName() << " !!!";
  }
}

void HOMMinigameCombi::ReadOptions() {
  // A missing parameter reads as -1, which turns the flags off and leaves initialVariation at -1,
  // the value for a random start.
  reverseDirection = GetParamFloat("ReverseDirection", -1.0f) > 0.0f;
  alternateDirection = GetParamFloat("AlternateDirection", -1.0f) > 0.0f;
  initialVariation = static_cast<int32_t>(GetParamFloat("InitialVariation", -1.0f));
  lockCorrect = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  altClick = GetParamFloat("AltClick", -1.0f) > 0.0f;
  isCombinationLock = GetParamFloat("IsCombinationLock", -1.0f) > 0.0f;
}

void HOMMinigameCombi::Start() {
  if (fresh) ScramblePieces();
  CreateEndEffect(false);
  HOMMinigameBase::Start();
}

void HOMMinigameCombi::Stop() {
  // The base stops while the pieces still exist. Once they are cleared, CheckFinished answers
  // true.
  HOMMinigameBase::Stop();
  pieces.clear();
}

// ---- building

void HOMMinigameCombi::CollectPieceEntries(std::vector<const ItemListEntry*>& out) {
  if (!itemList) return;
  for (const auto& entry : itemList->entries) {
    if (IsEntryExcluded(entry.get())) continue;
    // With a single variation there is nothing to turn, so an entry needs at least two, or
    // CustomData that may name sprites instead.
    if (entry->variationC > 1 || !entry->customData.empty()) {
      out.push_back(entry.get());
      continue;
    }
    LOG(MSG_BADDATA) << "Item " << entry->item << " does not have enough variations for combination minigame!!!";
  }
}

void HOMMinigameCombi::SetupPieces() {
  usesSprites = false;
  pieces.clear();
  std::vector<const ItemListEntry*> entries;
  CollectPieceEntries(entries);
  if (entries.empty()) {
    LOG(MSG_BADDATA) << "Warning: No switches found for minigame " << GetName() << " !!!";
    return;
  }
  for (const ItemListEntry* entry : entries) {
    auto piece = std::make_unique<COMBI_ITEM>();
    piece->name = entry->item;
    piece->entry = entry;
    piece->variations = entry->variationC;
    bool withSprites = false;
    if (UsesSpriteLists() && !entry->customData.empty()) {
      util::Tokenize(piece->sprites, entry->customData, ",;|");
      if (!piece->sprites.empty()) {
        // Walked from the last name so removing one keeps the rest in place.
        for (size_t i = piece->sprites.size(); i-- > 0;) {
          if (SpriteLoads()(piece->sprites[i])) continue;
          LOG(MSG_BADDATA) << "Warning: could not load and use sprite image " << piece->sprites[i] << " !!";
          piece->sprites.erase(piece->sprites.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // An entry whose sprite names all fail is dropped altogether; it does not fall back to the
        // numbered images.
        if (piece->sprites.empty()) continue;
        withSprites = true;
        usesSprites = true;
        // The extra one is the item's own image, added below. Two usable names give three
        // variations: 0 is the item's own image, 1 and 2 are the named sprites.
        piece->variations = static_cast<int32_t>(piece->sprites.size()) + 1;
      }
    }
    // A sprite piece is found under its plain item name, while a piece with numbered images is
    // found under the name of its first image, index 1.
    const std::string sought = withSprites ? entry->item : CombiIndexedName(entry->item, 1);
    piece->item = room ? room->FindItem(sought) : nullptr;
    if (!piece->item) {
      LOG(MSG_BADDATA) << "Warning: Could not find switch " << sought << " in room!!!";
      continue;
    }
    if (withSprites) {
      bool isName = false;
      // Inserted at the front only after the names were filtered, so that piece->current indexes
      // the list directly and variation 0 brings back the image the item started with.
      piece->sprites.insert(piece->sprites.begin(), piece->item->GetImagePath(&isName));
    }
    if (!CombiSkipsStateTick() && piece->item->State) piece->item->State->Tick(0.0f);
    pieces.push_back(std::move(piece));
  }
  if (!CombiSkipsStateTick())
    for (const auto& piece : pieces) piece->item->Reset();
  // Comes last because the dials are matched against the finished pieces and their variation
  // counts.
  if (isCombinationLock) SetupCombinationLock();
}

// Loads the dials named by the minigame's CustomData and pairs them with pieces by item name. If
// that fails, combinationSet stays null, DialOf finds nothing and the pieces are judged by their
// target variation.
void HOMMinigameCombi::SetupCombinationLock() {
  delete combinationSet;
  combinationSet = nullptr;
  const std::string data = info ? info->customData : std::string();
  if (data.empty()) {
    LOG(MSG_BADDATA) << "Warning!! Minigame " << GetName()
                     << " requires CustomData in order to use combination lock properly!!";
  } else {
    auto* set = new HOMCombinationSet(room);
    if (!set->Load(data)) {
      LOG(MSG_BADDATA) << "Warning!! Minigame " << GetName() << " unable to load combination " << data << " !!";
      delete set;
    } else {
      combinationSet = set;
      if (static_cast<int32_t>(pieces.size()) != set->GetCount())
        LOG(MSG_ERROR) << "Warning!! Number of switches and combination locks for minigame " << GetName()
                       << " do not match!!";
      for (size_t i = 0; i < pieces.size(); ++i) {
        COMBI_ITEM& piece = *pieces[i];
        if (!piece.item) continue;
        num::Combination* dial = set->Find(piece.item->Name);
        if (!dial) {
          LOG(MSG_BADDATA) << "Warning!! Could not find combination data for item " << piece.item->Name << " !!";
          continue;
        }
        if (dial->GetPositions() != piece.variations) {
          // The system's own wording, typo included: designers search logs for it.
          LOG(MSG_BADDATA) << "Warning!! Number of positions for combination index " << i << " does not math data "
                           << piece.name << " that has " << piece.variations << " variations!!";
          // The switch's variation count wins over the dial's data, since a dial with more
          // positions could stand at one the switch has no image for.
          dial->SetPositions(piece.variations);
        }
      }
      set->BuildDisplays();
      set->UpdateDisplays();
    }
  }
  if (isCombinationLock) {
    // This applies even when no dials were loaded. All switches then turn the same way on a click,
    // and a release steps them the opposite way.
    alternateDirection = false;
    altClick = true;
  }
}

// ---- the arrangement

void HOMMinigameCombi::ScramblePieces() {
  // Puts back the earlier value instead of false, on any way out, so a nested use does not end the
  // outer one's scrambling state.
  struct Guard {
    bool& flag;
    bool was;
    explicit Guard(bool& f) : flag(f), was(f) { flag = true; }
    ~Guard() { flag = was; }
  } guard(scrambling);
  for (const auto& owned : pieces) {
    COMBI_ITEM& piece = *owned;
    if (piece.variations < 2) continue;
    // A reset returns to the start that was stored in initial, so the player gets the same
    // arrangement and not a new draw.
    if (resetting) {
      piece.current = piece.initial;
    } else {
      // The entry's own start comes first, then the minigame's InitialVariation, then a random
      // one. Both settings count from 1: a 3 becomes current 2. A value above the piece's
      // variation count is passed over.
      const int32_t v = piece.entry ? piece.entry->initialVariation : -1;
      if (v > 0 && piece.variations >= v) {
        piece.current = v - 1;
      } else if (initialVariation < 1 || piece.variations < initialVariation) {
        // Variation 0 is left out of the draw; a piece with two variations therefore starts at 1.
        piece.current = num::Random::Global().RangeInt(1, piece.variations - 1);
      } else {
        piece.current = initialVariation - 1;
      }
      piece.initial = piece.current;
    }
    if (piece.item) piece.item->SetActive(true);
    ApplyVariation(piece.item, piece.name, piece.current);
    if (num::Combination* dial = DialOf(piece)) dial->SetPosition(piece.current);
  }
  // Told in a second pass, when every piece already has its new image and dial position.
  if (itemAnim)
    for (const auto& piece : pieces)
      if (piece->item) {
        if (resetting) itemAnim->Notify("reset", piece->item->Name, 0, piece->item);
        else itemAnim->ItemPlaced(piece->item, 0);
      }
  if (combinationSet) combinationSet->UpdateDisplays();
}

// Pieces without an item are ignored, and an empty list counts as all correct; CheckFinished deals
// with the empty list before it asks.
bool HOMMinigameCombi::AreAllCorrect() {
  for (const auto& piece : pieces)
    if (piece->item && !IsPieceCorrect(*piece)) return false;
  return true;
}

bool HOMMinigameCombi::IsNoneCorrect() {
  for (const auto& piece : pieces)
    if (piece->item && IsPieceCorrect(*piece)) return false;
  return true;
}

// Each condition flips the sign once, so two cancel out. With reverseDirection set, an odd piece
// under alternateDirection steps +1 on a click and -1 on an alternate click.
int32_t HOMMinigameCombi::StepDirection(bool oddIndex, bool alternate) const {
  int32_t direction = reverseDirection ? -1 : 1;
  if (alternateDirection && oddIndex) direction = -direction;
  if (alternate) direction = -direction;
  return direction;
}

void HOMMinigameCombi::StepPiece(COMBI_ITEM& piece, bool oddIndex, bool alternate) {
  if (piece.variations < 2) return;
  const int32_t direction = StepDirection(oddIndex, alternate);
  const int32_t previous = piece.current;
  // Wraps at both ends: with four variations, stepping back from 0 gives 3 and stepping on from 3
  // gives 0.
  if (direction < 0) piece.current = piece.current - 1 < 0 ? piece.variations - 1 : piece.current - 1;
  else piece.current = (piece.current + 1) % piece.variations;
  TurnCombination(piece, direction, previous);
}

bool HOMMinigameCombi::IsPieceCorrect(const COMBI_ITEM& piece) {
  // For a piece with a dial the position alone proves nothing, as a dial may want several digits
  // in turn; only a solved dial counts.
  if (num::Combination* dial = DialOf(piece)) return dial->IsSolved();
  return piece.current == piece.target;
}

std::string HOMMinigameCombi::GetSpriteName(HOMItem* item, int32_t index) const {
  if (!usesSprites || !item) return std::string();
  for (const auto& piece : pieces)
    if (piece->item == item) {
      if (index < 0 || index >= static_cast<int32_t>(piece->sprites.size())) return std::string();
      return piece->sprites[static_cast<size_t>(index)];
    }
  return std::string();
}

// index counts from 0 and the numbered images from 1, so index 2 shows image 3. A sprite name goes
// first, and an empty one leads to the numbered image.
void HOMMinigameCombi::ApplyVariation(HOMItem* item, const std::string& name, int32_t index) {
  if (!item) return;
  std::string image = GetSpriteName(item, index);
  if (image.empty()) image = CombiIndexedName(name, index + 1);
  // When the item animation accepts the change, the image must not be set here as well, or it
  // would be replaced at once.
  if (itemAnim && itemAnim->ChangeImage(item, image, 0, nullptr)) return;
  item->SetImage(image);
}

void HOMMinigameCombi::ShowPieceState(COMBI_ITEM& piece) {
  ApplyVariation(piece.item, piece.name, piece.current);
  if (num::Combination* dial = DialOf(piece)) dial->SetPosition(piece.current);
}

num::Combination* HOMMinigameCombi::DialOf(const COMBI_ITEM& piece) const {
  if (!combinationSet || !piece.item) return nullptr;
  return combinationSet->Find(piece.item->Name);
}

void HOMMinigameCombi::TurnCombination(COMBI_ITEM& piece, int32_t direction, int32_t previous) {
  num::Combination* dial = DialOf(piece);
  if (!dial) return;
  if (scrambling) {
    dial->Reset(piece.current);
    combinationSet->UpdateDisplays();
    return;
  }
  // StepPiece has already moved piece.current, so the dial is first put back to where it stood and
  // Turn makes the step itself. A negative previous leaves the dial where it is.
  if (previous >= 0) dial->SetPosition(previous);
  // The dial turns as the player sees it, whichever way the clicks step.
  const num::Combination::Status result = dial->Turn(reverseDirection ? -direction : direction);
  combinationSet->UpdateDisplays();
  if (result == num::Combination::kAccepted || result == num::Combination::kSolved) SignalCorrect(piece.item, true);
  else if (result == num::Combination::kWrong) OnItemWrong(piece.item);
}

// Counts ordinary clicks, wrapping included. With five variations, going forward from 3 to 1 takes
// 1 - 3 + 5 = 3 steps (4, 0, 1). A piece already at its target gives a full turn, so GiveHint
// passes only wrong pieces.
int32_t HOMMinigameCombi::StepsToTarget(const COMBI_ITEM& piece, bool oddIndex) const {
  if (StepDirection(oddIndex, false) > 0)
    return piece.target - piece.current + (piece.current >= piece.target ? piece.variations : 0);
  return piece.current - piece.target + (piece.target >= piece.current ? piece.variations : 0);
}

HOMMinigameCombi::COMBI_ITEM* HOMMinigameCombi::FindPiece(const HOMItem* item, int32_t* index) {
  if (!item) return nullptr;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]->item == item) {
      if (index) *index = static_cast<int32_t>(i);
      return pieces[i].get();
    }
  return nullptr;
}

// ---- play

int32_t HOMMinigameCombi::OnItemClick(HOMGameItem* item) {
  HOMItem* clicked = item ? item->GetItem() : nullptr;
  // Only the first automator is asked. While it is working on this item, the player's click must
  // not step the item too.
  if (!automators.empty() && automators.front()->IsItemBusy(clicked)) return kCombiBlocked;
  return OnPieceClick(item, false);
}

int32_t HOMMinigameCombi::OnItemRelease(HOMGameItem* item) {
  return altClick ? OnPieceClick(item, true) : kCombiNotHandled;
}

int32_t HOMMinigameCombi::OnPieceClick(HOMGameItem* click, bool alternate) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kCombiClickLock)) return kCombiNotHandled;
  // A click during the end effect cuts the effect short and is used up by that, so it never turns
  // a piece.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kCombiBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kCombiBlocked;
  // The rules come before the piece is looked up: they can refuse a click or carry it out
  // themselves, and in both cases nothing is stepped here.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kCombiBlocked;
    if (rules->HandleItemClick(item)) return kCombiHandled;
  }
  int32_t index = 0;
  COMBI_ITEM* piece = FindPiece(item, &index);
  if (!piece) return kCombiNotHandled;
  if (lockCorrect && IsPieceCorrect(*piece)) return kCombiNotHandled;
  // Odd and even follow the place in pieces, not in the item list; entries skipped during setup do
  // not count.
  StepPiece(*piece, index % 2 == 1, alternate);
  ApplyVariation(piece->item, piece->name, piece->current);
  if (IsPieceCorrect(*piece)) SignalCorrect(piece->item, true);
  else OnItemWrong(piece->item);
  UpdateUI();
  return kCombiHandled;
}

// Works in stages over repeated calls: wait until all pieces are correct, win, wait until nothing
// is busy, start the ending, and answer true only when the end effect is done. With no pieces it
// is finished at once.
bool HOMMinigameCombi::CheckFinished() {
  if (pieces.empty()) return true;
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    if (!AreAllCorrect()) return false;
    Win();
    // Win may return without setting over; the ending is then not started and the next call tests
    // the pieces again.
    if (!over) return false;
  }
  if (!IsBusy()) {
    StartWonEnd();
    for (const auto& piece : pieces) FinishItemAnim(piece->item, 1);
  }
  return false;
}

void HOMMinigameCombi::UpdateUI() {
  if (!ui) return;
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  // The items go in the order of pieces, because the callback uses its index to find the piece
  // again. It captures nothing and reaches the minigame through self.
  std::vector<HOMItem*> items;
  for (const auto& piece : pieces) items.push_back(piece->item);
  int32_t count = 0;
  BuildItemLabels(items, count, nullptr, nullptr, [](int32_t index, HOListEntry& record, HOMMinigameBase* self) {
    auto* combi = static_cast<HOMMinigameCombi*>(self);
    if (index >= 0 && index < static_cast<int32_t>(combi->pieces.size()))
      record.found = combi->IsPieceCorrect(*combi->pieces[static_cast<size_t>(index)]);
  });
  if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
}

void HOMMinigameCombi::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  for (const auto& piece : pieces) {
    piece->current = piece->target;
    ApplyVariation(piece->item, piece->name, piece->current);
    SignalCorrect(piece->item, true);
  }
  // The dials have to be marked solved before UpdateUI, whose found marks come from IsPieceCorrect
  // and so from the dials.
  if (combinationSet) {
    combinationSet->SetAllSolved();
    combinationSet->UpdateDisplays();
  }
  UpdateUI();
}

void HOMMinigameCombi::Reset(bool flag) {
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(resetting);
  // Runs with resetting set, so the stored starts come back and the item animation hears of a
  // reset and not of new placements. The flag stays set through the base's Reset.
  ScramblePieces();
  if (combinationSet) {
    combinationSet->ResetAll(false);
    combinationSet->UpdateDisplays();
  }
  HOMMinigameBase::Reset(flag);
}

void HOMMinigameCombi::OnTriggerFailed(HOMItem* item) {
  if (combinationSet) {
    // The dials lose their progress but keep a valid position. The pieces are arranged again only
    // with a positive InitialVariation; otherwise the switches stay as the player left them.
    combinationSet->ResetAll(true);
    combinationSet->UpdateDisplays();
    if (initialVariation > 0) ScramblePieces();
  }
  HOMMinigameBase::OnTriggerFailed(item);
}

int32_t HOMMinigameCombi::GiveHint(int32_t kind) {
  (void)kind;
  // Returns 0 when no hint was given. Combination locks get none, so below this line each piece is
  // judged by its target alone.
  if (IsEndEffectRunning(false) || IsBusy() || combinationSet) return 0;
  std::vector<std::pair<COMBI_ITEM*, bool>> wrong;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]->item && !IsPieceCorrect(*pieces[i])) wrong.emplace_back(pieces[i].get(), i % 2 == 1);
  if (wrong.empty()) return 0;
  const auto& [piece, odd] =
      wrong[static_cast<size_t>(num::Random::Global().RangeInt(0, static_cast<int32_t>(wrong.size()) - 1))];
  const int32_t steps = StepsToTarget(*piece, odd);
  if (hintByClicks) {
    // One entry per click: three steps to the target queue the same item three times. The lower
    // bound of 0 keeps a negative count from turning into a huge vector size.
    std::vector<HOMItem*> clicks(static_cast<size_t>(steps > 0 ? steps : 0), piece->item);
    AddAutomator(HOMMinigameAutomateClicks::Create(this, clicks, -1.0f, false));
  } else {
    piece->current = piece->target;
    ApplyVariation(piece->item, piece->name, piece->current);
    SignalCorrect(piece->item, true);
  }
  if (room) room->HintItem(piece->item, 0);
  return 2;
}

// Adds bits to flags without clearing those already there. A correct piece stays clickable unless
// lockCorrect is set, in line with the test in OnPieceClick.
bool HOMMinigameCombi::GetItemState(HOMItem* item, int32_t& flags) {
  COMBI_ITEM* piece = FindPiece(item);
  if (!piece) return false;
  if (IsPieceCorrect(*piece)) {
    flags |= kItemCorrect;
    if (!lockCorrect) flags |= kItemClickable;
  } else {
    flags |= kItemClickable;
  }
  return true;
}

std::string HOMMinigameCombi::LockDebugText(const num::Combination& dial) {
  char text[512];
  // The index counts from 0, so the step is shown plus one. Text beyond the buffer is cut off and
  // still ends properly.
  std::snprintf(text, sizeof(text), "Combi Lock: %s\nStatus: %d / %d / %d\nWe're at step %d / %d",
                dial.GetName().c_str(), dial.GetPosition(), dial.GetTarget(), dial.GetPositions(), dial.GetIndex() + 1,
                dial.GetLength());
  return text;
}

void HOMMinigameCombi::RenderMain(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderMain(origin, value);
  if (!combinationSet) return;
  HOMStateServices& state = HOMStateServices::Get();
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  // DialOf returns null for a piece without an item, so the item can be used for the text's
  // position without another test.
  for (const auto& piece : pieces)
    if (num::Combination* dial = DialOf(*piece))
      FontManager::PrintfColor(piece->item->GetWorldPosition(true), 0xFFFFFFFFu, "%s", LockDebugText(*dial).c_str());
}

}  // namespace hom

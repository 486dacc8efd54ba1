/*
 * Lets several item animations act as one. Init builds the parts from a design table set or from a
 * parameter string. After that, calls such as Stop, Tick and the rendering go to all parts, while
 * a change to a piece is put to them one by one until one answers true. The order of the parts
 * therefore decides who gets a change, since a true answer keeps it from the parts not yet asked.
 * A part's filter limits the changes it is asked about, not the calls that go to all.
 */
#include "hom/minigame/anim/hom_item_anim_combo.h"

#include <string_view>

#include "core/string_util.h"
#include "hom/data/design_table.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"

namespace hom {

HOMMinigameComboItemAnim::~HOMMinigameComboItemAnim() = default;

HOMMinigameItemAnim* HOMMinigameComboItemAnim::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameComboItemAnim(minigame);
}

void HOMMinigameComboItemAnim::Init() {
  // The parameters, when there are any, are the only set name tried; the minigame's name stands in
  // just for empty ones.
  const std::string setName = !params.empty() ? params : (minigame ? minigame->GetName() : std::string());
  const ComboItemAnimSet* set = setName.empty() ? nullptr : ComboItemAnimData::Instance()->Find(setName);
  if (set) {
    for (const auto& entry : set->entries) {
      HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(entry->itemAnim, minigame);
      if (!anim) continue;
      anim->Init();
      // The filter points into the design table's set, which must stay loaded as long as the part
      // exists.
      parts.push_back({std::unique_ptr<HOMMinigameItemAnim>(anim), entry.get()});
    }
  } else {
    // With "cache_fade+widgetanim", widgetanim becomes the last part and is asked first: it
    // declines, marking itself dirty, and cache_fade then performs the show. In the reverse order
    // cache_fade would answer true and widgetanim would not hear of it.
    for (const std::string& spec : SplitList(params, "+")) {
      HOMMinigameItemAnim* anim = HOMMinigameItemAnim::Create(spec, minigame);
      if (!anim) continue;
      anim->Init();
      parts.push_back({std::unique_ptr<HOMMinigameItemAnim>(anim), nullptr});
    }
  }
  Renumber();
}

void HOMMinigameComboItemAnim::Renumber() {
  // comboIndex equals the position in parts. When part 1 of 0, 1, 2 goes, the old part 2 must
  // become 1.
  for (size_t i = 0; i < parts.size(); ++i) parts[i].anim->comboIndex = static_cast<int32_t>(i);
}

bool HOMMinigameComboItemAnim::Admits(const Part& part, const HOMItem* item) const {
  if (!part.filter) return true;
  if (!part.filter->PassesSkipFlag(minigame && minigame->forced)) return false;
  // A filtered part never gets a null piece, so for a MoveItem without a slot item only unfiltered
  // parts are asked.
  if (!item) return false;
  // The filter handles the piece as an untyped pointer and hands it back to the callback, so the
  // last argument must be the HOMItem that the cast expects.
  return part.filter->AppliesTo(
      item->Name,
      [](const void* piece, std::string_view tag) {
        return static_cast<const HOMItem*>(piece)->HasTag(std::string(tag), false);
      },
      item);
}

// Stops at the first true, which tells the caller that the change has been taken over. A part that
// merely accompanies a change returns false and lets the next one be asked; false from here means
// that no admitted part took it.
template <class Test, class Call>
bool HOMMinigameComboItemAnim::AskLastFirst(Test admitted, Call call) {
  for (size_t i = parts.size(); i-- > 0;)
    if (admitted(parts[i]) && call(*parts[i].anim)) return true;
  return false;
}

void HOMMinigameComboItemAnim::Stop() {
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->Stop();
}
void HOMMinigameComboItemAnim::Flush() {
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->Flush();
}
void HOMMinigameComboItemAnim::RenderBack(const math::Vec2& offset, float scale) {
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->RenderBack(offset, scale);
}
void HOMMinigameComboItemAnim::Render(const math::Vec2& offset, float scale) {
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->Render(offset, scale);
}
void HOMMinigameComboItemAnim::RenderOverlay(const math::Vec2& offset, float scale) {
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->RenderOverlay(offset, scale);
}
void HOMMinigameComboItemAnim::ForgetItem(HOMItem* item, int32_t flag) {
  // Filters are not consulted: a part may hold a piece that its filter would refuse by now, since
  // the filter's answer also depends on the minigame's forced state.
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->ForgetItem(item, flag);
}
void HOMMinigameComboItemAnim::ItemPlaced(HOMItem* item, int32_t flag) {
  for (size_t i = parts.size(); i-- > 0;) parts[i].anim->ItemPlaced(item, flag);
}

void HOMMinigameComboItemAnim::Tick(float dt) {
  bool removed = false;
  // Backwards, because a finished part is erased on the spot. It gets Stop first so that it can
  // let go of what it still holds.
  for (size_t i = parts.size(); i-- > 0;) {
    parts[i].anim->Tick(dt);
    if (!parts[i].anim->finished) continue;
    parts[i].anim->Stop();
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  if (removed) Renumber();
}

bool HOMMinigameComboItemAnim::IsBusy() {
  for (size_t i = parts.size(); i-- > 0;)
    if (parts[i].anim->IsBusy()) return true;
  return false;
}

bool HOMMinigameComboItemAnim::IsItemBusy(HOMItem* item, int32_t flag) {
  for (Part& part : parts)
    if (part.anim->IsItemBusy(item, flag)) return true;
  return false;
}

// The call is pasted as text into a lambda whose parameter is named part, so an operation's own
// parameter must not have that name.
#define PZ_COMBO_ONE(item, call) \
  AskLastFirst([&](const Part& p) { return Admits(p, item); }, [&](HOMMinigameItemAnim& part) { return part.call; })
// Both pieces must pass the filter; a part that admits just one of them is not asked.
#define PZ_COMBO_TWO(itemA, itemB, call)                                                         \
  AskLastFirst([&](const Part& p) { return Admits(p, itemA) && Admits(p, itemB); }, \
               [&](HOMMinigameItemAnim& part) { return part.call; })

bool HOMMinigameComboItemAnim::AddItem(HOMItem* item, int32_t flag, void* extra) {
  return PZ_COMBO_ONE(item, AddItem(item, flag, extra));
}
bool HOMMinigameComboItemAnim::FinishItem(HOMItem* item, int32_t solved, void* extra) {
  return PZ_COMBO_ONE(item, FinishItem(item, solved, extra));
}
bool HOMMinigameComboItemAnim::ShowItem(HOMItem* item, int32_t flag) { return PZ_COMBO_ONE(item, ShowItem(item, flag)); }
bool HOMMinigameComboItemAnim::HideItem(HOMItem* item, int32_t flag) { return PZ_COMBO_ONE(item, HideItem(item, flag)); }
bool HOMMinigameComboItemAnim::OnItemCorrect(HOMItem* item, int32_t flag) {
  return PZ_COMBO_ONE(item, OnItemCorrect(item, flag));
}
bool HOMMinigameComboItemAnim::OnItemWrong(HOMItem* item, int32_t flag) {
  return PZ_COMBO_ONE(item, OnItemWrong(item, flag));
}
bool HOMMinigameComboItemAnim::ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) {
  return PZ_COMBO_ONE(item, ChangeImage(item, image, flag, extra));
}
bool HOMMinigameComboItemAnim::ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag,
                                          void* extra) {
  return PZ_COMBO_ONE(item, ToggleItem(item, image, on, flag, extra));
}
bool HOMMinigameComboItemAnim::RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point,
                                          int32_t flag, void* extra) {
  return PZ_COMBO_ONE(item, RotateItem(item, fromAngle, toAngle, point, flag, extra));
}
bool HOMMinigameComboItemAnim::MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem,
                                        const WaypointInfo* waypoint) {
  return PZ_COMBO_TWO(item, slotItem, MoveItem(item, x, y, slotItem, waypoint));
}
bool HOMMinigameComboItemAnim::SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                           const WaypointInfo* waypointA, const WaypointInfo* waypointB,
                                           const math::Vec2& offsetA, const math::Vec2& offsetB, int32_t c,
                                           int32_t d) {
  return PZ_COMBO_TWO(itemA, itemB, SwapAtSlots(itemA, itemB, flagA, flagB, waypointA, waypointB, offsetA, offsetB, c, d));
}
bool HOMMinigameComboItemAnim::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB,
                                         const math::Vec2& destA, const math::Vec2& destB, int32_t c, int32_t d) {
  return PZ_COMBO_TWO(itemA, itemB, SwapItems(itemA, itemB, flagA, flagB, destA, destB, c, d));
}
bool HOMMinigameComboItemAnim::LinkItems(HOMItem* itemA, HOMItem* itemB) {
  return PZ_COMBO_TWO(itemA, itemB, LinkItems(itemA, itemB));
}
bool HOMMinigameComboItemAnim::UnlinkItems(HOMItem* itemA, HOMItem* itemB) {
  return PZ_COMBO_TWO(itemA, itemB, UnlinkItems(itemA, itemB));
}
bool HOMMinigameComboItemAnim::PairCommand(int32_t code, HOMItem* itemA, HOMItem* itemB, int32_t a, int32_t b,
                                           int32_t c, int32_t d) {
  return PZ_COMBO_TWO(itemA, itemB, PairCommand(code, itemA, itemB, a, b, c, d));
}

#undef PZ_COMBO_ONE
#undef PZ_COMBO_TWO

bool HOMMinigameComboItemAnim::RecipeCommand(const std::string& command, int32_t flag, const RecipePiece& piece) {
  // The command names no piece, and a filter admits no missing piece: only
  // the unfiltered parts take it.
  return AskLastFirst([](const Part& p) { return !p.filter; },
                      [&](HOMMinigameItemAnim& a) { return a.RecipeCommand(command, flag, piece); });
}

bool HOMMinigameComboItemAnim::NotifyPair(const std::string& kind, const std::string& nameA,
                                          const std::string& nameB, int32_t flagA, int32_t flagB, int32_t c,
                                          int32_t d) {
  // Only names arrive here, while a filter needs the piece itself for its tags, so no part is
  // ruled out.
  return AskLastFirst([](const Part&) { return true; },
                      [&](HOMMinigameItemAnim& a) { return a.NotifyPair(kind, nameA, nameB, flagA, flagB, c, d); });
}
bool HOMMinigameComboItemAnim::Notify(const std::string& kind, const std::string& name, int32_t flag, void* extra) {
  return AskLastFirst([](const Part&) { return true; },
                      [&](HOMMinigameItemAnim& a) { return a.Notify(kind, name, flag, extra); });
}

bool HOMMinigameComboItemAnim::WantsAllItems() {
  for (Part& part : parts)
    if (part.anim->WantsAllItems()) return true;
  return false;
}

void HOMMinigameComboItemAnim::SetItems(const std::vector<HOMItem*>& items) {
  // An empty list reaches no part, so it cannot be used to clear what they hold.
  if (items.empty()) return;
  for (size_t i = parts.size(); i-- > 0;)
    if (parts[i].anim->WantsAllItems()) parts[i].anim->SetItems(items);
}

bool HOMMinigameComboItemAnim::KeepsItemPositions() {
  // One part that does not keep positions settles it for the whole; with no parts the answer is
  // true.
  for (Part& part : parts)
    if (!part.anim->KeepsItemPositions()) return false;
  return true;
}

void HOMMinigameComboItemAnim::SetMatchEffect(bool on) {
  for (Part& part : parts) part.anim->SetMatchEffect(on);
}
void HOMMinigameComboItemAnim::SetStarted(bool on) {
  for (Part& part : parts) part.anim->SetStarted(on);
}
void HOMMinigameComboItemAnim::SetClampToArea(bool on) {
  for (Part& part : parts) part.anim->SetClampToArea(on);
}

num::NotifyEventBase* HOMMinigameComboItemAnim::GetEvent(const char* key) {
  // First to last, unlike the changes: when two parts offer an event under the same key, the
  // earlier part's is returned.
  for (Part& part : parts)
    if (num::NotifyEventBase* event = part.anim->GetEvent(key)) return event;
  return nullptr;
}

}  // namespace hom

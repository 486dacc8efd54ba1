/*
 * Adds designer effects to changes that others carry out: the operations here return false and so
 * never claim a change. The first class raises an effect for an event on the piece concerned,
 * named by a table row or built from the piece's or minigame's name. The second draws links
 * between pieces. It keeps a record per link, or a single growing one in chain mode, and makes the
 * effect anew when a piece joins, because the points travel in the effect's parameter text.
 */
#include "hom/minigame/anim/hom_item_anim_effects.h"

#include <cstdio>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_anim_tables.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// ---------------------------------------------------------------- per event

void HOMMinigameItemAnimEffects::Init() {
  EffectAnimData* table = EffectAnimData::Instance();
  if (!table) return;
  if (!params.empty()) info = table->Find(params);
  // Also reached when the parameters name no row. If this finds none either, info stays null and
  // EffectNameFor builds the names itself.
  if (!info && minigame) info = table->Find(minigame->GetName());
}

std::string HOMMinigameItemAnimEffects::EffectNameFor(const HOMItem* item, int event) const {
  if (!item) return std::string();
  // A row is final: an empty entry or an event out of range means no effect, without falling back
  // to a built name.
  if (info) return event >= 0 && event < EffectAnimInfo::kEventCount ? info->effects[static_cast<size_t>(event)] : "";
  // A piece named gear gives gear_ plus the event's key when perItem is set; otherwise all pieces
  // share the minigame's name.
  const std::string owner = perItem ? item->Name : (minigame ? minigame->GetName() : std::string());
  return owner + "_" + EffectAnimInfo::EventKey(event);
}

bool HOMMinigameItemAnimEffects::Raise(HOMItem* item, int event) {
  if (!item) return false;
  const std::string spec = EffectNameFor(item, event);
  if (spec.empty()) return false;
  std::string name;
  std::string inner;
  // Only the part before the bracket is looked up, but the whole spec is passed on so that the
  // bracketed text reaches the room.
  util::SplitBracket(spec, name, inner, '[', ']');
  EffectData* effects = EffectData::Instance();
  // An unknown effect ends here quietly, so a built name need not have an effect behind it.
  if (!effects || !effects->Find(name) || !item->Room) return false;
  if (staticEffect) {
    math::Vec2 position, size;
    item->GetPosition(&position, &size);
    return item->Room->SpawnItemEffect(spec, position, size, item->Layer, nullptr) != nullptr;
  }
  return item->Room->CreateItemEffect(spec, item, item, 0) != nullptr;
}

bool HOMMinigameItemAnimEffects::AddItem(HOMItem* item, int32_t, void*) {
  // Raised even before started is set, unlike the other events.
  Raise(item, kStart);
  return false;
}
bool HOMMinigameItemAnimEffects::FinishItem(HOMItem* item, int32_t, void*) {
  if (started) Raise(item, kEnd);
  return false;
}
bool HOMMinigameItemAnimEffects::ShowItem(HOMItem* item, int32_t) {
  if (started) Raise(item, kReveal);
  return false;
}
bool HOMMinigameItemAnimEffects::HideItem(HOMItem* item, int32_t) {
  if (started) Raise(item, kRemove);
  return false;
}
bool HOMMinigameItemAnimEffects::MoveItem(HOMItem* item, float, float, HOMItem* slotItem, const WaypointInfo*) {
  if (!started) return false;
  Raise(item, kMove);
  // The slot item may be null; Raise then does nothing.
  Raise(slotItem, kMove);
  return false;
}
bool HOMMinigameItemAnimEffects::OnItemCorrect(HOMItem* item, int32_t) {
  if (started) Raise(item, kCorrect);
  return false;
}
bool HOMMinigameItemAnimEffects::OnItemWrong(HOMItem* item, int32_t) {
  if (started) Raise(item, kWrong);
  return false;
}
bool HOMMinigameItemAnimEffects::SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t, int32_t, const math::Vec2&,
                                           const math::Vec2&, int32_t, int32_t) {
  if (!started) return false;
  Raise(itemA, kSwap);
  Raise(itemB, kSwap);
  return false;
}
bool HOMMinigameItemAnimEffects::ChangeImage(HOMItem* item, const std::string&, int32_t, void*) {
  if (started) Raise(item, kChange);
  return false;
}
bool HOMMinigameItemAnimEffects::ToggleItem(HOMItem* item, const std::string& image, bool, int32_t flag,
                                            void* extra) {
  // Without a toggle effect the change effect is tried instead, for example when a row fills
  // kChange but leaves kToggle empty.
  if (started && !Raise(item, kToggle)) ChangeImage(item, image, flag, extra);
  return false;
}
bool HOMMinigameItemAnimEffects::RotateItem(HOMItem* item, float, float, math::Vec2, int32_t, void*) {
  if (started) Raise(item, kRotate);
  return false;
}

// ---------------------------------------------------------------- links

HOMMinigameItemAnimEffectPath::~HOMMinigameItemAnimEffectPath() { Stop(); }

void HOMMinigameItemAnimEffectPath::Init() {
  EffectData* effects = EffectData::Instance();
  if (!effects) return;
  // The variant is picked once here, so every effect this object makes uses the same one.
  if (!params.empty()) effectInfo = effects->PickVariant(params);
  if (!effectInfo && minigame) effectInfo = effects->PickVariant(minigame->GetName());
}

void HOMMinigameItemAnimEffectPath::StopEffect(EffectLinkRecord& record) {
  if (!record.effect) return;
  HOMEffectFactory& factory = HOMEffectFactory::Instance();
  // The factory may have dropped the effect already, which would leave this pointer stale, so it
  // is removed only if still known there.
  if (factory.Contains(record.effect)) factory.Remove(record.effect, true);
  record.effect = nullptr;
}

void HOMMinigameItemAnimEffectPath::Stop() {
  for (auto& record : records) StopEffect(*record);
  records.clear();
}

std::string HOMMinigameItemAnimEffectPath::ParametersFor(const EffectLinkRecord& record) const {
  std::string text = effectInfo ? effectInfo->defaultParams : std::string();
  for (size_t i = 0; i < record.items.size(); ++i) {
    const HOMItem* item = record.items[i];
    if (!item) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    // Piece 0 centred at (0.25, 0.5) adds |x0[0.25000]|y0[0.50000]. The numbers are taken now and
    // do not follow the piece.
    const math::Vec2 c = item->GetCenter(true);
    char part[96];
    std::snprintf(part, sizeof part, "|x%i[%.5f]|y%i[%.5f]", static_cast<int>(i), static_cast<double>(c.x),
                  static_cast<int>(i), static_cast<double>(c.y));
    text += part;
  }
  return text;
}

void HOMMinigameItemAnimEffectPath::Remake(EffectLinkRecord& record) {
  StopEffect(record);
  record.effect = HOMEffectFactory::Instance().CreateFromInfo(effectInfo, {0.0f, 0.0f}, {0.0f, 0.0f},
                                                               ParametersFor(record), true, 0, nullptr, false);
}

bool HOMMinigameItemAnimEffectPath::LinkItems(HOMItem* itemA, HOMItem* itemB) {
  if (!itemA || !itemB || !effectInfo) return false;
  EffectLinkRecord* record = nullptr;
  // In chain mode all links share one record, so a second one means that a rule of this class has
  // been broken.
  if (chain && records.size() > 1) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  if (chain && !records.empty()) {
    record = records.front().get();
    StopEffect(*record);
    // Only itemB is added: after A-B, linking B-C gives A, B, C. itemA is not checked, so callers
    // must link onto the chain's end.
    record->items.push_back(itemB);
  } else {
    records.push_back(std::make_unique<EffectLinkRecord>());
    record = records.back().get();
    record->items = {itemA, itemB};
  }
  Remake(*record);
  return false;
}

bool HOMMinigameItemAnimEffectPath::UnlinkItems(HOMItem*, HOMItem* itemB) {
  for (size_t i = records.size(); i-- > 0;) {
    EffectLinkRecord& record = *records[i];
    for (size_t k = record.items.size(); k-- > 0;)
      if (record.items[k] == itemB) {
        record.items.erase(record.items.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      }
    // A link needs two ends: taking B from A, B leaves one piece, so both effect and record go.
    if (record.items.size() < 2) {
      StopEffect(record);
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return false;
}

namespace item_anim_effects {
HOMMinigameItemAnim* CreateItem(HOMMinigameBase* m) { return new HOMMinigameItemAnimEffects(m, true, false); }
HOMMinigameItemAnim* CreateGame(HOMMinigameBase* m) { return new HOMMinigameItemAnimEffects(m, false, false); }
HOMMinigameItemAnim* CreateGameStatic(HOMMinigameBase* m) { return new HOMMinigameItemAnimEffects(m, false, true); }
HOMMinigameItemAnim* CreateLinesMove(HOMMinigameBase* m) { return new HOMMinigameItemAnimEffectPath(m, false); }
HOMMinigameItemAnim* CreatePathMove(HOMMinigameBase* m) { return new HOMMinigameItemAnimEffectPath(m, true); }
HOMMinigameItemAnim* CreateLines(HOMMinigameBase* m) { return new HOMMinigameItemAnimEffectPath(m, false); }
}  // namespace item_anim_effects

}  // namespace hom

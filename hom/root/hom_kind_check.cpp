/*
 * Checks the names of kinds in the minigame, room transition and item tables against the factories
 * that know them, logs the unknown ones and returns the number of findings. It changes no record,
 * and a table without an instance is skipped. The kinds must be registered before it runs, or good
 * names are reported too.
 */
#include "hom/root/hom_kind_check.h"

#include <set>
#include <string>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_room_transition.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ui.h"

namespace hom {

namespace {

// A record with an empty source is labelled as made at run time: no source and the name safe give
// run time 'safe'.
std::string RecordLabel(const std::string& source, const std::string& name) {
  return (source.empty() ? std::string("run time") : source) + " '" + name + "'";
}

}  // namespace

int CheckRecordKinds() {
  int found = 0;
  const HOMMinigameFactory& minigames = HOMMinigameFactory::Instance();
  if (MinigameData* table = BuiltInstanceOf<MinigameData>())
    for (const MinigameInfo* m : table->GetRecords())
      if (!m->type.empty() && !minigames.Find(m->type)) {
        LOG(MSG_BADDATA) << RecordLabel(m->source, m->name) << ": Type '" << m->type
                         << "' is no minigame kind; the minigame cannot open";
        ++found;
      }
  const HOMMinigameUIFactory& uis = HOMMinigameUIFactory::Instance();
  if (MinigameData* table = BuiltInstanceOf<MinigameData>())
    for (const MinigameInfo* m : table->GetRecords()) {
      std::string kind;
      std::string params;
      util::SplitBracket(m->uiType, kind, params, '[', ']');
      // Only the kind is looked up, not the bracketed parameters, and an empty kind is passed
      // over.
      if (!kind.empty() && !uis.GetKinds().Find(kind)) {
        LOG(MSG_BADDATA) << RecordLabel(m->source, m->name) << ": UIType '" << m->uiType
                         << "' is no minigame UI kind; the minigame runs without its panel";
        ++found;
      }
    }
  const HOMRoomTransitionFactory& transitions = HOMRoomTransitionFactory::Instance();
  if (RoomTransitionData* table = BuiltInstanceOf<RoomTransitionData>()) {
    // A two-way row is filed twice; its line comes once.
    std::set<std::string> said;
    // The insert stands last so that only unknown kinds are remembered. Two records from the same
    // source row are reported once: the first insert succeeds, the second returns false, and found
    // rises by 1.
    for (const RoomTransitionInfo* t : table->GetRecords())
      if (!t->customTransitionName.empty() && !transitions.Find(t->customTransitionName) &&
          said.insert(t->source.empty() ? t->name : t->source).second) {
        LOG(MSG_BADDATA) << RecordLabel(t->source, t->roomFrom + " to " + t->roomTo)
                         << ": CustomTransitionName '" << t->customTransitionName
                         << "' is no room transition kind; the fade is used";
        ++found;
      }
  }
  // A found effect of no kind: the find still leaves the scene, the
  // default way.
  const HOMTransitionFactory& itemTransitions = HOMTransitionFactory::Instance();
  if (ItemData* table = BuiltInstanceOf<ItemData>())
    for (const ItemInfo* item : table->GetRecords()) {
      if (item->hoFoundFX.empty()) continue;
      std::string kind, params;
      util::SplitBracket(item->hoFoundFX, kind, params, '[', ']');
      if (itemTransitions.Has(kind)) continue;
      LOG(MSG_BADDATA) << RecordLabel(item->source, item->name) << ": HOFoundFX '" << item->hoFoundFX
                       << "' is no item transition kind; the \"default\" one is used";
      ++found;
    }
  // The total counts findings, not records: a minigame with both an unknown Type and an unknown
  // UIType adds 2.
  return found;
}

}  // namespace hom

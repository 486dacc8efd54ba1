#include "hom/data/design_tables.h"

#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"

namespace hom {

void LoadDesignTables() {
  RoomData::Instance();
  MinigameData::Instance();
  ChapterData::Instance();
  JournalData::Instance();
  StorySummaryData::Instance();
  HelpData::Instance();
  GoalData::Instance();
  GlobalHintData::Instance();
  ItemData::Instance();
  ItemStateData::Instance();
  CombinationData::Instance();
  RecipeData::Instance();
  ComboItemAnimData::Instance();
  ItemListData::Instance();
  ItemGroupData::Instance();
  InventoryGroupData::Instance();
  InteractiveItemData::Instance();
  ItemSoundData::Instance();
  SimpleSoundMapData::Instance();
  AmbientData::Instance();
}

}  // namespace hom

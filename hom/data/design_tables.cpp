/*
 * Asks one design table after another for its instance and drops the returned pointer, so the
 * calls count only for the loading they set off. In the effect, goal and hint tables that loading
 * happens in the constructor, which reads the script file and closes its state. Tables that are
 * already built are not read again, so a repeated run changes nothing in them.
 */
#include "hom/data/design_tables.h"

#include "hom/data/action_data.h"
#include "hom/data/book_data.h"
#include "hom/data/chapter_data.h"
#include "hom/data/combination_data.h"
#include "hom/data/effect_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/interactive_scene_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/map_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/presentation_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/data/sound_data.h"

namespace hom {

// Gives no result: a caller cannot learn from here whether a table came out empty. A new table
// needs a line here and a matching change to kDesignTableCount.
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
  PrerequisiteData::Instance();
  HOHintPrerequisiteData::Instance();
  HintData::Instance();
  HintActionData::Instance();
  ActionData::Instance();
  ActionTriggerData::Instance();
  ActionEffectData::Instance();
  ActionSequenceData::Instance();
  ItemAnimData::Instance();
  CursorFXData::Instance();
  LayoutItemLinkData::Instance();
  HOLocFontData::Instance();
  RoomTransitionData::Instance();
  RoomFrameData::Instance();
  ScrollData::Instance();
  ZoomData::Instance();
  SnowData::Instance();
  WaterData::Instance();
  InteractiveSceneData::Instance();
  MinigameTransitionData::Instance();
  MinigameOverlayAnimData::Instance();
  MinigameIndicatorData::Instance();
  CombiLockDisplayData::Instance();
  // From here to VideoSyncData, six tables fill themselves from their own files without looking
  // into another table, so their order among themselves is free.
  EffectData::Instance();
  EyesFXData::Instance();
  SoftbodyData::Instance();
  VideoAnimData::Instance();
  VideoOverlayData::Instance();
  VideoSyncData::Instance();
  ItemSoundData::Instance();
  SimpleSoundMapData::Instance();
  AmbientData::Instance();
  HOMMapData::Instance();
  HOMMapAreaData::Instance();
  HOMMapTaskData::Instance();
  // The book table reads its tasks first.
  BookData::Instance();
  BookPageItemData::Instance();
}

}  // namespace hom

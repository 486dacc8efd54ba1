/*
 * Forwards the play code's tool calls to the one shared HOMVerifier, which gathers findings until
 * WriteReport logs them. The minigame walk, the room test switch and the layout editor's creation
 * are handled here instead. Room checks and MarkItemUsed have to come before CheckUnusedItems,
 * because that check reads what they recorded.
 */
#include "hom/tools/hom_tools_answers.h"

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/tools/hom_layout_editor.h"
#include "hom/tools/hom_verifier.h"

namespace hom {

void HOMToolsAnswers::SetVerifierPrefix(const std::string& prefix) { HOMVerifier::Instance().SetPrefix(prefix); }

void HOMToolsAnswers::VerifyRoom(HOMRoom* room) {
  // The verifier gets the room's parts rather than the room, and a null room is skipped.
  if (room) HOMVerifier::Instance().CheckRoomItems(room->GetRoomInfo(), room->GetItems().items, room->GetSceneFolder());
}

void HOMToolsAnswers::ReportUnloadableRoom(const RoomInfo* room) { HOMVerifier::Instance().ReportUnloadableRoom(room); }

void HOMToolsAnswers::CheckLocalisation() { HOMVerifier::Instance().CheckLocalisation(); }

void HOMToolsAnswers::ValidateMinigames(HOMRoom* scratchRoom) {
  MinigameData* minigames = MinigameData::Instance();
  // The scratch room is handed to each check, so without one no minigame is validated.
  if (!minigames || !scratchRoom) return;
  // Names first: a check may reload tables, and the walk must not follow
  // records that went away.
  std::vector<std::string> names;
  for (const MinigameInfo* record : minigames->GetRecords())
    if (record) names.push_back(record->name);
  for (const std::string& name : names) HOMMinigameBase::ValidateAll(name, scratchRoom);
}

void HOMToolsAnswers::CheckUnusedItems() { HOMVerifier::Instance().CheckUnusedItems(); }
void HOMToolsAnswers::CheckLayouts() { HOMVerifier::Instance().CheckLayouts(); }

void HOMToolsAnswers::ReportMinigameError(const std::string& text) {
  HOMVerifier::Instance().ReportMinigameError(text);
}

void HOMToolsAnswers::MarkItemUsed(const std::string& itemName) { HOMVerifier::Instance().MarkItemUsed(itemName); }

void HOMToolsAnswers::WriteReport() { HOMVerifier::Instance().WriteReport(); }

bool HOMToolsAnswers::IsRoomTestRunning() { return RoomTestSwitches::roomTest; }

LayoutEditorView* HOMToolsAnswers::MakeLayoutEditor(HOMLayout* layout) {
  // Each call makes a new editor with a plain new and keeps no pointer to it; a null layout gives
  // null.
  return layout ? new HOMLayoutEditor(layout) : nullptr;
}

}  // namespace hom

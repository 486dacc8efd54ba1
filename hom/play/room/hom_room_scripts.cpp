// The action-script functions running in a room: started by START_FUNCTION,
// ticked each frame newest first, saved with the room's other saved state
// when the room is left and resumed when it is entered again.

#include <algorithm>

#include "base/log.h"

#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/play/room/hom_room_save_data.h"
#include "hom/play/script/hom_action_script.h"

namespace hom {

void HOMRoomCalls::StartScriptFunction(HOMRoom* room, const std::string& call, HOMItem* target, bool isVolatile) {
  if (room) room->StartActionScript(call, target, isVolatile);
}

// Null covers two cases, a call that was refused and a function that already ended within Execute;
// a pointer that does come back is one scripts_ holds, and the room deletes it.
HOMActionScriptObj* HOMRoom::StartActionScript(const std::string& call, HOMItem* item, bool isVolatile) {
  if (!HOMActionScript::Instance().MayStart(call, this)) return nullptr;
  HOMActionScriptObj* script = HOMActionScript::Instance().Execute(call, this, item);
  if (!script) return nullptr;
  if (isVolatile) script->SetVolatile(ActionScriptFuncSet::kVolatile);
  // Read before AddActionScript, which deletes a finished script, so the pointer can't be asked
  // afterwards.
  const bool finished = script->IsFinished();
  AddActionScript(script);
  return finished ? nullptr : script;
}

void HOMRoom::AddActionScript(HOMActionScriptObj* script) {
  if (!script) return;
  if (script->IsFinished()) {
    delete script;
    return;
  }
  scripts_.push_back(script);
}

void HOMRoom::TickActionScripts(float dt) {
  // A function may start another while it runs: the new one joins at the
  // end and waits for the next frame.
  for (size_t i = scripts_.size(); i-- > 0;) {
    // The last tick may have shortened the list: if three entries shrink to one while i is 2, then
    // i = 1 is passed over and i = 0 still gets its tick.
    if (i >= scripts_.size()) continue;
    HOMActionScriptObj* script = scripts_[i];
    script->Tick(dt);
    if (!script->IsFinished()) continue;
    // Looked up afresh, as the tick may have changed the list and i may no longer be this script's
    // place.
    auto it = std::find(scripts_.begin(), scripts_.end(), script);
    if (it != scripts_.end()) scripts_.erase(it);
    script->StopAll();
    delete script;
  }
}

void HOMRoom::DeleteActionScripts() {
  // The member list is emptied first, so whatever StopAll sets off finds no half-deleted scripts
  // in it.
  std::vector<HOMActionScriptObj*> running;
  running.swap(scripts_);
  for (HOMActionScriptObj* script : running) {
    script->StopAll();
    delete script;
  }
}

void HOMRoom::SaveActionScripts(std::vector<ActionScriptSaveInfo>& out) const {
  for (const HOMActionScriptObj* script : scripts_) {
    // scripts_ is in start order, so at the limit the longest-running functions are kept: of 70
    // that qualify, the first 64.
    if (out.size() >= ActionScriptSaveInfo::kMaxRecords) break;
    if (script->IsFinished() || script->IsSlaveOrVolatile()) continue;
    ActionScriptSaveInfo record;
    if (!script->WriteSaveRecord(record)) continue;
    if (!record.Fits()) {
      LOG(MSG_BADDATA) << "Function '" << record.Name << "' of room '" << name_
                       << "' is too long a record to keep; it does not come back";
      continue;
    }
    out.push_back(std::move(record));
  }
}

void HOMRoomSaveData::CaptureActionScripts(HOMRoom* room) {
  if (!room || room->IsSilent()) return;
  RoomSaveInfo* info = GetRoomInfo(room->GetName(), false);
  if (!info) return;
  info->actionScripts.clear();
  room->SaveActionScripts(info->actionScripts);
}

void HOMRoomSaveData::ResumeActionScripts(HOMRoom* room) {
  if (!room || room->IsSilent()) return;
  RoomSaveInfo* info = GetRoomInfo(room->GetName(), false);
  if (!info) return;
  std::vector<ActionScriptSaveInfo> saved;
  // The records leave the save data before anything resumes. One that Resume answers with null is
  // gone for good, as AddActionScript ignores null.
  saved.swap(info->actionScripts);
  for (const ActionScriptSaveInfo& record : saved) room->AddActionScript(HOMActionScript::Instance().Resume(record, room));
}

}  // namespace hom

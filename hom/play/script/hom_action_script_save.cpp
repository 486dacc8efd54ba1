// Saving a running function with its room and resuming it. A position is
// the statement's line counted from its function's header plus a hash of its
// text, so a script edited between two runs resumes at the same statement
// when it can still be found (at its line, or a few statements away), and
// refuses to resume when it cannot.

#include <algorithm>
#include <cstdio>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/script/hom_action_script.h"

namespace hom {

HOMActionScriptObj* HOMActionScript::Resume(const ActionScriptSaveRecord& record, HOMRoom* room) {
  if (!room) {
    LOG(MSG_ERROR) << "No valid room for resuming function: " << record.Name;
    return nullptr;
  }
  const ActionScriptFuncSet* function = FindFunction(record.Name);
  if (!function) {
    LOG(MSG_BADDATA) << "Unable to resume function, does not exist: " << record.Name;
    return nullptr;
  }
  // The target is left empty here; ResumeFrom looks it up in the room by its saved name.
  auto* object = new HOMActionScriptObj(room, nullptr);
  if (!object->ResumeFrom(function, record)) {
    delete object;
    return nullptr;
  }
  if (HOMActionRegistry::trace) LOG_TO_FILE(MSG_COMMENT) << "Resuming function: " << record.Name;
  return object;
}

bool HOMActionScriptObj::WriteSaveRecord(ActionScriptSaveRecord& record) const {
  record.Name = function_.name;
  record.Target = target_ ? target_->Name : std::string();
  record.Params.clear();
  for (size_t i = 0; i < values_.size(); ++i) {
    if (i) record.Params += ',';
    record.Params += values_[i];
  }
  record.PosData.clear();
  for (const HOMActionScriptObj* level = this; level; level = level->slave_) {
    if (!record.PosData.empty()) record.PosData += ',';
    const ActionScriptStatement* current = level->Current();
    if (!current) {
      record.PosData += "eol";
      continue;
    }
    char entry[32];
    // The hash is written as a signed number: 0xFFFFFFFF becomes -1, and the cast back to uint32_t
    // in RestorePositions gives the same bits.
    std::snprintf(entry, sizeof(entry), "%d[%i]", current->RelativeLine(), static_cast<int32_t>(current->hash));
    record.PosData += entry;
  }
  return !record.Name.empty() && !record.PosData.empty();
}

bool HOMActionScriptObj::ResumeFrom(const ActionScriptFuncSet* function, const ActionScriptSaveRecord& record) {
  if (record.PosData.empty()) return false;
  // The values were joined with "," alone.
  std::vector<std::string> values;
  if (!record.Params.empty()) util::Tokenize(values, record.Params, ",", true, "[](){}");
  // A saved value is only text here ("a:b" and "lever[0:90]" are fine
  // values); where an action makes a file name of it, the file system
  // refuses a place outside the game's data.
  if (!record.Target.empty()) {
    HOMItem* item = room_ ? room_->GetItems().FindByName(record.Target) : nullptr;
    if (item) target_ = item;
    else LOG(MSG_BADDATA) << "Failed to restore target '" << record.Target << "' for function: " << record.Name;
  }
  // The target has to be set before Init, because Init puts its name in place of "$me" values.
  // Init also refuses when the function now declares another number of parameters than was saved.
  if (!Init(function, values)) {
    LOG(MSG_BADDATA) << "Failed to resume function: " << record.Name;
    return false;
  }
  std::vector<std::string> positions;
  util::Tokenize(positions, record.PosData, ",");
  if (positions.empty()) {
    LOG(MSG_ERROR) << "Failed to recover function due to bad position: " << record.Name;
    return false;
  }
  return RestorePositions(positions, 0);
}

// Level 0 moves this object itself; each further entry attaches a slave to the level above and
// recurses into it. On false some slaves may already hang on the master, and Resume then deletes
// the whole object.
bool HOMActionScriptObj::RestorePositions(const std::vector<std::string>& positions, size_t level) {
  const std::string& entry = positions[level];
  int32_t position = -1;
  const ActionScriptStatement* owner = nullptr;
  if (util::EqualsNoCase(entry, "eol")) {
    position = static_cast<int32_t>(List().size());
  } else {
    std::string line, hash;
    util::SplitBracket(entry, line, hash, '[', ']');
    // The search starts at the top master for each level, since slaves hold no statements of their
    // own, and owner tells which statement's body the new slave has to run.
    position = Master()->FindPosition(util::ReadInt(line), static_cast<uint32_t>(util::ReadInt(hash)), &owner);
  }
  if (position < 0) return false;
  if (level == 0) {
    index_ = position;
    return positions.size() > 1 ? RestorePositions(positions, 1) : true;
  }
  if (!owner) {
    LOG(MSG_WARNING) << "Line may have changed or been removed since last session, aborting resume";
    return false;
  }
  if (!AttachAsSlave(owner)) {
    LOG(MSG_WARNING) << "Failed to initialize slave, aborting resume";
    return false;
  }
  slave_->index_ = position;
  return level + 1 < positions.size() ? slave_->RestorePositions(positions, level + 1) : true;
}

int32_t HOMActionScriptObj::FindPosition(int32_t relativeLine, uint32_t hash,
                                         const ActionScriptStatement** owner) const {
  bool failed = false;
  const int32_t position = FindInChildren(function_.statements, nullptr, relativeLine, hash, owner, &failed);
  return failed ? -1 : position;
}

// Searches depth-first in file order. The first statement at the saved line decides: if neither it
// nor a near sibling has the hash, *failed stops the search at every level. A body without the
// line gives -1 with *failed still false, so the caller goes on with the next sibling.
int32_t HOMActionScriptObj::FindInChildren(const std::vector<ActionScriptStatement>& list,
                                           const ActionScriptStatement* listOwner, int32_t relativeLine,
                                           uint32_t hash, const ActionScriptStatement** owner, bool* failed) const {
  for (size_t i = 0; i < list.size(); ++i) {
    const ActionScriptStatement& statement = list[i];
    if (statement.RelativeLine() == relativeLine) {
      const int32_t found =
          statement.hash == hash ? static_cast<int32_t>(i) : FindNearby(hash, static_cast<int32_t>(i), list);
      if (found >= 0) {
        *owner = listOwner;
        return found;
      }
      LOG(MSG_WARNING) << "Line may have changed since last session, aborting resume";
      *failed = true;
      return -1;
    }
    const int32_t inner = FindInChildren(statement.children, &statement, relativeLine, hash, owner, failed);
    if (*failed) return -1;
    if (inner >= 0) return inner;
  }
  return -1;
}

// Looks only within the same body, a tenth of its length to either side and at least one: 35
// statements give 3, 8 give 1. With 35 statements and position 10 the indexes 7 to 13 are tried,
// 10 left out, and the lowest match wins even if a later one is nearer.
int32_t HOMActionScriptObj::FindNearby(uint32_t hash, int32_t position, const std::vector<ActionScriptStatement>& list) {
  const int32_t count = static_cast<int32_t>(list.size());
  const int32_t window = std::max(count / 10, 1);
  const int32_t last = std::min(position + window, count - 1);
  for (int32_t i = std::max(position - window, 0); i <= last; ++i)
    if (i != position && list[static_cast<size_t>(i)].hash == hash) return i;
  return -1;
}

}  // namespace hom

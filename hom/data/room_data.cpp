/*
 * Reads the rows of a script table into room records and mends two fields on the way: a scene file
 * named too briefly and an enter keyword with extras. The constructor runs Load before CloseState,
 * since the rows are read through the script state. Load fills a new record for each row and hands
 * it to Accept, and the first one accepted becomes the default room. A mended value is logged and
 * loading goes on with it.
 */
#include "hom/data/room_data.h"

#include <string>
#include <vector>

#include "base/log.h"
#include "core/data_files.h"
#include "core/string_util.h"

namespace hom {

namespace {

// The enter keyword is raised as "keyword[+1]", so it must be one plain name.
std::string RepairEnterKeyword(std::string keyword) {
  // The value tag goes first, so the later checks see the bare name: "seen[+2]" becomes "seen".
  std::string name, value;
  util::SplitBracket(keyword, name, value, '[', ']');
  if (!value.empty()) {
    LOG(MSG_BADDATA) << "Room enter keyword '" << keyword << "' should not contain value tags!!" << AtRow();
    keyword = name;
  }
  const std::vector<std::string> names = SplitList(keyword, ",;|");
  if (names.size() > 1) {
    LOG(MSG_BADDATA) << "Room enter keyword '" << keyword << "' should be singular!!" << AtRow();
    keyword = names.front();
  }
  // The whole keyword is dropped, not just its '!': "!seen" leaves the room without an enter
  // keyword, whereas the list "seen,met" above still keeps "seen".
  if (keyword.find('!') != std::string::npos) {
    LOG(MSG_BADDATA) << "Room enter keyword '" << keyword << "' should not contain '!' qualifier!!" << AtRow();
    keyword.clear();
  }
  return keyword;
}

// The scene file a row names, found where the rooms keep their scenes when
// it is named without its folder ("garden", "garden.lua") or without its
// extension: the file named stays when it is there, or when none of the
// others is either (entering the room then says so).
std::string FindSceneFile(const std::string& room, const std::string& file) {
  if (file.empty()) return file;
  util::DataFiles& data = util::GetDataFiles();
  // A file counts as present under its own name or with a "c" added, so "rooms/garden.lua" is
  // found where only "rooms/garden.luac" exists. The caller still gets the name without that added
  // letter.
  const auto there = [&](const std::string& name) { return data.Exists(name) || data.Exists(name + "c"); };
  if (there(file)) return file;
  const size_t slash = file.find('/');
  // The search starts after the slash, so a dot in the folder name does not pass for an extension.
  const bool hasExtension = file.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
  // The first candidate present wins: "garden" tries "garden.lua", then "rooms/garden.lua";
  // "garden.lua" tries only "rooms/garden.lua"; "rooms/garden" tries only "rooms/garden.lua".
  std::vector<std::string> candidates;
  if (!hasExtension) candidates.push_back(file + ".lua");
  if (slash == std::string::npos) {
    candidates.push_back(std::string(kRoomSceneFolder) + "/" + file);
    if (!hasExtension) candidates.back() += ".lua";
  }
  for (const std::string& candidate : candidates) {
    if (!there(candidate)) continue;
    LOG(MSG_BADDATA) << "Room '" << room << "' field File names '" << file << "', which is not there; reading '"
                     << candidate << "'" << AtRow();
    return candidate;
  }
  return file;
}

}  // namespace

// Nothing is cached: the keyword set is asked on each call, so the answer can change while the
// game runs.
std::string RoomInfo::ResolveAmbient() const {
  std::string chosen = ambientSet.Resolve();
  return chosen.empty() ? ambient : chosen;
}

RoomData::RoomData() : DesignTable("infos/room.lua", "Room") {
  Load();
  CloseState();
}

RoomData* RoomData::Instance() { return InstanceOf<RoomData>(); }

void RoomData::Load() {
  GetRecords().DeleteAll();
  // The old records are gone, and without this the pointer would dangle when no new row is
  // accepted.
  defaultRoom_ = nullptr;
  const std::string defaultSubgame = DefaultSubgame();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* room = new RoomInfo;
    room->name = ReadText(e, "Name");
    room->file = FindSceneFile(room->name, ReadText(e, "File"));
    room->layout = ReadText(e, "Layout");
    room->onLoad = ReadText(e, "OnLoad");
    room->onEnter = ReadText(e, "OnEnter");
    room->music = ReadText(e, "Music");
    room->ambient = ReadText(e, "Ambient");
    room->ambientSet.Parse(ReadText(e, "AmbientSet"), true);
    room->footstep = ReadText(e, "Footstep");
    room->subgame = script::ReadString(e, "Subgame", defaultSubgame);
    room->frame = ReadText(e, "Frame");
    room->enterKeyword = ReadText(e, "EnterKeyword");
    room->onFirstLoad = ReadText(e, "OnFirstLoad");
    room->onFirstEnter = ReadText(e, "OnFirstEnter");
    room->environment = ReadText(e, "Environment");
    room->unmanagedAssets = ReadFlag(e, "UnmanagedAssets");
    room->disableGenericSound = ReadFlag(e, "DisableGenericSound");
    room->localized = ReadFlag(e, "Localized");
    room->canScroll = ReadFlag(e, "CanScroll");
    room->canMouseScroll = ReadFlag(e, "CanMouseScroll");
    room->enableFailMsg = ReadFlag(e, "EnableFailMsg");
    room->enableCombiHints = ReadFlag(e, "EnableCombiHints");
    room->scrollSpeed = script::ReadFloat(e, "ScrollSpeed", RoomInfo::kDefaultScrollSpeed);
    room->scrollThreshold = script::ReadFloat(e, "ScrollThreshold", RoomInfo::kDefaultScrollThreshold);
    room->precache = SplitList(ReadText(e, "Precache"), ",");
    room->roomTags = SplitList(ReadText(e, "RoomTags"), ",");
    if (!room->enterKeyword.empty()) room->enterKeyword = RepairEnterKeyword(room->enterKeyword);

    const std::string name = room->name;
    // A refused record is not touched again, and the next one accepted can still become the
    // default.
    if (!Accept(name, room)) return;
    if (!defaultRoom_) defaultRoom_ = room;
  });
}

}  // namespace hom

#pragma once
// The design tables name each other's records: an item its state, a
// minigame its room, item list and reward items, a chapter its room, goal
// and global hint, an item sound its item, group, room or minigame, a room
// its ambience, and nearly every table action lists, room objects and
// effects. A name that the table it points into does not define
// fails only when the game reaches it; this check finds every such name at
// once. It reads every table it needs.

#include <string>
#include <vector>

namespace hom {

struct MissingReference {
  std::string file;      // the referring table's file ("infos/minigames.lua")
  std::string table;     // the referring table ("Minigames")
  std::string record;    // the referring record's key
  std::string field;     // the field that holds the name ("Room")
  std::string name;      // the name not defined
  std::string expected;  // where it should be defined ("Room")

  // Table, record, field and name: "Minigames 'm' Room: 'vault' is not
  // defined in Room".
  std::string ToString() const;
};

// Every name not defined where it should be, in table order.
std::vector<MissingReference> FindMissingReferences();
// Logs each missing name at MSG_BADDATA, each line naming the referring
// table's file and record ("Design data: infos/minigames.lua: Minigames
// 'm' Room: ..."); the number found.
int CheckCrossReferences();

}  // namespace hom

#pragma once
// The interface of every object that can be written to a file, read back,
// emptied and named by kind: background scenes, layouts, boards, cutscene
// effects and minigames. The editors work on any of them through these four
// calls alone (their save and load dialogs, their undo snapshots).

#include <string>

namespace editor {

class GameBase {
 public:
  virtual ~GameBase() = default;

  // Writes the object to the file; true when done.
  virtual bool Save(const std::string& path) = 0;
  // Reads the object from the file; true on success.
  virtual bool Load(const std::string& path) = 0;
  // Empties the object; true when done.
  virtual bool Clear() = 0;
  // A short name of the object's kind.
  virtual std::string GetTypeName() const { return "gamebase"; }
};

}  // namespace editor

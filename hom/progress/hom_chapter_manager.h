#pragma once
// hom::HOMChapterManager: starts the story's chapters. Its least form: a
// chapter start records the chapter as the profile's current one and sends
// the in-game state to the chapter's room (its entry room). The chapter's
// cutscene, video, goals, gained items and actions join it with the
// progress subsystem.

#include <string>

namespace hom {

class HOMChapterManager {
 public:
  static HOMChapterManager& Instance();

  // False (logged) for an unknown chapter. noRoom tells that the in-game
  // state holds no room yet.
  bool StartChapter(const std::string& name, bool flag, bool noRoom);

 private:
  HOMChapterManager() = default;
};

}  // namespace hom

#pragma once
// What items ask of the letterbox bars shown while a non-interactive scene
// plays (a video or a clip the player only watches): the scene's record by
// name, and the bars held or let go by an item. The bars show while any item
// holds them. The bars live with the story and progress code above the
// items; until they are installed the table's own answers hold: no scene has
// a record, so no item ever holds the bars. Tests install fakes.

#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

// A record of the non-interactive-scene table, named like its scene, with
// the captions its bars show.
struct NonInteractiveSceneInfo {
  std::string name;
  std::string textTop;
  std::string fontTop = "smallfont";
  std::string textBottom;
  std::string fontBottom = "smallfont";
};

class HOMCutsceneBarsCalls : public HOMHooks<HOMCutsceneBarsCalls> {
 public:
  virtual const NonInteractiveSceneInfo* FindScene(const std::string& name) {
    (void)name;
    return nullptr;
  }
  virtual void Add(HOMItem* item, const NonInteractiveSceneInfo* scene) {
    (void)item;
    (void)scene;
  }
  virtual void Remove(HOMItem* item) { (void)item; }
};

inline HOMCutsceneBarsCalls& CutsceneBars() { return HOMCutsceneBarsCalls::Get(); }

}  // namespace hom

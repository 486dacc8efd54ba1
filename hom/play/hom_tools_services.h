#pragma once
// What rooms, items and actions ask of the framework's developer tools
// (hom/tools), which rank above them: the data verifier that the room test
// reports to and the in-game layout editor a layout opens. One table of
// calls, owned here and installed by the framework's composition root
// (hom/root); its own answers are those of a build without the tools (no
// verifier collects, no editor opens).

#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {
struct RoomInfo;
class HOMLayout;
class LayoutEditorView;
}

namespace hom {

class HOMToolsServices : public HOMHooks<HOMToolsServices> {
 public:
  // The data verifier: its line prefix, the room and items it records, the
  // rooms that did not load, its checks and its report.
  virtual void SetVerifierPrefix(const std::string& prefix) { (void)prefix; }
  virtual void VerifyRoom(HOMRoom* room) { (void)room; }
  virtual void ReportUnloadableRoom(const RoomInfo* room) { (void)room; }
  virtual void CheckLocalisation() {}
  virtual void ValidateMinigames(HOMRoom* scratchRoom) { (void)scratchRoom; }
  virtual void CheckUnusedItems() {}
  // The journal's, guide's and help's layouts that name no panel.
  virtual void CheckLayouts() {}
  // What the minigames' checks hand to the verifier while the room test
  // runs: an error line, and every item name their item lists hold.
  virtual void ReportMinigameError(const std::string& text) { (void)text; }
  virtual void MarkItemUsed(const std::string& itemName) { (void)itemName; }
  virtual void WriteReport() {}
  // The developer room test runs: the minigames it opens leave no saved
  // state.
  virtual bool IsRoomTestRunning() { return false; }
  // The in-game editor a layout opens on itself (owned by the layout);
  // null leaves the layout to attach its bare view.
  virtual LayoutEditorView* MakeLayoutEditor(HOMLayout* layout) {
    (void)layout;
    return nullptr;
  }
};

}  // namespace hom

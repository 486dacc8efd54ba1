#pragma once
// The developer tools' answers to the rooms' and minigames' table of tool
// calls: the data verifier collects while the room test runs.

#include <string>

#include "hom/play/hom_tools_services.h"

namespace hom {

class HOMToolsAnswers : public HOMToolsServices {
 public:
  void SetVerifierPrefix(const std::string& prefix) override;
  void VerifyRoom(HOMRoom* room) override;
  void ReportUnloadableRoom(const RoomInfo* room) override;
  void CheckLocalisation() override;
  void ValidateMinigames(HOMRoom* scratchRoom) override;
  void CheckUnusedItems() override;
  void CheckLayouts() override;
  void ReportMinigameError(const std::string& text) override;
  void MarkItemUsed(const std::string& itemName) override;
  void WriteReport() override;
  bool IsRoomTestRunning() override;
  LayoutEditorView* MakeLayoutEditor(HOMLayout* layout) override;
};

}  // namespace hom

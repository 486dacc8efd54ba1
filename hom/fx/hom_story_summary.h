#pragma once
// hom::HOMStorySummary: the game popup "story_summary" ("ui/story_summary.ui")
// that shows the story so far from a record of "infos/story_summary.lua": a
// title, a picture and its texts, all of them when the text widget is a
// list, else the first. A skipped story or video opens it by the record's
// name; the popup is registered on its first use.

#include <cstdint>
#include <string>

#include "hom/overlay/hom_ui_popup.h"

namespace hom {

struct StorySummaryInfo;

class HOMStorySummary : public HOMUIPopup {
 public:
  static constexpr const char* kName = "story_summary";
  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  // text: the record's name. False (logged) without a record.
  bool OnShow(const std::string& text, int32_t value) override;
  // As OnShow with the record itself (null: the one of the name).
  bool Fill(const std::string& name, const StorySummaryInfo* record);

  // Registers the popup when it is not yet, then asks to show the summary
  // of the name; false when there is no such record.
  static bool Request(const std::string& name);

  const StorySummaryInfo* record = nullptr;
  ui::UIWidget* title = nullptr;
  ui::UIWidget* picture = nullptr;
  ui::UIWidget* text = nullptr;
};

}  // namespace hom

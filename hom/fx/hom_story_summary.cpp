/*
 * Fills the summary popup from one record and gets it on screen. Request checks the table,
 * registers the popup if needed and passes the name to the popup container; OnShow hands that name
 * to Fill, which looks up the record and writes the widgets. The widget pointers come from
 * OnSetup, and a null one is skipped.
 */
#include "hom/fx/hom_story_summary.h"

#include <string>
#include <vector>

#include "base/log.h"
#include "hom/data/chapter_data.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {

void HOMStorySummary::OnSetup(ui::UIWidget* panelWidget) {
  if (!panelWidget) return;
  title = panelWidget->FindChild("title");
  picture = panelWidget->FindChild("image");
  text = panelWidget->FindChild("text");
}

bool HOMStorySummary::OnShow(const std::string& name, int32_t value) {
  (void)value;
  return Fill(name, nullptr);
}

// With a given record the name is not looked at. The pointer is kept, not copied, so the record
// has to outlive its use here.
bool HOMStorySummary::Fill(const std::string& name, const StorySummaryInfo* given) {
  record = given;
  if (!record) {
    StorySummaryData* table = StorySummaryData::Instance();
    record = table ? table->GetRecords().Find(name) : nullptr;
  }
  if (!record) {
    LOG(MSG_ERROR) << "Could not open story summary '" << name << "', no data!!";
    return false;
  }
  if (title) title->SetText(record->title);
  if (picture) picture->SetStateImage(0, record->image);
  if (text) {
    // A row of the table without a "Text" adds an empty one.
    std::vector<std::string> lines;
    for (const std::string& line : record->texts)
      if (!line.empty()) lines.push_back(line);
    if (lines.empty())
      LOG(MSG_BADDATA) << "Warning!! Story summary '" << record->name << "' does not contain any text!!";
    // The texts "", "A", "B" give a list the rows A and B, a plain widget just A.
    if (text->GetKind() == ui::UIWidget::kKindList) {
      auto* list = static_cast<ui::UIListWidget*>(text);
      // The popup object is reused, so the rows of the last summary must go first.
      list->Clear();
      for (const std::string& line : lines) list->AddRowW(line, -1);
    } else {
      if (lines.size() > 1)
        LOG(MSG_WARNING) << "Warning!! Story summary's text widget is not a list!! Only displaying first text entry...";
      text->SetText(lines.empty() ? std::string() : lines.front());
    }
  }
  return true;
}

bool HOMStorySummary::Request(const std::string& name) {
  StorySummaryData* table = StorySummaryData::Instance();
  if (name.empty() || !table || !table->GetRecords().Find(name)) return false;
  HOMPopupContainer& popups = HOMPopupContainer::Instance();
  if (!popups.Find(kName)) popups.AddPopup(new HOMStorySummary());
  HOMPopupContainer::HOMPopupSet* set = popups.Find(kName);
  if (!set || !set->popup->enginePopup) return false;
  popups.ShowPopup(kName, name);
  // Read straight after the call, so a popup that does not show at once counts as a failure.
  return set->popup->shown;
}

}  // namespace hom

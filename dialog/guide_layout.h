#pragma once
// The strategy guide's page layouts. A page does not draw its content: each
// entry names a layout, a small panel file ("ui/" + layout + ".ui") whose
// widgets are the slots of the page. The one registry loads the layouts the
// entry table uses into the page panel (as hidden children of its "layouts"
// container), finds in each the widgets of the page's four elements
// ("<layout>_title", "_image", "_caption", "_body"), shows the layout an
// entry asks for and fills the elements from the entry. Body lines that
// carry a link are clickable: a click fires the body-text event, which the
// guide manager follows. The registry works on one panel at a time, the
// current panel.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/notify_event.h"
#include "dialog/guide_data.h"

namespace ui {
class UIWidget;
class UIScrollList;
}  // namespace ui

namespace guide {

// Whether a page's body is a scroll list (on) or a list (off). The
// application sets it before the guide's first use.
extern bool BodyUsesScrollList;

struct GuideElement {
  enum Kind : int32_t { kText = 0, kImage = 1, kList = 2, kScrollList = 3 };
  std::string name;
  int32_t kind = kText;
};

struct GuideWidget {
  ui::UIWidget* widget = nullptr;
  int32_t kind = GuideElement::kText;
};

struct GuideLayoutInfo {
  std::string name;
  ui::UIWidget* panel = nullptr;
  // The layout's own widget, a child of the panel's tree.
  ui::UIWidget* widget = nullptr;
  num::NamedSet<GuideWidget*> widgets{true, true, false};
  GuideWidget* Find(std::string_view element) const { return widgets.Find(element); }
};

class GuideLayoutRegistry {
 public:
  static GuideLayoutRegistry& Instance();
  // Drops the registry (tests; the next Instance registers the elements
  // again under the body switch as it is then).
  static void Destroy();
  ~GuideLayoutRegistry();
  GuideLayoutRegistry(const GuideLayoutRegistry&) = delete;
  GuideLayoutRegistry& operator=(const GuideLayoutRegistry&) = delete;

  void SetCurrentPanel(ui::UIWidget* panel) { currentPanel_ = panel; }
  ui::UIWidget* GetCurrentPanel() const { return currentPanel_; }

  // Loads a layout into the current panel, hidden.
  void AddLayout(const std::string& name);
  // Shows the current panel's layout of that name and hides its others; an
  // unknown name changes nothing, an empty one hides them all.
  GuideLayoutInfo* SelectLayout(const std::string& name);
  void ApplyElement(GuideLayoutInfo* layout, const std::string& value, const std::string& element);
  // Fills a list or scroll-list element with lines the caller keeps.
  void ApplyBodyLines(GuideLayoutInfo* layout, const std::string& element,
                      const std::vector<std::unique_ptr<GuideBodyText>>& lines);

  // A clicked line that carries a link.
  num::NotifyEvent<GuideBodyText>& BodyTextEvent() { return bodyText_; }

  const GuideElement* FindElement(std::string_view name) const { return elements_.Find(name); }
  const std::vector<GuideElement*>& GetElements() const { return order_; }
  GuideLayoutInfo* FindLayout(const ui::UIWidget* panel, std::string_view name) const;
  int GetLayoutCount() const { return layouts_.Count(); }

 private:
  GuideLayoutRegistry();
  void RegisterElement(const std::string& name, int32_t kind);
  void OnListClick(ui::UIWidget* list);
  static void OnItemShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* registry);
  static void OnItemPressed(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* registry);
  // A panel or layout widget that goes takes its layouts with it.
  static void OnWidgetDestroyed(ui::UIWidget* widget, void* owner, intptr_t value);

  num::NamedSet<GuideElement*> elements_{true, true, false};
  std::vector<GuideElement*> order_;
  num::NamedSet<GuideLayoutInfo*> layouts_{true, true, false};
  ui::UIWidget* currentPanel_ = nullptr;
  num::NotifyEvent<GuideBodyText> bodyText_;
  bool watching_ = false;
};

}  // namespace guide

/*
 * Loads layout panels into a current panel, shows one of them at a time and fills its widgets with
 * the values of a guide page. AddLayout, which needs a current panel, files each layout under
 * panel name plus layout name and looks up one widget per registered element; SelectLayout then
 * picks the visible one, and the Apply methods write into it. Clicks on body lines that are links
 * come back through the list handlers and are fired on bodyText_. The registry watches for
 * destroyed widgets and drops the records that point to them.
 */
#include "dialog/guide_layout.h"

#include <limits>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/string_util.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace guide {

// Read when the registry is constructed, so it has to be set before the first Instance call; a
// later change takes effect only after Destroy.
bool BodyUsesScrollList = false;

namespace {

// A row position past the end: the list appends (a negative one would put
// the row first).
constexpr int32_t kAppendRow = std::numeric_limits<int32_t>::max();

std::unique_ptr<GuideLayoutRegistry>& RegistrySlot() {
  static std::unique_ptr<GuideLayoutRegistry> registry;
  return registry;
}

std::vector<std::string> SplitValue(std::string_view value, std::string_view delimiters) {
  std::vector<std::string> parts;
  util::Tokenize(parts, value, delimiters, true);
  return parts;
}

// Deleter for the lines that ApplyElement allocates for a scroll list; lines passed by
// ApplyBodyLines belong to their entry and must not get it.
void DeleteBodyText(void* data) { delete static_cast<GuideBodyText*>(data); }

// A widget of that name below the panel (the panel itself not counted).
bool HasLayoutChild(ui::UIWidget* panel, std::string_view name) {
  for (int32_t i = 0; i < panel->GetChildCount(); ++i)
    if (ui::UIWidget* child = panel->GetChild(i); child && child->FindChild(name)) return true;
  return false;
}

}  // namespace

GuideLayoutRegistry& GuideLayoutRegistry::Instance() {
  std::unique_ptr<GuideLayoutRegistry>& slot = RegistrySlot();
  if (!slot) slot.reset(new GuideLayoutRegistry);
  return *slot;
}

void GuideLayoutRegistry::Destroy() { RegistrySlot().reset(); }

// The names are suffixes of widget names, and their kinds decide how the Apply methods write a
// value. The kind of "body" is settled here for the registry's whole life.
GuideLayoutRegistry::GuideLayoutRegistry() {
  RegisterElement("title", GuideElement::kText);
  RegisterElement("image", GuideElement::kImage);
  RegisterElement("caption", GuideElement::kText);
  RegisterElement("body", BodyUsesScrollList ? GuideElement::kScrollList : GuideElement::kList);
  ui::UIManager::Instance().GetWidgetEvent(0).Subscribe(this, &GuideLayoutRegistry::OnWidgetDestroyed);
  watching_ = true;
}

GuideLayoutRegistry::~GuideLayoutRegistry() {
  // At program exit the UI manager may be gone before this registry, so the flag is tested before
  // Instance is called.
  if (watching_ && ui::UIManagerAlive) ui::UIManager::Instance().GetWidgetEvent(0).Unsubscribe(this);
}

// A name registered twice keeps its first kind, and the second element is deleted. AddLayout walks
// order_, so an element registered later is missing from layouts that were added before it.
void GuideLayoutRegistry::RegisterElement(const std::string& name, int32_t kind) {
  auto* element = new GuideElement{name, kind};
  if (elements_.Insert(name, element)) order_.push_back(element);
  else delete element;
}

void GuideLayoutRegistry::OnWidgetDestroyed(ui::UIWidget* widget, void* owner, intptr_t) {
  auto* self = static_cast<GuideLayoutRegistry*>(owner);
  if (widget == self->currentPanel_) self->currentPanel_ = nullptr;
  // Keys are collected first and removed afterwards, since removing inside the loop would disturb
  // the indices it runs over. A destroyed panel with three layouts yields three keys, a destroyed
  // layout widget just its own.
  std::vector<std::string> gone;
  for (int i = 0; i < self->layouts_.Count(); ++i) {
    const GuideLayoutInfo* info = self->layouts_.GetAt(i);
    if (info->panel == widget || info->widget == widget) gone.emplace_back(self->layouts_.GetNameAt(i));
  }
  for (const std::string& key : gone) self->layouts_.Remove(key, true);
}

GuideLayoutInfo* GuideLayoutRegistry::FindLayout(const ui::UIWidget* panel, std::string_view name) const {
  if (!panel) return nullptr;
  // The key has to be built exactly as in AddLayout: panel "guide" and layout "wide" give
  // "guidewide".
  return layouts_.Find(panel->GetName() + std::string(name));
}

void GuideLayoutRegistry::AddLayout(const std::string& name) {
  if (!currentPanel_) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (HasLayoutChild(currentPanel_, name)) {
    LOG(MSG_COMMENT) << "Not adding layout " << name << ", already exists in panel " << currentPanel_->GetName()
                     << " !!";
    return;
  }
  ui::UIManager& manager = ui::UIManager::Instance();
  // A panel that is already loaded is taken over; the file is read only when none of that name is
  // found.
  ui::UIWidget* layout = manager.FindPanel(name);
  // The current panel cannot become its own child, which would close a loop in the widget tree.
  if (layout == currentPanel_) {
    LOG(MSG_BADDATA) << "Bad circular panel insertion is bad!!";
    return;
  }
  if (!layout) layout = manager.LoadPanel("ui/" + name + ".ui");
  if (!layout) return;
  // A child named "layouts" marks where layouts go; without one they are added directly to the
  // panel.
  ui::UIWidget* container = currentPanel_->FindChild("layouts");
  if (!container) container = currentPanel_;
  // The layout leaves the manager's panels before it gets a parent, and must survive the removal
  // because it is added right after.
  manager.RemovePanel(layout, false);
  if (!container->AddChild(layout)) {
    // A sibling of the layout panel's own name holds its place: the layout
    // cannot be kept.
    LOG(MSG_BADDATA) << "Layout UI " << name << " cannot join panel " << currentPanel_->GetName() << ": a widget named "
                     << layout->GetName() << " is there already !!";
    // It has already left the manager and found no parent, so nothing else would free it.
    delete layout;
    return;
  }
  // Stays hidden until SelectLayout chooses it.
  layout->SetVisible(false);

  const std::string key = currentPanel_->GetName() + name;
  // An older record under this key is dropped first, so that the key leads to the widget just
  // added.
  layouts_.Remove(key, true);
  auto* info = new GuideLayoutInfo;
  info->name = name;
  info->panel = currentPanel_;
  info->widget = layout;
  layouts_.Insert(key, info);
  for (const GuideElement* element : order_) {
    // Layout "wide" and element "body" look for "wide_body". A missing widget is logged and
    // skipped; the layout stays usable, and ApplyElement ignores values for that element.
    const std::string widgetName = name + "_" + element->name;
    ui::UIWidget* widget = layout->FindChild(widgetName);
    if (!widget) {
      LOG(MSG_ERROR) << "Error!! Layout UI " << name << " does not contain widget " << widgetName << " !!";
      continue;
    }
    info->widgets.Insert(element->name, new GuideWidget{widget, element->kind});
    // Handlers follow the widget's actual kind, not the element's registered one. They hold this
    // registry's bare address, so it has to outlive any click on these widgets.
    if (widget->GetKind() == ui::UIWidget::kKindList) {
      widget->SetEventHandler(ui::UIWidget::kEventLmbRelease,
                              ui::UIWidget::EventHandler([this](int32_t, ui::UIWidget* w) { OnListClick(w); }));
    } else if (widget->GetKind() == ui::UIWidget::kKindScrollList) {
      auto* list = static_cast<ui::UIScrollList*>(widget);
      list->SetCallback(ui::UIScrollList::kNotifyFill, &GuideLayoutRegistry::OnItemShown, this);
      list->SetCallback(ui::UIScrollList::kNotifySelect, &GuideLayoutRegistry::OnItemPressed, this);
    }
  }
}

// Null has two meanings here. An empty name hides all layouts of the current panel, while an
// unknown name returns before any visibility changes, so the layout on screen stays.
GuideLayoutInfo* GuideLayoutRegistry::SelectLayout(const std::string& name) {
  if (!currentPanel_) return nullptr;
  GuideLayoutInfo* selected = nullptr;
  if (!name.empty()) {
    selected = FindLayout(currentPanel_, name);
    if (!selected) return nullptr;
  }
  for (int i = 0; i < layouts_.Count(); ++i) {
    GuideLayoutInfo* info = layouts_.GetAt(i);
    // Layouts of other panels keep their visibility.
    if (info->panel == currentPanel_ && info->widget) info->widget->SetVisible(info == selected);
  }
  return selected;
}

void GuideLayoutRegistry::ApplyElement(GuideLayoutInfo* layout, const std::string& value, const std::string& element) {
  GuideWidget* slot = layout ? layout->Find(element) : nullptr;
  if (!slot || !slot->widget) return;
  ui::UIWidget* widget = slot->widget;
  switch (slot->kind) {
    case GuideElement::kText: widget->SetText(value); break;
    case GuideElement::kImage: {
      const std::vector<std::string> parts = SplitValue(value, ",");
      // States 2, 1, 0 in that order; a missing part empties its state.
      widget->SetStateImage(2, parts.size() > 2 ? parts[2] : std::string());
      widget->SetStateImage(1, parts.size() > 1 ? parts[1] : std::string());
      // With "a,b" state 2 is emptied, state 1 gets "b" and state 0 gets "a".
      widget->SetStateImage(0, parts.empty() ? value : parts[0]);
      break;
    }
    case GuideElement::kList:
      if (widget->GetKind() == ui::UIWidget::kKindList) {
        auto* list = static_cast<ui::UIListWidget*>(widget);
        list->DeleteRows();
        // A colon splits here as well, so "a:b" makes two rows. No cell data is set, so these rows
        // are plain text to OnListClick.
        for (const std::string& part : SplitValue(value, ",:|")) list->AddRowW(part, kAppendRow);
      } else {
        LOG(MSG_WARNING) << "Warning!! Expected widget " << widget->GetName() << " to be a list, but it is not!!";
        widget->SetText(value);
      }
      break;
    case GuideElement::kScrollList:
      if (widget->GetKind() == ui::UIWidget::kKindScrollList) {
        auto* list = static_cast<ui::UIScrollList*>(widget);
        list->Clear();
        for (const std::string& part : SplitValue(value, ",:|"))
          list->AddItem(new GuideBodyText(ParseBodyLine(part)), -1, &DeleteBodyText);
      } else {
        LOG(MSG_WARNING) << "Warning!! Expected widget " << widget->GetName()
                         << " to be a scroll list, but it is not!!";
        widget->SetText(value);
      }
      break;
    default: break;
  }
}

// The widgets receive pointers to the given lines, not copies, so the lines must live as long as
// the rows that show them. Unlike ApplyElement, a widget of the wrong kind is left untouched and
// gets no fallback text.
void GuideLayoutRegistry::ApplyBodyLines(GuideLayoutInfo* layout, const std::string& element,
                                         const std::vector<std::unique_ptr<GuideBodyText>>& lines) {
  GuideWidget* slot = layout ? layout->Find(element) : nullptr;
  if (!slot || !slot->widget) return;
  ui::UIWidget* widget = slot->widget;
  if (slot->kind == GuideElement::kScrollList) {
    if (widget->GetKind() != ui::UIWidget::kKindScrollList) {
      LOG(MSG_WARNING) << "Warning!! Expected widget " << widget->GetName() << " to be a scroll list, but it is not!!";
      return;
    }
    auto* list = static_cast<ui::UIScrollList*>(widget);
    list->Clear();
    // The null deleter leaves ownership with the caller's vector.
    for (const std::unique_ptr<GuideBodyText>& line : lines) list->AddItem(line.get(), -1, nullptr);
  } else if (slot->kind == GuideElement::kList) {
    if (widget->GetKind() != ui::UIWidget::kKindList) {
      LOG(MSG_WARNING) << "Warning!! Expected widget " << widget->GetName() << " to be a list, but it is not!!";
      return;
    }
    auto* list = static_cast<ui::UIListWidget*>(widget);
    list->DeleteRows();
    for (const std::unique_ptr<GuideBodyText>& line : lines) {
      const int32_t row = list->AddRowW(line->text, kAppendRow);
      // Only links get cell data, which is how OnListClick tells them from plain rows; a negative
      // row means there is no cell to attach it to.
      if (row >= 0 && line->IsLink()) list->SetCellData(line.get(), row, 0);
    }
  } else {
    LOG(MSG_ERROR) << "Cannot apply body text data to widget " << element
                   << ", must be a UIListWidget or UIScrollList!!";
  }
}

void GuideLayoutRegistry::OnItemShown(ui::UIScrollList*, ui::UIWidget* cell, void* data, void* registry) {
  if (!cell || !data || !registry) return;
  cell->SetText(static_cast<GuideBodyText*>(data)->text);
  cell->FitTextToBox(true, 0.0f, true);
}

void GuideLayoutRegistry::OnItemPressed(ui::UIScrollList*, ui::UIWidget*, void* data, void* registry) {
  auto* line = static_cast<GuideBodyText*>(data);
  // Scroll list items carry their line whether it is a link or not, so the link test happens here
  // and not when filling.
  if (!line || !registry || !line->IsLink()) return;
  static_cast<GuideLayoutRegistry*>(registry)->bodyText_.Fire(line);
}

void GuideLayoutRegistry::OnListClick(ui::UIWidget* widget) {
  if (!widget || widget->GetKind() != ui::UIWidget::kKindList) return;
  auto* list = static_cast<ui::UIListWidget*>(widget);
  // The handler is told only which list was clicked, so the row is found from the mouse position;
  // a click below the last row finds none and fires nothing.
  ui::ListCell* row = list->RowAtPoint(input::Mouse::Instance().GetPosition(0));
  if (row && row->data) bodyText_.Fire(static_cast<GuideBodyText*>(row->data));
}

}  // namespace guide

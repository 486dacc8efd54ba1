#pragma once
// Alternative panels shown in one place: a screen hosts several layouts
// (each an ordinary ".ui" panel file hung under a container widget of the
// host panel), shows one at a time and reaches the widgets of the current
// one by their plain names. The help screen uses it.

#include <string>

#include "core/named_set.h"
#include "ui/ui_widget.h"

namespace ui {

class UIWidget;

class UILayouts {
 public:
  // A name a layout is known to lack.
  struct InvalidLayoutW {
    std::string name;
  };
  struct UILayoutInfo {
    // The layout panel's own name.
    std::string name;
    UIWidget* panel = nullptr;
    num::NamedSet<UIWidget*> widgets{false, true, false};
    num::NamedSet<InvalidLayoutW*> missing{true, true, false};
  };

  // The container is the root's descendant of that name, else the root.
  // With prefixNames the widgets of a layout are looked up as the layout's
  // name, "_" and the name asked for.
  UILayouts(UIWidget* root, const std::string& containerName, bool prefixNames);
  UILayouts(const UILayouts&) = delete;
  UILayouts& operator=(const UILayouts&) = delete;
  ~UILayouts();

  // Loads "ui/<name>.ui" (folder and extension added when missing) under the
  // container, shown when it is the first layout. True when it is there.
  bool AddLayout(const std::string& name);
  // Makes the layout current (when it is another one, or force) and shows
  // only its panel.
  void SelectLayout(const std::string& name, bool force);
  // A widget of the current layout, or null; lookups are cached, misses too.
  UIWidget* FindWidget(const std::string& name);
  bool SetWidgetText(const std::string& name, const std::string& text);
  bool SetWidgetImage(const std::string& name, const std::string& image);

  UIWidget* GetContainer() const { return container_; }
  UILayoutInfo* GetCurrent() const { return current_; }
  int32_t GetLayoutCount() const { return layouts_.Count(); }

 private:
  UIWidget* container_;
  // Keyed by the layout file's title; the records are the set's, the
  // panels the container's.
  num::NamedSet<UILayoutInfo*> layouts_{true, true, false};
  UILayoutInfo* current_ = nullptr;
  bool prefixNames_;
};

}  // namespace ui

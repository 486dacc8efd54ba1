#pragma once
// Minimal stand-in of the UI toolkit core: the UI manager, the widget base
// and the progress widget, with only what the application shell calls of
// them. No panel file is read yet: LoadPanel answers null (as it does for a
// panel that cannot be loaded), so the manager holds only panels made in
// code. The UI toolkit replaces the bodies and adds the rest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

namespace ui {

class UIProgress;

class UIWidget {
 public:
  explicit UIWidget(std::string name = {});
  virtual ~UIWidget();
  UIWidget(const UIWidget&) = delete;
  UIWidget& operator=(const UIWidget&) = delete;

  const std::string& GetName() const { return name_; }
  // Hiding stops the widget's effect, showing refreshes it.
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }
  // Takes ownership of the child.
  UIWidget* AddChild(std::unique_ptr<UIWidget> child);
  // Itself first, then its subtree, without regard to case; null when absent.
  UIWidget* FindChild(const std::string& name);
  // As FindChild, but only a progress widget.
  UIProgress* FindProgress(const std::string& name);
  // printf-style, at most 1024 characters.
  void SetTextF(const char* format, ...);
  const std::string& GetText() const { return text_; }
  // Draws the widget and its children.
  virtual void Render(bool force);
  virtual bool IsProgress() const { return false; }

  // Widget events: the click is 14.
  static constexpr int32_t kEventClick = 14;
  using EventHandler = std::function<void()>;
  // Binds the handler to the event, replacing one bound before; an empty
  // handler unbinds it.
  void SetEventHandler(int32_t event, EventHandler handler);
  bool HasEventHandler(int32_t event) const;
  // Runs the handler bound to the event; false when there is none.
  bool FireEvent(int32_t event);

 private:
  std::string name_;
  std::string text_;
  bool visible_ = true;
  std::vector<std::unique_ptr<UIWidget>> children_;
  std::vector<std::pair<int32_t, EventHandler>> handlers_;
};

class UIProgress : public UIWidget {
 public:
  using UIWidget::UIWidget;
  // Clamped to 0..1.
  void SetProgress(float value);
  float GetProgress() const { return progress_; }
  bool IsProgress() const override { return true; }

 private:
  float progress_ = 0.0f;
};

class UIManager {
 public:
  static UIManager& Instance();

  // The loaded panel, or null when the file cannot be loaded; the manager
  // owns the panel. No panel file is read yet.
  UIWidget* LoadPanel(const std::string& fileName);
  // Appends the panel at the top (owned) unless it is null or present.
  void AddPanel(UIWidget* panel);
  // The first panel from the bottom whose name matches without regard to case.
  UIWidget* FindPanel(const std::string& name) const;
  // Deletes every panel and empties the list.
  bool DeleteAllPanels();
  size_t GetPanelCount() const { return panels_.size(); }

  void Tick(float frameDelta);
  // Draws the visible panels, bottom first.
  void Render(const math::Vec2& offset, float scale);

  // Hands a widget's or mover's script to the console.
  void RunScript(const std::string& script);

  // The language and font changes every panel follows; with no panel files
  // read yet there is nothing to lay out, reload or restore.
  // Lays the text of every panel out again (after the text table changed).
  void RefreshAllText() {}
  // Applies the fonts again to every panel (after the font set changed).
  void ReloadFonts() {}
  // Reloads the skins, panel images and sprite sets of the current language.
  void OnLanguageChanged() {}
  // Tells every panel that the display was reset.
  void OnDeviceReset() {}
  // Replaces the name by its first existing platform variant; no platform
  // suffix is registered yet, so the name stays.
  void FindPlatformFile(std::string& /*fileName*/) {}
  // True when UI input is on and a visible panel has an interactive widget
  // at the point; no widget is interactive yet.
  bool IsPointerOverUI(const math::Vec2& /*point*/, bool /*normalised*/) const { return false; }
  // Text of East Asian languages (no spaces between words).
  void SetEastAsianText(bool on) { eastAsianText_ = on; }
  bool IsEastAsianText() const { return eastAsianText_; }

  // The current language name (the language loader writes it).
  void SetLanguage(const std::string& language) { language_ = language; }
  const std::string& GetLanguage() const { return language_; }

 private:
  UIManager();
  ~UIManager();

  std::vector<std::unique_ptr<UIWidget>> panels_;
  std::string language_ = "English";
  bool eastAsianText_ = false;
};

}  // namespace ui

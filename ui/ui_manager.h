#pragma once
// Minimal stand-in of the UI toolkit core: the UI manager, the widget base
// and the progress widget, with only what the application shell calls of
// them and what the text block needs (the embedded text block, the box it
// is laid out in, the text focus). No panel file is read yet: LoadPanel
// answers null (as it does for a panel that cannot be loaded), so the
// manager holds only panels made in code. The UI toolkit replaces the
// bodies and adds the rest.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/widgets/ui_text.h"

namespace ui {

class UIProgress;

// True while the UI manager exists; code that may run during process exit
// tests it before touching the manager.
extern bool UIManagerAlive;

class UIWidget {
 public:
  // Kind ids.
  static constexpr int32_t kKindWidget = 0;
  static constexpr int32_t kKindMultiLine = 6;

  explicit UIWidget(std::string name = {});
  virtual ~UIWidget();
  UIWidget(const UIWidget&) = delete;
  UIWidget& operator=(const UIWidget&) = delete;

  const std::string& GetName() const { return name_; }
  int32_t GetKind() const { return kind_; }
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
  // The text as last set, UTF-8.
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& utf8);
  virtual void SetTextW(std::u16string_view text);
  // Lays the text block out again (a new language), and the children's.
  virtual void RefreshText();
  void SetFont(const std::string& name) { textBlock_.SetFont(name); }
  UIText& GetTextBlock() { return textBlock_; }
  const UIText& GetTextBlock() const { return textBlock_; }

  // Absolute position and size in screen fractions; the text block's box
  // follows them.
  void SetAbsPos(const math::Vec2& position);
  void SetSize(const math::Vec2& size);
  const math::Vec2& GetPosition() const { return position_; }
  const math::Vec2& GetSize() const { return size_; }
  void SetColorPacked(uint32_t argb) { colour_ = argb; }
  uint32_t GetColor() const { return colour_; }
  // The widget's rectangle, edges included.
  virtual bool ContainsPoint(const math::Vec2& point) const;
  // No movers run on the stand-in.
  bool HasMovers() const { return false; }

  // Draws the widget's text and its children; false when it is hidden.
  virtual bool Render(bool force);
  virtual bool IsProgress() const { return false; }

  // Widget events: the click is 14, the text box's are 22 to 24.
  static constexpr int32_t kEventClick = 14;
  static constexpr int32_t kEventTextEnter = 22;
  static constexpr int32_t kEventTextInput = 23;
  static constexpr int32_t kEventCharInput = 24;
  using EventHandler = std::function<void()>;
  // Binds the handler to the event, replacing one bound before; an empty
  // handler unbinds it.
  void SetEventHandler(int32_t event, EventHandler handler);
  bool HasEventHandler(int32_t event) const;
  // Runs the handler bound to the event; false when there is none.
  bool FireEvent(int32_t event);

 protected:
  int32_t kind_ = kKindWidget;

 private:
  std::string name_;
  std::string text_;
  UIText textBlock_;
  math::Vec2 position_;
  math::Vec2 size_;
  uint32_t colour_ = 0xFFFFFFFFu;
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

  // The language and font changes every panel follows.
  // Lays the text of every panel out again (after the text table changed).
  void RefreshAllText();
  // Applies the fonts again to every panel (after the font set changed).
  void ReloadFonts() { RefreshAllText(); }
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

  // The text block that receives typed characters and editing keys: the
  // widget's when its text block is editable (its text is then selected),
  // else none. The block that loses the focus ends its editing.
  void SetTextFocus(UIWidget* widget);
  UIText* GetTextFocus() const { return textFocus_; }
  UIWidget* GetFocusWidget() const { return focusWidget_; }
  // Drops every reference to a widget that goes away.
  void ForgetWidget(UIWidget* widget);

  // The current language name (the language loader writes it).
  void SetLanguage(const std::string& language) { language_ = language; }
  const std::string& GetLanguage() const { return language_; }

 private:
  UIManager();
  ~UIManager();

  std::vector<std::unique_ptr<UIWidget>> panels_;
  UIText* textFocus_ = nullptr;
  UIWidget* focusWidget_ = nullptr;
  std::string language_ = "English";
  bool eastAsianText_ = false;
};

}  // namespace ui

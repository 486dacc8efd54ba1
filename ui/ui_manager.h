#pragma once
// ui::UIManager: the one owner of every top-level panel. It keeps the panels
// in a z-ordered list (index 0 drawn first), ticks and draws them, keeps the
// tips panel, the custom cursor, the dragged widget, the mouse capture, the
// keyboard focus and the focused text box, lays the panels out against the
// screen, loads panels from ".ui" files through its widget factory, and
// routes the input hubs' events to the panels (it is a keyboard and a mouse
// listener; it never stops the hubs' dispatch: game-side listeners ask
// IsPointerOverUI or HitTest before they act).
//
// The sources: ui_manager.cpp (panel list, frame, layout, tips, queries),
// ui_manager_input.cpp (input routing and its state) and
// ui_manager_load.cpp (panel files, the widget factory, rescaling).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "core/counter.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_text.h"

namespace camera {
class AbstractCamera;
}

namespace ui {

// True while the UI manager exists; code that may run during process exit
// tests it before touching the manager.
extern bool UIManagerAlive;

// The east-Asian text flag (words without spaces between them); the
// language loader sets it, the multi-line text reads it.
void SetEastAsianText(bool on);
bool IsEastAsianText();

// Asked before a widget's release fires its click: a filter that accepts
// the widget and handles the click takes it.
class ClickFilter {
 public:
  virtual ~ClickFilter() = default;
  virtual bool Accepts(UIWidget* widget) = 0;
  virtual bool Handle(UIWidget* widget, const math::Vec2& point, int32_t button) = 0;
};

// What the routing needs of a drop-down whose list is open (the drop-down
// kind implements it and registers itself with SetOpenDropDown).
class DropDownList {
 public:
  virtual ~DropDownList() = default;
  virtual UIWidget* GetDropDownWidget() = 0;
  virtual bool IsListOpen() const = 0;
  virtual void CloseList() = 0;
};

class UIManager : public input::KeyboardListener, public input::MouseListener {
 public:
  static constexpr int32_t kPointerLists = 11;
  // Element 0: a widget is being destroyed; element 1 + id: a widget with a
  // handler bound for event id fired it.
  static constexpr int32_t kWidgetEvents = UIWidget::kEventCount + 1;
  static constexpr const char* kTipsPanelName = "_TipsPanel";

  // A panel file that failed to load.
  struct InvalidPanel {
    std::string name;
  };

  static UIManager& Instance();

  // --- Panel list and z order --------------------------------------------------
  // Appends the panel at the top (owned) unless it is null or present.
  void AddPanel(UIWidget* panel);
  bool HasPanel(const UIWidget* panel) const;
  // A new empty widget of that name, added.
  UIWidget* CreatePanel(const std::string& name);
  // With the flag deletes the panel, without it only gives it back; false
  // when it was not in the list.
  bool RemovePanel(UIWidget* panel, bool deletePanel);
  // Deletes every panel (bottom to top) and the tips panel.
  bool DeleteAllPanels();
  // The first panel from the bottom whose name matches without regard to case.
  UIWidget* FindPanel(std::string_view name) const;
  // The first widget of that name in any panel, from the bottom.
  UIWidget* FindWidget(std::string_view name) const;
  // 0 when absent (the same as the bottom panel).
  int32_t GetPanelIndex(const UIWidget* panel) const;
  UIWidget* GetTopPanel(bool visibleOnly, int32_t* index = nullptr) const;
  void BringToFront(UIWidget* panel);
  void MovePanelBelow(UIWidget* panel, UIWidget* other);
  void SendPanelToBack(UIWidget* panel);
  // The widget under a point: the captured one's, else the panels' from the top.
  UIWidget* HitTest(const math::Vec2& point, bool interactiveOnly, UIWidget* excluded) const;
  size_t GetPanelCount() const { return panels_.size(); }
  UIWidget* GetPanel(size_t index) const { return index < panels_.size() ? panels_[index] : nullptr; }

  // --- Frame, layout and refreshes -----------------------------------------------
  void Tick(float frameDelta);
  // Every point drawn maps to (point - offset) x scale.
  void Render(const math::Vec2& offset, float scale);
  // Snaps the panels (or one) into the visible screen; deferred to the next
  // tick that can render when now is off and no panel is given.
  void LayoutPanels(bool shownOnly, UIWidget* panel, bool now);
  void RequestHoverRefresh() { hoverRefresh_ = true; }
  bool IsRelayoutPending() const { return relayoutPending_; }
  // Lays every text out again (the localised texts changed).
  void RefreshAllText();
  // Takes every font again by name (the fonts file was read).
  void ReloadFonts();
  // Reloads the localised images under the new language.
  void OnLanguageChanged();
  // Tells every panel that the display was reset.
  void OnDeviceReset();
  // Releases the images only hidden widgets use.
  void CollectAssets();
  // Text blocks outside widgets that follow font and language changes.
  void RegisterText(UIText* text);
  void UnregisterText(UIText* text);
  // Hands a widget's or mover's script to the console.
  void RunScript(const std::string& script);

  // --- Loading (ui_manager_load.cpp) --------------------------------------------------
  // The panel of a ".ui" file, or null (the tips file, a failure); a panel
  // of that name already loaded is answered again.
  UIWidget* LoadPanel(const std::string& fileName);
  // The factory: a widget of the kind named (lower-cased), not loaded yet;
  // a name outside the table gives a plain widget.
  UIWidget* CreateWidget(UIWidget* parent, std::string_view typeName);
  // Type (default "Widget") through CreateWidget, then the widget's Load;
  // null when the object is not a table or the load failed.
  UIWidget* CreateWidgetFromTable(const script::LuaObject& table, UIWidget* parent);
  // Replaces the name by its first existing platform variant.
  bool FindPlatformFile(std::string& fileName) const;
  bool LoadPlatformPanel(script::LuaState* state, const std::string& fileName, std::string& title,
                         std::string& path) const;
  // Keeps the authored pixel width of every descendant on a screen of
  // another shape, centred across.
  void RescalePanel(UIWidget* panel, int32_t assetWidth, int32_t assetHeight);
  // The kinds the factory names but builds as plain widgets for now (those
  // of its table without a class of their own and not registered).
  static std::vector<std::string> PlainWidgetKinds();
  // Kinds whose classes live in folders above the toolkit (particles,
  // bipeds, fades, cutscene effects) plug into the factory here at start-up;
  // a registered name is made by its creator before the factory's own
  // table is asked. A null creator takes the registration back.
  using WidgetCreator = UIWidget* (*)(UIWidget* parent);
  static void RegisterWidgetKind(std::string_view typeName, WidgetCreator creator);
  static bool IsWidgetKindRegistered(std::string_view typeName);
  // The panel file LoadPanel is reading, for the lines of its widgets'
  // readers; empty outside a load.
  static const std::string& PanelFileBeingRead();
  bool IsInvalidPanel(std::string_view fileName) const { return invalidPanels_.Contains(fileName); }

  // --- Focus, capture and input queries (ui_manager_input.cpp) ----------------------
  void SetFocusWidget(UIWidget* widget);
  UIWidget* GetFocusWidget() const { return focusWidget_; }
  // The widget's text block when it is editable (its text is selected);
  // otherwise every focus goes.
  void SetTextFocus(UIWidget* widget);
  UIText* GetTextFocus() const { return textFocus_; }
  bool HasTextFocus() const;
  void SetCapture(UIWidget* widget);
  // With a widget: drops the capture only when that widget holds it; with
  // none: the captured widget gets a release first.
  void ReleaseCapture(UIWidget* widget);
  UIWidget* GetCapture() const { return capture_; }
  void SetDragWidget(UIWidget* widget);
  const math::Vec2& GetDragStart() const { return dragStart_; }
  void AddToPressList(UIWidget* widget, int32_t pointer);
  bool IsInPressList(const UIWidget* widget, int32_t pointer) const;
  const std::vector<UIWidget*>& GetPressList(int32_t pointer) const;
  bool AskClickFilters(UIWidget* widget, const math::Vec2& point, int32_t button);
  void AddClickFilter(ClickFilter* filter);
  void RemoveClickFilter(ClickFilter* filter);
  bool IsPointerOverUI(const math::Vec2& point, bool normalised = true) const;
  bool IsPointOverVisual(const math::Vec2& point) const;
  // Off releases the capture and silences both listeners.
  void SetInputEnabled(bool on);
  void SetOpenDropDown(DropDownList* list) { openDropDown_ = list; }
  DropDownList* GetOpenDropDown() const { return openDropDown_; }

  // The routing of each hub event, in screen fractions; the listener
  // operations below hand the hubs' events to these.
  void MouseDown(const math::Vec2& position, int32_t button);
  void MouseUp(const math::Vec2& position, int32_t button);
  void MouseClick(const math::Vec2& position, int32_t button);
  void MouseDoubleClick(const math::Vec2& position, int32_t button);
  void MouseRepeat(const math::Vec2& position, int32_t button);
  void MouseHeld(const math::Vec2& position, int32_t button);
  void MouseWheel(int32_t delta, const math::Vec2& position);
  void MouseHover(const math::Vec2& position);
  void MouseMove(const math::Vec2& previous, const math::Vec2& position);
  void MouseDrag(const math::Vec2& start, const math::Vec2& current);
  void MouseDrop(const math::Vec2& start, const math::Vec2& end);
  void PointerDown(int32_t pointer, const math::Vec2& position);
  void PointerUp(int32_t pointer, const math::Vec2& position);
  void KeyDown(uint32_t key);
  void KeyUp(uint32_t key);
  void Char(uint32_t code);
  void KeyHeld(uint32_t key);

  // The listener operations of the hubs.
  void OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnPointerDown(int32_t index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseDoubleClick(const input::ButtonState& button, const math::Vec2& firstPress) override;
  void OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnPointerUp(int32_t index, const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseRepeat(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseHeld(const input::ButtonState& button, const input::PointerState& pointer) override;
  void OnMouseWheel(int32_t step, const input::PointerState& pointer) override;
  void OnMouseHover(const input::PointerState& pointer) override;
  void OnMouseMove(const math::Vec2& previous, const math::Vec2& position) override;
  void OnMouseDrag(const math::Vec2& origin, const input::PointerState& pointer) override;
  void OnMouseDrop(const math::Vec2& origin, const input::PointerState& pointer) override;
  int32_t GetPriority() override { return 0; }
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyUp(const input::KeyState& key) override;
  void OnChar(uint32_t code) override;
  void OnKeyHeld(const input::KeyState& key) override;

  // --- Widget events -------------------------------------------------------------------
  num::NotifyEvent<UIWidget>& GetWidgetEvent(int32_t index) {
    return widgetEvents_[index < 0 || index >= kWidgetEvents ? 0 : index];
  }
  // Element 1 + id, after a bound handler ran.
  void FireWidgetEvent(int32_t id, UIWidget* widget);
  // Drops every reference to a widget that goes away and tells element 0.
  void ForgetWidget(UIWidget* widget);

  // --- Tips ----------------------------------------------------------------------------
  UIWidget* GetTipsPanel() const { return tipsPanel_; }
  UIWidget* GetCurrentTip() const { return curTip_; }
  const math::Counter& GetTipTimer() const { return tipTimer_; }

  // --- Language --------------------------------------------------------------------------
  // Also the fonts' interface language.
  void SetLanguage(const std::string& language);
  const std::string& GetLanguage() const { return language_; }
  void SetEastAsianText(bool on) { ui::SetEastAsianText(on); }
  bool IsEastAsianText() const { return ui::IsEastAsianText(); }

  // Back to the state after construction: no panels, no tips, no failed
  // files, every switch at its default, no focus, capture, drag or presses.
  // For tests that share the process-wide manager.
  void Reset();

  // --- Public switches and values ------------------------------------------------------
  // Read by the widgets' press and release handling.
  bool releaseMode = true;
  UIWidget* navWidget = nullptr;
  UIWidget* dragWidget = nullptr;
  num::NotifyEvent<UIManager> layoutEvent;
  // Fired when a panel takes a press of the pointer: whatever else follows
  // the pointer (a drag in the scene) lets go.
  num::NotifyEvent<UIManager> inputEvent;
  // While off: nothing is drawn, hit tests answer nothing and no input is
  // routed (the per-frame click excepted); the tick still runs.
  bool uiEnabled = true;
  // Set once the framework has registered the game's content.
  bool uiReady = false;
  std::string curTipID;
  bool showCursorSprite = false;
  UISprite cursorSprite;
  math::Vec2 pointerPos;
  math::Vec2 cursorSize{0.02f, 0.02f};
  math::Vec2 cursorOffset{0.0f, 0.0f};
  std::string defaultFont = "SmallFont";
  camera::AbstractCamera* camera = nullptr;
  int32_t panelsDrawn = 0;
  int32_t widgetsDrawn = 0;
  bool pointerInput = false;
  // Every tick asks the cursor manager for the cursor of the widget under
  // the pointer.
  bool cursorRequests = false;
  std::vector<std::string> platformSuffixes;

 private:
  UIManager();
  ~UIManager() override;

  void TickTips(float dt);
  void ChooseTipBegin(UIWidget*& old);
  void ChooseTipEnd(UIWidget* old);
  void HideOtherTips();
  // The index of a panel in the list, or -1.
  int32_t IndexOf(const UIWidget* panel) const;
  void TakeOut(UIWidget* panel);
  // The panels from the top down, one pass: fn(panel) true ends it.
  // Panels may come and go while a pass runs: the index is checked again
  // each step.
  template <class Fn>
  bool TopDown(Fn&& fn) {
    for (size_t i = panels_.size(); i-- > 0;) {
      if (i >= panels_.size()) continue;
      if (fn(panels_[i])) return true;
    }
    return false;
  }

  std::vector<UIWidget*> panels_;
  UIWidget* focusWidget_ = nullptr;
  DropDownList* openDropDown_ = nullptr;
  UIWidget* capture_ = nullptr;
  std::vector<UIWidget*> pressLists_[kPointerLists];
  bool hoverRefresh_ = false;
  bool relayoutPending_ = false;
  UIWidget* tipsPanel_ = nullptr;
  UIWidget* curTip_ = nullptr;
  math::Counter tipTimer_{0.0f, 0.0f};
  std::vector<UIText*> texts_;
  math::Vec2 dragStart_;
  std::string language_ = "English";
  UIText* textFocus_ = nullptr;
  std::vector<ClickFilter*> clickFilters_;
  num::NotifyEvent<UIWidget> widgetEvents_[kWidgetEvents];
  num::NamedSet<InvalidPanel*> invalidPanels_{true, true, false};
  bool releasingCapture_ = false;
};

}  // namespace ui

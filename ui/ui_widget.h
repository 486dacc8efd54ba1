#pragma once
// ui::UIWidget: the base of every element of the user interface. Widgets form
// named trees whose roots are the panels the UI manager keeps, ticks, draws
// and feeds with input. A widget is made by kind name through the manager's
// factory and filled from a widget table of a ".ui" file, or set up in code;
// it lives until its parent or the manager deletes it. Every widget kind
// specialises it through the virtual operations below.
//
// The sources: ui_widget.cpp (tree, geometry, visibility, text, images,
// tags, copies), ui_widget_file.cpp (the panel-file reader and writer),
// ui_widget_events.cpp (events, handlers, scripts, navigation),
// ui_widget_input.cpp (pointer input, states, hit tests) and
// ui_widget_draw.cpp (tick, drawing, render cache, movers).
//
// Positions and sizes are fractions of the virtual screen; a widget's
// position is absolute, its children keep their offsets to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/counter.h"
#include "core/named_list.h"
#include "core/named_set.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_text.h"

class ImageCache;
class WriteLua;

namespace ui {

class UICheckBox;
class UIListWidget;
class UIManager;
class UIMover;
class UIPart2DWidget;
class UIProgress;
class UIRollerWidget;
class UIScrollList;
class UISlider;
class UIStreamWidget;
class UIVerSlider;
class UIVideoWidget;

// The name of an event id ("unknown" for the ids without one).
const char* EventName(int32_t id);
// The name of a kind id ("widget" outside 0..27).
const char* WidgetKindName(int32_t kind);

class UISkinElement;

class UIWidget {
 public:
  // Kind ids.
  static constexpr int32_t kKindWidget = 0;
  static constexpr int32_t kKindPanel = 1;
  static constexpr int32_t kKindProgress = 2;
  static constexpr int32_t kKindSlider = 3;
  static constexpr int32_t kKindVerSlider = 4;
  static constexpr int32_t kKindDropDown = 5;
  static constexpr int32_t kKindMultiLine = 6;
  static constexpr int32_t kKindCheckBox = 7;
  static constexpr int32_t kKindFlash = 8;
  static constexpr int32_t kKindVideo = 9;
  static constexpr int32_t kKindMovie = 10;
  static constexpr int32_t kKindPartSys = 11;
  static constexpr int32_t kKindPart2D = 12;
  static constexpr int32_t kKindBanner = 13;
  static constexpr int32_t kKindCalendar = 14;
  static constexpr int32_t kKindGraph = 15;
  static constexpr int32_t kKindPolyLine = 16;
  static constexpr int32_t kKindFlexEffect = 17;
  static constexpr int32_t kKindList = 18;
  static constexpr int32_t kKindBiped = 19;
  static constexpr int32_t kKindDrag = 20;
  static constexpr int32_t kKindRoller = 21;
  static constexpr int32_t kKindScrollList = 22;
  static constexpr int32_t kKindTouchScroll = 23;
  static constexpr int32_t kKindDial = 24;
  static constexpr int32_t kKindCoverflow = 25;
  static constexpr int32_t kKindAutoArrange = 26;
  static constexpr int32_t kKindStream = 27;

  // Event ids.
  static constexpr int32_t kEventOnLoad = 0;
  static constexpr int32_t kEventGainFocus = 1;
  static constexpr int32_t kEventLooseFocus = 2;
  static constexpr int32_t kEventDrag = 3;
  static constexpr int32_t kEventDrop = 4;
  static constexpr int32_t kEventMouseOver = 5;
  static constexpr int32_t kEventMouseOff = 6;
  static constexpr int32_t kEventHoover = 7;
  static constexpr int32_t kEventLmbClick = 8;
  static constexpr int32_t kEventLmbDblClick = 9;
  static constexpr int32_t kEventLmbRepeat = 10;
  static constexpr int32_t kEventRmbClick = 11;
  static constexpr int32_t kEventRmbDblClick = 12;
  static constexpr int32_t kEventRmbRepeat = 13;
  static constexpr int32_t kEventLmbRelease = 14;
  static constexpr int32_t kEventRmbRelease = 15;
  static constexpr int32_t kEventLmbHeld = 16;
  static constexpr int32_t kEventRmbHeld = 17;
  static constexpr int32_t kEventSliderChange = 18;
  static constexpr int32_t kEventClipStarted = 20;
  static constexpr int32_t kEventClipEnded = 21;
  static constexpr int32_t kEventTextEnter = 22;
  static constexpr int32_t kEventTextInput = 23;
  static constexpr int32_t kEventCharInput = 24;
  static constexpr int32_t kEventSelected = 25;
  static constexpr int32_t kEventUpKey = 26;
  static constexpr int32_t kEventDownKey = 27;
  static constexpr int32_t kEventLeftKey = 28;
  static constexpr int32_t kEventRightKey = 29;
  static constexpr int32_t kEventTabKey = 30;
  static constexpr int32_t kEventGraphRisen = 31;
  static constexpr int32_t kEventGraphDropped = 32;
  static constexpr int32_t kEventMoversDone = 33;
  static constexpr int32_t kEventLayout = 34;
  static constexpr int32_t kEventRest = 35;
  static constexpr int32_t kEventCount = 36;
  // The click a screen binds its buttons to: the left release.
  static constexpr int32_t kEventClick = kEventLmbRelease;

  // Image slots: the states' images, the kinds' own and the disabled one.
  static constexpr int32_t kImageSlots = 10;
  static constexpr int32_t kSlotNormal = 0;
  static constexpr int32_t kSlotOver = 1;
  static constexpr int32_t kSlotClick = 2;
  static constexpr int32_t kSlotDisabled = 9;

  // Visual states.
  static constexpr int32_t kStateNormal = 0;
  static constexpr int32_t kStateOver = 1;
  static constexpr int32_t kStateClick = 2;

  enum SnapHorz : int32_t { kSnapNone = 0, kSnapLeft = 1, kSnapHCenter = 2, kSnapRight = 3 };
  enum SnapVert : int32_t { kSnapTop = 1, kSnapVCenter = 2, kSnapBottom = 3 };

  struct WIDGET_TAG {
    std::string name;
    std::string value;
  };
  // One image name's uses while UIManager::CollectAssets runs.
  struct UIWidgetAssetCatalog {
    std::string name;
    int32_t shownUses = 0;
    int32_t hiddenUses = 0;
  };
  using AssetCatalog = num::NamedSet<UIWidgetAssetCatalog*>;

  // A bound handler: called with the event id and the widget. A receiver's
  // member operation binds as a lambda, or through the template below.
  using EventHandler = std::function<void(int32_t event, UIWidget* widget)>;

  // A widget outside any tree (a panel root, or one the caller adds).
  explicit UIWidget(std::string name = {});
  // The parent is recorded only; the caller enters the widget into the
  // parent's children with AddChild.
  UIWidget(UIWidget* parent, std::string name);
  UIWidget(const UIWidget&) = delete;
  UIWidget& operator=(const UIWidget&) = delete;

  // --- The virtual operations, in their order -------------------------------
  virtual ~UIWidget();
  // Set up in code: place, size, full texture corners, white, no rotation,
  // the default font and no text.
  virtual bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size);
  // Reads the base keys of a widget table (ui_widget_file.cpp).
  virtual bool Load(const script::LuaObject& table);
  // After a whole panel loaded: links the previous links of the tab chain.
  virtual void OnLoaded();
  virtual void OnChildAdded(UIWidget* /*child*/) {}
  virtual void OnChildRemoved() {}
  // Writes the widget's table entries into the table the caller opened.
  virtual bool Write(WriteLua& w);
  // False for a hidden widget.
  virtual bool Tick(float dt);
  // Ticks every sprite that has an image by 0.
  virtual void RefreshImages(bool recursive);
  // False when nothing was drawn (hidden, dragged, an empty cache rectangle).
  virtual bool Render(bool force);
  virtual void RenderHighlight();
  // The current state's image (and the cross-fade one) at a position,
  // clipped to the rectangle of the two corners.
  virtual void DrawStateImage(const math::Vec2& position, const math::Vec2& clipMin, const math::Vec2& clipMax);
  // Called last by every FireEvent.
  virtual void OnEvent(int32_t /*id*/, bool /*handled*/) {}
  virtual void UnloadImages();
  // free: the cache image goes back to the pool; else only its texture.
  virtual void ReleaseCache(bool free);
  virtual void CollectAssets(AssetCatalog& catalog, bool hidden);
  // Pointer input (ui_widget_input.cpp); true when the tree took the event.
  virtual bool OnMouseMove(const math::Vec2& previous, const math::Vec2& position);
  virtual bool OnMouseDrag(const math::Vec2& start, const math::Vec2& current);
  virtual bool OnMouseDrop(const math::Vec2& start, const math::Vec2& position, UIWidget* dragged);
  virtual bool OnMouseHover(const math::Vec2& position);
  virtual bool OnMouseDown(const math::Vec2& position, int32_t button);
  virtual bool OnMouseDoubleClick(const math::Vec2& position, int32_t button);
  virtual bool OnMouseUp(const math::Vec2& position, int32_t button);
  virtual bool OnMouseClick(const math::Vec2& position, int32_t button);
  virtual bool OnMouseRepeat(const math::Vec2& position, int32_t button);
  virtual bool OnMouseHeld(const math::Vec2& position, int32_t button);
  virtual bool OnMouseWheel(int32_t delta, const math::Vec2& position);
  virtual bool OnNotify(int32_t value);
  virtual void OnDeviceReset();
  virtual bool OnPointerDown(const math::Vec2& position, int32_t pointer);
  virtual bool OnPointerUp(const math::Vec2& position, int32_t pointer);
  virtual bool HitTestInteractive(const math::Vec2& point);
  virtual UIWidget* GetCursorWidget();
  virtual bool IsInteractive() const;
  virtual bool ContainsPoint(const math::Vec2& point) const;
  virtual bool HasStateImage(int32_t slot) const;
  // Position relative to the parent (absolute for a root).
  virtual void SetPos(const math::Vec2& relative);
  virtual void SetAbsPos(const math::Vec2& absolute);
  virtual void SetColorPacked(uint32_t argb) { colour_ = argb; }
  virtual void SetColor(float r, float g, float b, float a);
  virtual void Show();
  virtual void Hide();
  virtual bool HasVisual() const;
  // UTF-8, passed on to SetTextW.
  virtual void SetText(const std::string& utf8);
  virtual void SetTextW(std::u16string_view text);
  virtual void AppendText(const std::string& utf8);
  virtual void AppendTextW(std::u16string_view text);
  // Lays the text block out again (a new language), and the children's.
  virtual void RefreshText();
  // A new widget of this kind with the copied fields.
  virtual UIWidget* CreateInstance();
  // A deep copy of the subtree, its root named by MakeCloneName.
  virtual UIWidget* Clone();
  // Copies the looks of another widget (and, recursive, of the children of
  // the same names).
  virtual void CopyFrom(UIWidget* other, bool recursive);
  virtual void ReloadImages();
  virtual bool HasMovers() const { return !movers_.empty(); }
  // Takes the text block's font again by its name, and the children's.
  virtual void RefreshFont();
  virtual void OnMaskEnabled() {}
  // Ticks every sprite by 0 (and binds the textures when the renderer wants
  // them bound ahead), then the children's.
  virtual void PrepareShow();
  // Snaps the widget into the area and lays the children out within it.
  virtual void ApplySnap(const math::Vec2& areaMin, const math::Vec2& areaMax);
  // The kind's own keys; the base writes "Tip".
  virtual bool WriteOwn(WriteLua& w);
  virtual int32_t GetStateIndex(int32_t state) const;
  virtual void SetState(int32_t state);
  virtual void OnChildVisibilityChanged(UIWidget* /*child*/) {}
  virtual void OnVisibilityChanged(UIWidget* widget);
  virtual void RenderUnderlay() {}
  virtual void RenderOverlay() {}

  // --- Names, kinds and the tree ----------------------------------------------
  const std::string& GetName() const { return name_; }
  int32_t GetKind() const { return kind_; }
  const char* GetKindName() const { return WidgetKindName(kind_); }
  UIWidget* GetParent() const { return parent_; }
  UIWidget* GetRoot();

  // False (nothing changes) for a null or unnamed child or one whose name a
  // sibling has; the child's parent becomes this widget.
  bool AddChild(UIWidget* child);
  // Takes ownership; the child, or null (and the child deleted) when refused.
  UIWidget* AddChild(std::unique_ptr<UIWidget> child);
  // Empty anchor: at the end, or the front; else after the anchor, or
  // before it, and at the end when there is no such anchor.
  bool InsertChild(UIWidget* child, bool front, std::string_view anchor);
  bool RemoveChild(UIWidget* child, bool deleteChild);
  // A child moves to the end of its siblings.
  void Rename(const std::string& newName);
  // Itself first, then its subtree depth first, without regard to case.
  UIWidget* FindChild(std::string_view name);
  UIWidget* FindChildF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // FindChild, then a kind test: null when the widget found is of another kind.
  UIWidget* FindChildOfKind(std::string_view name, int32_t kind);
  // The same for one kind each.
  UIProgress* FindProgress(std::string_view name);
  UISlider* FindSlider(std::string_view name);
  UIVerSlider* FindVerSlider(std::string_view name);
  UICheckBox* FindCheckBox(std::string_view name);
  UIVideoWidget* FindVideo(std::string_view name);
  // Defined with the particle widget, whose kind is built above the toolkit
  // (its callers link it).
  UIPart2DWidget* FindPart2D(std::string_view name);
  UIListWidget* FindList(std::string_view name);
  UIRollerWidget* FindRoller(std::string_view name);
  UIScrollList* FindScrollList(std::string_view name);
  UIStreamWidget* FindStream(std::string_view name);
  // FindChildOfKind as the class of that kind (T complete where it is used).
  template <class T>
  T* FindAs(std::string_view name, int32_t kind) {
    return static_cast<T*>(FindChildOfKind(name, kind));
  }
  int32_t GetChildCount() const { return children_.Count(); }
  UIWidget* GetChild(int32_t index) const { return children_.GetAt(index); }
  // Recursive: each child's subtree right after it, appended; otherwise the
  // vector is emptied first.
  void CollectChildren(std::vector<UIWidget*>& out, bool recursive) const;
  // The children with the tag (and its value, when given).
  void ApplyToChildren(std::vector<UIWidget*>& out, std::string_view tag, std::string_view value,
                       bool recursive) const;
  // A strict ancestor of the other.
  bool IsAncestorOf(const UIWidget* other) const;

  // --- Geometry ------------------------------------------------------------------
  const math::Vec2& GetPosition() const { return position_; }
  const math::Vec2& GetSize() const { return size_; }
  math::Vec2 GetRelativePos() const;
  // From the layout positions: see the reader's "Pos".
  math::Vec2 GetPos(bool fromParent, bool upTree) const;
  const math::Vec2& GetLayoutPos() const { return layoutPos_; }
  const math::Vec2& GetLayoutSize() const { return layoutSize_; }
  // A negative component mirrors that axis; the size kept is positive.
  void SetSize(const math::Vec2& size);
  void ExtendBounds(math::Vec2& minimum, math::Vec2& maximum) const;
  bool IsMirroredX() const { return mirroredX_; }
  bool IsMirroredY() const { return mirroredY_; }
  float GetRotation() const { return rotation_; }
  void SetRotation(float degrees);
  const math::Vec2& GetUV1() const { return uv1_; }
  const math::Vec2& GetUV2() const { return uv2_; }
  void SetUV(const math::Vec2& a, const math::Vec2& b);
  uint32_t GetColor() const { return colour_; }
  int32_t GetSnapHorz() const { return snapHorz_; }
  int32_t GetSnapVert() const { return snapVert_; }
  void SetSnap(int32_t horizontal, int32_t vertical) {
    snapHorz_ = horizontal;
    snapVert_ = vertical;
  }

  // --- Visibility and activity -------------------------------------------------
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  bool IsVisibleInTree() const;
  bool IsShownInTree() const;
  void SetHighlighted(bool on);
  bool IsHighlighted() const { return highlighted_; }
  bool IsFloating() const { return floating_; }
  void SetFloating(bool on) { floating_ = on; }
  bool IsBlockAll() const { return blockAll_; }
  void SetBlockAll(bool on) { blockAll_ = on; }
  bool CanDrag() const { return canDrag_; }
  void SetCanDrag(bool on) { canDrag_ = on; }
  bool IsTiled() const { return tiled_; }
  void SetTiled(bool on) { tiled_ = on; }
  bool IsOwnedByManager() const { return ownedByManager_; }
  void SetOwnedByManager(bool on) { ownedByManager_ = on; }
  bool IsLoadedPanel() const { return loadedPanel_; }
  void SetLoadedPanel(bool on) { loadedPanel_ = on; }

  // --- Text ------------------------------------------------------------------------
  void SetTextF(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The text as set (before localisation), UTF-8: what the panel file
  // keeps, and what a player typed into a text box.
  virtual std::string GetText() const;
  // The displayed text, and the same in UTF-8.
  const std::u16string& GetDisplayedText() const { return textBlock_.displayText; }
  std::string GetTextString() const;
  // The text as set before localisation, UTF-8.
  std::string GetTextFontName() const;
  UIText& GetTextBlock() { return textBlock_; }
  const UIText& GetTextBlock() const { return textBlock_; }
  void SetFont(const std::string& name) { textBlock_.SetFont(name); }
  const std::string& GetFontName() const { return textBlock_.GetFontName(); }
  void SetFontScale(float scale);
  float GetTextScale() const { return textBlock_.scale; }
  const math::Vec2& GetTextBorder() const { return textBlock_.border; }
  void SetHorzJustify(std::string_view name) { textBlock_.SetHorzJustify(name); }
  void SetVertJustify(std::string_view name) { textBlock_.SetVertJustify(name); }
  void SetTextColor(float r, float g, float b, float a);
  void SetTextColorPacked(uint32_t argb) { textBlock_.colour = argb; }
  void SetEditable(bool on) { textBlock_.SetEditable(on); }
  bool IsEditable() const { return textBlock_.editable; }
  void SetMultilineEdit(bool on) { textBlock_.SetMultiline(on); }
  void StartTextEdit();
  bool GetFitText() const { return fitText_; }
  void SetFitText(bool on) { fitText_ = on; }
  // The text scale that fits the text into the widget (at least the minimum
  // when it is above 0); 1 when it fits.
  float FitTextScale(float minimumScale);
  // Sizes the widget to its text along one axis, grown by extra.
  void FitTextToBox(bool vertical, float extra, bool extraIsAbsolute);

  // --- Images ----------------------------------------------------------------------
  // The image of a state (into the slot the state maps to while assigning).
  void SetStateImage(int32_t state, const std::string& imageName);
  // The name of the image a state shows ("" for none).
  std::string GetStateImageName(int32_t state) const { return sprites_[ClampSlot(GetStateIndex(state))].GetImageName(); }
  void SetImageSlot(int32_t slot, const std::string& imageName);
  UISprite& GetSprite(int32_t slot) { return sprites_[ClampSlot(slot)]; }
  const UISprite& GetSprite(int32_t slot) const { return sprites_[ClampSlot(slot)]; }
  // Hit tests use the images' alpha masks from now on.
  void EnableMask();
  bool UsesMask() const { return useMask_; }
  void SetSkinElement(const std::string& name);
  std::string GetSkinElementName() const;
  UISkinElement* GetSkinElement() const { return skin_.get(); }
  void SetAdditive(bool on);
  // The additive flag of the first sprite that shows something.
  bool FirstImageSlot() const;
  int32_t GetState() const { return state_; }
  int32_t GetPreviousSlot() const { return previousSlot_; }
  const math::Counter& GetStateFade() const { return stateFade_; }
  float GetStateFadeTime() const { return stateFadeTime_; }
  void SetStateFadeTime(float seconds) { stateFadeTime_ = seconds; }
  const std::string& GetFontAnimName(int32_t slot) const { return fontAnims_[ClampSlot(slot)]; }
  void SetFontAnimName(int32_t slot, const std::string& name);

  // --- Tags -----------------------------------------------------------------------
  bool GetTagValue(std::string_view name, std::string* value = nullptr) const;
  // Parses a tags text ("a,b[1]"); a repeated name keeps its first value.
  void SetTags(std::string_view text);
  // The tags text as the writer writes it.
  std::string GetTagsText() const;
  int32_t GetTagCount() const { return tags_.Count(); }

  // --- Copies ------------------------------------------------------------------------
  // "Clone_%i" with a process-wide counter.
  static std::string MakeCloneName();
  // The manager, parent and kind, then CopyFields.
  static void CopyBase(const UIWidget* from, UIWidget* to);
  static void CopyFields(const UIWidget* from, UIWidget* to);
  // Test seams: the process-wide counters of the clone and unnamed-widget
  // names.
  static int32_t GetCloneCounter();
  static int32_t GetNonameCounter();

  // --- Events (ui_widget_events.cpp) ---------------------------------------------------
  bool FireEvent(int32_t id);
  // Empty unbinds.
  void SetEventHandler(int32_t id, EventHandler handler);
  // A handler that takes no arguments.
  void SetEventHandler(int32_t id, std::function<void()> handler);
  template <class R>
  void SetEventHandler(int32_t id, R* receiver, void (R::*op)(int32_t, UIWidget*)) {
    if (!receiver || !op) SetEventHandler(id, EventHandler());
    else SetEventHandler(id, EventHandler([receiver, op](int32_t e, UIWidget* w) { (receiver->*op)(e, w); }));
  }
  bool HasEventHandler(int32_t id) const;
  // 4 when bound, else -1.
  int32_t GetHandlerState(int32_t id) const { return HasEventHandler(id) ? 4 : -1; }
  bool SetEventScript(int32_t id, const std::string& script);
  const std::string& GetEventScript(int32_t id) const;
  bool StartEventFontAnim(int32_t id);
  // The first widget of the subtree shown in the tree with a next link.
  UIWidget* FindFocusable();
  const std::string& GetNextLink() const { return nextLink_; }
  const std::string& GetPrevLink() const { return prevLink_; }
  void SetNextLink(const std::string& name) { nextLink_ = name; }

  // --- States, hit tests and pointer passes (ui_widget_input.cpp) ------------------
  // The state change without events; starts or turns the cross-fade.
  void ChangeState(int32_t state);
  UIWidget* HitTestChildren(const math::Vec2& point, bool interactiveOnly);
  bool HasVisualAt(const math::Vec2& point);
  bool RefreshHoverState(bool forceOff);
  bool PlayOverSound();
  bool DispatchMouseLeave();
  void ClearMouseOver() { pointerInside_ = false; }
  void ResetRestTimer();
  bool IsPointerInside() const { return pointerInside_; }
  bool HasEntered() const { return entered_; }
  bool HasLeft() const { return left_; }
  float GetRestTime() const { return restTime_; }
  const std::string& GetTip() const { return tip_; }
  void SetTip(const std::string& tip) { tip_ = tip; }
  const std::string& GetCursorName() const { return cursorName_; }
  void SetCursorName(const std::string& name) { cursorName_ = name; }

  // --- Tick, drawing, render cache and movers (ui_widget_draw.cpp) ----------------
  // Stores the pair every point drawn is mapped by, then Render.
  bool RenderAt(const math::Vec2& offset, float scale, bool force);
  void DrawSpriteScaled(UISprite& sprite, const math::Vec2& position, const math::Vec2& size, float rotation,
                        float scale, uint32_t colour);
  void ToLocal(math::Vec2& a, math::Vec2& b) const;
  void SetRenderCache(const math::Vec2& minimum, const math::Vec2& maximum);
  void SetCacheEnabled(bool on) { cacheEnabled_ = on; }
  bool IsCacheEnabled() const { return cacheEnabled_; }
  bool IsCacheRectValid() const { return cacheRectValid_; }
  ImageCache* GetCacheImage() const { return cacheImage_; }
  // False when nothing could be drawn into it (no cache image, no target).
  bool RenderToCache();
  void DrawCached();
  // How often the widget has drawn itself into its render cache: a tick
  // draws it again only when the picture may differ from the one it holds.
  int32_t GetCacheRenderCount() const { return cacheRenders_; }
  // The queue owns the mover; the children may leave the widget's rectangle.
  void AddMover(UIMover* mover);
  void CancelMovers();
  void DeleteMovers();
  bool IsAnimating() const;
  bool IsInputBlocked() const;
  size_t GetMoverCount() const { return movers_.size(); }
  UIMover* GetMover(size_t index) const { return index < movers_.size() ? movers_[index] : nullptr; }
  // The mover kinds, made and queued (ui/widgets/ui_movers.cpp); times in
  // seconds, positions relative to the parent. The queue owns the mover.
  UIMover* AddSetImage(float delay, const std::string& imageName, const std::string& endScript = {});
  // Only the alpha changes: from alphas.x to alphas.y.
  UIMover* AddXFade(float delay, float duration, const math::Vec2& alphas, const std::string& endScript = {});
  UIMover* AddHide();
  UIMover* AddMove(float delay, float duration, const math::Vec2& from, const math::Vec2& to,
                   const std::string& endScript = {});
  UIMover* AddPart(const std::string& particleFile, float delay, float duration, const std::string& endScript = {});
  UIMover* AddPartZoom(float delay, float duration, bool zoomIn, const std::string& particleFile,
                       const std::string& endScript = {});
  const math::Vec2& GetRenderOffset() const { return renderOffset_; }
  float GetRenderScale() const { return renderScale_; }
  bool IsDrawingIntoCache() const;

  // --- Other ----------------------------------------------------------------------
  const std::string& GetSourceFile() const { return sourceFile_; }
  void SetSourceFile(const std::string& file) { sourceFile_ = file; }
  // The block is freed with the widget when a free function is given.
  void SetUserData(void* data, void (*freeData)(void*) = nullptr);
  void* GetUserData() const { return userData_; }
  // Sounds: over and click, with the widget's own names when it has them.
  bool PlaysSounds() const { return playSoundEvent_; }
  const std::string& GetClickSound() const { return clickSound_; }
  // The widget plays no click sound of its own (a slider that plays a test sound).
  void SetDisableClickSound(bool on) { disableClickSound_ = on; }
  const std::string& GetOverSound() const { return overSound_; }
  bool IsPassword() const { return isPassword_; }
  bool ChildrenUnclipped() const { return childrenUnclipped_; }

 protected:
  static int32_t ClampSlot(int32_t slot) { return slot < 0 ? 0 : (slot >= kImageSlots ? kImageSlots - 1 : slot); }
  // Whether the sprite of the slot has an image or an entry.
  bool SlotShows(int32_t slot) const { return sprites_[ClampSlot(slot)].HasImage(); }
  // The sprite drawn for the current state: its slot, or slot 0 when that
  // shows nothing; -1 when neither shows anything.
  int32_t DrawnSlot() const;
  // Draws one state slot the plain or tiled way, clipped when asked.
  void DrawSlot(int32_t slot, const math::Vec2& position, uint32_t colour, const math::Vec2* clipMin,
                const math::Vec2* clipMax);
  // The point in the rectangle lo..hi, narrowed to the cache rectangle's
  // fractions of it while the widget draws through its render cache (and
  // hit nowhere while that rectangle is empty).
  bool InHitRect(const math::Vec2& p, const math::Vec2& lo, const math::Vec2& hi) const;
  // The text was set (or the font changed): lay the block out in the box.
  void UpdateTextBox();
  void PlayClickSound();
  void PlayOverSoundEffect();
  bool DispatchPointerUpRelease(int32_t pointer);
  // The left button or a pointer went down on this widget itself: it joins
  // the press list and fires its click (and at once its release, outside
  // release mode). True when handled.
  bool PressAt(const math::Vec2& position, int32_t pointer);
  bool HasVisibleText() const;
  void RunRestTimer(float dt);

  int32_t kind_ = kKindWidget;
  UIManager* manager_ = nullptr;
  UIWidget* parent_ = nullptr;

 private:
  friend class UIManager;

  void DeleteChildren();
  // Navigation along a link (left, right, tab).
  bool Navigate(const std::string& link);
  // The key of the picture the render cache would get now; false when it
  // cannot be keyed.
  bool CachePictureKey(uint64_t& key) const;
  // Folds into key everything that decides the picture this widget and its
  // children draw into a render cache, positions taken from origin; false
  // when the picture cannot be told from the fields (kinds that draw more
  // than the base does, movers, fades, text animations, images whose pixels
  // change in place), and then the cache is drawn again every tick.
  bool AddPictureKey(uint64_t& key, const math::Vec2& origin) const;
  // The tick's render cache pass: drawn again unless it holds the picture of
  // the same key.
  void RefreshCache();
  // Gives the render cache's image back to the pool.
  void DropCacheImage();

  UISprite sprites_[kImageSlots];
  std::string fontAnims_[kImageSlots];
  int32_t state_ = kStateNormal;
  int32_t previousSlot_ = kSlotNormal;
  UIText textBlock_;
  bool hasFontAnims_ = false;
  std::string scripts_[kEventCount];
  EventHandler handlers_[kEventCount];
  std::string name_;
  std::string tip_;
  std::string sourceFile_;
  bool pointerInside_ = false;
  bool active_ = true;
  bool visible_ = true;
  bool floating_ = false;
  bool ownedByManager_ = false;
  bool loadedPanel_ = false;
  bool highlighted_ = false;
  bool canDrag_ = false;
  bool playSoundEvent_ = true;
  bool disableOverSound_ = false;
  bool disableClickSound_ = false;
  std::string clickSound_;
  std::string overSound_;
  std::string cursorName_;
  math::Vec2 position_;
  math::Vec2 size_;
  math::Vec2 uv1_{0.0f, 0.0f};
  math::Vec2 uv2_{1.0f, 1.0f};
  math::Vec2 layoutPos_;
  math::Vec2 layoutSize_;
  float fontScale_ = 1.0f;
  float rotation_ = 0.0f;
  uint32_t colour_ = 0xFFFFFFFFu;
  bool fitText_ = false;
  bool mirroredX_ = false;
  bool mirroredY_ = false;
  bool tiled_ = false;
  void* userData_ = nullptr;
  void (*freeUserData_)(void*) = nullptr;
  bool entered_ = false;
  bool left_ = false;
  bool blockAll_ = false;
  std::vector<UIMover*> movers_;
  std::string nextLink_;
  std::string prevLink_;
  bool isPassword_ = false;
  std::unique_ptr<UISkinElement> skin_;
  bool useMask_ = false;
  bool drawingIntoCache_ = false;
  bool cacheEnabled_ = false;
  bool cacheRectValid_ = true;
  float cacheRect_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  ImageCache* cacheImage_ = nullptr;
  // The picture key of what the cache image holds; no key while the image
  // is null.
  uint64_t cachedPictureKey_ = 0;
  const ImageCache* cachedPictureImage_ = nullptr;
  int32_t cacheRenders_ = 0;
  math::Vec2 renderOffset_;
  float renderScale_ = 1.0f;
  int32_t snapHorz_ = kSnapNone;
  int32_t snapVert_ = kSnapNone;
  num::NamedSet<WIDGET_TAG*> tags_{true, true, false};
  math::Counter stateFade_{0.0f, -1.0f};
  float stateFadeTime_ = -1.0f;
  bool assigningImages_ = false;
  bool childrenUnclipped_ = false;
  float restTime_ = 0.0f;
  num::NamedList<UIWidget*> children_{false, true, false};
  // Expires with the widget: an event whose handler or script deleted the
  // widget ends without touching it again.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A string made safe inside a double-quoted Lua string so that it reads back
// unchanged: quotes, backslashes, line breaks and control bytes become
// escapes; the bytes of UTF-8 text stay as they are.
std::string EscapePanelString(std::string_view text);
// One string entry of a panel file: key = "escaped text",
void WritePanelString(WriteLua& w, std::string_view key, std::string_view value);
// A whole panel file: the System table when an authored size is given, then
// the global Panel with the panel's table.
void WritePanel(WriteLua& w, UIWidget* panel, int32_t assetWidth = 0, int32_t assetHeight = 0);

}  // namespace ui

#pragma once
// The UI cutscene ("uianim"): animates pictures of the widgets of one UI
// panel. Each element names a widget, shows a captured picture of it and
// moves, scales, turns and tints that picture frame by frame from its
// timelines; a string track plays sounds on chosen frames. The captures are
// entries of the process-wide atlas, packed into render-target pages; the
// holder links the effect to its panel and renders each widget into its
// place in a page.
//
// A panel plays its intro and exit this way: it acquires the effect, ticks
// it with the force flag and draws it in place of its children until it
// reaches its end. A device without render targets refuses the files.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "cutscene/cutscene_timeline.h"
#include "cutscene/vfx_entry.h"
#include "gfx/atlas_cache.h"

namespace ui {
class UIWidget;
}

namespace cutscene {

class UICutscene;

// While on (the default), the holder hides the panels it takes: the
// cutscene draws its captures in their place.
struct HideCapturedPanels {
  static bool& Value();
};

// A capture in the atlas: the widget it pictures and whether its children
// are in the picture.
class UICaptureEntry : public AtlasCache::AtlasEntry {
 public:
  ui::UIWidget* widget = nullptr;
  bool withChildren = false;
};

class UICutsceneHolder {
 public:
  UICutsceneHolder() = default;
  virtual ~UICutsceneHolder() = default;
  UICutsceneHolder(const UICutsceneHolder&) = delete;
  UICutsceneHolder& operator=(const UICutsceneHolder&) = delete;

  virtual void ReleasePages();
  // Every entry is packed and rendered again at the next Tick.
  virtual void InvalidateCaptures();
  virtual void RenderPanel(const math::Vec2& viewPos, float viewScale);
  // Packs and renders the dirty entries.
  virtual void Tick(float dt);

  // The open panel of the file, else loaded; hidden while the switch is on.
  void LoadPanel(const std::string& fileName);
  // The shared capture of a widget of the panel (one more use), or null.
  UICaptureEntry* FindOrCreateEntry(const std::string& widgetName, bool withChildren);
  void ReleaseEntry(const std::string& key);

  ui::UIWidget* GetPanel() const { return panel; }
  const std::string& GetFileName() const { return fileName; }

  // The atlas's render callback: draws the entry's widget at its place in
  // the page being rendered.
  static void Capture(AtlasCache::AtlasEntry* entry);

  ui::UIWidget* panel = nullptr;
  bool unused = false;
  std::string fileName;
};

class UICutsceneElement {
 public:
  explicit UICutsceneElement(UICutscene* owner);
  virtual ~UICutsceneElement();
  UICutsceneElement(const UICutsceneElement&) = delete;
  UICutsceneElement& operator=(const UICutsceneElement&) = delete;

  virtual void Step(float /*dt*/) {}
  virtual void Render(const math::Vec2& viewPos, float viewScale);
  virtual void RenderDebug(const math::Vec2& viewPos, float viewScale);
  virtual void Write(WriteLua& writer);
  virtual bool Read(const script::LuaObject& table);
  // How far snapping to a screen edge moved the widget from where its keys
  // were authored.
  virtual void ComputeSnapOffset();

  // Frames at 30 a second; a long step applies only the last frame reached.
  void Tick(float dt);
  void SetFrame(int32_t frame);
  void ApplyFrame(int32_t frame);
  void SetWidgetName(const std::string& name);
  void SetWithChildren(bool on);
  void Attach();
  void ReleaseCapture();
  void InitFromWidget();
  math::Vec2 GetWidgetExtent() const;
  // Inside the hit polygon: the four corners of the last debug drawing.
  bool HitTest(const math::Vec2& point) const;

  CutsceneTimeline& GetTimelines() { return timelines; }

  std::string name;
  UICutscene* owner;
  CutsceneTimeline timelines;
  float frameAccumulator = 0.0f;
  int32_t currentFrame = 0;
  math::Vec2 capturedExtent;
  math::Vec2 capturedPosition;
  float rotation = 0.0f;
  math::Vec2 size{0.1f, 0.1f};
  uint32_t colour = 0xFFFFFFFFu;
  math::Vec2 position{0.5f, 0.5f};
  bool additive = false;
  math::Vec2 snapOffset{0.0f, 0.0f};
  HitPolygon hitPolygon;
  std::string widgetName;
  ui::UIWidget* widget = nullptr;
  UICaptureEntry* entry = nullptr;
  bool withChildren = false;
  bool movable = false;
  // Set in the editor: the element takes no selection.
  bool locked = false;
};

class UICutscene : public VFXEntry {
 public:
  UICutscene();
  ~UICutscene() override;

  bool Clear() override;
  void Tick(float dt, bool force) override;
  void Render(const math::Vec2& viewPos, float viewScale) override;
  void RenderDebug(const math::Vec2& viewPos, float viewScale) override;
  bool WriteData(WriteLua& writer) override;
  bool ReadData(script::LuaState* state) override;
  // The editor first; then L toggles looping, P pausing, R goes back to
  // the start.
  void OnKeyDown(const int32_t* key) override;
  void OnKeyRepeat(const int32_t* key) override;
  void OnMouseDown(const math::Vec2& point, int32_t button) override;
  void OnMouseUp(const math::Vec2& point, int32_t button) override;
  void OnMouseRepeat(const math::Vec2& point, int32_t button) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  void OnMouseWheel(int32_t delta) override;
  void SetTime(float seconds) override;
  bool IsEditing() const override { return editor_ != nullptr; }
  // Opens the editor the installed maker makes, or closes the open one.
  void ToggleEditor() override;
  // The editor framework sits above the effects and plugs its maker in at
  // start-up; without one the effect opens no editor.
  using EditorMaker = std::unique_ptr<background::SceneEditor> (*)(UICutscene& effect);
  static void SetEditorMaker(EditorMaker maker);
  background::SceneEditor* GetEditor() const { return editor_.get(); }
  void Activate() override;
  void Restart() override { SetTime(0.0f); }
  void Stop() override;
  void ResetState() override;
  void ReleaseImages() override;
  void Rewind() override;
  std::string GetEntryType() const override { return "UIAnim"; }

  virtual void ApplyFrame(int32_t frame);
  virtual void UpdateEndFrame();

  void SetUIFile(const std::string& name);
  UICutsceneElement* FindElementByName(const std::string& name) const;
  UICutsceneElement* FindElementAt(const math::Vec2& point) const;
  UICutsceneElement* FindElementByTimeline(const CutsceneTimeline* set) const;
  void RemoveElement(UICutsceneElement* element);
  void ReorderElements(const std::vector<std::string>& names);

  UICutsceneHolder* GetHolder() const { return holder; }
  const std::vector<UICutsceneElement*>& Elements() const { return elements; }

  std::vector<UICutsceneElement*> elements;
  UICutsceneHolder* holder = nullptr;
  bool showPanelInEditor = true;
  bool editorOverview = false;
  // Set by the open editor: the elements went (Clear) or were read again.
  std::function<void()> onCleared;
  std::function<void()> onReloaded;

 private:
  std::unique_ptr<background::SceneEditor> editor_;
};

}  // namespace cutscene

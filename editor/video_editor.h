#pragma once
// The keyframed scene's editor: objects made from the factory's kinds at
// the pointer, placed, turned, sized, dressed and keyed by the keyframe
// brush, coloured by the colour brush, given another object's keyframes by
// the clone brush, removed by a right click, and the sprite layers of a room
// file imported (F8). A brush that wants another to follow leaves a request
// and finishes; the shell drops it and OnBrushFinished makes the next one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/color_picker_brush.h"
#include "editor/editor_main.h"
#include "editor/scene_shell.h"
#include "editor/video_timeline.h"

namespace cutscene {

class Video;
class VidObjBase;

class VideoEditor : public editor::SceneShell<editor::EditorPlugin, background::SceneEditor> {
 public:
  enum PendingRequest { kNoRequest = 0, kColourBrush = 1, kKeyframeBrush = 2, kCloneBrush = 4 };
  static constexpr int32_t kCreateKey = '1';
  static constexpr int32_t kImportKey = 119;  // F8
  static constexpr const char* kLevelName = "cutscene_auto";

  VideoEditor(editor::EditorMain* parent, Video& scene);
  ~VideoEditor() override;

  // Makes every keyframed scene's editor switch open a VideoEditor.
  static void Install();
  static std::unique_ptr<background::SceneEditor> Open(Video& scene);

  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  // The timeline sees every key first.
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override { return EditorMain::OnKeyRepeat(key); }
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override {
    return EditorMain::OnMouseRepeat(button, point);
  }
  bool OnMouseDown(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseDown(button, point); }
  bool OnMouseUp(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseUp(button, point); }
  bool OnMouseWheel(int32_t delta) override { return EditorMain::OnMouseWheel(delta); }

  void OnBrushFinished() override;
  // A left release with no brush: the enabled object under the pointer gets
  // a keyframe brush.
  bool OnLeftClick(const math::Vec2& point) override;
  bool OnRightClick(const math::Vec2& point) override;
  bool OnKey(int32_t key) override;

  // F8's work: the sprite and video layers of a room file become sprites;
  // nothing already in the scene goes.
  void ImportRoom();
  void ImportRoomFile(const std::string& path);
  void Request(int32_t request, VidObjBase* object);
  void StartKeyframeBrush(VidObjBase* object);
  // The timeline panel shows the selected object again.
  void RefreshTimeline();
  VideoTimeline* GetTimeline() const { return timeline_.get(); }

  Video& GetScene() const { return scene_; }
  int32_t GetPendingRequest() const { return pending_; }
  // The shell's pointer in the scene's space.
  math::Vec2 SceneMouse() const;
  // The first object whose hit test holds the point (enabled ones only, or all).
  VidObjBase* ObjectAt(const math::Vec2& point, bool enabledOnly) const;
  int32_t CurrentFrame() const;

  // Set by the keyframe brush's T: cloned keys keep their own positions.
  static bool clonePositions;
  // The default visual source of a new object of the visual type, chosen
  // once a run (sprite, biped, p2d, vanim, ogv, softbody).
  static const std::string& DefaultSource(const std::string& visualType);
  static void ResetDefaults();

 private:
  Video& scene_;
  int32_t pending_ = kNoRequest;
  VidObjBase* pendingObject_ = nullptr;
  std::unique_ptr<VideoTimeline> timeline_;
};

// The base of the brushes that work on one object.
class VidObjectBrush : public editor::EditorBrush {
 public:
  VidObjectBrush(VideoEditor& owner, VidObjBase* object) : EditorBrush(&owner), owner_(owner), object_(object) {}
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  VidObjBase* GetObject() const { return object_; }

 protected:
  VideoEditor& owner_;
  VidObjBase* object_;
};

// Key 1: a kind from the picker, made at the pointer and handed to a
// keyframe brush.
class VidCreateObjectBrush : public VidObjectBrush {
 public:
  explicit VidCreateObjectBrush(VideoEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  void OnPicked(const std::string& name) override;
};

// The keyframes of an object picked by name copied onto this one.
class VidCloneTimelineBrush : public VidObjectBrush {
 public:
  VidCloneTimelineBrush(VideoEditor& owner, VidObjBase* object);
  void OnPicked(const std::string& name) override;
};

class VidSetKeyframeBrush : public VidObjectBrush {
 public:
  static constexpr const char* kObjectHelp =
      "Setup Keyframe\nUP/DOWN: Rotate object\nI : Assign a sprite/animation/particle set\nC: Assign a color\nF: "
      "Create a keyframe\nA: Toggle additive on/off\nM: Toggle masking on/off \nL: Toggle Spline-following on/off "
      "\nQ: Load Sound FX from file\nT: Clone a timeline (hold shift to avoid cloning object position)\nhold SHIFT "
      "for resize\nhold CTRL to position (+A to move all nodes)\n";
  static constexpr const char* kNoObjectHelp =
      "Select an Object using the LMB. Note that bipeds can't be rotated.\n";

  VidSetKeyframeBrush(VideoEditor& owner, VidObjBase* object);
  ~VidSetKeyframeBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnUpDown(int32_t step) override;
  bool OnKey(int32_t key) override;
  void OnDrag(const math::Vec2& delta) override;
  void OnPicked(const std::string& name) override;

 private:
  bool movingAll_ = false;
  std::vector<math::Vec2> savedPositions_;
  math::Vec2 savedMouse_;
};

class VidSetColorBrush : public editor::ColorPickerBrush {
 public:
  VidSetColorBrush(VideoEditor& owner, VidObjBase* object);
  bool OnKey(int32_t key) override;
  void OnColorPicked(float r, float g, float b, float a) override;
  void OnColorChanged(float r, float g, float b, float a) override;

 private:
  VideoEditor& owner_;
  VidObjBase* object_;
};

}  // namespace cutscene

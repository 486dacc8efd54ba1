#pragma once
// The developer's editor of well levels inside the running game. A playable
// well mixes in EditableWell to take editor input: F1 opens and closes a
// WellEditor on it. The editor stamps blocks and decorations with brushes,
// copies the one under a click, erases with the right button, keeps a ring
// of its last ten actions, and prints its help and the level's file name.
// Loading, saving, the background and the lists of block kinds and images
// belong to the framework's editors, which derive from it.
//
// The well's classes stand alone: they are not on the editor shell.

#include <array>
#include <cstdint>
#include <string>

#include "core/vec.h"
#include "puzzle/base_well.h"
#include "ui/ui_sprite.h"

namespace well {

class BaseBlock;
class BaseDecoration;
class WellEditor;

class EditableWell {
 public:
  static constexpr int32_t kToggleKey = 112;  // F1

  EditableWell() = default;
  virtual ~EditableWell();
  EditableWell(const EditableWell&) = delete;
  EditableWell& operator=(const EditableWell&) = delete;

  virtual void SetEditorBackground(const std::string& image);
  virtual void OnMouseHeld(int32_t button, const math::Vec2& position);
  virtual void OnMouseUp(int32_t button, const math::Vec2& position);
  virtual void OnMouseWheel(int32_t delta, const math::Vec2& position);
  virtual void OnMouseDown(int32_t button, const math::Vec2& position);
  virtual void OnMouseMove(const math::Vec2& position);
  // F1 opens the editor, or closes the open one; other keys go to it.
  virtual void OnKey(int32_t key);

  virtual void SetEditing(bool open) = 0;
  virtual BaseWell* GetWell() = 0;
  virtual BaseDecoration* CreateDecoration(const std::string& image) = 0;
  virtual BaseDecoration* FindDecorationAt(const math::Vec2& position) = 0;
  virtual void RemoveDecoration(BaseDecoration* decoration) = 0;
  virtual BaseBlock* CreateBrushBlock(const std::string& kind) = 0;
  virtual std::string GetFileName() = 0;

  void TickEditor(float dt);
  void RenderEditor();
  void RenderEditorBackground();

  // Owned.
  WellEditor* editor = nullptr;
  ui::UISprite editorBackground;
};

class WellBrush {
 public:
  explicit WellBrush(WellEditor* owner) : editor(owner) {}
  virtual ~WellBrush() = default;
  WellBrush(const WellBrush&) = delete;
  WellBrush& operator=(const WellBrush&) = delete;

  virtual void Tick(float /*dt*/) {}
  virtual void Render() {}
  virtual void Discard() = 0;
  virtual void Move(const math::Vec2& position) = 0;
  virtual void Place() = 0;
  virtual void Rotate(int32_t delta) = 0;
  virtual void SetLayer(int32_t layer) = 0;
  virtual void Show() {}
  virtual void Hide() {}
  virtual void OnCtrl() {}
  virtual void OnHorizontal(int32_t /*step*/) {}
  virtual void OnVertical(int32_t /*step*/) {}

  WellEditor* editor;
  math::Vec2 position;
  // The block kind or decoration image it stamps.
  std::string name;
  // The kind text the editor attaches.
  std::string kind;
  bool active = true;
};

class DecalBrush : public WellBrush {
 public:
  DecalBrush(WellEditor* owner, const std::string& image, const math::Vec2& at, int32_t layer);
  ~DecalBrush() override;
  void Discard() override;
  void Move(const math::Vec2& position) override;
  void Place() override;
  void Rotate(int32_t delta) override;
  void SetLayer(int32_t layer) override;
  void Show() override;
  void Hide() override;

  // On the well, not owned: the well deletes it when removed.
  BaseDecoration* preview = nullptr;
  int32_t rotation = 0;

 private:
  void MakePreview();
  // The brush's rotation into the preview and its sprite.
  void Turn();
  int32_t layer_;
};

class BlockBrush : public WellBrush {
 public:
  BlockBrush(WellEditor* owner, const std::string& kindName, const math::Vec2& at);
  ~BlockBrush() override;
  void Tick(float dt) override;
  void Render() override;
  void Discard() override;
  void Move(const math::Vec2& position) override;
  void Place() override;
  void Rotate(int32_t /*delta*/) override {}
  void SetLayer(int32_t /*layer*/) override {}

  // Owned until placed.
  BaseBlock* preview = nullptr;
};

class WellEditor {
 public:
  static constexpr int32_t kLogSize = 10;
  static constexpr int32_t kLeftButton = 0;
  static constexpr int32_t kRightButton = 1;
  // The "/" key as the key layer reports it, and the code the help names.
  static constexpr int32_t kSlashKey = 191;
  static constexpr int32_t kSlashKeyAlt = 47;
  static const char* const kDefaultHelp;

  explicit WellEditor(EditableWell* well);
  virtual ~WellEditor();
  WellEditor(const WellEditor&) = delete;
  WellEditor& operator=(const WellEditor&) = delete;

  virtual void DropBrush();
  virtual void Tick(float dt);
  virtual void Render();
  virtual void OnMouseHeld(int32_t button, const math::Vec2& position);
  virtual void OnMouseUp(int32_t button, const math::Vec2& position);
  virtual void OnMouseWheel(int32_t delta, const math::Vec2& position);
  virtual void OnMouseDown(int32_t button, const math::Vec2& position);
  virtual void OnMouseMove(const math::Vec2& position);
  virtual void OnKey(int32_t key);
  virtual void SelectDecalBrush(const std::string& image, const std::string& kind);
  virtual void SelectBlockBrush(const std::string& kindName, const std::string& kind);
  virtual void EditBackground() = 0;
  virtual void EditDecals() = 0;
  virtual void EditBlocks() = 0;
  virtual void Save(bool ctrl) = 0;
  virtual void LoadLevel() = 0;
  virtual void Exit() = 0;
  virtual void ClearAll() = 0;
  virtual void LoadNeighbour(bool next) = 0;
  virtual bool OnPlaceMiss(const math::Vec2& /*position*/, bool /*final*/) { return false; }
  virtual bool OnEraseMiss(const math::Vec2& /*position*/, bool /*final*/) { return false; }
  virtual void RenderHelp();
  virtual void RenderLog();
  virtual void RenderFileName();
  virtual void RenderCross();
  virtual void AfterLeftClick() {}

  void Log(const std::string& text);
  // The nine entries after the next index, oldest first ("." for an empty
  // one), then the prompt with the layer and the mode.
  std::string LogText() const;
  std::string FileNameText() const;
  BaseWell* GetWell() const { return edited ? edited->GetWell() : nullptr; }

  EditableWell* edited;
  WellBrush* brush = nullptr;
  int32_t copyMode = 0;
  std::string helpText;
  std::string extraHelp;
  std::string lastBlockKind;
  std::string lastDecalKind;
  math::Vec2 helpPosition{0.05f, 0.05f};
  math::Vec2 logPosition{0.05f, 0.5f};
  int32_t brushLayer = 3;
  int32_t lastColumn = -1;
  int32_t lastRow = -1;
  bool paintMode = true;
  std::array<std::string, kLogSize> messages;
  int32_t nextMessage = 0;

 private:
  // Whether the cell under the position is not the last one (it then is).
  bool EnterCell(const math::Vec2& position);
  void Erase(const math::Vec2& position, bool logged);
  void MoveBrush(const math::Vec2& position);
  math::Vec2 pointer_;
};

}  // namespace well

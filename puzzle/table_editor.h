#pragma once
// The developer's editor of table-top boards: an editor shell on the board
// with three brushes. The tile brush stamps tiles into a layer (a red
// preview follows the pointer), the decoration brush stamps pictures, and
// the transient brush lays background decals by dragging a start and a
// direction. The framework's card-table editor derives from it and offers
// the pickers that choose the brushes.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "ui/ui_sprite.h"

namespace tabletop {

class TableBase;
class TableDeco;
class TableTile;

class TableEditor : public editor::EditorMain {
 public:
  explicit TableEditor(TableBase* board);

  // With a brush, it follows the pointer; a held button paints on.
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;

  void SelectDecoBrush(const std::string& image);
  void SelectTransientBrush(const std::string& image);
  void SelectTileBrush(const std::string& kindName, int32_t value);
  void HideBrush();
  void ShowBrush();

  TableBase* GetBoard() const { return board_; }
  bool IsTileMode() const { return tileMode_; }

 private:
  TableBase* board_;
  bool tileMode_ = false;
};

class TableEditorBrush : public editor::EditorBrush {
 public:
  TableEditorBrush(TableEditor& owner, const std::string& stamp, int32_t startLayer);

  void OnPress() override { Place(); }
  void OnLeftRight(int32_t step) override { ChangeLayer(step); }
  virtual void SetPointer(const math::Vec2& position) { pointer = position; }
  // "Layer : %i\nTop : %i\n\n": the brush's layer and the layer of the tile
  // under the pointer (0 for none).
  virtual void UpdateHelp();
  virtual void Place() = 0;
  virtual void ChangeLayer(int32_t /*delta*/) {}
  virtual void Hide() {}
  virtual void Show() {}

  TableBase* Board() const { return board_; }

  math::Vec2 pointer{0.0f, 0.0f};
  int32_t layer;

 protected:
  TableBase* board_;
};

class TileBrush : public TableEditorBrush {
 public:
  static constexpr uint32_t kPreviewTint = 0xFFFF0000u;
  static constexpr uint32_t kPlacedTint = 0xFFFFFFFFu;

  TileBrush(TableEditor& owner, const std::string& kindName, int32_t tileValue);
  ~TileBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Place() override;
  void OnLeftRight(int32_t step) override;
  void ChangeLayer(int32_t delta) override;
  void Hide() override;
  void Show() override;
  bool OnRightClick(const math::Vec2& point) override;

  // Owned: on the board only while shown.
  TableTile* preview = nullptr;
  int32_t value;

 private:
  // The preview at the cell under the pointer, in the brush's layer.
  void PutPreview(uint32_t tint);
};

class DecoBrush : public TableEditorBrush {
 public:
  static constexpr int32_t kMaxLayer = 100;
  DecoBrush(TableEditor& owner, const std::string& image);
  ~DecoBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Place() override;
  void OnLeftRight(int32_t step) override;
  void ChangeLayer(int32_t delta) override;
  void Hide() override;
  void Show() override;
  bool OnRightClick(const math::Vec2& point) override;

  TableDeco* preview = nullptr;

 private:
  TableDeco* MakeDeco() const;
};

class TableTransientBrush : public TableEditorBrush {
 public:
  static constexpr int32_t kMaxLayer = 100;
  // A pointer this close to the start snaps to it.
  static constexpr float kSnap = 0.00125f;
  static constexpr uint32_t kLineColour = 0xFFFFFF00u;
  static constexpr int32_t kAxisNone = 0;
  static constexpr int32_t kAxisVertical = 1;
  static constexpr int32_t kAxisHorizontal = 2;

  TableTransientBrush(TableEditor& owner, const std::string& image);
  ~TableTransientBrush() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Place() override;
  void ChangeLayer(int32_t delta) override;
  bool OnRightClick(const math::Vec2& point) override;
  void SetPointer(const math::Vec2& position) override;

  ui::UISprite preview;
  math::Vec2 start{0.0f, 0.0f};
  int32_t axisLock = kAxisNone;
  bool dragging = false;

 private:
  math::Vec2 PreviewSize() const;
};

}  // namespace tabletop

#pragma once
// The border drawn around the playable cells of a well: each border cell
// takes up to four of seventeen part pictures, chosen from which of its
// eight neighbours are playable. The derived border says which cells carry
// border (IsBorderCell) and which are playable (IsOpenCell); the pictures
// are named base name + "_" + the part's suffix.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/ui_sprite.h"
#include "ui/widgets/ui_objedge_queue.h"

namespace well {

class BaseWell;

class WellBorder {
 public:
  // Part numbers 1 to 17; 0 is no part.
  static constexpr int32_t kPartCount = 17;
  static constexpr int32_t kMaxPartsPerCell = 4;

  // Neighbour bits: the eight neighbours from the top-left, row by row.
  static constexpr uint8_t kTopLeft = 1 << 0;
  static constexpr uint8_t kTop = 1 << 1;
  static constexpr uint8_t kTopRight = 1 << 2;
  static constexpr uint8_t kLeft = 1 << 3;
  static constexpr uint8_t kRight = 1 << 4;
  static constexpr uint8_t kBottomLeft = 1 << 5;
  static constexpr uint8_t kBottom = 1 << 6;
  static constexpr uint8_t kBottomRight = 1 << 7;

  struct CellRecord {
    uint8_t mask = 0;
    int32_t parts[kMaxPartsPerCell] = {0, 0, 0, 0};
  };

  // Takes the well's grid size as it is now and loads the part pictures.
  WellBorder(BaseWell* owner, const std::string& baseName, int32_t ownerValue);
  virtual ~WellBorder() = default;
  WellBorder(const WellBorder&) = delete;
  WellBorder& operator=(const WellBorder&) = delete;

  // The cell's mask, and its parts when the mask is not 0 (a cell whose
  // mask becomes 0 keeps parts it never draws).
  virtual void UpdateCell(int32_t column, int32_t row);
  // Every part of every border cell that touches the screen.
  virtual void Render();
  virtual void LoadParts();
  virtual bool IsBorderCell(int32_t column, int32_t row) = 0;
  // Asked of cells outside the grid too, at its edges.
  virtual bool IsOpenCell(int32_t column, int32_t row) = 0;
  // The picture suffix of a part number; "none" for any other number.
  virtual std::string PartName(int32_t number) const;

  void UpdateAllCells();
  // Up to four part numbers for a neighbour mask, the rest 0.
  static void PartsFromMask(uint8_t mask, int32_t parts[kMaxPartsPerCell]);
  const CellRecord* GetCell(int32_t column, int32_t row) const;
  const ui::UISprite& GetPart(int32_t number) const { return parts[number]; }

  BaseWell* well;
  int32_t ownerValue;
  std::string baseName;
  int32_t columns;
  int32_t rows;

 protected:
  std::unique_ptr<ui::UIObjEdgeQueue> queue;
  // By part number; 0 is not used.
  ui::UISprite parts[kPartCount + 1];
  std::vector<CellRecord> cells;
};

}  // namespace well

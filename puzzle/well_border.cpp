/*
 * Draws the edge around a well's playable cells by giving a border cell up to four pictures.
 * UpdateCell asks the derived class about the cell and its neighbours, packs the answers into a
 * mask and lets PartsFromMask pick the pictures; Render only reads the stored records. Nothing is
 * drawn until UpdateCell or UpdateAllCells has run, and a change to one cell also calls for
 * updating its eight neighbours, whose masks depend on it.
 */
#include "puzzle/well_border.h"

#include "puzzle/base_well.h"

namespace well {

namespace {

constexpr const char* kPartNames[WellBorder::kPartCount + 1] = {
    "none",      "l",         "r",         "t",         "b",       "corner_tl", "corner_tr", "corner_bl", "corner_br",
    "u_l",       "u_r",       "u_t",       "u_b",       "edge_tl", "edge_tr",   "edge_bl",   "edge_br",   "closed"};

enum Part : int32_t {
  kL = 1, kR, kT, kB, kCornerTL, kCornerTR, kCornerBL, kCornerBR,
  kUL, kUR, kUT, kUB, kEdgeTL, kEdgeTR, kEdgeBL, kEdgeBR, kClosed
};

// The main pieces by the open orthogonal neighbours: top 1, left 2,
// right 4, bottom 8.
constexpr int32_t kMainPieces[16][2] = {
    {0, 0},           {kT, 0},         {kL, 0},         {kCornerTL, 0},  // -, T, L, TL
    {kR, 0},          {kCornerTR, 0},  {kL, kR},        {kUB, 0},        // R, TR, LR, TLR
    {kB, 0},          {kT, kB},        {kCornerBL, 0},  {kUR, 0},        // B, TB, LB, TLB
    {kCornerBR, 0},   {kUL, 0},        {kUT, 0},        {kClosed, 0}};   // RB, TRB, LRB, all

}  // namespace

WellBorder::WellBorder(BaseWell* owner, const std::string& name, int32_t value)
    : well(owner),
      ownerValue(value),
      baseName(name),
      columns(owner->columns > 0 ? owner->columns : 0),
      rows(owner->rows > 0 ? owner->rows : 0),
      queue(std::make_unique<ui::UIObjEdgeQueue>()),
      cells(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
  // Inside a constructor this virtual call reaches WellBorder's own LoadParts, and from there its
  // own PartName; overrides in a derived class take no part.
  LoadParts();
}

std::string WellBorder::PartName(int32_t number) const {
  return number >= 1 && number <= kPartCount ? kPartNames[number] : "none";
}

void WellBorder::LoadParts() {
  for (int32_t n = 1; n <= kPartCount; ++n) {
    parts[n].Load(baseName + "_" + PartName(n), {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    // The size is copied, so a later change of the well's cell size needs another LoadParts.
    parts[n].size = well->cellSize;
  }
}

const WellBorder::CellRecord* WellBorder::GetCell(int32_t column, int32_t row) const {
  if (column < 0 || column >= columns || row < 0 || row >= rows) return nullptr;
  return &cells[static_cast<size_t>(column + row * columns)];
}

void WellBorder::PartsFromMask(uint8_t mask, int32_t out[kMaxPartsPerCell]) {
  for (int32_t i = 0; i < kMaxPartsPerCell; ++i) out[i] = 0;
  const bool t = mask & kTop, l = mask & kLeft, r = mask & kRight, b = mask & kBottom;
  int32_t n = 0;
  // With top, left and right open the index is 1 + 2 + 4 = 7, which is kUB, named for the one
  // closed side.
  for (int32_t part : kMainPieces[(t ? 1 : 0) | (l ? 2 : 0) | (r ? 4 : 0) | (b ? 8 : 0)])
    if (part) out[n++] = part;
  // A diagonal counts only when both sides next to it are closed: mask 7 (top-left, top,
  // top-right) gives kT alone. This also keeps n within four, as a main piece leaves at most two
  // corners.
  const bool tl = (mask & kTopLeft) && !t && !l;
  const bool tr = (mask & kTopRight) && !t && !r;
  const bool bl = (mask & kBottomLeft) && !b && !l;
  const bool br = (mask & kBottomRight) && !b && !r;
  if (n == 0 && !tl && tr && bl && br) {
    // The one cell whose edges come in another order.
    out[0] = kEdgeTR;
    out[1] = kEdgeBR;
    out[2] = kEdgeBL;
    return;
  }
  if (tl) out[n++] = kEdgeTL;
  if (tr) out[n++] = kEdgeTR;
  if (bl) out[n++] = kEdgeBL;
  if (br) out[n++] = kEdgeBR;
}

void WellBorder::UpdateCell(int32_t column, int32_t row) {
  if (column < 0 || column >= columns || row < 0 || row >= rows) return;
  CellRecord& cell = cells[static_cast<size_t>(column + row * columns)];
  uint8_t mask = 0;
  if (IsBorderCell(column, row)) {
    static constexpr int32_t kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                  {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    // Bit k belongs to entry k, so the table must keep the order of the neighbour constants: entry
    // 3 is {-1, 0}, and 1 << 3 is kLeft.
    for (int32_t k = 0; k < 8; ++k)
      if (IsOpenCell(column + kNeighbours[k][0], row + kNeighbours[k][1])) mask = static_cast<uint8_t>(mask | 1 << k);
  }
  cell.mask = mask;
  if (mask) PartsFromMask(mask, cell.parts);
}

void WellBorder::UpdateAllCells() {
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) UpdateCell(c, r);
}

void WellBorder::Render() {
  const math::Vec2 cell = well->cellSize;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const CellRecord& record = cells[static_cast<size_t>(c + r * columns)];
      if (!record.mask) continue;
      const math::Vec2 p = well->CellToPixel(c, r);
      // Only cells that touch the screen.
      if (p.x < -cell.x || p.x > 1.0f || p.y < -cell.y || p.y > 1.0f) continue;
      for (int32_t part : record.parts) {
        // PartsFromMask fills from the front, so the first 0 ends the list.
        if (!part) break;
        queue->AddAt(&parts[part], p);
      }
    }
  }
  queue->Flush({0.0f, 0.0f}, 1.0f, false);
}

}  // namespace well

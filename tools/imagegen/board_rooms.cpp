// The room of the hall table's chess problem and its pictures:
//   rooms/mg_chess_problem   the 5 x 5 board of cells 90 pixels wide on its
//                            frame ("chess_board"), and its three figures:
//                            the knight and the king the player moves and
//                            the rook statue that never moves
//   ui/chess_cell.png        the glow laid on the cells a held figure may
//                            reach and on the hint's cells
// The figures stand on their first cells; the minigame reads the cells
// from where the figures stand (a figure's foot marks its cell).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "picture.h"
#include "picture_file.h"

namespace imagegen {

namespace board_art {

constexpr int kCell = 90;
constexpr int kBoardX = 458;
constexpr int kBoardY = 159;
constexpr int kCells = 5;
constexpr uint32_t kLight = 0xFFE8D8B0u;
constexpr uint32_t kDarkSquare = 0xFF7A5230u;
constexpr uint32_t kFrame = 0xFF4A2E18u;
constexpr uint32_t kIvory = 0xFFF4EEDCu;
constexpr uint32_t kEbony = 0xFF2A2A32u;
constexpr uint32_t kStone = 0xFF8C8C84u;

Picture Board() {
  Picture p(kCell * kCells, kCell * kCells);
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x)
      p.Rect(x * kCell, y * kCell, (x + 1) * kCell, (y + 1) * kCell, (x + y) % 2 == 0 ? kLight : kDarkSquare);
  return p;
}

// The table's frame round the board.
Picture Frame() {
  Picture p(kCell * kCells + 60, kCell * kCells + 60);
  p.Rect(0, 0, static_cast<int>(p.Width()), static_cast<int>(p.Height()), kFrame);
  p.Frame(6, 6, static_cast<int>(p.Width()) - 6, static_cast<int>(p.Height()) - 6, 3, 0xFFB08850u);
  return p;
}

// A figure on a round foot that fills the lower part of a cell.
void Foot(Picture& p, uint32_t c) {
  p.Ellipse(45.0f, 78.0f, 30.0f, 9.0f, c);
  p.Rect(25, 64, 65, 78, c);
}

Picture Knight() {
  Picture p(kCell, kCell);
  Foot(p, kEbony);
  // The horse's neck and head turned to the left.
  p.Triangle(28.0f, 66.0f, 62.0f, 66.0f, 50.0f, 20.0f, kEbony);
  p.Ellipse(38.0f, 28.0f, 18.0f, 10.0f, kEbony);
  p.Triangle(46.0f, 14.0f, 54.0f, 24.0f, 44.0f, 24.0f, kEbony);
  p.Disc(36.0f, 26.0f, 2.5f, 0xFFF2C14Eu);
  return p;
}

Picture King() {
  Picture p(kCell, kCell);
  Foot(p, kIvory);
  p.Triangle(30.0f, 66.0f, 60.0f, 66.0f, 45.0f, 26.0f, kIvory);
  p.Disc(45.0f, 26.0f, 10.0f, kIvory);
  // The cross on the crown.
  p.Rect(42, 4, 48, 18, 0xFFF2C14Eu);
  p.Rect(37, 8, 53, 13, 0xFFF2C14Eu);
  return p;
}

Picture RookStatue() {
  Picture p(kCell, kCell);
  Foot(p, kStone);
  p.Rect(30, 24, 60, 66, kStone);
  p.Rect(26, 14, 64, 26, kStone);
  for (int i = 0; i < 3; ++i) p.Rect(27 + i * 14, 6, 35 + i * 14, 14, kStone);
  p.Rect(33, 34, 57, 36, 0xFF6A6A64u);
  p.Rect(33, 48, 57, 50, 0xFF6A6A64u);
  return p;
}

// A soft square of light, drawn stretched over one cell: its size is a
// power of two so that the whole texture is the picture.
Picture CellGlow() {
  Picture p(128, 128);
  p.Rect(0, 0, 128, 128, 0x5CF2E2A0u);
  p.Frame(0, 0, 128, 128, 8, 0xC0F2C14Eu);
  return p;
}

std::string Layer(const std::string& name, const std::string& image, int x, int y, const Picture& p, int layer) {
  return "  { Name = \"" + name + "\", Image = \"" + image + "\", X = " + std::to_string(x) +
         ", Y = " + std::to_string(y) + ", Width = " + std::to_string(p.Width()) +
         ", Height = " + std::to_string(p.Height()) + ", ImageWidth = " + std::to_string(p.ImageWidth()) +
         ", ImageHeight = " + std::to_string(p.ImageHeight()) + ", LayerID = " + std::to_string(layer) + " },\n";
}

bool WriteChessRoom(const std::filesystem::path& data) {
  const std::string name = "mg_chess_problem";
  const std::filesystem::path folder = data / "rooms" / name;
  std::filesystem::create_directories(folder);
  const Picture frame = Frame(), board = Board(), knight = Knight(), king = King(), rook = RookStatue();
  if (!frame.Save(folder / "frame.png") || !board.Save(folder / "board.png") || !knight.Save(folder / "knight.png") ||
      !king.Save(folder / "king.png") || !rook.Save(folder / "rook_statue.png") ||
      !CellGlow().Save(data / "ui" / "chess_cell.png"))
    return false;
  const auto cellX = [](int x) { return kBoardX + x * kCell; };
  const auto cellY = [](int y) { return kBoardY + y * kCell; };
  std::ofstream out(data / "rooms" / (name + ".lua"));
  out << "-- The " << name << "'s scene, written by tools/imagegen with its pictures:\n"
      << "-- the hall table's board of 5 x 5 cells, the knight on the top left\n"
      << "-- cell, the king on the top right one and the rook statue in the middle.\n";
  out << "Info = { Width = 1366, Height = 768 }\n\nLayers = {\n";
  out << Layer("#" + name + "_frame", name + "/frame.png", kBoardX - 30, kBoardY - 30, frame, 30);
  out << Layer("chess_board", name + "/board.png", kBoardX, kBoardY, board, 20);
  out << Layer("chess_knight", name + "/knight.png", cellX(0), cellY(0), knight, 10);
  out << Layer("chess_king", name + "/king.png", cellX(4), cellY(0), king, 10);
  out << Layer("chess_rook_statue", name + "/rook_statue.png", cellX(2), cellY(2), rook, 10);
  out << "}\n";
  return static_cast<bool>(out);
}

}  // namespace board_art

bool WriteBoardRooms(const std::filesystem::path& data) { return board_art::WriteChessRoom(data); }

}  // namespace imagegen

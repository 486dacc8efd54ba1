#pragma once
// Minimal stand-in of the in-game editor of a puzzle board: it knows its
// board and ticks and draws through the editor shell's stand-in. Its brushes
// (creating objects, paths and volumes, assigning volumes, pivots, angles
// and pictures) and its save and load keys come with the editor framework.
// While one is open on a board, the board ignores the mouse and its objects
// stand still.

#include "editor/editor_main.h"

namespace puzzle {

class Puzzle;

class PuzzleEditor : public editor::EditorMain {
 public:
  // parent: the editor this one runs inside, or null.
  PuzzleEditor(editor::EditorMain* parent, Puzzle* board) : parent_(parent), board_(board) {}

  Puzzle* GetBoard() const { return board_; }
  editor::EditorMain* GetParent() const { return parent_; }

 private:
  editor::EditorMain* parent_;
  Puzzle* board_;
};

}  // namespace puzzle

#pragma once
// A puzzle board on the recording renderer at 800 x 600, in a fresh working
// folder holding a few plain pictures of known sizes, with the mouse hub
// driven by the test as a player would: the pointer moves, the left button
// goes down and up, and the board hears each press and release the way its
// owner forwards them.

#include <gtest/gtest.h>

#include <string>

#include "anim/anim_fixture.h"
#include "app/input_mouse.h"
#include "gfx/gfx_fixture.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_kinds.h"
#include "puzzle/puzzle_visual.h"

namespace puzzle_test {

using anim_test::ExpectVec;
using anim_test::PngBytes;
using anim_test::ReadFile;
using anim_test::WriteFile;

// At 800 x 600: "a.png" is 64 x 64 pixels, (0.08, 0.10667) of the screen;
// "b.png" 32 x 32, (0.04, 0.05333); "hole.png" 64 x 64 with a clear middle.
constexpr float kAW = 64.0f / 800.0f;
constexpr float kAH = 64.0f / 600.0f;

// One frame's time.
constexpr float kFrame = 1.0f / 60.0f;

// A hollow square: opaque at most 8 pixels from its edge.
inline std::string HollowPng() {
  std::vector<uint32_t> pixels(64 * 64, 0xFFFFFFFFu);
  for (uint32_t y = 8; y < 56; ++y)
    for (uint32_t x = 8; x < 56; ++x) pixels[y * 64 + x] = 0;
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), 64, 64, 64 * 4, true, &png);
  return std::string(png.begin(), png.end());
}

class PuzzleTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    input::Mouse::Instance().ResetState();
    WriteFile("a.png", PngBytes(64, 64, 0xFFFF0000u));
    WriteFile("b.png", PngBytes(32, 32, 0xFF00FF00u));
    WriteFile("hole.png", HollowPng());
  }
  void TearDown() override {
    // The pictures and masks belong to the renderer that goes next.
    board_.Clear();
    input::Mouse::Instance().ResetState();
    RendererTest::TearDown();
  }

  // A board read from Lua text written to the file.
  bool LoadText(puzzle::Puzzle& board, const std::string& text, const std::string& file = "board.lua") {
    WriteFile(file, text);
    return board.Load(file);
  }

  // The player's hand, in screen units. A press moves there, puts the
  // button down and tells the board; a release lets go and tells it.
  static void MoveTo(const math::Vec2& p) { input::Mouse::Instance().OnMove(p); }
  static void Press(puzzle::Puzzle& board, const math::Vec2& p) {
    MoveTo(p);
    input::Mouse::Instance().OnButtonDown(0);
    board.OnMouseDown(0, p);
  }
  static void Release(puzzle::Puzzle& board) {
    input::Mouse::Instance().OnButtonUp(0, 0);
    board.OnMouseUp(0, input::Mouse::Instance().GetPosition(0));
  }
  static void Run(puzzle::Puzzle& board, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) board.Tick(dt);
  }
  // Drags from a to b in even steps, one frame each, and lets go.
  static void Drag(puzzle::Puzzle& board, const math::Vec2& a, const math::Vec2& b, int steps = 10) {
    Press(board, a);
    board.Tick(kFrame);
    for (int i = 1; i <= steps; ++i) {
      MoveTo(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
      board.Tick(kFrame);
    }
    Release(board);
    board.Tick(kFrame);
  }

  gfx_test::WorkingFolder folder_;
  puzzle::Puzzle board_;
};

// A made object of the kind with a sprite visual showing the picture.
template <class Kind>
Kind* MakeObject(puzzle::Puzzle& board, const char* kind, const math::Vec2& pos, const char* picture = "a.png") {
  auto* object = static_cast<Kind*>(puzzle::PuzzleObjFactory::Instance().Create(kind, &board));
  object->SetPosition(pos);
  object->SetVisual("sprite");
  object->SetVisualImage(0, picture);
  object->AssignNewId();
  board.objects.Add(object);
  return object;
}

// A volume of one box on the board.
inline puzzle::PuzzleVolume* MakeVolume(puzzle::Puzzle& board, const math::Vec2& min, const math::Vec2& max) {
  auto* volume = new puzzle::PuzzleVolume(&board);
  volume->AddBox(min, max);
  volume->AssignNewId();
  board.volumes.Add(volume);
  return volume;
}

}  // namespace puzzle_test

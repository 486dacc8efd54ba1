#pragma once
// A table-top board on the recording renderer at 800 x 600, in a fresh
// working folder holding a tile's three pictures, with a tile kind and a
// board of the test's own: tiles of the kind "card" show the pictures,
// "blank" tiles show nothing, "nothing" is not made. Tiles and decorations
// note what they draw in one shared list, in drawing order, and count the
// tiles deleted; a sound back end that never opens a device records what
// the deal plays.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "audio/bass_audio.h"
#include "puzzle/table_base.h"

namespace table_test {

using anim_test::ExpectVec;
using anim_test::PngBytes;
using anim_test::ReadFile;
using anim_test::WriteFile;

// What was drawn, in order, by everything of one test.
inline std::vector<std::string>& Drawn() {
  static std::vector<std::string> drawn;
  return drawn;
}

class TestTile : public tabletop::TableTile {
 public:
  TestTile(const std::string& kind, int32_t tileValue) : TableTile(kind, tileValue) {
    if (kind == "card") {
      face.Load("face.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      leftEdge.Load("left.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      bottomEdge.Load("bottom.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    }
  }
  ~TestTile() override { ++deleted; }
  void RenderAt(const math::Vec2& position) override {
    Drawn().push_back("flying " + Label());
    TableTile::RenderAt(position);
  }
  void DrawFace() override {
    Drawn().push_back("face " + Label());
    TableTile::DrawFace();
  }
  void DrawLeftEdge() override {
    Drawn().push_back("left " + Label());
    TableTile::DrawLeftEdge();
  }
  void DrawBottomEdge() override {
    Drawn().push_back("bottom " + Label());
    TableTile::DrawBottomEdge();
  }
  std::string Label() const { return std::to_string(value); }

  static inline int deleted = 0;
};

class TestDeco : public tabletop::TableDeco {
 public:
  void RenderAt(const math::Vec2& at) override {
    Drawn().push_back("deco " + std::to_string(layer));
    TableDeco::RenderAt(at);
  }
};

class TestTable : public tabletop::TableBase {
 public:
  // Tiles 0.1 x 0.14 with edges 0.01 wide and 0.02 high, from (0.2, 0.1).
  TestTable() {
    tileSize = {0.1f, 0.14f};
    leftEdgeSize = {0.01f, 0.14f};
    bottomEdgeSize = {0.1f, 0.02f};
    origin = {0.2f, 0.1f};
  }
  tabletop::TableTile* CreateTile(const std::string& kind, int32_t tileValue) override {
    if (kind == "nothing") return nullptr;
    return new TestTile(kind, tileValue);
  }
  // A card of the value added to the layer at the step; null when refused
  // (and then deleted).
  TestTile* Add(int32_t value, int32_t layer, int32_t column, int32_t row) {
    auto* tile = new TestTile("card", value);
    if (AddTile(tile, layer, column, row)) return tile;
    delete tile;
    return nullptr;
  }
};

// Plays nothing: each sound gets the next channel, which stays active
// until the test ends it.
class RecordingAudio : public audio::BassAudio {
 public:
  RecordingAudio() { audio::Audio::SetInstance(this); }
  ~RecordingAudio() override { audio::Audio::SetInstance(nullptr); }
  audio::ChannelHandle PlaySound(const std::string& name, float volume) override {
    played.push_back(name);
    volumes.push_back(volume);
    active.push_back(true);
    return static_cast<audio::ChannelHandle>(active.size());
  }
  bool IsChannelActive(audio::ChannelHandle channel) override {
    return channel > 0 && channel <= active.size() && active[channel - 1];
  }
  void StopChannel(audio::ChannelHandle channel) override {
    if (IsChannelActive(channel)) {
      active[channel - 1] = false;
      stopped.push_back(channel);
    }
  }
  void EndAll() { active.assign(active.size(), false); }

  std::vector<std::string> played;
  std::vector<float> volumes;
  std::vector<bool> active;
  std::vector<audio::ChannelHandle> stopped;
};

class TableTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    WriteFile("face.png", PngBytes(16, 16, 0xFFF0F0E0u));
    WriteFile("left.png", PngBytes(4, 16, 0xFF806040u));
    WriteFile("bottom.png", PngBytes(16, 4, 0xFF604020u));
    WriteFile("felt.png", PngBytes(16, 16, 0xFF206030u));
    Drawn().clear();
    TestTile::deleted = 0;
  }
  void TearDown() override {
    // The pictures belong to the renderer that goes next.
    owned_.reset();
    Drawn().clear();
    RendererTest::TearDown();
  }

  gfx_test::WorkingFolder folder_;
  std::unique_ptr<TestTable> owned_ = std::make_unique<TestTable>();
  // The test's board.
  TestTable& board_ = *owned_;
};

}  // namespace table_test

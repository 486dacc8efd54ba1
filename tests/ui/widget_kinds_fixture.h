#pragma once
// What the tests of the widget kinds share: small images of known colours,
// the pixel rectangle of each draw on the recording device (800 x 600), a
// panel loaded from Lua text with its one child found by name, input fed
// through the UI manager's routing, and particle systems that the tests
// steer (capacities, spawns, and particles that die after a set time).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "ui/ui_manager.h"
#include "ui/ui_services.h"
#include "ui_core_fixture.h"

namespace ui_test {

// A draw's covered pixels: the vertices' extent with the half pixel the
// quads are drawn before the grid added back.
struct PixelRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
};

// A particle system whose groups the test sets up; each particle lives a
// set time. Its record of spawns outlives it.
struct FakeParticleLog {
  std::vector<math::Vec2> spawned;       // SpawnParticle points
  std::vector<math::Vec2> lineSpawns;    // SpawnAlongLine starts
  int updates = 0, renders = 0, released = 0;
};

class FakeParticles : public ui::UIParticles {
 public:
  FakeParticles(std::vector<int32_t> capacities, float life, FakeParticleLog* log)
      : capacities_(std::move(capacities)), ages_(capacities_.size()), life_(life), log_(log) {}
  ~FakeParticles() override { ++log_->released; }
  int32_t GetGroupCount() const override { return static_cast<int32_t>(capacities_.size()); }
  int32_t GetGroupCapacity(int32_t g) const override { return capacities_[static_cast<size_t>(g)]; }
  int32_t GetLiveCount(int32_t g) const override { return static_cast<int32_t>(ages_[static_cast<size_t>(g)].size()); }
  bool SpawnParticle(int32_t g, const math::Vec2& at) override {
    auto& group = ages_[static_cast<size_t>(g)];
    if (static_cast<int32_t>(group.size()) >= capacities_[static_cast<size_t>(g)]) return false;
    group.push_back(0.0f);
    log_->spawned.push_back(at);
    return true;
  }
  void SpawnAlongLine(const math::Vec2& from, const math::Vec2& /*to*/) override {
    log_->lineSpawns.push_back(from);
    for (size_t g = 0; g < ages_.size(); ++g)
      if (static_cast<int32_t>(ages_[g].size()) < capacities_[g]) ages_[g].push_back(0.0f);
  }
  void Update(float dt) override {
    ++log_->updates;
    for (auto& group : ages_) {
      for (float& age : group) age += dt;
      group.erase(std::remove_if(group.begin(), group.end(), [&](float a) { return a >= life_; }), group.end());
    }
  }
  void Render(const math::Vec2&, float) override { ++log_->renders; }

 private:
  std::vector<int32_t> capacities_;
  std::vector<std::vector<float>> ages_;
  float life_;
  FakeParticleLog* log_;
};

// The recording services of the UI tests, lending fake particle systems for
// the files the test names.
class ParticleServices : public RecordingServices {
 public:
  std::unique_ptr<ui::UIParticles> AcquireParticles(const std::string& file) override {
    files.push_back(file);
    if (file != particleFile) return nullptr;
    return std::make_unique<FakeParticles>(capacities, life, &log);
  }
  std::string particleFile = "fx/sparkle.p2d";
  std::vector<int32_t> capacities{8};
  float life = 1.0f;
  std::vector<std::string> files;
  FakeParticleLog log;
};

class WidgetKindTest : public UICoreTest {
 protected:
  static constexpr float kW = 800.0f;
  static constexpr float kH = 600.0f;

  PixelRect RectOf(const platform::gfx::RecordedDraw& d) {
    PixelRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (uint32_t i = 0; i < d.vertexCount; ++i) {
      const auto v = d.Vertex(i);
      r.left = std::min(r.left, v.x + 0.5f);
      r.top = std::min(r.top, v.y + 0.5f);
      r.right = std::max(r.right, v.x + 0.5f);
      r.bottom = std::max(r.bottom, v.y + 0.5f);
    }
    return r;
  }
  std::vector<PixelRect> DrawnRects() {
    std::vector<PixelRect> out;
    for (const auto& d : Draws()) out.push_back(RectOf(d));
    return out;
  }
  // Renders the widget alone and gives its draws' rectangles.
  std::vector<PixelRect> RenderRects(ui::UIWidget* w, bool force = false) {
    Device().ClearRecord();
    w->Render(force);
    return DrawnRects();
  }
  uint32_t AlphaOf(const platform::gfx::RecordedDraw& d) { return d.Vertex(0).color >> 24; }

  // A panel of the Lua text (the text of the table "Panel") under the file
  // name; the widget named is returned as the kind asked for.
  template <class T = ui::UIWidget>
  T* LoadOne(const std::string& panelText, const std::string& widget, const std::string& file = "ui/kinds.ui") {
    ui::UIWidget* panel = LoadPanelText(file, "Panel = " + panelText);
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    ui::UIWidget* w = panel->FindChild(widget);
    EXPECT_NE(w, nullptr) << widget;
    return dynamic_cast<T*>(w);
  }

  // Screen fractions of a point given in pixels.
  static math::Vec2 Px(float x, float y) { return {x / kW, y / kH}; }

  // The pointer through the UI manager's routing, as the hubs deliver it.
  void Press(const math::Vec2& p, int32_t button = 0) {
    UI().MouseMove(UI().pointerPos, p);
    UI().MouseDown(p, button);
  }
  void Release(const math::Vec2& p, int32_t button = 0) { UI().MouseUp(p, button); }
  void Click(const math::Vec2& p, int32_t button = 0) {
    Press(p, button);
    Release(p, button);
  }
};

}  // namespace ui_test

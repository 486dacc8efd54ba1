/*
 * Covers the screen, changes the game state and uncovers it again, using two objects of one kind:
 * an out half and an in half with its reversed flag set. TransitionManager makes the pair, ticks
 * the out half to its end, goes to the target state and then ticks the in half. Simple kinds draw
 * coloured quads from their progress, while swirl and xfade draw a picture of a state captured
 * into an image cache they own. The moment of capture matters: xfade takes it on construction,
 * when the old state is current, and swirl on its first tick. Drawing shares one scratch vertex
 * buffer, filled and drawn within a call.
 */
#include "gameflow/transition.h"

#include <cmath>
#include <cstdlib>

#include "app/console.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "gameflow/game_flow_manager.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "ui/ui_manager.h"
#include "vfx/vfx_vert_grid.h"

namespace gameflow {

namespace {

// Scales the default durations. Constructors read it, so a change affects only transitions made
// afterwards.
float gBaseTime = 1.0f;

// Gives 1024 for 800, 1024 for 1024 and 1 for 0. The stop at 0x80000000 keeps the shift from
// running out to zero and looping forever.
uint32_t NextPowerOfTwo(uint32_t n) {
  uint32_t p = 1;
  while (p < n && p < 0x80000000u) p <<= 1;
  return p;
}

void SetUIInput(bool on) {
  if (ui::UIManagerAlive) ui::UIManager::Instance().SetInputEnabled(on);
}

// One untextured quad over the whole screen.
void DrawScreenQuad(uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, colour, v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

// Creators return a bare new object; CreatePair takes ownership of it.
template <class T>
GameTransition* Make(const std::string& /*name*/) {
  return new T;
}
GameTransition* MakeSwirl(const std::string& /*name*/) { return new GameTransitionSwirl(false); }
GameTransition* MakeSwirlAll(const std::string& /*name*/) { return new GameTransitionSwirl(true); }

}  // namespace

// ---------------------------------------------------------------- base

float GameTransition::GetBaseTime() { return gBaseTime; }
void GameTransition::SetBaseTime(float seconds) { gBaseTime = seconds; }

GameTransition::GameTransition() : phase(0.8f * gBaseTime, 0.8f * gBaseTime) {}

GameTransition::~GameTransition() = default;

// Runs the phase and then the hold, both scaled by speed. A counter counts as over only below
// zero, so one that lands exactly on zero needs another tick. In the tick that ends the phase the
// hold is given the whole step, not just the remainder.
void GameTransition::Tick(float dt) {
  // A negative hold marks a transition already over, so further ticks cannot run the command or
  // the callback twice.
  if (hold.remaining < 0.0f) return;
  phase.Tick(speed * dt);
  if (phase.remaining >= 0.0f) return;
  hold.Tick(speed * dt);
  if (hold.remaining >= 0.0f) return;
  if (!command.empty()) console::Console::Instance().Execute(command);
  if (endCallback) endCallback(this);
}

// Reads as the covered share of the screen: at a raw 0.25 the out half gives 0.25 and the in half
// 0.75, so the pair rises to 1 and falls back.
float GameTransition::GetProgress() const {
  const float p = phase.GetProgress();
  return reversed ? 1.0f - p : p;
}

// Packs alpha, red, green and blue from the top byte down: 255, 255, 128, 0 gives 0xFFFF8000.
uint32_t GameTransition::Colour(uint8_t alpha) const {
  return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
         blue;
}

// ---------------------------------------------------------------- kinds drawn in quads

void GameTransitionGridBase::RenderOverlay() {
  lastVertices = 0;
  lastDraws = 0;
  Graphics* g = Graphics::Instance();
  if (!g) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // Each cell reaches one pixel into its neighbours, so no seam shows.
  const math::Vec2 size(1.0f / kColumns + m.inverseWidth, 1.0f / kRows + m.inverseHeight);
  const uint32_t colour = Colour(255);
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  int32_t n = 0;
  for (int32_t j = 0; j < kRows; ++j)
    for (int32_t i = 0; i < kColumns; ++i) {
      if (!IsCellCovered(i, j)) continue;
      n += BuildScreenQuad({static_cast<float>(i) / kColumns, static_cast<float>(j) / kRows}, size, {0.0f, 0.0f},
                           {1.0f, 1.0f}, colour, v + n);
      // The check comes after a whole quad is added, so the buffer needs room for slightly more
      // than the batch size when that is no multiple of a quad. After a draw it is filled from the
      // start again.
      if (n >= kBatchVertices) {
        g->DrawArray(v, n, Graphics::kTriangleList);
        lastVertices += n;
        ++lastDraws;
        n = 0;
      }
    }
  if (n > 0) {
    g->DrawArray(v, n, Graphics::kTriangleList);
    lastVertices += n;
    ++lastDraws;
  }
}

// Sweeps along diagonals from the top left. At raw progress 0.25 the limit is 25: cell (10, 12)
// sums to 22, so the out half covers it and the in half has already cleared it.
bool GameTransitionGrid::IsCellCovered(int32_t column, int32_t row) const {
  const int32_t b = static_cast<int32_t>(GetRawProgress() * 100.0f);
  return reversed ? column + row >= b : column + row <= b;
}

bool GameTransitionCircle::IsCellCovered(int32_t column, int32_t row) const {
  const float dx = static_cast<float>(column - 30), dy = static_cast<float>(row - 20);
  const float d = std::sqrt(dx * dx + dy * dy);
  // The square root of 1300 is the distance from the centre cell (30, 20) to cell (0, 0), so at
  // progress 1 the circle reaches the corners.
  const float r = GetRawProgress() * std::sqrt(1300.0f);
  return reversed ? d >= r : d <= r;
}

// Bands of four rows fill from alternate sides. At raw progress 0.5 the limit is 30: column 45 in
// row 0 counts 60 - 45 = 15 and is covered, while in row 4 it counts 45 and is not.
bool GameTransitionXWipe::IsCellCovered(int32_t column, int32_t row) const {
  const float b = GetRawProgress() * 60.0f;
  const int32_t band = row / 4;
  const float c = static_cast<float>(band % 2 == 0 ? 60 - column : column);
  return reversed ? c >= b : c <= b;
}

void GameTransitionRoll::RenderOverlay() {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  const float r = GetRawProgress();
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  // At 0.3 the out half covers 0 to 0.3 and the in half 0.3 to 1; the rest of its full-width quad
  // runs off the right edge.
  if (reversed) BuildScreenQuad({r, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, Colour(255), v);
  else BuildScreenQuad({0.0f, 0.0f}, {r, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, Colour(255), v);
  g->DrawArray(v, 6, Graphics::kTriangleList);
}

void GameTransitionIris::RenderOverlay() {
  Graphics* g = Graphics::Instance();
  if (!g) return;
  // 6.28 / 31: the ring closes with an overlap.
  constexpr float kStep = 0.20258065f;
  // The outer radius of 0.85 lies beyond the corners, which are about 0.71 from the centre in
  // screen fractions. The inner radius shrinks from 0.85 to 0 and is 0.425 at half progress; at
  // the start the two are equal and the ring has no area.
  const float outer = 1.7f * 0.5f;
  const float inner = (1.0f - GetProgress()) * 1.7f * 0.5f;
  const uint32_t colour = Colour(255);
  const uint32_t colours[4] = {colour, colour, colour, colour};
  ScreenVertex* v = Graphics::GetScratchVertices();
  g->SetTexture(0, nullptr);
  int32_t n = 0;
  for (int32_t i = 0; i < kSegments; ++i) {
    const float a0 = static_cast<float>(i) * kStep, a1 = static_cast<float>(i + 1) * kStep;
    const math::Vec2 corners[4] = {
        {0.5f + inner * std::cos(a0), 0.5f + inner * std::sin(a0)},
        {0.5f + outer * std::cos(a0), 0.5f + outer * std::sin(a0)},
        {0.5f + inner * std::cos(a1), 0.5f + inner * std::sin(a1)},
        {0.5f + outer * std::cos(a1), 0.5f + outer * std::sin(a1)},
    };
    n += BuildScreenQuadFromCorners(v + n, nullptr, corners, colours);
  }
  g->DrawArray(v, n, Graphics::kTriangleList);
}

void GameTransitionFade::RenderOverlay() {
  DrawScreenQuad(Colour(static_cast<uint8_t>(static_cast<int32_t>(GetProgress() * 255.0f))));
}

// Replaces the phase begun by the base constructor, 0.3 instead of 0.8 of the base time.
GameTransitionFadeWhite::GameTransitionFadeWhite() { phase.Start(0.3f * GetBaseTime()); }

// ---------------------------------------------------------------- capturing kinds

ImageCache* CaptureCurrentState(bool drawAll, bool tickFirst) {
  GameState* state = GameFlowManager::Instance().GetCurrentState();
  if (!state) return nullptr;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const uint32_t w = NextPowerOfTwo(m.width), h = NextPowerOfTwo(m.height);
  ImageCache* capture = AllocateImageCache(w, h, 32, "transition", "gameflow::CaptureCurrentState", __LINE__);
  if (!capture) return nullptr;
  // A larger cache from the pool is made the size wanted.
  if ((capture->width != w || capture->height != h) && !capture->Create(w, h, 32)) {
    ReleaseImageCache(capture);
    return nullptr;
  }
  // A step of zero lets a state that was only just entered tick once before it is drawn, without
  // moving its time on.
  if (tickFirst) state->Tick(0.0f);
  if (!capture->BeginRender()) {
    ReleaseImageCache(capture);
    return nullptr;
  }
  capture->Clear(0xFF000000u);
  state->RenderContent(drawAll, drawAll);
  capture->EndRender();
  return capture;
}

void DrawCapture(ImageCache* capture, uint32_t colour) {
  Graphics* g = Graphics::Instance();
  if (!g || !capture) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  // Only the part of the cache that the screen filled is shown: 800 by 600 in a 1024 square ends
  // at about 0.78 and 0.59.
  math::Vec2 uv;
  capture->MapUV(uv, {static_cast<float>(m.width) / static_cast<float>(capture->width),
                      static_cast<float>(m.height) / static_cast<float>(capture->height)});
  ScreenVertex* v = Graphics::GetScratchVertices();
  BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, uv, colour, v);
  capture->Bind(0);
  g->DrawArray(v, 6, Graphics::kTriangleList);
  g->SetTexture(0, nullptr);
}

GameTransitionSwirl::GameTransitionSwirl(bool drawEverything) : drawEverything_(drawEverything) {}

GameTransitionSwirl::~GameTransitionSwirl() {
  if (capture_) ReleaseImageCache(capture_);
}

void GameTransitionSwirl::InitTexture() {
  grid_ = std::make_unique<vfx::VFXSwirlGrid>();
  grid_->SetResolution(30, 30);
  grid_->maxAngle = 540.0f;
  // Starts the grid's own run over the phase (none for a phase of 0) and
  // shows its first shape at once.
  grid_->Start(phase.start, reversed, true);
  if (!GameFlowManager::Instance().GetCurrentState()) return;
  // The in half asks for the extra tick, since its state was entered just before. With no current
  // state the function has already returned, and the grid runs without a picture.
  capture_ = CaptureCurrentState(drawEverything_, reversed);
  // Without a picture there is nothing to swirl: the transition ends at once.
  if (!capture_) phase.remaining = hold.remaining = -1.0f;
}

void GameTransitionSwirl::Tick(float dt) {
  // The capture waits for the first real step instead of the constructor. CreatePair builds both
  // halves while the old state is current and sets the reversed flag only afterwards, so an
  // earlier capture would give the in half the wrong picture.
  if (!grid_ && dt > 0.0f) InitTexture();
  if (grid_) {
    grid_->Update(dt);
    // Dims the picture as the cover grows: at a raw 0.25 the out half is drawn at 0.75 brightness
    // and the in half at 0.25.
    const float c = 1.0f - GetProgress();
    grid_->red = grid_->green = grid_->blue = c;
  }
  GameTransition::Tick(dt);
  if (IsFinished() && capture_) {
    ReleaseImageCache(capture_);
    capture_ = nullptr;
  }
}

void GameTransitionSwirl::RenderOverlay() {
  // Black goes down first, so the live state does not show around the twisted picture. It is also
  // the whole drawing until the first tick has made the grid.
  DrawScreenQuad(0xFF000000u);
  if (!grid_) return;
  // The captured state fills the used part of its power-of-two target.
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 used(1.0f, 1.0f);
  if (capture_)
    used = math::Vec2(static_cast<float>(m.width) / static_cast<float>(capture_->width),
                      static_cast<float>(m.height) / static_cast<float>(capture_->height));
  grid_->SetTextureFromCache(capture_, {0.0f, 0.0f}, used);
  grid_->Render({0.0f, 0.0f}, 1.0f);
  if (Graphics* g = Graphics::Instance()) g->SetTexture(0, nullptr);
}

GameTransitionXFade::GameTransitionXFade() {
  // Must come before InitTexture, which sets the counters negative when the capture fails;
  // starting the phase afterwards would undo that.
  phase.Start(2.0f * GetBaseTime());
  InitTexture();
}

GameTransitionXFade::~GameTransitionXFade() {
  if (capture_) ReleaseImageCache(capture_);
}

void GameTransitionXFade::InitTexture() {
  if (!GameFlowManager::Instance().GetCurrentState()) return;
  capture_ = CaptureCurrentState(true, false);
  if (!capture_) phase.remaining = hold.remaining = -1.0f;
}

void GameTransitionXFade::Tick(float dt) {
  // The covering half has nothing to cover: the old picture is kept, and
  // the new state comes at once.
  if (!reversed) phase.remaining = hold.remaining = -1.0f;
  GameTransition::Tick(dt);
  if (IsFinished() && capture_) {
    ReleaseImageCache(capture_);
    capture_ = nullptr;
  }
}

void GameTransitionXFade::RenderOverlay() {
  if (!capture_) return;
  // The old picture thins out over the new state: at a raw 0.25 alpha is 191 and the colour
  // 0xBFFFFFFF, where white leaves the picture's own colours unchanged.
  const float alpha = reversed ? 1.0f - GetRawProgress() : 1.0f;
  DrawCapture(capture_, static_cast<uint32_t>(static_cast<int32_t>(alpha * 255.0f)) << 24 | 0x00FFFFFFu);
}

// ---------------------------------------------------------------- the runner

TransitionManager::TransitionManager() {
  // The third argument puts a kind into the random choice: the first six are in it, the last four
  // are reached by name.
  RegisterTransition("xwipe", &Make<GameTransitionXWipe>, true, false);
  RegisterTransition("circle", &Make<GameTransitionCircle>, true, false);
  RegisterTransition("grid", &Make<GameTransitionGrid>, true, false);
  RegisterTransition("roll", &Make<GameTransitionRoll>, true, false);
  RegisterTransition("iris", &Make<GameTransitionIris>, true, false);
  RegisterTransition("fade", &Make<GameTransitionFade>, true, false);
  RegisterTransition("fadewhite", &Make<GameTransitionFadeWhite>, false, false);
  RegisterTransition("swirl", &MakeSwirl, false, false);
  RegisterTransition("swirl_all", &MakeSwirlAll, false, false);
  RegisterTransition("xfade", &Make<GameTransitionXFade>, false, false);
}

TransitionManager::~TransitionManager() = default;

bool TransitionManager::RegisterTransition(const std::string& name, Creator creator, bool random, bool replace) {
  if (TransitionCreator* old = kinds_.Find(name)) {
    if (!replace) {
      LOG(MSG_WARNING) << "already created a transition " << name;
      return false;
    }
    // The random list holds bare pointers to the records in the table, so the old record leaves
    // the list before it leaves the table.
    std::erase(random_, old);
    kinds_.Remove(name, true);
  }
  auto* record = new TransitionCreator{creator, name};
  kinds_.Insert(name, record);
  if (random) random_.push_back(record);
  return true;
}

// Makes both halves from one kind; an empty name picks a random one. Returns false for an unknown
// name, and if either half cannot be made both are dropped, so a lone half is never handed out.
bool TransitionManager::CreatePair(const std::string& name, std::unique_ptr<GameTransition>& out,
                                   std::unique_ptr<GameTransition>& in) {
  TransitionCreator* kind = nullptr;
  if (name.empty()) {
    if (!random_.empty()) {
      kind = random_[static_cast<size_t>(std::rand()) % random_.size()];
    } else {
      LOG(MSG_WARNING) << "No random transitions were registered; getting from the master set...";
      if (kinds_.Count() > 0) kind = kinds_.GetAt(std::rand() % kinds_.Count());
    }
  } else {
    kind = kinds_.Find(name);
    if (!kind) LOG(MSG_WARNING) << "Couldn't find transition " << name;
  }
  if (!kind || !kind->creator) return false;
  out.reset(kind->creator(kind->name));
  in.reset(kind->creator(kind->name));
  if (!out || !in) {
    out.reset();
    in.reset();
    return false;
  }
  in->reversed = true;
  // Both halves take the manager's colour, whatever their constructors set.
  for (GameTransition* t : {out.get(), in.get()}) {
    t->runner = this;
    t->kindName = kind->name;
    t->red = red;
    t->green = green;
    t->blue = blue;
  }
  return true;
}

void TransitionManager::Start(const std::string& transition, const std::string& target, const std::string& command,
                              GameTransition::EndCallback endCallback) {
  // A pair still running is dropped here without its command or callback being run.
  out_.reset();
  in_.reset();
  // The in-transition captures the old state (xfade) while it is still current.
  std::unique_ptr<GameTransition> out, in;
  if (CreatePair(transition, out, in)) {
    // Only the out half carries the command and the callback, so they belong to the covered moment
    // before the state changes, not to the end of the pair.
    out->command = command;
    out->endCallback = std::move(endCallback);
    out_ = std::move(out);
    in_ = std::move(in);
  }
  target_ = target;
}

void TransitionManager::Tick(float dt) {
  if (out_) {
    SetUIInput(false);
    // The end callback may start a new pair: the one ticked lives until the
    // tick is over.
    std::unique_ptr<GameTransition> ticking = std::move(out_);
    ticking->Tick(dt);
    // A pair started by the callback takes over: the old half is dropped, and the target now
    // belongs to the new pair.
    if (out_) return;
    if (!ticking->IsFinished()) {
      out_ = std::move(ticking);
      return;
    }
    // The state changes while the screen is covered. An empty target changes nothing, but the in
    // half still plays, from the next tick on.
    if (!target_.empty()) GameFlowManager::Instance().GoToState(target_, 0.0f);
    return;
  }
  if (in_) {
    SetUIInput(false);
    std::unique_ptr<GameTransition> ticking = std::move(in_);
    ticking->Tick(dt);
    if (out_ || in_) return;
    if (!ticking->IsFinished()) {
      in_ = std::move(ticking);
      return;
    }
    // Input was switched off on each tick of both halves and returns only once the in half is
    // over.
    SetUIInput(true);
  }
}

void TransitionManager::Render() {
  // After the out half ends, the in half is drawn even before its first tick. It starts fully
  // covering, a reversed fade at alpha 255 for example, so the new state does not flash up.
  GameTransition* t = out_ ? out_.get() : in_.get();
  if (!t) return;
  if (Graphics* g = Graphics::Instance()) g->ResetRenderStates();
  t->RenderOverlay();
}

// Ties a widget's left button release to a transition. A null widget, or one already bound,
// returns false and leaves existing bindings alone. The handler captures this manager, so the
// manager must outlive it.
bool TransitionManager::BindWidget(ui::UIWidget* widget, const std::string& target, const std::string& spare,
                                   std::function<void()> onClick, GameTransition::EndCallback onEnd) {
  if (!widget) return false;
  for (const auto& b : bindings_)
    if (b->widget == widget) {
      LOG(MSG_ERROR) << "There's already a transition state registered for " << widget->GetName();
      return false;
    }
  auto binding = std::make_unique<Binding>();
  binding->target = target;
  binding->spare = spare;
  binding->widget = widget;
  binding->onClick = std::move(onClick);
  binding->onEnd = std::move(onEnd);
  bindings_.push_back(std::move(binding));
  widget->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this, widget]() { OnBoundRelease(widget); });
  return true;
}

void TransitionManager::OnBoundRelease(ui::UIWidget* widget) {
  for (const auto& b : bindings_) {
    if (b->widget != widget) continue;
    // The click handler may drop the bindings.
    const std::string transition = b->transition, target = b->target;
    GameTransition::EndCallback onEnd = b->onEnd;
    if (std::function<void()> onClick = b->onClick) onClick();
    GameFlowManager::Instance().TransitionTo(transition, target, "", std::move(onEnd));
    // The loop must not go on, because the click handler may have emptied the list it walks over.
    return;
  }
}

// Drops the running pair without a state change. Widget handlers stay set, but a later release
// finds no binding and does nothing.
void TransitionManager::Clear() {
  out_.reset();
  in_.reset();
  target_.clear();
  bindings_.clear();
}

}  // namespace gameflow

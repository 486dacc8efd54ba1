/*
 * Reads smoke looks, called states, from a script file and runs them as puff generators that fade
 * into one another. HOMSmoke holds at most two generators: the current one and, during a change,
 * its successor, which takes over once the old one has no puffs left. A state asked for in the
 * meantime waits for that moment. HOMItemSmoke ties this to a room item, whose image path first
 * names the file and afterwards a state in it. Generators point at the states HOMSmoke owns, so
 * those must outlive them.
 */
#include "hom/fx/hom_smoke.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/log.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/state_cache.h"
#include "hom/data/item_data.h"

namespace hom {

namespace {

// The spawn interval that stops a generator spawning.
constexpr float kNoSpawn = 999999.0f;
// Step in seconds of both run-aheads, the file's StartTime and the item's PreTick.
constexpr float kPreTickStep = 0.1f;
// However long a file asks to be run ahead, no more steps than this.
constexpr int32_t kMaxSteps = 100000;

// Not clamped: p = 0 gives a, p = 1 gives b, and a channel going from 1 to 0 stands at 0.75 when p
// is 0.25.
math::Vec4 Mix(const math::Vec4& a, const math::Vec4& b, float p) {
  return {a.x + (b.x - a.x) * p, a.y + (b.y - a.y) * p, a.z + (b.z - a.z) * p, a.w + (b.w - a.w) * p};
}

// Releases an acquired script state however the reader leaves.
class HeldState {
 public:
  explicit HeldState(const std::string& file) : state_(script::StateCache::Instance().Acquire(file)) {}
  ~HeldState() {
    if (state_) script::StateCache::Instance().Release(state_);
  }
  // A copy would release the same state a second time.
  HeldState(const HeldState&) = delete;
  HeldState& operator=(const HeldState&) = delete;
  script::LuaState* Get() const { return state_; }

 private:
  script::LuaState* state_;
};

}  // namespace

// ---- generator

HOMSmokeGenerator::HOMSmokeGenerator(const HOMSmokeState* state) : state_(state) {
  // Colour and speeds are copied because a fade-out changes them towards the next state, while
  // state_ goes on naming the generator's own.
  colour_ = state->colour;
  minSpeed_ = state->minSpeed;
  maxSpeed_ = state->maxSpeed;
  Configure(state->genTime, state->rebirths, state->textureSet, state->setCount);
  randomArea = state->randomBirthPos;
}

// Stops spawning and lets the puffs already there run out, which is what ends the change in
// HOMSmoke::Tick. With a next state they drift towards its colour and speeds; with null they blend
// to transparent black and keep their velocity.
void HOMSmokeGenerator::FadeOutTowards(const HOMSmokeState* next) {
  num::Random& random = num::Random::Global();
  fade_.Start(random.RangeFloat(state_->fadeMin, state_->fadeMax));
  phase_ = kFadingOut;
  spawnTimer.Start(kNoSpawn);
  spawning = false;
  changesPerPuff = state_->crossFadeRebirths;
  targetColour_ = next ? next->colour : math::Vec4(0.0f, 0.0f, 0.0f, 0.0f);
  if (next) {
    minSpeed_ = next->minSpeed;
    maxSpeed_ = next->maxSpeed;
  }
  // Caps the changes a puff has left. With crossFadeRebirths at 3, keep is 2: a puff with 5 left,
  // or a negative count, gets 2, and one with 1 left keeps it. Without the cap old puffs would
  // hold up the hand-over.
  const int32_t keep = std::max(state_->crossFadeRebirths - 1, 0);
  for (const std::unique_ptr<vfx::Smoke>& puff : puffs) {
    if (puff->changesLeft < 0 || puff->changesLeft > keep) puff->changesLeft = keep;
    if (next) puff->velocity = random.RangeVec2(next->minSpeed, next->maxSpeed);
  }
}

void HOMSmokeGenerator::FadeIn() {
  // Already fading in: only the timer starts again.
  if (phase_ == kFadingIn) {
    fade_.Start(num::Random::Global().RangeFloat(state_->fadeMin, state_->fadeMax));
    return;
  }
  colour_ = state_->colour;
  minSpeed_ = state_->minSpeed;
  maxSpeed_ = state_->maxSpeed;
  changesPerPuff = state_->rebirths;
  phase_ = kFadingIn;
  fade_.Start(num::Random::Global().RangeFloat(state_->fadeMin, state_->fadeMax));
}

void HOMSmokeGenerator::Tick(float dt) {
  if (!fade_.IsExpired()) {
    fade_.Tick(dt);
    // Only a fade-in changes phase when its time is up. A generator fading out stays in that phase
    // until it is replaced, so it does not go back to spawning.
    if (fade_.IsExpired()) {
      if (phase_ == kFadingIn) {
        spawnTimer.start = state_->genTime;
        spawnTimer.remaining = std::min(spawnTimer.remaining, state_->genTime);
        phase_ = kSteady;
      }
    } else {
      // The floor keeps the division below away from zero. With a genTime of 1 the interval is
      // 1000 at the very start, 4 at a quarter of the fade and 1 at its end.
      const float p = std::min(1.0f, std::max(0.001f, fade_.GetProgress()));
      if (phase_ == kFadingOut) {
        colour_ = Mix(state_->colour, targetColour_, p);
        for (const std::unique_ptr<vfx::Smoke>& puff : puffs) puff->colour = colour_;
      } else if (phase_ == kFadingIn) {
        // Spawning speeds up to its steady rate.
        const float interval = state_->genTime / p;
        // The wait under way is shortened too; otherwise the huge interval of the first moments
        // would have to run out before the rate could rise.
        spawnTimer.remaining = std::min(spawnTimer.remaining, interval);
        spawnTimer.start = interval;
      }
    }
  }
  // Comes last so that it works with the interval and colour set for this tick.
  Update(dt);
}

// The new puff is not kept here; it passes to the caller. During a fade-out it takes the blended
// colour and the next state's speeds, so that it matches the puffs around it.
vfx::Smoke* HOMSmokeGenerator::NewSmoke() {
  auto* puff = new vfx::Smoke;
  puff->minInterval = state_->fadeMin;
  puff->maxInterval = state_->fadeMax;
  puff->spinning = state_->rotating;
  puff->randomStartAngle = state_->spawnRotated;
  if (state_->rotating) puff->SetSpin(state_->rotSpeed);
  const bool out = phase_ == kFadingOut;
  puff->colour = out ? colour_ : state_->colour;
  puff->velocity =
      num::Random::Global().RangeVec2(out ? minSpeed_ : state_->minSpeed, out ? maxSpeed_ : state_->maxSpeed);
  return puff;
}

// ---- smoke

HOMSmoke::HOMSmoke() = default;
HOMSmoke::~HOMSmoke() = default;

// The first of several states with the same name wins. The pointer stays good while states_ grows,
// because each state is allocated on its own.
const HOMSmokeState* HOMSmoke::FindState(const std::string& name) const {
  for (const std::unique_ptr<HOMSmokeState>& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

// Returns false only when the script state cannot be had. Bad contents are logged and still give
// true, possibly with no generator at all.
bool HOMSmoke::Load(const std::string& file) {
  // Declared before the script objects read from it, so it is released after them on every return.
  HeldState held(file);
  if (!held.Get()) {
    LOG(MSG_BADDATA) << "Smoke file " << file << " does not exist!";
    return false;
  }
  const script::LuaObject smoke = script::GetGlobal(held.Get(), "Smoke");
  defaultState_ = script::ReadString(smoke, "DefaultState", "");
  startTime_ = script::ReadFloat(smoke, "StartTime", 0.0f);
  startSteps_ = 0;
  // The quotient is bounded before it becomes a count: a long time would
  // overflow it into a negative count and skip the pre-run altogether.
  const float ahead = startTime_ / kPreTickStep;
  // NaN would fail both comparisons below and quietly give no steps; the test is there to report
  // it.
  if (std::isnan(ahead)) {
    LOG(MSG_BADDATA) << "Smoke file " << file << ": StartTime is not a number, no pre-run";
  } else if (ahead > static_cast<float>(kMaxSteps)) {
    LOG(MSG_BADDATA) << "Smoke file " << file << ": StartTime " << startTime_ << " is more than " << kMaxSteps
                     << " steps of " << kPreTickStep << " s, pre-run held at " << kMaxSteps << " steps";
    startSteps_ = kMaxSteps;
  } else if (ahead >= 1.0f) {
    // The fraction is dropped: 2.55 s gives 25 steps. A time under one step, or a negative one,
    // leaves the count at 0.
    startSteps_ = static_cast<int32_t>(ahead);
  }
  if (defaultState_.empty()) LOG(MSG_BADDATA) << "Smoke file " << file << " does not contain any default state!!!";
  const script::LuaObject list = script::GetField(smoke, "States");
  if (!list.IsTable()) {
    LOG(MSG_BADDATA) << "Smoke file " << file << " does not contain any valid states!!!";
    return true;
  }
  // Entries past the thousandth are ignored.
  const int count = std::min(list.GetLength(), 1000);
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject e = list[i];
    auto s = std::make_unique<HOMSmokeState>();
    s->name = script::ReadString(e, "Name", "");
    s->textureSet = script::ReadString(e, "TextureSet", "");
    s->setCount = script::ReadInt(e, "SetC", 1);
    s->rebirths = script::ReadInt(e, "RebirthC", 3);
    s->crossFadeRebirths = script::ReadInt(e, "XFadeBirthC", 3);
    s->genTime = script::ReadFloat(e, "GenTime", 1.0f);
    s->fadeMin = script::ReadFloat(e, "FadeMin", 2.0f);
    s->fadeMax = script::ReadFloat(e, "FadeMax", 4.0f);
    s->rotSpeed = script::ReadFloat(e, "RotSpeed", 30.0f);
    s->colour = script::ReadVec4(e, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
    s->minSpeed = script::ReadVec2(e, "MinSpeed", {-0.05f, 0.0f});
    s->maxSpeed = script::ReadVec2(e, "MaxSpeed", {0.05f, 0.0f});
    s->rotating = script::ReadBool(e, "IsRotating", false);
    s->spawnRotated = script::ReadBool(e, "SpawnRotated", false);
    s->randomBirthPos = script::ReadBool(e, "RandomBirthPos", false);
    // A spawn interval of nothing would spawn without end.
    const bool valid = !s->name.empty() && !s->textureSet.empty() && s->setCount > 0 && s->fadeMin > 0.0f &&
                       s->fadeMin <= s->fadeMax && s->genTime > 0.0f;
    if (!valid) {
      LOG(MSG_BADDATA) << "State info " << s->name << " contains invalid data!!!";
      // A bad entry drops only itself. NaN in the fade times or the spawn interval fails the test
      // too, as every comparison with it is false.
      continue;
    }
    states_.push_back(std::move(s));
  }
  if (states_.empty()) {
    LOG(MSG_BADDATA) << "Smoke file " << file << " does not have any states!!!";
  } else if (!defaultState_.empty() && !FindState(defaultState_)) {
    LOG(MSG_BADDATA) << "Smoke file " << file << " default state not found among states!!!";
  }
  if (!defaultState_.empty()) SetState(defaultState_);
  return true;
}

void HOMSmoke::SetState(const std::string& name) {
  // While a change runs only the latest request is kept. If A is changing to B and C and then D
  // are asked for, B is followed by D and C never shows.
  if (next_) {
    pending_ = name;
    hasPending_ = true;
    return;
  }
  const HOMSmokeState* state = FindState(name);
  if (!state) {
    // An unknown name, the empty one included, fades the smoke away. The emptied generator stays
    // as current_ until a later known state replaces it.
    if (current_) current_->FadeOutTowards(nullptr);
    return;
  }
  auto made = std::make_unique<HOMSmokeGenerator>(state);
  made->spawnPosition = position_;
  made->spawnArea = size_;
  // The first state starts at once, with nothing to fade from.
  if (!current_) {
    current_ = std::move(made);
    return;
  }
  next_ = std::move(made);
  current_->FadeOutTowards(state);
  next_->FadeIn();
}

void HOMSmoke::Tick(float dt) {
  if (current_) current_->Tick(dt);
  if (next_) next_->Tick(dt);
  if (current_ && next_ && current_->GetPuffs().empty()) {
    // The move leaves next_ null, so the SetState below starts a change instead of queueing the
    // name again.
    current_ = std::move(next_);
    if (hasPending_) {
      hasPending_ = false;
      // Copied because SetState takes a reference, and pending_ is cleared before the call.
      const std::string name = pending_;
      pending_.clear();
      SetState(name);
    }
  }
}

void HOMSmoke::Render(const math::Vec2& offset, float scale) {
  if (current_) current_->Render(offset, scale);
  if (next_) next_->Render(offset, scale);
}

void HOMSmoke::SetPosition(const math::Vec2& position) {
  // Kept here as well as in the generators, for those that SetState makes later.
  position_ = position;
  if (current_) current_->spawnPosition = position;
  if (next_) next_->spawnPosition = position;
}

void HOMSmoke::SetSize(const math::Vec2& size) {
  size_ = size;
  if (current_) current_->spawnArea = size;
  if (next_) next_->spawnArea = size;
}

void HOMSmoke::SetAlpha(float alpha) {
  if (current_) current_->puffAlpha = alpha;
}

void HOMSmoke::SetActive(bool active) {
  // A generator fading out must not spawn again, or its puffs would never run out and the change
  // would not end.
  if (current_ && current_->GetPhase() != HOMSmokeGenerator::kFadingOut) current_->spawning = active;
}

bool HOMSmoke::IsActive() const { return current_ && current_->spawning; }

bool HOMSmoke::IsVisible() const {
  // A generator that is not fading out counts as visible even before its first puff; one fading
  // out counts until its last puff is gone.
  return current_ && (current_->GetPhase() != HOMSmokeGenerator::kFadingOut || !current_->GetPuffs().empty());
}

// ---- item

void HOMItemSmoke::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                        int32_t height, int32_t layer, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layer, param);
  ReadOptions();
  // The base may have set the image, and with it made the smoke, already.
  if (!smoke_) SetImage(Image);
}

void HOMItemSmoke::ResetSmoke() {
  smoke_.reset();
  preTickPending_ = false;
  hiddenBySelf_ = false;
  clickThrough_ = false;
  persistent_ = false;
  preTickSteps_ = 0;
}

void HOMItemSmoke::Reset() {
  // Dropped before the base resets, so that an image set from there loads the smoke afresh instead
  // of changing the old one's state.
  ResetSmoke();
  // The base sets the first image again only when another one shows.
  HOMItem::Reset();
  ReadOptions();
  if (!smoke_) SetImage(Image);
}

void HOMItemSmoke::ReadOptions() {
  if (!Info) return;
  clickThrough_ = Info->properties.HasFlag("ClickThru");
  persistent_ = Info->properties.HasFlag("Persistent");
}

// The path has two meanings. The first one, say "fog", loads "effects/fog.lua"; a later one, say
// "thick", is the name of a state in that file.
void HOMItemSmoke::SetImage(const std::string& path) {
  const bool first = !smoke_;
  HOMItem::SetImage(path);
  if (first) {
    smoke_ = std::make_unique<HOMSmoke>();
    // After a failed load smoke_ still exists but has no generator, so it is not visible, and
    // later paths are still taken as state names.
    smoke_->Load("effects/" + path + ".lua");
    smoke_->SetPosition(Position);
    smoke_->SetSize(Size);
    // Run after the position and size are set, so that these puffs are born in the item's own
    // area.
    for (int32_t i = 0; i < smoke_->GetStartSteps(); ++i) smoke_->Tick(kPreTickStep);
  } else {
    smoke_->SetState(path);
    // Naming a state brings back an item that is hidden, for instance one that Tick hid when its
    // smoke ran out. The empty path does not.
    if (!Visible && !path.empty()) {
      Visible = true;
      UpdateVisibility(true);
      SaveState();
    }
  }
  preTickPending_ = true;
  hiddenBySelf_ = false;
}

void HOMItemSmoke::Tick(float dt) {
  HOMItem::Tick(dt);
  if (!smoke_) return;
  smoke_->SetPosition(Position);
  smoke_->SetActive(Active);
  // Waits until the item is active and in sight, so the run-ahead is not used up while nobody can
  // see it. Each SetImage arms it again.
  if (preTickPending_ && smoke_->IsActive() && IsVisible()) {
    preTickPending_ = false;
    const float ahead = Info ? Info->properties.GetFloat("PreTick", -1.0f) : -1.0f;
    float run = 0.0f;
    preTickSteps_ = 0;
    // Rounds up, unlike StartTime: a PreTick of 0.25 takes 3 steps. The small margin keeps
    // rounding errors in the sum from adding a step, and the -1 default takes none.
    while (ahead > 0.0f && run < ahead - 0.00001f && preTickSteps_ < kMaxSteps) {
      smoke_->Tick(kPreTickStep);
      run += kPreTickStep;
      ++preTickSteps_;
    }
  }
  smoke_->Tick(dt);
  if (smoke_->IsVisible()) {
    hiddenBySelf_ = false;
  } else if (!hiddenBySelf_ && IsVisible() && (!persistent_ || !smoke_->IsActive())) {
    // Remembers that the smoke ran out, so the item is hidden once and not again on later ticks,
    // until smoke shows or an image is set.
    hiddenBySelf_ = true;
    Visible = false;
    UpdateVisibility(true);
  }
}

void HOMItemSmoke::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  (void)drawPos;
  // drawPos is not needed, as the puffs are placed from the position Tick hands over.
  if (!smoke_ || !smoke_->IsVisible() || !IsVisible()) return;
  smoke_->SetAlpha(Alpha);
  smoke_->Render(offset, zoom);
}

bool HOMItemSmoke::HitTest(const math::Vec2& point) {
  // Smoke that has run out takes no clicks, whatever the item's area.
  if (clickThrough_ || !smoke_ || !smoke_->IsVisible()) return false;
  return HOMItem::HitTest(point);
}

}  // namespace hom

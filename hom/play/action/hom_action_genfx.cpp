/*
 * Moves or turns items for a limited time along a wave and then puts them back. Run gathers the
 * targets with their home values, switches them inactive and creates an engine by name; Update
 * then computes one wave value a frame and lets the engine apply it to each target, and OnFinish
 * restores the items. Running actions share a list, through which a new effect takes over the home
 * values of an item that is already in motion. Registry events remove the records of items that go
 * away in the meantime, so no target pointer outlives its item.
 */
#include "hom/play/action/hom_action_genfx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -30 is still -30 here and becomes 330 through the
  // addition.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a;
}

// Holds plain pointers and owns none. Run enters an action and LeaveRunning takes it out, which
// has to happen before the action or its records are deleted.
std::vector<HOMActionGenFX*>& RunningList() {
  static std::vector<HOMActionGenFX*> running;
  return running;
}

// The direction is a template argument so that each variant is a plain function whose address can
// be registered.
template <int DX, int DY>
HOMActionFXEngine* MakeWiggle(ActionEffectInfo* info) {
  return new HOMActionFXWiggle(info, math::Vec2(static_cast<float>(DX), static_cast<float>(DY)));
}

HOMActionFXEngine* MakeRandomWiggle(ActionEffectInfo* info) {
  // Draws -1, 0 or 1 for each axis, once per engine, so the direction does not change from frame
  // to frame.
  const int dx = std::rand() % 3 - 1;
  const int dy = std::rand() % 3 - 1;
  return new HOMActionFXWiggle(info, math::Vec2(static_cast<float>(dx), static_cast<float>(dy)));
}

HOMActionFXEngine* MakeJiggle(ActionEffectInfo* info) { return new HOMActionFXJiggle(info); }
HOMActionFXEngine* MakeSpinner(ActionEffectInfo* info) { return new HOMActionFXSpinner(info); }

}  // namespace

// ---- engines

HOMActionFXEngineFactory& HOMActionFXEngineFactory::Instance() {
  static HOMActionFXEngineFactory factory;
  return factory;
}

HOMActionFXEngineFactory::HOMActionFXEngineFactory() {
  Register("wiggle_lr", &MakeWiggle<1, 0>);
  Register("wiggle_ud", &MakeWiggle<0, 1>);
  Register("wiggle_x1", &MakeWiggle<1, 1>);
  Register("wiggle_x2", &MakeWiggle<1, -1>);
  Register("wiggle_random", &MakeRandomWiggle);
  Register("jiggle", &MakeJiggle);
  Register("spinner", &MakeSpinner);
}

void HOMActionFXWiggle::Apply(GenFXTarget& target, float value, float dt) {
  (void)dt;
  // Measured from the home position and not from the current one, so the frames do not add up and
  // the item cannot drift.
  target.item->SetPosition(target.homePosition + direction * value, true);
}

void HOMActionFXJiggle::Apply(GenFXTarget& target, float value, float dt) {
  (void)dt;
  target.item->SetRotation(Wrap360(target.homeRotation + value), false);
}

// Goes through three states: waiting for the first value that is not zero, spinning, and stopped.
// The first value's sign fixes the direction for good, and later values count only by size.
void HOMActionFXSpinner::Apply(GenFXTarget& target, float value, float dt) {
  if (waiting) {
    if (value > 0.0f || value < 0.0f) {
      waiting = false;
      spinning = true;
      direction = value > 0.0f ? 1.0f : -1.0f;
    }
    return;
  }
  if (!spinning) {
    target.item->SetRotation(target.homeRotation, false);
    return;
  }
  const float magnitude = std::fabs(value);
  peak = std::max(peak, magnitude);
  // The spin keeps the speed of the largest value seen until the wave drops below a tenth of it.
  // With a peak of 200 that is below 20; the speed then falls by 200 a second and reaches its
  // floor of 20 after 0.9 seconds. The floor keeps the item turning until it comes round to its
  // home angle.
  const bool windingDown = magnitude < 0.1f * peak;
  if (windingDown) speed = std::max(speed - peak * dt, 0.1f * peak);
  else speed = peak;
  const float before = angle;
  angle = Wrap360(angle + dt * direction * speed);
  if (windingDown) {
    // A step across the home angle shows as a jump between the two halves of the circle: going
    // forward from 350 to 10 counts, from 170 to 190 does not. Setting the angle to 0 then ends
    // the spin exactly at home.
    const bool passedZero = direction > 0.0f ? (before > 180.0f && angle < 180.0f)
                                             : (before < 180.0f && angle > 180.0f);
    if (passedZero) {
      spinning = false;
      angle = 0.0f;
    }
  }
  target.item->SetRotation(Wrap360(target.homeRotation + angle), false);
}

// ---- the action

HOMActionGenFX::HOMActionGenFX(HOMItem* target, ActionInfo* row, HOMRoom* owner) : HOMAction(target, row, owner) {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &ItemGone);
  registry.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &ItemGone);
}

HOMActionGenFX::~HOMActionGenFX() {
  // Another action's AddTarget reads the records of the actions in the list, so this one must
  // leave it before they are freed. The destructor frees only; putting items back is the work of
  // OnFinish.
  LeaveRunning();
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.GetEvent(HOMItemRegistry::kDestroyed).Unsubscribe(this);
  registry.GetEvent(HOMItemRegistry::kRemoved).Unsubscribe(this);
  for (GenFXTarget* t : targets) delete t;
  targets.clear();
  delete engine;
  engine = nullptr;
}

const std::vector<HOMActionGenFX*>& HOMActionGenFX::Running() { return RunningList(); }

void HOMActionGenFX::LeaveRunning() {
  std::vector<HOMActionGenFX*>& running = RunningList();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
}

void HOMActionGenFX::ItemGone(HOMItem* gone, void* owner, intptr_t value) {
  (void)value;
  static_cast<HOMActionGenFX*>(owner)->DropItem(gone);
}

void HOMActionGenFX::DropItem(HOMItem* gone) {
  // Walks backwards so that erasing a record does not shift those still to be looked at, and goes
  // on after a match so that each record of the item is removed.
  for (size_t i = targets.size(); i-- > 0;) {
    if (targets[i]->item != gone) continue;
    delete targets[i];
    targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMActionGenFX::AddTarget(HOMItem* target) {
  GenFXTarget* record = nullptr;
  // An item another effect already moves keeps the home values from before
  // that effect, not the displaced ones of this frame.
  for (HOMActionGenFX* other : RunningList()) {
    for (const GenFXTarget* held : other->targets) {
      if (held->item == target) {
        // The copy brings wasActive along too. The other effect has already switched the item off,
        // so reading Active now would leave it off at the end.
        record = new GenFXTarget(*held);
        break;
      }
    }
    if (record) break;
  }
  if (!record) {
    record = new GenFXTarget;
    record->item = target;
    record->homePosition = target->GetWorldPosition(true);
    record->homeRotation = target->Rotation;
    record->homeScale = target->Scale;
    record->homeAlpha = target->Alpha;
    record->wasActive = target->Active;
  }
  targets.push_back(record);
  // The item stays inactive while the effect runs; OnFinish gives it back its earlier state.
  target->SetActive(false);
}

void HOMActionGenFX::Run() {
  // The errors in this chain do not return. They leave targets empty, which makes the action done
  // further down.
  if (Var2().empty() || Var3().empty()) {
    LOG(MSG_BADDATA) << RowName() << " GenFX action needs valid VAR2 and VAR3!!";
  } else if (!room) {
    LOG(MSG_BADDATA) << RowName() << " GenFX action requires a valid room!!";
  } else if (!Var1().empty()) {
    std::vector<std::string> names;
    util::Tokenize(names, Var1(), ",;|", true);
    for (const std::string& name : names) {
      HOMItem* found = room->GetItems().FindByName(name);
      // A name that is not found drops only that item; the effect runs on the others.
      if (!found) LOG(MSG_BADDATA) << RowName() << " could not find item '" << name << "' in room!!";
      else AddTarget(found);
    }
  } else if (item) {
    AddTarget(item);
  } else {
    LOG(MSG_BADDATA) << RowName() << " GenFX action requires VAR1 or Item to be set!!";
  }
  // The record is looked up whatever went before, so a row without Var3
  // reports the empty name too.
  ActionEffectData* table = ActionEffectData::Instance();
  effectInfo = table ? table->Find(Var3()) : nullptr;
  if (effectInfo) {
    timer = math::Counter(effectInfo->duration, effectInfo->duration);
    for (GenFXTarget* t : targets) {
      if (effectInfo->triggerCorrect) t->item->PlaySoundEvent(kItemSoundCorrect, false);
      if (effectInfo->triggerWrong) t->item->PlaySoundEvent(kItemSoundWrong, false);
    }
    engine = HOMActionFXEngineFactory::Instance().Create(Var2(), effectInfo);
    if (!engine) LOG(MSG_BADDATA) << RowName() << " could not create effect type '" << Var2() << "' !!";
  } else {
    LOG(MSG_BADDATA) << RowName() << " could not find data '" << Var3() << "' !!";
  }
  // An action that failed never enters the running list, so its records are not copied by others.
  done = targets.empty() || !engine || !effectInfo;
  if (!done) RunningList().push_back(this);
}

// Turns the run time into a phase within the current cycle, works out the damping for the cycles
// already done, and reads the wave at that phase. An engine can bypass all this by giving a value
// of its own.
float HOMActionGenFX::WaveValue() const {
  if (!effectInfo || !engine) return 0.0f;
  float value = 0.0f;
  if (engine->ComputeValue(value, timer)) return value;
  const int32_t cycles = engine->IsSingleCycle() ? 1 : effectInfo->cycleCount;
  float phase = timer.GetProgress() * static_cast<float>(cycles);
  // Reverse damping starts at the damping factor and grows by it with each cycle; normal damping
  // starts at 1 and shrinks.
  float factor = effectInfo->reverseDamping ? effectInfo->dampingFactor : 1.0f;
  const bool half = effectInfo->nonZeroSum || engine->IsHalfWave();
  // A phase that is not a number would otherwise travel through the wave into the items' positions
  // and angles.
  if (!std::isfinite(phase)) phase = 0.0f;
  if (phase > 1.0f) {
    // The cycles done so far, taken off at once, as one at a time would
    // leave the phase (in (0, 1]) and the damping of each cycle applied as
    // many times: a count of cycles costs nothing however large.
    const double done = std::ceil(static_cast<double>(phase)) - 1.0;
    // With 4 cycles and a progress of 0.6 the phase is 2.4: two cycles are done and 0.4 remains. A
    // damping of 0.25 then gives a factor of 0.75 * 0.75 = 0.5625, or 0.25 + 2 * 0.25 = 0.75 in
    // reverse.
    phase = static_cast<float>(static_cast<double>(phase) - done);
    if (effectInfo->dampingFactor > 0.0f) {
      const double d = effectInfo->dampingFactor;
      factor = effectInfo->reverseDamping ? static_cast<float>(factor + done * d)
                                          : static_cast<float>(factor * std::pow(1.0 - d, done));
    }
  }
  float e = 0.0f;
  if (!effectInfo->isLinear && !engine->IsLinear()) {
    // The half wave is a single hump that stays on one side of home; the full wave swings to both
    // sides.
    e = half ? std::sin(phase * 3.14159f) : std::sin(phase * 6.28318f);
  } else if (half) {
    // The straight-line version of the hump: 0.25 gives 0.5, 0.5 gives the top of 1, and 0.75
    // gives 0.5 again.
    e = phase < 0.5f ? 2.0f * phase : 1.0f - (phase - 0.5f) * 2.0f;
  } else if (phase < 0.25f) {
    // The full triangle climbs to 1 at 0.25, falls through 0 at 0.5 to -1 at 0.75, and is back at
    // 0 at the end of the cycle.
    e = 4.0f * phase;
  } else if (phase < 0.75f) {
    e = 1.0f - 4.0f * (phase - 0.25f);
  } else {
    e = -1.0f + 4.0f * (phase - 0.75f);
  }
  return effectInfo->magnitude * factor * e;
}

void HOMActionGenFX::Update(float dt) {
  if (done) return;
  HOMAction::Update(dt);
  // The delay counts as over only below zero; until then the items are left where they are.
  if (delay.remaining >= 0.0f) return;
  const float value = WaveValue();
  if (engine) {
    for (GenFXTarget* t : targets) engine->Apply(*t, value, dt);
    // Can be called in more than one frame, since a busy engine keeps the action going after its
    // time is up.
    if (timer.remaining < 0.0f) engine->OnRunTimeOver();
  }
}

bool HOMActionGenFX::IsDone() const {
  // Asked first, so a busy engine outweighs both done and the timer.
  if (engine && engine->IsBusy()) return false;
  return done || timer.remaining < 0.0f;
}

void HOMActionGenFX::OnFinish() {
  LeaveRunning();
  for (GenFXTarget* t : targets) {
    if (engine && engine->RestoresPosition()) t->item->SetPosition(t->homePosition, true);
    if (engine && engine->RestoresRotation()) t->item->SetRotation(t->homeRotation, false);
    if (engine && engine->RestoresAlpha()) t->item->Alpha = t->homeAlpha;
    if (engine && engine->RestoresScale()) t->item->Scale = t->homeScale;
    // Does not depend on the engine: if Run could not create one, AddTarget has still switched the
    // items off.
    t->item->SetActive(t->wasActive);
    delete t;
  }
  targets.clear();
  // Deleted only after the loop, which asks the engine what to restore. Cleared pointers and
  // targets leave the destructor nothing to free twice.
  delete engine;
  engine = nullptr;
  done = true;
}

void RegisterGenFXAction(HOMActionFactory& factory) {
  factory.Register(
      "GEN_FX", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionGenFX(t, r, m); },
      false);
}

}  // namespace hom

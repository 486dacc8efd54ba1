/*
 * Plays the effect that follows a won minigame and tells when it is over. Create picks a kind by
 * name, Start arms it and Tick runs it; TrySkip only marks it for ending, and the next Tick sets
 * done and calls Finish. A Start that fails sets done without started, so Tick then does nothing
 * and no finish event is fired. Both flags last until Reset, which a replay needs before Start.
 */
#include "hom/minigame/hom_minigame_enddelay.h"

#include <memory>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/minigame_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "vfx/vfx_part_grid.h"

namespace hom {

namespace {

void PlayThroughAudioManager(const std::string& name, float volume) {
  HOMAudioManager::Instance().PlaySound(name, volume);
}

// Read for each new effect, unlike the message time below, which is kept from its first use.
float DefaultEndDelay() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetMinigameEndDelay() : 2.0f;
}

// The lambda runs once, on the first call; a policy that appears or changes after that has no
// effect here.
float MessageTime() {
  static const float time = [] {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    return policy ? policy->GetMessageTime() : 4.0f;
  }();
  return time;
}

// A particle-grid set played once as an end effect.
class GridSetPlayback : public HOMEndEffectPlayback {
 public:
  void Tick(float dt) override { set.Update(dt); }
  bool IsFinished() const override { return set.IsFinished(); }
  bool Loops() const override { return set.looping; }
  void Reset() override { set.Restart(); }
  void Render(const math::Vec2& position, float scale) override { set.Render(position, scale); }

  vfx::VFXGridSet set;
};

// A file that loads but holds no grids counts as a failure. The unique_ptr frees the set on that
// path; on success release() hands it to the caller, who must delete it.
HOMEndEffectPlayback* LoadGridSet(const std::string& file) {
  auto playback = std::make_unique<GridSetPlayback>();
  if (!playback->set.Load(file) || playback->set.GetGridCount() == 0) return nullptr;
  return playback.release();
}

template <class Kind>
HOMMinigameEndDelay* Make(HOMMinigameBase* minigame) {
  return new Kind(minigame);
}

}  // namespace

// Returned by reference: writing a member installs that player for the effects that ask for it
// afterwards.
HOMMinigameEndDelay::Players& HOMMinigameEndDelay::GetPlayers() {
  static Players players{&LoadGridSet, nullptr, nullptr, &PlayThroughAudioManager};
  return players;
}

HOMMinigameEndDelay::HOMMinigameEndDelay(HOMMinigameBase* owner) : minigame(owner) {
  const float delay = DefaultEndDelay();
  countdown.start = delay;
  countdown.remaining = delay;
}

HOMMinigameEndDelay::Registry& HOMMinigameEndDelay::Factory() {
  static Registry registry;
  // The static bool makes the registrations run once, on the first call, before the registry is
  // handed out.
  static const bool filled = [] {
    registry.Register("default", &Make<HOMMinigameEndDefault>);
    registry.Register("graphfx", &Make<HOMMinigameEndGraphFX>);
    registry.Register("video", &Make<HOMMinigameEndVideoFX>);
    registry.Register("animobj", &Make<HOMMinigameEndAnimObjFX>);
    return true;
  }();
  (void)filled;
  return registry;
}

// For example, "graphfx[sparks:chime]" makes the graphfx kind with the parameter "sparks:chime".
// No pointer to the result is kept here, so the caller must delete it.
HOMMinigameEndDelay* HOMMinigameEndDelay::Create(const std::string& text, HOMMinigameBase* minigame) {
  std::string name;
  std::string inner;
  util::SplitBracket(text, name, inner, '[', ']');
  if (HOMMinigameEndDelay* effect = Factory().Create(name, minigame)) {
    effect->parameter = inner;
    return effect;
  }
  return new HOMMinigameEndDefault(minigame);
}

const MinigameInfo* HOMMinigameEndDelay::Data() const { return minigame ? minigame->GetRecord() : nullptr; }

std::string HOMMinigameEndDelay::MinigameName() const { return minigame ? minigame->GetName() : std::string(); }

bool HOMMinigameEndDelay::ClickContinue() const {
  const MinigameInfo* data = Data();
  return data && data->clickContinue;
}

void HOMMinigameEndDelay::Start() {
  if (const MinigameInfo* data = Data()) {
    // A negative winDelay keeps the default: -1 leaves 2 seconds when there is no policy, while 0
    // replaces it.
    if (data->winDelay >= 0.0f) countdown.start = data->winDelay;
    // With click-to-continue the counter stands still, and the effect waits for TrySkip.
    countsDown = !data->clickContinue;
  }
  countdown.remaining = countdown.start;
  started = true;
  UpdatePrompt();
  MinigameRegistry::Instance().EndEffectStarted.Fire(minigame, nullptr);
}

void HOMMinigameEndDelay::Reset() {
  done = false;
  started = false;
  countdown.remaining = countdown.start;
}

// Ending works by putting the counter below zero, which the next Tick notices. An ordinary click
// does so only with click-to-continue: otherwise, with 1.5 left, it changes nothing and answers
// false. A forced skip works even before Start, because it sets started and so gets past the early
// return in Tick.
bool HOMMinigameEndDelay::TrySkip(bool force) {
  if (started || force) {
    started = true;
    if (force || ClickContinue()) countdown.remaining = -1.0f;
  }
  return countdown.remaining < 0.0f;
}

void HOMMinigameEndDelay::Tick(float dt) {
  if (done || !started) return;
  if (countsDown) countdown.Tick(dt);
  // Strictly below: a remaining time of exactly 0 is not over yet.
  if (countdown.remaining < 0.0f) {
    // Must come before Finish, which returns at once without it; UpdatePrompt also reads it to
    // choose the empty message over the prompt.
    done = true;
    Finish();
  } else {
    UpdatePrompt();
  }
}

// Runs on each tick until the end, so the prompt is sent again and again; the last call, from
// Finish, sends an empty text instead.
void HOMMinigameEndDelay::UpdatePrompt() {
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room || !ClickContinue()) return;
  if (!done)
    room->ShowMessage(room->ContinueKey(), MessageTime(), 9999);
  else
    room->ShowMessage(std::string(), 0.1f, 9999);
}

void HOMMinigameEndDelay::Finish() {
  if (!done) return;
  UpdatePrompt();
  MinigameRegistry::Instance().EndEffectFinished.Fire(minigame, nullptr);
}

}  // namespace hom

// ================================================================= graphfx

HOMMinigameEndGraphFX::HOMMinigameEndGraphFX(hom::HOMMinigameBase* owner) : HOMMinigameEndDelay(owner) {
  // This kind's Tick asks the grid set for the end and does not read the countdown.
  countsDown = false;
}

HOMMinigameEndGraphFX::~HOMMinigameEndGraphFX() { delete gridSet; }

void HOMMinigameEndGraphFX::Start() {
  if (parameter.empty()) {
    LOG(MSG_BADDATA) << "No graphfx file specified for minigame " << MinigameName() << " !!!";
    done = true;
    return;
  }
  std::vector<std::string> pieces;
  // "sparks:chime" gives effects/sparks.lua and the sound chime; further pieces are ignored.
  util::Tokenize(pieces, parameter, ":,|;");
  const std::string file = "effects/" + (pieces.empty() ? parameter : pieces[0]) + ".lua";
  Players& players = GetPlayers();
  // A second Start would otherwise leak the set of the first.
  delete gridSet;
  gridSet = players.loadGridSet ? players.loadGridSet(file) : nullptr;
  if (!gridSet) {
    LOG(MSG_WARNING) << "Cannot play graphfx " << file << " for minigame " << MinigameName() << " !!";
    done = true;
    return;
  }
  if (pieces.size() > 1 && players.playSound) players.playSound(pieces[1], 1.0f);
  started = true;
  UpdatePrompt();
}

void HOMMinigameEndGraphFX::Tick(float dt) {
  if (!started || done) return;
  if (gridSet) gridSet->Tick(dt);
  done = skipped || !gridSet || gridSet->IsFinished();
  if (done)
    Finish();
  else
    UpdatePrompt();
}

bool HOMMinigameEndGraphFX::TrySkip(bool force) {
  if (started || force) {
    started = true;
    // An ordinary click ends only a looping set, which would never finish; another set is played
    // out unless the skip is forced.
    if (force || (gridSet && gridSet->Loops())) {
      skipped = true;
    } else {
      skipped = false;
      return false;
    }
  }
  return skipped;
}

void HOMMinigameEndGraphFX::Reset() {
  HOMMinigameEndDelay::Reset();
  if (gridSet) gridSet->Reset();
  skipped = false;
}

void HOMMinigameEndGraphFX::RenderMain(const math::Vec2& position, float scale) {
  if (started && gridSet) gridSet->Render(position, scale);
}

// =================================================================== video

HOMMinigameEndVideoFX::HOMMinigameEndVideoFX(hom::HOMMinigameBase* owner) : HOMMinigameEndDelay(owner) {
  countsDown = false;
}

// The entry goes back to the player that supplied it and is not deleted here, unlike the grid set.
HOMMinigameEndVideoFX::~HOMMinigameEndVideoFX() {
  if (entry) {
    Players& players = GetPlayers();
    if (players.releaseVideo)
      players.releaseVideo(entry);
  }
}

void HOMMinigameEndVideoFX::Start() {
  if (parameter.empty()) {
    LOG(MSG_BADDATA) << "No video file specified for minigame " << MinigameName() << " !!!";
    done = true;
    return;
  }
  Players& players = GetPlayers();
  const std::string file = "cutscenes/" + parameter + ".lua";
  // An entry from an earlier Start is used again, so one acquire is matched by the one release in
  // the destructor.
  if (!entry) entry = players.acquireVideo ? players.acquireVideo(file) : nullptr;
  if (!entry) {
    LOG(MSG_WARNING) << "Cannot play video " << file << " for minigame " << MinigameName() << " !!";
    done = true;
    return;
  }
  started = true;
  UpdatePrompt();
  hom::MinigameRegistry::Instance().EndEffectStarted.Fire(minigame, nullptr);
}

void HOMMinigameEndVideoFX::Tick(float dt) {
  if (!started || done) return;
  if (entry) entry->Tick(dt);
  done = skipped || !entry || entry->IsFinished();
  if (done)
    Finish();
  else
    UpdatePrompt();
}

bool HOMMinigameEndVideoFX::TrySkip(bool force) {
  if (started || force) {
    started = true;
    // An ordinary click cannot cut a running video short; only a forced skip can.
    if (!force && (!entry || !entry->IsFinished())) {
      skipped = false;
      return false;
    }
    skipped = true;
  }
  return skipped;
}

void HOMMinigameEndVideoFX::Reset() {
  HOMMinigameEndDelay::Reset();
  if (entry) entry->Reset();
  skipped = false;
}

void HOMMinigameEndVideoFX::RenderMain(const math::Vec2& position, float scale) {
  if (started && entry) entry->Render(position, scale);
}

namespace hom {

// ================================================================= animobj

HOMMinigameEndAnimObjFX::HOMMinigameEndAnimObjFX(HOMMinigameBase* owner) : HOMMinigameEndDelay(owner) {
  countsDown = false;
}

// With reset it rewinds, and its answer tells Start whether the item can be animated at all;
// without reset it advances and notes the end. The item must both implement HOMAnimObject and have
// one of the two type names. A null item gives false through the cast.
bool HOMMinigameEndAnimObjFX::Animate(bool reset, float dt) {
  auto* object = dynamic_cast<HOMAnimObject*>(item);
  if (!object) return false;
  const std::string type = item->GetTypeName();
  if (!util::EqualsNoCase(type, "video") && !util::EqualsNoCase(type, "biped")) return false;
  bool ended = false;
  object->AnimateObject(reset, dt, ended);
  // A biped reports a wrap as its end, so one full cycle is enough to end the effect.
  if (!reset && ended) {
    finished = true;
    OnObjectAnimDone();
  }
  return true;
}

void HOMMinigameEndAnimObjFX::Start() {
  if (parameter.empty()) {
    LOG(MSG_BADDATA) << "No item specified for minigame " << MinigameName() << " !!!";
    done = true;
    return;
  }
  HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  // A borrowed pointer: the item belongs to the room's side and is not freed here.
  item = room ? room->FindItem(parameter) : nullptr;
  if (!item) {
    LOG(MSG_WARNING) << "Could not find item " << parameter << " in minigame room "
                     << (room ? room->GetName() : std::string()) << " !!";
    done = true;
    return;
  }
  // SetVisible records the change in the item save data.
  if (!item->Visible) item->SetVisible(true);
  if (!Animate(true, 0.0f)) {
    LOG(MSG_WARNING) << "Item " << parameter << " is not a valid animation object!!";
    done = true;
    return;
  }
  started = true;
  UpdatePrompt();
}

void HOMMinigameEndAnimObjFX::Tick(float dt) {
  if (!started || done) return;
  Animate(false, dt);
  // Animate may have set finished just above, so the effect ends on the same tick as the
  // animation.
  done = skipped || finished;
  if (done)
    Finish();
  else
    UpdatePrompt();
}

bool HOMMinigameEndAnimObjFX::TrySkip(bool force) {
  if (started || force) {
    started = true;
    if (force || finished) {
      skipped = true;
    } else {
      skipped = false;
      return false;
    }
  }
  return skipped;
}

void HOMMinigameEndAnimObjFX::Reset() {
  HOMMinigameEndDelay::Reset();
  if (item) Animate(true, 0.0f);
  // Rewinding does not clear this flag; left set, it would end a replay on its first tick.
  finished = false;
  skipped = false;
}

}  // namespace hom

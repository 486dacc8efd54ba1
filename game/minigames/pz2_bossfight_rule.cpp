/*
 * Runs the weapon of a boss fight on top of its minigame: a panel that follows the cursor, a
 * slider sweeping through a green zone, and idle and reload videos. Each tick updates the aim,
 * then the slider that uses its bounds and speed, then the video. A click passes AllowItemClick
 * and HandleItemClick, and a shot spawns an effect, starts the reload and resets the aim. The
 * current video doubles as state: while it is 1, the reload is playing and CanShoot refuses.
 */
#include "game/minigames/pz2_bossfight_rule.h"

#include <algorithm>
#include <vector>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "cutscene/video.h"
#include "game/app/pz2_data.h"
#include "game/minigames/pz2_minigame_bossfight.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace {

// The panel comes first in its own list, because its text block has to be registered along with
// those of its children.
std::vector<ui::UIWidget*> Tree(ui::UIWidget* panel) {
  std::vector<ui::UIWidget*> all{panel};
  std::vector<ui::UIWidget*> below;
  panel->CollectChildren(below, true);
  all.insert(all.end(), below.begin(), below.end());
  return all;
}

}  // namespace

PZ2MinigameRuleBossfight::PZ2MinigameRuleBossfight(const std::string& ruleName, const std::string& ruleParams,
                                                   hom::HOMMinigameBase* owner)
    : HOMMinigameRule(ruleName, ruleParams, owner) {
  record = PZ2BossfightData::Instance()->Find(ruleParams);
  if (!record) {
    // Every step reads the record: without one the rule stands aside, lets
    // every click through and leaves the list at its next tick.
    LOG(MSG_BADDATA) << "Boss fight rule for minigame " << (owner ? owner->GetName() : std::string())
                     << ": no boss fight '" << ruleParams << "' in " << "infos/bossfight.lua"
                     << "; the rule is left out";
    finished = true;
    return;
  }
  aim.start = aim.remaining = record->duration;
  speed = record->maxSpeed;
}

PZ2MinigameRuleBossfight::~PZ2MinigameRuleBossfight() {
  DeletePanel();
  cutscene::VideoProvider& videos = cutscene::VideoProvider::Instance();
  if (idleVideo) videos.Release(idleVideo);
  if (reloadVideo) videos.Release(reloadVideo);
}

void PZ2MinigameRuleBossfight::DeletePanel() {
  if (!panel) return;
  // The texts are unregistered before the widgets holding them are deleted, and only if the
  // manager still exists. Target and slider belong to the panel's tree, so they are cleared with
  // it.
  if (ui::UIManagerAlive) {
    ui::UIManager& manager = ui::UIManager::Instance();
    for (ui::UIWidget* w : Tree(panel)) manager.UnregisterText(&w->GetTextBlock());
  }
  delete panel;
  panel = nullptr;
  target = nullptr;
  slider = nullptr;
}

void PZ2MinigameRuleBossfight::LoadPanel() {
  if (panel) return;
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* loaded = manager.LoadPanel(kPanel);
  if (!loaded) return;
  // The rule alone draws the panel, on the cursor.
  manager.RemovePanel(loaded, false);
  // From here the rule owns the panel and DeletePanel must free it.
  panel = loaded;
  for (ui::UIWidget* w : Tree(panel)) manager.RegisterText(&w->GetTextBlock());
  target = panel->FindChild("target_size");
  slider = panel->FindSlider("target_timer_slider");
  if (slider) {
    slider->enableInput = false;
    ui::UIWidget* green = panel->FindChild("target_timer_greenzone");
    const float width = slider->GetSize().x;
    if (green && width > 0.0f) {
      // The zone is stored as fractions of the slider's width. A slider at x 0.2 and 0.4 wide,
      // with a green widget at 0.3 and 0.1 wide, gives 0.25 to 0.5.
      greenLow = (green->GetPosition().x - slider->GetPosition().x) / width;
      greenHigh = greenLow + green->GetSize().x / width;
    }
  }
  panel->SetVisible(true);
}

void PZ2MinigameRuleBossfight::Start() {
  if (!record) return;
  LoadPanel();
  cutscene::VideoProvider& videos = cutscene::VideoProvider::Instance();
  if (!idleVideo && !record->idleVideo.empty()) {
    idleVideo = videos.Acquire(record->idleVideo);
    if (idleVideo) idleVideo->looping = true;
  }
  if (!reloadVideo && !record->reloadVideo.empty()) {
    reloadVideo = videos.Acquire(record->reloadVideo);
    if (reloadVideo) reloadVideo->looping = false;
  }
  slide.remaining = slide.start;
  leaving = false;
  // The weapon slides in while reloading, so the first shot has to wait for both to end.
  StartReload();
  UpdateAim(0.0f, true);
  UpdateSlider(0.0f);
}

void PZ2MinigameRuleBossfight::Tick(float dt) {
  if (!record) return;
  // Leaving runs the slide at double speed, so it takes half the time of the entry.
  if (!slide.IsExpired()) slide.Tick(leaving ? 2.0f * dt : dt);
  UpdateAim(dt, false);
  UpdateSlider(dt);
  TickVideos(dt);
}

void PZ2MinigameRuleBossfight::ResetAim() {
  previousCursor = cursor;
  aimLow = 0.0f;
  aimHigh = 1.0f;
  speed = record->maxSpeed;
  aim.remaining = aim.start;
}

void PZ2MinigameRuleBossfight::UpdateAim(float dt, bool reset) {
  previousCursor = cursor;
  cursor = input::Mouse::Instance().GetPosition(0);
  if (reset) {
    ResetAim();
  } else if (dt > 0.0f) {
    const math::Vec2 moved = cursor - previousCursor;
    // The squared distance is compared for each tick, so slight jitter, or a drift slow enough,
    // still counts as holding still.
    if (moved.x * moved.x + moved.y * moved.y > kRestDistanceSq) {
      ResetAim();
    } else {
      const float r = record->rangeFactor;
      // Holding still narrows the sweep from the whole slider towards the green zone. With the
      // zone at 0.4 to 0.6 and a factor of 0.5 the final bounds are 0.2 and 0.8, and halfway there
      // they are 0.1 and 0.9. A factor of 0 keeps the full sweep; 1 ends exactly on the zone.
      const float lowEnd = greenLow * r;
      const float highEnd = 1.0f + (greenHigh - 1.0f) * r;
      aim.Tick(dt);
      const float e = aim.GetProgress();
      aimLow = lowEnd * e;
      aimHigh = 1.0f + (highEnd - 1.0f) * e;
      speed = record->maxSpeed + e * (record->minSpeed - record->maxSpeed);
    }
  }
  // Moves the whole panel by the distance between the target's centre and the cursor, so the
  // target ends up centred on the cursor.
  if (panel && target)
    panel->SetAbsPos(panel->GetPosition() + (cursor - target->GetPosition() - target->GetSize() * 0.5f));
}

void PZ2MinigameRuleBossfight::UpdateSlider(float dt) {
  if (!slider) return;
  // With an upper bound of 1, a step from 0.98 to 1.03 is set to 1 and the sweep turns back.
  float value = slider->GetValue() + dt * direction * speed;
  if (value < aimLow) {
    value = aimLow;
    direction = -direction;
  } else if (value > aimHigh) {
    value = aimHigh;
    direction = -direction;
  }
  slider->SetValue(value);
}

void PZ2MinigameRuleBossfight::TickVideos(float dt) {
  cutscene::Video* video = CurrentVideo();
  if (!video) return;
  video->Tick(dt, false);
  // Requiring dt > 0 keeps the zero-length tick in StartReload from ending the reload it has just
  // begun.
  if (dt > 0.0f && currentVideo == 1 && video->IsAtEnd()) {
    currentVideo = 0;
    if (idleVideo) idleVideo->Restart();
  }
}

void PZ2MinigameRuleBossfight::StartReload() {
  // Without a reload video the state stays 0, so there is no pause between shots. A call during a
  // reload does not restart it.
  if (currentVideo != 0 || !reloadVideo) return;
  reloadVideo->Restart();
  currentVideo = 1;
  TickVideos(0.0f);
}

bool PZ2MinigameRuleBossfight::CanShoot() const {
  return !wonFlag && !leaving && slide.IsExpired() && currentVideo == 0;
}

bool PZ2MinigameRuleBossfight::AllowItemClick(hom::HOMItem* item) {
  (void)item;
  return !record || CanShoot();
}

bool PZ2MinigameRuleBossfight::IsAimInGreen() const {
  // If the panel has no slider, every aim counts as good.
  if (!slider) return true;
  const float value = slider->GetValue();
  return value >= greenLow && value <= greenHigh;
}

// Returning true uses up the click as a miss, while false leaves it to the minigame. An item
// counts as clickable if there is no minigame, if no state is found for it, or if the lowest flag
// bit is set.
bool PZ2MinigameRuleBossfight::HandleItemClick(hom::HOMItem* item) {
  if (!record) return false;
  int32_t flags = 0;
  const bool clickable = !minigame || !minigame->GetItemState(item, flags) || (flags & 1) != 0;
  if (clickable && IsAimInGreen()) return false;
  SpawnShot(nullptr, false);
  StartReload();
  ResetAim();
  return true;
}

void PZ2MinigameRuleBossfight::Shot(hom::HOMItem* item, bool hit) {
  if (!record) return;
  SpawnShot(item, hit);
  StartReload();
  ResetAim();
}

void PZ2MinigameRuleBossfight::OnItemCorrect(hom::HOMItem* item) { Shot(item, true); }

void PZ2MinigameRuleBossfight::OnItemWrong(hom::HOMItem* item) { Shot(item, false); }

void PZ2MinigameRuleBossfight::OnEmptyClick() {
  if (!record || currentVideo == 1) return;
  Shot(nullptr, false);
}

void PZ2MinigameRuleBossfight::OnEnd() {
  // The won flag lets the exit slide start once; a second call would otherwise refill it.
  if (!record || wonFlag) return;
  leaving = true;
  wonFlag = true;
  slide.remaining = slide.start;
}

void PZ2MinigameRuleBossfight::SpawnShot(hom::HOMItem* item, bool hit) {
  hom::HOMRoom* room = minigame ? minigame->GetRoom() : nullptr;
  if (!room) return;
  math::Vec2 position;
  int32_t layer = 0;
  std::string name;
  if (hit && item) {
    position = item->GetCenter(true);
    layer = item->Layer - 1;
    name = record->hitFX;
  } else {
    // A miss lands off the cursor on both axes, by a quarter to a half of the target's width with
    // a random sign. A target 0.2 wide gives 0.05 to 0.1, the same as the values used without a
    // target.
    float a = 0.05f;
    float b = 0.1f;
    if (target) {
      a = target->GetSize().x / 4.0f;
      b = target->GetSize().x / 2.0f;
    }
    num::Random& random = num::Random::Global();
    math::Vec2 offset{random.RangeFloat(a, b), random.RangeFloat(a, b)};
    if (num::CRandom::Next() % 2 == 0) offset.x = -offset.x;
    if (num::CRandom::Next() % 2 == 0) offset.y = -offset.y;
    position = cursor + offset;
    // The layer follows the visible item where the shot lands, then the item passed in, and is 0
    // if there is neither.
    if (hom::HOMItem* under = room->HitTestItems(position); under && under->IsVisible())
      layer = under->Layer - 1;
    else if (item)
      layer = item->Layer - 1;
    name = record->missFX;
  }
  if (!name.empty()) room->SpawnItemEffect(name, position, {0.0f, 0.0f}, layer, nullptr);
}

math::Vec2 PZ2MinigameRuleBossfight::WeaponOffset() const {
  // The weapon follows the cursor only in part: a cursor at (0.9, 0.5) shifts it by (0.1, 0.05).
  // The slide adds a vertical offset that falls from 1 to 0 on entry and rises from 0 to 1 on
  // leaving.
  math::Vec2 offset{(cursor.x - 0.5f) * 0.25f, cursor.y * 0.1f};
  if (!slide.IsExpired()) offset.y += leaving ? slide.GetProgress() : 1.0f - slide.GetProgress();
  return offset;
}

void PZ2MinigameRuleBossfight::Render(const math::Vec2& offset, float scale) {
  if (!record) return;
  if (panel && CanShoot()) panel->RenderAt(offset, scale, false);
  cutscene::Video* video = CurrentVideo();
  // Once the exit slide is over WeaponOffset no longer adds its shift, so drawing must stop or the
  // weapon would jump back into view.
  if (video && !(leaving && slide.IsExpired())) video->Render(offset + WeaponOffset(), scale);
}

namespace pz2 {

// Both the rule and the minigame kind must be registered before a fight can be created by name.
void RegisterBossfight() {
  hom::HOMMinigameRuleFactory::Instance().Add(PZ2MinigameRuleBossfight::kName, &PZ2MinigameRuleBossfight::Create, true);
  hom::HOMMinigameFactory::Instance().Add(PZ2MinigameBossfight::kKind, &PZ2MinigameBossfight::Create, true);
}

}  // namespace pz2

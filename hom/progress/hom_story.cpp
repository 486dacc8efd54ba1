/*
 * Plays a story as pages, video or stream and shows it as an overlay of a room. The factory makes
 * a player object for the kind named in the story's spec, and the one HOMStory drives it: it binds
 * the panel and buttons, passes input on, notices the end and fires the events the slide animation
 * listens to. The overlay starts HOMStory at once or when its background is ready, ticks it, asks
 * to be closed once it has ended, and runs the end actions in the room at most once. HOMStory
 * keeps its object after Stop, so a closing animation can still draw it until the overlay deletes
 * it.
 */
#include "hom/progress/hom_story.h"

#include <type_traits>
#include <vector>

#include "app/console.h"
#include "app/input_keyboard.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "cutscene/cutscene_storyboard.h"
#include "gameflow/storyboard.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_shadow.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

constexpr const char* kStoryTable = "infos/cutscene.lua";
// Key codes of the story's developer keys.
constexpr int32_t kRecreateKey = 119;
constexpr int32_t kDebugKey = 118;

// The story pages start on a black ground.
class PageStoryboard : public gameflow::Storyboard {
 public:
  std::string GetBlankImage() override { return "ui_img/blank_story.png"; }
};

// The page storyboard of the story table.
class StoryboardStory : public HOMStoryObj {
 public:
  using HOMStoryObj::HOMStoryObj;
  void Create() override {
    player_ = std::make_unique<PageStoryboard>();
    player_->Load(kStoryTable);
  }
  // The player exists only after Create, which the factory calls right after construction. Calls
  // that drive the player go through this check and log when it is missing, while the queries
  // below quietly answer with a default.
  bool Ready() {
    if (player_) return true;
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  void Start(const std::string& name) override {
    if (!Ready()) return;
    player_->Start();
    // A page that can't be found ends the player at once instead of leaving it on some other page.
    if (!player_->GoToPage(name)) player_->End();
  }
  void Stop() override {
    if (Ready()) player_->End();
  }
  void Tick(float dt) override {
    if (Ready()) player_->Tick(dt);
  }
  void Render(const math::Vec2&, float) override {
    if (Ready()) player_->Render();
  }
  void Skip() override {
    if (!Ready()) return;
    player_->End();
    // Stop and a missing page end the player too, so only this flag tells a skip from the other
    // endings.
    skipped_ = true;
  }
  void Prev() override {
    if (Ready()) player_->Prev();
  }
  void Next() override {
    if (Ready()) player_->Next();
  }
  bool IsFinished() override { return player_ && player_->IsFinished(); }
  bool WasSkipped() override { return skipped_; }
  bool IsInTransition() override { return player_ && player_->IsBusy(); }
  // The pending page comes first: during a page change the text and the UI flags are already those
  // of the page coming in.
  const gameflow::StoryboardPage* Page() const {
    if (!player_) return nullptr;
    return player_->GetPendingPage() ? player_->GetPendingPage() : player_->GetCurrentPage();
  }
  bool ShowsUI() override { return Page() && Page()->showUI; }
  bool AutoAdvances() override { return Page() && Page()->autoAdvance != 0; }
  std::string GetText() override { return Page() ? Page()->text : std::string(); }
  void* GetInputTarget() override { return player_ ? player_->GetPanel() : nullptr; }

 private:
  std::unique_ptr<gameflow::Storyboard> player_;
  bool skipped_ = false;
};

// The video and stream storyboards of the cutscene tables.
template <class Player>
class MediaStory : public HOMStoryObj {
 public:
  using HOMStoryObj::HOMStoryObj;
  ~MediaStory() override {
    // Hides the panel even when the story ran to its end, where HOMStory does not call Stop on the
    // object.
    if (player_) player_->ShowPanel(false);
  }
  void Create() override { player_ = std::make_unique<Player>(); }
  bool Ready() {
    if (player_) return true;
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  void Start(const std::string& name) override {
    if (!Ready()) return;
    player_->Start(name);
    player_->ShowPanel(true);
    // Comes after the story panel is shown, so the refresh finds it visible.
    gameflow::UIPopupManager::Instance().RefreshPanels();
  }
  // Skip leaves the panel up while the story winds down; Stop takes it away as well.
  void Stop() override {
    if (!Ready()) return;
    player_->Skip();
    player_->ShowPanel(false);
  }
  void Tick(float dt) override {
    if (Ready()) player_->Update(dt);
  }
  void Render(const math::Vec2& position, float alpha) override {
    if (!Ready()) return;
    player_->Render(position, alpha);
    if (debug_) RenderDebug(position, alpha);
  }
  void RenderDebug(const math::Vec2& position, float alpha) override {
    if (player_) player_->RenderDebug(position, alpha);
  }
  void Skip() override {
    if (Ready()) player_->Skip();
  }
  void Prev() override {
    if (Ready()) player_->Previous();
  }
  void Next() override {
    if (Ready()) player_->Next();
  }
  bool IsFinished() override { return player_ && player_->IsFinished(); }
  bool WasSkipped() override { return player_ && player_->skipped; }
  bool ShowsUI() override { return player_ && player_->currentStep && player_->currentStep->showUI; }
  bool AutoAdvances() override {
    // Decided by the player type, so a stream answers true even before it has a step. A video
    // without a current step answers false.
    if constexpr (std::is_same_v<Player, cutscene::StreamStoryboard>) return true;
    return player_ && player_->currentStep && player_->currentStep->autoAdvance;
  }
  void SetRefreshing(bool on) override {
    if (player_) player_->paused = on;
  }
  std::string GetText() override { return player_ ? player_->GetCurrentText() : std::string(); }
  ui::UIWidget* GetPanel() override { return player_ ? player_->panel : nullptr; }

 private:
  std::unique_ptr<Player> player_;
};

// The flag is the visibility to set, so true shows the widget. Null is accepted because a panel
// need not have every part.
void HideWidget(ui::UIWidget* widget, bool shown) {
  if (widget) widget->SetVisible(shown);
}

}  // namespace

// ------------------------------------------------------------------ the factory

HOMStoryObjFactory::HOMStoryObjFactory() {
  // These names go in without ToLower, so they must be written in lower case or Create would not
  // find them.
  creators_["storyboard"] = [](HOMStory& owner) -> HOMStoryObj* { return new StoryboardStory(owner); };
  creators_["video"] = [](HOMStory& owner) -> HOMStoryObj* { return new MediaStory<cutscene::VideoStoryboard>(owner); };
  creators_["stream"] = [](HOMStory& owner) -> HOMStoryObj* {
    return new MediaStory<cutscene::StreamStoryboard>(owner);
  };
}

HOMStoryObjFactory& HOMStoryObjFactory::Instance() {
  static HOMStoryObjFactory factory;
  return factory;
}

void HOMStoryObjFactory::Register(const std::string& name, Creator creator) {
  // A name already in use gets the new creator, so the built-in kinds can be replaced too.
  creators_[util::ToLower(name)] = std::move(creator);
}

void HOMStoryObjFactory::Unregister(const std::string& name) { creators_.erase(util::ToLower(name)); }

std::unique_ptr<HOMStoryObj> HOMStoryObjFactory::Create(const std::string& kind, HOMStory& owner) {
  std::unique_ptr<HOMStoryObj> object;
  // "Video" finds the creator of "video". An empty or unknown kind, or a creator that returns
  // null, falls back to the page storyboard, so the result is never null.
  auto it = creators_.find(util::ToLower(kind));
  if (it != creators_.end() && it->second) object.reset(it->second(owner));
  if (!object) object = std::make_unique<StoryboardStory>(owner);
  object->Create();
  return object;
}

// ------------------------------------------------------------------ the manager

HOMStory& HOMStory::Instance() {
  static HOMStory story;
  return story;
}

// Null clears every widget pointer. Start does this first, so no widget of the last story is used
// by one without UI.
void HOMStory::BindPanel(ui::UIWidget* panel) {
  panel_ = panel;
  auto find = [panel](const char* name) { return panel ? panel->FindChild(name) : nullptr; };
  mainFrame_ = find("story_main_frame");
  textContainer_ = find("story_text_container");
  text2_ = find("story_text2");
  skipButton_ = find("btn_skip");
  leftButton_ = find("btn_left");
  rightButton_ = find("btn_right");
}

// Switching off installs empty handlers, so a panel that stays loaded no longer calls into the
// story.
void HOMStory::ConnectButtons(bool on) {
  if (skipButton_)
    skipButton_->SetEventHandler(ui::UIWidget::kEventClick, on ? [this] { Skip(); } : std::function<void()>());
  if (leftButton_)
    leftButton_->SetEventHandler(ui::UIWidget::kEventClick, on ? [this] { Prev(); } : std::function<void()>());
  if (rightButton_)
    rightButton_->SetEventHandler(ui::UIWidget::kEventClick, on ? std::function<void()>([this] {
                                    // The next page at most once per cooldown, however fast the clicks.
                                    if (!nextCooldown_.IsExpired()) return;
                                    Next();
                                    nextCooldown_.Restart();
                                  })
                                                                : std::function<void()>());
}

void HOMStory::Start(const std::string& spec, bool noUI) {
  if (playing_) return;
  // The old object goes before the new one is made: a media story hides its panel when destroyed,
  // which must not hit a panel the new story has just shown.
  object_.reset();
  BindPanel(nullptr);
  skipped_ = false;
  noUI_ = noUI;
  storyName_ = spec;
  storyKind_.clear();
  if (const size_t open = spec.find('['); open != std::string::npos) {
    const size_t close = spec.find(']', open);
    // "intro[video]" has its brackets at 5 and 11, so 11 - 5 - 1 = 5 characters give the kind
    // "video", and "intro" is the name. Without a closing bracket the rest of the spec is the
    // kind. Without brackets the kind stays empty and the factory picks the page storyboard.
    storyKind_ = util::Trim(spec.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1));
    storyName_ = util::Trim(spec.substr(0, open));
  }
  object_ = HOMStoryObjFactory::Instance().Create(storyKind_, *this);
  if (!object_) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (!noUI) {
    // The object's own panel is preferred, then a story panel already loaded; the file is loaded
    // only when neither exists.
    ui::UIWidget* panel = object_->GetPanel();
    if (!panel && ui::UIManagerAlive) {
      panel = ui::UIManager::Instance().FindWidget("story");
      if (!panel) panel = ui::UIManager::Instance().LoadPanel("ui/story.ui");
    }
    BindPanel(panel);
  }
  object_->Start(storyName_);
  if (text2_) text2_->SetText(object_->GetText());
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The keyword uses the bare name without the bracketed kind, so a story has the same entry
  // whichever player shows it.
  if (policy && policy->HasBonusContent())
    if (HOMGameRMS* store = HOMGameRMS::Instance())
      store->SetKeywordList(storyName_ + policy->GetUnlockedSuffix(), false, nullptr, true);
  if (!noUI) {
    // Starting the object can bring up its panel, so it is asked again and bound if it differs.
    // The buttons are connected only after this, or their handlers would sit on the wrong panel.
    if (object_->GetPanel() && object_->GetPanel() != panel_) BindPanel(object_->GetPanel());
    ConnectButtons(true);
  }
  // Set before the callback and the event, so listeners find the story running with its panel
  // bound.
  playing_ = true;
  ended_ = false;
  // The first half second takes no click for the next page, which keeps the click that opened the
  // story from also turning its page.
  nextCooldown_.Start(0.5f);
  if (onStart) onStart(onStartUser);
  Started.Fire(object_.get());
  audio::AudioManager::Instance().MuteLoops(true);
  RefreshUI();
}

void HOMStory::Stop() {
  // A second Stop does nothing, so the stop callback and event come once per story.
  if (!playing_) return;
  if (onStop) onStop(onStopUser);
  if (object_) {
    // Fired while the object and the panel are still in place: the slide adds its movers to the
    // panel here, and the visibility set below depends on them.
    Stopped.Fire(object_.get());
    if (!object_->IsFinished()) object_->Stop();
  }
  if (panel_) {
    // The panel stays while it slides out.
    panel_->SetVisible(panel_->HasMovers());
    // The frame follows the panel, so one that RefreshUI hid for a step without UI is shown again
    // for the slide out.
    HideWidget(mainFrame_, panel_->IsVisible());
  }
  ConnectButtons(false);
  playing_ = false;
  ended_ = true;
  audio::AudioManager::Instance().MuteLoops(false);
}

void HOMStory::Tick(float dt) {
  if (!Live()) return;
  nextCooldown_.Tick(dt);
  object_->Tick(dt);
  // A finished object is still ticked while its last transition runs. After that only ended_ is
  // set; the story keeps playing until somebody calls Stop, which the overlay does in Close.
  if (object_->IsFinished() && !object_->IsInTransition()) {
    ended_ = true;
    // A story the player skipped offers its summary once it has ended (the
    // story action asks for it).
    if (offerSummary) skipped_ = object_->WasSkipped();
    return;
  }
  if (!object_->IsFinished() && onTick) onTick(onTickUser, dt);
}

void HOMStory::Render(bool force) {
  // With force a stopped story is still drawn, which the overlay needs while it animates.
  if ((!playing_ && !force) || !object_) return;
  // Run every frame, since a step can change by itself, without Next or Prev.
  RefreshUI();
  object_->Render({0.0f, 0.0f}, 1.0f);
}

void HOMStory::Next() {
  if (!Live()) return;
  // The voice of the page being left must not talk on over the next one.
  audio::AudioManager::Instance().StopVO();
  object_->Next();
  if (text2_) text2_->SetText(object_->GetText());
  NextPressed.Fire(object_.get());
}

void HOMStory::Prev() {
  if (!Live()) return;
  audio::AudioManager::Instance().StopVO();
  object_->Prev();
  PrevPressed.Fire(object_.get());
}

void HOMStory::Skip() {
  if (!Live()) return;
  audio::AudioManager::Instance().StopVO();
  // Skipping does not end the story here: the next Tick sees the finished object and sets ended_
  // once its transition is over.
  object_->Skip();
  Skipped.Fire(object_.get());
}

void HOMStory::OnClick() {
  // A click on the scene turns the page only in steps whose main frame is hidden; with the frame
  // visible the buttons do it. The cooldown is shared with the right button, so the two together
  // can't turn two pages at once.
  if (!mainFrame_ || mainFrame_->IsVisible() || !nextCooldown_.IsExpired()) return;
  Next();
  nextCooldown_.Restart();
}

void HOMStory::OnKey(int32_t key) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (policy && policy->AreCheatsAllowed() && (key == kRecreateKey || key == kDebugKey)) {
    if (key == kRecreateKey) object_ = HOMStoryObjFactory::Instance().Create(storyKind_, *this);
    else if (object_) object_->ToggleDebug();
    return;
  }
  // The developer keys return before this point, so they don't stop the story while cheats are
  // allowed.
  if (SkipStoryOnKey && playing_ && !ended_ && object_) Stop();
}

void* HOMStory::GetInputTarget() { return Live() ? object_->GetInputTarget() : nullptr; }

void HOMStory::SetRefreshing(bool on) {
  if (object_) object_->SetRefreshing(on);
}

void HOMStory::RefreshUI() {
  if (!object_) return;
  if (text2_) text2_->SetText(object_->GetText());
  if (mainFrame_) {
    const bool shows = object_->ShowsUI();
    HideWidget(mainFrame_, shows);
    HideWidget(textContainer_, shows);
    // Exactly one of the main frame and text2_ is shown. In a step without the frame the right
    // button appears only if the step does not advance by itself. A panel without a main frame
    // keeps its widgets as they are.
    HideWidget(text2_, !shows);
    if (!shows) HideWidget(rightButton_, !object_->AutoAdvances());
  }
  object_->OnUIRefreshed();
}

// ------------------------------------------------------------------ the slide

HOMStoryAnimSlideUpDown& HOMStoryAnimSlideUpDown::Instance() {
  static HOMStoryAnimSlideUpDown slide;
  return slide;
}

void HOMStoryAnimSlideUpDown::Follow(HOMStory& story, bool on) {
  if (!on) {
    story.Started.Unsubscribe(this);
    story.Stopped.Unsubscribe(this);
    return;
  }
  // The panel is asked for when the event fires, not when subscribing, because each Start may bind
  // another one.
  story.Started.Subscribe(this, [](HOMStoryObj*, void* self, intptr_t) {
    static_cast<HOMStoryAnimSlideUpDown*>(self)->SlideIn(HOMStory::Instance().GetPanel());
  });
  story.Stopped.Subscribe(this, [](HOMStoryObj*, void* self, intptr_t) {
    static_cast<HOMStoryAnimSlideUpDown*>(self)->SlideOut(HOMStory::Instance().GetPanel());
  });
}

math::Vec2 HOMStoryAnimSlideUpDown::Home(ui::UIWidget* part) {
  // The place a part rests at is taken the first time it slides: a part
  // that slid out is not at home when it slides in again.
  return homes_.try_emplace(part, part->GetPosition()).first->second;
}

void HOMStoryAnimSlideUpDown::SlideIn(ui::UIWidget* panel) {
  if (!panel) return;
  // A slide out that is still running would otherwise go on against the slide in.
  panel->DeleteMovers();
  const float sides[2] = {-1.0f, 1.0f};
  const char* names[2] = {"panel_top", "panel_bottom"};
  for (int i = 0; i < 2; ++i) {
    ui::UIWidget* part = panel->FindChild(names[i]);
    if (!part) continue;
    part->DeleteMovers();
    const math::Vec2 home = Home(part);
    // The top part comes from one unit less in y and the bottom part from one more: with a home at
    // y 0.25 they start at -0.75 and 1.25.
    part->AddMove(0.0f, kSlideSeconds, {home.x, home.y + sides[i]}, home);
  }
}

void HOMStoryAnimSlideUpDown::SlideOut(ui::UIWidget* panel) {
  if (!panel) return;
  panel->SetVisible(true);
  panel->DeleteMovers();
  const float sides[2] = {-1.0f, 1.0f};
  const char* names[2] = {"panel_top", "panel_bottom"};
  for (int i = 0; i < 2; ++i) {
    ui::UIWidget* part = panel->FindChild(names[i]);
    if (!part) continue;
    part->DeleteMovers();
    const math::Vec2 home = Home(part);
    // Starts from where the part is now, not from home, so a slide in that is cut short turns
    // round without a jump.
    part->AddMove(0.0f, kSlideSeconds, part->GetPosition(), {home.x, home.y + sides[i]});
  }
  // This move goes nowhere. It gives the panel a mover for kHideSeconds, so HOMStory::Stop finds
  // one and leaves the panel visible until the hide added after it. The time has to cover
  // kSlideSeconds, or the parts would vanish on the way.
  panel->AddMove(0.0f, kHideSeconds, {0.0f, 0.0f}, {0.0f, 0.0f});
  panel->AddHide();
}

// ------------------------------------------------------------------ the overlay

HOMStoryOverlay::HOMStoryOverlay(HOMRoom* room) : HOMOverlay("story", nullptr), room_(room) {
  type = kTypeStory;
  // The overlay holds a plain pointer to the room, so it has to hear when the cache releases that
  // room.
  HOMRoomCache::Instance().released.Subscribe(this, &OnRoomReleased);
}

HOMStoryOverlay::~HOMStoryOverlay() {
  HOMStory& story = HOMStory::Instance();
  if (started_) story.Stop();
  story.DeleteObject();
  // Catches actions that were still held back when the overlay closed. A released room has cleared
  // room_, and its actions are dropped.
  if (room_ && !actionsRun_) RunEndActions();
  HOMRoomCache::Instance().released.Unsubscribe(this);
}

void HOMStoryOverlay::OnRoomReleased(HOMRoom* room, void* self, intptr_t) {
  auto* overlay = static_cast<HOMStoryOverlay*>(self);
  if (overlay->room_ != room) return;
  // The actions go with the room they were meant for.
  overlay->room_ = nullptr;
}

// Only stores what Open will use. Options such as "fade|slide" give the opening and then the
// closing animation; with a single part the closing one stays as it was.
bool HOMStoryOverlay::Play(const std::string& story, const std::string& actions, const std::string& options) {
  started_ = false;
  storyName_ = story;
  endActions_ = actions;
  if (!options.empty()) {
    std::vector<std::string> parts;
    util::Tokenize(parts, options, ",;|");
    if (!parts.empty()) openAnim_ = parts[0];
    if (parts.size() > 1) closeAnim_ = parts[1];
  }
  if (room_) room_->StopAmbient(false);
  return true;
}

void HOMStoryOverlay::Open(const std::string& openAnim, const std::string& background) {
  (void)openAnim;
  HOMAudioManager::Instance().PlayMusicSet("", false);
  HOMInteractionManager::Instance().RequestDefaultCursor(false, false);
  waitsForBackground_ = !background.empty();
  // With a background the start is left to Tick, unless startAtOnce is set. In that case
  // waitsForBackground_ stays true and still affects when the end actions run.
  if (background.empty() || startAtOnce) {
    HOMStory::Instance().Start(storyName_, false);
    started_ = true;
  }
  HOMOverlay::Open(openAnim_, background);
}

void HOMStoryOverlay::RunEndActions() {
  waitsForSummary_ = false;
  if (actionsRun_) return;
  if (endActions_.empty()) {
    actionsRun_ = true;
    return;
  }
  if (!room_) return;
  // The actions are taken out and marked as run before the call, because they could close this
  // overlay, and Close or the destructor would then run them a second time.
  const std::string actions = std::move(endActions_);
  endActions_.clear();
  actionsRun_ = true;
  room_->RunActions(actions, std::string(), false);
}

void HOMStoryOverlay::Tick(float dt) {
  HOMOverlay::Tick(dt);
  HOMStory& story = HOMStory::Instance();
  if (started_) {
    if (closeRequested && !actionsRun_) {
      bool ready = true;
      if (waitsForBackground_) ready = GetBackground() && !GetBackground()->done;
      // End actions held back when the story ended are tried again on each tick; after a summary
      // they wait until no popup is shown.
      if (ready && (!waitsForSummary_ || HOMPopupManager::Instance().NoPopupsShown())) RunEndActions();
    }
    // The story stands still while the overlay animates, so nothing of it is missed during the
    // opening, and it gets no more ticks once closing is requested.
    if (IsAnimating() || !opened || closeRequested || finished) return;
    story.SetRefreshing(refreshing_);
    story.Tick(dt);
    if (story.HasEnded()) {
      // A skipped story offers the summary of the story so far.
      const bool summary = story.WasSkipped() && HOMFxServices::Get().ShowStorySummary(story.GetStoryName());
      // After a skip, a popup that is already open holds the actions back as well, even if no
      // summary was shown.
      waitsForSummary_ = story.WasSkipped() && (summary || !HOMPopupManager::Instance().NoPopupsShown());
      if (!waitsForBackground_ && !waitsForSummary_) RunEndActions();
      closeRequested = true;
    }
  } else if (waitsForBackground_) {
    HOMShadowBase* background = GetBackground();
    // A missing background counts as ready, so the story does not wait for one that will not come.
    if (!background || background->IsReady()) {
      story.Start(storyName_, false);
      started_ = true;
    }
  }
}

void HOMStoryOverlay::Close(const std::string& closeAnim) {
  (void)closeAnim;
  HOMOverlay::Close(closeAnim_);
  HOMStory::Instance().Stop();
  // Cleared so the destructor does not stop the story again.
  started_ = false;
  // Actions still waiting for the background or the summary are left to the destructor.
  if (!waitsForBackground_ && !waitsForSummary_ && !actionsRun_) RunEndActions();
  // Tested after the actions, since they could release the room, and OnRoomReleased then clears
  // the pointer.
  if (room_) {
    room_->StartAmbient(true, true);
    HOMAudioManager::Instance().PlayRoomMusic(room_);
  }
}

void HOMStoryOverlay::Refresh() {
  const bool was = refreshing_;
  // A tick of zero length brings the story up to date while media players are told to pause. The
  // old value is put back so that nested refreshes work, and the next ordinary tick that reaches
  // the story lifts the pause.
  refreshing_ = true;
  Tick(0.0f);
  refreshing_ = was;
}

void HOMStoryOverlay::Render(const math::Vec2& position, const math::Vec2& scale) {
  // When the animation has drawn the overlay itself, the story must not be drawn over it.
  if (RenderAnimation(position, scale)) return;
  HOMStory::Instance().Render(GetAnimation() != nullptr);
}

void* HOMStoryOverlay::GetInputTarget() { return HOMStory::Instance().GetInputTarget(); }

bool HOMStoryOverlay::OnKey(const input::KeyState& key) {
  // Reported as handled without telling the story, so typing into the console or a text field
  // can't stop it.
  if (console::Console::Instance().IsOpen() || (ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus()))
    return true;
  HOMStory& story = HOMStory::Instance();
  if (!story.IsPlaying()) return false;
  story.OnKey(static_cast<int32_t>(key.code));
  return true;
}

bool HOMStoryOverlay::OnSceneClick(const math::Vec2&, bool) {
  HOMStory::Instance().OnClick();
  // Handled even when the story ignores the click, for instance during the cooldown.
  return true;
}

bool HOMStoryOverlay::OnUIClick(const math::Vec2&, bool) {
  HOMStory::Instance().OnClick();
  return true;
}

}  // namespace hom

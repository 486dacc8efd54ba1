#pragma once
// Stories: non-interactive sequences shown over the game. hom::HOMStory, one
// process-wide manager, plays one story at a time through a story object of
// the kind the story names ("name", "name[video]", "name[stream]"; a kind
// that is not registered plays the page storyboard of "infos/cutscene.lua"),
// binds the story panel's buttons, turns pages on clicks (the next page at
// most once in half a second) and fires its events. hom::HOMStoryOverlay is
// the overlay through which script actions and chapters show a story above
// a room: it may wait for its background, runs its end actions once when
// the story is over, and gives the room its sound back when it closes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/counter.h"
#include "core/notify_event.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_overlay.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMStory;

// One story being played, of one kind.
class HOMStoryObj {
 public:
  explicit HOMStoryObj(HOMStory& owner) : owner_(owner) {}
  virtual ~HOMStoryObj() = default;
  HOMStoryObj(const HOMStoryObj&) = delete;
  HOMStoryObj& operator=(const HOMStoryObj&) = delete;

  virtual void Create() = 0;
  virtual void Start(const std::string& name) = 0;
  virtual void Stop() = 0;
  virtual void Tick(float dt) = 0;
  virtual void Render(const math::Vec2& position, float alpha) = 0;
  virtual void RenderDebug(const math::Vec2& position, float alpha) {
    (void)position;
    (void)alpha;
  }
  virtual void OnUIRefreshed() {}
  virtual void Skip() = 0;
  virtual void Prev() = 0;
  virtual void Next() = 0;
  virtual bool IsFinished() = 0;
  virtual bool WasSkipped() = 0;
  virtual bool IsInTransition() { return false; }
  virtual bool ShowsUI() = 0;
  virtual bool AutoAdvances() = 0;
  virtual void SetRefreshing(bool on) { (void)on; }
  virtual bool ToggleDebug() { return debug_ = !debug_; }
  virtual std::string GetText() = 0;
  virtual void* GetInputTarget() { return nullptr; }
  virtual ui::UIWidget* GetPanel() { return nullptr; }

 protected:
  HOMStory& owner_;
  bool debug_ = false;
};

// The story kinds by name, case ignored.
class HOMStoryObjFactory {
 public:
  using Creator = std::function<HOMStoryObj*(HOMStory& owner)>;
  static HOMStoryObjFactory& Instance();
  void Register(const std::string& name, Creator creator);
  void Unregister(const std::string& name);
  // The kind's object, created (the storyboard kind when the name is not
  // registered or its creator makes nothing).
  std::unique_ptr<HOMStoryObj> Create(const std::string& kind, HOMStory& owner);

 private:
  HOMStoryObjFactory();
  std::map<std::string, Creator> creators_;
};

class HOMStory {
 public:
  using Hook = void (*)(void* user);
  using TickHook = void (*)(void* user, float dt);

  static HOMStory& Instance();
  // Whether a key press ends a playing story (the game turns it off).
  static inline bool SkipStoryOnKey = true;

  // Ignored while a story plays.
  void Start(const std::string& spec, bool noUI);
  void Stop();
  void Tick(float dt);
  void Render(bool force);
  void Next();
  void Prev();
  void Skip();
  void OnClick();
  void OnKey(int32_t key);
  void* GetInputTarget();
  void SetRefreshing(bool on);
  void RefreshUI();

  bool IsPlaying() const { return playing_; }
  bool HasEnded() const { return ended_; }
  bool WasSkipped() const { return skipped_; }
  HOMStoryObj* GetObject() const { return object_.get(); }
  ui::UIWidget* GetPanel() const { return panel_; }
  const std::string& GetStoryName() const { return storyName_; }
  const std::string& GetStoryKind() const { return storyKind_; }
  // Drops the object (the overlay's end, tests).
  void DeleteObject() { object_.reset(); }

  bool offerSummary = true;
  Hook onStart = nullptr;
  void* onStartUser = nullptr;
  Hook onStop = nullptr;
  void* onStopUser = nullptr;
  TickHook onTick = nullptr;
  void* onTickUser = nullptr;

  num::NotifyEvent<HOMStoryObj> Started;
  num::NotifyEvent<HOMStoryObj> Stopped;
  num::NotifyEvent<HOMStoryObj> Skipped;
  num::NotifyEvent<HOMStoryObj> NextPressed;
  num::NotifyEvent<HOMStoryObj> PrevPressed;

 private:
  HOMStory() = default;
  void BindPanel(ui::UIWidget* panel);
  void ConnectButtons(bool on);
  bool Live() const { return playing_ && !ended_ && object_; }

  std::unique_ptr<HOMStoryObj> object_;
  bool playing_ = false;
  bool ended_ = false;
  bool skipped_ = false;
  bool noUI_ = false;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* mainFrame_ = nullptr;
  ui::UIWidget* textContainer_ = nullptr;
  ui::UIWidget* text2_ = nullptr;
  ui::UIWidget* skipButton_ = nullptr;
  ui::UIWidget* leftButton_ = nullptr;
  ui::UIWidget* rightButton_ = nullptr;
  std::string storyName_;
  std::string storyKind_;
  math::Counter nextCooldown_{0.5f, 0.5f};
};

// An animation of the story panel as a story starts and stops.
class HOMStoryAnim {
 public:
  virtual ~HOMStoryAnim() = default;
  virtual void SlideIn(ui::UIWidget* panel) = 0;
  virtual void SlideOut(ui::UIWidget* panel) = 0;
};

// The panel's "panel_top" slides down from above the screen and its
// "panel_bottom" up from below in half a second, and back out; the panel
// hides once they are out. The game subscribes it to the story's events.
class HOMStoryAnimSlideUpDown : public HOMStoryAnim {
 public:
  static HOMStoryAnimSlideUpDown& Instance();
  // Follows the story's Started and Stopped events (off: leaves them).
  void Follow(HOMStory& story, bool on);
  void SlideIn(ui::UIWidget* panel) override;
  void SlideOut(ui::UIWidget* panel) override;

  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kHideSeconds = 0.6f;

 private:
  math::Vec2 Home(ui::UIWidget* part);
  std::map<ui::UIWidget*, math::Vec2> homes_;
};

class HOMStoryOverlay : public HOMOverlay {
 public:
  explicit HOMStoryOverlay(HOMRoom* room);
  ~HOMStoryOverlay() override;

  // The story, the actions run at its end, and "open, close" animations.
  virtual bool Play(const std::string& story, const std::string& actions, const std::string& options);

  bool ClosesSameType() override { return true; }
  bool IsModal() override { return true; }
  bool DeleteOnClose() override { return true; }
  bool HoldsScripts() override { return true; }
  bool ShowsHUD() override { return false; }
  bool KeepsRoomActive() override { return false; }
  bool CanClose() override { return !waitsForSummary_; }
  int32_t CursorState(const math::Vec2& position) override {
    (void)position;
    return 3;
  }
  void* GetInputTarget() override;
  void Open(const std::string& openAnim, const std::string& background) override;
  void Close(const std::string& closeAnim) override;
  void Tick(float dt) override;
  void Refresh() override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  bool OnKey(const input::KeyState& key) override;
  bool OnSceneClick(const math::Vec2& position, bool secondary) override;
  bool OnUIClick(const math::Vec2& position, bool secondary) override;

  HOMRoom* GetRoom() const { return room_; }
  bool IsStarted() const { return started_; }
  bool HaveActionsRun() const { return actionsRun_; }
  const std::string& GetStoryName() const { return storyName_; }
  bool startAtOnce = false;
  // The overlay fades out at its end (the fading story actions).
  bool fadeOutAtEnd = false;

 private:
  void RunEndActions();
  static void OnRoomReleased(HOMRoom* room, void* self, intptr_t value);

  HOMRoom* room_;
  std::string storyName_;
  std::string endActions_;
  std::string openAnim_;
  std::string closeAnim_;
  bool started_ = false;
  bool waitsForBackground_ = false;
  bool waitsForSummary_ = false;
  bool actionsRun_ = false;
  bool refreshing_ = false;
};

}  // namespace hom

#pragma once
// hom::HOMCutsceneBars: the letterbox bars of a non-interactive scene. Scene
// items register while they play; the bars slide in when the first
// registers, switch the interface off once fully up, lock the cursor (and
// may hide it), show the scene's captions, and slide out twice as fast a
// moment after the last one left. A key or a click may skip: the playing
// video items are told to stop. An item reported destroyed leaves the bars
// on its own, so a dead owner never holds them up. The scene table
// "infos/noninteractive_scenes.lua" names the scenes and their captions
// (globals "NoninteractiveScenes" and "Cutscenes").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "hom/play/item/hom_cutscene_bars.h"

namespace ui {
class UIText;
}

namespace hom {

class NonInteractiveScenesData {
 public:
  static NonInteractiveScenesData& Instance();
  // Forgets the table (tests, reload); the next Instance reads it again.
  static void Destroy();
  const NonInteractiveSceneInfo* Find(const std::string& name) const { return scenes_.Find(name); }
  int32_t Count() const { return scenes_.Count(); }

 private:
  NonInteractiveScenesData();
  num::NamedSet<NonInteractiveSceneInfo*> scenes_{true, true, false};
};

class HOMCutsceneBars {
 public:
  static HOMCutsceneBars& Instance();
  ~HOMCutsceneBars();
  HOMCutsceneBars(const HOMCutsceneBars&) = delete;
  HOMCutsceneBars& operator=(const HOMCutsceneBars&) = delete;

  void Add(const void* key, const NonInteractiveSceneInfo* scene);
  void Remove(const void* key);
  void Tick(float dt);
  void Render();
  // The in-game state's entry and exit; with restore the bars go at once.
  void Reset(bool restore);
  bool SkipByKey(int32_t key);
  bool SkipByClick();
  void StopVideos(bool force);
  bool IsActive() const { return !entries_.empty(); }

  float GetProgress() const { return progress_; }
  bool IsShown() const { return shown_; }
  size_t GetEntryCount() const { return entries_.size(); }
  // The captions drawn last, for the checks of what shows.
  const std::string& GetShownTop() const { return shownTop_; }
  const std::string& GetShownBottom() const { return shownBottom_; }

  // The game's settings.
  std::string cursorName;
  float barHeight = 0.15f;
  float speed = 1.0f;
  float holdTime = 0.0f;
  bool hideInterface = true;
  bool hideCursor = false;
  bool drawBars = true;
  int32_t skipKey = 0;
  bool anyKeySkips = false;
  bool clickSkips = false;
  bool forceStop = false;

  num::NotifyEvent<HOMCutsceneBars> Started;
  num::NotifyEvent<HOMCutsceneBars> Opened;
  num::NotifyEvent<HOMCutsceneBars> Emptied;
  num::NotifyEvent<HOMCutsceneBars> Closed;

 private:
  struct Entry {
    const NonInteractiveSceneInfo* scene;
    const void* key;
  };

  HOMCutsceneBars();
  void Show();
  void Hide();
  void ReleaseInterface();
  void SkipNow();
  void DeleteTexts();

  std::vector<Entry> entries_;
  math::Counter hold_{1.0f, 1.0f};
  float progress_ = 0.0f;
  bool interfaceOff_ = false;
  bool cursorHidden_ = false;
  bool shown_ = false;
  bool baseLock_ = false;
  bool subscribed_ = false;
  std::unique_ptr<ui::UIText> topText_;
  std::unique_ptr<ui::UIText> bottomText_;
  std::string shownTop_;
  std::string shownBottom_;
};

// The items' calls, answered by the bars and the scene table.
class HOMCutsceneBarsAnswers : public HOMCutsceneBarsCalls {
 public:
  const NonInteractiveSceneInfo* FindScene(const std::string& name) override {
    return NonInteractiveScenesData::Instance().Find(name);
  }
  void Add(HOMItem* item, const NonInteractiveSceneInfo* scene) override {
    HOMCutsceneBars::Instance().Add(item, scene);
  }
  void Remove(HOMItem* item) override { HOMCutsceneBars::Instance().Remove(item); }
};

}  // namespace hom

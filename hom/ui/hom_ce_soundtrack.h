#pragma once
// The bonus soundtrack ("soundtrack_ce"): one row per track with a play
// button, a stop button that pauses and resumes, a seek slider and a title.
// Playing a row replaces the music with the track; starts are spaced by
// half a second (a start asked for meanwhile waits, the latest one wins);
// with the music muted the player is asked first; closing gives the game
// its own music back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/ui/hom_ce_popup.h"

namespace ui {
class UIScrollList;
class UISlider;
}

namespace hom {

class HOMCESoundtrackUI : public HOMCEPopupBase {
 public:
  static constexpr const char* kName = "soundtrack_ce";
  static constexpr float kStartDelay = 0.5f;

  struct Row {
    std::string name;
    bool playing = false;
    bool paused = false;
    ui::UIWidget* playButton = nullptr;
    ui::UIWidget* stopButton = nullptr;
    ui::UISlider* slider = nullptr;
    ui::UIWidget* sliderBackground = nullptr;
    SoundtrackInfo* entry = nullptr;
  };

  ~HOMCESoundtrackUI() override;
  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;
  void OnClose() override;
  void Tick(float dt) override;
  void RefreshEntries() override { RefreshListItems(list_); }

  virtual bool IsUnlocked(CEContentInfo* entry) { return IsCEContentUnlocked(entry); }
  virtual void RestoreGameMusic();
  virtual void UpdateStopButton(Row* row);

  // The row buttons' releases (public for the panel's handlers and tests).
  void OnPlayButton(Row* row);
  void OnStopButton(Row* row);
  void OnSliderReleased(Row* row);
  // The music question's yes.
  void OnMusicQuestionYes();

  ui::UIScrollList* GetList() const { return list_; }
  Row* GetCurrentRow() const { return current_; }
  Row* GetPendingRow() const { return pending_; }
  const math::Counter& GetStartDelay() const { return delay_; }
  // The row of an entry name, or null.
  Row* FindRow(const std::string& name) const;

  // The music of the current in-game state when it is the flow's current
  // state; the in-game states set it (they rank above this popup).
  static std::function<bool(std::string& music)>& GameMusicSource();

 private:
  void StartRow(Row* row, bool force);
  void StopRow(Row* row);
  void AskToStart(Row* row);
  void ClearRows();
  static void SetupRow(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* self);

  ui::UIScrollList* list_ = nullptr;
  std::vector<std::unique_ptr<Row>> rows_;
  Row* current_ = nullptr;
  Row* pending_ = nullptr;
  math::Counter delay_{kStartDelay, -1.0f};
};

}  // namespace hom

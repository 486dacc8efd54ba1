#pragma once
// The credits screen: a UI state of "ui/credits.ui" whose rows
// ("Credits0", "Credits1", ...) rise up the screen endlessly, each taking
// the next line of the credits when it starts again at the bottom. The
// lines, their three styles and the music come from "scripts/credits.lua".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/named_set.h"
#include "gameflow/game_state.h"

namespace gameflow {

// The registry of line tags ("tag:argument") that make a line's text from
// code. Nothing registers a tag in the engine, so lines show as written.
class CreditTagManager {
 public:
  using Expander = std::u16string (*)(const std::string& argument, void* value);
  struct CreditTagInfo {
    std::string name;
    Expander expand = nullptr;
    void* value = nullptr;
  };

  static CreditTagManager& Instance();
  bool Register(const std::string& name, Expander expand, void* value);
  // The text of a registered tag; empty for an unregistered tag or text.
  std::u16string Expand(const std::string& line) const;

 private:
  CreditTagManager() = default;
  num::NamedSet<CreditTagInfo*> tags_{true, true, false};
};

struct CreditStyle {
  std::string font;
  float scale = 1.0f;
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

struct CreditLine {
  std::string text;
  std::u16string wide;
  // 0 plain, 1 small header ("*"), 2 big header ("#").
  int32_t style = 0;
};

class CreditState : public UIState {
 public:
  static constexpr const char* kCreditsFile = "scripts/credits.lua";
  enum : int32_t { kStyleDefault = 0, kStyleSmallHeader = 1, kStyleBigHeader = 2 };

  struct Row {
    ui::UIWidget* widget = nullptr;
    math::Counter counter;
  };

  explicit CreditState(camera::AbstractCamera* camera);
  ~CreditState() override;
  std::string GetTypeName() const override { return "credit_state"; }

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;

  virtual void ApplyLineStyle(Row* row, int32_t style);
  virtual void OnReturnClicked() {}
  virtual std::string GetReturnWidgetName() { return "ReturnWidget"; }
  virtual std::string GetTimePlayedWidgetName() { return "TimePlayed"; }
  virtual std::string GetTimePlayedText() { return "00:00"; }
  virtual float GetRowTravelTime() { return 7.0f; }
  virtual bool ReloadsOnEnter() { return true; }
  virtual void SetupRows();
  virtual void LoadCredits();
  virtual void StartRows();
  virtual void OnLastLineShown() {}
  virtual void OnLastLineGone() {}

  const std::vector<Row>& GetRows() const { return rows_; }
  const std::vector<CreditLine>& GetLines() const { return lines_; }
  const CreditStyle& GetStyle(int32_t index) const { return styles_[index]; }
  const std::string& GetSting() const { return sting_; }
  const std::string& GetCreditsMusic() const { return creditsMusic_; }
  float GetTravelEnd() const { return travelEnd_; }
  int32_t GetNextLine() const { return nextLine_; }

 protected:
  void ShowNextLine(int32_t row);

  std::vector<Row> rows_;
  ui::UIWidget* returnWidget_ = nullptr;
  ui::UIWidget* timePlayedWidget_ = nullptr;
  float travelEnd_ = 0.0f;
  float travelStart_ = 1.0f;
  CreditStyle styles_[3];
  std::vector<CreditLine> lines_;
  int32_t nextLine_ = 0;
  Row* lastLineRow_ = nullptr;
  bool firstEnter_ = true;
  std::string sting_;
  std::string creditsMusic_;
};

}  // namespace gameflow

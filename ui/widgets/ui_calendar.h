#pragma once
// ui::UICalendar ("calendar"): a month-style grid of the last weeks up to
// and including the current one: a header row of the seven localised
// weekday names (Monday first), then a row per week with each day's number,
// the days of alternate months on two different images, and today marked by
// a highlight image. Days are local day numbers (days since 1 January 1970
// in local time) from the system clock.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_text.h"
#include "ui/widgets/ui_trsprite.h"

namespace ui {

class UICalendar : public UIWidget {
 public:
  using TimeSource = int64_t (*)();

  explicit UICalendar(std::string name = {});
  UICalendar(UIWidget* parent, std::string name);

  // The first and last week of the days given, the last row holding today.
  void SetRange(int32_t firstDay, int32_t lastDay);
  // The size and top-left of a cell; row 0 is the header.
  void GetCell(int32_t column, int32_t row, math::Vec2& size, math::Vec2& position) const;
  // The local day of the current time.
  static int32_t Today();
  // Seconds since 1970 for "now"; null: the system clock (tests fix it).
  static void SetTimeSource(TimeSource source);

  int32_t GetWeeksCount() const { return weeksCount_; }
  int32_t GetRangeStart() const { return rangeStart_; }
  int32_t GetRangeEnd() const { return rangeEnd_; }
  int32_t GetFirstShownDay() const { return firstShownDay_; }
  // The day shown in the cell at index i (row by row from the first week).
  int32_t DayAt(int32_t i) const { return rangeStart_ + firstShownDay_ + i; }
  const UIText& GetLabel(int32_t i) const { return labels_[i]; }
  TrSprite& GetImage(int32_t i) { return images_[i]; }
  bool IsTodayShown() const { return images_[kCurrentDay].visible; }

  bool Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) override;
  bool Load(const script::LuaObject& table) override;
  bool Tick(float dt) override;
  bool Render(bool force) override;
  void RefreshFont() override;
  bool WriteOwn(WriteLua& w) override;
  UIWidget* CreateInstance() override;

  static constexpr int32_t kWeekDayCell = 0;
  static constexpr int32_t kEvenMonthCell = 1;
  static constexpr int32_t kOddMonthCell = 2;
  static constexpr int32_t kCurrentDay = 3;

 private:
  int32_t weeksCount_ = 4;
  int32_t rangeStart_ = 0;
  int32_t rangeEnd_ = 0;
  int32_t firstShownDay_ = 0;
  UIText labels_[7];
  TrSprite images_[4];
};

}  // namespace ui

/*
 * Turns a range of day numbers into a grid: SetRange snaps it to whole weeks and picks the first
 * day to show, DayAt maps a cell index to a day, and GetCell gives the box to draw it in. The
 * constructor, Load and CreateInstance end by calling SetRange, because the window depends on
 * weeksCount_ and the labels take the widget's font and colour there. Render reads that state
 * together with the current day. The time source is one global shared by the calendars.
 */
#include "ui/widgets/ui_calendar.h"

#include <algorithm>
#include <ctime>

#include "core/timeanddate.h"
#include "core/write_lua.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

UICalendar::TimeSource g_timeSource = nullptr;

// Indexed by kWeekDayCell, kEvenMonthCell, kOddMonthCell and kCurrentDay, in that order. Load and
// WriteOwn both use these strings as table keys, so their spelling is part of the data format.
constexpr const char* kImageKeys[4] = {"WeekDayCellImage", "EvenMonthCellImage", "OddMonthCellImage",
                                       "CurDayHightlightImage"};
constexpr const char16_t* kWeekdayKeys[7] = {u"WEEKDAY_MONDAY",   u"WEEKDAY_TUESDAY", u"WEEKDAY_WEDNESDAY",
                                             u"WEEKDAY_THURSDAY", u"WEEKDAY_FRIDAY",  u"WEEKDAY_SATURDAY",
                                             u"WEEKDAY_SUNDAY"};

int64_t Now() { return g_timeSource ? g_timeSource() : static_cast<int64_t>(std::time(nullptr)); }

// The UTC date of a day number, a little after its midnight.
std::tm DateOfDay(int32_t day) {
  // The day number is already local, so gmtime_r is used to avoid applying the time zone a second
  // time. The cast comes before the multiplication so that the product is computed in time_t: as a
  // 32-bit int it would overflow from day 24856 on.
  const std::time_t t = static_cast<std::time_t>(day) * 86400 + 10;
  std::tm out{};
  gmtime_r(&t, &out);
  return out;
}

}  // namespace

void UICalendar::SetTimeSource(TimeSource source) { g_timeSource = source; }

int32_t UICalendar::Today() { return TimeAndDate::LocalDayFromTimeStamp(Now()); }

UICalendar::UICalendar(std::string name) : UICalendar(nullptr, std::move(name)) {}

UICalendar::UICalendar(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindCalendar;
  const int32_t today = Today();
  SetRange(today - 60, today + 30);
}

void UICalendar::SetRange(int32_t firstDay, int32_t lastDay) {
  rangeStart_ = TimeAndDate::GetWeekStart(firstDay);
  rangeEnd_ = TimeAndDate::GetWeekStart(lastDay);
  // A range shorter than the grid is lengthened at its end: with 4 weeks and both days in one
  // week, the end becomes start + 21, the start of the fourth week.
  if ((rangeEnd_ - rangeStart_) / 7 + 1 < weeksCount_) rangeEnd_ = rangeStart_ + 7 * weeksCount_ - 7;
  // An offset from rangeStart_, not a day number. With rangeStart_ 102, a current week starting on
  // day 158 and 4 weeks it is 158 + 7 - 28 - 102 = 35, so the cells begin at day 137 and the last
  // row at 158. The lower bound of 0 keeps the grid from starting before the range.
  firstShownDay_ = std::max(0, TimeAndDate::GetWeekStart(Today()) + 7 - 7 * weeksCount_ - rangeStart_);
  const UIText& own = GetTextBlock();
  for (int32_t i = 0; i < 7; ++i) {
    UIText& label = labels_[i];
    label.owner = this;
    label.colour = own.colour;
    label.SetFont(own.GetFontName());
    label.SetHorzJustify("center");
    label.SetVertJustify("center");
    label.SetEditable(false);
    label.SetText(kWeekdayKeys[i]);
  }
}

void UICalendar::GetCell(int32_t column, int32_t row, math::Vec2& size, math::Vec2& position) const {
  const math::Vec2 p = GetPosition(), s = GetSize();
  // With 4 weeks a cell is the widget's height / 4.8, the header row taking the same height as a
  // week row.
  size = {s.x / 7.0f, s.y / (static_cast<float>(weeksCount_) + 0.8f)};
  position = {p.x + static_cast<float>(column) * size.x, p.y + static_cast<float>(row) * size.y};
}

bool UICalendar::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UICalendar::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  weeksCount_ = std::max(1, script::ReadInt(t, "WeeksCount", 4));
  for (int32_t i = 0; i < 4; ++i) {
    const std::string name = script::ReadString(t, kImageKeys[i], "");
    if (!name.empty()) images_[i].Setup(name, {0.0f, 0.0f}, {1.0f, 1.0f});
  }
  // The range follows the number of weeks read, so that the last row still
  // holds today; the labels take the font and colour just read.
  const int32_t today = Today();
  SetRange(today - 60, today + 30);
  return true;
}

// The range is not written, since Load derives it again from the current day.
bool UICalendar::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteInt("WeeksCount", weeksCount_);
  for (int32_t i = 0; i < 4; ++i) WritePanelString(w, kImageKeys[i], images_[i].name);
  return true;
}

UIWidget* UICalendar::CreateInstance() {
  auto* copy = new UICalendar(parent_, MakeCloneName());
  CopyBase(this, copy);
  copy->weeksCount_ = weeksCount_;
  for (int32_t i = 0; i < 4; ++i) copy->images_[i].Setup(images_[i].name, images_[i].uv1, images_[i].uv2);
  // Comes after CopyBase and weeksCount_, which it uses. It works out the first shown day from the
  // time of cloning.
  copy->SetRange(rangeStart_, rangeEnd_);
  return copy;
}

bool UICalendar::Tick(float dt) {
  UIWidget::Tick(dt);
  return true;
}

void UICalendar::RefreshFont() {
  UIWidget::RefreshFont();
  for (UIText& label : labels_) label.SetFont(label.GetFontName());
}

bool UICalendar::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  FontManager& fonts = FontManager::Instance();
  Font* font = fonts.FindOrDefault(GetFontName());
  const uint32_t colour = GetColor();
  math::Vec2 size, pos;
  const int32_t days = 7 * weeksCount_;
  const uint32_t savedColour = fonts.GetDebugTextColour();
  fonts.SetDebugTextColour(0xFFFFFFFFu);
  for (int32_t i = 0; i < days; ++i) {
    // Row 0 is the header, so the weeks start at row 1: index 9 lands in column 2, row 2.
    GetCell(i % 7, i / 7 + 1, size, pos);
    pos.y -= 0.05f;
    const std::tm date = DateOfDay(DayAt(i));
    // tm_mon counts from 0, so January takes the even image. One sprite serves many cells, so it
    // is placed and drawn anew for each day.
    TrSprite& cell = images_[date.tm_mon % 2 == 0 ? kEvenMonthCell : kOddMonthCell];
    cell.SetCentred(pos + size * 0.5f, size * 0.5f);
    cell.SetColor(colour);
    cell.Draw();
    FontManager::PrintfExFont(font, {pos.x + 0.225f * size.x, pos.y + 0.15f * size.y}, "%d", date.tm_mday);
  }
  fonts.SetDebugTextColour(savedColour);
  // The index of today's cell: a Wednesday in the last of 4 rows gives 23, which is column 2, row
  // 4. The window moves only in SetRange, so today can fall outside it; the highlight is then
  // hidden and IsTodayShown returns false.
  const int32_t t = Today() - (rangeStart_ + firstShownDay_);
  TrSprite& today = images_[kCurrentDay];
  if (t >= 0 && t < days) {
    today.visible = true;
    GetCell(t % 7, t / 7 + 1, size, pos);
    pos.y -= 0.05f;
    today.SetCentred(pos + size * 0.5f, size * 0.5f);
    today.SetColor(colour);
    today.Draw();
  } else {
    today.visible = false;
  }
  fonts.RenderDebugText();
  for (int32_t c = 0; c < 7; ++c) {
    GetCell(c, 0, size, pos);
    TrSprite& header = images_[kWeekDayCell];
    header.SetCentred(pos + size * 0.5f, size * 0.5f);
    header.SetColor(colour);
    header.Draw();
    labels_[c].SetBox({pos.x, pos.y + 0.01f}, size);
    labels_[c].Refresh();
    labels_[c].Render({0.0f, 0.0f}, 1.0f);
  }
  fonts.RenderDebugText();
  return true;
}

}  // namespace ui

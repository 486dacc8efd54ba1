/*
 * Turns a minigame's progress count into what the counter widgets of its panel show. Init looks
 * the widgets up, Refresh reads value and total from the minigame, and Show converts them into a
 * fraction or into decimal digits. Item events only set refreshPending; a later Tick does the
 * refresh once CanRefresh allows it. HOMCounterUI and HOMCounterHOUI join this to two kinds of UI,
 * running the base UI's own step first on activation and on each tick. The widget list is rebuilt
 * on activation and holds plain pointers, which are not deleted here.
 */
#include "hom/minigame/ui/hom_minigame_counter_ui.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_minigame_base.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller.h"
#include "ui/widgets/ui_slider.h"

namespace hom {

namespace {

bool IsRoller(const ui::UIWidget* widget) { return widget && widget->GetKind() == ui::UIWidget::kKindRoller; }

}  // namespace

void HOMCounterObj::Init(HOMMinigameUIBase* owner, bool refreshNow) {
  ui = owner;
  if (!ui || !ui->panel) return;
  std::string name = "minigame_counter";
  if (HOMMinigameBase* minigame = ui->minigame) {
    name = useSubProgress ? minigame->GetParamString("SubCounterWidget", "minigame_subcounter")
                          : minigame->GetParamString("CounterWidget", "minigame_counter");
  }
  widgets.clear();
  bool taken = false;
  if (ui::UIWidget* named = ui->panel->FindChild(name)) {
    taken = AddWidget(ui->panel, named);
    // A named widget that is refused, such as a mere container, is searched one level deep, and
    // the first child accepted ends the search. Further rollers come from AddWidget, not from this
    // loop.
    for (int32_t i = 0; !taken && i < named->GetChildCount(); ++i) taken = AddWidget(ui->panel, named->GetChild(i));
  }
  if (!taken) {
    LOG(MSG_WARNING) << "Could not find any counters in panel '" << ui->panel->GetName() << "' to setup!!";
    return;
  }
  if (refreshNow) Refresh(true);
}

bool HOMCounterObj::AddWidget(ui::UIWidget* panel, ui::UIWidget* widget) {
  if (!widget || !AcceptsWidget(widget)) return false;
  switch (widget->GetKind()) {
    case ui::UIWidget::kKindProgress:
    case ui::UIWidget::kKindDial: widgets.push_back(widget); return true;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider:
      static_cast<ui::UISliderBase*>(widget)->enableInput = false;
      widgets.push_back(widget);
      return true;
    case ui::UIWidget::kKindRoller: break;
    default: return false;
  }
  widgets.push_back(widget);
  // "stem1" brings "stem2", "stem3" ... while the panel has them.
  const std::string& name = widget->GetName();
  // Splits off the trailing digits: "digit1" gives the stem "digit" and the number 1, so "digit2"
  // is looked for next. The number is written back without leading zeros, so "digit01" is also
  // followed by "digit2", not "digit02".
  size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  if (name.size() < 2 || digits == name.size() || !panel) return true;
  const std::string stem = name.substr(0, digits);
  const long first = std::strtol(name.c_str() + digits, nullptr, 10);
  // Each further roller is a distinct widget of the panel, so the walk ends
  // by the panel's size at the latest.
  for (long number = first + 1; number > first && number < first + 1000; ++number) {
    ui::UIWidget* next = panel->FindChild(stem + std::to_string(number));
    if (!next || std::find(widgets.begin(), widgets.end(), next) != widgets.end()) break;
    // AcceptsWidget and the kind are checked for the first roller only, which is why Show tests
    // each widget again before casting it.
    widgets.push_back(next);
  }
  return true;
}

void HOMCounterObj::Refresh(bool instant) {
  if (widgets.empty() || !ui || !ui->minigame) return;
  int32_t value = 0;
  int32_t total = 0;
  if (useSubProgress) {
    float fraction = 0.0f;
    // The fraction is not used; Show works it out again from value and total, so that counting
    // down affects bars as well.
    ui->minigame->GetSubProgress(subName, fraction, &value, &total);
  } else {
    ui->minigame->GetProgress(&value, &total);
  }
  // With 3 of 10 done, counting down shows 7 on rollers and 0.7 on a bar.
  Show(countDown ? total - value : value, total, instant);
}

void HOMCounterObj::Show(int32_t value, int32_t total, bool instant) {
  if (widgets.empty()) return;
  const float fraction = total > 0 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f;
  // The first widget settles how the value is shown; only a roller can have others behind it.
  ui::UIWidget* first = widgets.front();
  switch (first->GetKind()) {
    case ui::UIWidget::kKindProgress: static_cast<ui::UIProgress*>(first)->SetProgress(fraction, instant); return;
    case ui::UIWidget::kKindSlider:
    case ui::UIWidget::kKindVerSlider: static_cast<ui::UISliderBase*>(first)->SetValue(fraction); return;
    case ui::UIWidget::kKindDial: static_cast<ui::UIDialWidget*>(first)->SetValue(fraction, instant); return;
    default: break;
  }
  // Rollers: units on the last, tens on the one before, and so on; the
  // rollers beyond the number's digits show 0. A count below 0 shows 0.
  int64_t rest = std::max<int64_t>(0, value);
  // On three rollers 42 is set from the last one as 2, 4, 0 and reads 042. 1234 reads 234, as the
  // thousands find no roller.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!IsRoller(*it)) continue;
    static_cast<ui::UIRollerWidget*>(*it)->SetCurrent(static_cast<int32_t>(rest % 10), instant);
    rest /= 10;
  }
}

bool HOMCounterObj::CanRefresh() {
  if (ui && ui->IsBusy()) return false;
  if (ui && ui->minigame && ui->minigame->IsBusy()) return false;
  return !HOMItemTransitionManager::Instance().IsBusy();
}

void HOMCounterObj::Tick(float dt) {
  (void)dt;
  if (refreshPending && CanRefresh()) {
    // Cleared before the refresh, so that a request raised during it stays pending for the next
    // tick.
    refreshPending = false;
    Refresh(false);
  }
}

// ---- the plain UI with a counter

HOMMinigameUIBase* HOMCounterUI::Create(HOMRoom* room, ui::UIWidget* panel) { return new HOMCounterUI(room, panel); }

void HOMCounterUI::Activate() {
  HOMGenUI::Activate();
  // Both bases have an Init, hence the qualified call. The starting count is set instantly,
  // without animation.
  HOMCounterObj::Init(this, true);
}

void HOMCounterUI::Tick(float dt) {
  HOMGenUI::Tick(dt);
  HOMCounterObj::Tick(dt);
}

void HOMCounterUI::OnItemCorrect(HOMItem* item) {
  (void)item;
  UpdateProgress();
  refreshPending = true;
}

void HOMCounterUI::OnItemWrong(HOMItem* item) {
  (void)item;
  UpdateProgress();
  refreshPending = true;
}

// ---- the hidden-object list UI with a counter

HOMMinigameUIBase* HOMCounterHOUI::Create(HOMRoom* room, ui::UIWidget* panel) {
  return new HOMCounterHOUI(room, panel);
}

void HOMCounterHOUI::Activate() {
  HOMHOUI::Activate();
  HOMCounterObj::Init(this, true);
}

void HOMCounterHOUI::Tick(float dt) {
  HOMHOUI::Tick(dt);
  HOMCounterObj::Tick(dt);
}

void HOMCounterHOUI::OnItemCorrect(HOMItem* item) {
  (void)item;
  UpdateProgress();
  // Several items found before a refresh is allowed are shown as one change, because the flag
  // holds no count.
  refreshPending = true;
}

void HOMCounterHOUI::OnItemWrong(HOMItem* item) {
  (void)item;
  UpdateProgress();
  refreshPending = true;
}

}  // namespace hom

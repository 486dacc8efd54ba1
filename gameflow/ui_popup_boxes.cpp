// The stock boxes of the popup manager: the Yes/No box and the message box.

#include "base/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_manager.h"

namespace gameflow {

namespace {


// AskYesNo uses all three without a null test, so a box that lacks one must be turned away here.
bool HasRequiredWidgets(const UIPopup& box) {
  return box.FindWidget("NoWidget") && box.FindWidget("YesWidget") && box.FindWidget("YesNoText");
}

// The label goes to the widget's "_txt" child, whose own text is emptied,
// or to the widget itself; the widget that took it.
ui::UIWidget* PutLabel(ui::UIWidget* button, const std::string& childName, const std::u16string& label) {
  // A search that finds the button itself counts as no child; otherwise the second SetTextW would
  // wipe the label just set.
  ui::UIWidget* text = button->FindChild(childName);
  if (text && text != button) {
    text->SetTextW(label);
    button->SetTextW(u"");
    return text;
  }
  button->SetTextW(label);
  return button;
}

}  // namespace

bool UIPopupManager::IsQuestionUp() const {
  const UIPopup* box = FindPopup(kYesNoLookup);
  // A requested box counts as up although its panel is hidden until the next Update; without this
  // a second question would overwrite the first.
  return (box && box->IsShown()) || showRequests_.Contains(kYesNoRequest);
}

// Asks at once when the box is free, else queues the question. A null result means it was neither
// asked nor queued; a box returned can still mean that the question waits, and lastQuestion_ holds
// its number either way.
UIPopup* UIPopupManager::ShowYesNo(const std::u16string& text, Handler yes, Handler no, bool instant,
                                   const std::u16string& yesLabel, const std::u16string& noLabel, bool front,
                                   bool countsAsOpen) {
  UIPopup* box = GetPopup(kYesNoLookup, false, true);
  // Stays 0 on each failure below; IsQuestionAsked and WithdrawQuestion take 0 as no question.
  lastQuestion_ = 0;
  if (!box || !box->panel) {
    LOG(MSG_ERROR) << "No valid yes/no box created!";
    return nullptr;
  }
  if (GameFlowManager::Instance().IsSwitching() && !box->showDuringSwitch) return nullptr;
  if (!HasRequiredWidgets(*box)) {
    LOG(MSG_ERROR) << "The Yes/No box is missing required widgets!";
    return nullptr;
  }
  Question q{text, std::move(yes), std::move(no), instant, yesLabel, noLabel, front, countsAsOpen, ++questionCount_};
  const uint32_t number = q.number;
  // A question already up keeps its box and its handlers; this one waits.
  if (IsQuestionUp() || !questions_.empty()) {
    // Waiting questions also send a new one to the back, so the order of asking holds in the gap
    // when the box has just gone.
    questions_.push_back(std::move(q));
    lastQuestion_ = number;
    return box;
  }
  UIPopup* asked = AskYesNo(q);
  if (asked) lastQuestion_ = number;
  return asked;
}

bool UIPopupManager::IsQuestionAsked(uint32_t question) const {
  if (question == 0) return false;
  if (question == boxQuestion_ && IsQuestionUp()) return true;
  for (const Question& q : questions_)
    if (q.number == question) return true;
  return false;
}

bool UIPopupManager::WithdrawQuestion(uint32_t question) {
  if (question == 0) return false;
  for (auto it = questions_.begin(); it != questions_.end(); ++it) {
    if (it->number != question) continue;
    questions_.erase(it);
    return true;
  }
  if (question != boxQuestion_ || !IsQuestionUp()) return false;
  boxQuestion_ = 0;
  // Dropped before the box closes, so a click while it moves out runs neither handler.
  yesHandler_ = noHandler_ = nullptr;
  if (showRequests_.Contains(kYesNoRequest)) {
    // Never shown: the request goes, and with it the box.
    showRequests_.Remove(kYesNoRequest, true);
    return true;
  }
  // Tried at once; the flag makes Update repeat it until the box accepts the hide.
  closeWithdrawn_ = true;
  CloseWithdrawnBox();
  return true;
}

void UIPopupManager::CloseWithdrawnBox() {
  UIPopup* box = FindPopup(kYesNoLookup);
  if (!box || !box->IsShown()) {
    closeWithdrawn_ = false;
    return;
  }
  // A box still moving in takes no hide request; the next update tries again.
  if (box->panel->IsInputBlocked()) return;
  HidePopup(kYesNoRequest, false);
  closeWithdrawn_ = false;
}

UIPopup* UIPopupManager::AskYesNo(const Question& q) {
  UIPopup* box = GetPopup(kYesNoLookup, false, true);
  if (!box || !box->panel || !HasRequiredWidgets(*box)) return nullptr;
  noWidget_ = box->FindWidget("NoWidget");
  yesWidget_ = box->FindWidget("YesWidget");
  noTextWidget_ = PutLabel(noWidget_, "NoWidget_txt", q.noLabel);
  yesTextWidget_ = PutLabel(yesWidget_, "YesWidget_txt", q.yesLabel);
  // One handler serves Yes, No and close: OnYesNoClicked compares the widget with yesWidget_ and
  // takes anything else as No.
  const ui::UIWidget::EventHandler clicked([this](int32_t event, ui::UIWidget* w) { OnYesNoClicked(event, w); });
  yesWidget_->SetEventHandler(ui::UIWidget::kEventLmbRelease, clicked);
  noWidget_->SetEventHandler(ui::UIWidget::kEventLmbRelease, clicked);
  if (ui::UIWidget* close = box->FindWidget("close_btn")) close->SetEventHandler(ui::UIWidget::kEventLmbRelease, clicked);
  yesHandler_ = q.yes;
  noHandler_ = q.no;
  boxQuestion_ = q.number;
  box->FindWidget("YesNoText")->SetTextW(q.text);
  box->navigation = {yesWidget_, noWidget_};
  box->countsAsOpen = q.countsAsOpen;
  // Escape and a click on the dimmer answer No.
  box->SetCancelWidget(noWidget_, ui::UIWidget::kEventLmbRelease);
  ShowPopup(kYesNoRequest, q.instant, q.front);
  return box;
}

void UIPopupManager::OnYesNoClicked(int32_t event, ui::UIWidget* widget) {
  // Copied before the members are cleared. The box is still shown while the handler runs, so a
  // ShowYesNo made in it is queued and asked by a later Update, once the box has gone.
  const Handler handler = widget && widget == yesWidget_ ? yesHandler_ : noHandler_;
  // Answered: the question is no longer asked, whatever the handler does.
  boxQuestion_ = 0;
  yesHandler_ = noHandler_ = nullptr;
  if (handler) handler(event, widget);
  HidePopup(kYesNoRequest, false);
}

// Prompts do not queue: a call made while the box is up replaces its texts and its handler.
UIPopup* UIPopupManager::ShowPrompt(const std::u16string& title, const std::u16string& message,
                                    const std::u16string& label, Handler handler, bool instant, bool front,
                                    bool countsAsOpen) {
  // Loaded first without activating: a first load inside ShowPopup would show the box at once,
  // with no request and no dimmer.
  UIPopup* box = GetPopup(kPromptName, false, true);
  if (!box || !box->panel) {
    LOG(MSG_ERROR) << "No valid prompt box created!";
    return nullptr;
  }
  if (GameFlowManager::Instance().IsSwitching() && !box->showDuringSwitch) return nullptr;
  box->SetWidgetText("namebox", title, "");
  box->SetWidgetText("messagebox", message, "");
  box->SetWidgetText("btn_ok", label, "_txt");
  const UIPopup::Handler clicked([this](int32_t event, ui::UIWidget* w) { OnPromptClicked(event, w); });
  box->SetWidgetCallback("btn_ok", clicked, ui::UIWidget::kEventLmbRelease);
  box->SetWidgetCallback("close_btn", clicked, ui::UIWidget::kEventLmbRelease);
  box->navigation.clear();
  if (ui::UIWidget* ok = box->FindWidget("btn_ok")) box->navigation.push_back(ok);
  box->countsAsOpen = countsAsOpen;
  // Cancelling the box fires its button's release, so the handler runs then too.
  box->SetCancelWidgetByName("btn_ok");
  ShowPopup(kPromptName, instant, front);
  promptHandler_ = std::move(handler);
  return box;
}

void UIPopupManager::ShowPrompt(const std::string& titleKey, const std::string& textKey,
                                const std::string& buttonKey, PromptCallback callback) {
  Handler handler;
  // An empty callback leaves the handler empty, which OnPromptClicked skips.
  if (callback) handler = [callback](int32_t /*event*/, ui::UIWidget* /*widget*/) { callback(nullptr, 0); };
  ShowPrompt(std::u16string(titleKey.begin(), titleKey.end()), std::u16string(textKey.begin(), textKey.end()),
             std::u16string(buttonKey.begin(), buttonKey.end()), std::move(handler));
}

void UIPopupManager::OnPromptClicked(int32_t event, ui::UIWidget* widget) {
  // A copy is called, so the running function stays alive even if it puts another handler into
  // promptHandler_.
  if (const Handler handler = promptHandler_) handler(event, widget);
  HidePopup(kPromptName, false);
}

}  // namespace gameflow

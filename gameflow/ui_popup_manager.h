#pragma once
// Engine popups: UI panels from ".ui" files that appear over whatever screen
// runs (questions, settings, pauses). Each UIPopup links one panel of the UI
// manager. The one UIPopupManager keeps every popup ever loaded, takes show
// and hide requests by name and carries them out once a frame in a fixed
// order, fades a shared background panel (the dimmer) in behind popups and
// out again, decides which popup Escape or a click on the dimmer closes,
// binds widgets of the screens to open popups, plays the popups' show and
// hide animations, tells subscribers when a popup is requested, shown or
// hidden, and runs the two stock boxes of the whole program: the Yes/No box
// and the message box ("Prompt").

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "core/notify_event.h"

namespace ui {
class UIWidget;
}

namespace gameflow {

class GameTransition;
class UIPopupManager;

class UIPopup {
 public:
  // Asked before the show or hide animation: true takes the animation over.
  using Hook = bool (*)(UIPopup* popup, void* value);
  // A bound handler: called with the event id and the widget.
  using Handler = std::function<void(int32_t event, ui::UIWidget* widget)>;

  UIPopup() = default;
  virtual ~UIPopup() = default;
  UIPopup(const UIPopup&) = delete;
  UIPopup& operator=(const UIPopup&) = delete;

  // The panel shows (its own intro, or the start animation); the background
  // widget takes the input blocking; the popup's events fire.
  virtual void Show(bool instant);
  // The panel hides (its own exit, or the end animation ending hidden).
  virtual void Hide(bool instant);
  // The panel goes at once, without animation or event.
  virtual void HideNow();
  // Steps through the navigation list (step), presses the current widget
  // (press 1) or sends it a left or right key (direction -1 or 1).
  virtual void Navigate(int32_t direction, int32_t step, int32_t press);

  // The panel's descendant of that name (ignoring case), or null.
  ui::UIWidget* FindWidget(const std::string& name) const;
  bool SetWidgetCallback(const std::string& name, Handler handler, int32_t event);
  // With a suffix and a descendant named name + suffix, that one gets the
  // text and the widget's own text is emptied; otherwise the widget does.
  void SetWidgetText(const std::string& name, const std::u16string& text, const std::string& suffix);
  void SetWidgetVisible(const std::string& name, bool visible);
  // A widget also makes the popup closable.
  void SetCancelWidget(ui::UIWidget* widget, int32_t event);
  void SetCancelWidgetByName(const std::string& name);
  // Fires the cancel event on the cancel widget; whether a handler took it.
  bool FireCancel();
  void SetStartCallback(Hook hook, void* value) {
    startHook = hook;
    startValue = value;
  }
  void SetEndCallback(Hook hook, void* value) {
    endHook = hook;
    endValue = value;
  }
  // Clears every forced over state; then, with on, forces the named widget's.
  void SetHighlight(const std::string& name, bool on);
  // A click on the named widget switches to the target state through a
  // random screen transition; false (logged) when the widget is missing.
  bool BindStateTransition(const std::string& widgetName, const std::string& target, std::function<void()> onClick,
                           std::function<void(GameTransition*)> onEnd);

  bool IsShown() const;

  std::string name;
  std::string file;
  std::string closeButton;
  ui::UIWidget* panel = nullptr;
  // Where the panel's file puts it: a show without an animation puts it
  // back there, after a hide animation may have moved it away.
  math::Vec2 home;
  bool backgroundPending = true;
  bool showDuringSwitch = false;
  bool countsAsOpen = false;
  bool closable = false;
  bool noDimmer = false;
  bool cancelOnly = false;
  std::vector<ui::UIWidget*> navigation;
  int32_t navigationIndex = 0;
  std::vector<ui::UIWidget*> highlighted;
  Hook startHook = nullptr;
  void* startValue = nullptr;
  Hook endHook = nullptr;
  void* endValue = nullptr;
  ui::UIWidget* cancelWidget = nullptr;
  int32_t cancelEvent = 14;
  bool panelAnimatesItself = false;
  // Whether the log was told the popup stands open (shown and still), so
  // that its closing is told once too.
  bool toldOpen = false;
  UIPopupManager* manager = nullptr;

 private:
  void TakeInputBlocking();
};

class UIPopupManager {
 public:
  using Handler = UIPopup::Handler;
  // The shell's message box callback: the owner and the button.
  using PromptCallback = void (*)(void* owner, int32_t button);

  // The stock boxes' lookup names, request names and load paths.
  static constexpr const char* kYesNoLookup = "Yesno";
  static constexpr const char* kYesNoRequest = "YesNo";
  static constexpr const char* kPromptName = "Prompt";

  struct PopupData {
    std::string name;
    bool instant = false;
    bool front = false;
    int32_t sequence = 0;
  };

  static UIPopupManager& Instance();
  virtual ~UIPopupManager();
  UIPopupManager(const UIPopupManager&) = delete;
  UIPopupManager& operator=(const UIPopupManager&) = delete;

  // The popup of the path (a known name or file), else a new one.
  UIPopup* RegisterPopup(const std::string& path, const std::string& closeButton);
  UIPopup* FindPopup(const std::string& name) const;
  // Activate moves a found popup to the front of the list (and shows a
  // popup loaded now at once); load registers "ui/<name>.ui" when unknown.
  UIPopup* GetPopup(const std::string& name, bool activate, bool load);
  UIPopup* FindPopupOfPanel(const ui::UIWidget* panel) const;
  // Queues a show request; the popup, or null when it cannot be shown.
  UIPopup* ShowPopup(const std::string& name, bool instant = false, bool front = false);
  void HidePopup(const std::string& name, bool instant = false);
  // Once a frame: the show requests, the hide requests, the front popup,
  // the dimmer, then a waiting Yes/No question.
  void Update();
  // Escape or a click on the dimmer: whether the event was used up.
  bool CloseTopPopup(bool queryOnly, UIPopup** out, bool force);
  UIPopup* TopVisiblePopup() const;
  int32_t CountVisible(bool includePending, int32_t* noDimmer) const;
  int32_t CountAnimating(bool includePending, int32_t* noDimmer) const;
  int32_t CountOpen() const;
  void SetDimmer(const std::string& file, bool closes, float fadeTime);
  // A release of the widget opens the named popup, after the callback (when set).
  bool BindOpener(ui::UIWidget* widget, const std::string& popup, std::function<void()> callback);

  // The Yes/No box (text and labels are texts or text keys). While a box is
  // up, a second question waits until the first one is answered, and keeps
  // its own handlers. The box, or null when it cannot be shown.
  UIPopup* ShowYesNo(const std::u16string& text, Handler yes, Handler no, bool instant = false,
                     const std::u16string& yesLabel = u"YES_TXT", const std::u16string& noLabel = u"NO_TXT",
                     bool front = false, bool countsAsOpen = false);
  // Every question asked gets a number of its own (from 1), so that its
  // asker can follow it without a hold on the shared box: the number of the
  // last ShowYesNo, 0 when that could not be shown.
  uint32_t GetLastQuestion() const { return lastQuestion_; }
  // The question is on the box, or waits for it, and has not been answered.
  bool IsQuestionAsked(uint32_t question) const;
  // Takes a question back unanswered: a waiting one leaves the queue; the
  // one on the box loses its handlers and the box closes. Another asker's
  // question is left alone. False when the question is not asked.
  bool WithdrawQuestion(uint32_t question);
  // The message box; the box, or null when it cannot be shown.
  UIPopup* ShowPrompt(const std::u16string& title, const std::u16string& message, const std::u16string& label,
                      Handler handler, bool instant = false, bool front = false, bool countsAsOpen = false);
  // The message box with the texts of three keys, for the shell.
  void ShowPrompt(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                  PromptCallback callback);

  void HideAll(bool animated);
  // Brings the popups (and the dimmer) back above panels put on top of them.
  void RefreshPanels();
  // Deletes every popup, binding and request; the dimmer and the handlers stay.
  void RemoveAll();
  // The first visible popup in list order navigates.
  virtual void Navigate(int32_t direction, int32_t step, int32_t press);

  // Back to the state after construction, the dimmer forgotten (tests and
  // the application's reload, whose panels are gone).
  void Reset();
  // A widget goes: the popups, the boxes and the dimmer drop it.
  void ForgetWidget(ui::UIWidget* widget);

  num::NotifyEvent<UIPopup> OnPopupShown;
  num::NotifyEvent<UIPopup> OnPopupHidden;
  num::NotifyEvent<UIPopup> OnShowRequested;
  num::NotifyEvent<UIPopup> OnHideRequested;

  const std::vector<std::unique_ptr<UIPopup>>& GetPopups() const { return popups_; }
  ui::UIWidget* GetDimmer() const { return dimmer_; }
  UIPopup* GetFrontPopup() const { return front_; }
  bool DimmerCloses() const { return dimmerCloses_; }
  float GetDimmerFadeTime() const { return dimmerFadeTime_; }
  const float* GetDimmerColour() const { return dimmerColour_; }
  const num::NamedSet<PopupData*>& GetShowRequests() const { return showRequests_; }
  const num::NamedSet<PopupData*>& GetHideRequests() const { return hideRequests_; }
  size_t WaitingQuestions() const { return questions_.size(); }
  bool HasYesNoHandlers() const { return yesHandler_ || noHandler_; }
  bool HasPromptHandler() const { return static_cast<bool>(promptHandler_); }
  ui::UIWidget* GetYesWidget() const { return yesWidget_; }
  ui::UIWidget* GetNoWidget() const { return noWidget_; }

 private:
  friend class UIPopup;
  struct Opener {
    std::string popup;
    ui::UIWidget* widget = nullptr;
    std::function<void()> callback;
  };
  struct Question {
    std::u16string text;
    Handler yes;
    Handler no;
    bool instant = false;
    std::u16string yesLabel;
    std::u16string noLabel;
    bool front = false;
    bool countsAsOpen = false;
    uint32_t number = 0;
  };

  UIPopupManager() = default;
  UIPopup* NewPopup(const std::string& path, const std::string& closeButton);
  void CarryOutShow(const PopupData& request);
  void CarryOutHide(const PopupData& request);
  void PlaceDimmer();
  void FadeOutDimmer();
  void CloseDirectly(UIPopup* popup);
  // The Yes/No box is up: shown, or its show request waits.
  bool IsQuestionUp() const;
  UIPopup* AskYesNo(const Question& q);
  void OnYesNoClicked(int32_t event, ui::UIWidget* widget);
  void CloseWithdrawnBox();
  // Logs each popup that has come to rest open or has gone, and the dimmer
  // once it has gone: what a player can click next.
  void TellOpenAndClosed();
  void OnPromptClicked(int32_t event, ui::UIWidget* widget);
  uint32_t DimmerColour(float alpha) const;

  std::vector<std::unique_ptr<UIPopup>> popups_;
  num::NamedSet<PopupData*> showRequests_{true, true, false};
  num::NamedSet<PopupData*> hideRequests_{true, true, false};
  std::vector<Opener> openers_;
  ui::UIWidget* yesWidget_ = nullptr;
  ui::UIWidget* noWidget_ = nullptr;
  ui::UIWidget* yesTextWidget_ = nullptr;
  ui::UIWidget* noTextWidget_ = nullptr;
  Handler yesHandler_;
  Handler noHandler_;
  Handler promptHandler_;
  ui::UIWidget* dimmer_ = nullptr;
  float dimmerColour_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  float dimmerFadeTime_ = 0.5f;
  UIPopup* front_ = nullptr;
  bool dimmerCloses_ = false;
  // Whether the dimmer stops every click while a popup is up.
  bool dimmerBlocks_ = false;
  // Questions that wait for the box.
  std::deque<Question> questions_;
  uint32_t questionCount_ = 0;
  uint32_t lastQuestion_ = 0;
  // The question on the box (0: none, or it was answered or withdrawn).
  uint32_t boxQuestion_ = 0;
  // A withdrawn question's box could not close yet (it was still moving in).
  bool closeWithdrawn_ = false;
  // The dimmer was seen up by the last update.
  bool dimmerWasUp_ = false;
};

}  // namespace gameflow

#pragma once
// cutscene::Dialog plays a branching character dialog: a sequence of scenes
// of the dialog data (dialog_data.h) shown in one UI panel. A scene puts up
// to three characters on stage in fixed slots, shows a text in a bubble
// (with a title and a voice-over, during which the speaking character plays
// its talk animation) and offers up to three options. Choosing an option
// runs its action items (dialog flags, a game action handed to the owner,
// the next scene) or ends the dialog; conditions decide which options are
// offered. Characters walk in, walk out and slide between slots through
// character animations, and the panel may animate (dialog_anim.h). Every
// widget the dialog moved, resized or hid is put back when it is deleted.
//
// The owner (the framework's dialog overlay) makes one runner per opened
// dialog, gives it a text control, starts the first scene, installs the
// action hook, and ticks, draws, pauses and deletes it. The runner's life:
// idle (no scene) -> entering (characters animate, options hidden, clicks
// ignored) -> talking (options shown, the voice-over plays) -> the next
// scene, or leaving (every character goes) -> idle.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/vo_helper.h"
#include "core/named_set.h"
#include "core/param_set.h"
#include "core/vec.h"
#include "ui/ui_widget.h"

namespace cutscene {

class CutsceneElement;
class Dialog;
class DialogAnim;
class DialogUIAnim;
struct DialogScene;
struct DialogSettings;

// One character on stage.
class DialogCharacter {
 public:
  explicit DialogCharacter(Dialog* dialog);
  ~DialogCharacter();
  DialogCharacter(const DialogCharacter&) = delete;
  DialogCharacter& operator=(const DialogCharacter&) = delete;

  // Takes the scene's slot: its character, priority and kind (a new actor
  // when the kind changed); plays the slot's animation, not talking.
  void Bind(DialogScene* scene, int32_t slot);
  // Replaces the running animation by a started one of the kind (none for
  // an unknown kind).
  void SetAnimation(const std::string& kind);
  // The kind that takes the character off stage. Without such a kind, or
  // when the kind it names does not take the character off by itself, the
  // character is gone once the animation has run (at once without one), so
  // that the dialog always comes to its end.
  void Leave(const std::string& kind);
  void SetTalking(bool talk);
  // Ticks the running animation; finished, it is applied and deleted.
  void TickAnimation(float dt);
  void Tick(float dt);
  void Render(const math::Vec2& offset, float alpha);
  // The actor's size in screen fractions; (0, 0) without one.
  math::Vec2 GetActorSize() const;
  bool IsAnimating() const { return animation != nullptr; }

  Dialog* dialog;
  std::unique_ptr<CutsceneElement> actor;
  std::unique_ptr<DialogAnim> animation;
  DialogScene* scene = nullptr;
  std::string name;
  std::string kind;
  int32_t slot = -1;
  int32_t priority = 0;
  math::Vec2 position{0.0f, 0.0f};
  float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool flipped = false;
  bool gone = false;
  bool talking = false;
  // Sent off stage: gone once its animation has run.
  bool leaving = false;
};

// What supplies the bubble's text for a scene (the framework's timed
// subtitles). A control that has nothing to show for a scene sets done; the
// runner then shows that scene's own text and keeps the control for the
// scenes after it.
class DialogTextCtrl {
 public:
  explicit DialogTextCtrl(Dialog* dialog) : dialog(dialog) {}
  virtual ~DialogTextCtrl() = default;
  DialogTextCtrl(const DialogTextCtrl&) = delete;
  DialogTextCtrl& operator=(const DialogTextCtrl&) = delete;

  // The scene's text key.
  virtual void SetText(const std::string& key) = 0;
  // True when the text to show changed.
  virtual bool Tick(float dt) = 0;
  virtual std::string GetText() = 0;
  // Just before the runner deletes the control (replaced, or the runner
  // gone).
  virtual void OnRemoved() {}

  Dialog* dialog;
  // Set by SetText when the control has nothing for the scene, or later
  // when it is through with it: the runner then shows the scene's own text
  // and asks the control again at the next scene.
  bool done = false;
};

// Draws the characters inside the UI pass, in the panel's character widget.
class DialogHelperWidget : public ui::UIWidget {
 public:
  static constexpr const char* kName = "__DIALOG_HELPER_WIDGET";

  explicit DialogHelperWidget(ui::UIWidget* parent) : ui::UIWidget(parent, kName) {}
  void RenderOverlay() override;

  Dialog* dialog = nullptr;
};

class Dialog {
 public:
  using ActionHook = void (*)(const std::string& action, void* user);
  using ConditionHook = bool (*)(const std::string& condition, void* user);

  // A widget as the dialog found it.
  struct RestoreInfo {
    ui::UIWidget* widget = nullptr;
    math::Vec2 position{0.0f, 0.0f};
    math::Vec2 size{0.0f, 0.0f};
    uint8_t visible = 0;
  };

  // Sets the panel up (found among the UI's panels, or loaded).
  Dialog();
  // Clears the stage, puts every recorded widget back, and lets go of the
  // widgets' handlers.
  ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // At once, or (immediate false while a scene runs) once the stage is
  // empty. An unknown name ends the dialog.
  void StartScene(const std::string& name, bool immediate);
  // Sends every character off stage and stops the voice-over; the scene
  // stays current until the last character has gone.
  void End();
  void Update(float dt);
  // Nothing while a helper widget draws them, unless forced.
  void RenderCharacters(const math::Vec2& offset, float alpha, bool forced);
  bool IsFinished() const { return !current_ && !pending_; }
  bool AreAnimationsDone() const { return characters_.empty(); }
  // Takes the control (the old one goes); with a scene running it gets the
  // scene's text at once.
  void SetTextControl(DialogTextCtrl* control);
  // The panel's click handler goes, the panel hides, the helper widget is
  // unbound and every character deleted.
  void ClearStage();
  void SetPaused(bool paused);
  float GetVoiceOverPosition() const { return voice_.GetPosition(); }
  // The slot's anchor mapped through the window's view rectangle; (0, 0)
  // outside the slots.
  math::Vec2 GetSlotAnchor(int32_t slot) const;
  const DialogSettings& GetSettings() const;

  // The owner's hooks: an option's "action" items, and bare conditions.
  ActionHook actionHook = nullptr;
  void* actionUser = nullptr;
  ConditionHook conditionHook = nullptr;
  void* conditionUser = nullptr;

  // ---- what the owner and the tests read
  DialogScene* GetCurrentScene() const { return current_; }
  DialogScene* GetPendingScene() const { return pending_; }
  const std::vector<int32_t>& GetShownOptions() const { return shownOptions_; }
  const std::vector<std::unique_ptr<DialogCharacter>>& GetCharacters() const { return characters_; }
  DialogCharacter* FindCharacter(const std::string& name) const;
  const num::ParamSet& GetFlags() const { return flags_; }
  num::ParamSet& GetFlags() { return flags_; }
  bool IsPaused() const { return paused_; }
  bool IsAutoAdvanceArmed() const { return autoAdvance_; }
  bool IsVoiceOverWaiting() const { return voiceWaiting_; }
  DialogUIAnim* GetUIAnim() const { return uiAnim_.get(); }
  DialogTextCtrl* GetTextControl() const { return textCtrl_.get(); }
  // Whether the text control speaks for the current scene.
  bool TextCtrlInUse() const { return textCtrl_ && !textCtrl_->done; }
  const audio::VOHelper& GetVoice() const { return voice_; }
  ui::UIWidget* GetPanel() const { return panel_; }
  ui::UIWidget* GetTextBubble() const { return bubble_; }
  ui::UIWidget* GetBubbleText() const { return bubbleText_; }
  ui::UIWidget* GetOptionBubble() const { return optionBubble_; }
  ui::UIWidget* GetTitle() const { return title_; }
  ui::UIWidget* GetOptionWidget(int32_t n) const { return n >= 0 && n < 3 ? options_[n] : nullptr; }
  ui::UIWidget* GetOptionText(int32_t n) const { return n >= 0 && n < 3 ? optionTexts_[n] : nullptr; }
  DialogHelperWidget* GetHelper() const { return helper_; }
  int RestoreCount() const { return restore_.Count(); }

  // The widgets' handlers: an option widget released, the panel released.
  void OnOptionClicked(ui::UIWidget* widget);
  void OnPanelClicked();

 private:
  void SetupUI();
  void RecordWidgets();
  void Record(ui::UIWidget* widget);
  void RestoreWidgets();
  void BeginScene(DialogScene* scene);
  void ChooseOption(int32_t shown);
  bool TestCondition(const std::string& text);
  void PlayVoiceOver(bool start);
  void ApplyWidgetVisibilities(const DialogScene& scene);
  void ResizeBubble();
  void UnbindWidgets();

  DialogScene* current_ = nullptr;
  DialogScene* pending_ = nullptr;
  bool voiceWaiting_ = false;
  bool autoAdvance_ = false;
  std::vector<int32_t> shownOptions_;
  // The scenes this dialog has shown, for the ones that have no way out.
  std::vector<const DialogScene*> seen_;
  std::vector<std::unique_ptr<DialogCharacter>> characters_;
  std::unique_ptr<DialogUIAnim> uiAnim_;
  std::unique_ptr<DialogTextCtrl> textCtrl_;
  ui::UIWidget* panel_ = nullptr;
  ui::UIWidget* bubble_ = nullptr;
  ui::UIWidget* bubbleText_ = nullptr;
  ui::UIWidget* optionBubble_ = nullptr;
  DialogHelperWidget* helper_ = nullptr;
  ui::UIWidget* title_ = nullptr;
  ui::UIWidget* options_[3] = {nullptr, nullptr, nullptr};
  ui::UIWidget* optionTexts_[3] = {nullptr, nullptr, nullptr};
  audio::VOHelper voice_;
  num::ParamSet flags_;
  bool paused_ = false;
  num::NamedSet<RestoreInfo*> restore_{true, true, false};
};

}  // namespace cutscene

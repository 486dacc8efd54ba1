#pragma once
// The two small families that animate a character dialog. Character
// animations (cutscene::DialogAnim) move one character on stage: in from the
// screen edge, out to the nearest edge, from one slot to another, or fade it
// in and out in place; they are made by kind name through
// cutscene::DialogAnimFactory ("enter", "exit", "slide", "fadein",
// "fadeout"). Panel animations (cutscene::DialogUIAnim) present the dialog
// panel: they show and hide the panel and its option widgets and put the
// texts into the widgets. The base shows everything at once; "slide_down"
// slides the panel up from below the screen and down again, and shows a
// scene's first text only once the panel has come to rest. Panel kinds are
// made by name through cutscene::DialogUIAnimFactory, where a game adds its
// own.
//
// Positions are a character's top-left corner in screen fractions. A slot's
// target is its anchor less (half the actor's width, the actor's height):
// the actor stands centred on the anchor with its feet on it.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/counter.h"
#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"

namespace ui {
class UIWidget;
}

namespace cutscene {

class Dialog;
class DialogCharacter;

// ------------------------------------------------------------------ character animations

class DialogAnim {
 public:
  static constexpr float kDuration = 0.5f;

  explicit DialogAnim(DialogCharacter* character);
  virtual ~DialogAnim() = default;
  DialogAnim(const DialogAnim&) = delete;
  DialogAnim& operator=(const DialogAnim&) = delete;

  virtual void Start() {}
  virtual void Finish() {}
  // Ticks the timer; done once its remaining time is below 0.
  virtual void Tick(float dt);

  DialogCharacter* character;
  math::Counter timer{kDuration, kDuration};
  bool done = false;

 protected:
  // The character's place in its slot: the anchor less half the actor's
  // width and its height.
  math::Vec2 SlotTarget() const;
  // The anchor of the character's slot.
  math::Vec2 SlotAnchor() const;
  // Whether the character has an actor and a scene to move in.
  bool CanMove() const;
};

// Enter, exit and slide: a straight move from a start to a target over the
// timer. The step in which the timer runs out moves nothing.
class DialogAnimMove : public DialogAnim {
 public:
  using DialogAnim::DialogAnim;
  void Tick(float dt) override;

  math::Vec2 start{0.0f, 0.0f};
  math::Vec2 target{0.0f, 0.0f};
};

// In from the edge of the slot's side of the screen (the right one, flipped,
// for an anchor at 0.5 or more); ends exactly on the slot.
class DialogAnimEnter : public DialogAnimMove {
 public:
  using DialogAnimMove::DialogAnimMove;
  void Start() override;
  void Finish() override;
};

// Out to the nearer edge (the right one for a centre at 0.5 or more); the
// character is gone afterwards.
class DialogAnimExit : public DialogAnimMove {
 public:
  using DialogAnimMove::DialogAnimMove;
  void Start() override;
  void Finish() override;
};

// To the character's new slot; flipped exactly when that slot's anchor lies
// right of 0.5.
class DialogAnimSlide : public DialogAnimMove {
 public:
  using DialogAnimMove::DialogAnimMove;
  void Start() override;
};

// A fade in place on the slot: in (0) or out (1, the character is gone
// afterwards).
class DialogAnimFade : public DialogAnim {
 public:
  DialogAnimFade(DialogCharacter* character, int32_t direction) : DialogAnim(character), direction(direction) {}
  void Start() override;
  void Tick(float dt) override;
  void Finish() override;

  math::Vec2 target{0.0f, 0.0f};
  int32_t direction;
};

class DialogAnimFactory {
 public:
  using Creator = DialogAnim* (*)(DialogCharacter* character);
  struct ANIM_DATA {
    std::string name;
    Creator creator = nullptr;
  };

  // Built on first use with the five framework kinds.
  static DialogAnimFactory& Instance();

  // A second registration of a name is refused.
  bool Register(std::string_view name, Creator creator);
  // A new animation of the kind, not yet started; null for an unknown or
  // empty name.
  DialogAnim* Create(std::string_view name, DialogCharacter* character) const;

 private:
  DialogAnimFactory();
  num::NamedSet<ANIM_DATA*> kinds_{true, true, false};
};

// ------------------------------------------------------------------ panel animations

class DialogUIAnim {
 public:
  explicit DialogUIAnim(Dialog* dialog) : dialog(dialog) {}
  virtual ~DialogUIAnim() = default;
  DialogUIAnim(const DialogUIAnim&) = delete;
  DialogUIAnim& operator=(const DialogUIAnim&) = delete;

  virtual void OnCreated() {}
  virtual void Tick(float dt) { (void)dt; }
  virtual void Setup(ui::UIWidget* panel, ui::UIWidget* bubble, ui::UIWidget* optionBubble, ui::UIWidget* title);
  virtual void SetWidgets(ui::UIWidget* panel, ui::UIWidget* bubble, ui::UIWidget* optionBubble);
  // The panel (or, while the panel is never to hide, the bubbles) shown or
  // hidden with the options.
  virtual void ShowOptions(bool show);
  virtual void Hide();
  // On the widget, or on the bubble without one.
  virtual void SetText(const std::string& text, ui::UIWidget* widget);
  // On the widget, or on the title widget without one.
  virtual void SetTitle(const std::string& text, ui::UIWidget* widget);
  // Enabled: the option shown with its text (on its text widget, else on
  // itself); disabled: hidden when the options without one are to hide.
  virtual void SetOption(ui::UIWidget* option, bool enabled, ui::UIWidget* textWidget, const std::string& text);
  virtual void OnSceneStarted() {}
  virtual void OnOptionClicked(ui::UIWidget* option, ui::UIWidget* textWidget) {
    (void)option;
    (void)textWidget;
  }
  // While true the dialog freezes its characters and ignores clicks.
  virtual bool IsBusy() { return false; }
  virtual bool KeepsPanelShown() { return false; }

  Dialog* dialog;
  ui::UIWidget* panel = nullptr;
  ui::UIWidget* bubble = nullptr;
  ui::UIWidget* title = nullptr;
  ui::UIWidget* optionBubble = nullptr;
};

// A panel animation that moves the panel and holds the texts back until it
// rests.
class DialogUIGenAnim : public DialogUIAnim {
 public:
  using DialogUIAnim::DialogUIAnim;
  virtual void Slide(bool in) = 0;
  virtual void PlaceOffscreen() = 0;

  ui::UIWidget* pendingTextWidget = nullptr;
  std::string pendingText;
  bool slideInPending = false;
};

// "slide_down": the panel waits just below the screen, slides up when a
// scene starts and down again when an option is clicked.
class DialogUIAnimSlide : public DialogUIGenAnim {
 public:
  static constexpr float kSlideTime = 0.3f;
  static constexpr float kSettleTime = 0.05f;
  static constexpr float kOvershoot = -0.01f;

  using DialogUIGenAnim::DialogUIGenAnim;
  void SetWidgets(ui::UIWidget* panel, ui::UIWidget* bubble, ui::UIWidget* optionBubble) override;
  void ShowOptions(bool show) override;
  void SetText(const std::string& text, ui::UIWidget* widget) override;
  void OnSceneStarted() override { slideInPending = true; }
  void OnOptionClicked(ui::UIWidget* option, ui::UIWidget* textWidget) override;
  bool KeepsPanelShown() override { return true; }
  void Slide(bool in) override;
  void PlaceOffscreen() override;
};

class DialogUIAnimFactory : public num::MetaFactory1<DialogUIAnim, Dialog*> {
 public:
  // Built on first use with "default" and "slide_down".
  static DialogUIAnimFactory& Instance();
  // A new panel animation of the kind, OnCreated called; an unknown name,
  // or a creator that makes nothing, gives the base kind.
  DialogUIAnim* Create(std::string_view name, Dialog* dialog) const;

 private:
  DialogUIAnimFactory();
};

}  // namespace cutscene

/*
 * Drives characters on and off a dialog's stage and shows, hides or slides the dialog's panel. A
 * character animation takes its end points from slot and actor size in Start, blends towards them
 * in Tick, and Finish, where a kind has one, sets the exact end state. The results go straight
 * into the DialogCharacter as position, alpha, flip and the gone flag. Panel animations work on
 * widget pointers handed over by Setup or SetWidgets; the sliding kind also holds a text back
 * until the panel's movers have run out.
 */
#include "dialog/dialog_anim.h"

#include "dialog/dialog.h"
#include "dialog/dialog_data.h"
#include "ui/ui_widget.h"

namespace cutscene {

// ------------------------------------------------------------------ character animations

DialogAnim::DialogAnim(DialogCharacter* c) : character(c) {}

void DialogAnim::Tick(float dt) {
  timer.Tick(dt);
  // A timer at exactly 0 is not done yet, so the subclass still blends for that step and the
  // animation ends on a later tick.
  if (timer.remaining < 0.0f) done = true;
}

math::Vec2 DialogAnim::SlotAnchor() const {
  return character && character->dialog ? character->dialog->GetSlotAnchor(character->slot) : math::Vec2(0.0f, 0.0f);
}

// An anchor at (0.5, 1.0) and an actor of (0.2, 0.6) give (0.4, 0.4). The character is used
// unchecked here, so each Start calls CanMove first.
math::Vec2 DialogAnim::SlotTarget() const {
  const math::Vec2 size = character->GetActorSize();
  const math::Vec2 anchor = SlotAnchor();
  return math::Vec2(anchor.x - size.x * 0.5f, anchor.y - size.y);
}

bool DialogAnim::CanMove() const { return character && character->actor && character->scene; }

void DialogAnimMove::Tick(float dt) {
  DialogAnim::Tick(dt);
  if (done) return;
  const float progress = timer.GetProgress();
  character->position = start + (target - start) * progress;
}

void DialogAnimEnter::Start() {
  // Setting done already in Start ends the animation without a walk. The character is not marked
  // gone: it still belongs to the scene.
  if (!CanMove()) {
    done = true;
    return;
  }
  target = SlotTarget();
  // Sharing the target's height keeps the walk horizontal.
  start.y = target.y;
  // With a width of 0.2, an anchor at x 0.25 walks from -0.2 to 0.15, and one at 0.75 from 1.0 to
  // 0.65. Both starts lie just outside the screen, as x is the actor's left edge.
  if (SlotAnchor().x < 0.5f) {
    start.x = -character->GetActorSize().x;
  } else {
    start.x = 1.0f;
    character->flipped = true;
  }
  // Placed at once, so that nothing drawn before the first tick shows the character at its old
  // position.
  character->position = start;
}

void DialogAnimEnter::Finish() {
  // The tick that ends the timer does not move the character, so the last stretch to the slot is
  // made up here.
  if (CanMove()) character->position = target;
}

void DialogAnimExit::Start() {
  // A character that cannot walk is gone immediately; nothing is left to wait for.
  if (!CanMove()) {
    if (character) character->gone = true;
    done = true;
    return;
  }
  start = character->position;
  target.y = start.y;
  const float width = character->GetActorSize().x;
  // The centre decides, not the left edge: with a width of 0.3, x 0.3 has its centre at 0.45 and
  // leaves to -0.3, while x 0.4 has it at 0.55 and leaves to 1.0.
  target.x = start.x + width * 0.5f < 0.5f ? -width : 1.0f;
}

void DialogAnimExit::Finish() { character->gone = true; }

void DialogAnimSlide::Start() {
  if (!CanMove()) {
    if (character) character->gone = true;
    done = true;
    return;
  }
  start = character->position;
  target = SlotTarget();
  // Written in both cases, so a character crossing from the right half to the left loses its flip.
  character->flipped = SlotAnchor().x > 0.5f;
}

void DialogAnimFade::Start() {
  if (!CanMove()) {
    done = true;
    return;
  }
  target = SlotTarget();
  // The opening alpha is set before the first tick; otherwise a fade-in could flash up opaque.
  character->colour[3] = direction == 0 ? 0.0f : 1.0f;
  character->position = target;
}

void DialogAnimFade::Tick(float dt) {
  DialogAnim::Tick(dt);
  if (done) return;
  const float progress = timer.GetProgress();
  // At a progress of 0.25 the alpha is 0.25 fading in and 0.75 fading out.
  character->colour[3] = direction == 0 ? progress : 1.0f - progress;
  character->position = target;
}

void DialogAnimFade::Finish() {
  if (!character->actor || !character->scene) return;
  character->position = target;
  // The last tick leaves the alpha short of its end, so the exact value is set here.
  if (direction == 0) {
    character->colour[3] = 1.0f;
  } else {
    character->colour[3] = 0.0f;
    character->gone = true;
  }
}

DialogAnimFactory& DialogAnimFactory::Instance() {
  static DialogAnimFactory factory;
  return factory;
}

DialogAnimFactory::DialogAnimFactory() {
  Register("enter", [](DialogCharacter* c) -> DialogAnim* { return new DialogAnimEnter(c); });
  Register("exit", [](DialogCharacter* c) -> DialogAnim* { return new DialogAnimExit(c); });
  Register("slide", [](DialogCharacter* c) -> DialogAnim* { return new DialogAnimSlide(c); });
  Register("fadein", [](DialogCharacter* c) -> DialogAnim* { return new DialogAnimFade(c, 0); });
  Register("fadeout", [](DialogCharacter* c) -> DialogAnim* { return new DialogAnimFade(c, 1); });
}

bool DialogAnimFactory::Register(std::string_view name, Creator creator) {
  // The first registration of a name wins. The constructor registers the framework kinds before
  // anyone else can, so those cannot be replaced.
  if (name.empty() || !creator || kinds_.Contains(name)) return false;
  return kinds_.Insert(name, new ANIM_DATA{std::string(name), creator});
}

DialogAnim* DialogAnimFactory::Create(std::string_view name, DialogCharacter* character) const {
  if (name.empty()) return nullptr;
  const ANIM_DATA* data = kinds_.Find(name);
  return data ? data->creator(character) : nullptr;
}

// ------------------------------------------------------------------ panel animations

void DialogUIAnim::Setup(ui::UIWidget* p, ui::UIWidget* b, ui::UIWidget* o, ui::UIWidget* t) {
  // The virtual call lets a sliding kind park its panel off screen during Setup as well.
  SetWidgets(p, b, o);
  title = t;
}

void DialogUIAnim::SetWidgets(ui::UIWidget* p, ui::UIWidget* b, ui::UIWidget* o) {
  panel = p;
  bubble = b;
  optionBubble = o;
}

void DialogUIAnim::ShowOptions(bool show) {
  const bool shown = show || KeepsPanelShown();
  // Normally the whole panel is switched and the bubbles are left alone. With disableUIHide the
  // panel stays visible and the two bubbles are switched instead.
  if (!dialog || !dialog->GetSettings().disableUIHide) {
    if (panel) panel->SetVisible(shown);
    return;
  }
  if (panel) panel->SetVisible(true);
  if (bubble) bubble->SetVisible(shown);
  if (optionBubble) optionBubble->SetVisible(shown);
}

void DialogUIAnim::Hide() {
  if (panel) panel->SetVisible(false);
}

void DialogUIAnim::SetText(const std::string& text, ui::UIWidget* widget) {
  if (ui::UIWidget* target = widget ? widget : bubble) target->SetText(text);
}

void DialogUIAnim::SetTitle(const std::string& text, ui::UIWidget* widget) {
  if (ui::UIWidget* target = widget ? widget : title) target->SetText(text);
}

void DialogUIAnim::SetOption(ui::UIWidget* option, bool enabled, ui::UIWidget* textWidget, const std::string& text) {
  if (!option) return;
  if (!enabled) {
    // Without hideOptions a disabled option keeps its visibility and its old text.
    if (dialog && dialog->GetSettings().hideOptions) option->SetVisible(false);
    return;
  }
  option->SetVisible(true);
  (textWidget ? textWidget : option)->SetText(text);
}

void DialogUIAnimSlide::SetWidgets(ui::UIWidget* p, ui::UIWidget* b, ui::UIWidget* o) {
  // The base call must come first, because PlaceOffscreen moves the panel it stores.
  DialogUIGenAnim::SetWidgets(p, b, o);
  PlaceOffscreen();
}

void DialogUIAnimSlide::PlaceOffscreen() {
  if (panel) panel->SetPos(math::Vec2(0.0f, 1.0f));
}

// Only one text is held: a second call before delivery replaces the first. Titles and option texts
// are not held back.
void DialogUIAnimSlide::SetText(const std::string& text, ui::UIWidget* widget) {
  pendingTextWidget = widget ? widget : bubble;
  pendingText = text;
}

// Each call advances the sequence by at most one step: start the slide, wait while movers run,
// then deliver the text. It therefore has to be called again after the panel has come to rest.
void DialogUIAnimSlide::ShowOptions(bool show) {
  DialogUIGenAnim::ShowOptions(show);
  // The texts wait until the panel has come to rest.
  if (!panel || panel->HasMovers()) return;
  if (slideInPending) {
    slideInPending = false;
    Slide(true);
    return;
  }
  if (pendingTextWidget) {
    pendingTextWidget->SetText(pendingText);
    // The null pointer marks the text as delivered, so later calls do not set it again.
    pendingTextWidget = nullptr;
    pendingText.clear();
  }
}

void DialogUIAnimSlide::OnOptionClicked(ui::UIWidget* option, ui::UIWidget* textWidget) {
  (void)option;
  (void)textWidget;
  // A slide-in still waiting is dropped, or the panel would come up again after sliding down.
  slideInPending = false;
  Slide(false);
}

void DialogUIAnimSlide::Slide(bool in) {
  if (!panel) return;
  // Moves left from an earlier slide would otherwise compete with the new ones.
  panel->CancelMovers();
  const math::Vec2 below(0.0f, 1.0f);
  const math::Vec2 over(0.0f, kOvershoot);
  const math::Vec2 rest(0.0f, 0.0f);
  if (in) {
    // The panel rises slightly past its rest, to y -0.01, and then settles back to 0; the way out
    // runs the same path in reverse.
    panel->AddMove(0.0f, kSlideTime, below, over);
    panel->AddMove(0.0f, kSettleTime, over, rest);
  } else {
    panel->AddMove(0.0f, kSettleTime, rest, over);
    panel->AddMove(0.0f, kSlideTime, over, below);
  }
}

DialogUIAnimFactory& DialogUIAnimFactory::Instance() {
  static DialogUIAnimFactory factory;
  return factory;
}

DialogUIAnimFactory::DialogUIAnimFactory() {
  Register("default", [](Dialog* d) -> DialogUIAnim* { return new DialogUIAnim(d); });
  Register("slide_down", [](Dialog* d) -> DialogUIAnim* { return new DialogUIAnimSlide(d); });
}

DialogUIAnim* DialogUIAnimFactory::Create(std::string_view name, Dialog* dialog) const {
  DialogUIAnim* anim = num::MetaFactory1<DialogUIAnim, Dialog*>::Create(name, dialog);
  if (!anim) anim = new DialogUIAnim(dialog);
  // Called after construction, since a virtual call from the base constructor would not reach a
  // derived kind's override.
  anim->OnCreated();
  return anim;
}

}  // namespace cutscene

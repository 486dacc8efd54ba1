/*
 * Queues a dialog's slides and lines and plays them one after another on its panel. SetText and
 * Show only store a request; Tick serves it once the panel has no movers left, the slide in before
 * the line. Slide replaces whatever movement is running, and Hide attaches the hiding of the panel
 * to the end of the slide out. The first colour of each text widget is kept from its first line
 * until the destructor puts it back.
 */
#include "game/fx/pz2_dialog_anim.h"

#include <cstdio>
#include <vector>

#include "core/script_constants.h"
#include "game/app/pz2_profile.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_text.h"

namespace pz2 {

namespace {

// Process-wide: every panel animation made reads them again.
float gLetterTime = 0.02f;
float gStartDelay = 0.5f;

}  // namespace

PZ2DialogUIAnim::PZ2DialogUIAnim(cutscene::Dialog* d) : cutscene::DialogUIGenAnim(d) {
  gLetterTime = script::GetConstantFloat("DIALOG_TEXT_TIME", 0.02f);
  gStartDelay = script::GetConstantFloat("DIALOG_TEXT_STARTDELAY", 0.5f);
}

PZ2DialogUIAnim::~PZ2DialogUIAnim() {
  // The panel outlives the dialog: the next dialog, perhaps on another
  // difficulty, finds its widgets in their own colours. Only widgets still
  // in the panel, while the UI manager still holds it, are touched.
  if (ownColours_.empty() || !panel || !ui::UIManagerAlive || !ui::UIManager::Instance().HasPanel(panel)) return;
  std::vector<ui::UIWidget*> widgets;
  panel->CollectChildren(widgets, true);
  widgets.push_back(panel);
  // The stored pointers serve only as keys. Colours are written through widgets just collected
  // from the panel, so an entry whose widget has left it is passed over.
  for (ui::UIWidget* w : widgets)
    if (auto it = ownColours_.find(w); it != ownColours_.end()) w->GetTextBlock().colour = it->second;
}

float PZ2DialogUIAnim::LetterTime() { return gLetterTime; }
float PZ2DialogUIAnim::StartDelay() { return gStartDelay; }

void PZ2DialogUIAnim::Register() {
  cutscene::DialogUIAnimFactory& f = cutscene::DialogUIAnimFactory::Instance();
  f.Register(kName, [](cutscene::Dialog* d) -> cutscene::DialogUIAnim* { return new PZ2DialogUIAnim(d); });
}

void PZ2DialogUIAnim::SetWidgets(ui::UIWidget* p, ui::UIWidget* b, ui::UIWidget* o) {
  // The base takes the widgets first, because ResetPosition works on the stored panel.
  cutscene::DialogUIGenAnim::SetWidgets(p, b, o);
  ResetPosition();
}

void PZ2DialogUIAnim::ResetPosition() {
  if (panel) panel->SetPos(math::Vec2(0.0f, 1.0f));
}

void PZ2DialogUIAnim::SetText(const std::string& text, ui::UIWidget* widget) {
  // There is one slot: a line set before the last one was shown replaces it.
  pendingTextWidget = widget ? widget : bubble;
  pendingText = text;
}

void PZ2DialogUIAnim::ShowOptions(bool show) { cutscene::DialogUIGenAnim::ShowOptions(show); }

void PZ2DialogUIAnim::OnOptionClicked(ui::UIWidget* option, ui::UIWidget* textWidget) {
  (void)option;
  (void)textWidget;
  Slide(false);
  // Drops a slide in still waiting, which the next quiet tick would otherwise play and so raise
  // the panel again.
  slideInPending = false;
}

void PZ2DialogUIAnim::Hide() {
  // An answer already sent the panel down: sliding again would snap it up.
  if (!slidOut_) Slide(false);
  slideInPending = false;
  if (!panel) return;
  if (!panel->HasMovers()) {
    panel->SetVisible(false);
    return;
  }
  // The callback captures the panel and not this object, so it doesn't depend on the animation
  // outliving the slide.
  ui::UIWidget* hidden = panel;
  if (ui::UIMover* last = panel->GetMover(panel->GetMoverCount() - 1))
    last->endCallback = [hidden](ui::UIMover*) { hidden->SetVisible(false); };
}

void PZ2DialogUIAnim::Slide(bool in) {
  if (!panel) return;
  // Both directions start from fixed points and not from where the panel is, so leftover movers
  // have to go first.
  panel->CancelMovers();
  const math::Vec2 below(0.0f, 1.0f);
  const math::Vec2 over(0.0f, kOvershoot);
  const math::Vec2 rest(0.0f, 0.0f);
  if (in) {
    panel->SetVisible(true);
    panel->AddMove(0.0f, kSlideTime, below, over);
    panel->AddMove(0.0f, kSettleTime, over, rest);
  } else {
    panel->AddMove(0.0f, kSettleTime, rest, over);
    panel->AddMove(0.0f, kSlideTime, over, below);
  }
  slidOut_ = !in;
}

void PZ2DialogUIAnim::Tick(float dt) {
  cutscene::DialogUIGenAnim::Tick(dt);
  if (!panel || panel->HasMovers()) return;
  if (slideInPending) {
    Slide(true);
    slideInPending = false;
    // The line waits for the rise to end.
    return;
  }
  ShowPendingLine();
}

void PZ2DialogUIAnim::ShowPendingLine() {
  ui::UIWidget* widget = pendingTextWidget;
  if (!widget) return;
  // Emptying the slot makes each line play once; later ticks return above.
  pendingTextWidget = nullptr;
  widget->SetText(pendingText);
  pendingText.clear();
  ui::UIText& block = widget->GetTextBlock();
  // try_emplace stores a colour only for a widget it hasn't seen. On later lines the block may
  // already be yellow, yet `own` is still the first colour.
  const auto own = ownColours_.try_emplace(widget, block.colour).first->second;
  block.animationsPaused = false;
  block.StopAnimations();
  char parameters[96];
  // With the default constants this gives "time[0.0200],startdelay[0.5000]".
  std::snprintf(parameters, sizeof parameters, "time[%2.4f],startdelay[%2.4f]", LetterTime(), StartDelay());
  block.StartAnimation("flip_h", parameters);
  block.colour = PZ2GetProfileValue(kValueDifficulty) == 0 ? kEasyColour : own;
}

}  // namespace pz2

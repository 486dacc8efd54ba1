#include "game/pz2_room.h"

#include "core/strman.h"
#include "core/utf.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

void PZ2Room::ShowMessage(const std::string& key, float seconds, int32_t number) {
  (void)number;
  if (key.empty() || seconds <= 0.0f) {
    message_.clear();
    messageTimer_ = math::Counter(0.0f, -1.0f);
  } else {
    message_ = key;
    messageTimer_ = math::Counter(seconds, seconds);
  }
  SetLine(message_);
}

void PZ2Room::Tick(float dt) {
  HOMRoom::Tick(dt);
  if (message_.empty()) return;
  messageTimer_.Tick(dt);
  if (messageTimer_.IsExpired()) ShowMessage(std::string(), 0.0f, 9999);
}

void PZ2Room::Unload() {
  if (!message_.empty()) ShowMessage(std::string(), 0.0f, 9999);
  HOMRoom::Unload();
}

void PZ2Room::SetLine(const std::string& text) {
  if (!ui::UIManagerAlive) return;
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(kMessagePanel);
  ui::UIWidget* line = panel ? panel->FindChild(kMessageWidget) : nullptr;
  if (!line) return;
  // A text key shows its text; a text the table lacks shows as it is.
  const std::u16string own = util::ToWide(text);
  line->SetTextW(text.empty() ? std::u16string() : lang::StrMan::Instance().GetText(text, own));
  line->SetVisible(!text.empty());
}

}  // namespace pz2

#include "ui/widgets/text_input_services.h"

#include "app/console.h"
#include "app/input_keyboard.h"

namespace ui {

namespace {

TextInputServices* g_installed = nullptr;

}  // namespace

bool TextInputServices::IsShiftDown() { return input::IsShiftDown(); }
bool TextInputServices::IsCtrlDown() { return input::IsCtrlDown(); }
bool TextInputServices::GetClipboardText(std::string& utf8) { return input::GetClipboardText(utf8); }
bool TextInputServices::SetClipboardText(const std::u16string& text) { return input::SetClipboardText(text); }
bool TextInputServices::IsConsoleOpen() { return console::Console::Instance().IsOpen(); }

TextInputServices& GetTextInputServices() {
  static TextInputServices defaults;
  return g_installed ? *g_installed : defaults;
}

void SetTextInputServices(TextInputServices* services) { g_installed = services; }

}  // namespace ui

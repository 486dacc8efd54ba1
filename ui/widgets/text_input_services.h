#pragma once
// What a text box asks of the rest of the program while it is edited: the
// modifier keys, the clipboard (UTF-8 on the system side), whether the
// console holds the keyboard, and the key sound. The defaults ask the input
// hub, the system clipboard and the console; the key sound is silent until
// the audio is plugged in (SetTextInputServices, by the composition root).
// Tests install their own.

#include <string>

namespace ui {

class TextInputServices {
 public:
  virtual ~TextInputServices() = default;
  virtual bool IsShiftDown();
  virtual bool IsCtrlDown();
  // UTF-8 text; false when the clipboard holds none.
  virtual bool GetClipboardText(std::string& utf8);
  virtual bool SetClipboardText(const std::u16string& text);
  virtual bool IsConsoleOpen();
  virtual void PlaySound(const std::string& /*name*/) {}
};

TextInputServices& GetTextInputServices();
// Null goes back to the defaults; the installer keeps the object alive.
void SetTextInputServices(TextInputServices* services);

}  // namespace ui

/*
 * Turns the window sizes listed in a data script into debug menu entries, and resizes the windowed
 * game when one is chosen. The first call of Instance loads the table, and the menu code then
 * makes one entry for each accepted size. A chosen entry comes back through RunEntry to
 * OnScreenEmulationEntry, which applies the size or undoes it. The window's own measures live in
 * the file's static variables from the first emulated size until a reset.
 */
#include "hom/tools/hom_screen_emulation.h"

#include <algorithm>
#include <cstdlib>

#include "app/debug_menu.h"
#include "app/game_application.h"
#include "app/window_handler.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "hom/overlay/hom_popup_manager.h"
#include "ui/ui_manager.h"

namespace {

bool enabled = false;
// The window the game had before the first emulated size, and the size it
// was started with, for "Reset": a game started at a size of its own gets
// that size back rather than the screen's.
bool emulating = false;
int32_t ownWidth = 0;
int32_t ownHeight = 0;
int32_t ownForcedWidth = 0;
int32_t ownForcedHeight = 0;

uint8_t RunEntry(void*, int32_t value) {
  OnScreenEmulationEntry(value);
  return 1;
}

}  // namespace

ScreenEmulationData& ScreenEmulationData::Instance() {
  static ScreenEmulationData table;
  // The initialiser runs once, after the table is built: it sets the flag and then loads. Load
  // must not call Instance itself, as that would enter this initialisation again.
  static const bool loaded = (enabled = true, table.Load(), true);
  (void)loaded;
  return table;
}

// False until Instance has run for the first time, so a caller that needs the real answer calls
// Instance before it.
bool ScreenEmulationData::IsEnabled() { return enabled; }

void ScreenEmulationData::Load() {
  // Emptied before the script is read, so a failed load leaves no sizes and therefore no menu
  // entries.
  sizes_.clear();
  std::string whyNot;
  const script::OwnedLuaState state = script::LoadDataScript(kFileName, &whyNot);
  if (!state) {
    LOG(MSG_WARNING) << kFileName << ": no screen sizes to emulate (" << whyNot << ")";
    return;
  }
  const script::LuaObject table = script::GetGlobal(state.get(), "ScreenEmulation");
  if (!table.IsTable()) return;
  std::vector<std::string> texts;
  // Bounded: a designer's short list, never thousands of sizes.
  const int count = std::min(table.GetLength(), 256);
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = table.GetByIndex(i);
    // An element that is neither text nor number becomes an empty text, which ReadSizes then drops
    // for lack of two parts.
    texts.push_back(entry.IsString() || entry.IsNumber() ? entry.ToString() : std::string());
  }
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  ReadSizes(texts, static_cast<int32_t>(screen.width), static_cast<int32_t>(screen.height));
}

// Appends to the list without clearing it or looking for duplicates; Load does the clearing.
void ScreenEmulationData::ReadSizes(const std::vector<std::string>& texts, int32_t screenWidth,
                                    int32_t screenHeight) {
  for (const std::string& text : texts) {
    std::vector<std::string> parts;
    util::Tokenize(parts, text, "x,;|", true);
    // Empty parts don't count, so a text needs exactly two filled ones: "1024x768" leaves "1024"
    // and "768".
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    if (parts.size() != 2) continue;
    // atoi gives 0 for a part that doesn't start with a number, and the test for positive values
    // then drops the size.
    const int32_t width = std::atoi(parts[0].c_str());
    const int32_t height = std::atoi(parts[1].c_str());
    if (width <= 0 || height <= 0 || width == screenWidth || width == screenHeight) continue;
    sizes_.push_back({width, height});
  }
}

// Counts from 0 and gives null outside the list. The pointer leads into the vector, so it holds
// only until the list changes.
const ScreenEmulationData::Size* ScreenEmulationData::GetSize(int32_t index) const {
  return index >= 0 && index < GetCount() ? &sizes_[static_cast<size_t>(index)] : nullptr;
}

void AddScreenEmulationMenu(dd::DebugMenu& menu, int32_t& order) {
  // Fetched before the flag is tested, because this call is what loads the table and sets the
  // flag.
  ScreenEmulationData& table = ScreenEmulationData::Instance();
  if (!ScreenEmulationData::IsEnabled()) return;
  for (int32_t i = 0; i < table.GetCount(); ++i) {
    const ScreenEmulationData::Size* size = table.GetSize(i);
    // The entry carries i + 1, which leaves 0 free for "Reset": the first size has value 1 and is
    // read back as GetSize(0).
    menu.AddEntry(std::to_string(size->width) + "x" + std::to_string(size->height), ScreenEmulationData::kGroup,
                  order++, true, &RunEntry, nullptr, i + 1);
  }
  if (table.GetCount() > 0) menu.AddEntry("Reset", ScreenEmulationData::kGroup, order++, true, &RunEntry, nullptr, 0);
}

void RemoveScreenEmulationMenu(dd::DebugMenu& menu) { menu.RemoveGroup(ScreenEmulationData::kGroup); }

bool OnScreenEmulationEntry(int32_t value) {
  GameApp* app = GameApp::Instance();
  WindowHandler* handler = app ? app->GetHandler() : nullptr;
  if (!handler) return false;
  // Refused before anything is stored or resized, so the remembered window stays as it was.
  if (app->IsFullscreen() || handler->IsFullscreen()) {
    HOMPopupManager::Instance().ShowMessage("Screen Emulation", "Screen emulation not supported in fullscreen",
                                                 u"OK_TXT", nullptr, nullptr);
    return false;
  }
  if (value >= 1) {
    const ScreenEmulationData::Size* size = ScreenEmulationData::Instance().GetSize(value - 1);
    if (!size) return false;
    // Choosing the size already in force ends here, without a new layout.
    if (handler->GetCmdWidth() == size->width && handler->GetCmdHeight() == size->height) return false;
    // Only the first emulated size stores the window. Going from 1024x768 to 800x600 and then to
    // 640x480 still resets to 1024x768; storing again at the second step would keep 800x600
    // instead.
    if (!emulating) {
      ownWidth = handler->GetClientWidth();
      ownHeight = handler->GetClientHeight();
      ownForcedWidth = handler->GetCmdWidth();
      ownForcedHeight = handler->GetCmdHeight();
      emulating = true;
    }
    handler->SetSize(size->width, size->height);
    handler->EnterWindowed(size->width, size->height);
  } else {
    if (!emulating || !handler->HasCommandLineSize()) return false;
    // The set size and the client size were stored separately and may differ, so each goes back
    // through its own call.
    handler->SetSize(ownForcedWidth, ownForcedHeight);
    const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
    // A stored width or height that isn't positive is replaced by the screen's, each on its own.
    handler->EnterWindowed(ownWidth > 0 ? ownWidth : static_cast<int32_t>(screen.width),
                           ownHeight > 0 ? ownHeight : static_cast<int32_t>(screen.height));
    // Lets the next chosen size store the window afresh.
    emulating = false;
  }
  // Comes after the resize in both branches, so that the panels are laid out for the new window.
  ui::UIManager::Instance().LayoutPanels(false, nullptr, true);
  return true;
}

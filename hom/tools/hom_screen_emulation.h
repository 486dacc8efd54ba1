#pragma once
// The developer's screen emulation: the windowed game run at the window
// sizes "screen_emulation.lua" lists, to see how the interface and the
// rooms lay out on other screens. The in-game state's developer menu gets
// one entry a size in the group "Screen Emulation", and "Reset" back to the
// window the game had.

#include <cstdint>
#include <string>
#include <vector>

#include "core/state_holder.h"

namespace dd {
class DebugMenu;
}

class ScreenEmulationData : public script::StateHolder {
 public:
  struct Size {
    int32_t width = 0;
    int32_t height = 0;
  };

  static constexpr const char* kFileName = "screen_emulation.lua";
  static constexpr const char* kGroup = "Screen Emulation";

  // Built and read on first use.
  static ScreenEmulationData& Instance();
  static bool IsEnabled();

  ScreenEmulationData() = default;
  ~ScreenEmulationData() override = default;

  // Reads the file as data Lua; sizes equal to the screen's width or height
  // in either place, and elements that are no two positive numbers, are
  // skipped.
  void Load() override;
  // The same from a list of texts, against a screen of that size.
  void ReadSizes(const std::vector<std::string>& texts, int32_t screenWidth, int32_t screenHeight);

  const Size* GetSize(int32_t index) const;
  int32_t GetCount() const { return static_cast<int32_t>(sizes_.size()); }

 private:
  std::vector<Size> sizes_;
};

// The menu's entries after the state's other groups, numbered on from order.
void AddScreenEmulationMenu(dd::DebugMenu& menu, int32_t& order);
void RemoveScreenEmulationMenu(dd::DebugMenu& menu);
// The entries' action: 0 is "Reset", i the i-th size. True when the window
// changed.
bool OnScreenEmulationEntry(int32_t value);

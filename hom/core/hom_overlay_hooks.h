#pragma once
// What the framework's core asks of the framework's popup and overlay
// manager (hom/overlay), which ranks above it. See hom_hooks.h.

#include <string>

#include "hom/core/hom_hooks.h"

namespace hom {

class HOMOverlayHooks : public HOMHooks<HOMOverlayHooks> {
 public:
  // A message popup with localised text keys; onClose runs when it closes.
  virtual void ShowMessage(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                           void (*onClose)()) {
    (void)titleKey;
    (void)textKey;
    (void)buttonKey;
    (void)onClose;
  }
};

}  // namespace hom

#pragma once
// The game's strategy guide over the framework's: opened without a panel
// it reopens the page last read while that page is still allowed and still
// leads on (a step of its own still ahead, or, for a page of no step, the
// step due when it was read still due), and a page whose entry is no longer
// allowed leaves. Its three panels
// (contents, page, picture popup) are the game's own kinds under the
// engine's names. The game makes one guide, the application's.

#include <string>

#include "dialog/guide_manager.h"
#include "hom/progress/hom_strategy_guide.h"

namespace pz2 {

class PZ2StrategyGuide : public hom::HOMStrategyGuide {
 public:
  // The game's panel kinds take the engine's names over (a second Init
  // leaves one creator per name), then the framework's Init.
  void Init() override;
  bool Open(const std::string& panelName, const std::string& entryName) override;
  void OnEntryChanged(guide::GuideUI* panel) override;

  static void RegisterPanelKinds();

 private:
  // Whether the page read last still leads the player on.
  bool LeadsOn(const guide::GuideEntryInfo& entry);
  // The step due when the page was read last, kept with it in the profile.
  std::string LastStep();
  void RememberStep();
};

class PZ2GuideUIPage : public guide::GuideUIPage {
 public:
  using guide::GuideUIPage::GuideUIPage;
  void Init() override;
  void Tick(float dt) override;
};

class PZ2GuideUIPopup : public guide::GuideUIPopup {
 public:
  using guide::GuideUIPopup::GuideUIPopup;
  void Init() override;
};

class PZ2GuideUITOC : public guide::GuideUITOC {
 public:
  using guide::GuideUITOC::GuideUITOC;
  void Init() override;
};

}  // namespace pz2

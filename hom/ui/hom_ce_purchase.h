#pragma once
// The bonus purchase popup ("purchase_ce_popup"): offers one locked entry
// for its Cost in the game's currencies, shows its icon, title and
// description and the player's balance in every currency ("currency_<name>"
// widgets) beside its price ("cost_<name>"), and buys it with its purchase button. It is opened with the
// entry picked in a gallery or a list, or by name with a text
// "<entry>[<content type>]".

#include <cstdint>
#include <string>

#include "hom/ui/hom_ce_popup.h"

namespace hom {

class HOMCEPurchaseUI : public HOMCEPopupBase {
 public:
  static constexpr const char* kName = "purchase_ce_popup";

  std::string GetName() override { return kName; }
  void OnSetup(ui::UIWidget* panel) override;
  bool OnShowEntry(const std::string& text, CEContentInfo* entry) override;

  virtual bool Purchase();
  virtual void OnPurchased() {}
  virtual void OnPurchaseFailed() {}
  virtual void OnAlreadyPurchased() {}
  virtual void RefreshCurrencies(bool opening);
  virtual void SetCurrencyText(ui::UIWidget* widget, int32_t balance, bool opening);
  // The entry's Cost in every currency ("cost_<name>" widgets), beside the
  // balance.
  void ShowPrice();

  // The purchase button's release.
  void OnPurchaseButton();
  CEContentInfo* GetEntry() const { return entry_; }

 private:
  CEContentInfo* entry_ = nullptr;
  ui::UIWidget* purchaseButton_ = nullptr;
  ui::UIWidget* icon_ = nullptr;
  ui::UIWidget* description_ = nullptr;
  ui::UIWidget* title_ = nullptr;
};

}  // namespace hom

/*
 * Sells one locked entry. OnShowEntry settles which entry it is, handed over or looked up from the
 * text, keeps it in entry_ and fills the widgets; the button then buys that same entry, shows the
 * new balances, refreshes the open screens and hides the popup.
 */
#include "hom/ui/hom_ce_purchase.h"

#include "base/log.h"
#include "core/string_format.h"
#include "core/string_util.h"
#include "ui/ui_widget.h"

namespace hom {

void HOMCEPurchaseUI::OnSetup(ui::UIWidget* root) {
  if (!root) return;
  purchaseButton_ = root->FindChild("purchase_button");
  icon_ = root->FindChild("purchase_icon");
  description_ = root->FindChild("purchase_desc");
  title_ = root->FindChild("purchase_title");
  if (purchaseButton_)
    purchaseButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, [this]() { OnPurchaseButton(); });
  // From here on ShowLockedEntry sends entries on sale to this popup instead of showing the locked
  // message.
  BonusContentEnumerator::Instance().SetEnabled(BonusContentEnumerator::kPurchase, true);
}

bool HOMCEPurchaseUI::OnShowEntry(const std::string& text, CEContentInfo* entry) {
  // Overwritten even with null, so that an entry from an earlier show cannot be offered again. The
  // text counts only without an entry: "a[b]" looks up entry "a" in content type "b".
  entry_ = entry;
  if (!entry_ && !text.empty()) {
    std::string name, typeName;
    util::SplitBracket(text, name, typeName, '[', ']');
    if (!name.empty() && !typeName.empty()) {
      BonusContentEnumerator& types = BonusContentEnumerator::Instance();
      const int32_t type = types.FindContentType(typeName);
      if (type == -1) {
        LOG(MSG_BADDATA) << "Unrecognized content type: " << typeName;
      } else {
        entry_ = types.FindContentEntry(name, type);
        if (!entry_) LOG(MSG_BADDATA) << "Could not find data for content: " << text;
      }
    } else {
      LOG(MSG_BADDATA) << "Incomplete data '" << text << "', unable to setup purchase UI";
    }
  } else if (!entry_) {
    LOG(MSG_BADDATA) << "No data was provided to setup purchase UI";
  }
  if (!entry_) return false;
  if (!IsCEContentPurchased(entry_, false)) {
    if (icon_) icon_->SetStateImage(0, entry_->IconPurchase);
    if (description_) description_->SetText(entry_->Name + "_desc");
    if (title_) title_->SetText(entry_->Name);
    RefreshCurrencies(true);
    ShowPrice();
    return true;
  }
  LOG(MSG_COMMENT) << entry_->Name << ": already purchased, we don't need the purchase UI";
  OnAlreadyPurchased();
  return false;
}

bool HOMCEPurchaseUI::Purchase() { return PurchaseCEContent(entry_); }

void HOMCEPurchaseUI::OnPurchaseButton() {
  // A failed purchase returns before Hide, so the popup stays open with its entry and the player
  // can try again or close it.
  if (!Purchase()) {
    OnPurchaseFailed();
    return;
  }
  // Read after the purchase, so the balances shown are those left once the cost is paid.
  RefreshCurrencies(false);
  OnPurchased();
  // The screen it was bought from drops the entry's lock at once.
  RefreshShownEntries();
  Hide();
}

void HOMCEPurchaseUI::RefreshCurrencies(bool opening) {
  if (!panel) return;
  HOMCECurrencyManager& currencies = HOMCECurrencyManager::Instance();
  for (int i = 0; i < currencies.GetCurrencyCount(); ++i) {
    int32_t balance = 0;
    HOMCECurrencyManager::CECurrencyInfo* currency = currencies.GetCurrencyAt(i, &balance);
    if (!currency) continue;
    // Widgets are found by currency name: one called "gold" fills "currency_gold" here and
    // "cost_gold" in ShowPrice. A panel without the widget skips that currency.
    if (ui::UIWidget* widget = panel->FindChild("currency_" + currency->name))
      SetCurrencyText(widget, balance, opening);
  }
}

void HOMCEPurchaseUI::ShowPrice() {
  if (!panel || !entry_) return;
  HOMCECurrencyManager& currencies = HOMCECurrencyManager::Instance();
  for (int i = 0; i < currencies.GetCurrencyCount(); ++i) {
    HOMCECurrencyManager::CECurrencyInfo* currency = currencies.GetCurrencyAt(i);
    if (!currency) continue;
    if (ui::UIWidget* widget = panel->FindChild("cost_" + currency->name))
      widget->SetText(util::FormatNumber(HOMCECurrencyManager::CostIn(entry_->Cost, currency->name)));
  }
}

// The base ignores opening; an override can use it to tell the first fill (true) from the change
// after a purchase (false).
void HOMCEPurchaseUI::SetCurrencyText(ui::UIWidget* widget, int32_t balance, bool opening) {
  (void)opening;
  if (widget) widget->SetText(util::FormatNumber(balance));
}

}  // namespace hom

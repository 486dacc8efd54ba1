/*
 * Fills a scroll list with one entry per sticker and turns the list's notifications into plate
 * changes and, for a drag out, into a call to the minigame. Activate finds or loads the panel and
 * binds four static callbacks with this object as their owner. AddSticker then gives the list bare
 * pointers to entries that the stickers vector owns, and these come back as the callbacks' data.
 * So an entry has to outlive its place in the list, and the callbacks have to be cleared before
 * this object goes.
 */
#include "game/minigames/pz2_stickerbook_ui.h"

#include "app/input_mouse.h"
#include "base/log.h"
#include "game/minigames/pz2_minigame_stickerbook.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace pz2 {

namespace {

ui::UIWidget* BookPanel() { return ui::UIManagerAlive ? ui::UIManager::Instance().FindPanel(PZ2MinigameStickerBookUI::kPanelName) : nullptr; }

}  // namespace

PZ2MinigameStickerBookUI::PZ2MinigameStickerBookUI(hom::HOMRoom* owner, ui::UIWidget* ownPanel)
    : HOMGenUI(owner, ownPanel) {
  (void)ownPanel;
  panel = BookPanel();
}

PZ2MinigameStickerBookUI::~PZ2MinigameStickerBookUI() {
  // The widgets are touched only while the UI manager lives, as the pointers to them can't be
  // relied on after it. The entries are freed in either case.
  if (ui::UIManagerAlive) {
    Unbind();
    ClearStickers();
  }
  stickers.clear();
}

hom::HOMMinigameUIBase* PZ2MinigameStickerBookUI::Create(hom::HOMRoom* room, ui::UIWidget* panel) {
  return new PZ2MinigameStickerBookUI(room, panel);
}

void PZ2MinigameStickerBookUI::Unbind() {
  if (!strip) return;
  // These are the four kinds Activate binds. A kind added there has to be added here too, or the
  // list could still call back with an owner that is gone.
  for (int32_t kind : {ui::UIScrollList::kNotifyFill, ui::UIScrollList::kNotifySelect,
                       ui::UIScrollList::kNotifyDeselect, ui::UIScrollList::kNotifyDragOut})
    strip->SetCallback(kind, nullptr, nullptr);
}

void PZ2MinigameStickerBookUI::ClearStickers() {
  if (thumbnails) thumbnails->SetVisible(false);
  // The strip points at the entries: it lets go of them first.
  if (strip) strip->Clear();
  stickers.clear();
}

void PZ2MinigameStickerBookUI::Activate() {
  // Clears through the old strip pointer, so it has to come before strip is reset below. Stickers
  // added before this call are dropped.
  ClearStickers();
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* book = manager.FindPanel(kPanelName);
  if (!book) book = manager.LoadPanel(kPanelFile);
  // A book opened before its panel was ever loaded found no panel of its
  // own when it was made: without adopting the one loaded now it would have
  // no close button, and the player no way out of the page.
  if (!panel && book) {
    panel = book;
    Init();
  }
  HOMGenUI::Activate();
  if (!book) {
    LOG(MSG_WARNING) << "Could not load minigame_sticker_book panel!!!";
    return;
  }
  // Takes the callbacks off the strip of the last activation, while strip still points at it.
  Unbind();
  thumbnails = book->FindChild("thumbnails");
  strip = nullptr;
  if (!thumbnails) return;
  thumbnails->SetVisible(true);
  strip = thumbnails->FindScrollList("scroll_items");
  if (!strip) return;
  strip->SetCallback(ui::UIScrollList::kNotifyFill, &OnStickerShown, this);
  strip->SetCallback(ui::UIScrollList::kNotifySelect, &OnStickerPressed, this);
  strip->SetCallback(ui::UIScrollList::kNotifyDeselect, &OnStickerLeft, this);
  strip->SetCallback(ui::UIScrollList::kNotifyDragOut, &ScrollSelectCB, this);
}

// Each entry has its own allocation, so the pointer given to the strip stays good when the vector
// grows. Without a strip the entry is only stored, and the next Activate clears it.
void PZ2MinigameStickerBookUI::AddSticker(const std::string& itemName) {
  auto entry = std::make_unique<Sticker>();
  entry->name = itemName;
  Sticker* added = entry.get();
  stickers.push_back(std::move(entry));
  if (strip) strip->AddItem(added, -1);
}

bool PZ2MinigameStickerBookUI::IsPointerOverThumbnails(int32_t pointer) const {
  return thumbnails && thumbnails->ContainsPoint(input::Mouse::Instance().GetPosition(pointer));
}

void PZ2MinigameStickerBookUI::ShowPressed(ui::UIWidget* cell, bool pressed) {
  if (!cell) return;
  if (ui::UIWidget* plate = cell->FindChild("scroll_sample_button_selected")) plate->SetVisible(pressed);
  if (ui::UIWidget* plate = cell->FindChild("scroll_sample_button")) plate->SetVisible(!pressed);
}

void PZ2MinigameStickerBookUI::OnStickerShown(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void*) {
  if (!list || !cell || !data) return;
  const auto* sticker = static_cast<const Sticker*>(data);
  if (ui::UIWidget* image = cell->FindChild("scroll_sample_image")) {
    hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
    image->SetStateImage(ui::UIWidget::kStateNormal,
                         policy ? policy->GetSmallIconName(sticker->name) : "icon_" + sticker->name + "_sm");
  }
  // A filled cell starts unpressed, whatever its plates showed before.
  ShowPressed(cell, false);
}

void PZ2MinigameStickerBookUI::OnStickerPressed(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void*) {
  if (!list || !cell || !data) return;
  ShowPressed(cell, true);
}

void PZ2MinigameStickerBookUI::OnStickerLeft(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void*) {
  if (!list || !cell || !data) return;
  ShowPressed(cell, false);
}

void PZ2MinigameStickerBookUI::ScrollSelectCB(ui::UIScrollList* list, ui::UIWidget* cell, void* data, void* owner) {
  if (!list || !cell || !data) return;
  // Done before the owner and the minigame are checked, so the plate is released even when the
  // drag can't go on.
  ShowPressed(cell, false);
  auto* self = static_cast<PZ2MinigameStickerBookUI*>(owner);
  if (!self) {
    LOG(MSG_WARNING) << "A big trouble: the sticker book ui object not found in ScrollSelectCB!!!";
    return;
  }
  // Null when there is no minigame and also when it is of another class.
  auto* book = dynamic_cast<PZ2MinigameStickerbook*>(self->minigame);
  if (!book) {
    LOG(MSG_WARNING) << "A big trouble: minigame object for sticker book ui not found!!!";
    return;
  }
  book->DragFromBook(static_cast<const Sticker*>(data)->name, input::Mouse::Instance().GetPosition(0));
}

void RegisterStickerBookUI() {
  hom::HOMMinigameUIFactory::Instance().Add(PZ2MinigameStickerbook::kUIKind, &PZ2MinigameStickerBookUI::Create, true);
}

}  // namespace pz2

/*
 * Keeps the solitaire's layouts, animations, cards and table. The table deals values from a pool
 * to the cards of the loaded board and to the piles, and a played or drawn card flies to a pile
 * and takes the place of the card there. Cards mark the table busy while they fly and call Land on
 * arrival; the table's Tick then recounts what is left and playable, or goes on with a restart.
 * Removed cards wait in a discard list until a later point, since a card can be removed from
 * within its own Tick.
 */
#include "hom/minigame/tabletop/hom_tripeaks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/random.h"
#include "editor/editor_main.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/minigame/tabletop/hom_minigame_tripeaks.h"

namespace hom {

namespace {

constexpr int32_t kCardValues = 52;
// The virtual screen the shadow offsets are given in.
constexpr float kVirtualWidth = 1366.0f;
constexpr float kVirtualHeight = 768.0f;

// A count of 0 gives 0 and avoids a modulo by zero; that 0 is no valid index, so callers test for
// an empty list first.
int32_t RandomIndex(size_t count) {
  return count == 0 ? 0 : static_cast<int32_t>(static_cast<size_t>(num::CRandom::Next()) % count);
}

// Gives null for a null tile and for a tile of another type, so one test covers both.
HOMTripeaksTile* AsCard(tabletop::TableTile* tile) { return dynamic_cast<HOMTripeaksTile*>(tile); }

}  // namespace

// ---------------------------------------------------------------- the tables

TripeaksData::TripeaksData() : DesignTable("infos/tripeaks.lua", "Tripeaks") {
  Load();
  CloseState();
}

TripeaksData* TripeaksData::Instance() { return InstanceOf<TripeaksData>(); }

void TripeaksData::Load() { LoadByEntries(); }

void TripeaksData::ReadEntry(const script::LuaObject& e) {
  auto* info = new TripeaksInfo;
  info->name = ReadText(e, "Name");
  // An entry without a name could not be looked up, so it is dropped before it gets a key.
  if (info->name.empty()) {
    delete info;
    return;
  }
  info->round = script::ReadInt(e, "Round", 1);
  info->file = ReadText(e, "File");
  info->bgScene = ReadText(e, "BGScene");
  info->layer = script::ReadInt(e, "Layer", -1);
  info->deckC = std::max(1, script::ReadInt(e, "DeckC", 1));
  info->pileC = std::clamp(script::ReadInt(e, "PileC", 1), 0, 16);
  info->cardBack = ReadText(e, "CardBack");
  info->cardFace = ReadText(e, "CardFace");
  info->cardShadow = ReadText(e, "CardShadow");
  info->cardSelection = ReadText(e, "CardSelection");
  info->shadowX = script::ReadFloat(e, "ShadowX", 5.0f);
  info->shadowY = script::ReadFloat(e, "ShadowY", 5.0f);
  info->deckOffsetX = script::ReadInt(e, "DeckOffsetX", 0);
  info->deckOffsetY = script::ReadInt(e, "DeckOffsetY", 0);
  info->pileOffsetX = script::ReadInt(e, "PileOffsetX", 0);
  info->pileOffsetY = script::ReadInt(e, "PileOffsetY", 0);
  info->pileSpacing = script::ReadInt(e, "PileSpacing", 1);
  // Name "peaks" with round 2 becomes "peaks_2"; without a Round the key ends in "_1".
  const std::string key = info->name + "_" + std::to_string(info->round);
  if (!Accept(key, info)) return;
}

TripeaksAnimData::TripeaksAnimData() : DesignTable("tripeaks/anim.lua", "Anim") {
  Load();
  CloseState();
}

TripeaksAnimData* TripeaksAnimData::Instance() { return InstanceOf<TripeaksAnimData>(); }

void TripeaksAnimData::Load() {
  LoadByEntries();
  // A missing animation is only logged: FlyTo and FlyFrom return false for it, and the card goes
  // to its place without a flight.
  for (const char* name : kNames)
    if (!Find(name))
      LOG(MSG_BADDATA) << "tripeaks/anim.lua: no animation " << name << ", its cards land at once";
}

void TripeaksAnimData::ReadEntry(const script::LuaObject& e) {
  auto* info = new TripeaksAnimInfo;
  info->name = ReadText(e, "Name");
  if (info->name.empty()) {
    delete info;
    return;
  }
  info->duration = script::ReadFloat(e, "Duration", 1.0f);
  info->delay = std::max(0.0f, script::ReadFloat(e, "Delay", 0.0f));
  info->rotateC = script::ReadInt(e, "RotateC", 0);
  info->renderDelay = script::ReadBool(e, "RenderDelay", false);
  const std::string key = info->name;
  if (!Accept(key, info)) return;
}

// ---------------------------------------------------------------- the cards

HOMTripeaksTile::HOMTripeaksTile(HOMTripeaksTable* owner, const std::string& kindName, int32_t cardValue)
    : TableTile(kindName, cardValue), table(owner) {
  SetCard(cardValue);
}

// Sets the value and loads the images that go with it, so a dealt card can be given a new value in
// place. A value of 0 or less leaves suit and rank as they were. Without a layout no image is
// loaded.
void HOMTripeaksTile::SetCard(int32_t cardValue) {
  value = cardValue;
  if (value > 0) {
    suit = SuitOf(value);
    rank = RankOf(value);
  }
  const TripeaksInfo* layout = table ? table->Layout() : nullptr;
  if (!layout) return;
  const math::Vec2 origin(0.0f, 0.0f);
  const math::Vec2 unit(1.0f, 1.0f);
  if (!layout->cardBack.empty()) backSprite.Load(layout->cardBack, origin, unit, false);
  if (!layout->cardShadow.empty()) shadowSprite.Load(layout->cardShadow, origin, unit, false);
  if (!layout->cardSelection.empty()) selectionSprite.Load(layout->cardSelection, origin, unit, false);
  const std::string faceName = FaceImageName(layout);
  if (!faceName.empty()) face.Load(faceName, origin, unit, false);
  // Turns virtual pixels into fractions of the screen: a ShadowX of 5 gives 5 / 1366, about
  // 0.0037.
  shadowOffset = {layout->shadowX / kVirtualWidth, layout->shadowY / kVirtualHeight};
}

// The face name is the layout's prefix plus suit and rank in three digits each: suit 2 and rank 11
// give "003_011". A card without a value uses the back image as its face.
std::string HOMTripeaksTile::FaceImageName(const TripeaksInfo* layout) const {
  if (!layout) return std::string();
  if (value < 1) return layout->cardBack;
  char text[32];
  std::snprintf(text, sizeof(text), "%.3i_%.3i", suit + 1, rank);
  return layout->cardFace + text;
}

// Ranks fit when they are neighbours, and the row closes into a ring: 5 fits 4 and 6, 13 fits 12
// and 1. Suits play no part, and a rank below 1 fits nothing.
bool HOMTripeaksTile::AcceptsOnTop(const HOMTripeaksTile* other) const {
  if (!other || rank < 1 || other->rank < 1) return false;
  const int32_t a = rank;
  const int32_t b = other->rank;
  return std::abs(a - b) == 1 || (a == 1 && b == 13) || (a == 13 && b == 1);
}

// The layer's offset counts only while the card lies in a layer; a card taken off the board gets
// its bare grid position.
math::Vec2 HOMTripeaksTile::ScreenPos() const {
  if (!table) return {};
  return table->GridToPos(column, row) + (layer ? layer->GetOffset() : math::Vec2(0.0f, 0.0f));
}

// Starts a flight from the card's present place to the target, where Tick calls Land. False means
// nothing was started, and a caller that needs the card to arrive must call Land itself.
bool HOMTripeaksTile::FlyTo(const std::string& animName, tabletop::TableTile* targetTile, int32_t index) {
  if (animName.empty() || !targetTile || !CanFly()) return false;
  const TripeaksAnimInfo* anim = TripeaksAnimData::Instance()->Find(animName);
  if (!anim) return false;
  flight.anim = anim;
  flight.duration.Start(anim->duration);
  // The index staggers a row of cards: with a delay of 0.1, the card at index 3 waits 0.3 seconds.
  flight.delay = anim->delay * static_cast<float>(index);
  flight.start = ScreenPos();
  const HOMTripeaksTile* target = AsCard(targetTile);
  flight.end = target ? target->ScreenPos() : targetTile->GetBoardPos();
  flight.current = flight.start;
  flight.target = targetTile;
  return true;
}

// The reverse of FlyTo: the card already lies in its place and is only shown coming from the
// source. It has no target, so the end of the flight changes nothing on the board.
bool HOMTripeaksTile::FlyFrom(const std::string& animName, tabletop::TableTile* source, int32_t index) {
  if (animName.empty() || !source || !CanFly()) return false;
  const TripeaksAnimInfo* anim = TripeaksAnimData::Instance()->Find(animName);
  if (!anim) return false;
  flight.anim = anim;
  flight.duration.Start(anim->duration);
  flight.delay = anim->delay * static_cast<float>(index);
  const HOMTripeaksTile* from = AsCard(source);
  flight.start = from ? from->ScreenPos() : source->GetBoardPos();
  flight.end = ScreenPos();
  flight.current = flight.start;
  flight.target = nullptr;
  return true;
}

bool HOMTripeaksTile::IsHiddenWaiting() const {
  return flight.anim && flight.delay > 0.0f && !flight.anim->renderDelay;
}

void HOMTripeaksTile::Tick(float dt) {
  TableTile::Tick(dt);
  backSprite.Tick(dt);
  shadowSprite.Tick(dt);
  selectionSprite.Tick(dt);
  if (!flight.anim) return;
  // Marked before the delay is looked at, so a card still waiting for its turn also keeps the
  // table busy.
  if (table) table->MarkBusy();
  if (flight.delay > 0.0f) {
    flight.current = flight.start;
    rotation = 0.0f;
    flight.delay -= dt;
    return;
  }
  flight.duration.Tick(dt);
  if (flight.duration.IsExpired()) {
    rotation = 0.0f;
    // The target is copied out because clearing the flight wipes it, and the flight is cleared
    // first so that Land gets a card at rest.
    tabletop::TableTile* target = flight.target;
    flight = Flight();
    if (target && table) table->Land(this, target);
    return;
  }
  const float p = flight.duration.GetProgress();
  flight.current = flight.start + (flight.end - flight.start) * p;
  // RotateC is the number of full turns: 2 turns at half the way make 360 degrees.
  rotation = static_cast<float>(flight.anim->rotateC) * 360.0f * p;
}

void HOMTripeaksTile::DrawAt(const math::Vec2& position) {
  if (!table) return;
  const math::Vec2 size = table->tileSize;
  const bool rotated = std::fabs(rotation) > 0.000005f;
  const auto draw = [&](ui::UISprite& sprite, const math::Vec2& at) {
    sprite.SetRect(at, size, rotated ? rotation : 0.0f, colour);
    if (rotated) sprite.DrawRotatedAboutCentre();
    else sprite.Draw();
  };
  if (shadowSprite.HasImage()) draw(shadowSprite, position + shadowOffset);
  draw(faceDown ? backSprite : face, position);
  if (state == kStateHighlighted && selectionSprite.HasImage()) {
    math::Vec2 own;
    selectionSprite.GetImageSize(own, 1.0f);
    // The selection image keeps its own size and is centred on the card: a card 0.10 wide with an
    // image 0.12 wide shifts it by -0.01.
    selectionSprite.SetRect(position + (size - own) * 0.5f, own, 0.0f, 0xFFFFFFFFu);
    selectionSprite.Draw();
  }
}

void HOMTripeaksTile::Render() {
  if (IsHiddenWaiting()) return;
  const math::Vec2 offset = table ? table->offset : math::Vec2(0.0f, 0.0f);
  DrawAt((IsFlying() ? flight.current : ScreenPos()) - offset);
}

// Returning true ends PlayCard at this tile, so the stock is never played onto a pile.
bool HOMTripeaksTileDeck::OnClick() {
  if (table && table->IsIdle()) table->DrawFromStock();
  return true;
}

void HOMTripeaksTileDeck::Render() {
  // An empty stock vanishes from view, but its tile stays on the board as the place cards fly from
  // and to.
  if (table && table->stock && table->StockLeft() < 1) return;
  HOMTripeaksTile::Render();
}

// IsCardFree asks this, so the stock takes clicks only while the table is idle.
bool HOMTripeaksTileDeck::IsCard() const { return table && table->IsIdle(); }

// ---------------------------------------------------------------- the table

HOMTripeaksTable::~HOMTripeaksTable() {
  // The editor's brush takes its preview off the board while it is whole.
  editor = nullptr;
  ownedEditor.reset();
  // Cards in flight to a pile lie in no layer, so the table itself has to free them.
  for (HOMTripeaksTile* card : moving) delete card;
  moving.clear();
  DeleteDiscarded();
  // A stock that could not lie on the board is in no layer the base frees.
  if (stockTile && !stockTile->GetLayer()) {
    delete stockTile;
    stockTile = nullptr;
  }
}

const TripeaksInfo* HOMTripeaksTable::Layout() const { return owner ? owner->layout : nullptr; }

int32_t HOMTripeaksTable::StockLeft() const {
  const TripeaksInfo* layout = Layout();
  if (!stock || !layout) return 0;
  // Two decks with 30 cards drawn leave 52 * 2 - 30 = 74.
  return kCardValues * std::max(layout->deckC, 1) - stock->GetDrawn();
}

// Marks a tile for deletion but leaves it alive, because Land can be running inside the Tick of
// that very tile. The search keeps a tile from being listed, and so deleted, twice.
void HOMTripeaksTable::Discard(tabletop::TableTile* tile) {
  if (!tile) return;
  if (std::find(discarded.begin(), discarded.end(), tile) == discarded.end()) discarded.push_back(tile);
  if (tile == currentPile) currentPile = nullptr;
}

void HOMTripeaksTable::DeleteDiscarded() {
  for (tabletop::TableTile* tile : discarded) {
    if (tile->GetLayer()) tile->GetLayer()->RemoveTile(tile);
    delete tile;
  }
  discarded.clear();
}

// The name "deck" makes the stock tile; other names make a plain card, with an empty name turned
// into "card".
tabletop::TableTile* HOMTripeaksTable::CreateTile(const std::string& kindName, int32_t tileValue) {
  if (kindName == "deck") return new HOMTripeaksTileDeck(this);
  return new HOMTripeaksTile(this, kindName.empty() ? std::string("card") : kindName, tileValue);
}

// Reads the board file, fits the grid to the card size and starts a new game. When the file cannot
// be loaded it returns before the name is stored and before a game is dealt.
bool HOMTripeaksTable::Load(const std::string& file, uint32_t flags) {
  const int32_t oldColumns = columns;
  const int32_t oldRows = rows;
  if (!LoadFile(file, flags)) return false;
  fileName = file;
  // The card size fixes the grid: half-card steps over the whole screen.
  if (tileSize.x > 0.0f && tileSize.y > 0.0f) {
    // A card 0.25 wide gives 2 / 0.25 - 1 = 7 columns. When the result differs from the loaded
    // grid, Resize gets the largest of the old, loaded and wanted sizes, so a file with 9 columns
    // keeps its 9.
    const int32_t wantColumns = std::clamp(static_cast<int32_t>(2.0f / tileSize.x) - 1, 1, kMaxGridSteps);
    const int32_t wantRows = std::clamp(static_cast<int32_t>(2.0f / tileSize.y) - 1, 1, kMaxGridSteps);
    if (wantColumns != columns || wantRows != rows)
      Resize(std::max({oldColumns, columns, wantColumns}), std::max({oldRows, rows, wantRows}));
  }
  NewGame();
  return true;
}

// Frees what the table tracks on its own before the base clears the layers. Tiles are taken out of
// their layer before deletion, so the base does not meet them again.
void HOMTripeaksTable::Clear(uint32_t parts) {
  for (HOMTripeaksTile* card : moving) delete card;
  moving.clear();
  for (tabletop::TableTile* tile : discarded) {
    if (tile->GetLayer()) tile->GetLayer()->RemoveTile(tile);
    delete tile;
  }
  discarded.clear();
  // This moves the pile cards onto the discard list, which is why the list is emptied a second
  // time below.
  ClearPiles();
  for (tabletop::TableTile* tile : discarded) {
    if (tile->GetLayer()) tile->GetLayer()->RemoveTile(tile);
    delete tile;
  }
  discarded.clear();
  stock.reset();
  if (stockTile) {
    if (stockTile->GetLayer()) stockTile->GetLayer()->RemoveTile(stockTile);
    delete stockTile;
    stockTile = nullptr;
  }
  // These are plain pointers to board cards, so they must not outlive the cards the base frees
  // next.
  playable.clear();
  TableBase::Clear(parts);
}

// Returns a copy of the tile pointers, so callers can add and remove tiles while they go through
// it. The undeal order starts at the top layer and runs columns and rows backwards.
std::vector<tabletop::TableTile*> HOMTripeaksTable::Walk(bool undealOrder) {
  std::vector<tabletop::TableTile*> out;
  const int32_t order =
      undealOrder ? (kTopDown | tabletop::TableLayer::kColumnsBackwards | tabletop::TableLayer::kRowsBackwards) : 0;
  ForEachTile([&](tabletop::TableTile*& cell) { out.push_back(cell); }, order);
  return out;
}

void HOMTripeaksTable::NewGame() {
  misses = plays = cardCount = cardsLeft = playableCount = 0;
  // Starting as busy keeps clicks out until Tick has seen the table at rest, and the pending
  // recount replaces the zeroed counts.
  wasBusy = busy = recountPending = true;
  savedLayout.clear();
  reloadPending = false;
  const TripeaksInfo* layout = Layout();
  if (!layout) return;
  if (stockTile) {
    if (stockTile->GetLayer()) stockTile->GetLayer()->RemoveTile(stockTile);
    delete stockTile;
    stockTile = nullptr;
  }
  stock = std::make_unique<tabletop::ValuePool>(kCardValues, std::max(layout->deckC, 1));
  stockTile = static_cast<HOMTripeaksTile*>(CreateTile("deck", 0));
  // The offsets count from the last column and row: with 20 columns and an offset of 1 the stock
  // lies in column 18.
  if (!AddTile(stockTile, 0, columns - layout->deckOffsetX - 1, rows - layout->deckOffsetY - 1)) {
    // A stock that cannot lie on the board still deals; it is drawn nowhere.
    stockTile->column = columns - layout->deckOffsetX - 1;
    stockTile->row = rows - layout->deckOffsetY - 1;
  }
  Redeal(false, true);
}

// Works in two halves. With undeal set, the cards go back to the stock and the places of the board
// cards are saved; once they have arrived, Tick calls again without it, or reloads the file, and
// the cards are dealt anew.
void HOMTripeaksTable::Redeal(bool undeal, bool animate) {
  if (undeal) {
    int32_t index = 0;
    for (tabletop::TableTile* tile : Walk(true)) {
      HOMTripeaksTile* card = AsCard(tile);
      if (!card || card == stockTile || card->IsStockTile()) continue;
      // Pile cards are left out, since DealPiles makes new ones on every deal.
      if (PileIndex(card) < 0)
        savedLayout.push_back({card->name, card->GetLayerIndex(), card->value, card->column, card->row});
      // Without the animation the card is returned to the stock at once, so the undeal completes
      // either way.
      if (!card->FlyTo("undeal", stockTile, index++)) Land(card, stockTile);
      busy = true;
    }
    // Only the list is emptied here; the pile cards are on their way to the stock like the others,
    // and Land discards them there.
    piles.clear();
    currentPile = nullptr;
    return;
  }
  // The saved places are filled with new tiles first, so that the walk below finds them and deals
  // to them.
  if (!savedLayout.empty()) {
    for (const SavedCard& saved : savedLayout) {
      tabletop::TableTile* tile = CreateTile(saved.name, saved.value);
      if (!AddTile(tile, saved.layer, saved.column, saved.row)) delete tile;
    }
    savedLayout.clear();
  }
  int32_t index = 0;
  for (tabletop::TableTile* tile : Walk(false)) {
    HOMTripeaksTile* card = AsCard(tile);
    if (!card) continue;
    // Values come fresh from the stock, so a redeal keeps the shape of the board but changes its
    // cards.
    if (!card->IsStockTile()) card->SetCard(stock ? stock->Draw() : card->value);
    card->Unhighlight();
    if (animate) {
      const int32_t at = index++;
      if (card != stockTile) card->FlyFrom("deal", stockTile, at);
      busy = true;
    }
  }
  // Piles draw after the board, and their flights take the indexes that follow those of the board
  // cards.
  if (animate) DealPiles(true, index);
  else DealPiles(false, 0);
}

// Replaces the piles with newly drawn ones, spread along one row. A pile that finds no place is
// skipped, so there can be fewer piles than the layout asks for.
void HOMTripeaksTable::DealPiles(bool animate, int32_t first) {
  const TripeaksInfo* layout = Layout();
  if (!stock || !layout) return;
  ClearPiles();
  for (int32_t c = 0; c < layout->pileC; ++c) {
    const int32_t drawn = stock->Draw();
    auto* card = static_cast<HOMTripeaksTile*>(CreateTile("card", drawn));
    // With a spacing of 1 and an offset of 2 the piles lie in columns 2, 5 and 8.
    if (!AddTile(card, 0, (layout->pileSpacing + 2) * c + layout->pileOffsetX, rows - layout->pileOffsetY - 1)) {
      // The drawn value returns to the stock, or it would be missing from StockLeft and from later
      // draws.
      stock->PutBack(drawn);
      Discard(card);
      continue;
    }
    piles.push_back(card);
    if (animate && card->FlyFrom("deal_stack", stockTile, first + c)) busy = true;
  }
  recountPending = true;
}

void HOMTripeaksTable::ClearPiles() {
  for (HOMTripeaksTile* pile : piles) {
    // Taken out of the layer right away so that the cells are free for new piles, though the tiles
    // are deleted later.
    if (pile->GetLayer()) pile->GetLayer()->RemoveTile(pile);
    Discard(pile);
  }
  piles.clear();
  currentPile = nullptr;
}

// Also serves as the test for a pile card: -1 means the tile is none of the piles.
int32_t HOMTripeaksTable::PileIndex(const tabletop::TableTile* tile) const {
  for (size_t i = 0; i < piles.size(); ++i)
    if (piles[i] == tile) return static_cast<int32_t>(i);
  return -1;
}

// Moves the highlight along with the choice, so at most the current pile carries it; null clears
// the choice.
void HOMTripeaksTable::SelectPile(HOMTripeaksTile* pile) {
  if (currentPile && currentPile != pile) currentPile->Unhighlight();
  currentPile = pile;
  if (currentPile) currentPile->Highlight();
}

bool HOMTripeaksTable::IsCardFree(tabletop::TableTile* tile) {
  HOMTripeaksTile* card = AsCard(tile);
  if (!card || !card->IsCard() || card->IsFlying()) return false;
  return GetFreeTileLayer(card) != nullptr;
}

bool HOMTripeaksTable::CanPlay(tabletop::TableTile* a, tabletop::TableTile* b) {
  const HOMTripeaksTile* first = AsCard(a);
  const HOMTripeaksTile* second = AsCard(b);
  if (!first || !second) return false;
  return first->AcceptsOnTop(second) || second->AcceptsOnTop(first);
}

// Handles a click on a tile: the stock draws, a pile becomes the current one, and a board card
// goes to a pile it fits. Clicks are ignored while cards move or when the card is covered.
void HOMTripeaksTable::PlayCard(tabletop::TableTile* tile) {
  if (busy || wasBusy || !tile || tile == currentPile || !IsCardFree(tile)) return;
  HOMTripeaksTile* card = AsCard(tile);
  if (!card || card->OnClick()) return;
  if (PileIndex(card) >= 0) {
    SelectPile(card);
    return;
  }
  // The current pile has first claim; if the card does not fit it, one of the fitting piles is
  // chosen at random. If none fits, the current pile stays and the click counts as a miss; with no
  // current pile nothing is counted.
  if (!currentPile || !CanPlay(currentPile, card)) {
    std::vector<HOMTripeaksTile*> fits;
    for (HOMTripeaksTile* pile : piles)
      if (CanPlay(pile, card)) fits.push_back(pile);
    if (!fits.empty()) SelectPile(fits[static_cast<size_t>(RandomIndex(fits.size()))]);
  }
  if (!currentPile) return;
  if (!CanPlay(currentPile, card)) {
    ++misses;
    return;
  }
  // Read before the card leaves its layer and takes the pile's cell, because ScreenPos depends on
  // both.
  const math::Vec2 from = card->ScreenPos();
  if (card->GetLayer()) card->GetLayer()->RemoveTile(card);
  card->column = currentPile->column;
  card->row = currentPile->row;
  ++plays;
  busy = true;
  recountPending = true;
  if (card->FlyTo("slide", currentPile, 0)) {
    // FlyTo took its start from the new cell, which is the pile's own, so the true start is put
    // back here.
    card->flight.start = card->flight.current = from;
    // The card is in no layer now, so this list is what ticks, draws and finally frees it.
    moving.push_back(card);
  } else {
    Land(card, currentPile);
  }
}

// Sends one new card to every pile, or as many as the stock still has: with three piles and two
// cards left, the first two get one.
void HOMTripeaksTable::DrawFromStock() {
  if (!stock || !stockTile || StockLeft() < 1) return;
  for (size_t i = 0; i < piles.size(); ++i) {
    if (StockLeft() < 1) break;
    const int32_t drawn = stock->Draw();
    auto* card = static_cast<HOMTripeaksTile*>(CreateTile("card", drawn));
    card->column = stockTile->column;
    card->row = stockTile->row;
    if (card->FlyTo("deal_stack", piles[i], static_cast<int32_t>(i))) moving.push_back(card);
    else Land(card, piles[i]);
  }
  if (currentPile) currentPile->Unhighlight();
  // No pile stays chosen after a draw; the next play picks one that fits.
  currentPile = nullptr;
  busy = true;
  recountPending = true;
}

// Ends a move. At the stock the card's value returns to the pool and the card is discarded;
// elsewhere the card takes over the target's cell, its entry in the piles and its selection.
void HOMTripeaksTable::Land(HOMTripeaksTile* card, tabletop::TableTile* target) {
  if (!card || !target) return;
  if (target == stockTile) {
    if (stock) stock->PutBack(card->value);
    if (card->GetLayer()) card->GetLayer()->RemoveTile(card);
    Discard(card);
    return;
  }
  const int32_t pile = PileIndex(target);
  // Must be read before Discard, which clears currentPile when the target is the current pile.
  const bool wasCurrent = target == currentPile;
  tabletop::TableLayer* layer = target->GetLayer();
  const int32_t layerIndex = layer ? target->GetLayerIndex() : 0;
  const int32_t column = target->column;
  const int32_t row = target->row;
  // The old card has to leave the cell before the new one can be added there.
  if (layer) layer->RemoveTile(target);
  Discard(target);
  if (card->GetLayer()) card->GetLayer()->RemoveTile(card);
  if (!AddTile(card, layerIndex, column, row)) {
    card->column = column;
    card->row = row;
  }
  // The entry is replaced even if the card found no place in a layer, so the number of piles stays
  // the same.
  if (pile >= 0) piles[static_cast<size_t>(pile)] = card;
  if (wasCurrent) SelectPile(card);
  recountPending = true;
}

// Rebuilds the list of playable cards and the counts that decide between win, draw and restart. A
// card that fits several piles is listed once.
void HOMTripeaksTable::Recount() {
  playable.clear();
  cardCount = playableCount = 0;
  for (tabletop::TableTile* tile : Walk(false)) {
    ++cardCount;
    HOMTripeaksTile* card = AsCard(tile);
    if (!card || card == stockTile || PileIndex(card) >= 0 || !IsCardFree(card)) continue;
    for (HOMTripeaksTile* pile : piles)
      if (CanPlay(pile, card)) {
        playable.push_back(card);
        ++playableCount;
        break;
      }
  }
  // A card flying to a pile is no longer counted, as it will replace the pile card that already
  // is.
  for (HOMTripeaksTile* card : moving)
    if (PileIndex(card->flight.target) < 0) ++cardCount;
  // Piles and stock are not cards to clear: 30 tiles with one pile and the stock on the board
  // leave 28.
  cardsLeft = cardCount - static_cast<int32_t>(piles.size()) - (stockTile && stockTile->GetLayer() ? 1 : 0);
  recountPending = false;
}

void HOMTripeaksTable::Restart(bool reload) {
  if (!IsIdle() || cardsLeft < 1) return;
  // Kept for Tick, which reads it when the undeal has ended: set, the board comes from its file
  // again; clear, the saved places are dealt anew.
  reloadPending = reload;
  Redeal(true, true);
}

// Picks from the last recount, so it gives null when nothing is playable and while the table
// editor is open.
tabletop::TableTile* HOMTripeaksTable::GetHintTile() {
  if (playable.empty()) return nullptr;
  return playable[static_cast<size_t>(RandomIndex(playable.size()))];
}

void HOMTripeaksTable::OpenTableEditor(bool force) {
  if (editor) return;
  if (!force && !IsIdle()) return;
  editor::EditorMain* made = HOMMinigameEditorMakers::Get().MakeTripeaksTableEditor(this);
  if (!made) return;
  // Emptied so that no hint is given on a board that is being edited.
  playable.clear();
  playableCount = 0;
  ownedEditor.reset(made);
  editor = made;
}

void HOMTripeaksTable::CloseTableEditor() {
  editor = nullptr;
  ownedEditor.reset();
  // Editing may have added or removed cards, and Tick does not recount while the editor is open.
  Recount();
}

void HOMTripeaksTable::Tick(float dt) {
  // The flag is cleared each frame and set again by cards still in flight; PlayCard tests both
  // flags, so it waits for a second quiet frame.
  wasBusy = busy;
  busy = false;
  TableBase::Tick(dt);
  // Runs backwards because erasing moves the later entries down, and those have already been
  // ticked.
  for (size_t i = moving.size(); i-- > 0;) {
    HOMTripeaksTile* card = moving[i];
    card->Tick(dt);
    if (card->IsFlying()) busy = true;
    else moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Cards in flight land; nothing more is drawn or dealt under the editor.
  if (!moving.empty() || editor) return;
  // Saved places with no card moving mean that an undeal has just ended, so the next deal can
  // begin.
  if (!savedLayout.empty() && !busy) {
    if (reloadPending) {
      reloadPending = false;
      savedLayout.clear();
      // The returned cards are deleted before the new board is built.
      DeleteDiscarded();
      Load(fileName, 2);
    } else {
      DeleteDiscarded();
      Redeal(false, true);
    }
  } else if (!recountPending) {
    // Discarded tiles are freed only at rest and with no recount due, when no flight can still
    // point to them as its target.
    if (!busy) DeleteDiscarded();
  } else if (!busy) {
    Recount();
  }
}

void HOMTripeaksTable::Render(int32_t order) {
  TableBase::Render(order);
  // Drawn after the layers, so cards in flight pass above the board.
  for (HOMTripeaksTile* card : moving) card->Render();
}

}  // namespace hom

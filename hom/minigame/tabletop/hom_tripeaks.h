#pragma once
// The tri-peaks card game's board and cards. hom::HOMTripeaksTable is a
// table-top board whose tiles are playing cards: it deals the cards of its
// board file from a stock of shuffled decks, keeps one or more waste
// piles, plays a free card onto a pile when its rank is one above or below
// the pile card (king and ace wrap), draws from the stock, flies every card
// that moves, counts the cards left and the playable ones, and deals the
// whole board again from its file when the game is stuck. Its layouts come
// from "infos/tripeaks.lua" (hom::TripeaksData, key Name + "_" + Round) and
// its flights from "tripeaks/anim.lua" (hom::TripeaksAnimData: "deal",
// "undeal", "deal_stack", "slide"). A card whose flight is missing lands at
// once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "editor/editor_main.h"
#include "hom/data/design_table.h"
#include "puzzle/table_base.h"
#include "puzzle/table_shuffle.h"
#include "puzzle/table_tile.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMMinigameTripeaks;
class HOMTripeaksTable;

struct TripeaksInfo {
  std::string name;
  int32_t round = 1;
  std::string file;
  std::string bgScene;
  int32_t layer = -1;
  int32_t deckC = 1;
  int32_t pileC = 1;
  std::string cardBack;
  std::string cardFace;
  std::string cardShadow;
  std::string cardSelection;
  float shadowX = 5.0f;
  float shadowY = 5.0f;
  int32_t deckOffsetX = 0;
  int32_t deckOffsetY = 0;
  int32_t pileOffsetX = 0;
  int32_t pileOffsetY = 0;
  int32_t pileSpacing = 1;
};

class TripeaksData : public DesignTable<TripeaksInfo> {
 public:
  static TripeaksData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  TripeaksData();
};

struct TripeaksAnimInfo {
  std::string name;
  float duration = 1.0f;
  float delay = 0.0f;
  int32_t rotateC = 0;
  bool renderDelay = false;
};

class TripeaksAnimData : public DesignTable<TripeaksAnimInfo> {
 public:
  static constexpr const char* kNames[] = {"deal", "undeal", "deal_stack", "slide"};
  static TripeaksAnimData* Instance();
  // Reads the file and names each of the four flights it lacks.
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  TripeaksAnimData();
};

class HOMTripeaksTile : public tabletop::TableTile {
 public:
  struct Flight {
    const TripeaksAnimInfo* anim = nullptr;
    math::Counter duration;
    float delay = 0.0f;
    math::Vec2 start;
    math::Vec2 end;
    math::Vec2 current;
    tabletop::TableTile* target = nullptr;
  };

  HOMTripeaksTile(HOMTripeaksTable* owner, const std::string& kindName, int32_t cardValue);

  void Tick(float dt) override;
  void Render() override;
  virtual bool OnClick() { return false; }
  virtual bool IsStockTile() const { return false; }
  virtual bool IsCard() const { return true; }
  virtual bool CanFly() const { return true; }
  virtual bool AcceptsOnTop(const HOMTripeaksTile* other) const;
  virtual std::string FaceImageName(const TripeaksInfo* layout) const;

  void SetCard(int32_t cardValue);
  // False (and nothing changes) without the flight's record, a target or
  // the ability to fly.
  bool FlyTo(const std::string& animName, tabletop::TableTile* targetTile, int32_t index);
  bool FlyFrom(const std::string& animName, tabletop::TableTile* source, int32_t index);
  bool IsFlying() const { return flight.anim != nullptr; }
  // Waiting for its delay and drawn nowhere.
  bool IsHiddenWaiting() const;
  // The cell's position plus its layer's offset (the board's grid position
  // without a layer).
  math::Vec2 ScreenPos() const;
  void DrawAt(const math::Vec2& position);

  static int32_t SuitOf(int32_t value) { return (value - 1) / 13; }
  static int32_t RankOf(int32_t value) { return (value - 1) % 13 + 1; }

  HOMTripeaksTable* table;
  int32_t suit = 0;
  int32_t rank = 0;
  ui::UISprite backSprite;
  ui::UISprite shadowSprite;
  ui::UISprite selectionSprite;
  math::Vec2 shadowOffset{0.0f, 0.0f};
  float rotation = 0.0f;
  bool faceDown = false;
  Flight flight;
};

class HOMTripeaksTileDeck : public HOMTripeaksTile {
 public:
  explicit HOMTripeaksTileDeck(HOMTripeaksTable* owner) : HOMTripeaksTile(owner, "deck", 0) {}
  bool OnClick() override;
  void Render() override;
  bool IsStockTile() const override { return true; }
  bool IsCard() const override;
  bool CanFly() const override { return false; }
  bool AcceptsOnTop(const HOMTripeaksTile*) const override { return false; }
};

class HOMTripeaksTable : public tabletop::TableBase {
 public:
  struct SavedCard {
    std::string name;
    int32_t layer = 0;
    int32_t value = 0;
    int32_t column = 0;
    int32_t row = 0;
  };

  explicit HOMTripeaksTable(HOMMinigameTripeaks* minigame) : owner(minigame) {}
  ~HOMTripeaksTable() override;

  void Tick(float dt) override;
  void Render(int32_t order) override;
  // Loads the file and deals a new game; the table's own load stays
  // beside it.
  using tabletop::TableBase::Load;
  virtual bool Load(const std::string& file, uint32_t flags);
  void Clear(uint32_t parts) override;
  tabletop::TableTile* CreateTile(const std::string& kindName, int32_t tileValue) override;
  virtual tabletop::TableTile* GetHintTile();
  virtual void PlayCard(tabletop::TableTile* tile);
  virtual void Recount();
  virtual void Restart(bool reload);
  virtual bool IsCardFree(tabletop::TableTile* tile);
  virtual bool CanPlay(tabletop::TableTile* a, tabletop::TableTile* b);

  void NewGame();
  void Redeal(bool undeal, bool animate);
  void DealPiles(bool animate, int32_t first);
  void DrawFromStock();
  void Land(HOMTripeaksTile* card, tabletop::TableTile* target);
  void ClearPiles();
  int32_t PileIndex(const tabletop::TableTile* tile) const;
  // The table's own editor, made by the developer tools, when it has none
  // and no card is in flight (unless forced); play stops while it is open.
  void OpenTableEditor(bool force);
  // The editor goes and play resumes over the board as it now lies.
  void CloseTableEditor();

  const TripeaksInfo* Layout() const;
  // Cards the stock can still give before it starts over.
  int32_t StockLeft() const;
  bool IsIdle() const { return !busy && !wasBusy; }
  void MarkBusy() { busy = true; }
  void Discard(tabletop::TableTile* tile);

  HOMMinigameTripeaks* owner;
  std::unique_ptr<tabletop::ValuePool> stock;
  HOMTripeaksTile* stockTile = nullptr;
  HOMTripeaksTile* currentPile = nullptr;
  std::vector<HOMTripeaksTile*> piles;
  std::vector<HOMTripeaksTile*> moving;
  std::vector<tabletop::TableTile*> discarded;
  std::vector<HOMTripeaksTile*> playable;
  int32_t misses = 0;
  int32_t plays = 0;
  int32_t cardCount = 0;
  int32_t cardsLeft = 0;
  int32_t playableCount = 0;
  bool busy = false;
  bool wasBusy = false;
  bool recountPending = false;
  std::vector<SavedCard> savedLayout;
  bool reloadPending = false;
  std::string fileName;
  // The editor the table opened; editor (the board's) points at it.
  std::unique_ptr<editor::EditorMain> ownedEditor;

 private:
  std::vector<tabletop::TableTile*> Walk(bool undealOrder);
  void DeleteDiscarded();
  void SelectPile(HOMTripeaksTile* pile);
};

}  // namespace hom

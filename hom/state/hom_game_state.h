#pragma once
// HOMGameState: the base of every in-game screen, the game-flow state in
// which the player walks through rooms. It owns the current room through the
// room cache, ticks it (and gives the other rooms it holds a tick without
// time), and draws it under its UI. It is abstract: the game derives its
// game screen from it and supplies the room change (ChangeRoom) and the
// per-frame content (TickContent). One process-wide pointer names the
// current in-game state: Enter sets it, Exit and the destructor clear it.

#include <string>

#include "gameflow/game_state.h"
#include "hom/core/hom_types.h"

class HOMGameState : public gameflow::UIState {
 public:
  HOMGameState(camera::AbstractCamera* camera, const std::string& uiFile);
  ~HOMGameState() override;

  bool Enter() override;
  bool Exit() override;
  bool Tick(float frameDelta) override;
  bool RenderScene() override;
  void RefreshLocalizedContent() override;
  std::string GetTypeName() const override { return "hom_game_state"; }

  // Loads the named room into the state's room (the game supplies it).
  virtual bool ChangeRoom(const std::string& name) = 0;
  virtual void TickContent(float dt, bool flag) = 0;
  // Releases the room to the room cache.
  virtual void UnloadRoom();

  // The room to change to on the next entry (empty: none).
  void SetEntryRoom(const std::string& name) { entryRoom_ = name; }
  const std::string& GetEntryRoom() const { return entryRoom_; }
  hom::HOMRoom* GetRoom() const { return room_; }

  // The current in-game state, or null.
  static HOMGameState* Current();

 protected:
  hom::HOMRoom* room_ = nullptr;
  std::string entryRoom_;
};

#pragma once
// The framework's cursor manager and the keeper of the interaction locks.
// Over the engine's cursor manager it adds eight lock counters that let any
// part of the framework switch a class of input off for as long as it needs,
// nesting freely; the framework's standard cursors and the game's cursor
// table; and the mapping of cursor kinds to the system's cursors.
//
// Lock classes and what a held class stops:
//   0 every UI input (the UI manager's input switch is off while held)
//   1 mouse input of the in-game state to the room, and drag sessions
//   2 key input of the in-game state to the room
//   3 item interaction, unless the request is forced
//   4 dropping the held item in the room
//   5 hints of the room and of several minigames
//   6 every item interaction and item clicks of minigames and the room
//   7 room tooltips and room clicks

#include <array>
#include <cstdint>
#include <string>

#include "app/window_cursor.h"
#include "hom/core/hom_types.h"
#include "platform/window/cursor.h"

class HOMInteractionManager : public WindowCursorManager {
 public:
  static constexpr int32_t kLockClasses = 8;
  // The kind of the first cursor of the game's table; later ones count up.
  static constexpr int32_t kFirstTableKind = 8;

  // Applies a cursor of a kind the manager does not know; true when it did.
  using CursorHook = bool (*)(const WindowCursorMap* cursor, void* user);

  // The one manager, built on first use.
  static HOMInteractionManager& Instance();

  ~HOMInteractionManager() override;

  // Raises the class's counter; the UI input switch follows class 0.
  void PushCursorLock(int32_t lockClass);
  // A counter at 0 stays 0.
  void PopCursorLock(int32_t lockClass);
  int32_t GetLockCount(int32_t lockClass) const;
  bool IsLocked(int32_t lockClass) const { return GetLockCount(lockClass) > 0; }

  // False for no item; true while class 6 is held, while class 3 is held
  // and the request is not forced, when the running tutorial step does not
  // let the item through, or when an open interaction popup refuses it.
  bool IsInteractionBlocked(const hom::HOMItem* item, bool forced);

  // The framework's eight cursors: normal, magnify, up, down, left, right,
  // text and hand, each kind equal to its number.
  void RegisterStandardCursors();
  // The game's cursor table (global "Cursors": Name, Cursor, System).
  void LoadCursorTable(const std::string& path);

  void SetCursorHook(CursorHook hook, void* user) {
    hook_ = hook;
    hookUser_ = user;
  }

  // Shows a cursor record as a system cursor.
  void GetSystemCursor(const WindowCursorMap* mapping) override;

  // Every counter back to 0 and the hook gone (a fresh start of the game).
  void ResetLocks();

 protected:
  HOMInteractionManager();
  // Makes a system cursor current.
  virtual void ShowSystemCursor(platform::SystemCursor kind);

 private:
  bool ApplyKind(int32_t kind);
  void RefreshUIInput();

  std::array<int32_t, kLockClasses> locks_{};
  CursorHook hook_ = nullptr;
  void* hookUser_ = nullptr;
  int32_t nextTableKind_ = kFirstTableKind;
};

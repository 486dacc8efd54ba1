#pragma once
// The base of every minigame kind. Minimal stand-in: the minigame-table
// record and the room the minigame plays in, which is what the framework
// audio asks of a minigame; rounds, hints, state and the rest come with the
// minigame framework.

namespace hom {

class HOMRoom;
struct MinigameInfo;

class HOMMinigameBase {
 public:
  HOMMinigameBase(const MinigameInfo* info, HOMRoom* room) : info_(info), room_(room) {}
  virtual ~HOMMinigameBase();
  HOMMinigameBase(const HOMMinigameBase&) = delete;
  HOMMinigameBase& operator=(const HOMMinigameBase&) = delete;

  // The minigame's record in the minigame table (its name is the record's).
  const MinigameInfo* GetMinigameInfo() const { return info_; }
  HOMRoom* GetRoom() const { return room_; }

 private:
  const MinigameInfo* info_;
  HOMRoom* room_;
};

}  // namespace hom

#pragma once
// hom::HOMRoomResMan: decides when the images, background scenes, videos and
// characters a room used may leave their caches. Each room's items report
// what they use while the room loads; every later room load ages the rooms
// not held by the room cache, and a room whose age reaches the threshold
// gives its resources back, except those the room just loaded uses too.
// Going back to one of the last few rooms therefore costs no reload.

#include <cstdint>
#include <string>

#include "core/named_set.h"

namespace hom {

class HOMRoom;

class HOMRoomResMan {
 public:
  enum Kind : int32_t { kSprite = 0, kBGScene = 1, kVideo = 2, kCharacter = 3 };
  static constexpr int32_t kDefaultThreshold = 4;
  static constexpr float kDefaultReleaseInterval = 300.0f;
  // ExpireRoom's age: released by the next room load, whatever the threshold.
  static constexpr int32_t kExpiredAge = 9999;

  struct IMAGE_DATA {
    std::string name;
    int32_t kind = kSprite;
  };
  struct ROOM_DATA {
    std::string name;
    int32_t age = 0;
    bool flushed = false;
    num::NamedSet<IMAGE_DATA*> resources{true, true, false};
  };

  static HOMRoomResMan& Instance();

  HOMRoomResMan();
  ~HOMRoomResMan();
  HOMRoomResMan(const HOMRoomResMan&) = delete;
  HOMRoomResMan& operator=(const HOMRoomResMan&) = delete;

  void BeginRoom(HOMRoom* room);
  // A resource reported as "name" or "name[kind]".
  void AddResource(const std::string& resource, HOMRoom* room);
  void AddResource(const std::string& name, HOMRoom* room, int32_t kind);
  void EndRoom(HOMRoom* room);
  // Releases every room but this one and the cached ones, whatever their age.
  void FlushRoom(HOMRoom* room);
  void ExpireRoom(HOMRoom* room);
  // Lets the room's resources go at once, but for those another room's
  // record holds too, and expires the room's record: a closed minigame's
  // room, whose pictures nothing draws until it opens again. Nothing for a
  // room the room cache still holds.
  void ReleaseRoom(const std::string& name);
  void ReleaseIdle(bool force);

  static std::string KindName(int32_t kind);
  static int32_t KindFromName(const std::string& name);

  ROOM_DATA* FindRoom(const std::string& name) const { return rooms_.Find(name); }
  int32_t GetRoomCount() const { return rooms_.Count(); }
  // Forgets every record without releasing anything (tests, shut-down).
  void Clear() { rooms_.DeleteAll(); }
  int32_t GetThreshold() const { return threshold_; }
  void SetThreshold(int32_t value) { threshold_ = value; }
  float GetReleaseInterval() const { return releaseInterval_; }
  void SetReleaseInterval(float seconds) { releaseInterval_ = seconds; }
  float GetLastRelease() const { return lastRelease_; }

  // How a resource leaves its cache; tests replace it to see what goes.
  using Releaser = void (*)(const std::string& name, int32_t kind);
  using IdleReleaser = void (*)();
  static void SetReleasers(Releaser releaser, IdleReleaser idle);
  // The clock ReleaseIdle reads (the frame timer's time unless replaced).
  using Clock = float (*)();
  static void SetClock(Clock clock);

 private:
  // A room this manager looks after: not null, known to the room table, and
  // no room test running.
  static bool Tracks(HOMRoom* room);
  static void Release(const IMAGE_DATA& resource);

  int32_t threshold_ = kDefaultThreshold;
  float releaseInterval_ = kDefaultReleaseInterval;
  float lastRelease_ = 0.0f;
  num::NamedSet<ROOM_DATA*> rooms_{true, true, false};
};

}  // namespace hom

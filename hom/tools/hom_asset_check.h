#pragma once
// Compares, room by room, the pictures lying in a room's folder on disk with
// those its scene file uses, and lists what is missing, ambiguous or left
// over. The whole check runs in the constructor; nothing but log lines is
// written.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hom {

struct RoomInfo;

class HOMAssetCheck {
 public:
  struct RoomAssetInfo {
    // The lower-cased file name without folder and extension.
    std::string name;
    bool used = false;
    // The lower-cased paths of every file of that name, each once.
    std::vector<std::string> files;
  };
  struct Error {
    const RoomInfo* room = nullptr;
    std::string message;
  };

  // Checks every room of the rooms table in table order.
  HOMAssetCheck();
  // Logs and empties the errors; the number logged.
  int32_t LogErrors(bool badData);

  // One room (the constructor's step; tests call it alone).
  void CheckRoom(const RoomInfo* room);
  const std::vector<Error>& GetErrors() const { return errors_; }

 private:
  void AddError(const std::string& message) { errors_.push_back({room_, message}); }
  void GatherAssets(const std::string& pattern);
  RoomAssetInfo* FindAsset(const std::string& name);
  void CheckImage(const std::string& image);
  void CheckLayerName(const std::string& name);

  std::vector<Error> errors_;
  std::vector<RoomAssetInfo*> assets_;
  std::unordered_map<std::string, std::unique_ptr<RoomAssetInfo>> assetSet_;
  const RoomInfo* room_ = nullptr;
  std::string roomFolder_;
  std::string roomStem_;
};

}  // namespace hom

#pragma once
// hom::HOMItemFactory: turns the name of a scene layer into an item of the
// kind the name asks for. A layer name is a small instruction: name[kind] or
// name[kind:param] names the kind and its parameter; a bare name, or one
// starting with "#", is a sprite; one starting with "$" a background scene.
// The room calls CreateItem for every layer while it loads and then Init on
// the new item with the name and parameter CreateItem gave back.
//
// A process-wide registry of kinds by name (case-insensitive, the first
// registration of a name wins), built on first use with the framework's own
// kinds; each further kind registers itself where it is built. A kind the
// registry lacks becomes a sprite.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMItem;

class HOMItemFactory {
 public:
  // One kind. Exactly one of the two creators is set.
  struct ITEM_FUNC {
    std::string Name;
    // Handed to CreateWithParam; empty for most kinds.
    std::string Param;
    HOMItem* (*Create)(HOMRoom* owner) = nullptr;
    HOMItem* (*CreateWithParam)(HOMRoom* owner, const std::string& param) = nullptr;
  };

  static HOMItemFactory& Instance();

  // Nothing for an empty name, a missing creator or a name already
  // registered.
  void Register(const std::string& name, HOMItem* (*create)(HOMRoom* owner));
  void RegisterWithParam(const std::string& name, const std::string& param,
                         HOMItem* (*create)(HOMRoom* owner, const std::string& param));
  bool IsRegistered(std::string_view name) const { return kinds_.Contains(name); }
  // Appends every registered kind name in registration order.
  void ListKindNames(std::vector<std::string>& names) const;

  // A new item for the layer, owned by the caller, or null when the layer
  // makes none (empty name, excluded by the room, filtered out by its item
  // record). outName and outParam go to the item's Init; outKind is the kind
  // used, also stored in the item's KindName.
  HOMItem* CreateItem(const std::string& layerName, HOMRoom* owner, std::string& outName, std::string& outKind,
                      std::string& outParam) const;

  // The name, kind and parameter a layer name gives, without making
  // anything; the kind is empty when the name does not give one.
  static void SplitLayerName(const std::string& layerName, std::string& outName, std::string& outKind,
                             std::string& outParam);

 private:
  HOMItemFactory();
  num::NamedSet<ITEM_FUNC*> kinds_;
};

}  // namespace hom

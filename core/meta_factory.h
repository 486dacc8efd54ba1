#pragma once
// num::MetaFactory: a named set of creators through which a pluggable kind is
// made by name. MetaFactory0..3 take no to three creation arguments. A
// factory owns its records and ignores case; it writes nothing for an unknown
// name, each caller logs its own message.

#include <string>
#include <string_view>
#include <utility>

#include "core/named_set.h"

namespace num {

// The record of one registered kind.
template <class Base, class... Args>
struct MetaFactoryRecord {
  using Creator = Base* (*)(Args...);
  std::string name;
  Creator creator;
};

template <class Base, class... Args>
class MetaFactory : public NamedSet<MetaFactoryRecord<Base, Args...>*> {
  using SetType = NamedSet<MetaFactoryRecord<Base, Args...>*>;

 public:
  using MetaData = MetaFactoryRecord<Base, Args...>;
  using Creator = typename MetaData::Creator;

  MetaFactory() : SetType(true, true, false) {}

  // Adds a record unless the name is present; a present name keeps its
  // creator. False when nothing was added.
  bool Register(std::string_view name, Creator creator) {
    if (this->Contains(name)) return false;
    return this->Insert(name, new MetaData{std::string(name), creator});
  }

  // Nothing for an empty name; adds an absent name; with replace set, a
  // present name takes the new creator. False when nothing changed.
  bool AddOrReplace(std::string_view name, Creator creator, bool replace) {
    if (name.empty()) return false;
    if (MetaData* record = this->Find(name)) {
      if (!replace) return false;
      record->creator = creator;
      return true;
    }
    return this->Insert(name, new MetaData{std::string(name), creator});
  }

  // Replaces the creator of a present name or adds it; a null creator removes
  // the name; an empty name is ignored.
  void Set(std::string_view name, Creator creator) {
    if (name.empty()) return;
    if (creator == nullptr) {
      this->Remove(name, true);
      return;
    }
    AddOrReplace(name, creator, true);
  }

  // The creator registered under the name, or null.
  Creator GetCreator(std::string_view name) const {
    const MetaData* record = this->Find(name);
    return record ? record->creator : nullptr;
  }

  // A new object of the kind registered under the name; null when the name is
  // not registered or its creator gives nothing.
  Base* Create(std::string_view name, Args... args) const {
    const Creator creator = GetCreator(name);
    return creator ? creator(std::forward<Args>(args)...) : nullptr;
  }
};

template <class Base>
using MetaFactory0 = MetaFactory<Base>;
template <class Base, class A1>
using MetaFactory1 = MetaFactory<Base, A1>;
template <class Base, class A1, class A2>
using MetaFactory2 = MetaFactory<Base, A1, A2>;
template <class Base, class A1, class A2, class A3>
using MetaFactory3 = MetaFactory<Base, A1, A2, A3>;

}  // namespace num

#pragma once
// The framework's lower layers (its core, the design tables, the framework
// audio) call the subsystems ranked above them through small tables of
// calls, one table per callee (hom_<callee>_hooks.h beside this file). The
// framework's composition root (hom/root) installs a table for each callee
// it has at start-up and takes it out again at the end. A table's own
// answers are what its callers see while the callee is absent: nothing
// happens, no object exists, every test passes through. Tests install
// recording fakes.
//
// The objects the calls pass are the framework's own types, declared in
// hom_types.h; the lower layers only pass them along.

namespace hom {

template <class Table>
class HOMHooks {
 public:
  virtual ~HOMHooks() = default;

  // The installed table, or the built-in one of the absent callee.
  static Table& Get() {
    static Table absent;
    return installed_ ? *installed_ : absent;
  }
  // Null puts the built-in table back; the caller keeps the object alive.
  static void Install(Table* table) { installed_ = table; }
  // Puts the built-in table back when this one is installed.
  static void Uninstall(Table* table) {
    if (installed_ == table) installed_ = nullptr;
  }
  static bool IsInstalled(const Table* table) { return installed_ == table; }

 private:
  static inline Table* installed_ = nullptr;
};

}  // namespace hom

#pragma once
// The composition root of the hidden-object framework, as engine/ is for
// the engine: the one place that names the framework's subsystems and plugs
// them into the framework's lower layers. Made by the program entry before
// the policy object's first stage, and kept until after its shut-down
// stage, it installs the tables of calls through which the core, the design
// tables and the framework audio reach the subsystems above them
// (hom/core/hom_*_hooks.h) and through which the rooms, items and actions
// reach theirs (hom/play/hom_*_services.h); it registers the framework's
// save blocks and chunks with the framework's record store (the
// achievements block, the room save data); and its audio answers are what
// the policy object's stages start and end the framework's audio with. Its
// destruction takes all of it out again.
//
// A framework subsystem plugs in here: its answers to the calls it takes
// over (hom_root_hooks.h, or a file of its own beside it), installed in
// HOMFramework's constructor and taken out in its destructor.

#include <memory>

namespace hom {

class HOMFramework {
 public:
  HOMFramework();
  ~HOMFramework();
  HOMFramework(const HOMFramework&) = delete;
  HOMFramework& operator=(const HOMFramework&) = delete;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace hom

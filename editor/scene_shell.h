#pragma once
// An editor shell that is also the editor a scene or an effect holds: the
// face's brush, overlay and picker calls are the shell's own.

#include <cstdint>
#include <string>

#include "editor/editor_main.h"

namespace editor {

template <class Shell, class Face>
class SceneShell : public Shell, public Face {
 public:
  using Shell::Shell;

  void DropBrush() override { this->SetBrush(nullptr); }
  bool RegisterBrush(const std::string& name, int32_t hotKey, BrushCreator creator) override {
    return Shell::RegisterBrush(name, hotKey, creator);
  }
  bool IsOverlayShown() const override { return Shell::IsOverlayShown(); }
  bool IsPickerVisible() const override { return Shell::IsPickerVisible(); }
};

}  // namespace editor

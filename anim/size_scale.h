#pragma once
// The bone and vertex animations multiply their sizes by these process-wide
// factors, so a window shrunk to fit a small desktop shrinks the animated
// characters with it. Both stay 1 unless the window handler fits the window.

namespace bones {

class BipedInstance {
 public:
  static inline float sizeScale = 1.0f;
};

class VAnimInstance {
 public:
  static inline float sizeScale = 1.0f;
};

}  // namespace bones

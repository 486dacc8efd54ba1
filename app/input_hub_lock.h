#pragma once
// The optional lock an input hub guards its listener list with. Hubs take no
// lock unless one was asked for, so the usual single-threaded dispatch pays
// nothing.

#include <memory>
#include <mutex>

namespace input {

class HubMutex {
 public:
  void Enable(bool on) {
    if (on) {
      if (!m_) m_ = std::make_unique<std::recursive_mutex>();
      return;
    }
    if (!m_) return;
    // A holder on another thread finishes first.
    m_->lock();
    m_->unlock();
    m_.reset();
  }
  std::recursive_mutex* Get() const { return m_.get(); }

 private:
  std::unique_ptr<std::recursive_mutex> m_;
};

// Holds a hub's lock, when it has one, for the life of the scope.
class HubLock {
 public:
  explicit HubLock(const HubMutex& m) : m_(m.Get()) {
    if (m_) m_->lock();
  }
  ~HubLock() {
    if (m_) m_->unlock();
  }
  HubLock(const HubLock&) = delete;
  HubLock& operator=(const HubLock&) = delete;

 private:
  std::recursive_mutex* m_;
};

}  // namespace input

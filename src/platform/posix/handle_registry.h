#pragma once
// The set of live handles of one kind. A handle is the address of our own record, and a call
// that gets a handle the registry does not hold fails as the Windows API does, instead of
// following a stale or foreign pointer.
#include <mutex>
#include <unordered_set>

namespace orv::platform::posix {

class HandleRegistry {
 public:
  void add(const void* handle) {
    std::lock_guard guard(mutex_);
    handles_.insert(handle);
  }
  // False when the handle was not registered.
  bool remove(const void* handle) {
    std::lock_guard guard(mutex_);
    return handles_.erase(handle) != 0;
  }
  bool contains(const void* handle) const {
    std::lock_guard guard(mutex_);
    return handles_.count(handle) != 0;
  }
  std::size_t size() const {
    std::lock_guard guard(mutex_);
    return handles_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::unordered_set<const void*> handles_;
};

}  // namespace orv::platform::posix

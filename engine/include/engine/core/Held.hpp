#pragma once

#include <cassert>
#include <memory>

namespace engine {

// A handle for a node (or timeline) that a scene creates before it hands it to a parent:
// it owns the object until `take()` gives ownership away, and observes it from then on.
// Observation ends with the object's owner; the handle must not be used after that.
template <class T>
class Held {
  public:
    Held() = default;
    explicit Held(std::unique_ptr<T> owned) : owned_(std::move(owned)), object_(owned_.get()) {}
    template <class U>
    explicit Held(std::unique_ptr<U> owned) : Held(std::unique_ptr<T>(std::move(owned))) {}

    // Gives the object to a new owner; the handle keeps pointing at it.
    std::unique_ptr<T> take() {
        assert(owned_ && "Held::take: the object was already given to an owner");
        return std::move(owned_);
    }
    bool owned() const { return owned_ != nullptr; }

    T* get() const { return object_; }
    T* operator->() const {
        assert(object_ && "Held: used before an object was created");
        return object_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    std::unique_ptr<T> owned_;
    T* object_ = nullptr;
};

}  // namespace engine

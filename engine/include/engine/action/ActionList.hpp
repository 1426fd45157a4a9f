#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/action/Action.hpp"

namespace engine {

// A node's running actions, in the order they were run. The first lives in the list itself:
// most nodes run one action, and a frame then reads it without following a pointer to a
// separate buffer. Slots may be empty while the runner steps their action.
class ActionList {
  public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The first action (nullptr when none), read without a bounds check.
    const Action* first() const { return first_.get(); }
    ActionPtr& operator[](std::size_t index) { return index == 0 ? first_ : rest_[index - 1]; }
    const ActionPtr& operator[](std::size_t index) const {
        return index == 0 ? first_ : rest_[index - 1];
    }

    void push_back(ActionPtr action) {
        if (size_ == 0) {
            first_ = std::move(action);
        } else {
            rest_.push_back(std::move(action));
        }
        ++size_;
    }
    void clear() {
        first_.reset();
        rest_.clear();
        size_ = 0;
    }
    // Removes the slot at `index`; the later ones move up.
    void erase(std::size_t index) {
        for (std::size_t at = index; at + 1 < size_; ++at) {
            (*this)[at] = std::move((*this)[at + 1]);
        }
        dropLast();
    }
    // Removes every slot `ended` holds true for, keeping the others in order.
    template <class Predicate>
    void eraseIf(Predicate ended) {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < size_; ++at) {
            if (!ended((*this)[at])) {
                if (kept != at) {
                    (*this)[kept] = std::move((*this)[at]);
                }
                ++kept;
            }
        }
        while (size_ > kept) {
            dropLast();
        }
    }
    // The index of `action`, or size() when it is not in the list.
    std::size_t find(const Action* action) const {
        for (std::size_t at = 0; at < size_; ++at) {
            if ((*this)[at].get() == action) {
                return at;
            }
        }
        return size_;
    }

  private:
    void dropLast() {
        if (size_ == 1) {
            first_.reset();
        } else {
            rest_.pop_back();
        }
        --size_;
    }

    std::size_t size_ = 0;
    ActionPtr first_;
    std::vector<ActionPtr> rest_;
};

}  // namespace engine

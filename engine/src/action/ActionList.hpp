#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/action/Action.hpp"

namespace engine {

// A node's running actions, in the order they were run. The first lies in the list itself:
// most nodes run one action, and a frame then reads it without a separate buffer. That takes
// about a tenth off a frame of 1,000 nodes of the game's kinds of actions; at 10,000 looping
// moves and at the game's 26 nodes it is within the noise (bench/actions_bench).
class ActionList {
  public:
    struct Entry {
        ActionPtr action;    // null once it ended during the runner's pass
        bool fresh = false;  // run during the runner's pass: it waits for the next frame
    };

    std::size_t size() const { return size_; }
    // The first action (nullptr when none), read without a bounds check.
    const Action* firstAction() const { return first_.action.get(); }
    bool empty() const { return size_ == 0; }
    Entry& operator[](std::size_t index) { return index == 0 ? first_ : rest_[index - 1]; }
    const Entry& operator[](std::size_t index) const {
        return index == 0 ? first_ : rest_[index - 1];
    }

    void push_back(Entry entry) {
        if (size_ == 0) {
            first_ = std::move(entry);
        } else {
            rest_.push_back(std::move(entry));
        }
        ++size_;
    }
    void clear() {
        first_ = {};
        rest_.clear();
        size_ = 0;
    }
    // Removes the entry at `index`; the later ones move up.
    void erase(std::size_t index) {
        for (std::size_t at = index; at + 1 < size_; ++at) {
            (*this)[at] = std::move((*this)[at + 1]);
        }
        dropLast();
    }
    // Drops the entries whose action ended or was stopped, keeping the others in order.
    void dropEnded() {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < size_; ++at) {
            const Entry& entry = (*this)[at];
            if (entry.action && !entry.action->stopped()) {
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
    // The index of `action`, or size() when it is not one of the entries.
    std::size_t find(const Action* action) const {
        for (std::size_t at = 0; at < size_; ++at) {
            if ((*this)[at].action.get() == action) {
                return at;
            }
        }
        return size_;
    }

  private:
    void dropLast() {
        if (size_ == 1) {
            first_ = {};
        } else {
            rest_.pop_back();
        }
        --size_;
    }

    std::size_t size_ = 0;
    Entry first_;
    std::vector<Entry> rest_;
};

}  // namespace engine

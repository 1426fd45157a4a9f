#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

// The last `capacity` items of a record that would otherwise grow for the whole run. Every
// item pushed gets the next index; a reader keeps an index as its mark and reads what came
// after it while it is still kept, or follows the record as it goes.
template <class T>
class Recent {
  public:
    using const_iterator = typename std::deque<T>::const_iterator;
    // A view of kept items, for range-for and iterator pairs.
    struct Range {
        const_iterator first;
        const_iterator last;
        const_iterator begin() const { return first; }
        const_iterator end() const { return last; }
        bool empty() const { return first == last; }
    };

    explicit Recent(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    void push(T item) {
        if (items_.size() == capacity_) {
            items_.pop_front();
            ++dropped_;
        }
        items_.push_back(std::move(item));
    }

    // The kept items, oldest first.
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    std::size_t capacity() const { return capacity_; }

    // The index the next item will get: a mark for `since`.
    std::size_t mark() const { return dropped_ + items_.size(); }
    // The kept items pushed at or after `mark`, oldest first (those already dropped are gone).
    Range since(std::size_t mark) const {
        const std::size_t skip = mark > dropped_ ? mark - dropped_ : 0;
        return {items_.begin() + static_cast<long>(std::min(skip, items_.size())), items_.end()};
    }
    // Whether everything pushed at or after `mark` is still kept.
    bool keptSince(std::size_t mark) const { return mark >= dropped_; }

  private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::deque<T> items_;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <vector>

// The enabled instances of one kind of render component. Components add
// themselves when enabled and remove themselves when disabled (which also
// happens before destruction), so the list never holds a dead pointer.
// Removal swaps with the last entry: O(1), order stays deterministic.
template <class T>
class RenderList {
public:
    static constexpr size_t kNotListed = size_t(-1);

    void Add(T* item, size_t& slot) {
        if (slot != kNotListed) return;
        slot = items_.size();
        items_.push_back(item);
        slots_.push_back(&slot);
    }

    void Remove(size_t& slot) {
        if (slot == kNotListed) return;
        size_t last = items_.size() - 1;
        if (slot != last) {
            items_[slot] = items_[last];
            slots_[slot] = slots_[last];
            *slots_[slot] = slot;
        }
        items_.pop_back();
        slots_.pop_back();
        slot = kNotListed;
    }

    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
    std::vector<size_t*> slots_;
};

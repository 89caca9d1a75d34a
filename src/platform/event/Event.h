#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using SubscriptionId = uint32_t;

// Multicast event. Raise() calls the subscribers synchronously in the order
// they subscribed. A handler may unsubscribe itself or others during a raise
// (they are skipped from then on); one that subscribes during a raise is
// called from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        SubscriptionId id = nextId_++;
        handlers_.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
        return id;
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto& h : handlers_)
            if (h->id == id) h->id = 0;
        if (raising_ == 0) Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries live on the heap: a handler that subscribes may move the
            // vector but not the entry being called, and removal waits for
            // the end of the raise.
            Entry* e = handlers_[i].get();
            if (e->id != 0) e->fn(args...);
        }
        if (--raising_ == 0) Compact();
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (const auto& h : handlers_) n += h->id != 0 ? 1 : 0;
        return n;
    }
    void Clear() {
        for (auto& h : handlers_) h->id = 0;
        if (raising_ == 0) Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler fn;
    };
    void Compact() {
        size_t out = 0;
        for (size_t i = 0; i < handlers_.size(); ++i)
            if (handlers_[i]->id != 0) {
                if (out != i) handlers_[out] = std::move(handlers_[i]);
                ++out;
            }
        handlers_.resize(out);
    }

    std::vector<std::unique_ptr<Entry>> handlers_;
    SubscriptionId nextId_ = 1;
    int raising_ = 0;
};

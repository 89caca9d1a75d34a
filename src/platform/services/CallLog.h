#pragma once
#include <cstddef>
#include <utility>
#include <vector>

// The calls a headless service records, for tests and the headless player
// to read: the latest `Limit` to 2 x `Limit` of them, oldest first, and a
// count of every call. The kits live as long as the app, so the log must
// not grow with play; it is trimmed by `Limit` entries at a time, which
// keeps appends cheap and the vector's storage steady.
template <class Call, size_t Limit>
class CallLog {
public:
    Call& Add(Call call) {
        if (calls_.size() >= 2 * Limit) calls_.erase(calls_.begin(), calls_.begin() + Limit);
        ++recorded_;
        calls_.push_back(std::move(call));
        return calls_.back();
    }
    const std::vector<Call>& calls() const { return calls_; }
    // Every call since creation or the last Clear, trimmed or not.
    long long recorded() const { return recorded_; }
    void Clear() {
        calls_.clear();
        recorded_ = 0;
    }

private:
    std::vector<Call> calls_;
    long long recorded_ = 0;
};

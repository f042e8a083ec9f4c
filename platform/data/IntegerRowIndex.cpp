#include "platform/data/IntegerRowIndex.h"

#include <bit>

namespace {

// A table is grown before it is more than this full (in sixteenths).
constexpr size_t kMostFullSixteenths = 11;
constexpr size_t kSmallestCapacity = 16;
// Fibonacci hashing: consecutive codes spread over the whole table.
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ULL;

size_t capacityFor(size_t entries) {
    size_t capacity = kSmallestCapacity;
    while (entries * 16 > capacity * kMostFullSixteenths) capacity *= 2;
    return capacity;
}

}  // namespace

size_t IntegerRowIndex::home(qint64 key) const {
    return static_cast<size_t>((static_cast<uint64_t>(key) * kGoldenRatio) >> shift_);
}

void IntegerRowIndex::reserve(size_t entries) {
    const size_t capacity = capacityFor(entries);
    if (capacity > rows_.size())
        grow(capacity);
}

void IntegerRowIndex::grow(size_t capacity) {
    std::vector<qint64> oldKeys = std::move(keys_);
    std::vector<int32_t> oldRows = std::move(rows_);
    keys_.assign(capacity, 0);
    rows_.assign(capacity, -1);
    mask_ = capacity - 1;
    shift_ = 64 - std::countr_zero(capacity);
    size_ = 0;
    for (size_t slot = 0; slot < oldRows.size(); ++slot)
        if (oldRows[slot] >= 0)
            insert(oldKeys[slot], oldRows[slot]);
}

void IntegerRowIndex::insert(qint64 key, int row) {
    if ((size_ + 1) * 16 > rows_.size() * kMostFullSixteenths)
        grow(capacityFor(size_ + 1));
    size_t slot = home(key);
    for (; rows_[slot] >= 0; slot = next(slot))
        if (rows_[slot] == row && keys_[slot] == key)
            return;
    keys_[slot] = key;
    rows_[slot] = row;
    ++size_;
}

// Linear probing without tombstones: the entries after the freed slot that
// belong before it move back into it.
void IntegerRowIndex::erase(qint64 key, int row) {
    if (size_ == 0)
        return;
    size_t slot = home(key);
    for (; rows_[slot] >= 0; slot = next(slot))
        if (rows_[slot] == row && keys_[slot] == key)
            break;
    if (rows_[slot] < 0)
        return;
    rows_[slot] = -1;
    --size_;
    for (size_t probe = next(slot); rows_[probe] >= 0; probe = next(probe)) {
        const size_t wanted = home(keys_[probe]);
        // The entry may stay unless the freed slot lies between its home and it.
        const bool staysAfterGap =
            slot <= probe ? (wanted > slot && wanted <= probe) : (wanted > slot || wanted <= probe);
        if (staysAfterGap)
            continue;
        keys_[slot] = keys_[probe];
        rows_[slot] = rows_[probe];
        rows_[probe] = -1;
        slot = probe;
    }
}

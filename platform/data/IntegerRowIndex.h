#pragma once
// Rows by an integer key (platform/data internal): the hashed locate of a
// client dataset on an integer column, its key above all. Open addressing
// over two arrays (keys and rows, 12 bytes a slot), so that an index over
// hundreds of thousands of rows, built when the rows are read, costs a
// fraction of a node-based map. Several rows may share a key; a (key, row)
// pair is held once.
#include <QtGlobal>
#include <cstdint>
#include <vector>

class IntegerRowIndex {
  public:
    void reserve(size_t entries);
    void insert(qint64 key, int row);
    void erase(qint64 key, int row);
    size_t size() const { return size_; }

    // Calls `visit(row)` for every row of `key`, in no particular order.
    template <typename Visit>
    void forEach(qint64 key, Visit&& visit) const {
        if (size_ == 0)
            return;
        for (size_t slot = home(key); rows_[slot] >= 0; slot = next(slot))
            if (keys_[slot] == key)
                visit(rows_[slot]);
    }

  private:
    size_t home(qint64 key) const;
    size_t next(size_t slot) const { return (slot + 1) & mask_; }
    void grow(size_t capacity);

    std::vector<qint64> keys_;
    std::vector<int32_t> rows_;  // -1: free
    size_t mask_ = 0;
    size_t size_ = 0;
    int shift_ = 64;
};

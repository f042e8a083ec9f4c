#pragma once
// One contiguous run of bytes that grows at its end (platform/data internal).
// Small runs live on the heap; a run past 64 KiB is mapped directly in pages of
// 2 MiB, so that growing it moves page tables instead of copying bytes and
// filling it faults once per 2 MiB instead of once per 4 KiB.
#include <cstddef>

class ByteRegion {
  public:
    ByteRegion() = default;
    ~ByteRegion();
    ByteRegion(const ByteRegion& other);
    ByteRegion& operator=(const ByteRegion& other);
    ByteRegion(ByteRegion&& other) noexcept;
    ByteRegion& operator=(ByteRegion&& other) noexcept;

    char* data() { return data_; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }

    // Adds `bytes` unset bytes at the end and returns where they start.
    char* extend(size_t bytes);
    void reserve(size_t bytes);
    // Gives back the room past the size.
    void squeeze();

  private:
    void release();
    void moveTo(size_t capacity);

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    bool mapped_ = false;
};

/*
 * A growable byte buffer that lives on the heap until its capacity would pass 64 KiB, then moves
 * to an anonymous mapping aligned to 2 MiB and advised for huge pages. extend hands out space at
 * the end and at least doubles the capacity when it runs short. moveTo picks between realloc,
 * copying into a new mapping and remapping pages in place. A mapped buffer stays mapped until
 * release, which frees it by munmap or free according to mapped_.
 */
#include "platform/data/ByteRegion.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kPage = 4096;
constexpr size_t kHeapLimit = size_t{64} << 10;  // larger runs are mapped
constexpr size_t kFirstCapacity = 256;

size_t roundUp(size_t bytes, size_t unit) {
    // The mask works only for power-of-two units, as both the page and the huge page are:
    // roundUp(5000, 4096) gives 8192.
    return (bytes + unit - 1) & ~(unit - 1);
}

// Anonymous memory aligned on a huge page, advised to be backed by huge pages.
char* mapAligned(size_t bytes) {
    // One extra huge page is mapped so that an aligned start always fits inside; the unused head
    // and tail are then unmapped.
    void* raw = mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    char* start = static_cast<char*>(raw);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kHugePage - 1) &
                                            ~(uintptr_t{kHugePage} - 1));
    if (aligned > start)
        munmap(start, static_cast<size_t>(aligned - start));
    const size_t tail = static_cast<size_t>(start + bytes + kHugePage - (aligned + bytes));
    if (tail > 0)
        munmap(aligned + bytes, tail);
    madvise(aligned, bytes, MADV_HUGEPAGE);
    return aligned;
}

}  // namespace

ByteRegion::~ByteRegion() {
    release();
}

ByteRegion::ByteRegion(const ByteRegion& other) {
    if (other.size_ == 0)
        return;
    reserve(other.size_);
    std::memcpy(data_, other.data_, other.size_);
    size_ = other.size_;
}

ByteRegion& ByteRegion::operator=(const ByteRegion& other) {
    if (this != &other) {
        // The copy is made first, so if it throws, this object keeps its old bytes.
        ByteRegion copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ByteRegion::ByteRegion(ByteRegion&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

ByteRegion& ByteRegion::operator=(ByteRegion&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        mapped_ = std::exchange(other.mapped_, false);
    }
    return *this;
}

void ByteRegion::release() {
    if (data_ == nullptr)
        return;
    if (mapped_)
        munmap(data_, capacity_);
    else
        std::free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
    mapped_ = false;
}

char* ByteRegion::extend(size_t bytes) {
    if (size_ + bytes > capacity_)
        reserve(std::max({capacity_ * 2, size_ + bytes, kFirstCapacity}));
    char* end = data_ + size_;
    size_ += bytes;
    return end;
}

void ByteRegion::reserve(size_t bytes) {
    if (bytes > capacity_)
        moveTo(bytes);
}

void ByteRegion::moveTo(size_t capacity) {
    // Example: a 64 KiB heap buffer that must double to 128 KiB passes the limit and moves to a
    // mapping rounded up to 2 MiB.
    if (!mapped_ && capacity <= kHeapLimit) {
        // Heap to heap; a mapped run stays mapped.
        void* grown = std::realloc(data_, capacity);
        if (grown == nullptr)
            throw std::bad_alloc();
        data_ = static_cast<char*>(grown);
        capacity_ = capacity;
        return;
    }
    const size_t mappedCapacity = roundUp(capacity, kHugePage);
    char* target = mapAligned(mappedCapacity);
    if (mapped_) {
        // The pages move under the new address; nothing is copied.
        void* moved = mremap(data_, capacity_, capacity_, MREMAP_MAYMOVE | MREMAP_FIXED, target);
        if (moved == MAP_FAILED) {
            munmap(target, mappedCapacity);
            throw std::bad_alloc();
        }
    } else {
        if (size_ > 0)
            std::memcpy(target, data_, size_);
        std::free(data_);
    }
    data_ = target;
    capacity_ = mappedCapacity;
    mapped_ = true;
}

void ByteRegion::squeeze() {
    if (size_ == 0) {
        release();
        return;
    }
    if (mapped_) {
        // The last huge page is split: only the small pages in use stay.
        const size_t kept = roundUp(size_, kPage);
        if (kept < capacity_) {
            munmap(data_ + kept, capacity_ - kept);
            capacity_ = kept;
        }
        return;
    }
    if (size_ < capacity_) {
        void* shrunk = std::realloc(data_, size_);
        // If realloc fails, the old, larger block is kept unchanged.
        if (shrunk != nullptr) {
            data_ = static_cast<char*>(shrunk);
            capacity_ = size_;
        }
    }
}

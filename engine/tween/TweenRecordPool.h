#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Records lent out by index (0 stands for none) from blocks that never move, so a callback
// running from a record survives the pool growing under it. Records given back keep their
// contents (and so their buffers' capacity) until the next borrower resets what it uses.
// Grows by a block when empty; a warm pool lends and takes back without the heap.
template <class Record>
class TweenRecordPool {
  public:
    static constexpr uint32_t kBlock = 64;

    Record& at(uint32_t index) { return blocks_[index / kBlock][index % kBlock]; }
    const Record& at(uint32_t index) const { return blocks_[index / kBlock][index % kBlock]; }

    uint32_t borrow() {
        if (free_.empty()) {
            grow();
        }
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }

    void giveBack(uint32_t index) { free_.push_back(index); }

    // Records ever made (index 0 included, never lent).
    uint32_t size() const { return static_cast<uint32_t>(blocks_.size()) * kBlock; }

  private:
    void grow() {
        const uint32_t first = size();
        blocks_.push_back(std::make_unique<Record[]>(kBlock));
        free_.reserve(size());
        for (uint32_t index = size(); index > first; --index) {
            if (index - 1 != 0) {
                free_.push_back(index - 1);
            }
        }
    }

    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::vector<uint32_t> free_;
};

}  // namespace engine

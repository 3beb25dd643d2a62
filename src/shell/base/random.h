#pragma once
// The 24-bit linear congruential generator. A reseed replaces the upper 16 bits
// of the state and keeps the lower 8, so two draws after reseeding with the
// same clock value still differ. A reseed whose seed folds to the same 16 bits
// as the reseed before it leaves the state alone: the program reseeds many
// times within one clock tick, and putting the same bits back each time would
// confine the draws to the 256 states that follow them, so that the problems
// of a run repeat.
#include <cstdint>
#include <optional>

class Random {
  public:
    void randomize(double seed);
    // The next state divided by 2^24: a single-precision value in [0, 1).
    float random();
    std::uint32_t state() const { return state_; }
    // Starts afresh: the next reseed takes effect whatever its seed.
    void setState(std::uint32_t state) {
        state_ = state & 0xFFFFFF;
        lastSeed_.reset();
    }
    // Starts from `state` as if it had just been reseeded with `seed`: the
    // reseeds within the same clock tick then keep all 24 bits of it, where
    // a reseed that took effect would keep only the lower 8.
    void startFrom(std::uint32_t state, double seed) {
        state_ = state & 0xFFFFFF;
        lastSeed_ = folded(seed);
    }

  private:
    static std::uint16_t folded(double seed);
    std::uint32_t state_ = 0x50000;
    std::optional<std::uint16_t> lastSeed_;
};

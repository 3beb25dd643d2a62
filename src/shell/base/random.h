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
        keepNextReseed_ = false;
    }
    // Starts from `state`, drawn from the system's entropy, which the first
    // reseed keeps whole: it counts as the reseed of its clock tick. Copies
    // started together then draw apart from their first draw on, where a
    // reseed that took effect would leave them only the lower 8 bits to
    // differ in, and copies in the same tick would share a start one time
    // in 256.
    void startFrom(std::uint32_t state) {
        state_ = state & 0xFFFFFF;
        lastSeed_.reset();
        keepNextReseed_ = true;
    }

  private:
    std::uint32_t state_ = 0x50000;
    std::optional<std::uint16_t> lastSeed_;
    bool keepNextReseed_ = false;
};

#pragma once
// The 24-bit linear congruential generator. A reseed replaces the upper 16 bits
// of the state and keeps the lower 8, so two draws after reseeding with the
// same clock value still differ.
#include <cstdint>

class Random {
  public:
    void randomize(double seed);
    // The next state divided by 2^24: a single-precision value in [0, 1).
    float random();
    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & 0xFFFFFF; }

  private:
    std::uint32_t state_ = 0x50000;
};

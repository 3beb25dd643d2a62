#include "shell/base/random.h"

#include <bit>

namespace {
// Full period modulo 2^24: the increment is odd and the multiplier minus one
// is a multiple of 4.
constexpr std::uint32_t Multiplier = 214013;
constexpr std::uint32_t Increment = 2531011;
constexpr std::uint32_t Mask = 0xFFFFFF;
}  // namespace

void Random::randomize(double seed) {
    auto bits = std::bit_cast<std::uint64_t>(seed);
    auto folded = static_cast<std::uint16_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    bool kept = lastSeed_ == folded || keepNextReseed_;
    keepNextReseed_ = false;
    lastSeed_ = folded;
    if (!kept) state_ = (std::uint32_t{folded} << 8) | (state_ & 0xFF);
}

float Random::random() {
    state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * Multiplier + Increment) & Mask);
    return static_cast<float>(state_) / static_cast<float>(1 << 24);
}

#pragma once
// A start for the random generator that no other process shares: bits from
// the system's entropy pool, so that two copies started within one clock
// tick still draw different worksheets.
#include <cstdint>

// 24 bits of the kernel's randomness (getrandom). Where the kernel cannot
// give any, the nanoseconds of the clock mixed with the process number.
std::uint32_t systemEntropy();

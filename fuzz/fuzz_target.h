#pragma once
// The entry point libFuzzer calls, and the corpus replay calls in its place.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

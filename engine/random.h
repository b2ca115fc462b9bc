// The engine's one random source. Every draw is uniform in [0, 1) with 24 random bits, so that it is
// exactly representable as a float and can never round up to 1.0. The order of draws is part of the
// engine's behaviour: seeded runs give the same frames.
#pragma once

#include <cstdint>

namespace orv::engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // One draw in [0, 1): a multiple of 2^-24.
    virtual float Next() = 0;
    // Starts a new sequence from the system clock (the display initialisers do this).
    virtual void ReseedFromClock() = 0;
};

// A small, fast generator (64-bit state, splitmix64 output) that every run and test shares the code
// of; two instances with the same seed give the same sequence.
class Random final : public RandomSource {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) { state_ = seed; }
    float Next() override;
    void ReseedFromClock() override;

private:
    std::uint64_t state_ = 0;
};

}  // namespace orv::engine

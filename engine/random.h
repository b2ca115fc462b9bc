// The engine's one random source. Every draw is uniform in [0, 1) with 24 random bits, so that it is
// exactly representable as a float and can never round up to 1.0. The order of draws is part of the
// engine's behaviour: seeded runs give the same frames.
#pragma once

#include <cstdint>

namespace orv::engine {

class Random;

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // One draw in [0, 1): a multiple of 2^-24.
    virtual float Next() = 0;
    // Starts a new sequence from the system clock (the display initialisers do this).
    virtual void ReseedFromClock() = 0;
    // The engine's own generator behind this source, or null for any other source.
    virtual Random* AsRandom() { return nullptr; }
};

// A small, fast generator (64-bit state, splitmix64 output) that every run and test shares the code
// of; two instances with the same seed give the same sequence.
class Random final : public RandomSource {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed) { state_ = seed; }
    // Defined here so that a loop that holds the generator itself draws without a call.
    float Next() override {
        // splitmix64: a Weyl sequence through a strong 64-bit mixer; the top 24 bits are the draw.
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
    }
    void ReseedFromClock() override;
    Random* AsRandom() override { return this; }

private:
    std::uint64_t state_ = 0;
};

// Runs `run` with the engine's generator itself when `source` is one, so that the draws of a hot
// loop are inlined, or else with the source as it is. Either way the draws come from the same
// sequence in the same order.
template <typename Run>
void WithRandom(RandomSource& source, Run&& run) {
    if (Random* random = source.AsRandom())
        run(*random);
    else
        run(source);
}

}  // namespace orv::engine

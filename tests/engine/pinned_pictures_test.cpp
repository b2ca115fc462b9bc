// The drawn picture, pinned: seeded runs on a small surface whose frames must hash exactly as
// stored in pinned_pictures.txt beside this file. Work on the frame step, the frame wait or the
// surface must leave every pixel of every frame as it was; a change that moves one pixel fails here.
//
// To pin new pictures on purpose (a deliberate change of what is drawn), rewrite the file and
// review its diff:
//   ORV_REPIN_PICTURES=1 ./build/tests/engine/engine_tests --gtest_filter='PinnedPictures.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/galaxy_preview.h"
#include "engine/universe_run.h"
#include "tests/support/headless_universe.h"

namespace orv::engine {
namespace {

using test_support::HeadlessUniverse;

constexpr int kFrames = 40;

const std::string kFile = std::string(ORV_TEST_SOURCE_DIR) + "/pinned_pictures.txt";

std::map<std::string, std::string> ReadPinned() {
    std::map<std::string, std::string> pinned;
    std::ifstream in(kFile);
    std::string name, hash;
    while (in >> name >> hash) pinned[name] = hash;
    return pinned;
}

bool Repinning() {
    const char* value = std::getenv("ORV_REPIN_PICTURES");
    return value != nullptr && *value != '\0' && *value != '0';
}

std::string Hex(std::uint64_t h) {
    std::ostringstream out;
    out << std::hex << h;
    return out.str();
}

// Events, comets and a high new-star rate for every type: each reborn star starts a flash, a nova
// or a pulsar, and every type sends out comets.
void EverythingOn(HeadlessUniverse& u) {
    for (int t = 0; t < settings::kUserGalaxyTypes; ++t) {
        settings::GalaxyType& type = u.Tables().GalaxyTypes[t];
        type.NewFreq = 3000;
        type.NewFrames = 5;
        type.NovaFreq = 2000;
        type.PulsarFreq = 2000;
        type.CometFreq = 3000;
    }
}

// Every frame's hash folded into one, so that a difference in any frame shows, not only in the last.
struct FrameChain {
    explicit FrameChain(HeadlessUniverse& u) : u(u) {
        u.Host().OnPump([this](int) {
            chain ^= this->u.FrameHash();
            chain *= 1099511628211ull;
        });
    }
    HeadlessUniverse& u;
    std::uint64_t chain = 1469598103934665603ull;
};

class PinnedPictures : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        if (!Repinning()) return;
        std::map<std::string, std::string> all = ReadPinned();
        for (const auto& [name, hash] : found_) all[name] = hash;
        std::ofstream out(kFile);
        for (const auto& [name, hash] : all) out << name << ' ' << hash << '\n';
    }

    void Check(const std::string& name, std::uint64_t hash) {
        found_[name] = Hex(hash);
        if (Repinning()) return;
        const auto pinned = ReadPinned();
        const auto it = pinned.find(name);
        ASSERT_NE(it, pinned.end()) << name << " is not pinned in " << kFile;
        EXPECT_EQ(it->second, Hex(hash)) << name << ": the picture has changed";
    }

    static inline std::map<std::string, std::string> found_;
};

// The universe on 64 x 48 pixels with its creation, tour, ambient stars, events and comets, in
// single-pixel mode and with trails.
TEST_F(PinnedPictures, Universe) {
    for (const int trail : {1, 3}) {
        HeadlessUniverse u(64, 48, 2026);
        u.StoreFactorySet0();
        u.SetUniverseValue("Universe_Stars", "900");
        u.SetUniverseValue("Universe_Galaxy", "6");
        u.SetUniverseValue("Universe_STrail", std::to_string(trail));
        u.SetUniverseValue("Universe_ESteps", "8");
        u.SetUniverseValue("Universe_GSteps", "10");
        u.SetUniverseValue("Universe_AmStar", "60");
        u.LoadForRun();
        EverythingOn(u);
        FrameChain frames(u);
        u.StopAfterFrames(kFrames);
        RunUniverse(u.Context());
        EXPECT_GT(u.LitPixels(), 0);
        Check("universe_trail_" + std::to_string(trail), frames.chain);
    }
}

// One factory type of each of the ten styles, previewed alone with trails, events and comets.
TEST_F(PinnedPictures, EveryStyle) {
    struct Sample {
        int style, type;
    };
    const Sample samples[] = {{0, 3},  {1, 17}, {2, 20}, {3, 13}, {4, 23},
                              {5, 30}, {6, 32}, {7, 34}, {8, 41}, {9, 43}};
    for (const Sample& s : samples) {
        HeadlessUniverse u(64, 48, 77 + s.type);
        u.StoreFactorySet0();
        u.LoadForRun();
        EverythingOn(u);
        FrameChain frames(u);
        RunGalaxyPreview(u.Context(), {.Index = static_cast<Integer>(s.type),
                                       .Mode = 1,
                                       .FrameLimit = kFrames,
                                       .StarBase = 600,
                                       .Trail = 2});
        EXPECT_GT(u.LitPixels(), 0) << "style " << s.style;
        Check("style_" + std::to_string(s.style) + "_type_" + std::to_string(s.type), frames.chain);
    }
}

}  // namespace
}  // namespace orv::engine

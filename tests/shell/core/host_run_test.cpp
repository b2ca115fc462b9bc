#include "shell/host_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/framebuffer.h"
#include "engine/random.h"
#include "engine/test_doubles.h"
#include "engine/universe_settings.h"
#include "platform/memory_store.h"
#include "settings/factory_galaxy_types.h"
#include "settings/whole_settings.h"

namespace orv::shell {
namespace {

// A message box that records what was done to it.
class FakeMessageBox final : public MessageBoxView {
public:
    std::vector<std::string> calls;
    int left = 0, top = 0, width = 0, height = 0;
    engine::Colour colour = 0;

    void ClearBox() override { calls.push_back("clear"); }
    void SetBoxFont(std::string_view name, int size) override {
        calls.push_back("font " + std::string(name) + " " + std::to_string(size));
    }
    void SetTextColour(engine::Colour c) override { colour = c; }
    int TextWidth(std::string_view text) const override { return 10 * static_cast<int>(text.size()); }
    int TextHeight(std::string_view) const override { return 24; }
    void Place(int l, int t, int w, int h) override {
        left = l, top = t, width = w, height = h;
        calls.push_back("place");
    }
    void PrintLine(std::string_view line, int top) override {
        calls.push_back("print " + std::string(line) + " at " + std::to_string(top));
    }
};

// The engine as a log of calls; each universe run ends the loop after `runs` runs, the ones
// before end for EffectAbortFlag.
struct RecordingEngine {
    std::vector<std::string> log;
    int runsLeft = 2;

    EngineCalls calls() {
        EngineCalls e;
        e.BuildTrigTables = [](engine::TrigTables&) {};
        e.InitDisplayParameters = [this](engine::EngineContext&, const engine::PixelSurface&, bool preview) {
            log.push_back(preview ? "init preview" : "init window");
        };
        e.LoadUniverseSettings = [this](engine::EngineContext&, bool reduced) {
            log.push_back(reduced ? "load reduced" : "load");
        };
        e.PrepareDrawingSurface = [this](engine::PixelSurface&) { log.push_back("prepare"); };
        e.RunUniverse = [this](engine::EngineContext& ctx) {
            log.push_back("run");
            if (--runsLeft == 0) ctx.Flags.StopFlag = true;
        };
        return e;
    }
};

// Counts the read scopes open on the current user's store, to see whether a load reads one snapshot,
// and the values written.
class ScopeCountingStore final : public platform::MemoryStore {
public:
    int openScopes = 0;
    int writes = 0;
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override {
        ++writes;
        return MemoryStore::write(hive, key, name, value);
    }
    void beginRead(int hive) override { openScopes += hive == settings::kHiveUser; }
    void endRead(int hive) override { openScopes -= hive == settings::kHiveUser; }
};

class HostRunTest : public ::testing::Test {
protected:
    HostRunTest()
        : registry(store), ctx(std::make_unique<engine::EngineContext>(host, random, registry, *tables)) {
        settings::InitFactoryGalaxyTables(factory);
    }

    // Clears the surface to a known colour so that a clear of the display shows in the log.
    std::vector<std::string> run(HostKind kind, MessageBoxView* box,
                                 const std::function<void()>& started = {}) {
        surface.Resize(200, 100);
        surface.SetPixel(0, 0, 0x123456);
        RecordingEngine engine;
        EngineCalls calls = engine.calls();
        const auto init = calls.InitDisplayParameters;
        calls.InitDisplayParameters = [&](engine::EngineContext& c, const engine::PixelSurface& s, bool p) {
            if (store.openScopes != 1) ++loadsOutsideOneSnapshot;
            init(c, s, p);
            c.Message.MessageText = "Hello";
            c.Message.MessageFontName = "Serif";
            c.Message.MessageFontSize = 20;
            c.Message.MessageFontHue = 0;
        };
        const auto load = calls.LoadUniverseSettings;
        calls.LoadUniverseSettings = [&](engine::EngineContext& c, bool reduced) {
            if (surface.Pixel(0, 0) == 0) engine.log.push_back("(cleared)");
            surface.SetPixel(0, 0, 0x123456);
            if (store.openScopes != 1) ++loadsOutsideOneSnapshot;
            load(c, reduced);
        };
        RunHostLoop(kind, *ctx, calls, factory, surface, box, started);
        return engine.log;
    }

    ScopeCountingStore store;
    int loadsOutsideOneSnapshot = 0;
    settings::Registry registry;
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    settings::FactoryGalaxyTables factory;
    engine::FakeFrameHost host;
    engine::Random random;
    std::unique_ptr<engine::EngineContext> ctx;
    engine::Framebuffer surface;
};

TEST_F(HostRunTest, EveryHostRunsTheSameLoopWithItsOwnSetUp) {
    using Log = std::vector<std::string>;
    const Log window = {"init window", "(cleared)", "load", "prepare", "run", "load", "prepare", "run"};
    FakeMessageBox box;
    EXPECT_EQ(run(HostKind::ProgramWindow, &box), window);
    EXPECT_EQ(ctx->Display.SurfaceDC, &surface);
    EXPECT_EQ(ctx->Display.DisplaySurface, &surface);
    EXPECT_FALSE(box.calls.empty());

    ctx->Flags.StopFlag = false;
    EXPECT_EQ(run(HostKind::Saver, &box), window);

    // The preview: no clear, reduced scene, no message.
    ctx->Flags.StopFlag = false;
    FakeMessageBox previewBox;
    EXPECT_EQ(run(HostKind::Preview, &previewBox),
              (Log{"init preview", "load reduced", "prepare", "run", "load reduced", "prepare", "run"}));
    EXPECT_TRUE(previewBox.calls.empty());
}

// Another program may save while the settings load: each load reads the store as one snapshot.
TEST_F(HostRunTest, EveryLoadReadsOneSnapshot) {
    for (HostKind kind : {HostKind::ProgramWindow, HostKind::Saver, HostKind::Preview}) {
        ctx->Flags.StopFlag = false;
        run(kind, nullptr);
    }
    EXPECT_EQ(loadsOutsideOneSnapshot, 0);
    EXPECT_EQ(store.openScopes, 0);
}

TEST_F(HostRunTest, TheFactoryStepFillsInWhatIsMissingUntilSettingsExist) {
    const std::string galaxy0 = settings::SettingsKey(settings::kAppKey, "Universe\\Galaxy0");

    // The preview never writes.
    run(HostKind::Preview, nullptr);
    EXPECT_EQ(store.valueCount(settings::kHiveUser), 0u);

    ctx->Flags.StopFlag = false;
    run(HostKind::Saver, nullptr);
    EXPECT_GT(store.valueCount(settings::kHiveUser), 0u);
    EXPECT_TRUE(store.read(settings::kHiveUser, galaxy0, "_UniGalName").has_value());
    EXPECT_EQ(registry.GetSettingInt("General", "AnimationType", -1), -1);
    // What the step stored is the program's, none of it the user's: the welcome, the properties
    // window and the copy from the machine-wide store still treat the store as a new user's.
    EXPECT_EQ(settings::FindStoredSettings(registry, factory), settings::StoredSettings::None);

    // Stored exactly so already: the next start reads it and writes nothing.
    const int writes = store.writes;
    ctx->Flags.StopFlag = false;
    run(HostKind::Saver, nullptr);
    EXPECT_EQ(store.writes, writes);

    // Without "AnimationType" a start fills in only what is missing: a value the store holds stays.
    const std::string galaxy1 = settings::SettingsKey(settings::kAppKey, "Universe\\Galaxy1");
    const auto factoryName = store.read(settings::kHiveUser, galaxy1, "_UniGalName");
    registry.RegWriteString("Universe\\Galaxy0", "_UniGalName", "Mine");
    registry.RegDeleteSubKey(settings::kAppKey, "Universe", "Galaxy1");
    ctx->Flags.StopFlag = false;
    run(HostKind::ProgramWindow, nullptr);
    EXPECT_EQ(*store.read(settings::kHiveUser, galaxy0, "_UniGalName"), "Mine");
    EXPECT_EQ(store.read(settings::kHiveUser, galaxy1, "_UniGalName"), factoryName);

    registry.RegWriteString("Universe\\Galaxy0", "_UniGalName", "Mine");
    registry.RegWriteString("General", "AnimationType", "0");
    ctx->Flags.StopFlag = false;
    run(HostKind::ProgramWindow, nullptr);
    EXPECT_EQ(*store.read(settings::kHiveUser, galaxy0, "_UniGalName"), "Mine");
}

// The start's own reading and storing is over when the host hears that it has started, so that
// what the store refused on the way is known then: the factory set's write on a read-only store.
TEST_F(HostRunTest, TheStartIsOverBeforeTheFirstUniverse) {
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        store.setReadOnly(readOnly);
        ctx->Flags.StopFlag = false;
        std::optional<platform::StoreFailure> seen;
        const auto log = run(HostKind::Saver, nullptr, [&] { seen = registry.LastFailure(); });
        EXPECT_EQ(seen, readOnly ? platform::StoreFailure::Refused : platform::StoreFailure::None);
        EXPECT_EQ(store.valueCount(settings::kHiveUser) > 0, !readOnly);
        EXPECT_EQ(log.back(), "run");
    }
}

// Counts the store's reads of each value.
// Counts the reads of each value, by key and name in one case, whether read alone or with its key.
class ReadCountingStore final : public platform::MemoryStore {
public:
    std::map<std::pair<std::string, std::string>, int> reads;
    std::optional<std::string> read(int hive, std::string_view key, std::string_view name) override {
        ++reads[{platform::FoldStoreName(key), platform::FoldStoreName(name)}];
        return MemoryStore::read(hive, key, name);
    }
    std::optional<std::vector<std::pair<std::string, std::string>>> readKey(int hive,
                                                                            std::string_view key) override {
        auto listed = MemoryStore::readKey(hive, key);
        for (const auto& value : *listed)
            ++reads[{platform::FoldStoreName(key), platform::FoldStoreName(value.first)}];
        return listed;
    }
};

// The start of the saver and of the program window reads each stored value once: the factory
// step's check and the universe's load read the same galaxy types and composites, and the load takes
// them from what the check read. Once the factory set is stored, nothing is written.
TEST(HostRunStart, TheStartReadsEachValueOnce) {
    for (HostKind kind : {HostKind::Saver, HostKind::ProgramWindow}) {
        ReadCountingStore store;
        settings::Registry registry(store);
        auto tables = std::make_unique<settings::SettingsTables>();
        settings::FactoryGalaxyTables factory;
        settings::InitFactoryGalaxyTables(factory);
        engine::FakeFrameHost host;
        engine::Random random;
        auto ctx = std::make_unique<engine::EngineContext>(host, random, registry, *tables);
        engine::Framebuffer surface(64, 48);
        RecordingEngine recording;
        EngineCalls calls = recording.calls();
        calls.LoadUniverseSettings = engine::LoadUniverseSettings;
        calls.RunUniverse = [](engine::EngineContext& c) { c.Flags.StopFlag = true; };
        RunHostLoop(kind, *ctx, calls, factory, surface, nullptr);  // stores the factory set

        const std::size_t stored = store.valueCount(settings::kHiveUser);
        store.reads.clear();
        ctx->Flags.StopFlag = false;
        RunHostLoop(kind, *ctx, calls, factory, surface, nullptr);
        EXPECT_EQ(store.valueCount(settings::kHiveUser), stored);
        const std::string galaxy0 = settings::SettingsKey(settings::kAppKey, "Universe\\Galaxy0");
        EXPECT_EQ((store.reads[{platform::FoldStoreName(galaxy0), "_unigalname"}]), 1);
        int readTwice = 0;
        for (const auto& [value, count] : store.reads) readTwice += count > 1;
        EXPECT_EQ(readTwice, 0) << (kind == HostKind::Saver ? "saver" : "program window");
    }
}

// An engine context over a 300 x 200 surface, for the message area's tests.
struct MessageContext {
    engine::FakeFrameHost host;
    engine::Random random;
    platform::MemoryStore store;
    settings::Registry registry{store};
    std::unique_ptr<settings::SettingsTables> tables = std::make_unique<settings::SettingsTables>();
    std::unique_ptr<engine::EngineContext> ctx =
        std::make_unique<engine::EngineContext>(host, random, registry, *tables);
    engine::Framebuffer surface{300, 200};
    MessageContext() { ctx->Display.DisplaySurface = &surface; }
};

TEST(MessageArea, CentresTheMessageAndColoursItByHue) {
    MessageContext message;
    auto& ctx = message.ctx;
    engine::Framebuffer& surface = message.surface;
    ctx->Message = {"Serif", 20, 0, "Hello"};

    FakeMessageBox box;
    SetupMessageArea(*ctx, box, true);
    EXPECT_EQ(box.calls, (std::vector<std::string>{"clear", "font Serif 20", "place", "print Hello at 0"}));
    EXPECT_EQ(box.left, 125);  // (300 - 50) / 2
    EXPECT_EQ(box.top, kMessageTop);
    EXPECT_EQ(box.width, 50);
    EXPECT_EQ(box.height, 24);
    EXPECT_EQ(box.colour, engine::RgbColour(255, 55, 55));

    ctx->Message.MessageFontHue = 180;
    ctx->Message.MessageText = std::string(40, 'w');  // 400 pixels on a 300-pixel surface
    SetupMessageArea(*ctx, box, true);
    EXPECT_EQ(box.left, -50);
    EXPECT_EQ(box.colour, engine::RgbColour(55, 255, 255));

    // No message, a picture box, or no surface: the box is not touched.
    for (const auto& [text, isWindow, hasSurface] :
         {std::tuple{"", true, true}, std::tuple{"Hi", false, true}, std::tuple{"Hi", true, false}}) {
        FakeMessageBox untouched;
        ctx->Message.MessageText = text;
        ctx->Display.DisplaySurface = hasSurface ? &surface : nullptr;
        SetupMessageArea(*ctx, untouched, isWindow);
        EXPECT_TRUE(untouched.calls.empty());
    }
}

// A message of several lines is a block as wide as its widest line and as high as all its lines,
// centred as one line is, or kept to the surface when wider than it; each line is printed at the
// block's left edge below the one before. A line break is CR LF, LF or CR, as typed or as a
// template's file brought it.
TEST(MessageArea, PrintsEachLineBelowTheOneBefore) {
    MessageContext message;
    auto& ctx = message.ctx;
    ctx->Message = {"Serif", 20, 0, ""};

    using Calls = std::vector<std::string>;
    const Calls twoLines = {"clear", "font Serif 20", "place", "print Hello at 0",
                            "print World line two at 24"};
    const struct {
        const char* name;
        std::string text;
        Calls calls;
        int left, width, height;
    } cases[] = {
        {"CR LF", "Hello\r\nWorld line two", twoLines, 80, 140, 48},
        {"LF", "Hello\nWorld line two", twoLines, 80, 140, 48},
        {"CR", "Hello\rWorld line two", twoLines, 80, 140, 48},
        {"widest in the middle",
         "Hi\r\nWorld line two\r\nOK",
         {"clear", "font Serif 20", "place", "print Hi at 0", "print World line two at 24", "print OK at 48"},
         80,
         140,
         72},
        {"an empty line between",
         "One\r\n\r\nThree",
         {"clear", "font Serif 20", "place", "print One at 0", "print  at 24", "print Three at 48"},
         125,
         50,
         72},
        {"two breaks of each kind",
         "a\n\nb\r\rc",
         {"clear", "font Serif 20", "place", "print a at 0", "print  at 24", "print b at 48", "print  at 72",
          "print c at 96"},
         145,
         10,
         120},
        // A line wider than the surface: the block keeps to the surface, so that the short lines
        // stay whole on it and the wide one is cut at the right.
        {"one line wider than the surface",
         "Short top gjy\r\n" + std::string(40, 'W'),
         {"clear", "font Serif 20", "place", "print Short top gjy at 0",
          "print " + std::string(40, 'W') + " at 24"},
         0,
         300,
         48},
        {"the widest of three one pixel too wide",
         "a\r\n" + std::string(30, 'b') + "c\r\nd",
         {"clear", "font Serif 20", "place", "print a at 0", "print " + std::string(30, 'b') + "c at 24",
          "print d at 48"},
         0,
         300,
         72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMessageBox box;
        ctx->Message.MessageText = c.text;
        SetupMessageArea(*ctx, box, true);
        EXPECT_EQ(box.calls, c.calls);
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, kMessageTop);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
    }
}

// The message shown is the stored one cut once, where the settings cut it: a line break that the
// cut leaves at its end, whole or half, shows no line.
TEST(MessageArea, ShowsTheStoredMessageAsCutOnce) {
    MessageContext message;
    auto& ctx = message.ctx;
    const std::string a98(98, 'a'), a99(99, 'a');
    const struct {
        const char* name;
        std::string stored;
        std::vector<std::string> lines;
    } cases[] = {
        {"blanks around", "   Hello   ", {"Hello"}},
        {"longer than the cut", std::string(150, 'x'), {std::string(100, 'x')}},
        {"CR LF across the cut", a99 + "\r\nmore", {a99}},
        {"CR LF just before the cut", a98 + "\r\nmore", {a98}},
        {"an empty line before the cut", std::string(96, 'a') + "\r\n\r\nmore", {std::string(96, 'a')}},
        {"blanks and a break before the cut", std::string(95, 'a') + "  \r\n more", {std::string(95, 'a')}},
        {"lines within the cut", "  Hi\r\nthere\nyou  ", {"Hi", "there", "you"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(message.registry.RegWriteString("Advanced", "LockMessage", c.stored));
        engine::InitDisplayParameters(*ctx, message.surface, false);
        FakeMessageBox box;
        SetupMessageArea(*ctx, box, true);
        std::vector<std::string> printed;
        for (const std::string& call : box.calls)
            if (call.starts_with("print ")) printed.push_back(call.substr(6, call.rfind(" at ") - 6));
        EXPECT_EQ(printed, c.lines);
        EXPECT_EQ(box.height, 24 * static_cast<int>(c.lines.size()));
    }
}

}  // namespace
}  // namespace orv::shell

// The system diagnostics window: colour counts per depth, the marking of missing values, the
// store's write test, the test circle and "Complete System Info".
#include "ui/dialogs/diagnostics_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include "settings/registry.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/dialogs/diagnostics_facts.h"

namespace orv::ui::dialogs {
namespace {

// The messages shown, in order.
using RecordingMessages = settings::testing::ShownMessages;

// Each test gets a fresh test session and a recorder for the messages its windows show, so texts
// and store contents never carry over from one test to the next.
class DiagnosticsTest : public ::testing::Test {
protected:
    std::unique_ptr<testing::TestSession> s = std::make_unique<testing::TestSession>();
    RecordingMessages messages;

    // Tests choose only the screen size and depth; an empty optional stands for a query that
    // failed. The system version is fixed so that box 4 has a known text.
    static DiagnosticsSources Sources(std::optional<QSize> pixels, std::optional<int> depth) {
        DiagnosticsSources sources;
        sources.screenPixels = pixels;
        sources.screenDepth = depth;
        sources.systemVersion = "Debian GNU/Linux 12 (bookworm)";
        return sources;
    }
};

// The count is two to the power of the depth, except that 32 bits shows the same count as 24. A
// depth of 0 and no depth both read "query failed". For example, 16 gives 65536, grouped as
// "65,536" in the C locale.
TEST(DiagnosticsFacts, diagnostics_ColourCountsPerDepth) {
    const std::pair<std::optional<int>, std::string> cases[] = {
        {1, "2"},
        {8, "256"},
        {16, "65,536"},
        {24, "16,777,216"},
        {32, "16,777,216"},
        {0, "query failed"},
        {std::nullopt, "query failed"},
    };
    for (const auto& [depth, text] : cases)
        EXPECT_EQ(ColourCountText(depth, QLocale::c()), text) << depth.value_or(-1);
    // The locale is passed in, so German grouping puts a dot where the C locale puts a comma.
    EXPECT_EQ(ColourCountText(16, QLocale(QLocale::German, QLocale::Germany)), "65.536");
}

// The version is the system's number: os-release's VERSION_ID, else the kernel's major.minor.
TEST(DiagnosticsFacts, diagnostics_SystemVersionIsANumber) {
    // VERSION_ID wins, quoted or bare. Without it, the kernel release is cut to major.minor, so
    // "6.7.4-arch1-1" gives "6.7". With both texts empty, the result is empty.
    const struct {
        const char* osRelease;
        const char* kernel;
        const char* shown;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "6.1.0-18-amd64", "12"},
        {"NAME=Ubuntu\nVERSION_ID=22.04\n", "5.15.0", "22.04"},
        {"NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", "6.7.4-arch1-1", "6.7"},
        {"", "6.1.0-18-amd64", "6.1"},
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemVersionText(c.osRelease, c.kernel), c.shown) << c.osRelease;
}

// Every number the window shows is grouped as the user's locale groups digits: the colour count
// and the memory of "Complete System Info" alike.
TEST_F(DiagnosticsTest, diagnostics_NumbersFollowTheLocale) {
    // The default locale is restored right after the click and before any ASSERT, which would
    // return early. Restoring it there keeps German grouping from leaking into later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DiagnosticsSources sources = Sources(QSize(1024, 768), 24);
    sources.systemFacts = [] {
        SystemFacts facts;
        // Memory is given in KiB and shown in MB: 24103 × 1024 KiB reads "24.103 MB".
        facts.memoryTotalKiB = std::int64_t{24103} * 1024;
        facts.memoryAvailableKiB = std::int64_t{1500} * 1024;
        return facts;
    };
    DiagnosticsWindow window(s->ui, messages, sources);
    window.cmdSysInfo_Click();
    QLocale::setDefault(before);
    EXPECT_EQ(window.boxText(3), "16.777.216");
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Memory: 24.103 MB in all, 1.500 MB available");
}

TEST_F(DiagnosticsTest, diagnostics_BoxesShowTheDisplayAndMarkWhatIsMissing) {
    // At 15 twips per pixel, 1024 × 768 pixels give 15360 × 11520 twips. Box 2 shows that scale.
    DiagnosticsWindow known(s->ui, messages, Sources(QSize(1024, 768), 32));
    EXPECT_EQ(known.boxText(0), "15360");
    EXPECT_EQ(known.boxText(1), "11520");
    EXPECT_EQ(known.boxText(2), "15");
    EXPECT_EQ(known.boxText(3), "16,777,216");
    EXPECT_EQ(known.boxText(4), "Debian GNU/Linux 12 (bookworm)");
    for (int box : {0, 1, 2, 3}) EXPECT_FALSE(known.boxMarked(box)) << box;

    // An empty system version is shown empty and left unmarked, unlike the failed screen queries.
    DiagnosticsSources missing = Sources(std::nullopt, std::nullopt);
    missing.systemVersion.clear();
    DiagnosticsWindow unknown(s->ui, messages, missing);
    EXPECT_EQ(unknown.boxText(0), "???");
    EXPECT_EQ(unknown.boxText(1), "???");
    EXPECT_EQ(unknown.boxText(3), "query failed");
    for (int box : {0, 1, 3}) EXPECT_TRUE(unknown.boxMarked(box)) << box;
    EXPECT_EQ(unknown.boxText(4), "");
    EXPECT_FALSE(unknown.boxMarked(4));
}

TEST_F(DiagnosticsTest, diagnostics_StoreTestWritesAFreshValueAndRemovesIt) {
    // The test leaves nothing behind: the value count checked afterwards is zero.
    EXPECT_EQ(StoreWriteTest(s->registry), "OK");
    EXPECT_EQ(s->store.valueCount(1), 0u);

    // A value left by an earlier test does not make a store that refuses writes pass.
    s->registry.RegWriteString("General", "RegistryReadWriteTest", "OK");
    // An "OK" is planted under both keys before writes are refused. A test that only read back an
    // existing value would then pass, so box 5 must read "No Access".
    s->registry.RegWriteString("General\\RegistryReadWriteTest", "RegistryReadWriteTest", "OK");
    s->store.setReadOnly(true);
    DiagnosticsWindow window(s->ui, messages, Sources(QSize(800, 600), 24));
    EXPECT_EQ(window.boxText(5), "No Access");
}

TEST(DiagnosticsFacts, diagnostics_TestCircleIsCentredWithRadiiOfFourTenths) {
    // For a 64 × 64 square, the centre is (32, 32) and the radius is 0.4 × 64 = 25.6, shown as 26.
    // There are 361 points, one per degree from 0 to 360, so the last one repeats the first. Point
    // 90 lies below the centre.
    const auto square = TestCirclePoints(64, 64);
    ASSERT_EQ(square.size(), 361u);
    EXPECT_EQ(square[0], std::make_pair(58, 32));
    EXPECT_EQ(square[90], std::make_pair(32, 58));
    EXPECT_EQ(square[180], std::make_pair(6, 32));
    EXPECT_EQ(square[270], std::make_pair(32, 6));
    EXPECT_EQ(square[360], square[0]);
    // Width 60 gives centre 30 and radius 24, hence x = 54.
    EXPECT_EQ(TestCirclePoints(60, 61)[0], std::make_pair(54, 30));  // 30.5 rounds to the even 30
}

TEST_F(DiagnosticsTest, diagnostics_SystemInfoShowsTheFactsOrSaysItIsUnavailable) {
    DiagnosticsSources sources = Sources(QSize(1920, 1080), 24);
    // Facts with no field set produce only the unavailable message.
    sources.systemFacts = [] { return SystemFacts{}; };
    DiagnosticsWindow window(s->ui, messages, sources);
    window.cmdSysInfo_Click();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "System Information Is Unavailable.");

    SystemFacts facts;
    facts.system = "Debian GNU/Linux 12";
    facts.screenPixels = std::make_pair(1920, 1080);
    facts.screenDepth = 24;
    facts.memoryTotalKiB = 16 * 1024 * 1024;
    facts.settingsFile = "/home/a/.config/orrivane/settings.db";
    facts.settingsState = "present, can be written";
    // Lines appear only for facts that are set: with no available memory, the memory line stops
    // after "in all". 16 GiB in KiB reads as "16,384 MB".
    EXPECT_EQ(SystemFactsText(facts),
              "System: Debian GNU/Linux 12\n"
              "Screen: 1920 x 1080 pixels, 24 bits per pixel\n"
              "Memory: 16,384 MB in all\n"
              "Settings file: /home/a/.config/orrivane/settings.db (present, can be written)");
}

TEST_F(DiagnosticsTest, WindowPictures) {
    // The picture is of the real system's sources, and it is taken only when a folder is named.
    const QByteArray folder = qgetenv("ORV_WRITE_WINDOW_IMAGES");
    if (folder.isEmpty()) GTEST_SKIP() << "ORV_WRITE_WINDOW_IMAGES is not set";
    DiagnosticsWindow window(s->ui, messages, SystemDiagnosticsSources());
    window.show();
    EXPECT_TRUE(window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("diagnostics.png")));
}

}  // namespace
}  // namespace orv::ui::dialogs

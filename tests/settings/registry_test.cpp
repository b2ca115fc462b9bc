/*
 * Exercises the Registry over an in-memory store, with a message host that records what is shown.
 * Each test writes through RegWriteString or seeds the store directly, then reads back through the
 * typed readers, checking the text the store holds under the full application key. Also covered
 * are how stored text turns into numbers and switches, how a locale with a decimal comma is
 * handled, how deleting a subkey reaches what lies below it, how the RememberedReads scope caches
 * values and when its cache is dropped, which hives accept writes, and how the writability test
 * reports a store that can no longer be written.
 */
#include "settings/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/memory_store.h"
#include "tests/support/comma_locale.h"

namespace orv::settings {
namespace {

// Keeps every text shown plus the title and icon of the most recent message, so a test can check
// how a dialog was presented.
class RecordingMessages : public MessageBoxHost {
public:
    MessageResult Show(std::string_view text, std::string_view title, MessageIcon icon,
                       MessageButtons) override {
        shown.emplace_back(text);
        lastTitle = std::string(title);
        lastIcon = icon;
        return MessageResult::Ok;
    }
    std::vector<std::string> shown;
    std::string lastTitle;
    MessageIcon lastIcon = MessageIcon::None;
};

// The store is declared before the registry, so it exists when the registry takes it.
class RegistryTest : public ::testing::Test {
protected:
    platform::MemoryStore store;
    RecordingMessages messages;
    Registry reg{store, &messages};
};

TEST_F(RegistryTest, MissingValuesReadAsTheDefaultThroughEveryReader) {
    EXPECT_EQ(reg.GetSettingString("General", "Nope", "dflt"), "dflt");
    // A default passed as Integer comes back from the string reader as its text "7".
    EXPECT_EQ(reg.GetSettingString("No\\Such\\Section", "Nope", Integer{7}), "7");
    EXPECT_EQ(reg.GetSettingInt("General", "Nope", 12), 12);
    EXPECT_EQ(reg.GetSettingLong("General", "Nope", 70000), 70000);
    EXPECT_FLOAT_EQ(reg.GetSettingSingle("General", "Nope", 0.25f), 0.25f);
}

TEST_F(RegistryTest, WritesTrimmedTextUnderTheFullKey) {
    ASSERT_TRUE(reg.RegWriteString("Universe\\Galaxy3\\IFS", "IFS_Points", " 42 "));
    // The write lands in hive 1 under the application key followed by the section path, with the
    // value " 42 " trimmed to "42".
    EXPECT_EQ(store.read(1, "SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\Universe\\Galaxy3\\IFS", "IFS_Points"),
              "42");
}

TEST_F(RegistryTest, RoundTripsEveryValueKind) {
    reg.RegWriteString("S", "i", Integer{-32768});
    reg.RegWriteString("S", "l", Long{2000000000});
    reg.RegWriteString("S", "f", 0.9975f);
    reg.RegWriteString("S", "d", 0.1);
    reg.RegWriteString("S", "t", "text with, comma");
    reg.RegWriteString("S", "e", "");
    EXPECT_EQ(reg.GetSettingInt("S", "i", 0), -32768);
    EXPECT_EQ(reg.GetSettingLong("S", "l", 0), 2000000000);
    EXPECT_EQ(reg.GetSettingSingle("S", "f", 0), 0.9975f);
    // The double 0.1 is stored as the text "0.1", so the string reader returns exactly that.
    EXPECT_EQ(reg.GetSettingString("S", "d", ""), "0.1");
    EXPECT_EQ(reg.GetSettingString("S", "t", ""), "text with, comma");
    // The empty text is a stored value, not a missing one; typed readers fall back to the default.
    EXPECT_EQ(reg.GetSettingString("S", "e", "dflt"), "");
    EXPECT_EQ(reg.GetSettingInt("S", "e", 9), 9);
}

TEST_F(RegistryTest, LongValuesReadBackWhole) {
    const std::string longText(300, 'x');
    reg.RegWriteString("General", "LockMessage", longText);
    EXPECT_EQ(reg.GetSettingString("General", "LockMessage", "dflt"), longText);
}

// Each row gives a stored text and what each typed reader returns with 99 as the default. Rounding
// goes to the nearest even number: "2.5" gives 2, "3.5" gives 4, "0.998" gives 1. "40000" fits
// Long but not Integer, so the Integer reader falls back to 99, and "1e40" is out of float range,
// so every reader falls back. Hex, a decimal comma, nan, inf and incomplete exponents are not
// numbers here.
TEST_F(RegistryTest, TypedReadersConvertNumericTextOnly) {
    struct Case {
        const char* stored;
        Integer asInt;   // default 99
        Long asLong;     // default 99
        float asSingle;  // default 99
    };
    const Case cases[] = {
        {"2.5", 2, 2, 2.5f},         {"3.5", 4, 4, 3.5f},     {"0.01", 0, 0, 0.01f},
        {"0.998", 1, 1, 0.998f},     {" -7 ", -7, -7, -7.0f}, {"+1e2", 100, 100, 100.0f},
        {"abc", 99, 99, 99.0f},      {"", 99, 99, 99.0f},     {"nan", 99, 99, 99.0f},
        {"inf", 99, 99, 99.0f},      {"0x10", 99, 99, 99.0f}, {"1,5", 99, 99, 99.0f},
        {"40000", 99, 40000, 40000}, {"1e40", 99, 99, 99.0f}, {".5", 0, 0, 0.5f},
        {"5.", 5, 5, 5.0f},          {"-", 99, 99, 99.0f},    {"1e", 99, 99, 99.0f},
    };
    // The same value is overwritten on each pass, so every row is read on its own.
    for (const Case& c : cases) {
        reg.RegWriteString("N", "v", c.stored);
        EXPECT_EQ(reg.GetSettingInt("N", "v", 99), c.asInt) << c.stored;
        EXPECT_EQ(reg.GetSettingLong("N", "v", 99), c.asLong) << c.stored;
        EXPECT_FLOAT_EQ(reg.GetSettingSingle("N", "v", 99.0f), c.asSingle) << c.stored;
    }
}

// One rule for every switch: the text without the blanks and control characters around it, read
// as any stored number is read; on when that number is not 0, the default when it is no number.
TEST(SwitchIsOn, OnForEveryNumberButZeroAndTheDefaultForNoNumber) {
    // Each case is run with both defaults, so a -1 row passes only when the result follows the
    // default it was given.
    struct Case {
        const char* stored;
        int on;  // -1: the default
    };
    // "0.5", "0.6" and "0.2" are on: the switch tests the number itself for being non-zero, not a
    // rounded integer, which "0.2" would give as 0. "1e400" overflows and reads as no number.
    const Case cases[] = {
        {"1", 1},   {"0", 0},    {"2", 1},     {"-1", 1},     {"40000", 1}, {"32768", 1}, {"-40000", 1},
        {"1e3", 1}, {"+1", 1},   {"0.0", 0},   {"-0", 0},     {"0e5", 0},   {"0.5", 1},   {"0.6", 1},
        {"0.2", 1}, {"1\r", 1},  {"0\r\n", 0}, {"\t1 ", 1},   {" 0 ", 0},   {"", -1},     {"on", -1},
        {"1x", -1}, {"1 0", -1}, {"nan", -1},  {"1e400", -1}, {"\r", -1},
    };
    for (const Case& c : cases)
        for (const bool def : {false, true})
            EXPECT_EQ(SwitchIsOn(c.stored, def), c.on < 0 ? def : c.on == 1)
                << '"' << c.stored << "\" default " << def;
}

TEST_F(RegistryTest, ReadsItsOwnNumbersInACommaLocale) {
    // The store always holds "." as the decimal separator, whatever the user's locale.
    float read = 0;
    {
        // The comma locale lasts only as long as this block; writing and reading both happen while
        // it is active.
        test::CommaLocale comma;
        ASSERT_TRUE(comma.active()) << "the comma locale could not be made (Debian package locales)";
        reg.RegWriteString("N", "v", 0.75f);
        read = reg.GetSettingSingle("N", "v", 0);
    }
    EXPECT_EQ(read, 0.75f);
    // The text in the store uses a point, whichever locale was active when it was written.
    EXPECT_EQ(store.read(1, SettingsKey(kAppKey, "N"), "v"), "0.75");
}

TEST_F(RegistryTest, DeletesASubkeyWithEverythingBelowIt) {
    reg.RegWriteString("Universe\\Galaxy4", "Galaxy_Radius", Long{300});
    reg.RegWriteString("Universe\\Galaxy4\\IFS", "IFS_Points", Integer{3});
    // Galaxy40 starts with the same letters as Galaxy4 yet survives, as read at 254: a deletion
    // takes the named key and the keys below it, not every name that starts the same way.
    reg.RegWriteString("Universe\\Galaxy40", "Galaxy_Radius", Long{500});
    EXPECT_EQ(reg.RegDeleteSubKey(kAppKey, "Universe", "Galaxy4"), 0);
    EXPECT_EQ(reg.GetSettingLong("Universe\\Galaxy4", "Galaxy_Radius", -1), -1);
    EXPECT_EQ(reg.GetSettingInt("Universe\\Galaxy4\\IFS", "IFS_Points", -1), -1);
    EXPECT_EQ(reg.GetSettingLong("Universe\\Galaxy40", "Galaxy_Radius", -1), 500);
}

// While reads are remembered, a value is read from the store once, missing ones too, with each
// reader's own default; a write or a deletion through the registry is read back, not the
// remembered text; once the scope ends, every read goes to the store again.
// A store that cannot list a key: the registry reads its values one by one.
class UnlistedStore final : public platform::MemoryStore {
public:
    // Returning nullopt means the key cannot be listed, so the registry has to fall back to
    // reading one value at a time.
    std::optional<std::vector<std::pair<std::string, std::string>>> readKey(int, std::string_view) override {
        return std::nullopt;
    }
};

TEST(RegistryRememberedReads, ReadEachValueOnceUntilAWrite) {
    platform::MemoryStore listing;
    UnlistedStore unlisted;
    // Both stores run through the same checks, so the caching behaves alike whether or not keys
    // can be listed.
    for (platform::MemoryStore* store : {&listing, static_cast<platform::MemoryStore*>(&unlisted)}) {
        SCOPED_TRACE(store == &listing ? "a store that lists keys" : "a store that does not");
        Registry reg(*store);
        const std::string general = SettingsKey(kAppKey, "General");
        store->seed(kHiveUser, general, "A", "1");
        store->seed(kHiveUser, SettingsKey(kAppKey, "General\\Sub"), "S", "s");
        {
            // Reads are remembered only while this object lives.
            const Registry::RememberedReads once(reg);
            EXPECT_EQ(reg.GetSettingInt("General", "A", 0), 1);
            EXPECT_EQ(reg.GetSettingString("General", "Missing", "x"), "x");
            // S is seeded only under General\Sub, so General itself has no S.
            EXPECT_EQ(reg.GetSettingString("General", "S", "-"),
                      "-");  // a value of a subkey is not the key's
            EXPECT_EQ(reg.GetSettingString("general\\sub", "s", "-"), "s");
            // Seeding the store directly bypasses the registry, so the remembered "1" is still
            // what comes back.
            store->seed(kHiveUser, general, "A", "2");        // behind the registry's back
            store->seed(kHiveUser, general, "Missing", "m");  // likewise
            EXPECT_EQ(reg.GetSettingString("General", "A", ""), "1");
            EXPECT_EQ(reg.GetSettingString("GENERAL", "a", ""), "1");  // names in any case are one value
            // A value remembered as missing returns the default this reader passes, "y", and not
            // the "m" seeded after the first read.
            EXPECT_EQ(reg.GetSettingString("General", "Missing", "y"), "y");
            // The machine hive is remembered apart from the user hive, and nothing was seeded
            // there.
            EXPECT_EQ(reg.GetSettingString("General", "A", "", kHiveMachine), "");

            // A write through the registry drops what was remembered, so A is read from the store
            // again and gives "2".
            reg.RegWriteString("General", "B", "b");
            EXPECT_EQ(reg.GetSettingString("General", "A", ""), "2");
            store->seed(kHiveUser, general, "A", "3");
            // Deleting a subkey, even one that does not exist, also drops what was remembered: A
            // reads "3".
            reg.RegDeleteSubKey(kAppKey, "General", "Nothing");
            EXPECT_EQ(reg.GetSettingString("General", "A", ""), "3");
            store->seed(kHiveUser, general, "A", "4");
        }
        // Once the scope has ended, each read goes to the store and finds the latest seeded "4".
        EXPECT_EQ(reg.GetSettingString("General", "A", ""), "4");
    }
}

TEST_F(RegistryTest, OnlyTheUserHiveTakesWrites) {
    // Writes are refused for the machine hive and for hive 2.
    EXPECT_FALSE(reg.RegWriteString("General", "X", "1", kHiveMachine));
    EXPECT_FALSE(reg.RegWriteString("General", "X", "1", 2));
    store.seed(0, SettingsKey(kAppKey, "General"), "AnimationType", "0");
    // A value seeded in hive 0 is read through kHiveMachine, while hive 3 gives the default 5.
    EXPECT_EQ(reg.GetSettingInt("General", "AnimationType", 5, kHiveMachine), 0);
    EXPECT_EQ(reg.GetSettingInt("General", "AnimationType", 5, 3), 5);
}

TEST_F(RegistryTest, WritabilityTestSeesAStoreThatTurnedReadOnly) {
    // A passing test shows no message and leaves "1" under TestRegWrite in General.
    EXPECT_TRUE(reg.TestRegistryWritable());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(reg.GetSettingString("General", "TestRegWrite", ""), "1");

    store.setReadOnly(true);  // the "1" of the first test is still there
    // With the store read-only, the earlier "1" is still present, yet the test fails, so the
    // failure comes from the write attempt and not from what is stored.
    EXPECT_FALSE(reg.TestRegistryWritable());
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message carries the program's title, an exclamation icon and the read-only text.
    EXPECT_EQ(messages.lastTitle, "Orrivane");
    EXPECT_EQ(messages.lastIcon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.shown[0], kRegistryReadOnlyMessage);
}

}  // namespace
}  // namespace orv::settings

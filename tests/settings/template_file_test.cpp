/*
 * Tests TemplateState, which exports settings as CR LF sections of Key=value lines and reads
 * single values back from a template file, along with the escaping that keeps every value on one
 * line. Exports go through WriteTemplateValue into an open output that CloseTemplateOutput
 * finishes; the tests require that the old file be left as it was when closing fails or never
 * happens, and that no temporary file stays behind. Reads go through ReadTemplateValue, which
 * fills TemplateCache from TemplatePath once and serves later reads from it until
 * ClearTemplateCache. ExportSettingToTemplate and ImportSettingFromTemplate move values between a
 * Registry and the template.
 */
#include "settings/template_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "persistence_test_support.h"
#include "platform/memory_store.h"

namespace orv::settings {
namespace {

using test::FileBytes;
using test::TempFolder;
using test::WriteFileBytes;
using testing::WithCrLf;

// path is declared after folder, so the folder exists when the path inside it is formed; every
// test gets its own folder and state.
class TemplateFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    TemplateState tpl;
    std::string path = folder.File("saved.orv");

    // A fresh state reading `text` from the file.
    std::string readBack(const std::string& text, std::string_view section, std::string_view key) {
        // The shared file is rewritten and read through a new state, so no cache from an earlier
        // case carries over; "dflt" marks a value not found.
        WriteFileBytes(path, text);
        TemplateState reader;
        reader.TemplatePath = path;
        return reader.ReadTemplateValue(section, key, "dflt");
    }
};

// A header is written only when the section changes, each after an empty line; returning to
// General writes a second General header instead of joining the first. The float prints as 0.9975,
// without the extra digits a float holds.
TEST_F(TemplateFileTest, WritesSectionsWithCrLfLineEnds) {
    tpl.TemplatePath = path;
    tpl.WriteTemplateValue("Admin", "Product", "Orrivane");
    tpl.WriteTemplateValue("Admin", "Version", "4.1a");
    tpl.WriteTemplateValue("General", "AnimationType", Integer{0});
    tpl.WriteTemplateValue("Advanced", "FocalLength", 0.9975f);
    tpl.WriteTemplateValue("General", "Again", Long{70000});
    // Closing succeeds and leaves no output open.
    ASSERT_TRUE(tpl.CloseTemplateOutput());
    EXPECT_FALSE(tpl.TemplateOutputOpen());
    EXPECT_EQ(FileBytes(path),
              "\r\n[Admin]\r\nProduct=Orrivane\r\nVersion=4.1a\r\n"
              "\r\n[General]\r\nAnimationType=0\r\n"
              "\r\n[Advanced]\r\nFocalLength=0.9975\r\n"
              "\r\n[General]\r\nAgain=70000\r\n");
}

TEST_F(TemplateFileTest, EveryExportStartsWithItsOwnHeader) {
    // An export ending in the section the next one starts with must not leave the next file
    // without its first header.
    tpl.TemplatePath = path;
    tpl.WriteTemplateValue("CompGal15", "_CompGalName", "x");
    ASSERT_TRUE(tpl.CloseTemplateOutput());
    // The second export, after the first was closed, replaces the file and writes the header again
    // although its section matches the last one written.
    tpl.WriteTemplateValue("CompGal15", "_CompGalName", "y");
    ASSERT_TRUE(tpl.CloseTemplateOutput());
    EXPECT_EQ(FileBytes(path), "\r\n[CompGal15]\r\n_CompGalName=y\r\n");
}

TEST_F(TemplateFileTest, LookupRules) {
    struct Case {
        const char* name;
        std::string text;  // written with LF line ends, and again with CR LF
        const char* section;
        const char* key;
        const char* expected;
    };
    // Headers and keys match exactly and case-sensitively, the value is everything after the '='
    // kept as it stands, and the first matching line in the section wins. In the prefix case,
    // UniGal10 and UniGal1\IFS both begin with UniGal1, but only the exact header counts, giving
    // 1.
    const Case cases[] = {
        {"plain", "\n[Universe]\nUniverse_Stars=5000\n", "Universe", "Universe_Stars", "5000"},
        {"missing key", "\n[Universe]\nUniverse_Stars=5000\n", "Universe", "Universe_Tour", "dflt"},
        {"missing section", "\n[Advanced]\nUniverse_Stars=5000\n", "Universe", "Universe_Stars", "dflt"},
        {"case-sensitive header", "\n[universe]\nUniverse_Stars=5000\n", "Universe", "Universe_Stars",
         "dflt"},
        {"case-sensitive key", "\n[Universe]\nuniverse_stars=5000\n", "Universe", "Universe_Stars", "dflt"},
        {"blank kept", "\n[Universe]\nUniverse_Stars= 5000\n", "Universe", "Universe_Stars", " 5000"},
        {"first line wins", "\n[U]\nK=1\nK=2\n", "U", "K", "1"},
        {"empty value", "\n[U]\nK=\n", "U", "K", ""},
        {"no header prefix match", "\n[UniGal10]\nK=10\n[UniGal1\\IFS]\nK=ifs\n[UniGal1]\nK=1\n", "UniGal1",
         "K", "1"},
        {"section ends at the next header", "\n[A]\nX=1\n\n[B]\nK=2\n", "A", "K", "dflt"},
        {"key must begin its line", "\n[U]\nXK=1\nK=2\n", "U", "K", "2"},
        {"key inside a value", "\n[Advanced]\nLockMessage=see Adv_FontName=Fake\nAdv_FontName=Arial\n",
         "Advanced", "Adv_FontName", "Arial"},
        {"last line without line end", "\n[U]\nK=7", "U", "K", "7"},
        {"no leading empty line", "[U]\nK=3\n", "U", "K", "3"},
        // A "[" inside a value of an older file cuts the section short, there and after it.
        {"cut by [ in value", "\n[C]\nN=a[b\nK=1\n", "C", "N", "dflt"},
        {"after [ in value", "\n[C]\nN=a[b\nK=1\n", "C", "K", "dflt"},
        {"lone CR kept", "\n[U]\nK=a\rb\n", "U", "K", "a\rb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readBack(c.text, c.section, c.key), c.expected) << c.name << " (LF)";
        EXPECT_EQ(readBack(WithCrLf(c.text), c.section, c.key), c.expected) << c.name << " (CR LF)";
    }
}

// Templates from older systems hold their letters in Windows-1252; a file that is not UTF-8 as a
// whole is read in that code page, so every value read is UTF-8. A UTF-8 file is read as it is.
TEST_F(TemplateFileTest, AFileThatIsNotUtf8IsReadAsWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* section;
        const char* key;
        std::string expected;
    };
    // In the third case one stray byte in section A makes the whole file not UTF-8, so the two
    // UTF-8 bytes in section B are each read as a Windows-1252 letter, as the expected escapes
    // show.
    const Case cases[] = {
        {"name", "\n[UniGal3]\n_UniGalName=Gal\xe1xia Ni\xf1o \x8cuvre\nGalaxy_Style=0\n", "UniGal3",
         "_UniGalName", "Galáxia Niño Œuvre"},
        {"message", "\n[Advanced]\nLockMessage=Caf\xe9 cr\xe8me\n", "Advanced", "LockMessage", "Café crème"},
        {"the rest of a file with one stray byte", "\n[A]\nK=\xe9\n[B]\nK=Caf\xc3\xa9\n", "B", "K",
         "Caf\u00c3\u00a9"},
        {"UTF-8", "\n[Advanced]\nLockMessage=Caf\xc3\xa9 \xf0\x9f\x98\x80\n", "Advanced", "LockMessage",
         "Café 😀"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readBack(c.bytes, c.section, c.key), c.expected) << c.name << " (LF)";
        EXPECT_EQ(readBack(WithCrLf(c.bytes), c.section, c.key), c.expected) << c.name << " (CR LF)";
    }
}

// A missing file, one a byte over kMaxTemplateBytes, a named pipe, a folder and an empty path:
// each must give the default (Integer 42 formatted as "42"), leave the cache empty and fail to
// load.
TEST_F(TemplateFileTest, UnreadableFilesGiveDefaultsAndLoadNothing) {
    WriteFileBytes(folder.File("huge.orv"), std::string(kMaxTemplateBytes + 1, 'x'));
    ASSERT_EQ(::mkfifo(folder.File("pipe.orv").c_str(), 0600), 0);
    const std::string paths[] = {folder.File("missing.orv"), folder.File("huge.orv"), folder.File("pipe.orv"),
                                 folder.path().string(), ""};
    for (const std::string& file : paths) {
        TemplateState reader;
        reader.TemplatePath = file;
        EXPECT_EQ(reader.ReadTemplateValue("U", "K", Integer{42}), "42") << file;
        EXPECT_TRUE(reader.TemplateCache.empty()) << file;
        EXPECT_FALSE(reader.LoadTemplateCache()) << file;
    }
}

TEST_F(TemplateFileTest, TheCacheServesEveryReadUntilCleared) {
    // The cache holds the file's text with a "[" appended, as the expected value shows.
    WriteFileBytes(path, "\n[U]\nK=1\n");
    tpl.TemplatePath = path;
    EXPECT_EQ(tpl.ReadTemplateValue("U", "K", ""), "1");
    EXPECT_EQ(tpl.TemplateCache, "\n[U]\nK=1\n[");
    WriteFileBytes(path, "\n[U]\nK=2\n");
    // While the cache is filled, neither the rewritten file nor the other path passed as the last
    // argument is read; only ClearTemplateCache makes the next read go back to TemplatePath.
    EXPECT_EQ(tpl.ReadTemplateValue("U", "K", "", folder.File("other.orv")), "1");
    tpl.ClearTemplateCache();
    EXPECT_EQ(tpl.ReadTemplateValue("U", "K", ""), "2");
}

TEST_F(TemplateFileTest, ValuesTheFormatCannotCarryRoundTripWithoutBreakingTheSection) {
    // Line ends, lone CRs, brackets and % sequences must all be escaped so that each value stays
    // on its line and reads back unchanged.
    const std::string values[] = {
        "line one\r\nline two", "a\nb", "cr\ronly", "[CompGal3]", "Name [old]", "100%0A", "50% [x]", "%25%",
        "trailing\r\n",
    };
    tpl.TemplatePath = path;
    for (std::size_t i = 0; i < std::size(values); ++i)
        tpl.WriteTemplateValue("S", "K" + std::to_string(i), values[i]);
    tpl.WriteTemplateValue("S", "After", "still here");
    ASSERT_TRUE(tpl.CloseTemplateOutput());

    const std::string text = FileBytes(path);
    // One header, one line per value, and no "[" that is not a header's.
    EXPECT_EQ(std::count(text.begin(), text.end(), '['), 1);
    // Nine values give twelve line ends: the empty line, the header, one per value and the After
    // line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(std::size(values)) + 3);

    TemplateState reader;
    reader.TemplatePath = path;
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(reader.ReadTemplateValue("S", "K" + std::to_string(i), "dflt"), values[i]) << i;
    EXPECT_EQ(reader.ReadTemplateValue("S", "After", "dflt"), "still here");
}

TEST_F(TemplateFileTest, OtherValuesAreWrittenByteForByte) {
    // "100% sure" and "%2" are not full escapes, so unescaping leaves them alone; only '[', CR, LF
    // and '%' are changed, each to % and two hex digits, as the last line shows.
    for (const std::string value :
         {"plain", "100% sure", "a]b", "x=y, z", " blanks ", "C:\\new", "%2", "caf\xe9"}) {
        EXPECT_EQ(EscapeTemplateValue(value), value);
        EXPECT_EQ(UnescapeTemplateValue(value), value);
    }
    EXPECT_EQ(EscapeTemplateValue("a[b\r\nc%"), "a%5Bb%0D%0Ac%25");
}

TEST_F(TemplateFileTest, ASuccessfulExportReplacesTheOldFileAndLeavesNoTemporaryFile) {
    // The old file is longer than the new text, so leftover bytes would show if the file were
    // overwritten in place; a single folder entry means no temporary file remains.
    WriteFileBytes(path, "old content that is longer than the new one");
    tpl.TemplatePath = path;
    tpl.WriteTemplateValue("Admin", "Product", "Orrivane");
    ASSERT_TRUE(tpl.CloseTemplateOutput());
    EXPECT_EQ(FileBytes(path), "\r\n[Admin]\r\nProduct=Orrivane\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A name as long as the file system takes (255 bytes) is written like any other: the temporary
// file beside it must not need a longer name.
TEST_F(TemplateFileTest, AnExportToTheLongestNameTheFolderTakesSucceeds) {
    for (const std::size_t length : {248u, 255u}) {
        SCOPED_TRACE(length);
        // length - 4 n's plus ".orv" give exactly length bytes, for example 251 + 4 = 255.
        tpl.TemplatePath = folder.File(std::string(length - 4, 'n') + ".orv");
        tpl.WriteTemplateValue("Admin", "Product", "Orrivane");
        ASSERT_TRUE(tpl.CloseTemplateOutput());
        EXPECT_EQ(FileBytes(tpl.TemplatePath), "\r\n[Admin]\r\nProduct=Orrivane\r\n");
        std::filesystem::remove(tpl.TemplatePath);
        // Once the export is removed the folder must be empty, so no temporary file was left.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);
    }
}

// Saving onto a symbolic link writes the file it names (in another folder, by a relative name) and
// leaves the link a link.
TEST_F(TemplateFileTest, AnExportOntoALinkWritesThroughToItsTarget) {
    std::filesystem::create_directory(folder / "real");
    WriteFileBytes(folder / "real/target.orv", "old");
    // The link is relative, so it resolves against the link's own folder, reaching
    // real/target.orv.
    std::filesystem::create_symlink("real/target.orv", path);
    tpl.TemplatePath = path;
    tpl.WriteTemplateValue("Admin", "Product", "Orrivane");
    ASSERT_TRUE(tpl.CloseTemplateOutput());
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(FileBytes(folder / "real/target.orv"), "\r\n[Admin]\r\nProduct=Orrivane\r\n");
}

// A full disk shows only when the text is flushed: the failure keeps the system's reason, so that
// the user is told the disk is full rather than only that the file could not be written.
TEST_F(TemplateFileTest, AnExportOntoAFullDiskKeepsItsReason) {
    const std::filesystem::path small = folder / "small";
    std::filesystem::create_directories(small);
    // The test is skipped where a tmpfs cannot be mounted, for instance without root.
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "no tmpfs here";
    tpl.TemplatePath = (small / "full.orv").string();
    // A 256 KiB value cannot fit in the 16k file system.
    tpl.WriteTemplateValue("Admin", "Product", std::string(256 * 1024, 'x'));
    EXPECT_FALSE(tpl.CloseTemplateOutput());
    // LastOutputError keeps the system's errno from the failed write or flush.
    EXPECT_EQ(tpl.LastOutputError, ENOSPC);
    // No partial file is left under the target name.
    EXPECT_FALSE(std::filesystem::exists(small / "full.orv"));
    ::umount2(small.c_str(), MNT_DETACH);
}

TEST_F(TemplateFileTest, AFailedOrAbandonedExportLeavesTheOldFileIntact) {
    const std::string old = "\r\n[Admin]\r\nProduct=Orrivane\r\n";
    WriteFileBytes(path, old);
    {
        TemplateState abandoned;
        abandoned.TemplatePath = path;
        // The state is destroyed with its output still open; the old file must survive untouched.
        abandoned.WriteTemplateValue("Admin", "Product", "new");
    }  // destroyed without closing
    EXPECT_EQ(FileBytes(path), old);

    // The new content runs into the file size limit part way through.
    struct rlimit saved {};
    // The limits are saved so they can be put back after the export.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // A 4096-byte soft limit, while 1000 lines of about 48 bytes come to some 48k.
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    tpl.TemplatePath = path;
    for (int i = 0; i < 1000; ++i)
        tpl.WriteTemplateValue("Big", "Key" + std::to_string(i), std::string(40, 'v'));
    // The result is kept so that the limit and the handler are restored before any expectation
    // runs.
    const bool closed = tpl.CloseTemplateOutput();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(closed);
    EXPECT_EQ(FileBytes(path), old);
    // One folder entry: the half-written temporary file is gone too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(TemplateFileTest, AnExportThatCannotBeCreatedReportsFailure) {
    tpl.TemplatePath = folder.File("no/such/folder/t.orv");
    // Each write reports failure once the output cannot be created, and no file appears.
    EXPECT_FALSE(tpl.WriteTemplateValue("Admin", "Product", "Orrivane"));
    EXPECT_FALSE(tpl.WriteTemplateValue("Admin", "Version", "4.1a"));
    EXPECT_FALSE(tpl.CloseTemplateOutput());
    EXPECT_FALSE(std::filesystem::exists(tpl.TemplatePath));
    // A second close fails as well, since nothing is open.
    EXPECT_FALSE(tpl.CloseTemplateOutput());  // nothing open any more
}

TEST_F(TemplateFileTest, SettingsMoveBetweenTheStoreAndATemplate) {
    platform::MemoryStore source, target;
    Registry from(source), to(target);
    // The value holds CR LF and a "[", so it needs escaping to survive the template.
    from.RegWriteString("Advanced", "LockMessage", "Back soon\r\n[desk 4]");
    tpl.TemplatePath = path;
    tpl.ExportSettingToTemplate(from, "Advanced", "LockMessage", "");
    tpl.ExportSettingToTemplate(from, "Advanced", "Adv_FontName", "Arial");  // not stored: the default
    ASSERT_TRUE(tpl.CloseTemplateOutput());

    EXPECT_TRUE(tpl.ImportSettingFromTemplate(to, "Advanced", "LockMessage", ""));
    EXPECT_TRUE(tpl.ImportSettingFromTemplate(to, "Advanced", "Adv_FontName", "x"));
    // Adv_TimeDelay is absent from the template; the import still succeeds and stores the default
    // 40 in the target.
    EXPECT_TRUE(tpl.ImportSettingFromTemplate(to, "Advanced", "Adv_TimeDelay", "40"));
    EXPECT_EQ(to.GetSettingString("Advanced", "LockMessage", "?"), "Back soon\r\n[desk 4]");
    EXPECT_EQ(to.GetSettingString("Advanced", "Adv_FontName", "?"), "Arial");
    EXPECT_EQ(to.GetSettingString("Advanced", "Adv_TimeDelay", "?"), "40");
}

}  // namespace
}  // namespace orv::settings

/*
 * Tests the pure decisions behind the template file dialog. These are parsing filters, matching
 * patterns without regard to case, building the drive list from a mount table, normalising typed
 * names, listing folders and files, and DecideAccept's verdicts in open and save mode. Tests that
 * need real entries build them in a TempFolder. The permission test runs its checks as an ordinary
 * user, and the last test checks that judging a save leaves every file in the folder as it was.
 */
#include "ui/editors/template_file_dialog_logic.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../../support/temp_folder.h"
#include "settings/template_file_io.h"
#include "tests/platform/store_test_support.h"

namespace orv::ui::editors {
namespace {

namespace fs = std::filesystem;

TEST(TemplateFileDialogLogic, FilterPairsBecomeTypesAndPatterns) {
    // Text and pattern alternate between bars, and the trailing bar yields no empty pair.
    EXPECT_EQ(ParseFileFilter("Galaxy Templates (*.orv)|*.orv|All Files (*.*)|*.*|"),
              (std::vector<FileType>{{"Galaxy Templates (*.orv)", "*.orv"}, {"All Files (*.*)", "*.*"}}));
    EXPECT_TRUE(ParseFileFilter("").empty());
}

TEST(TemplateFileDialogLogic, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A pattern list split by ";" matches if any part matches, and "?" stands for exactly one
    // character. "*.*" matches a name with no dot, as README shows. Text after the pattern's
    // extension makes the match fail.
    const Case cases[] = {
        {"mine.orv", "*.orv", true}, {"MINE.ORV", "*.orv", true},        {"mine.orv.bak", "*.orv", false},
        {"README", "*.*", true},     {"notes.txt", "*.orv;*.txt", true}, {"notes.txt", "*.orv", false},
        {"m1.orv", "m?.orv", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(TemplateFileDialogLogic, DrivesAreRootHomeAndRealVolumes) {
    // The lines follow the mount table format. Pseudo file systems (proc, sysfs, tmpfs, squashfs,
    // cgroup2) are expected to be dropped, and the octal escape \040 becomes a blank. The repeated
    // /home line is expected once.
    const std::string table =
        "proc /proc proc rw 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "/dev/sda2 / ext4 rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
        "/dev/sda3 /home ext4 rw 0 0\n"
        "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
        "/dev/sdc1 /run/media/ann/Backup ext4 rw 0 0\n"
        "/dev/sda3 /home ext4 rw 0 0\n";
    const std::vector<std::string> drives = DriveList(ParseMountTable(table), "/home/ann");
    // Root comes first, then the home folder, then the real volumes in table order.
    EXPECT_EQ(drives, (std::vector<std::string>{"/", "/home/ann", "/home", "/media/usb stick",
                                                "/run/media/ann/Backup"}));

    // DriveOf takes the longest drive that is a prefix ending at a separator. So /home/annex
    // belongs to /home, not /home/ann, and /etc falls back to root.
    EXPECT_EQ(DriveOf(drives, "/home/ann/templates"), "/home/ann");
    EXPECT_EQ(DriveOf(drives, "/home/annex"), "/home");
    EXPECT_EQ(DriveOf(drives, "/media/usb stick"), "/media/usb stick");
    EXPECT_EQ(DriveOf(drives, "/etc"), "/");
}

TEST(TemplateFileDialogLogic, TypedNamesAreNormalisedAndGetTheExtensionByFileNameOnly) {
    // Blanks at both ends are trimmed, and "." and ".." are folded against the folder, so
    // "../u/./x.orv" from /data/t becomes /data/u/x.orv. An absolute name ignores the folder,
    // doubled slashes collapse, and a name under root gets a single slash.
    EXPECT_EQ(ResolveTypedName("/data/t", "mine"), "/data/t/mine");
    EXPECT_EQ(ResolveTypedName("/data/t", "  ../u/./x.orv "), "/data/u/x.orv");
    EXPECT_EQ(ResolveTypedName("/data/t", "/other//y.orv"), "/other/y.orv");
    EXPECT_EQ(ResolveTypedName("/", "mine.orv"), "/mine.orv");

    // Only the last component is checked for a dot, so the dot in folder v1.2 does not count. An
    // empty default extension adds nothing.
    EXPECT_EQ(WithDefaultExtension("/data/mine", "orv"), "/data/mine.orv");
    EXPECT_EQ(WithDefaultExtension("/data/mine.txt", "orv"), "/data/mine.txt");
    EXPECT_EQ(WithDefaultExtension("/data/v1.2/mine", "orv"), "/data/v1.2/mine.orv");
    EXPECT_EQ(WithDefaultExtension("/data/mine", ""), "/data/mine");
}

TEST(TemplateFileDialogLogic, FolderAndFileListsLeaveHiddenAndOtherEntriesOut) {
    test::TempFolder temp;
    // The tree mixes case in its folder names and adds a hidden folder, a hidden leftover file, a
    // .txt file and a folder named like a template.
    for (const char* folder : {"beta", "Alpha", ".hidden"}) fs::create_directory(temp / folder);
    for (const char* file : {"b.orv", "A.ORV", ".a.orv.XXXX12", "c.txt"})
        test::WriteFileBytes(temp / file, "x");
    fs::create_directory(temp / "d.orv");

    const auto entries = FolderListEntries(temp.path().string());
    // depth counts the path's components, root included; /tmp/x gives 3. Entries are the ancestors
    // from root down to the folder itself, which alone is open. After them come the three visible
    // subfolders, sorted without regard to case.
    const int depth = static_cast<int>(std::distance(temp.path().begin(), temp.path().end()));
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(depth + 3));
    EXPECT_EQ(entries.front().path, "/");
    EXPECT_EQ(entries[depth - 1].path, temp.path().string());
    EXPECT_TRUE(entries[depth - 1].open);
    EXPECT_EQ(entries[depth].name, "Alpha");
    EXPECT_EQ(entries[depth + 1].name, "beta");
    // The folder named d.orv is listed among the folders, sorted after Alpha and beta, and is not
    // open.
    EXPECT_EQ(entries[depth + 2].path, (temp / "d.orv").string());
    EXPECT_FALSE(entries[depth + 2].open);

    // Only regular, visible files are matched, so the d.orv folder and the hidden file are left
    // out. Sorting ignores case, so A.ORV precedes b.orv.
    EXPECT_EQ(MatchingFiles(temp.path().string(), "*.orv"), (std::vector<std::string>{"A.ORV", "b.orv"}));
}

TEST(TemplateFileDialogLogic, AcceptRulesOfBothModes) {
    test::TempFolder temp;
    // One entry of each kind: a subfolder, a folder with a template's name, a regular file, a
    // named pipe, a symlink to a device, and a file one byte over kMaxTemplateBytes.
    fs::create_directory(temp / "sub");
    fs::create_directory(temp / "taken.orv");
    test::WriteFileBytes(temp / "old.orv", "old");
    ASSERT_EQ(::mkfifo((temp / "pipe.orv").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", temp / "zero.orv");
    test::WriteFileBytes(temp / "huge.orv", std::string(settings::kMaxTemplateBytes + 1, ';'));
    const std::string folder = temp.path().string();
    // 300 bytes is longer than any name the file system takes.
    const std::string longName(300, 'n');
    // The longest name the file system takes, with the extension added: 251 + ".orv" is 255 bytes.
    const std::string longest(251, 'l');
    // A name the file system takes, however long the path: nothing is cut at some length.
    const std::string longPath = "sub/" + std::string(94, 'a') + "-final";

    struct Case {
        bool open;
        std::string typed;
        AcceptAction action;
        std::string messageOrPath;  // the refusal's message, or the accepted path below the folder
        bool replaces;
    };
    // Open mode refuses blank and missing names, and names anything that is not a regular file,
    // following a link to its device. Save mode adds the default extension and flags an existing
    // file as replaced. It refuses an existing folder, a missing parent, a trailing slash and an
    // over-long name as invalid paths.
    const Case cases[] = {
        {true, "   ", AcceptAction::Refuse, std::string(kSelectExistingFileMessage), false},
        {true, "missing.orv", AcceptAction::Refuse, std::string(kSelectExistingFileMessage), false},
        {true, "sub", AcceptAction::Refuse, NotAFileMessage(folder + "/sub"), false},
        {true, "pipe.orv", AcceptAction::Refuse, NotAFileMessage(folder + "/pipe.orv"), false},
        {true, "zero.orv", AcceptAction::Refuse, NotAFileMessage(folder + "/zero.orv"), false},
        {true, "old.orv", AcceptAction::Accept, "/old.orv", false},
        {true, "sub/../old.orv", AcceptAction::Accept, "/old.orv", false},
        {false, "", AcceptAction::Refuse, std::string(kEnterFileNameMessage), false},
        {false, "mine", AcceptAction::Accept, "/mine.orv", false},
        {false, "sub/mine.txt", AcceptAction::Accept, "/sub/mine.txt", false},
        {false, "old", AcceptAction::Accept, "/old.orv", true},
        {false, "taken", AcceptAction::Refuse, std::string(kInvalidPathMessage), false},
        {false, "nowhere/mine", AcceptAction::Refuse, std::string(kInvalidPathMessage), false},
        {false, "sub/", AcceptAction::Refuse, std::string(kInvalidPathMessage), false},
        {false, longName, AcceptAction::Refuse, std::string(kInvalidPathMessage), false},
        {false, longest, AcceptAction::Accept, "/" + longest + ".orv", false},
        {false, longest + "l", AcceptAction::Refuse, std::string(kInvalidPathMessage), false},
        {false, longPath, AcceptAction::Accept, "/" + longPath + ".orv", false},
        {true, "huge.orv", AcceptAction::Refuse, TooLargeMessage(folder + "/huge.orv"), false},
    };
    // Each kind of non-file is checked once for its wording here, so the table can compare whole
    // messages.
    EXPECT_NE(NotAFileMessage(folder + "/sub").find("is a folder, not a file"), std::string::npos);
    EXPECT_NE(NotAFileMessage(folder + "/pipe.orv").find("is a named pipe"), std::string::npos);
    EXPECT_NE(NotAFileMessage(folder + "/zero.orv").find("is a device"), std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE((c.open ? "open " : "save ") + c.typed);
        // For accepted cases the expected text is the path below folder, so folder is prepended
        // before comparing.
        const AcceptDecision decision = DecideAccept(c.open, folder, c.typed, "orv");
        EXPECT_EQ(decision.action, c.action);
        if (c.action == AcceptAction::Refuse)
            EXPECT_EQ(decision.message, c.messageOrPath);
        else
            EXPECT_EQ(decision.path, folder + c.messageOrPath);
        EXPECT_EQ(decision.replaces, c.replaces);
    }

    for (const bool open : {true, false}) {
        // Wildcards in the typed text make both modes list instead of accept. The folder part is
        // resolved against the current folder, and the pattern is kept apart.
        const AcceptDecision pattern = DecideAccept(open, folder, "sub/*.t?t", "orv");
        EXPECT_EQ(pattern.action, AcceptAction::ListPattern);
        EXPECT_EQ(pattern.folder, folder + "/sub");
        EXPECT_EQ(pattern.pattern, "*.t?t");
    }
}

// Permissions deny nothing to the superuser, so the checks run as an ordinary user.
TEST(TemplateFileDialogLogic, RefusalsForPermissionsNameTheirCause) {
    test::TempFolder temp;
    const fs::path sealed = temp / "sealed";
    fs::create_directory(sealed);
    test::WriteFileBytes(temp / "private.orv", "[Universe]\r\n");
    // Mode 0 makes the file unreadable and 0555 takes writing away from the folder. Each refusal
    // must then name that cause, and checks.expect carries the actual message for a failure
    // report.
    test::ExpectAsOrdinaryUser(temp.path(), [&](test::ChildChecks& checks) {
        ::chmod((temp / "private.orv").c_str(), 0);
        ::chmod(sealed.c_str(), 0555);
        const AcceptDecision unreadable = DecideAccept(true, temp.path().string(), "private.orv", "orv");
        checks.expect(unreadable.message == CannotReadMessage((temp / "private.orv").string()),
                      "an unreadable file: " + unreadable.message);
        const AcceptDecision sealedSave = DecideAccept(false, sealed.string(), "mine", "orv");
        checks.expect(sealedSave.message == FolderNotWritableMessage(sealed.string()),
                      "a folder that cannot be written: " + sealedSave.message);
    });
}

// Names the file list shows are taken exactly as listed: blanks at either end and "*" included.
TEST(TemplateFileDialogLogic, ANameChosenFromTheListIsTheListedFile) {
    test::TempFolder temp;
    const std::string folder = temp.path().string();
    for (const char* name : {" leading.orv", "star*.orv", "trailing.orv ", "plain"}) {
        test::WriteFileBytes(temp / name, "x");
        SCOPED_TRACE(name);
        for (const bool open : {true, false}) {
            // The fifth argument marks the name as chosen from the list, so it is taken as it
            // stands: no trimming, no pattern, no added extension, as "plain" shows. In save mode
            // a listed file always exists, so replaces equals !open.
            const AcceptDecision decision = DecideAccept(open, folder, name, "orv", true);
            EXPECT_EQ(decision.action, AcceptAction::Accept);
            EXPECT_EQ(decision.path, folder + "/" + name);
            EXPECT_EQ(decision.replaces, !open);
        }
    }
}

TEST(TemplateFileDialogLogic, WriteTestLeavesEveryFileAsItWas) {
    test::TempFolder temp;
    // mine0 holds content, and link0 is a dangling link to elsewhere. Both names are a typed name
    // with 0 appended.
    test::WriteFileBytes(temp / "mine0", "someone's file");
    fs::create_symlink(temp / "elsewhere", temp / "link0");
    for (const char* typed : {"mine", "link"})
        EXPECT_EQ(DecideAccept(false, temp.path().string(), typed, "orv").action, AcceptAction::Accept);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // After both saves are judged, the folder holds only the two entries it began with. mine0
    // keeps its bytes, and nothing was created through the link.
    EXPECT_EQ(names, (std::vector<std::string>{"link0", "mine0"}));
    EXPECT_EQ(test::FileBytes(temp / "mine0"), "someone's file");
    EXPECT_FALSE(fs::exists(temp / "elsewhere"));
}

}  // namespace
}  // namespace orv::ui::editors

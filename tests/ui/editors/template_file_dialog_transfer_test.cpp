/*
 * These tests check that advanced values read from a template are held in the session's staging
 * map, not the store, until a save commits them. Export writes the staged values over the stored
 * ones, and a commit writes them to the store and empties the map. A failed import, a refused save
 * and DropStagedValues each leave the store unchanged. SaveTemplate writes straight to the current
 * template path, or opens a save dialog when there is none, and reports a failed write as a
 * message.
 */
#include "ui/editors/template_file_dialog_transfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "../../support/temp_folder.h"
#include "../support/ui_test_session.h"
#include "settings/whole_settings.h"
#include "ui/common/accept_save.h"
#include "ui/editors/template_file_dialog.h"

namespace orv::ui::editors {
namespace {

using settings::testing::ShownMessages;
using settings::testing::Stored;

class TemplateStagingTest : public ::testing::Test {
protected:
    // Every test starts from a stored frame delay of 40, so a stored 10 can only come from a
    // commit.
    void SetUp() override { SetDelay("40"); }

    void SetDelay(const char* text) { s->registry.RegWriteString("Advanced", "Adv_TimeDelay", text); }
    std::string StoredDelay() { return Stored(s->store, "Advanced", "Adv_TimeDelay"); }

    // A template whose frame delay is `delay`, the store keeping its own.
    std::string WriteTemplate(const std::string& name, const char* delay) {
        const std::string path = temp.File(name);
        // The stored delay is set only for the export and then restored: WriteTemplate("ten.orv",
        // "10") leaves a file holding 10 and the store holding 40.
        const std::string kept = StoredDelay();
        SetDelay(delay);
        // ExportStagedTemplate writes to templateState.TemplatePath, so the path must be set
        // before the call.
        s->templateState.TemplatePath = path;
        EXPECT_TRUE(ExportStagedTemplate(s->ui, view, nullptr));
        SetDelay(kept.c_str());
        return path;
    }

    std::unique_ptr<testing::TestSession> s = std::make_unique<testing::TestSession>();
    testing::FakePropertiesView view;
    test::TempFolder temp;
};

TEST_F(TemplateStagingTest, ImportedAdvancedValuesWaitForTheCommit) {
    s->templateState.TemplatePath = WriteTemplate("ten.orv", "10");
    ASSERT_TRUE(ImportStagedTemplate(s->ui, view, nullptr));
    // The import changes only the staging map, keyed by section and name.
    EXPECT_EQ(StoredDelay(), "40");
    EXPECT_EQ((s->ui.staged[{"Advanced", "Adv_TimeDelay"}]), "10");

    // What the user now sees is what a save writes.
    const std::string copy = temp.File("copy.orv");
    s->templateState.TemplatePath = copy;
    ASSERT_TRUE(ExportStagedTemplate(s->ui, view, nullptr));
    // The export reads staged values over stored ones, so the copy holds 10 while the store still
    // holds 40.
    EXPECT_NE(test::FileBytes(copy).find("Adv_TimeDelay=10"), std::string::npos);
    EXPECT_EQ(StoredDelay(), "40");

    ASSERT_TRUE(SaveSettingsAndStagedValues(s->ui, view));
    EXPECT_EQ(StoredDelay(), "10");
    EXPECT_TRUE(s->ui.staged.empty());
}

TEST_F(TemplateStagingTest, DroppedOrRefusedValuesNeverReachTheStore) {
    s->templateState.TemplatePath = WriteTemplate("ten.orv", "10");
    ASSERT_TRUE(ImportStagedTemplate(s->ui, view, nullptr));

    // A file that is no template changes nothing, the values staged before included.
    const std::string notes = temp.File("notes.orv");
    test::WriteFileBytes(notes, "Dear diary,\r\ntoday I saved a galaxy.\r\n");
    s->templateState.TemplatePath = notes;
    // A file that is not a template is refused before anything is staged, so the 10 staged earlier
    // survives.
    EXPECT_FALSE(ImportStagedTemplate(s->ui, view, nullptr));
    EXPECT_FALSE(IsTemplateFile(notes));
    EXPECT_EQ((s->ui.staged[{"Advanced", "Adv_TimeDelay"}]), "10");

    // A store that refuses the save keeps the values staged for another try.
    s->store.setReadOnly(true);
    // The read-only store refuses the commit, and the staged value is kept for a retry.
    EXPECT_FALSE(SaveSettingsAndStagedValues(s->ui, view));
    EXPECT_FALSE(s->ui.staged.empty());
    s->store.setReadOnly(false);

    DropStagedValues(s->ui);
    // Once the staging is dropped, the save writes nothing from the template and the delay stays
    // 40.
    EXPECT_TRUE(SaveSettingsAndStagedValues(s->ui, view));
    EXPECT_EQ(StoredDelay(), "40");
}

TEST_F(TemplateStagingTest, SaveTemplateWritesStraightToTheCurrentTemplateOrAsksForOne) {
    std::vector<FileDialogRequest> requests;
    // The replaced opener records each request and returns an empty result, as if the dialog had
    // been cancelled.
    s->ui.openers.showFileDialog = [&](UiSession&, PropertiesView&, const FileDialogRequest& request) {
        requests.push_back(request);
        return FileDialogResult{};
    };
    ShownMessages messages;

    // No template path is set yet, so SaveTemplate asks for one with a save dialog rather than an
    // open dialog.
    SaveTemplate(s->ui, view, messages);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].title, "Enter or Select Template to Save");
    EXPECT_EQ(requests[0].filter, "Galaxy Templates (*.orv)|*.orv|All Files (*.*)|*.*|");
    EXPECT_EQ(requests[0].defaultExtension, "orv");

    const std::string current = temp.File("current.orv");
    s->templateState.TemplatePath = current;
    // Once a path is set, no second dialog opens and the template is written directly.
    SaveTemplate(s->ui, view, messages);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(IsTemplateFile(current));
    EXPECT_TRUE(messages.texts.empty());

    // A failed save says so instead of passing for a success.
    s->templateState.TemplatePath = temp.File("gone/current.orv");
    SaveTemplate(s->ui, view, messages);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], ExportFailedMessage(temp.File("gone/current.orv"), ENOENT));
    EXPECT_NE(messages.texts[0].find("could not be written: No such file or directory."), std::string::npos);
    EXPECT_NE(ExportFailedMessage("x.orv", ENOSPC).find("could not be written: the disk is full."),
              std::string::npos);
}

}  // namespace
}  // namespace orv::ui::editors

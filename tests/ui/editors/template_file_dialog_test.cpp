/*
 * Drives the template file dialog frmFileIO through its widgets in a TestSession: typing into
 * txtFile, clicking cmdOK or cmdDismiss, and choosing in filTemp and cboTypes. Answers stands in
 * for the message box host, so refusals and replace questions can be counted and answered. The
 * fixture loads the factory set and remembers the temp folder as the start folder before any
 * dialog opens. WriteTemplate makes real templates through ExportStagedTemplate. Each test then
 * checks the dialog's result, the files left behind, the stored settings and the template state.
 */
#include "ui/editors/template_file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../../support/temp_folder.h"
#include "../support/ui_test_session.h"
#include "settings/value_helpers.h"
#include "shell/forms/field_controls.h"
#include "shell/forms/status_picture.h"
#include "ui/editors/frm_template_file_io.h"
#include "ui/editors/template_file_dialog_logic.h"
#include "ui/editors/template_file_dialog_transfer.h"

namespace orv::ui::editors {
namespace {

namespace fs = std::filesystem;
using settings::MessageButtons;
using settings::MessageIcon;
using settings::MessageResult;
using settings::testing::Stored;

// Records every message and answers questions as told.
class Answers : public settings::MessageBoxHost {
public:
    std::vector<std::string> texts;
    // The answer to every question, Yes unless a test sets another.
    MessageResult answer = MessageResult::Yes;
    MessageResult Show(std::string_view text, std::string_view, MessageIcon,
                       MessageButtons buttons) override {
        texts.emplace_back(text);
        // A message with only an OK button always gets Ok; any other gets the set answer.
        return buttons == MessageButtons::Ok ? MessageResult::Ok : answer;
    }
};

// Every entry below folder, at any depth, as a sorted relative path, so a whole tree compares as
// one vector.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class TemplateFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test, so every dialog starts from the factory set in the temp folder.
        settings::LoadFactorySet(s->tables, s->factory, 0);
        Remember(temp.path().string());
    }

    void Remember(const std::string& folder) { s->registry.RegWriteString("Template", "Path_Dir", folder); }
    std::string StoredFolder() { return Stored(s->store, "Template", "Path_Dir"); }

    // The dialog uses Answers as its message host, the template filter and "orv" as default
    // extension. It is shown without a modal loop, so tests drive it directly.
    std::unique_ptr<frmFileIO> Open(bool openMode) {
        auto dialog = std::make_unique<frmFileIO>(s->ui, view, &answers);
        dialog->FormLet(openMode, true,
                        openMode ? "Select Template to Open" : "Enter or Select Template to Save",
                        std::string(kTemplateFilter), "orv");
        dialog->show();
        return dialog;
    }

    static void Type(frmFileIO& dialog, const std::string& name) {
        // The text is set directly rather than typed; the long-path test shows such text keeps
        // more characters than the typed limit.
        dialog.form().get<shell::forms::TextBox>("txtFile")->setText(QString::fromStdString(name));
    }
    static void Click(frmFileIO& dialog, const char* button) {
        dialog.form().get<QPushButton>(button)->click();
    }
    static std::vector<std::string> ListedFiles(frmFileIO& dialog) {
        std::vector<std::string> names;
        const auto* list = dialog.form().get<QListWidget>("filTemp");
        for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
        return names;
    }

    // A real template in the folder, written the way the dialog writes one.
    std::string WriteTemplate(const std::string& name) {
        // The export writes to TemplatePath, which is then cleared so the test starts with no
        // current template.
        s->templateState.TemplatePath = temp.File(name);
        EXPECT_TRUE(ExportStagedTemplate(s->ui, view, nullptr));
        s->templateState.TemplatePath.clear();
        return temp.File(name);
    }

    std::unique_ptr<testing::TestSession> s = std::make_unique<testing::TestSession>();
    testing::FakePropertiesView view;
    Answers answers;
    test::TempFolder temp;
};

TEST_F(TemplateFileDialogTest, CancelChangesNothingAndCreatesNoFile) {
    WriteTemplate("kept.orv");
    s->templateState.TemplatePath = "/somewhere/current.orv";
    const auto before = FolderNames(temp.path());
    const auto galaxy = s->tables.GalaxyTypes[0].Radius;

    // In both modes a typed name followed by Cancel leaves nothing accepted and no full name.
    for (const bool openMode : {true, false}) {
        auto dialog = Open(openMode);
        Type(*dialog, "kept");
        Click(*dialog, "cmdDismiss");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->Accepted());
        EXPECT_EQ(dialog->FullFileName(), "");
    }
    // Cancel leaves every piece of state alone: the folder tree, the current template, the stored
    // folder, drive and window state, the galaxy table, the staged values and the messages.
    EXPECT_EQ(FolderNames(temp.path()), before);
    EXPECT_EQ(s->templateState.TemplatePath, "/somewhere/current.orv");
    EXPECT_EQ(StoredFolder(), temp.path().string());
    EXPECT_EQ(Stored(s->store, "Template", "Path_Drive"), "<none>");
    EXPECT_EQ(Stored(s->store, "General\\Template", "WindowState"), "0");
    EXPECT_EQ(s->tables.GalaxyTypes[0].Radius, galaxy);
    EXPECT_TRUE(s->ui.staged.empty());
    EXPECT_TRUE(answers.texts.empty());

    // The modal way in, closed with Cancel, answers nothing accepted.
    QTimer::singleShot(0, [] {
        if (auto* modal = QApplication::activeModalWidget())
            modal->findChild<QPushButton*>("cmdDismiss")->click();
    });
    const FileDialogResult result = ShowFileDialog(s->ui, view, SaveTemplateRequest());
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.fullFileName, "");
    EXPECT_EQ(FolderNames(temp.path()), before);
}

TEST_F(TemplateFileDialogTest, EnterPressesTheFocusedButtonNotOK) {
    auto dialog = Open(true);
    dialog->activateWindow();
    auto* cancel = dialog->form().get<QPushButton>("cmdDismiss");
    cancel->setFocus();
    // Return goes to the focused button, so Cancel closes the dialog.
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Accepted());
    EXPECT_TRUE(answers.texts.empty());  // OK would have asked for an existing file
}

TEST_F(TemplateFileDialogTest, SavedNamesGetTheDefaultExtensionByTheirFileNameOnly) {
    fs::create_directory(temp / "v1.2");
    // A file with a name a save might probe; its bytes are checked at the end.
    test::WriteFileBytes(temp / "mine0", "not the dialog's to touch");
    struct Case {
        std::string folder;
        std::string typed;
        std::string written;
    };
    // The cases cover an added extension, a kept .txt, and a folder whose dot must not count as
    // the name's extension.
    const Case cases[] = {
        {temp.path().string(), "mine", temp.File("mine.orv")},
        {temp.path().string(), "mine.txt", temp.File("mine.txt")},
        {temp.File("v1.2"), "mine", temp.File("v1.2/mine.orv")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " in " + c.folder);
        Remember(c.folder);
        auto dialog = Open(false);
        Type(*dialog, c.typed);
        Click(*dialog, "cmdOK");
        EXPECT_TRUE(dialog->Accepted());
        EXPECT_EQ(dialog->FullFileName(), c.written);
        EXPECT_EQ(s->templateState.TemplatePath, c.written);
        EXPECT_TRUE(IsTemplateFile(c.written));
        // The progress bar reached the right end of the status picture.
        const QImage& bar = dialog->findChild<StatusPicture*>("picStatus")->Picture();
        // The last column, middle row, must be pure cyan.
        EXPECT_EQ(bar.pixelColor(bar.width() - 1, bar.height() / 2), QColor(0, 255, 255));
    }
    // The file named like the old write test survives, and nothing else was left behind.
    EXPECT_EQ(test::FileBytes(temp / "mine0"), "not the dialog's to touch");
    // After three saves the tree holds only the written files, mine0 and the v1.2 folder.
    EXPECT_EQ(FolderNames(temp.path()),
              (std::vector<std::string>{"mine.orv", "mine.txt", "mine0", "v1.2", "v1.2/mine.orv"}));
    EXPECT_TRUE(answers.texts.empty());
}

TEST_F(TemplateFileDialogTest, ReplacingAFileIsAskedFirst) {
    test::WriteFileBytes(temp / "old.orv", "the user's old design");

    // A No leaves the dialog open with the old file and the template path untouched. The one
    // question must name the full path.
    answers.answer = MessageResult::No;
    auto dialog = Open(false);
    Type(*dialog, "old");
    Click(*dialog, "cmdOK");
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_NE(answers.texts[0].find(temp.File("old.orv")), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Accepted());
    EXPECT_EQ(test::FileBytes(temp / "old.orv"), "the user's old design");
    EXPECT_EQ(s->templateState.TemplatePath, "");

    answers.answer = MessageResult::Yes;
    // The same OK with Yes replaces the file with a real template.
    Click(*dialog, "cmdOK");
    EXPECT_TRUE(dialog->Accepted());
    EXPECT_TRUE(IsTemplateFile(temp.File("old.orv")));
}

TEST_F(TemplateFileDialogTest, NextOpeningStartsInTheLastAcceptedFolderHoweverLong) {
    const std::string first(90, 'd');
    const std::string second(40, 'e');
    const fs::path deep = temp.path() / first / second;
    fs::create_directories(deep);
    // The deep folder's path exceeds 127 characters, so a stored folder cut at that length would
    // fail the checks below.
    ASSERT_GT(deep.string().size(), 127u);
    s->templateState.TemplatePath = (deep / "chosen.orv").string();
    ASSERT_TRUE(ExportStagedTemplate(s->ui, view, nullptr));
    s->templateState.TemplatePath.clear();

    // Down to the folder by typed patterns, which move the lists, then the file by its name.
    auto dialog = Open(true);
    Type(*dialog, first + "/*.orv");
    Click(*dialog, "cmdOK");
    Type(*dialog, second + "/*.orv");
    Click(*dialog, "cmdOK");
    // Each typed pattern moved the dialog into the named subfolder and listed the matches there.
    EXPECT_EQ(dialog->FolderPath(), deep.string());
    EXPECT_EQ(ListedFiles(*dialog), std::vector<std::string>{"chosen.orv"});
    Type(*dialog, "chosen.orv");
    Click(*dialog, "cmdOK");
    ASSERT_TRUE(dialog->Accepted());
    EXPECT_EQ(StoredFolder(), deep.string());
    // The stored drive is the drive of the accepted folder on the system's own list.
    EXPECT_EQ(Stored(s->store, "Template", "Path_Drive"), DriveOf(SystemDriveList(), deep.string()));

    auto next = Open(true);
    // A new dialog starts in the stored folder.
    EXPECT_EQ(next->FolderPath(), deep.string());
}

// A typed path is taken whole however long it is, and a file chosen from the list is opened by
// its listed name, blanks and "*" included.
TEST_F(TemplateFileDialogTest, LongTypedPathsAndOddListedNamesAreTakenWhole) {
    const std::string folder(80, 'f');
    fs::create_directory(temp.path() / folder);
    const std::string typed = folder + "/andromeda-final";
    // 80 + "/andromeda-final" is 96; the extension and two blanks make the 102 characters checked
    // below, past the typed limit.
    ASSERT_EQ(typed.size(), 96u);
    auto save = Open(false);
    Type(*save, typed + ".orv  ");
    ASSERT_EQ(save->form().get<shell::forms::TextBox>("txtFile")->text().size(), 102);
    Click(*save, "cmdOK");
    ASSERT_TRUE(save->Accepted());
    // The trailing blanks are dropped, and the extension already typed is kept.
    EXPECT_EQ(save->FullFileName(), temp.File(typed + ".orv"));
    EXPECT_TRUE(fs::exists(temp.File(typed + ".orv")));

    // The name begins with a blank and holds "*"; typed, it would be trimmed or taken as a
    // pattern.
    const std::string odd = WriteTemplate(" odd*.orv");
    // The save above stored its subfolder, so the start folder is set back to temp.
    Remember(temp.path().string());
    auto open = Open(true);
    auto* list = open->form().get<QListWidget>("filTemp");
    const auto found = list->findItems(" odd*.orv", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
    Click(*open, "cmdOK");
    // The streamed message is only evaluated when the expectation fails, which is when texts holds
    // an entry.
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
    ASSERT_TRUE(open->Accepted());
    EXPECT_EQ(open->FullFileName(), odd);
}

// What the user types or pastes into the name box stops at 100 characters, a megabyte's paste
// included; a character beyond the BMP counts one, as every limit counts characters. A listed name
// is shown whole, however long.
TEST_F(TemplateFileDialogTest, TheFileNameBoxTakesAtMostAHundredTypedCharacters) {
    // 116 + ".orv" is 120 characters, more than the box takes by typing.
    const std::string longName = std::string(116, 'l') + ".orv";
    const std::string listed = WriteTemplate(longName);
    auto dialog = Open(true);
    auto* box = dialog->form().get<shell::forms::TextBox>("txtFile");
    const QString star = QString::fromUtf8("\xf0\x9f\x8c\x9f");  // one character, two UTF-16 units
    const auto paste = [box](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    box->setFocus();
    // 1 << 20 pasted characters are cut to 100. Once the box is full, an X typed at the end or in
    // the middle is refused.
    paste(QString(1 << 20, 'm'));
    EXPECT_EQ(box->text(), QString(100, 'm'));
    QTest::keyClick(box, Qt::Key_X);
    box->setCursorPosition(50);
    QTest::keyClick(box, Qt::Key_X);
    EXPECT_EQ(box->text(), QString(100, 'm'));

    box->clear();
    // 120 stars become 100: the limit counts characters, so the text holds 200 UTF-16 units.
    paste(star.repeated(120));
    EXPECT_EQ(box->text(), star.repeated(100));
    box->clear();
    // With 98 characters only two of the three pasted fit, inserted at position 1: "a", "xy", then
    // the other 97.
    QTest::keyClicks(box, QString(98, 'a'));
    box->setCursorPosition(1);
    paste("xyz");
    EXPECT_EQ(box->text(), "axy" + QString(97, 'a'));

    auto* list = dialog->form().get<QListWidget>("filTemp");
    // Choosing the listed item puts the whole 120-character name in the box.
    list->setCurrentItem(list->findItems(QString::fromStdString(longName), Qt::MatchExactly).value(0));
    EXPECT_EQ(box->text().toStdString(), longName);
    Click(*dialog, "cmdOK");
    EXPECT_TRUE(dialog->Accepted());
    EXPECT_EQ(dialog->FullFileName(), listed);
}

TEST_F(TemplateFileDialogTest, AFileThatIsNoTemplateIsRefusedAndChangesNothing) {
    // The content is not a template, though the name has the template extension.
    test::WriteFileBytes(temp / "notes.orv", "[Shopping]\r\nmilk=2\r\n");
    s->templateState.TemplatePath = "/mine/current.orv";
    const std::size_t storedValues = s->store.valueCount(1);
    const auto radius = s->tables.GalaxyTypes[3].Radius;
    const auto page = view.page;

    auto dialog = Open(true);
    Type(*dialog, "notes.orv");
    Click(*dialog, "cmdOK");
    ASSERT_EQ(answers.texts.size(), 1u);
    // A single refusal naming the file, after which the dialog stays open with nothing imported:
    // template path, store, galaxy table, page and staged values are as before.
    EXPECT_EQ(answers.texts[0], NotATemplateMessage(temp.File("notes.orv")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Accepted());
    EXPECT_EQ(s->templateState.TemplatePath, "/mine/current.orv");
    EXPECT_EQ(s->store.valueCount(1), storedValues);
    EXPECT_EQ(s->tables.GalaxyTypes[3].Radius, radius);
    EXPECT_EQ(view.page, page);
    EXPECT_TRUE(s->ui.staged.empty());
}

TEST_F(TemplateFileDialogTest, OpeningATemplateImportsItAndStagesItsAdvancedValues) {
    // The template captures font size 33 and page text "1234". Both are then changed and a radius
    // set to 1, so the import shows in what it restores.
    s->registry.RegWriteString("Advanced", "Adv_FontSize", "33");
    view.page.texts.begin()->second = "1234";
    const std::string path = WriteTemplate("design.orv");
    s->registry.RegWriteString("Advanced", "Adv_FontSize", "20");
    view.page.texts.begin()->second = "";
    s->tables.GalaxyTypes[5].Radius = 1;

    auto dialog = Open(true);
    auto* files = dialog->form().get<QListWidget>("filTemp");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // A double click is a click and then the second press.
    const QPoint at = files->visualItemRect(files->item(0)).center();
    // The first click selects the item and fills the name box.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(dialog->form().get<shell::forms::TextBox>("txtFile")->text(), "design.orv");
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(dialog->Accepted());
    EXPECT_EQ(s->templateState.TemplatePath, path);
    // The page text and galaxy table come back from the template. The advanced font size stays 20
    // in the store and is staged as 33.
    EXPECT_EQ(view.page.texts.begin()->second, "1234");
    EXPECT_NE(s->tables.GalaxyTypes[5].Radius, 1);
    EXPECT_EQ(Stored(s->store, "Advanced", "Adv_FontSize"), "20");
    EXPECT_EQ((s->ui.staged[{"Advanced", "Adv_FontSize"}]), "33");
}

TEST_F(TemplateFileDialogTest, TypesAndTypedPatternsChooseTheListedFiles) {
    for (const char* name : {"a.orv", "b.txt", "c.ORV"}) test::WriteFileBytes(temp / name, "x");
    auto dialog = Open(true);
    EXPECT_EQ(dialog->windowTitle(), "Select Template to Open");
    auto* types = dialog->form().get<QComboBox>("cboTypes");
    // The template filter gives two types. The first lists .orv files without regard to case, and
    // All Files lists everything.
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(1), "All Files (*.*)");
    EXPECT_EQ(ListedFiles(*dialog), (std::vector<std::string>{"a.orv", "c.ORV"}));
    types->setCurrentIndex(1);
    EXPECT_EQ(ListedFiles(*dialog), (std::vector<std::string>{"a.orv", "b.txt", "c.ORV"}));

    // A typed pattern only re-lists, leaving the dialog open without a message.
    Type(*dialog, "*.t?t");
    Click(*dialog, "cmdOK");
    EXPECT_EQ(ListedFiles(*dialog), std::vector<std::string>{"b.txt"});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(answers.texts.empty());

    // A blank name in open mode is refused with this exact message.
    Type(*dialog, "  ");
    Click(*dialog, "cmdOK");
    EXPECT_EQ(answers.texts, std::vector<std::string>{"Please select an existing file."});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TemplateFileDialogTest, WindowPictures) {
    // Pictures are written only when the variable names a folder; otherwise the test is skipped.
    const char* folder = std::getenv("ORV_WRITE_WINDOW_IMAGES");
    if (!folder) GTEST_SKIP() << "ORV_WRITE_WINDOW_IMAGES names no folder";
    for (const char* name : {"Galaxies of spring", "Nebulae"}) fs::create_directory(temp / name);
    // Every name, readme.txt included, is written as a real template, beside two folders with
    // blanks in their names.
    for (const char* name : {"autumn.orv", "propsave.orv", "Spirals and rings.orv", "readme.txt"})
        WriteTemplate(name);

    auto open = Open(true);
    open->form().get<QListWidget>("filTemp")->setCurrentRow(1);
    open->grab().save(QString(folder) + "/template-file-dialog-open.png");

    auto save = Open(false);
    Type(*save, "new design");
    auto* status = save->findChild<StatusPicture*>("picStatus");
    // The save picture shows a partly drawn progress bar.
    settings::DrawProgressBar(status, 40, 66);
    save->grab().save(QString(folder) + "/template-file-dialog-save.png");
}

}  // namespace
}  // namespace orv::ui::editors

// The help collection as found on disk: opening it never writes to it, and a collection whose
// documentation file is missing or damaged is told to the user once, like a missing collection.
#include "ui/help/help_collection.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpSearchEngine>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui/support/event_waits.h"
#include "tests/ui/support/ui_test_session.h"
#include "ui/help/help.h"
#include "ui/help/help_window.h"

namespace orv::ui::help {
namespace {

QString Checksum(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256).toHex();
}

// Shows the help at its contents, then at its search page, and returns once the window has read all
// it reads of the collection in the background: the contents, the index, and the search index.
void ShowHelpAndWaitForItsReading() {
    ShowContents(nullptr);
    auto* window = qobject_cast<HelpWindow*>(HelpWindowWidget());
    ASSERT_TRUE(window);
    QHelpEngine& engine = window->engine();
    bool indexed = false;
    QObject::connect(engine.searchEngine(), &QHelpSearchEngine::indexingFinished, window,
                     [&indexed] { indexed = true; });
    ShowSearch(nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return indexed && !engine.contentModel()->isCreatingContents() &&
                   !engine.indexModel()->isCreatingIndex();
        },
        testing::kEventLimitMs));
}

// A copy of the built collection in a writable folder of its own.
struct CollectionCopy {
    CollectionCopy() {
        const QFileInfo built(HelpCollectionFile());
        for (const QString name : {"orrivane.qhc", "orrivane.qch"})
            ok = ok && QFile::copy(built.dir().filePath(name), folder.filePath(name));
    }
    ~CollectionCopy() {
        CloseHelp();
        QTest::qWait(0);
        SetHelpCollectionFile(QString());
        SetHelpUnavailableHandler(nullptr);
    }
    QString file(const char* name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    bool ok = true;
};

TEST(HelpCollection, OpeningTheHelpLeavesAWritableCollectionUnchanged) {
    testing::TestApp();
    CollectionCopy copy;
    ASSERT_TRUE(copy.ok);
    const QString before = Checksum(copy.file("orrivane.qhc"));
    SetHelpCollectionFile(copy.file("orrivane.qhc"));
    EXPECT_TRUE(HasTopic(8000));
    ShowHelpAndWaitForItsReading();
    CloseHelp();
    QTest::qWait(0);
    SetHelpCollectionFile(QString());
    EXPECT_EQ(Checksum(copy.file("orrivane.qhc")), before);
}

TEST(HelpCollection, AMissingOrDamagedDocumentationFileIsToldOnceAndNothingOpens) {
    testing::TestApp();
    const struct {
        const char* what;
        QByteArray contents;  // empty: the file is removed
    } cases[] = {{"missing", {}}, {"damaged", QByteArray(4096, 'x')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CollectionCopy copy;
        ASSERT_TRUE(copy.ok);
        QFile qch(copy.file("orrivane.qch"));
        if (c.contents.isEmpty()) {
            ASSERT_TRUE(qch.remove());
        } else {
            ASSERT_TRUE(qch.open(QIODevice::WriteOnly | QIODevice::Truncate));
            qch.write(c.contents);
            qch.close();
        }
        QStringList told;
        SetHelpUnavailableHandler([&](const QString& text) { told << text; });
        SetHelpCollectionFile(copy.file("orrivane.qhc"));
        EXPECT_FALSE(HasTopic(8000));
        ShowContents(nullptr);
        ShowTopic(nullptr, kAdvancedSettings);
        EXPECT_EQ(HelpWindowWidget(), nullptr);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.first().contains("damaged")) << told.first().toStdString();
    }
}

TEST(HelpCollection, AnInstalledCollectionThatChangesIsReadAfresh) {
    // An upgrade puts the new files in place with the times they were built at, which may well be
    // older than the user's working copy.
    testing::TestApp();
    CollectionCopy copy;
    ASSERT_TRUE(copy.ok);
    QFile collection(copy.file("orrivane.qhc"));
    ASSERT_TRUE(collection.open(QIODevice::ReadOnly));
    const QByteArray whole = collection.readAll();
    collection.close();
    const auto install = [&](const QByteArray& contents, int ageSeconds) {
        ASSERT_TRUE(collection.open(QIODevice::WriteOnly | QIODevice::Truncate));
        collection.write(contents);
        collection.flush();
        ASSERT_TRUE(collection.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                           QFileDevice::FileModificationTime));
        collection.close();
        SetHelpCollectionFile(collection.fileName());
    };
    install(QByteArray(4096, 'x'), 3600);
    EXPECT_EQ(HelpCollectionState(), CollectionState::Damaged);
    install(whole, 7200);
    EXPECT_EQ(HelpCollectionState(), CollectionState::Usable);
}

// The cache folder of one test, restored on leaving.
struct CacheFolder {
    explicit CacheFolder(const QByteArray& value) : before(qgetenv("XDG_CACHE_HOME")) {
        qputenv("XDG_CACHE_HOME", value);
    }
    ~CacheFolder() { qputenv("XDG_CACHE_HOME", before); }
    QByteArray before;
};

// A working copy damaged since it was made (cut short) is checked itself and made afresh from the
// intact original.
TEST(HelpCollection, ADamagedWorkingCopyIsRefreshedFromTheOriginal) {
    testing::TestApp();
    QTemporaryDir cache;
    CacheFolder using_(cache.path().toUtf8());
    CollectionCopy copy;
    ASSERT_TRUE(copy.ok);
    SetHelpCollectionFile(copy.file("orrivane.qhc"));
    ASSERT_EQ(HelpCollectionState(), CollectionState::Usable);
    const QStringList copies =
        QDir(cache.path() + "/orrivane/help").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    QFile working(cache.path() + "/orrivane/help/" + copies.first() + "/orrivane.qch");
    ASSERT_TRUE(working.resize(50000));
    SetHelpCollectionFile(copy.file("orrivane.qhc"));
    EXPECT_EQ(HelpCollectionState(), CollectionState::Usable);
    EXPECT_TRUE(HasTopic(8000));
}

// Where the cache folder cannot be used, the help works on a temporary copy: the collection found
// is never written, and nothing is made beside it.
TEST(HelpCollection, AnUnusableCacheFolderLeavesTheOriginalUntouched) {
    testing::TestApp();
    QTemporaryDir scratch;
    QFile plain(scratch.filePath("cache-file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    CacheFolder using_(plain.fileName().toUtf8());
    CollectionCopy copy;
    ASSERT_TRUE(copy.ok);
    const QString before = Checksum(copy.file("orrivane.qhc"));
    const QStringList beside =
        QDir(copy.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    SetHelpCollectionFile(copy.file("orrivane.qhc"));
    EXPECT_TRUE(HasTopic(8000));
    ShowHelpAndWaitForItsReading();
    CloseHelp();
    QTest::qWait(0);
    SetHelpCollectionFile(QString());
    EXPECT_EQ(Checksum(copy.file("orrivane.qhc")), before);
    EXPECT_EQ(QDir(copy.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              beside);
}

}  // namespace
}  // namespace orv::ui::help

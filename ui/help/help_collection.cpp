#include "ui/help/help_collection.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/store_paths.h"

#ifndef ORV_HELP_FROM_PROGRAM
#define ORV_HELP_FROM_PROGRAM "../share/orrivane/help"
#endif

namespace orv::ui::help {
namespace {

constexpr const char* kCollectionName = "orrivane.qhc";
constexpr const char* kDocumentationName = "orrivane.qch";
constexpr const char* kHomeUrl = "qthelp://org.orrivane.help/doc/index.html";

QString& ChosenFile() {
    static QString file;
    return file;
}

QPointer<QHelpEngineCore>& Engine() {
    static QPointer<QHelpEngineCore> engine;
    return engine;
}
bool& EngineTried() {
    static bool tried = false;
    return tried;
}
CollectionState& State() {
    static CollectionState state = CollectionState::Missing;
    return state;
}

QString FoundCollection() {
    if (!ChosenFile().isEmpty()) return QFileInfo::exists(ChosenFile()) ? ChosenFile() : QString();
    if (!QCoreApplication::instance()) return {};
    // Beside the program, in the folder an installation puts it in (named relative to the program's
    // own folder, so that any prefix works), and, for a program run from a build folder (the one
    // that holds CMakeCache.txt, above the program), in that build's help folder. No path of the
    // build is compiled in.
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList candidates{programDir + "/" + kCollectionName, programDir + "/help/" + kCollectionName,
                           QDir::cleanPath(programDir + "/" + ORV_HELP_FROM_PROGRAM) + "/" + kCollectionName};
    for (QDir dir(programDir); !dir.isRoot(); dir.setPath(QDir::cleanPath(dir.path() + "/.."))) {
        if (dir.exists(QStringLiteral("CMakeCache.txt"))) {
            candidates << dir.filePath(QStringLiteral("help/") + kCollectionName);
            break;
        }
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return {};
}

// Copies `from` to `to` through a temporary file renamed over it, so that a program opening the
// copy at the same moment never sees half a file.
bool CopyWhole(const QString& from, const QString& to) {
    const QString part = to + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(part);
    if (!QFile::copy(from, part)) return false;
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(part);
        return false;
    }
    return true;
}

// Puts copies of the collection `info` names and its documentation into `folder`: when `refresh`
// asks, when a copy is missing, when the original is another file than the one copied, or when the
// copy is no longer the size of what was copied. False when the folder cannot take them.
bool CopyInto(const QString& folder, const QFileInfo& info, bool refresh) {
    if (!QDir().mkpath(folder)) return false;
    for (const char* name : {kCollectionName, kDocumentationName}) {
        const QFileInfo from(info.absolutePath() + "/" + name);
        const QFileInfo to(folder + "/" + name);
        // What the copy was made from: an installation puts files in place with the times they
        // were built at, so any other size or time, older too, is another file.
        QFile stamp(to.absoluteFilePath() + ".source");
        if (!from.exists()) {
            QFile::remove(to.absoluteFilePath());
            stamp.remove();
            continue;
        }
        const QByteArray source = QByteArray::number(from.size()) + ' ' +
                                  QByteArray::number(from.lastModified().toMSecsSinceEpoch());
        const QByteArray copied = stamp.open(QIODevice::ReadOnly) ? stamp.readAll() : QByteArray();
        stamp.close();
        if (refresh || !to.exists() || copied != source || to.size() != from.size()) {
            if (!CopyWhole(from.absoluteFilePath(), to.absoluteFilePath())) return false;
            if (stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) stamp.write(source);
        }
    }
    return true;
}

// The collection the engines open. The help engine's search records what it has indexed in the
// collection and keeps its index beside it, so the engines work on the user's own copy in the cache
// folder (one folder per collection found): the collection found is only ever read. Where the cache
// folder cannot be used, a temporary folder serves for this run; empty when not even that can.
QString UsersCopy(const QString& found, bool refresh) {
    const QFileInfo info(found);
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16));
    // The same rule as the settings and their backup: only absolute XDG folders and HOME count.
    const std::filesystem::path base = platform::UserBaseFolder(
        [](const char* name) { return std::getenv(name); }, "XDG_CACHE_HOME", ".cache");
    if (!base.empty()) {
        const QString folder = QString::fromStdString((base / "orrivane" / "help").string()) + "/" + key;
        if (CopyInto(folder, info, refresh)) return folder + "/" + kCollectionName;
    }
    static QTemporaryDir temporary;
    if (!temporary.isValid()) return {};
    const QString folder = temporary.path() + "/" + key;
    return CopyInto(folder, info, refresh) ? folder + "/" + kCollectionName : QString();
}

// An engine on the user's copy of the collection, or null when its topics cannot be read.
QHelpEngineCore* OpenEngine(const QString& found, bool refresh) {
    const QString copy = UsersCopy(found, refresh);
    if (copy.isEmpty()) return nullptr;
    auto* engine = new QHelpEngineCore(copy, QCoreApplication::instance());
    engine->setReadOnly(true);
    // A collection whose documentation file is gone or unreadable still lists it: only a topic
    // that can be read shows that the help is whole.
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty() ||
        engine->fileData(QUrl(kHomeUrl)).isEmpty()) {
        delete engine;
        return nullptr;
    }
    return engine;
}

}  // namespace

QString HelpCollectionFile() {
    return FoundCollection();
}

void SetHelpCollectionFile(const QString& file) {
    ChosenFile() = file;
    delete Engine().data();
    Engine() = nullptr;
    EngineTried() = false;
    State() = CollectionState::Missing;
}

QHelpEngineCore* LookupEngine() {
    if (Engine() || EngineTried()) return Engine();
    EngineTried() = true;
    State() = CollectionState::Missing;
    const QString found = FoundCollection();
    if (found.isEmpty()) return nullptr;
    // A working copy damaged since it was made is made afresh from the original before the help
    // counts as damaged.
    QHelpEngineCore* engine = OpenEngine(found, false);
    if (!engine) engine = OpenEngine(found, true);
    if (!engine) {
        State() = CollectionState::Damaged;
        return nullptr;
    }
    Engine() = engine;
    State() = CollectionState::Usable;
    return engine;
}

CollectionState HelpCollectionState() {
    LookupEngine();
    return State();
}

QUrl TopicUrl(int contextId) {
    QHelpEngineCore* engine = LookupEngine();
    if (!engine || contextId == 0) return {};
    const QList<QHelpLink> links =
        engine->documentsForIdentifier(QStringLiteral("context.%1").arg(contextId));
    return links.isEmpty() ? QUrl() : links.first().url;
}

QUrl HomeUrl() {
    QHelpEngineCore* engine = LookupEngine();
    if (!engine) return {};
    const QUrl home = engine->findFile(QUrl(kHomeUrl));
    return home.isValid() ? home : QUrl();
}

QString TopicSummary(int contextId) {
    const QUrl url = TopicUrl(contextId);
    if (url.isEmpty()) return {};
    QString html = QString::fromUtf8(LookupEngine()->fileData(url));
    // The section of the number, when the topic has one: its first paragraph describes the field.
    if (url.hasFragment()) {
        const qsizetype section = html.indexOf(QStringLiteral("name=\"%1\"").arg(url.fragment()));
        if (section >= 0) html = html.mid(section);
    }
    static const QRegularExpression paragraph(
        QStringLiteral("<p[^>]*>(.*?)</p>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = paragraph.match(html);
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}

}  // namespace orv::ui::help

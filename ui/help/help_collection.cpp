#include "ui/help/help_collection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>

#ifndef ORV_HELP_COLLECTION
#define ORV_HELP_COLLECTION ""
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

QString FoundCollection() {
    if (!ChosenFile().isEmpty()) return QFileInfo::exists(ChosenFile()) ? ChosenFile() : QString();
    QStringList candidates;
    if (QCoreApplication::instance()) {
        candidates << QCoreApplication::applicationDirPath() + "/" + kCollectionName
                   << QCoreApplication::applicationDirPath() + "/help/" + kCollectionName;
    }
    candidates << QString::fromUtf8(ORV_HELP_COLLECTION);
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo::exists(candidate)) return candidate;
    }
    return {};
}

// The collection where the engine may write its search index: the file itself when its folder is
// writable, else a copy in the cache folder, refreshed when the original is newer.
QString WritableCollection(const QString& found) {
    const QFileInfo info(found);
    if (QFileInfo(info.absolutePath()).isWritable()) return found;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/help";
    if (cache.startsWith("/help") || !QDir().mkpath(cache)) return found;
    for (const char* name : {kCollectionName, kDocumentationName}) {
        const QString from = info.absolutePath() + "/" + name;
        const QString to = cache + "/" + name;
        if (QFileInfo(to).lastModified() < QFileInfo(from).lastModified()) {
            QFile::remove(to);
            if (!QFile::copy(from, to)) return found;
        }
    }
    return cache + "/" + kCollectionName;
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
}

QHelpEngineCore* LookupEngine() {
    if (Engine() || EngineTried()) return Engine();
    EngineTried() = true;
    const QString found = FoundCollection();
    if (found.isEmpty()) return nullptr;
    auto* engine = new QHelpEngineCore(WritableCollection(found), QCoreApplication::instance());
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
        delete engine;
        return nullptr;
    }
    Engine() = engine;
    return engine;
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

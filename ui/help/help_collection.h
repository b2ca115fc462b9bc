// Where the compiled help lives and what it holds. The collection (orrivane.qhc with its
// orrivane.qch) is looked for next to the program's binary, then at the path of the build that
// compiled it. When its folder cannot be written (an installed copy), it is copied once into the
// user's cache folder, because the help engine keeps its search index beside the collection.
#pragma once

#include <QString>
#include <QUrl>

class QHelpEngineCore;

namespace orv::ui::help {

// The collection file in use, or "" when none is found. Tests and the program may name another
// file with SetHelpCollectionFile (an empty name restores the search).
QString HelpCollectionFile();
void SetHelpCollectionFile(const QString& file);

// The engine for looking topics up, shared by the whole program; null when there is no usable
// collection. Created on first use.
QHelpEngineCore* LookupEngine();

// The address of the topic that answers a context number ("context.N" in the help project), or
// an empty address when no topic does or there is no collection.
QUrl TopicUrl(int contextId);
// The address of the contents' first topic, or an empty address.
QUrl HomeUrl();

// The topic's first paragraph, as rich text for a What's-This popup, or "" when there is none.
QString TopicSummary(int contextId);

}  // namespace orv::ui::help

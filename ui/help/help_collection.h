// Where the compiled help lives and what it holds. The collection (orrivane.qhc with its
// orrivane.qch) is looked for next to the program's binary, then in the installation's share
// folder named relative to the program, and, for a program run from its build folder, in that
// build's help folder. It is only ever read: the help engine records its search index in the
// collection and beside it, so it works on the user's own copy in the cache folder.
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

enum class CollectionState {
    Usable,
    Missing,  // no collection file was found
    Damaged,  // a collection was found, but its topics cannot be read
};
// Whether the help can be shown; looks the collection up on first use, as LookupEngine does.
CollectionState HelpCollectionState();

// The address of the topic that answers a context number ("context.N" in the help project), or
// an empty address when no topic does or there is no collection.
QUrl TopicUrl(int contextId);
// The address of the contents' first topic, or an empty address.
QUrl HomeUrl();

// The topic's first paragraph, as rich text for a What's-This popup, or "" when there is none.
QString TopicSummary(int contextId);

}  // namespace orv::ui::help

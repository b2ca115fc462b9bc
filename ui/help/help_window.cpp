/*
 * Builds the help window around a QHelpEngine of its own, opened on the given collection file. The
 * left side holds tabs for the contents, a filtered index and full-text search; the right side
 * holds a HelpBrowser under back, forward and home buttons. Every way of picking a topic ends in
 * showUrl, which sets the browser's source, and the browser then fetches qthelp pages through
 * loadResource. Each change of source retitles the window and selects the matching contents entry.
 */
#include "ui/help/help_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/help/help_collection.h"

namespace orv::ui::help {
namespace {
constexpr const char* kTitle = "Orrivane Help";
}

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {
    // The browser follows no link by itself: every click goes to the handler below.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = source().resolved(link);
        if (target.scheme() == QLatin1String("qthelp")) setSource(target);
    });
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Topic pages and their images come out of the engine's collection; any other scheme falls
    // back to QTextBrowser's own loading.
    if (name.scheme() == QLatin1String("qthelp")) return engine_.fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString& collectionFile, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(new QHelpEngine(collectionFile)) {
    setObjectName("frmHelp");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle);
    resize(900, 620);
    // Esc puts the help away as it does every other window the user opens from here.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    engine_->setReadOnly(true);
    // ok_ is true only when the collection opened and registers at least one documentation; search
    // indexing is scheduled only then.
    ok_ = engine_->setupData() && !engine_->registeredDocumentations().isEmpty();

    browser_ = new HelpBrowser(*engine_, this);
    browser_->setObjectName("helpBrowser");
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);

    // Contents, which choose the topic shown however it was opened. They are built in the
    // background, so the choice is made again once they are there. A title too long for the pane
    // is shown whole, the pane scrolling sideways to it.
    QHelpContentWidget* contents = engine_->contentWidget();
    contents_ = contents;
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showUrl);
    // The choice is made on every change of source and again when the contents model is built,
    // because a topic shown before then has no contents entry to select.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::chooseInContents);
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this,
            &HelpWindow::chooseInContents);
    contents->setTextElideMode(Qt::ElideNone);
    contents->header()->setStretchLastSection(false);
    contents->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    // Index, with a box that narrows it as the user types.
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* lookFor = new QLineEdit;
    auto* lookForLabel = new QLabel("&Look for:");
    lookForLabel->setBuddy(lookFor);
    QHelpIndexWidget* index = engine_->indexWidget();
    indexLayout->addWidget(lookForLabel);
    indexLayout->addWidget(lookFor);
    indexLayout->addWidget(index);
    connect(lookFor, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(lookFor, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { showUrl(document.url); });
    // Several topics can share one keyword; the first of them is opened, and an empty list opens
    // nothing.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty()) showUrl(documents.first().url);
            });

    // Full-text search over every topic.
    QHelpSearchEngine* search = engine_->searchEngine();
    searchPage_ = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage_);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget(), 1);
    // The query widget's search signal carries no query, so the text is read back out of the
    // widget before the search starts.
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showUrl);
    if (ok_) search->scheduleIndexDocumentation();
    // Each part is read by a name of its own (the tabs above them read as the page shown).
    contents->setAccessibleName("Table of contents");
    index->setAccessibleName("Index entries");
    if (auto* input = search->queryWidget()->findChild<QLineEdit*>()) input->setAccessibleName("Search for");
    search->resultWidget()->setAccessibleName("Search results");
    browser_->setAccessibleName("Topic");

    tabs_ = new QTabWidget;
    tabs_->addTab(contents, "&Contents");
    tabs_->addTab(indexPage, "&Index");
    tabs_->addTab(searchPage_, "&Search");

    // Back, forward and the start of the contents above the topic.
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* back = new QToolButton;
    auto* forward = new QToolButton;
    auto* home = new QToolButton;
    back->setText("< &Back");
    forward->setText("&Forward >");
    home->setText("&Home");
    // Both buttons start disabled on an empty history; the browser's backwardAvailable and
    // forwardAvailable signals switch them afterwards.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home, &QToolButton::clicked, this, [this] {
        // An empty address (no collection or no contents) leaves the current topic shown.
        const QUrl start = HomeUrl();
        if (start.isValid()) showUrl(start);
    });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(home);
    buttons->addStretch(1);
    rightLayout->addLayout(buttons);
    rightLayout->addWidget(browser_, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabs_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    // The starting widths of 330 and 570 fill the 900-pixel window; on a resize only the topic
    // side grows, through its stretch factor of 1.
    splitter->setSizes({330, 570});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    splitter_ = splitter;
}

HelpWindow::~HelpWindow() {
    // The engine's contents, index and search widgets use its models until they are gone.
    delete splitter_;
    delete engine_;
}

void HelpWindow::showUrl(const QUrl& url) {
    // An invalid address, such as an empty TopicUrl, is ignored, so the browser keeps its page.
    if (url.isValid()) browser_->setSource(url);
}

void HelpWindow::showTopic(const QUrl& url) {
    // The contents tab is brought forward before the topic is chosen in it; if the contents are
    // still being built, contentsCreated chooses the topic later.
    tabs_->setCurrentWidget(contents_);
    showUrl(url);
    chooseInContents();
}

void HelpWindow::chooseInContents() {
    // An address that has no entry, or contents that are not yet built, gives an invalid index,
    // and the current selection is left alone.
    const QModelIndex topic = contents_->indexOf(browser_->source());
    if (!topic.isValid()) return;
    contents_->setCurrentIndex(topic);
    contents_->scrollTo(topic);
}

void HelpWindow::showContentsPage() {
    tabs_->setCurrentIndex(0);
}

void HelpWindow::showSearchPage() {
    tabs_->setCurrentWidget(searchPage_);
    engine_->searchEngine()->queryWidget()->setFocus();
}

void HelpWindow::updateTitle() {
    // For example, a page titled "Galaxy radius" gives "Orrivane Help - Galaxy radius", and an
    // untitled page gives "Orrivane Help" alone.
    const QString topic = browser_->documentTitle();
    setWindowTitle(topic.isEmpty() ? QString(kTitle) : QString("%1 - %2").arg(kTitle, topic));
}

}  // namespace orv::ui::help

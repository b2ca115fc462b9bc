// The help window: the topics of the compiled help with their contents, index and full-text
// search beside a browser that shows one topic. It owns its help engine, so that the window can go
// with the dialog it was opened over without leaving the engine's widgets behind.
#pragma once

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpContentWidget;
class QHelpEngine;
class QTabWidget;

namespace orv::ui::help {

// Shows topics of the help engine, whose addresses use the qthelp scheme; links to other topics
// stay in the window, and links elsewhere are not followed.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine_;
};

class HelpWindow : public QWidget {
    Q_OBJECT

public:
    // Opens the collection file and, when it holds documentation, has it indexed for the search.
    explicit HelpWindow(const QString& collectionFile, QWidget* parent = nullptr);
    ~HelpWindow() override;

    void showUrl(const QUrl& url);
    // Opens a topic from outside (F1, What's This): the contents show, with the topic chosen.
    void showTopic(const QUrl& url);
    void showContentsPage();
    void showSearchPage();

    HelpBrowser& browser() const { return *browser_; }
    // The engine over the collection: its contents, index and search are built in the background.
    QHelpEngine& engine() const { return *engine_; }

private:
    void chooseInContents();
    void updateTitle();

    QHelpEngine* engine_;  // deleted after the widgets it made
    QWidget* splitter_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QHelpContentWidget* contents_ = nullptr;
    HelpBrowser* browser_ = nullptr;
    QWidget* searchPage_ = nullptr;
    bool ok_ = false;
};

}  // namespace orv::ui::help

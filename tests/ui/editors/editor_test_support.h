// What the editors' tests share: a session with factory set 0 in its tables, an in-memory
// properties window, a message host that records instead of showing, and the window images.
#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "settings/factory_galaxy_types.h"
#include "settings/message_box.h"
#include "shell/forms/form.h"
#include "tests/ui/support/event_waits.h"
#include "tests/ui/support/lit_pixels.h"
#include "tests/ui/support/ui_test_session.h"

namespace orv::ui::editors::testing {

class RecordingMessages : public settings::MessageBoxHost {
public:
    std::vector<std::string> texts;
    settings::MessageResult Show(std::string_view text, std::string_view title, settings::MessageIcon icon,
                                 settings::MessageButtons) override {
        EXPECT_EQ(title, "Orrivane");
        EXPECT_EQ(icon, settings::MessageIcon::Information);
        texts.emplace_back(text);
        return settings::MessageResult::Ok;
    }
};

struct EditorFixture {
    EditorFixture() {
        settings::LoadFactorySet(s->tables, s->factory, 0);
        props.galaxyName = "Test Galaxy";
        for (int i : {0, 1, 2, 9, 95}) props.galaxyTexts[i] = "50";
        // The universe page's star count, trail and hue wheel, which a preview reads.
        props.page.texts[0] = "5000";
        props.page.texts[2] = "1";
        props.page.texts[16] = "165";
        props.page.texts[17] = "210";
    }
    settings::GalaxyType& Record(int i) { return s->tables.GalaxyTypes[static_cast<std::size_t>(i)]; }

    std::unique_ptr<ui::testing::TestSession> s = std::make_unique<ui::testing::TestSession>();
    ui::testing::FakePropertiesView props;
    RecordingMessages messages;
};

// The user chooses the entry a drop-down list already shows, some time after the last change:
// the index stays, the list reports the choice.
inline void ChooseShownEntryAgain(QComboBox& list) {
    QCoreApplication::processEvents();
    emit list.activated(list.currentIndex());
}

// The pixels between the end of a left-aligned label's longest line and the next control to its
// right; negative when the text runs into it.
inline int GapAfterText(const QLabel& label, const QWidget& next) {
    const QFontMetrics metrics(label.font());
    int widest = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()));
    const int textRight = label.mapTo(label.window(), label.contentsRect().topLeft()).x() + widest;
    return next.mapTo(next.window(), QPoint(0, 0)).x() - textRight;
}

// The stars an editor's preview has drawn in its picture box.
inline int PreviewStars(const shell::forms::Form& form) {
    const auto* picture = dynamic_cast<const shell::FramebufferView*>(form.find("picPreview"));
    return picture ? ui::testing::LitPixels(*picture) : 0;
}

// With ORV_WRITE_WINDOW_IMAGES naming a folder, writes the window's image there.
inline void WriteWindowImage(QWidget& window, const char* name) {
    const QByteArray folder = qgetenv("ORV_WRITE_WINDOW_IMAGES");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromUtf8(folder));
    window.grab().save(QDir(QString::fromUtf8(folder)).filePath(QString::fromUtf8(name) + ".png"));
}

}  // namespace orv::ui::editors::testing

// Room for captions: inserted at a caption's right edge, it moves what stands right of it and
// widens what spans it, frames passing it on to what they hold.
#include "shell/forms/caption_room.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "qt_test_app.h"

namespace orv::shell::forms {
namespace {

using testing::WidgetTest;

class CaptionRoomTest : public WidgetTest {};

TEST_F(CaptionRoomTest, ACaptionTooWideGetsTheRoomAndWhatIsBesideItMoves) {
    QWidget column;
    column.resize(300, 200);
    auto* frame = new QGroupBox("Frame", &column);
    frame->setGeometry(10, 10, 280, 100);
    auto* label = new QLabel("A caption far too long for the room it was drawn in:", frame);
    label->setGeometry(10, 20, 100, 18);
    auto* box = new QLineEdit(frame);
    box->setGeometry(115, 20, 60, 20);
    auto* wide = new QLineEdit(frame);  // spans the caption's edge: it grows
    wide->setGeometry(10, 50, 200, 20);
    auto* short_ = new QLabel("Short:", frame);  // fits: untouched
    short_->setGeometry(10, 75, 90, 18);
    auto* below = new QCheckBox("A check box with a long caption as well", &column);
    below->setGeometry(10, 120, 120, 18);
    auto* other = new QLineEdit(&column);
    other->setGeometry(200, 120, 50, 20);

    const int labelNeed = CaptionWidth(*label, label->text());
    const int checkNeed = CaptionWidth(*below, below->text());
    ASSERT_GT(labelNeed, 100);
    const int grown = GiveCaptionsRoom(column);

    EXPECT_GE(label->width(), labelNeed);
    EXPECT_GE(below->width(), checkNeed);
    EXPECT_EQ(box->x() - (label->x() + label->width()), 115 - 110);  // the gap beside it is kept
    EXPECT_EQ(wide->width(), 200 + (label->width() - 100));
    EXPECT_EQ(short_->geometry(), QRect(10, 75, 90, 18));
    EXPECT_EQ(frame->width(), 280 + (label->width() - 100));
    EXPECT_EQ(column.width(), 300 + grown);
    EXPECT_GE(other->x(), below->x() + below->width());
}

// Captions a control shows in other states count as well.
TEST_F(CaptionRoomTest, OtherCaptionsOfAControlCount) {
    QWidget column;
    column.resize(200, 50);
    auto* label = new QLabel("Short:", &column);
    label->setGeometry(0, 0, 60, 18);
    const QString longer = "A longer caption of another state:";
    GiveCaptionsRoom(column, [&](const QWidget&) { return QStringList{longer}; });
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(longer));
}

}  // namespace
}  // namespace orv::shell::forms

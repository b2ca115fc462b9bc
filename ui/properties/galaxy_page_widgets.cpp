// Building the galaxy-type page and the copy frame from their twips rectangles.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "shell/forms/caption_room.h"
#include "shell/forms/field_controls.h"
#include "ui/help/help.h"
#include "ui/properties/galaxy_binding.h"
#include "ui/properties/galaxy_page.h"
#include "ui/properties/property_copy.h"

namespace orv::ui::properties {

namespace {

using shell::forms::ControlKind;
using shell::forms::Spinner;
using shell::forms::TextBox;

constexpr int kBoxHeight = 300;
constexpr int kListHeight = 315;
constexpr int kSpinnerWidth = 192;
constexpr int kLabelHeight = 240;

// Help topics of the controls whose topic does not change with the style, by this page's names.
constexpr help::HelpTopic kTopicTheme = help::kGalaxyTheme;
constexpr help::HelpTopic kTopicExtras = help::kGalaxyExtras;
constexpr help::HelpTopic kTopicStyle = help::kGalaxyStyle;
constexpr help::HelpTopic kTopicPlane = help::kGalaxyAxialPlane;
constexpr help::HelpTopic kTopicColorList = help::kGalaxyColorList;
constexpr help::HelpTopic kTopicColorMult = help::kGalaxyColorMultiplier;
constexpr help::HelpTopic kTopicPixHue = help::kGalaxyPixelHue;
constexpr help::HelpTopic kTopicBlend = help::kGalaxyBlend;
constexpr help::HelpTopic kTopicLevels = help::kGalaxyLevels;
constexpr help::HelpTopic kTopicTiltInc = help::kGalaxyTiltIncrement;
constexpr help::HelpTopic kTopicHueStart = help::kGalaxyHueStart;
constexpr help::HelpTopic kTopicHueInc = help::kGalaxyHueIncrement;
constexpr help::HelpTopic kTopicProfile = help::kGalaxyProfile;
constexpr help::HelpTopic kTopicStructure = help::kGalaxyStructure;
constexpr help::HelpTopic kTopicNebulaChecks = help::kGalaxyNebulaChecks;
constexpr help::HelpTopic kTopicNewStars = help::kGalaxyNewStars;
constexpr help::HelpTopic kTopicNovas = help::kGalaxyNovas;
constexpr help::HelpTopic kTopicPulsars = help::kGalaxyPulsars;
constexpr help::HelpTopic kTopicComets = help::kGalaxyComets;
constexpr help::HelpTopic kTopicCometHues = help::kGalaxyCometHues;
constexpr help::HelpTopic kTopicCopy = help::kGalaxyCopy;

void Topic(QWidget* widget, help::HelpTopic topic) {
    help::SetHelpContext(widget, topic);
    help::SetWhatsThisContext(widget, topic);
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Name (lo - hi):" with the bounds validation gives the box's field.
QString RangeCaption(std::string_view name, int index) {
    const auto bounds = BoxBounds(*FindGalaxyBox(index), 0);
    const auto number = [](double v) {
        return std::floor(v) == v ? QString::number(static_cast<long>(v)) : QString::number(v);
    };
    return QStringLiteral("%1 (%2 - %3):").arg(Q(name), number(bounds.lo), number(bounds.hi));
}

}  // namespace

QImage& PagePicture::image() {
    if (image_.size() != size()) {
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

void PagePicture::fill(QColor colour) {
    image().fill(colour);
    update();
}

void PagePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

void PagePicture::resizeEvent(QResizeEvent*) {
    image();
}

void GalaxyPage::place(QWidget& widget, int left, int top, int width, int height) const {
    shell::forms::PlaceTwips(widget, {left, top, width, height}, session_.shell.Twips());
}

TextBox* GalaxyPage::addBox(QWidget& container, int index, int left, int top, int width) {
    auto* box = form_.create<TextBox>("txtGalaxy", index, &container);
    place(*box, left, top, width, kBoxHeight);
    return box;
}

Spinner* GalaxyPage::addSpinner(QWidget& container, int index, int left, int top) {
    auto* spin = form_.create<Spinner>("spnGalaxy", index, &container);
    place(*spin, left, top, kSpinnerWidth, kBoxHeight);
    return spin;
}

QLabel* GalaxyPage::addLabel(QWidget& container, int index, int left, int top, int width,
                             const QString& caption, int buddy) {
    auto* label = form_.create<QLabel>("lblGalaxy", index, &container);
    label->setText(caption);
    place(*label, left, top + 45, width, kLabelHeight);
    if (auto* named = box(buddy >= 0 ? buddy : index)) label->setBuddy(named);
    return label;
}

void GalaxyPage::build(QWidget* parent) {
    page_ = form_.create<QGroupBox>("fraAni", 0, parent);
    page_->setTitle(QStringLiteral("Galaxy Properties"));
    place(*page_, 4080, 60, 4800, 6492);
    buildThemeAndColour();
    for (int i = 0; i < 3; ++i) {
        auto* frame = form_.create<QGroupBox>("fraGalProp", i, page_);
        frame->setTitle(QStringLiteral("Extras:"));
        // The frames lie on one rectangle; the chosen one is raised and must hide the others.
        frame->setAutoFillBackground(true);
        place(*frame, 120, 2010, 4572, 4410);
        extrasFrames_[static_cast<std::size_t>(i)] = frame;
    }
    buildShapeFrame(*extrasFrames_[0]);
    buildEventsFrame(*extrasFrames_[1]);
    buildCometFrame(*extrasFrames_[2]);

    nameRowBoxes();
    extras_ = form_.create<QComboBox>("cboGalaxExtras", -1, page_);
    for (auto name : kGalaxyExtrasNames) extras_->addItem(Q(name));
    extras_->setAccessibleName(QStringLiteral("Extras"));  // read by its name, the page it shows as its value
    // A frame without a name of its own is read with the caption of the frame around it.
    for (auto* frame : page_->findChildren<QGroupBox*>()) frame->setAccessibleName(frame->title());
    for (std::size_t i = 0; i < extrasFrames_.size(); ++i)
        extrasFrames_[i]->setAccessibleName(Q(kGalaxyExtrasNames[i]));
    place(*extras_, 840, 1935, 3852, kListHeight);
    Topic(extras_, kTopicExtras);
    buildCopyFrame(parent);
    // The page and the copy frame draw in the window's font; a caption that a wider face than the
    // design's does not fit, in any of the captions the styles and copied properties give it, gets
    // its room from the layout.
    const auto others = [this](const QWidget& caption) { return otherCaptions(caption); };
    shell::forms::GiveCaptionsRoom(*page_, others);
    shell::forms::GiveCaptionsRoom(*copyFrame_, others);
}

QStringList GalaxyPage::otherCaptions(const QWidget& caption) const {
    QStringList texts;
    const shell::forms::Control* control = form_.entry(&caption);
    if (!control) return texts;
    if (control->name == "lblGalaxy" || control->name == "lblOtherColorCycles") {
        for (int style = 0; style < 10; ++style) {
            const StyleLayout layout = GalaxyStyleLayout(style);
            if (control->name == "lblOtherColorCycles")
                texts << QString::fromStdString(layout.otherColorCaption);
            else if (const auto it = layout.captions.find(control->index); it != layout.captions.end())
                texts << QString::fromStdString(it->second);
        }
    } else if (control->name == "lblPropCopy") {
        for (const auto& row : kPropertyCopyTable) texts << Q(row.label);
    }
    return texts;
}

void GalaxyPage::buildThemeAndColour() {
    auto* themeLabel = form_.create<QLabel>("lblGalTheme", -1, page_);
    themeLabel->setText(QStringLiteral("Theme:"));
    place(*themeLabel, 120, 300, 672, kLabelHeight);
    theme_ = form_.create<QComboBox>("cboGalTheme", -1, page_);
    theme_->addItem(QStringLiteral("< NONE >"));
    for (const auto& name : session_.shell.Factory.FactoryGalaxyNames[0]) theme_->addItem(Q(name));
    place(*theme_, 840, 240, 3840, 288);
    themeLabel->setBuddy(theme_);
    Topic(theme_, kTopicTheme);
    help::SetWhatsThisContext(themeLabel, kTopicTheme);

    auto* colour = form_.create<QGroupBox>("fraGalaxyColor", -1, page_);
    colour->setTitle(QStringLiteral("Star Hue Computation Type / Multiplier (1 - 30000)"));
    place(*colour, 120, 600, 4572, 1275);
    // The label lies under the list and shows only while the list is hidden.
    otherColor_ = form_.create<QLabel>("lblOtherColorCycles", -1, colour);
    place(*otherColor_, 120, 285, 3400, kLabelHeight);
    color_ = form_.create<QComboBox>("cboGalColor", -1, colour);
    for (auto name : kGalaxyColorNames) color_->addItem(Q(name));
    color_->setCurrentIndex(-1);
    color_->setAccessibleName(QStringLiteral("Star Hue Computation Type"));
    place(*color_, 120, 240, 3360, kListHeight);
    Topic(color_, kTopicColorList);
    help::SetWhatsThisContext(otherColor_, kTopicColorList);
    Topic(addBox(*colour, 7, 3600, 240, 660), kTopicColorMult);
    addSpinner(*colour, 7, 4260, 240);
    otherColor_->setBuddy(box(7));

    const std::array<QString, 5> pixNames{"Red", "Green", "Blue", "Base", "Blend"};
    struct PixPlace {
        int box, spinner, swatch, top;
    };
    constexpr std::array<PixPlace, 5> places{{{1800, 2220, 2400, 570},
                                              {2700, 3120, 3300, 570},
                                              {3600, 4020, 4200, 570},
                                              {2700, 3120, 3300, 900},
                                              {3600, 4020, 0, 900}}};
    for (int i = 0; i < 5; ++i) {
        const PixPlace& p = places[static_cast<std::size_t>(i)];
        auto* pix = form_.create<TextBox>("txtPixHue", i, colour);
        place(*pix, p.box, p.top, 420, kBoxHeight);
        Topic(pix, i < 4 ? kTopicPixHue : kTopicBlend);
        auto* spin = form_.create<Spinner>("spnPixHue", i, colour);
        place(*spin, p.spinner, p.top, kSpinnerWidth, kBoxHeight);
        if (i < 4) {
            auto* swatch = new PagePicture(colour);
            swatch->setAccessibleName(QStringLiteral("%1 colour").arg(pixNames[static_cast<std::size_t>(i)]));
            form_.add("picPixHue", i, swatch, ControlKind::PictureBox);
            place(*swatch, p.swatch, p.top, 276, kBoxHeight);
            pixSwatches_[static_cast<std::size_t>(i)] = swatch;
        }
    }
    auto* rgb = form_.create<QLabel>("lblPColor", -1, colour);
    rgb->setText(QStringLiteral("Red, Grn, Blu (0 - 100):"));
    place(*rgb, 120, 615, 1680, kLabelHeight);
    rgb->setBuddy(pixBox(0));
    for (int i = 0; i < 5; ++i) {
        pixBox(i)->setAccessibleName(pixNames[static_cast<std::size_t>(i)]);
        pixSpinner(i)->setName(pixNames[static_cast<std::size_t>(i)]);
    }
    auto* base = form_.create<QLabel>("lblBaseSaturation", -1, colour);
    base->setText(QStringLiteral("Base (0 - 100), Blend (1 - 60):"));
    place(*base, 120, 945, 2520, kLabelHeight);
    base->setBuddy(pixBox(3));
    help::SetWhatsThisContext(rgb, kTopicPixHue);
    help::SetWhatsThisContext(base, kTopicPixHue);
}

void GalaxyPage::buildShapeFrame(QWidget& frame) {
    auto* styleLabel = form_.create<QLabel>("lblGalStyle", -1, &frame);
    styleLabel->setText(QStringLiteral("Style:"));
    place(*styleLabel, 120, 285, 600, kLabelHeight);
    style_ = form_.create<QComboBox>("cboGalStyle", -1, &frame);
    for (auto name : kGalaxyStyleNames) style_->addItem(Q(name));
    style_->setCurrentIndex(-1);
    place(*style_, 720, 240, 3760, kListHeight);
    styleLabel->setBuddy(style_);
    Topic(style_, kTopicStyle);
    help::SetWhatsThisContext(styleLabel, kTopicStyle);

    // Rows A to D: two boxes with spinners, or a box and the plane list.
    struct PairRow {
        int label, top, left, right;
    };
    for (const PairRow& row :
         {PairRow{0, 600, 0, 1}, PairRow{1, 930, 2, -1}, PairRow{2, 1260, 3, 4}, PairRow{3, 1590, 5, 6}}) {
        addBox(frame, row.left, 2640, row.top, 660);
        addSpinner(frame, row.left, 3300, row.top);
        if (row.right >= 0) {
            addBox(frame, row.right, 3600, row.top, 660);
            addSpinner(frame, row.right, 4260, row.top);
        }
        addLabel(frame, row.label, 120, row.top, 2500, {}, row.left);
    }
    plane_ = form_.create<QComboBox>("cboGalPlane", -1, &frame);
    for (auto name : kGalaxyPlaneNames) plane_->addItem(Q(name));
    place(*plane_, 3600, 930, 890, kListHeight);
    plane_->setAccessibleName(QStringLiteral("Axial Plane"));
    Topic(plane_, kTopicPlane);

    // Row E: the levels box and its editor button (standard), or the force box (quasar, graviton).
    Topic(addBox(frame, 9, 2880, 1980, 420), kTopicLevels);
    levels_ = form_.create<QPushButton>("cmdGalLevels", -1, &frame);
    levels_->setText(QStringLiteral("..."));
    levels_->setAccessibleName(QStringLiteral("Edit Levels"));
    place(*levels_, 3300, 1980, 390, kBoxHeight);
    Topic(levels_, kTopicLevels);
    addBox(frame, 8, 3060, 1980, 660);
    for (int i = 0; i < 5; ++i) addBox(frame, 90 + i, 3780, 1980 + 330 * i, 672);
    // Row E shares its line with the levels box; rows F to I reach to their box.
    for (int i = 0; i < 5; ++i) addLabel(frame, 90 + i, 120, 1980 + 330 * i, i == 0 ? 2700 : 3600, {});
    form_.get<QLabel>("lblGalaxy", 94)
        ->setText(QStringLiteral("Tilt Angle Increment in Degrees (0.0 - 360.0):"));
    Topic(box(94), kTopicTiltInc);
    help::SetWhatsThisContext(form_.get<QLabel>("lblGalaxy", 94), kTopicTiltInc);

    // Row J: hue-wheel start with its swatch, and the increment.
    Topic(addBox(frame, 95, 2340, 3630, 456), kTopicHueStart);
    addSpinner(frame, 95, 2820, 3630);
    Topic(addBox(frame, 96, 3060, 3630, 612), kTopicHueInc);
    addLabel(frame, 95, 120, 3630, 2200, QStringLiteral("Hue Wheel, Incr. (0 - 359):"));
    hueSwatch_ = new PagePicture(&frame);
    hueSwatch_->setAccessibleName(QStringLiteral("Hue wheel start colour"));
    form_.add("picGalHue", -1, hueSwatch_, ControlKind::PictureBox);
    place(*hueSwatch_, 3780, 3630, 672, kBoxHeight);
    help::SetWhatsThisContext(form_.get<QLabel>("lblGalaxy", 95), kTopicHueStart);

    // Row K: the profile, the structure editor button or the two nebula check boxes.
    profile_ = form_.create<QComboBox>("cboGalProfile", -1, &frame);
    for (auto name : kGalaxyProfileNames) profile_->addItem(Q(name));
    profile_->setCurrentIndex(-1);
    place(*profile_, 1320, 3990, 2352, kListHeight);
    Topic(profile_, kTopicProfile);
    auto* profileLabel = form_.create<QLabel>("lblGalaxy", 96, &frame);
    profileLabel->setText(QStringLiteral("Galaxy Profile:"));
    place(*profileLabel, 120, 4035, 1140, kLabelHeight);
    profileLabel->setBuddy(profile_);
    help::SetWhatsThisContext(profileLabel, kTopicProfile);
    profileCurve_ = new PagePicture(&frame);
    profileCurve_->setAccessibleName(QStringLiteral("Galaxy profile curve"));
    form_.add("picGalProfile", -1, profileCurve_, ControlKind::PictureBox);
    place(*profileCurve_, 3780, 3990, 672, kListHeight);
    structure_ = form_.create<QPushButton>("cmdIFS_Chem", -1, &frame);
    place(*structure_, 120, 3990, 4335, kListHeight);
    Topic(structure_, kTopicStructure);
    closed_ = form_.create<QCheckBox>("chkCP_Closed", -1, &frame);
    closed_->setText(QStringLiteral("Control Point Loop is Closed?"));
    place(*closed_, 90, 4020, 2700, kLabelHeight);
    advHues_ = form_.create<QCheckBox>("chkCP_AdvHW", -1, &frame);
    advHues_->setText(QStringLiteral("Adv. Hues?"));
    place(*advHues_, 3060, 4020, 1380, kLabelHeight);
    Topic(closed_, kTopicNebulaChecks);
    Topic(advHues_, kTopicNebulaChecks);
}

void GalaxyPage::buildEventsFrame(QWidget& frame) {
    struct EventRow {
        int box;
        std::string_view name;
        help::HelpTopic topic;
    };
    constexpr std::array<EventRow, 12> rows{{
        {10, "New Star Frequency", kTopicNewStars},
        {11, "New Star Frames", kTopicNewStars},
        {12, "New Star Extension Multiplier", kTopicNewStars},
        {20, "Nova Star Frequency", kTopicNovas},
        {21, "Nova Star Frames", kTopicNovas},
        {22, "Nova Star Extension Multiplier", kTopicNovas},
        {30, "Pulsar Star Frequency", kTopicPulsars},
        {31, "Pulsar Star Z-Depth", kTopicPulsars},
        {32, "Pulsar Star Cycles", kTopicPulsars},
        {33, "Pulsar Star Frames per Cycle", kTopicPulsars},
        {34, "Pulsar Star Radius Start", kTopicPulsars},
        {35, "Pulsar Star Radius End", kTopicPulsars},
    }};
    int top = 270;
    for (const EventRow& row : rows) {
        Topic(addBox(frame, row.box, 3780, top, 672), row.topic);
        help::SetWhatsThisContext(addLabel(frame, row.box, 120, top, 3600, RangeCaption(row.name, row.box)),
                                  row.topic);
        top += 315;
    }
    auto* shapeLabel = form_.create<QLabel>("lblPulsarShape", -1, &frame);
    shapeLabel->setText(QStringLiteral("Pulsar Star General Shape:"));
    place(*shapeLabel, 120, top + 45, 2000, kLabelHeight);
    pulsar_ = form_.create<QComboBox>("cboPulsarShape", -1, &frame);
    for (auto name : kPulsarShapeNames) pulsar_->addItem(Q(name));
    pulsar_->setCurrentIndex(-1);
    place(*pulsar_, 2880, top, 1572, kListHeight);
    shapeLabel->setBuddy(pulsar_);
    Topic(pulsar_, kTopicPulsars);
}

void GalaxyPage::buildCometFrame(QWidget& frame) {
    constexpr std::array<std::pair<int, std::string_view>, 7> rows{{{40, "Comet Frequency"},
                                                                    {41, "Comet Stars"},
                                                                    {42, "Comet Orbital Speed"},
                                                                    {43, "Comet Emit Speed"},
                                                                    {44, "Comet Solar Wind"},
                                                                    {45, "Comet Persistence"},
                                                                    {46, "Comet Star Persistence"}}};
    int top = 300;
    for (const auto& [index, name] : rows) {
        Topic(addBox(frame, index, 3780, top, 672), kTopicComets);
        help::SetWhatsThisContext(addLabel(frame, index, 120, top, 3600, RangeCaption(name, index)),
                                  kTopicComets);
        top += 345;
    }
    auto* hues = form_.create<QGroupBox>("fraCometColor", -1, &frame);
    hues->setTitle(QStringLiteral("Comet and Nova Hue Wheel"));
    place(*hues, 120, 2820, 4332, 1440);
    Topic(addBox(*hues, 47, 2340, 300, 456), kTopicCometHues);
    addSpinner(*hues, 47, 2796, 300);
    Topic(addBox(*hues, 48, 3300, 300, 456), kTopicCometHues);
    addSpinner(*hues, 48, 3756, 300);
    help::SetWhatsThisContext(
        addLabel(*hues, 47, 120, 300, 2160, QStringLiteral("Hue Start, End (0 - 999):")), kTopicCometHues);
    cometBar_ = new PagePicture(hues);
    cometBar_->setAccessibleName(QStringLiteral("Comet and nova hue bar"));
    form_.add("picColNova", -1, cometBar_, ControlKind::PictureBox);
    place(*cometBar_, 120, 690, 4092, 240);
    Topic(addBox(*hues, 49, 3300, 1020, 648), kTopicCometHues);
    help::SetWhatsThisContext(addLabel(*hues, 49, 120, 1020, 3000, RangeCaption("Hue Wheel Increment", 49)),
                              kTopicCometHues);
}

void GalaxyPage::buildCopyFrame(QWidget* parent) {
    copyFrame_ = form_.create<QGroupBox>("fraPropCopy", -1, parent);
    copyFrame_->setTitle(QStringLiteral("Copy Galaxy Props to All Types"));
    place(*copyFrame_, 60, 1380, 3945, 980);
    help::SetHelpContext(copyFrame_, kTopicCopy);
    auto* pick = form_.create<QLabel>("lblPropCopyPick", -1, copyFrame_);
    pick->setText(QStringLiteral("Props:"));
    place(*pick, 120, 300, 660, kLabelHeight);
    copyList_ = form_.create<QComboBox>("cboPropCopyList", -1, copyFrame_);
    for (const auto& row : kPropertyCopyTable) copyList_->addItem(Q(row.text));
    copyList_->setCurrentIndex(-1);
    place(*copyList_, 720, 240, 3120, kListHeight);
    pick->setBuddy(copyList_);
    copyLabel_ = form_.create<QLabel>("lblPropCopy", -1, copyFrame_);
    copyLabel_->setText(QStringLiteral("Value:"));
    place(*copyLabel_, 120, 612, 1920, kLabelHeight);
    copyBox_ = form_.create<TextBox>("txtPropCopy", -1, copyFrame_);
    copyBox_->setMaxLength(8);
    place(*copyBox_, 1920, 600, 1140, kBoxHeight);
    copyLabel_->setBuddy(copyBox_);
    copyValues_ = form_.create<QComboBox>("cboPropCopy", -1, copyFrame_);
    place(*copyValues_, 120, 600, 2895, kListHeight);
    copyValues_->hide();
    copyCheck_ = form_.create<QCheckBox>("chkPropCopy", -1, copyFrame_);
    place(*copyCheck_, 96, 630, 2955, kLabelHeight);
    copyCheck_->hide();
    auto* copy = form_.create<QPushButton>("cmdPropCopy", -1, copyFrame_);
    copy->setText(QStringLiteral("Copy"));
    place(*copy, 3180, 600, 645, kBoxHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{pick, copyList_, copyLabel_, copyBox_, copyValues_,
                                                      copyCheck_, copy})
        help::SetWhatsThisContext(w, kTopicCopy);
    QObject::connect(copy, &QPushButton::clicked, this, [this] { copyProperty(); });
}

}  // namespace orv::ui::properties

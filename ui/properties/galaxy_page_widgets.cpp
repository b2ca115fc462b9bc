// Building the galaxy-type page and the copy frame from their twips rectangles.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "settings/galaxy_type_fields.h"
#include "shell/forms/caption_room.h"
#include "shell/forms/field_controls.h"
#include "ui/help/help.h"
#include "ui/properties/galaxy_binding.h"
#include "ui/properties/galaxy_page.h"
#include "ui/properties/property_copy.h"
#include "ui/properties/props_layout.h"

namespace orv::ui::properties {

namespace {

using shell::forms::ControlKind;
using shell::forms::Spinner;
using shell::forms::TextBox;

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
// kTopicCopy covers the whole copy frame: the frame gets it as its help context, and each control
// inside it gets it as What's-This.
constexpr help::HelpTopic kTopicCopy = help::kGalaxyCopy;

// Gives a control the same topic for F1 help and for What's-This. Captions that only explain a
// control get SetWhatsThisContext alone, as the build functions below do.
void Topic(QWidget* widget, help::HelpTopic topic) {
    help::SetHelpContext(widget, topic);
    help::SetWhatsThisContext(widget, topic);
}

// Converts by pointer and length rather than up to a terminating zero, so a view into the middle
// of a longer string converts only its own characters.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A caption with the ranges of the fields it names (settings::FillFieldRanges).
QString Ranged(std::string_view caption) {
    return Q(settings::FillFieldRanges(caption));
}

// "Name (lo - hi):" with the range of the box's field.
QString RangeCaption(std::string_view name, int index) {
    // Builds the placeholder from the box's field name and lets Ranged fill it: for box 41 it
    // hands over "Comet Stars ({field name of box 41}):". The lookup's result is dereferenced at
    // once, so index must be a box FindGalaxyBox knows.
    return Ranged(std::string(name) + " ({" + std::string(FindGalaxyBox(index)->name) + "}):");
}

}  // namespace

// Rebuilds the backing image, white, whenever its size differs from the widget's. A resize
// therefore drops whatever was filled before, and the owner must fill it again. The size is raised
// to at least 1 by 1 so the image is never null.
QImage& PagePicture::image() {
    if (image_.size() != size()) {
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

// Goes through image() so the fill lands on an image of the current size, then schedules a
// repaint.
void PagePicture::fill(QColor colour) {
    image().fill(colour);
    update();
}

void PagePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

// Called only for its side effect: the image follows the new size before the next paint or fill.
void PagePicture::resizeEvent(QResizeEvent*) {
    image();
}

// Takes the rectangle from kPropsLayout by the widget's entry in form_, so the widget must be
// registered there first. Every one-argument call here creates or adds the widget through form_
// before placing it. Twips become pixels by the shell's scale.
void GalaxyPage::place(QWidget& widget) const {
    shell::forms::PlaceFromLayout(form_, widget, kPropsLayout, session_.shell.Twips());
}

// For rectangles worked out in code, such as the event and comet rows, rather than read from the
// design.
void GalaxyPage::place(QWidget& widget, const TwipsRect& rect) const {
    shell::forms::PlaceTwips(widget, rect, session_.shell.Twips());
}

TextBox* GalaxyPage::addBox(QWidget& container, int index) {
    return addBox(container, index, PropsDesign("txtGalaxy", index));
}

TextBox* GalaxyPage::addBox(QWidget& container, int index, const TwipsRect& rect) {
    auto* box = form_.create<TextBox>("txtGalaxy", index, &container);
    place(*box, rect);
    return box;
}

// Spinners always sit on their design rectangle; only boxes and labels have a computed variant.
Spinner* GalaxyPage::addSpinner(QWidget& container, int index) {
    auto* spin = form_.create<Spinner>("spnGalaxy", index, &container);
    place(*spin);
    return spin;
}

QLabel* GalaxyPage::addLabel(QWidget& container, int index, const QString& caption, int buddy) {
    return addLabel(container, index, PropsDesign("lblGalaxy", index), caption, buddy);
}

// The buddy defaults to the box of the label's own index, so label 95 buddies box 95. That box
// must already exist: when box() finds none, the label is left without a buddy. Rows whose label
// index differs from their box pass the box, such as label 1 with box 2.
QLabel* GalaxyPage::addLabel(QWidget& container, int index, const TwipsRect& rect, const QString& caption,
                             int buddy) {
    auto* label = form_.create<QLabel>("lblGalaxy", index, &container);
    label->setText(caption);
    place(*label, rect);
    if (auto* named = box(buddy >= 0 ? buddy : index)) label->setBuddy(named);
    return label;
}

// The order is fixed. The colour frame and the extras frames come first, then the extras list,
// then the accessible names once every group box exists. Caption room comes last, when every
// caption it weighs is in place.
void GalaxyPage::build(QWidget* parent) {
    page_ = form_.create<QGroupBox>("fraAni", 0, parent);
    page_->setTitle(QStringLiteral("Galaxy Properties"));
    place(*page_);
    buildThemeAndColour();
    for (int i = 0; i < 3; ++i) {
        auto* frame = form_.create<QGroupBox>("fraGalProp", i, page_);
        frame->setTitle(QStringLiteral("Extras:"));
        // The frames lie on one rectangle; the chosen one is raised and must hide the others.
        frame->setAutoFillBackground(true);
        place(*frame);
        extrasFrames_[static_cast<std::size_t>(i)] = frame;
    }
    // Frame i gets the controls for entry i of the extras list and later takes that entry as its
    // accessible name.
    buildShapeFrame(*extrasFrames_[0]);
    buildEventsFrame(*extrasFrames_[1]);
    buildCometFrame(*extrasFrames_[2]);

    nameRowBoxes();
    extras_ = form_.create<QComboBox>("cboGalaxExtras", -1, page_);
    for (auto name : kGalaxyExtrasNames) extras_->addItem(Q(name));
    extras_->setAccessibleName(QStringLiteral("Extras"));  // read by its name, the page it shows as its value
    // A frame without a name of its own is read with the caption of the frame around it.
    for (auto* frame : page_->findChildren<QGroupBox*>()) frame->setAccessibleName(frame->title());
    // Runs after the loop above: the three extras frames all carry the title "Extras:", so their
    // names are replaced with the list entry each one stands for.
    for (std::size_t i = 0; i < extrasFrames_.size(); ++i)
        extrasFrames_[i]->setAccessibleName(Q(kGalaxyExtrasNames[i]));
    place(*extras_);
    Topic(extras_, kTopicExtras);
    // The copy frame is a child of parent, not of the page, so the window can place it apart from
    // the page.
    buildCopyFrame(parent);
    // The page and the copy frame draw in the window's font; a caption that a wider face than the
    // design's does not fit, in any of the captions the styles and copied properties give it, gets
    // its room from the layout.
    const auto others = [this](const QWidget& caption) { return otherCaptions(caption); };
    // Both calls come after buildCopyFrame, so the copy frame's labels exist when their captions
    // are measured.
    shell::forms::GiveCaptionsRoom(*page_, others);
    shell::forms::GiveCaptionsRoom(*copyFrame_, others);
}

// Collects the captions a label can take. For lblGalaxy(n) it takes the caption each style gives
// index n; a style with none adds nothing. For lblOtherColorCycles it takes each style's
// otherColorCaption, and for lblPropCopy the label of every copy-table row. Any other control, or
// a widget form_ does not know, gets an empty list.
QStringList GalaxyPage::otherCaptions(const QWidget& caption) const {
    QStringList texts;
    const shell::forms::Control* control = form_.entry(&caption);
    if (!control) return texts;
    if (control->name == "lblGalaxy" || control->name == "lblOtherColorCycles") {
        // Ten is the style count. GalaxyStyleLayout takes an out-of-range style as the nearer end,
        // so a larger count would only repeat style 9.
        for (int style = 0; style < 10; ++style) {
            const StyleLayout layout = GalaxyStyleLayout(style);
            if (control->name == "lblOtherColorCycles")
                texts << QString::fromStdString(layout.otherColorCaption);
            else if (const auto it = layout.captions.find(control->index); it != layout.captions.end())
                texts << QString::fromStdString(it->second);
        }
    } else if (control->name == "lblPropCopy") {
        for (const auto& row : kPropertyCopyTable) texts << QString::fromStdString(CopyLabel(row));
    }
    return texts;
}

void GalaxyPage::buildThemeAndColour() {
    auto* themeLabel = form_.create<QLabel>("lblGalTheme", -1, page_);
    themeLabel->setText(QStringLiteral("Theme:"));
    place(*themeLabel);
    theme_ = form_.create<QComboBox>("cboGalTheme", -1, page_);
    theme_->addItem(QStringLiteral("< NONE >"));
    // Entry 0 is the "< NONE >" choice, so set-0 factory name k lands at list position k + 1.
    for (const auto& name : session_.shell.Factory.FactoryGalaxyNames[0]) theme_->addItem(Q(name));
    place(*theme_);
    themeLabel->setBuddy(theme_);
    Topic(theme_, kTopicTheme);
    help::SetWhatsThisContext(themeLabel, kTopicTheme);

    auto* colour = form_.create<QGroupBox>("fraGalaxyColor", -1, page_);
    // The title has always given 1 as the multiplier's least value, though the box takes 0.
    colour->setTitle(Ranged("Star Hue Computation Type / Multiplier (1 - {ColorMult.hi})"));
    place(*colour);
    // The label lies under the list and shows only while the list is hidden.
    otherColor_ = form_.create<QLabel>("lblOtherColorCycles", -1, colour);
    place(*otherColor_);
    color_ = form_.create<QComboBox>("cboGalColor", -1, colour);
    for (auto name : kGalaxyColorNames) color_->addItem(Q(name));
    // No computation is selected until a record is shown; the style, profile, pulsar and copy
    // lists below start the same way.
    color_->setCurrentIndex(-1);
    color_->setAccessibleName(QStringLiteral("Star Hue Computation Type"));
    place(*color_);
    Topic(color_, kTopicColorList);
    help::SetWhatsThisContext(otherColor_, kTopicColorList);
    // Box 7 and spinner 7 hold the multiplier named in the frame's title. The caption label that
    // stands in place of the list buddies box 7.
    Topic(addBox(*colour, 7), kTopicColorMult);
    addSpinner(*colour, 7);
    otherColor_->setBuddy(box(7));

    const std::array<QString, 5> pixNames{"Red", "Green", "Blue", "Base", "Blend"};
    // Indexes 0 to 3 (red, green, blue, base) get a swatch and the hue topic. Index 4, the blend
    // weight, gets the blend topic and no swatch, so pixSwatches_ holds four pictures.
    for (int i = 0; i < 5; ++i) {
        auto* pix = form_.create<TextBox>("txtPixHue", i, colour);
        place(*pix);
        Topic(pix, i < 4 ? kTopicPixHue : kTopicBlend);
        auto* spin = form_.create<Spinner>("spnPixHue", i, colour);
        place(*spin);
        if (i < 4) {
            auto* swatch = new PagePicture(colour);
            swatch->setAccessibleName(QStringLiteral("%1 colour").arg(pixNames[static_cast<std::size_t>(i)]));
            form_.add("picPixHue", i, swatch, ControlKind::PictureBox);
            place(*swatch);
            pixSwatches_[static_cast<std::size_t>(i)] = swatch;
        }
    }
    auto* rgb = form_.create<QLabel>("lblPColor", -1, colour);
    rgb->setText(Ranged("Red, Grn, Blu ({HueRed}):"));
    place(*rgb);
    rgb->setBuddy(pixBox(0));
    // pixBox and pixSpinner are read only after the loop above has created all five pairs.
    for (int i = 0; i < 5; ++i) {
        pixBox(i)->setAccessibleName(pixNames[static_cast<std::size_t>(i)]);
        pixSpinner(i)->setName(pixNames[static_cast<std::size_t>(i)]);
    }
    auto* base = form_.create<QLabel>("lblBaseSaturation", -1, colour);
    base->setText(Ranged("Base ({HueBase}), Blend ({HueBlend}):"));
    place(*base);
    // The base and blend caption buddies box 3, the first value it names.
    base->setBuddy(pixBox(3));
    help::SetWhatsThisContext(rgb, kTopicPixHue);
    help::SetWhatsThisContext(base, kTopicPixHue);
}

void GalaxyPage::buildShapeFrame(QWidget& frame) {
    auto* styleLabel = form_.create<QLabel>("lblGalStyle", -1, &frame);
    styleLabel->setText(QStringLiteral("Style:"));
    place(*styleLabel);
    style_ = form_.create<QComboBox>("cboGalStyle", -1, &frame);
    for (auto name : kGalaxyStyleNames) style_->addItem(Q(name));
    style_->setCurrentIndex(-1);
    place(*style_);
    styleLabel->setBuddy(style_);
    Topic(style_, kTopicStyle);
    help::SetWhatsThisContext(styleLabel, kTopicStyle);

    // Rows A to D: two boxes with spinners, or a box and the plane list.
    struct PairRow {
        int label, left, right;
    };
    // Each entry is {label, left box, right box}. Row B has no right box (-1), and the plane list
    // takes its place. The label buddies the row's left box, so label 1 goes to box 2 and label 3
    // to box 5. Captions stay empty here; a style layout supplies them.
    for (const PairRow& row : {PairRow{0, 0, 1}, PairRow{1, 2, -1}, PairRow{2, 3, 4}, PairRow{3, 5, 6}}) {
        addBox(frame, row.left);
        addSpinner(frame, row.left);
        if (row.right >= 0) {
            addBox(frame, row.right);
            addSpinner(frame, row.right);
        }
        addLabel(frame, row.label, QString(), row.left);
    }
    plane_ = form_.create<QComboBox>("cboGalPlane", -1, &frame);
    for (auto name : kGalaxyPlaneNames) plane_->addItem(Q(name));
    place(*plane_);
    plane_->setAccessibleName(QStringLiteral("Axial Plane"));
    Topic(plane_, kTopicPlane);

    // Row E: the levels box and its editor button (standard), or the force box (quasar, graviton).
    Topic(addBox(frame, 9), kTopicLevels);
    levels_ = form_.create<QPushButton>("cmdGalLevels", -1, &frame);
    levels_->setText(QStringLiteral("..."));
    levels_->setAccessibleName(QStringLiteral("Edit Levels"));
    place(*levels_);
    Topic(levels_, kTopicLevels);
    addBox(frame, 8);
    for (int i = 0; i < 5; ++i) addBox(frame, 90 + i);
    // Row E shares its line with the levels box; rows F to I reach to their box.
    for (int i = 0; i < 5; ++i) addLabel(frame, 90 + i, QString());
    // Only label 94 gets a fixed caption; labels 90 to 93 start empty. get() fetches the label the
    // loop just made, so this line must stay after it.
    form_.get<QLabel>("lblGalaxy", 94)->setText(Ranged("Tilt Angle Increment in Degrees ({AngleTInc:1}):"));
    Topic(box(94), kTopicTiltInc);
    help::SetWhatsThisContext(form_.get<QLabel>("lblGalaxy", 94), kTopicTiltInc);

    // Row J: hue-wheel start with its swatch, and the increment.
    Topic(addBox(frame, 95), kTopicHueStart);
    addSpinner(frame, 95);
    // Box 96 has no spinner. The row's one label, 95, names both boxes and buddies box 95.
    Topic(addBox(frame, 96), kTopicHueInc);
    addLabel(frame, 95, Ranged("Hue Wheel, Incr. ({HueStart}):"));
    hueSwatch_ = new PagePicture(&frame);
    hueSwatch_->setAccessibleName(QStringLiteral("Hue wheel start colour"));
    form_.add("picGalHue", -1, hueSwatch_, ControlKind::PictureBox);
    place(*hueSwatch_);
    help::SetWhatsThisContext(form_.get<QLabel>("lblGalaxy", 95), kTopicHueStart);

    // Row K: the profile, the structure editor button or the two nebula check boxes.
    profile_ = form_.create<QComboBox>("cboGalProfile", -1, &frame);
    for (auto name : kGalaxyProfileNames) profile_->addItem(Q(name));
    profile_->setCurrentIndex(-1);
    place(*profile_);
    Topic(profile_, kTopicProfile);
    auto* profileLabel = form_.create<QLabel>("lblGalaxy", 96, &frame);
    profileLabel->setText(QStringLiteral("Galaxy Profile:"));
    place(*profileLabel);
    profileLabel->setBuddy(profile_);
    help::SetWhatsThisContext(profileLabel, kTopicProfile);
    profileCurve_ = new PagePicture(&frame);
    profileCurve_->setAccessibleName(QStringLiteral("Galaxy profile curve"));
    form_.add("picGalProfile", -1, profileCurve_, ControlKind::PictureBox);
    place(*profileCurve_);
    // The button gets no text here; a style layout's structureCaption supplies it.
    structure_ = form_.create<QPushButton>("cmdIFS_Chem", -1, &frame);
    place(*structure_);
    Topic(structure_, kTopicStructure);
    // The two nebula checks share row K with the profile and structure controls; the style's
    // visibility flags decide which of them show.
    closed_ = form_.create<QCheckBox>("chkCP_Closed", -1, &frame);
    closed_->setText(QStringLiteral("Control Point Loop is Closed?"));
    place(*closed_);
    advHues_ = form_.create<QCheckBox>("chkCP_AdvHW", -1, &frame);
    advHues_->setText(QStringLiteral("Adv. Hues?"));
    place(*advHues_);
    Topic(closed_, kTopicNebulaChecks);
    Topic(advHues_, kTopicNebulaChecks);
}

// Every row is placed from the design rectangles of index 10 and the event pitch, r steps down. r
// counts rows, not boxes, so box 20 is the fourth row (r = 3) and box 35 the twelfth (r = 11).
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
    int r = 0;
    for (const EventRow& row : rows) {
        // The lambda captures the current r by value, so the box and label of a row come from the
        // same step.
        const auto at = [r](std::string_view name) {
            return shell::forms::RowBelow(PropsDesign(name, 10), kGalaxyEventPitch, r);
        };
        Topic(addBox(frame, row.box, at("txtGalaxy")), row.topic);
        // Label and box share the index, so addLabel buddies each caption with the box made just
        // before it.
        help::SetWhatsThisContext(addLabel(frame, row.box, at("lblGalaxy"), RangeCaption(row.name, row.box)),
                                  row.topic);
        ++r;
    }
    auto* shapeLabel = form_.create<QLabel>("lblPulsarShape", -1, &frame);
    shapeLabel->setText(QStringLiteral("Pulsar Star General Shape:"));
    place(*shapeLabel);
    pulsar_ = form_.create<QComboBox>("cboPulsarShape", -1, &frame);
    for (auto name : kPulsarShapeNames) pulsar_->addItem(Q(name));
    pulsar_->setCurrentIndex(-1);
    place(*pulsar_);
    shapeLabel->setBuddy(pulsar_);
    Topic(pulsar_, kTopicPulsars);
}

// The comet rows follow the event scheme from index 40 with the comet pitch, so box 46 is r = 6.
// Boxes 47 to 49 sit on their own design rectangles inside the hue group.
void GalaxyPage::buildCometFrame(QWidget& frame) {
    constexpr std::array<std::pair<int, std::string_view>, 7> rows{{{40, "Comet Frequency"},
                                                                    {41, "Comet Stars"},
                                                                    {42, "Comet Orbital Speed"},
                                                                    {43, "Comet Emit Speed"},
                                                                    {44, "Comet Solar Wind"},
                                                                    {45, "Comet Persistence"},
                                                                    {46, "Comet Star Persistence"}}};
    int r = 0;
    for (const auto& [index, name] : rows) {
        const auto at = [r](std::string_view control) {
            return shell::forms::RowBelow(PropsDesign(control, 40), kGalaxyCometPitch, r);
        };
        Topic(addBox(frame, index, at("txtGalaxy")), kTopicComets);
        help::SetWhatsThisContext(addLabel(frame, index, at("lblGalaxy"), RangeCaption(name, index)),
                                  kTopicComets);
        ++r;
    }
    auto* hues = form_.create<QGroupBox>("fraCometColor", -1, &frame);
    hues->setTitle(QStringLiteral("Comet and Nova Hue Wheel"));
    place(*hues);
    Topic(addBox(*hues, 47), kTopicCometHues);
    addSpinner(*hues, 47);
    Topic(addBox(*hues, 48), kTopicCometHues);
    addSpinner(*hues, 48);
    // Label 47 names both hue boxes and buddies box 47; box 48 has no caption of its own.
    help::SetWhatsThisContext(addLabel(*hues, 47, Ranged("Hue Start, End ({HWC_Start}):")), kTopicCometHues);
    cometBar_ = new PagePicture(hues);
    cometBar_->setAccessibleName(QStringLiteral("Comet and nova hue bar"));
    form_.add("picColNova", -1, cometBar_, ControlKind::PictureBox);
    place(*cometBar_);
    Topic(addBox(*hues, 49), kTopicCometHues);
    help::SetWhatsThisContext(addLabel(*hues, 49, RangeCaption("Hue Wheel Increment", 49)), kTopicCometHues);
}

void GalaxyPage::buildCopyFrame(QWidget* parent) {
    copyFrame_ = form_.create<QGroupBox>("fraPropCopy", -1, parent);
    copyFrame_->setTitle(QStringLiteral("Copy Galaxy Props to All Types"));
    place(*copyFrame_);
    help::SetHelpContext(copyFrame_, kTopicCopy);
    auto* pick = form_.create<QLabel>("lblPropCopyPick", -1, copyFrame_);
    pick->setText(QStringLiteral("Props:"));
    place(*pick);
    copyList_ = form_.create<QComboBox>("cboPropCopyList", -1, copyFrame_);
    // List entries follow kPropertyCopyTable, so the selected index is the table row;
    // otherCaptions gives lblPropCopy the label of every row.
    for (const auto& row : kPropertyCopyTable) copyList_->addItem(Q(row.text));
    copyList_->setCurrentIndex(-1);
    place(*copyList_);
    pick->setBuddy(copyList_);
    copyLabel_ = form_.create<QLabel>("lblPropCopy", -1, copyFrame_);
    copyLabel_->setText(QStringLiteral("Value:"));
    place(*copyLabel_);
    copyBox_ = form_.create<TextBox>("txtPropCopy", -1, copyFrame_);
    copyBox_->setMaxLength(8);
    place(*copyBox_);
    copyLabel_->setBuddy(copyBox_);
    copyValues_ = form_.create<QComboBox>("cboPropCopy", -1, copyFrame_);
    place(*copyValues_);
    // The value list and the check box start hidden, leaving the text box as the one visible value
    // control.
    copyValues_->hide();
    copyCheck_ = form_.create<QCheckBox>("chkPropCopy", -1, copyFrame_);
    place(*copyCheck_);
    copyCheck_->hide();
    auto* copy = form_.create<QPushButton>("cmdPropCopy", -1, copyFrame_);
    copy->setText(QStringLiteral("Copy"));
    place(*copy);
    for (QWidget* w : std::initializer_list<QWidget*>{pick, copyList_, copyLabel_, copyBox_, copyValues_,
                                                      copyCheck_, copy})
        help::SetWhatsThisContext(w, kTopicCopy);
    // With this as context, the connection ends when the page object is destroyed; a click only
    // runs copyProperty.
    QObject::connect(copy, &QPushButton::clicked, this, [this] { copyProperty(); });
}

}  // namespace orv::ui::properties

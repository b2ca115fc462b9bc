#include "ui/dialogs/about_window.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "shell/engine_run_scope.h"
#include "shell/forms/message_box.h"
#include "shell/forms/window_placement.h"
#include "shell/framebuffer_view.h"
#include "shell/titles.h"
#include "ui/common/web_pages.h"
#include "ui/dialogs/about_credits.h"
#include "ui/dialogs/credits_window.h"
#include "ui/help/help.h"

namespace orv::ui::dialogs {
namespace {

namespace forms = shell::forms;

// The design, in twips: the picture on the left, the texts to its right from the top, the small
// print and the copyright notice across the lower part, the buttons at the bottom right. A text
// pair's row is its face's (the shadow follows it). The contact rows all start on the first
// contact row: each row shown above one moves it down a row, and the small print follows half a
// row below the last row shown.
constexpr double kClientWidth = 8565;
constexpr double kClientHeight = 3945;
constexpr int kRowHeight = 240;
// clang-format off
constexpr forms::ControlOutline kAboutLayout[] = {
    {"picNuvex",     -1, { 240,  240, 2100, 2040}},
    {"lblProduct",    0, {2640,  120, 3600,  600}},
    {"lblLumentarc",  0, {2640,  720, 3600,  420}},
    {"lblVersion",    0, {2640, 1140, 3600,  300}},
    {"lblContact",    0, {2640, 1500, 5100,  240}},
    {"lblEmail",      0, {2640, 1500, 4500,  240}},
    {"lblWeb",        0, {2640, 1500, 5100,  240}},
    {"lblWeb",        4, {3240, 1500, 5100,  240}},
    {"lblWeb",        2, {2640, 1500, 5100,  240}},
    {"lblWeb",        6, {3240, 1500, 5100,  240}},
    {"lblSmall",      0, {2640, 1620, 5640,  720}},
    {"lblCopy",       0, { 240, 3300, 6300,  540}},
    {"cmdCredits",   -1, {6960, 3420,  480,  375}},
    {"cmdDismiss",   -1, {7560, 3420,  780,  375}},
};
// clang-format on

constexpr const TwipsRect& Design(std::string_view name, int index = -1) {
    return forms::FindOutline(kAboutLayout, name, index).rect;
}

const QColor kGreen(0, 255, 0), kDarkGreen(0, 128, 0);
const QColor kCyan(0, 255, 255), kTeal(0, 128, 128), kLinkFace(0, 255, 192);

// The maker's e-mail address: none is published, so its line is left out.
constexpr const char* kMakerEmail = "";

}  // namespace

AboutWindow::AboutWindow(UiSession& session, PropertiesView& view)
    : BackdropWindow(session.shell.Twips(), view.Window()),
      session_(session),
      view_(view),
      demo_(session.shell.ctx, session.shell.Factory) {
    setObjectName(QStringLiteral("frmAbout"));
    help::SetHelpContext(this, help::kAbout);
    setFont(DesignFont("MS Sans Serif", 8.25, true));
    SetFixedTwips(kClientWidth, kClientHeight);

    picNuvex_ = new shell::FramebufferView(this);
    Register(*picNuvex_, "picNuvex", -1, forms::ControlKind::PictureBox);
    picNuvex_->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(*picNuvex_, Design("picNuvex"));

    cmdCredits_ = Create<QPushButton>("cmdCredits");
    cmdCredits_->setText(QStringLiteral("\u00A9"));
    cmdCredits_->setFont(DesignFont("MS Sans Serif", 12, true));
    PlaceTwips(*cmdCredits_, Design("cmdCredits"));
    cmdDismiss_ = Create<QPushButton>("cmdDismiss");
    cmdDismiss_->setText(QStringLiteral("OK"));
    cmdDismiss_->setFont(DesignFont("MS Sans Serif", 8.25, false));
    PlaceTwips(*cmdDismiss_, Design("cmdDismiss"));
    // Enter presses the focused button, OK by default.
    cmdDismiss_->setDefault(true);
    cmdDismiss_->setFocus();
    connect(cmdCredits_, &QPushButton::clicked, this, [this] { ShowCredits(); });
    connect(cmdDismiss_, &QPushButton::clicked, this, [this] { done(Accepted); });
    shell::EngineRunScope::StartOnFirstShow(session_.shell.ctx.Flags, *this,
                                            shell::EngineRunScope::StopWith::StopFlag,
                                            [this] { Form_Activate(); });

    Form_Load();
}

void AboutWindow::FormLet(std::vector<std::string> lines) {
    lines_ = std::move(lines);
}

void AboutWindow::Form_Load() {
    forms::CenterForm(*this);
    const QFont windowFont = font();
    const TextPairStyle contact{windowFont, kCyan, kTeal, 2, 1};

    AddTextPair("lblProduct", 0, 1, Design("lblProduct", 0), QString::fromUtf8(shell::kProductName),
                {DesignFont("Arial", 24, true), kGreen, kDarkGreen, 3, 2});
    AddTextPair("lblLumentarc", 0, 1, Design("lblLumentarc", 0), QStringLiteral("Lumentarc"),
                {DesignFont("Arial", 14.25, true), kGreen, kDarkGreen, 2, 2});
    AddTextPair("lblVersion", 0, 1, Design("lblVersion", 0),
                QStringLiteral("Version ") + QString::fromUtf8(shell::kVersionText),
                {DesignFont("MS Sans Serif", 9.75, true), kGreen, kDarkGreen, 2, 1});

    // The contact rows, one under the other; a row without a value is left out, and so is the
    // contact line when no row is left.
    const std::string email = kMakerEmail;
    const std::string productPage = WebPageAddress(WebPage::Product);
    const std::string faqPage = WebPageAddress(WebPage::QuestionsAndAnswers);
    int rowsShown = 0;
    auto nextRow = [&rowsShown](std::string_view name, int face) {
        return forms::RowBelow(Design(name, face), kRowHeight, rowsShown);
    };
    AddTextPair("lblContact", 0, 1, nextRow("lblContact", 0),
                QStringLiteral("Contact the Product Author for Information:"), contact);
    const bool anyContact = !email.empty() || !productPage.empty() || !faqPage.empty();
    rowsShown += anyContact ? 1 : 0;
    AddTextPair("lblEmail", 0, 1, nextRow("lblEmail", 0), QString::fromStdString("Email: " + email), contact);
    rowsShown += email.empty() ? 0 : 1;
    const TextPairStyle link{DesignFont("MS Sans Serif", 8.25, true, true), kLinkFace, kTeal, 2, 1};
    const struct {
        int caption;
        const char* captionText;
        const std::string& address;
    } pages[] = {{0, "Web:   ", productPage}, {2, "FAQ:   ", faqPage}};
    for (const auto& page : pages) {
        AddTextPair("lblWeb", page.caption, page.caption + 1, nextRow("lblWeb", page.caption),
                    QString::fromUtf8(page.captionText), contact);
        AddTextPair("lblWeb", page.caption + 4, page.caption + 5, nextRow("lblWeb", page.caption + 4),
                    QString::fromStdString(page.address), link);
        // The address is a link: unlike the other texts it takes the clicks, face and shadow.
        for (const int index : {page.caption + 4, page.caption + 5}) {
            auto* part = form().get<QLabel>("lblWeb", index);
            part->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            part->setCursor(Qt::WhatsThisCursor);
        }
        form().get<QLabel>("lblWeb", page.caption + 5)->setFont(windowFont);
        rowsShown += page.address.empty() ? 0 : 1;
    }

    // The small print follows the last contact row shown.
    AddTextPair("lblSmall", 0, 1, nextRow("lblSmall", 0),
                QStringLiteral("Complete documentation can be found in the online Help.  "
                               "Send your questions and suggestions via email to the author.  "
                               "Cheers."),
                {windowFont, kCyan, kTeal, 1, 1});
    for (const int index : {0, 1}) form().get<QLabel>("lblSmall", index)->setWordWrap(true);
    AddTextPair("lblCopy", 0, 1, Design("lblCopy", 0), QString::fromStdString(CopyrightNotice()),
                {DesignFont("MS Sans Serif", 9.75, true), kCyan, kTeal, 2, 1});

    // Rows without a value are hidden; the address labels open their pages from face and shadow.
    auto showPair = [this](const char* name, int face, bool shown) {
        for (const int index : {face, face + 1}) form().get<QLabel>(name, index)->setVisible(shown);
    };
    showPair("lblContact", 0, anyContact);
    showPair("lblEmail", 0, !email.empty());
    for (const auto& page : pages) {
        showPair("lblWeb", page.caption, !page.address.empty());
        showPair("lblWeb", page.caption + 4, !page.address.empty());
    }
    for (const int index : {4, 5, 6, 7}) form().get<QLabel>("lblWeb", index)->installEventFilter(this);

    StackPairs({{"lblVersion", 0},
                {"lblContact", 0},
                {"lblEmail", 0},
                {"lblWeb", 0},
                {"lblWeb", 2},
                {"lblWeb", 4},
                {"lblWeb", 6},
                {"lblSmall", 0},
                {"lblCopy", 0},
                {"lblLumentarc", 0},
                {"lblProduct", 0}});
}

// Inside the run: from here until the demo has returned, every close waits for it.
void AboutWindow::Form_Activate() {
    PaintBackdrop();
    // A close asked for while these messages are handled still passes through the demo, which
    // then plays nothing and gives everything back.
    session_.shell.host.PumpMessages();
    RunDemo();
}

void AboutWindow::RunDemo() {
    const shell::PresenterScope presenter(session_.shell.host, picNuvex_);
    demo_.RunDemo(picNuvex_->Surface());
}

void AboutWindow::ShowCredits() {
    // The demo waits meanwhile, and goes on with its next composite once the credits have closed.
    shell::EngineRunScope::RunModalInside(*this, [this] {
        CreditsWindow credits(session_, view_, this);
        credits.FormLet(150, 0.005f, 2.0f, lines_);
        credits.exec();
    });
    PaintBackdrop();
}

void AboutWindow::lblWeb_Click(int index) {
    if (index < 4 || index > 7) return;
    forms::QtMessageBoxHost messages(this);
    OpenWebPage(index <= 5 ? WebPage::Product : WebPage::QuestionsAndAnswers, messages);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        for (const int index : {4, 5, 6, 7}) {
            if (watched == form().find("lblWeb", index) && mouse->button() == Qt::LeftButton) {
                lblWeb_Click(index);
                return true;
            }
        }
    }
    return BackdropWindow::eventFilter(watched, event);
}

void AboutWindow::done(int result) {
    shell::EngineRunScope::CloseAfterRun(*this, [this, result] { BackdropWindow::done(result); });
}

void ShowAbout(UiSession& session, PropertiesView& view) {
    AboutWindow window(session, view);
    window.FormLet(AboutCreditLines());
    window.exec();
}

}  // namespace orv::ui::dialogs

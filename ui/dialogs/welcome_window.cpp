#include "ui/dialogs/welcome_window.h"

#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "settings/numeric.h"
#include "settings/whole_settings.h"
#include "shell/forms/form_helpers.h"
#include "shell/forms/message_box.h"
#include "shell/forms/status_picture.h"
#include "shell/forms/window_placement.h"
#include "ui/common/settings_backup.h"
#include "ui/help/help.h"

namespace orv::ui::dialogs {

namespace {

namespace forms = shell::forms;

// The design, in twips. The window's width is fixed; its height follows the text.
constexpr double kWindowWidth = 8400;
constexpr double kDesignHeight = 6600;
// clang-format off
constexpr forms::ControlOutline kWelcomeLayout[] = {
    {"lblProduct",  0, { 240,  150, 7800,  480}},
    {"lblSmall",    0, { 360,  780, 7680, 4800}},
    {"cmdReset",   -1, {1680, 5400, 4560,  390}},
    {"cmdDismiss", -1, {6960, 5400, 1080,  390}},
};
// clang-format on

constexpr const TwipsRect& Design(std::string_view name, int index = -1) {
    return forms::FindOutline(kWelcomeLayout, name, index).rect;
}

std::optional<std::filesystem::path> DefaultBackupFile() {
    auto file = SettingsBackupPath([](const char* name) { return std::getenv(name); });
    if (file.empty()) return std::nullopt;
    return file;
}

}  // namespace

WelcomeWindow::WelcomeWindow(UiSession& session, PropertiesView& view, WelcomePage page)
    : BackdropWindow(session.shell.Twips(), view.Window()),
      session_(session),
      view_(view),
      page_(page),
      backupFile_(DefaultBackupFile()) {
    setObjectName(QStringLiteral("frmWelcome"));
    help::SetHelpContext(this, help::kWelcome);

    AddTextPair("lblProduct", 0, 1, Design("lblProduct", 0), {},
                {DesignFont("Arial", 18, true), QColor(0, 255, 0), QColor(0, 128, 0), 2, 1});
    AddTextPair("lblSmall", 0, 1, Design("lblSmall", 0), {},
                {DesignFont("MS Sans Serif", 9.75, false), QColor(0, 255, 255), QColor(0, 128, 128), 1, 1});
    for (const int index : {0, 1}) form().get<QLabel>("lblSmall", index)->setWordWrap(true);

    cmdReset_ = Create<QPushButton>("cmdReset");
    cmdReset_->setText(QStringLiteral("Reset Properties to the Current Factory Settings"));
    PlaceTwips(*cmdReset_, Design("cmdReset"));
    cmdDismiss_ = Create<QPushButton>("cmdDismiss");
    PlaceTwips(*cmdDismiss_, Design("cmdDismiss"));
    // Enter presses the focused button, the dismiss button by default. The window opens with the
    // focus on the dismiss button, so that a key pressed in passing resets nothing.
    cmdDismiss_->setDefault(true);
    cmdDismiss_->setFocus();
    // The backup's progress bar, drawn as each step of the export completes.
    picStatus_ = new forms::StatusPicture(this, forms::StatusPicture::Look::Plain, Qt::black);
    Register(*picStatus_, "picStatus", -1, forms::ControlKind::PictureBox);
    picStatus_->hide();
    for (QPushButton* button : {cmdReset_, cmdDismiss_})
        button->setFont(DesignFont("MS Sans Serif", 8.25, false));
    setTabOrder(cmdReset_, cmdDismiss_);

    connect(cmdReset_, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdDismiss_, &QPushButton::clicked, this, [this] { cmdDismiss_Click(); });
    Form_Load();
}

void WelcomeWindow::Form_Load() {
    // Centred at the design height; the height set below keeps the top edge where centring put it.
    SetFixedTwips(kWindowWidth, kDesignHeight);
    forms::CenterForm(*this);
    resetRequested_ = false;

    const bool upgrade = page_ == WelcomePage::Upgrade;
    SetPairText("lblSmall", 0, 1, QString::fromStdString(WelcomePageText(page_, BuiltInContacts())));
    auto* text = form().get<QLabel>("lblSmall", 0);
    SetPairSize("lblSmall", 0, 1, QSize(text->width(), text->heightForWidth(text->width())));
    cmdReset_->setVisible(upgrade);
    cmdDismiss_->setText(upgrade ? QStringLiteral("Close") : QStringLiteral("OK"));

    // The button's bottom edge is level with the bottom of the text, beside its short last line,
    // and the window ends 0.4 of a button height below it.
    const int buttonTop = text->y() + text->height() - cmdDismiss_->height();
    cmdDismiss_->move(cmdDismiss_->x(), buttonTop);
    cmdReset_->move(cmdReset_->x(), buttonTop);
    picStatus_->setGeometry(cmdReset_->geometry());
    setFixedSize(width(), settings::Nearest32(buttonTop + 1.4 * cmdDismiss_->height()));

    SetPairText("lblProduct", 0, 1, QString::fromStdString(WelcomeHeading()));
    StackPairs({{"lblSmall", 0}, {"lblProduct", 0}});
}

void WelcomeWindow::showEvent(QShowEvent* event) {
    BackdropWindow::showEvent(event);
    if (!BackdropPainted()) PaintBackdrop();
}

void WelcomeWindow::cmdReset_Click() {
    cmdReset_->hide();
    picStatus_->show();
    picStatus_->Cls();

    shell::ShellSession& shell = session_.shell;
    const bool saved = backupFile_ && WriteSettingsBackup(shell.ctx.Settings, shell.Template,
                                                          shell.ctx.Tables, view_, *backupFile_, picStatus_);
    if (!saved) {
        TellBackupFailed();
        picStatus_->hide();
        cmdReset_->show();
        cmdReset_->setFocus();
        return;
    }
    resetRequested_ = true;
    accept();
}

void WelcomeWindow::cmdDismiss_Click() {
    reject();
}

void WelcomeWindow::TellBackupFailed() {
    const std::string where = backupFile_ ? backupFile_->string() : std::string(kBackupFileName);
    forms::QtMessageBoxHost(this).Show(
        "Your current settings could not be saved to the template file:  " + where +
            "\n\nThe Properties have not been reset.",
        "Orrivane", settings::MessageIcon::Information, settings::MessageButtons::Ok);
}

void ShowWelcomeAndReset(UiSession& session, PropertiesView& view, bool usersSettings) {
    settings::Registry& registry = session.shell.ctx.Settings;
    // Written before the window opens, so that the welcome is shown at most once; a store that
    // refuses it shows the welcome again at the next opening.
    MarkWelcomeShown(registry);

    const WelcomePage page = usersSettings ? WelcomePage::Upgrade : WelcomePage::Installation;
    bool resetRequested = false;
    {
        WelcomeWindow window(session, view, page);
        window.exec();
        resetRequested = window.ResetRequested();
    }

    settings::SettingsTables& tables = session.shell.ctx.Tables;
    if (resetRequested || page == WelcomePage::Installation)
        settings::ResetToFactorySettings(tables, session.shell.Factory, view, 0, session.staged);
    else
        settings::LoadUniverseAndComposites(registry, tables, view);
}

}  // namespace orv::ui::dialogs

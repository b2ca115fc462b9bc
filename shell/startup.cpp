#include "shell/startup.h"

#include <QApplication>
#include <QDate>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "engine/context.h"
#include "engine/random.h"
#include "platform/sqlite_store.h"
#include "platform/x11/x11_windows.h"
#include "settings/factory_galaxy_types.h"
#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "shell/display_check.h"
#include "shell/forms/form.h"
#include "shell/forms/message_box.h"
#include "shell/frm_app_exe.h"
#include "shell/frm_preview.h"
#include "shell/frm_saver.h"
#include "shell/program_flags.h"
#include "shell/program_icon.h"
#include "shell/session.h"
#include "shell/session_bus.h"
#include "shell/system_integration.h"
#include "shell/titles.h"

namespace orv::shell {
namespace {

// The user's store, with a damaged file set aside first (`salvaged` says where it went).
std::unique_ptr<platform::Store> openUserStore(std::optional<platform::SalvagedStore>& salvaged) {
    const platform::StorePaths paths =
        platform::StorePathsFromEnvironment([](const char* name) { return std::getenv(name); });
    salvaged =
        platform::SalvageDamagedStore(paths.user, QDate::currentDate().toString(Qt::ISODate).toStdString());
    return std::make_unique<platform::SqliteStore>(paths);
}

// Says once, with both paths, that the settings file was damaged and what was kept: in a message box
// when the configuration window opens, and on the error output (the daemon's log) always.
void tellSalvaged(const platform::SalvagedStore& salvaged, bool showBox) {
    const std::string text = "The settings file was damaged. It has been kept as\n" +
                             salvaged.damaged.string() + "\n\nEvery setting that could still be read (" +
                             std::to_string(salvaged.rows) +
                             " values) was copied into a new settings file:\n" + salvaged.fresh.string();
    std::fprintf(stderr, "Orrivane: %s\n", text.c_str());
    if (showBox)
        forms::QtMessageBoxHost().Show(text, "Orrivane", settings::MessageIcon::Exclamation,
                                       settings::MessageButtons::Ok);
}

// The window a screen-saver daemon draws the saver in, from XSCREENSAVER_WINDOW: nothing when the
// variable is not set, 0 when it names no window the saver can draw in.
std::optional<std::uint32_t> daemonWindow() {
    const char* value = std::getenv("XSCREENSAVER_WINDOW");
    if (!value || !*value) return std::nullopt;
    const std::uint32_t id = ReadWindowHandle(value);
    platform::X11Connection x11;
    return x11.Classify(id) == platform::WindowKind::Window ? id : 0;
}

// Set when the daemon's SIGTERM ended the saver.
bool endedBySignal = false;

void openConfiguration(ShellSession& session) {
    platform::X11Connection x11;
    if (const auto open = x11.FindTopLevelWindow(kPropertiesTitle)) {
        x11.BringToFront(*open);
        return;
    }
    if (session.services.properties->Show(false)) QApplication::exec();
}

}  // namespace

int ShowDisplayWindow(ShellSession& session) {
    session.ctx.Flags.StopFlag = false;
    if (session.ctx.Shell.RunMode != engine::kRunSaver) {
        frmAppEXE window(session);
        window.Run();
        return 0;
    }
    const auto daemon = daemonWindow();
    if (daemon && *daemon == 0) {
        std::fprintf(stderr, "Orrivane: XSCREENSAVER_WINDOW names no window the saver can draw in.\n");
        return 1;
    }
    SetScreenSaverRunning(*session.services.system, true);
    frmSaver window(session, daemon);
    window.Run();
    if (window.Terminated()) endedBySignal = true;
    return 0;
}

bool IsWindowOpen(std::string_view caption) {
    platform::X11Connection x11;
    return x11.FindTopLevelWindow(caption).has_value();
}

static int RunProgram(int argc, char** argv, StartupOptions options) {
    // The command line as the system passed it, before the toolkit takes its own options out.
    const std::string commandLine = JoinArguments(argc, argv);
    // Without a display the toolkit would abort, and on one it cannot paint it would flood the
    // error output while the screen stays black: either way one line says why, and the program ends.
    DisplayCheck display = CheckDisplay();
    if (display.problem) {
        std::fprintf(stderr, "%s\n", display.problem->c_str());
        return 1;
    }
    KeepSessionBusFromAutoLaunching();
    QApplication app(argc, argv);
    display.connection.reset();
    InstallProgramIcon();

    std::optional<platform::SalvagedStore> salvaged;
    std::unique_ptr<platform::Store> store =
        options.store ? std::move(options.store) : openUserStore(salvaged);
    // The store's own messages (a refused save) are shown over the active window.
    forms::QtMessageBoxHost messages;
    settings::Registry registry(*store, &messages);
    ShellServices services = options.makeServices();
    auto tables = std::make_unique<settings::SettingsTables>();
    auto factory = std::make_unique<settings::FactoryGalaxyTables>();
    auto templateState = std::make_unique<settings::TemplateState>();
    engine::Random random;
    random.ReseedFromClock();
    QtFrameHost host;
    auto ctx = std::make_unique<engine::EngineContext>(host, random, registry, *tables);
    ShellSession session{*ctx, services, host, *factory, *templateState, {}};
    if (options.makeProperties) services.properties = options.makeProperties(session);

    ctx->Flags.QuitFlag = false;
    ctx->Flags.StopFlag = false;
    ctx->Flags.EffectAbortFlag = false;
    const forms::TwipsPerPixel twips = forms::ScreenTwipsPerPixel();
    ctx->Shell.TwipsPerPixelX = twips.x;
    ctx->Shell.TwipsPerPixelY = twips.y;
    services.engine.BuildTrigTables(ctx->Trig);
    settings::InitFactoryGalaxyTables(*factory);
    session.HelpFilePath = std::string(kHelpFileName);

    const ProgramFiles files = CountDaemonAsInstalled(
        options.probeProgramFiles ? options.probeProgramFiles()
                                  : ProbeProgramFiles(QCoreApplication::applicationFilePath().toStdString()),
        std::getenv("XSCREENSAVER_WINDOW"));
    const StartDecision decision = DecideStart(commandLine, files);
    ctx->Shell.RunMode = decision.runMode;
    // The windows that draw never wait for another program's lock: they draw with what they can
    // read, else the factory values, and answer keys at once.
    if (decision.mode != StartMode::Configuration) store->setLockWait(0);
    if (salvaged) tellSalvaged(*salvaged, decision.mode == StartMode::Configuration);
    settings::MigrateSettingsToCurrentUser(registry, *tables);

    switch (decision.mode) {
        case StartMode::ProgramWindow:
        case StartMode::Saver:
            return ShowDisplayWindow(session);
        case StartMode::SaverUnlessRunning:
            return IsWindowOpen(SaverTitle()) ? 0 : ShowDisplayWindow(session);
        case StartMode::TemplateThenSaver:
            // A name that is no readable template changes nothing; the saver starts either way, and
            // the daemon's log or the terminal says which file was refused.
            if (!settings::ApplyTemplateToRegistry(registry, *templateState, *tables, decision.templatePath))
                std::fprintf(stderr, "Orrivane: %s was not applied: %s.\n", decision.templatePath.c_str(),
                             settings::LooksLikeTemplate(decision.templatePath)
                                 ? "the settings store refused it"
                                 : "it is no readable template");
            return ShowDisplayWindow(session);
        case StartMode::Preview: {
            ctx->Shell.PreviewHostWnd = decision.handle;
            frmPreview preview(session);
            return preview.Run();
        }
        case StartMode::ChangePassword:
            ChangeSaverPassword(*services.system, decision.handle);
            return 0;
        case StartMode::Configuration:
            openConfiguration(session);
            return 0;
    }
    return 0;
}

int Main(int argc, char** argv, StartupOptions options) {
    if (const auto answered = AnswerProgramFlag(argc, argv)) return *answered;
    const int code = RunProgram(argc, argv, std::move(options));
    // Ended by SIGTERM: once everything is closed, the signal ends the process as it ends any
    // program, which is what a daemon that sent it counts as an ordinary end.
    if (endedBySignal) {
        std::signal(SIGTERM, SIG_DFL);
        std::raise(SIGTERM);
    }
    return code;
}

}  // namespace orv::shell

#include "shell/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/context.h"
#include "engine/random.h"
#include "platform/store_paths.h"
#include "platform/store_salvage.h"
#include "platform/x11/x11_windows.h"
#include "settings/factory_galaxy_types.h"
#include "settings/template_transfer.h"
#include "settings/whole_settings.h"
#include "shell/display_check.h"
#include "shell/error_output.h"
#include "shell/forms/form.h"
#include "shell/forms/message_box.h"
#include "shell/frm_app_exe.h"
#include "shell/frm_preview.h"
#include "shell/frm_saver.h"
#include "shell/program_flags.h"
#include "shell/program_icon.h"
#include "shell/saver_integration.h"
#include "shell/session.h"
#include "shell/session_bus.h"
#include "shell/titles.h"
#include "shell/user_store.h"

namespace orv::shell {
namespace {

// Whether the start goes straight to a window that draws the universe.
bool DrawsFrames(StartMode mode) {
    return mode != StartMode::Configuration && mode != StartMode::ChangePassword;
}

// The user's store, with a damaged file set aside first (`salvaged` says where it went).
std::unique_ptr<platform::Store> openUserStore(std::optional<platform::SalvagedStore>& salvaged,
                                               StartMode mode) {
    OpenedUserStore opened =
        OpenUserStore(platform::StorePathsFromEnvironment([](const char* name) { return std::getenv(name); }),
                      mode, QDate::currentDate().toString(Qt::ISODate).toStdString());
    salvaged = std::move(opened.salvaged);
    return std::move(opened.store);
}

// Says once, with both paths, that the settings file was damaged and what was kept: in a message box
// at the starts that can open the configuration window (/C, and the program window, which opens it
// at a key), and on the error output (the daemon's log) always.
void tellSalvaged(const platform::SalvagedStore& salvaged, bool showBox) {
    const std::string text = platform::SalvageMessage(salvaged);
    TellErrorOutput(text);
    if (showBox)
        forms::QtMessageBoxHost().Show(text, "Orrivane", settings::MessageIcon::Exclamation,
                                       settings::MessageButtons::Ok);
}

// The window a host names for the saver to draw in: the one after -window-id; with -root the one
// XSCREENSAVER_WINDOW names, else the screen's root window; without either, the one
// XSCREENSAVER_WINDOW names. Nothing when no window is named; 0, said on the error output, when
// the one named cannot take the saver.
std::optional<std::uint32_t> namedHostWindow(const HostOptions& options) {
    const char* daemon = std::getenv("XSCREENSAVER_WINDOW");
    const bool fromDaemon = daemon && *daemon;
    if (!options.windowId && !options.root && !fromDaemon) return std::nullopt;
    platform::X11Connection x11;
    std::uint32_t id = 0;
    bool usable = false;
    if (options.windowId) {
        // Named on purpose, a root window is drawn on as well.
        id = ReadWindowHandle(*options.windowId);
        usable = x11.Classify(id) != platform::WindowKind::Missing;
    } else if (fromDaemon) {
        id = ReadWindowHandle(daemon);
        usable = x11.Classify(id) == platform::WindowKind::Window;
    } else {
        id = x11.DefaultRootWindow().value_or(0);
        usable = id != 0;
    }
    if (usable) return id;
    std::fprintf(stderr, "Orrivane: %s names no window the saver can draw in.\n",
                 options.windowId ? ("-window-id " + *options.windowId).c_str()
                 : fromDaemon     ? "XSCREENSAVER_WINDOW"
                                  : "-root");
    return 0;
}

// The window a host names, as named, before anything is checked: nothing for the root window of
// the screen $DISPLAY names.
std::optional<std::uint32_t> hostWindowNamed(const HostOptions& options) {
    const char* daemon = std::getenv("XSCREENSAVER_WINDOW");
    if (options.windowId) return ReadWindowHandle(*options.windowId);
    if (daemon && *daemon) return ReadWindowHandle(daemon);
    return std::nullopt;
}

bool hostNamesWindow(const HostOptions& options) {
    const char* daemon = std::getenv("XSCREENSAVER_WINDOW");
    return options.windowId || options.root || (daemon && *daemon);
}

// SIGTERM (a daemon ending the saver), SIGINT and SIGHUP (a terminal) end the program as its own
// ways of ending do: the handler only notes the signal and writes a byte to a pipe, the event loop
// stops every run and closes every window, the settings store is closed, and then the signal ends
// the process as it ends any program.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
int endingPipe[2] = {-1, -1};
volatile std::sig_atomic_t endingSignal = 0;

// Whether an ending signal has come. A box a start shows before its window (a salvage, a held
// file, a refusal, the welcome window) waits in an event loop of its own, which the signal ends as
// it ends every loop; the start then opens nothing more and ends, whichever box it was.
bool endingSignalCame() {
    return endingSignal != 0;
}

extern "C" void onEndingSignal(int signal) {
    endingSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(endingPipe[1], &byte, 1);
}

void catchEndingSignals() {
    if (pipe2(endingPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

// Once the event loop runs, a caught signal stops the runs and leaves every event loop.
std::unique_ptr<QSocketNotifier> answerEndingSignals(engine::EngineContext& ctx) {
    if (endingPipe[0] < 0) return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(endingPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [&ctx] {
        char byte;
        while (read(endingPipe[0], &byte, 1) == 1) {
        }
        ctx.Flags.StopFlag = true;
        ctx.Flags.QuitFlag = true;
        QCoreApplication::exit(0);
    });
    return notifier;
}

// The toolkit ends the process with exit() when the X server goes away, from inside the event loop:
// nothing returns to the start-up then, so the store open at that moment is closed at exit, and its
// journal is folded in as at any other end.
std::unique_ptr<platform::Store>* storeOpenAtExit = nullptr;

extern "C" void closeStoreAtExit() {
    if (storeOpenAtExit) storeOpenAtExit->reset();
}

class StoreClosedAtExit {
public:
    explicit StoreClosedAtExit(std::unique_ptr<platform::Store>& store) {
        static const bool registered = std::atexit(closeStoreAtExit) == 0;
        if (registered) storeOpenAtExit = &store;
    }
    ~StoreClosedAtExit() { storeOpenAtExit = nullptr; }
    StoreClosedAtExit(const StoreClosedAtExit&) = delete;
    StoreClosedAtExit& operator=(const StoreClosedAtExit&) = delete;
};

// Ended by a signal: once everything is closed, the signal ends the process as it ends any program,
// which is what a daemon that sent SIGTERM counts as an ordinary end.
void endBySignalCaught() {
    if (const int signal = endingSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

// The saver's window is off the screen and the store closed: the process ends here, as it would
// with the exit code or the signal, without the toolkit's teardown. That would close the X
// connection and then load the font configuration (on a new system, build the font cache) only to
// free it, for a saver that drew no text: seconds on a slow machine, which a daemon waiting for
// the saver to end, or a test watching for it, would wait out. The output goes out first.
[[noreturn]] void endSaverProcess(int code) {
    std::fflush(nullptr);
    endBySignalCaught();
    std::_Exit(code);
}

void openConfiguration(ShellSession& session) {
    platform::X11Connection x11;
    if (const auto open = x11.FindTopLevelWindow(kPropertiesTitle)) {
        x11.BringToFront(*open);
        return;
    }
    // The main loop would start afresh after a signal that ended a window of the opening, and run on.
    if (session.services.properties->Show(false) && !endingSignalCame()) QApplication::exec();
}

}  // namespace

int ShowDisplayWindow(ShellSession& session, std::optional<std::uint32_t> hostWindow) {
    session.ctx.Flags.StopFlag = false;
    if (session.ctx.Shell.RunMode != engine::kRunSaver) {
        frmAppEXE window(session);
        window.Run();
        return 0;
    }
    if (hostWindow && *hostWindow == 0) return 1;
    SetScreenSaverRunning(true);
    frmSaver window(session, hostWindow);
    window.Run();
    return 0;
}

bool IsWindowOpen(std::string_view caption) {
    platform::X11Connection x11;
    return x11.FindTopLevelWindow(caption).has_value();
}

// The start inside the toolkit: opens the store, the session and the one window that runs the
// program, and returns the exit code once they are all closed again. `ranSaver`: whether the start
// was one that runs the saver.
static int RunStart(const HostOptions& hostOptions, const std::string& commandLine, StartupOptions options,
                    bool& ranSaver) {
    const ProgramFiles files = options.probeProgramFiles
                                   ? options.probeProgramFiles()
                                   : ProbeProgramFiles(QCoreApplication::applicationFilePath().toStdString());
    const StartDecision decision = DecideStart(
        commandLine, files,
        {.hostNamesWindow = hostNamesWindow(hostOptions), .namesFile = NamesExistingFile(commandLine)});
    std::optional<platform::SalvagedStore> salvaged;
    std::unique_ptr<platform::Store> store =
        options.store ? std::move(options.store) : openUserStore(salvaged, decision.mode);
    const StoreClosedAtExit closedAtExit(store);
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
    const auto endingSignals = answerEndingSignals(*ctx);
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

    ctx->Shell.RunMode = decision.runMode;
    // Reading the icon's image loads the toolkit's image plugins first, some milliseconds a drawing
    // window's first frame need not wait for: there the icon comes with the first pump of events,
    // in the frame delay after that frame. A dialog has it before it is shown.
    if (DrawsFrames(decision.mode))
        QMetaObject::invokeMethod(QCoreApplication::instance(), &InstallProgramIcon, Qt::QueuedConnection);
    else
        InstallProgramIcon();
    // The windows that draw never wait for another program's lock: they draw with what they can
    // read, else the factory values, and answer keys at once.
    if (decision.mode != StartMode::Configuration) store->setLockWait(0);
    if (salvaged)
        tellSalvaged(*salvaged,
                     decision.mode == StartMode::Configuration || decision.mode == StartMode::ProgramWindow);
    settings::MigrateSettingsToCurrentUser(registry, *tables, *factory);

    ranSaver = decision.mode == StartMode::Saver || decision.mode == StartMode::SaverUnlessRunning ||
               decision.mode == StartMode::TemplateThenSaver;
    // A name that is no readable template changes nothing; the saver starts either way, and the
    // daemon's log or the terminal says which file was refused.
    if (decision.mode == StartMode::TemplateThenSaver &&
        !settings::ApplyTemplateToRegistry(registry, *templateState, *tables, decision.templatePath))
        std::fprintf(stderr, "Orrivane: %s was not applied: %s.\n", decision.templatePath.c_str(),
                     settings::WhyTemplateNotApplied(decision.templatePath).c_str());
    // Whatever box came up on the way, a signal under it ends the start here, before any window.
    if (endingSignalCame()) return 0;
    switch (decision.mode) {
        case StartMode::ProgramWindow:
            return ShowDisplayWindow(session);
        case StartMode::Saver:
        case StartMode::TemplateThenSaver:
            return ShowDisplayWindow(session, namedHostWindow(hostOptions));
        case StartMode::SaverUnlessRunning:
            return IsWindowOpen(SaverTitle()) ? 0 : ShowDisplayWindow(session);
        case StartMode::Preview: {
            ctx->Shell.PreviewHostWnd = decision.handle;
            frmPreview preview(session);
            return preview.Run();
        }
        case StartMode::ChangePassword:
            ChangeSaverPassword(decision.handle);
            return 0;
        case StartMode::Configuration:
            openConfiguration(session);
            return 0;
    }
    return 0;
}

static int RunProgram(int argc, char** argv, const HostOptions& hostOptions, StartupOptions options) {
    // The command line as the system passed it, before the toolkit takes its own options out, and
    // without the options that name a host's window.
    const std::string commandLine = JoinArguments(hostOptions.rest);
    FollowHostScreen(hostWindowNamed(hostOptions));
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
    bool ranSaver = false;
    const int code = RunStart(hostOptions, commandLine, std::move(options), ranSaver);
    if (ranSaver) endSaverProcess(code);
    return code;
}

int Main(int argc, char** argv, StartupOptions options) {
    const HostOptions hostOptions = TakeHostOptions(argc, argv);
    if (hostOptions.wrong)
        return RefuseCommandLine("\"" + std::string(argv[argc - 1]) + "\" needs a window id");
    std::vector<const char*> rest{argv[0]};
    for (const std::string& argument : hostOptions.rest) rest.push_back(argument.c_str());
    if (const auto answered = AnswerProgramFlag(static_cast<int>(rest.size()), rest.data())) return *answered;
    catchEndingSignals();
    const int code = RunProgram(argc, argv, hostOptions, std::move(options));
    endBySignalCaught();
    return code;
}

}  // namespace orv::shell

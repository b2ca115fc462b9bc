// The program under a real X server, each test starting it as its own process: the preview inside
// a window this test owns, the program window, a second saver start, the saver closed by a key
// and the saver inside a daemon's window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/x11/x11_windows.h"
#include "tests/platform/store_test_support.h"

namespace orv::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = 60s;  // the longest any step may take before the test gives up
constexpr char kSaverTitle[] = "Nuvex:Orrivane 4.1a";

// The folder of this test process's files (the programs' output and stores), removed after each
// test.
std::filesystem::path TestFolder() {
    return std::filesystem::path(::testing::TempDir()) / ("orv_x11_" + std::to_string(getpid()));
}

// The program, started with a command line and an environment of its own; it is killed when the
// test ends before it.
class Program {
public:
    explicit Program(std::vector<std::string> args, std::vector<std::string> env = {}) {
        const auto dir = TestFolder();
        std::filesystem::create_directories(dir);
        stderrPath_ = (dir / "stderr.txt").string();
        stdoutPath_ = (dir / "stdout.txt").string();
        // The test's own entries come last, and so take the place of these.
        env.insert(env.begin(), {"QT_QPA_PLATFORM=xcb", "XDG_CONFIG_HOME=" + dir.string(),
                                 "ORRIVANE_USER_STORE=" + (dir / "user.db").string()});
        pid_ = fork();
        if (pid_ == 0) {
            freopen(stderrPath_.c_str(), "w", stderr);
            freopen(stdoutPath_.c_str(), "w", stdout);
            for (const std::string& e : env) putenv(strdup(e.c_str()));
            std::vector<char*> argv{const_cast<char*>(ORV_TEST_HOST)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(ORV_TEST_HOST, argv.data());
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ > 0 && !exitCode_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The exit code, once the process has ended within `patience`.
    std::optional<int> WaitForExit(std::chrono::milliseconds patience = kPatience) {
        const auto deadline = Clock::now() + patience;
        while (!exitCode_ && Clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                std::this_thread::sleep_for(20ms);
        }
        return exitCode_;
    }
    bool Running() { return !WaitForExit(0ms); }
    pid_t Pid() const { return pid_; }
    void Signal(int sig) { kill(pid_, sig); }
    std::string Stderr() const { return Read(stderrPath_); }
    std::string Stdout() const { return Read(stdoutPath_); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    std::string stderrPath_;
    std::string stdoutPath_;
};

// Keycodes of the X server's default keyboard map.
constexpr std::uint8_t kKeyEscape = 9;
constexpr std::uint8_t kKeyA = 38;

// A user's store as the saver's first start stores it, with the user's own values and the marker,
// and then two of its intact leaves swapped in place: the quick check passes it, and lookups miss
// the values on those leaves. The values, and the file's damaged bytes.
struct SwappedStore {
    test::StoredRows users;
    std::string bytes;
};

// The test's own connection: it makes windows, reads their pixels and sends them keys.
class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        c = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c)) << "these tests need an X server";
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    void TearDown() override {
        xcb_disconnect(c);
        std::filesystem::remove_all(TestFolder());
    }

    // Talks to another X server from now on; `screens` are its screens.
    void connectTo(const std::string& display) {
        xcb_disconnect(c);
        c = xcb_connect(display.c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(c)) << display;
        for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
            screens.push_back(it.data);
        screen = screens.front();
    }

    xcb_window_t makeWindow(int width, int height, const std::string& title = "",
                            xcb_screen_t* on = nullptr) {
        if (!on) on = screen;
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t values[] = {on->black_pixel, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, on->root, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          on->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        if (!title.empty())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                static_cast<std::uint32_t>(title.size()), title.data());
        xcb_map_window(c, w);
        xcb_flush(c);
        return w;
    }

    // Pixels of the window's area that are not black, its children's drawing included; `on` names
    // another server's connection.
    int litPixels(xcb_window_t w, int width, int height, xcb_connection_t* on = nullptr) {
        xcb_connection_t* const c = on ? on : this->c;
        auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        if (!geometry) return 0;
        width = std::min<int>(width, geometry->width);
        height = std::min<int>(height, geometry->height);
        std::free(geometry);
        auto* image = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, static_cast<std::uint16_t>(width),
                          static_cast<std::uint16_t>(height), ~0u),
            nullptr);
        if (!image) return 0;
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        int lit = 0;
        for (int i = 0; i < count; ++i) lit += (pixels[i] & 0xFFFFFF) != 0;
        std::free(image);
        return lit;
    }

    // Waits until `test` holds, checking every 20 ms for at most kPatience.
    template <typename Test>
    bool eventually(Test test) {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            if (test()) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Whether the window carries an icon for the window manager (_NET_WM_ICON).
    bool hasIcon(xcb_window_t w) {
        static constexpr char kName[] = "_NET_WM_ICON";
        auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
        if (!atom) return false;
        auto* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4), nullptr);
        std::free(atom);
        const bool found = property && xcb_get_property_value_length(property) > 0;
        std::free(property);
        return found;
    }

    // A text property of the window, as window managers and task bars read it.
    std::string textProperty(xcb_window_t w, std::string_view name) {
        auto* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
        if (!atom) return {};
        auto* property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::free(atom);
        std::string text;
        if (property)
            text.assign(static_cast<const char*>(xcb_get_property_value(property)),
                        static_cast<std::size_t>(xcb_get_property_value_length(property)));
        std::free(property);
        return text;
    }

    // Whether the window is a dialog, as window managers read its type (_NET_WM_WINDOW_TYPE).
    bool isDialog(xcb_window_t w) {
        const auto atomNamed = [&](std::string_view name) {
            auto* reply = xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
            const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
            std::free(reply);
            return atom;
        };
        const xcb_atom_t type = atomNamed("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dialog = atomNamed("_NET_WM_WINDOW_TYPE_DIALOG");
        auto* property =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, type, XCB_ATOM_ATOM, 0, 8), nullptr);
        bool found = false;
        if (property) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(property));
            const int count = xcb_get_property_value_length(property) / 4;
            found = std::find(atoms, atoms + count, dialog) != atoms + count;
        }
        std::free(property);
        return found;
    }

    // The top-level windows on the screen that the process `pid` shows (by their _NET_WM_PID).
    std::vector<xcb_window_t> shownWindowsOf(pid_t pid) {
        std::vector<xcb_window_t> shown;
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
        if (!tree) return shown;
        static constexpr char kName[] = "_NET_WM_PID";
        auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof kName - 1, kName), nullptr);
        for (int i = 0; atom && i < xcb_query_tree_children_length(tree); ++i) {
            const xcb_window_t w = xcb_query_tree_children(tree)[i];
            auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            auto* property = xcb_get_property_reply(
                c, xcb_get_property(c, 0, w, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && property &&
                xcb_get_property_value_length(property) == 4 &&
                *static_cast<const std::uint32_t*>(xcb_get_property_value(property)) ==
                    static_cast<std::uint32_t>(pid))
                shown.push_back(w);
            std::free(attributes);
            std::free(property);
        }
        std::free(atom);
        std::free(tree);
        return shown;
    }

    // The program's saver window, once found and drawing; nothing when it never comes.
    std::optional<WindowId> drawingSaverWindow(Program& program) {
        X11Connection x11;
        std::optional<WindowId> saver;
        EXPECT_TRUE(eventually([&] { return (saver = x11.FindTopLevelWindow(kSaverTitle)).has_value(); }))
            << program.Stderr();
        if (saver) {
            EXPECT_TRUE(eventually([&] { return litPixels(*saver, 64, 64) > 0; }));
        }
        return saver;
    }

    // The child of `root` whose title is `title`, once there is one; nothing when none comes.
    std::optional<xcb_window_t> childTitled(xcb_window_t root, std::string_view title) {
        std::optional<xcb_window_t> found;
        eventually([&] {
            auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
            if (!tree) return false;
            for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
                if (const xcb_window_t w = xcb_query_tree_children(tree)[i];
                    textProperty(w, "WM_NAME") == title)
                    found = w;
            std::free(tree);
            return found.has_value();
        });
        return found;
    }

    // A user's store with two intact leaves swapped in place (see SwappedStore), made in `dir`, which is
    // emptied first.
    SwappedStore swappedStore(const std::filesystem::path& dir) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto made = dir / "made.db";
        {
            Program first({"/S"}, {"ORV_TEST_STORE_ON_DISK=1", "ORRIVANE_USER_STORE=" + made.string()});
            sendKey(drawingSaverWindow(first).value_or(0), kKeyA);
            EXPECT_EQ(first.WaitForExit(), 0);
        }
        // The user's own values, the marker among them, folded into the file.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(made.c_str(), &db), SQLITE_OK);
        for (const char* sql :
             {"UPDATE setting_values SET value = value || '1' WHERE name LIKE '%DRad'",
              "INSERT INTO setting_values VALUES('SOFTWARE\\Glimmerfold\\Nuvex_Galaxy\\General',"
              " 'AnimationType', '0')",
              "PRAGMA wal_checkpoint(TRUNCATE)"})
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        const test::StoredRows users = test::StoredRowsOf(made);
        const test::StoreLayout layout = test::StoreLayoutOf(made);
        if (layout.leaves.size() <= 6) {
            ADD_FAILURE() << "too few leaves to swap: " << layout.leaves.size();
            return {};
        }
        const std::string before = Program::Read(made.string());
        std::string swapped = before;
        const std::size_t page = 4096, a = layout.leaves[2], b = layout.leaves[layout.leaves.size() - 3];
        swapped.replace((a - 1) * page, page, before, (b - 1) * page, page);
        swapped.replace((b - 1) * page, page, before, (a - 1) * page, page);
        return {users, swapped};
    }

    void sendKey(xcb_window_t w, std::uint8_t keycode) {
        for (std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t key{};
            key.response_type = type;
            key.detail = keycode;
            key.root = screen->root;
            key.event = w;
            key.same_screen = 1;
            xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
        }
        xcb_flush(c);
    }

    void sendClick(xcb_window_t w) {
        for (std::uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
            xcb_button_press_event_t button{};
            button.response_type = type;
            button.detail = 1;
            button.root = screen->root;
            button.event = w;
            button.same_screen = 1;
            xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&button));
        }
        xcb_flush(c);
    }

    xcb_connection_t* c = nullptr;
    xcb_screen_t* screen = nullptr;
    std::vector<xcb_screen_t*> screens;  // of another server, see connectTo
};

std::string Hex(std::uint32_t id) {
    std::ostringstream hex;
    hex << "0x" << std::hex << id;
    return hex.str();
}

// The size of the host's one child, the preview's picture box.
std::optional<std::pair<int, int>> ChildSize(xcb_connection_t* c, xcb_window_t host) {
    auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, host), nullptr);
    if (!tree) return std::nullopt;
    std::optional<std::pair<int, int>> size;
    if (xcb_query_tree_children_length(tree) == 1)
        if (auto* g =
                xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_query_tree_children(tree)[0]), nullptr)) {
            size = std::pair<int, int>(g->width, g->height);
            std::free(g);
        }
    std::free(tree);
    return size;
}

TEST_F(X11Test, PreviewDrawsInsideTheHostFollowsItsSizeAndEndsWhenTheHostIsDestroyed) {
    const xcb_window_t hostWindow = makeWindow(160, 120);
    Program program({"/P", std::to_string(hostWindow)});
    EXPECT_TRUE(eventually([&] { return litPixels(hostWindow, 160, 120) > 0; })) << program.Stderr();
    EXPECT_TRUE(program.Running());

    // The host grows, as a settings tool resizes its preview: the picture box grows with it.
    const std::uint32_t grown[] = {301, 203};
    xcb_configure_window(c, hostWindow, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, grown);
    xcb_flush(c);
    EXPECT_TRUE(eventually([&] { return ChildSize(c, hostWindow) == std::pair<int, int>(301, 203); }));

    xcb_destroy_window(c, hostWindow);
    xcb_flush(c);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(X11Test, ABadPreviewHandleEndsWithAMessageInsteadOfDrawing) {
    for (const std::string& handle :
         {std::string("0"), std::to_string(screen->root), std::string("0x7ffffff0")}) {
        Program program({"/P:" + handle});
        EXPECT_EQ(program.WaitForExit(), 1) << handle;
        EXPECT_NE(program.Stderr().find("the preview cannot be shown"), std::string::npos)
            << program.Stderr();
    }
}

TEST_F(X11Test, ProgramWindowDrawsAndEscEndsIt) {
    Program program({}, {"ORV_TEST_PROGRAM_WINDOW=1"});
    // The window is full screen: the first mapped child of the root with drawing in it.
    xcb_window_t window = 0;
    EXPECT_TRUE(eventually([&] {
        auto* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
        if (!tree) return false;
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !window; ++i) {
            const xcb_window_t w = xcb_query_tree_children(tree)[i];
            auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                litPixels(w, screen->width_in_pixels, screen->height_in_pixels) > 0)
                window = w;
            std::free(attributes);
        }
        std::free(tree);
        return window != 0;
    })) << program.Stderr();
    EXPECT_TRUE(hasIcon(window));
    for (const char* name : {"WM_NAME", "_NET_WM_NAME"})
        EXPECT_EQ(textProperty(window, name), "Orrivane") << name;
    sendKey(window, kKeyEscape);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(X11Test, ASecondSaverStartOpensNothingWhileASaverWindowIsOpen) {
    makeWindow(50, 50, kSaverTitle);
    // Every window mapped on the screen from now on is reported to this connection.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // a round trip
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);

    Program program({"/S"});
    EXPECT_EQ(program.WaitForExit(), 0);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    int mapped = 0;
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        mapped += (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
        std::free(e);
    }
    EXPECT_EQ(mapped, 0);
}

// A template name that names no readable file changes nothing, and the saver starts all the same.
TEST_F(X11Test, AKeyClosesTheSaverAlsoWhenStartedWithAMissingTemplate) {
    for (const char* line : {"/s", "/nowhere/missing.orv"}) {
        SCOPED_TRACE(line);
        Program program({line});
        const std::optional<WindowId> saver = drawingSaverWindow(program);
        ASSERT_TRUE(saver);
        // The icon comes after the first frame, not with it.
        EXPECT_TRUE(eventually([&] { return hasIcon(*saver); }));
        sendKey(*saver, kKeyA);
        EXPECT_EQ(program.WaitForExit(), 0);
        if (std::string(line).ends_with(".orv")) {
            const std::string told =
                "Orrivane: " + std::string(line) + " was not applied: it is no readable template.\n";
            EXPECT_NE(program.Stderr().find(told), std::string::npos) << program.Stderr();
        }
    }
}

TEST_F(X11Test, UnderADaemonTheSaverDrawsInItsWindowAndEndsOnSigterm) {
    const xcb_window_t daemonWindow = makeWindow(200, 150);
    std::ostringstream hex;
    hex << "XSCREENSAVER_WINDOW=0x" << std::hex << daemonWindow;
    Program program({"/S"}, {hex.str()});
    EXPECT_TRUE(eventually([&] { return litPixels(daemonWindow, 200, 150) > 0; })) << program.Stderr();
    program.Signal(SIGTERM);
    // Ended as the signal ends a program, so that the daemon sees an ordinary end.
    EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
}

// An X server of its own, with the screens a test asks for ("320x240x8"), for as long as the object
// lives.
class PrivateServer {
public:
    explicit PrivateServer(const std::vector<std::string>& screens) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-nolisten", "tcp"};
            for (std::size_t i = 0; i < screens.size(); ++i)
                args.insert(args.end(), {"-screen", std::to_string(i), screens[i]});
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp("Xvfb", argv.data());
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it takes connections.
        char c = 0;
        std::string number;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    ~PrivateServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::string display;  // empty when the server did not start

private:
    pid_t pid_ = -1;
};

TEST_F(X11Test, OnAn8BitDisplayTheProgramSaysSoOnceAndEnds) {
    PrivateServer server({"320x240x8"});
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    Program program({"/S"}, {"DISPLAY=" + server.display});
    EXPECT_EQ(program.WaitForExit(), 1);
    EXPECT_EQ(program.Stderr(),
              "Orrivane: the display shows 8-bit colour; the animation needs at least 16-bit colour.\n");
}

// A daemon starts whatever program its list names: the program is a saver then, even without the
// marker file beside it that an installation leaves.
TEST_F(X11Test, UnderADaemonAProgramWithoutTheMarkerIsTheSaver) {
    const xcb_window_t daemonWindow = makeWindow(200, 150);
    std::ostringstream hex;
    hex << "XSCREENSAVER_WINDOW=0x" << std::hex << daemonWindow;
    Program program({"/S"}, {hex.str(), "ORV_TEST_PROGRAM_WINDOW=1"});
    EXPECT_TRUE(eventually([&] { return litPixels(daemonWindow, 200, 150) > 0; })) << program.Stderr();
    program.Signal(SIGTERM);
    // Ended as the signal ends a program, so that the daemon sees an ordinary end.
    EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
}

TEST_F(X11Test, FlagsAnswerWithoutADisplay) {
    const struct {
        std::vector<std::string> args;
        int code;
        const char* out;  // what standard output starts with
        const char* err;  // what standard error starts with
    } cases[] = {
        {{"--version"}, 0, "Orrivane 4.1a\n", ""},
        {{"--help"}, 0, "Usage: orrivane ", ""},
        // A wrong command line: a line names what was not understood, then the usage follows.
        {{"--frobnicate"}, 2, "", "Orrivane: unknown option \"--frobnicate\".\nUsage: orrivane "},
        {{"--bogus", "/S"}, 2, "", "Orrivane: unknown option \"--bogus\".\nUsage: orrivane "},
        {{"--version", "/S"}, 2, "", "Orrivane: \"--version\" stands alone, not with \"/S\".\nUsage: "},
        // A host's option without its window.
        {{"--window-id"}, 2, "", "Orrivane: \"--window-id\" needs a window id.\nUsage: orrivane "},
        {{"/S", "-window-id"}, 2, "", "Orrivane: \"-window-id\" needs a window id.\nUsage: orrivane "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + std::to_string(c.args.size()));
        Program program(c.args, {"DISPLAY="});
        EXPECT_EQ(program.WaitForExit(), c.code);
        EXPECT_EQ(program.Stdout().rfind(c.out, 0), 0u) << program.Stdout();
        EXPECT_EQ(program.Stderr().rfind(c.err, 0), 0u) << program.Stderr();
        if (c.code == 0 && c.args.front() == "--help") {
            for (const char* named : {"/S", "/P", "/C", "/A", ".orv", "-root", "-window-id",
                                      "--register-xscreensaver", "--version"})
                EXPECT_NE(program.Stdout().find(named), std::string::npos) << named;
        }
    }
}

TEST_F(X11Test, WithoutADisplayTheProgramSaysSoInOneLineAndEnds) {
    for (const char* display : {"DISPLAY=", "DISPLAY=:4711"}) {
        for (const char* line : {"", "/S", "/P 1234"}) {
            SCOPED_TRACE(std::string(display) + " " + line);
            Program program(line[0] ? std::vector<std::string>{line} : std::vector<std::string>{}, {display});
            EXPECT_EQ(program.WaitForExit(), 1);
            EXPECT_EQ(program.Stderr(), "Orrivane: an X display is needed, and none could be reached.\n");
        }
    }
}

// The xscreensaver daemon on a display of two screens starts one saver on each, each in its own
// window and with DISPLAY naming that window's screen; a saver started with the other screen's
// DISPLAY draws in its window all the same. Each draws while the other runs, and each ends when its
// window goes.
TEST_F(X11Test, OnTwoScreensASaverDrawsInTheWindowOfEachWhileTheOtherRuns) {
    PrivateServer server({"320x240x24", "256x192x24"});
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    connectTo(server.display);
    ASSERT_EQ(screens.size(), 2u);
    const xcb_window_t first = makeWindow(300, 200, "", screens[0]);
    const xcb_window_t second = makeWindow(200, 150, "", screens[1]);
    const xcb_window_t third = makeWindow(100, 80, "", screens[1]);
    Program one({"/S"}, {"DISPLAY=" + server.display + ".0", "XSCREENSAVER_WINDOW=" + Hex(first)});
    EXPECT_TRUE(eventually([&] { return litPixels(first, 300, 200) > 0; })) << one.Stderr();
    Program two({"-root"}, {"DISPLAY=" + server.display + ".1", "XSCREENSAVER_WINDOW=" + Hex(second)});
    EXPECT_TRUE(eventually([&] { return litPixels(second, 200, 150) > 0; })) << two.Stderr();
    Program three({"/S"}, {"DISPLAY=" + server.display + ".0", "XSCREENSAVER_WINDOW=" + Hex(third)});
    EXPECT_TRUE(eventually([&] { return litPixels(third, 100, 80) > 0; })) << three.Stderr();
    EXPECT_TRUE(one.Running());
    EXPECT_TRUE(two.Running());
    for (const xcb_window_t w : {first, second, third}) xcb_destroy_window(c, w);
    xcb_flush(c);
    EXPECT_EQ(one.WaitForExit(), 0) << one.Stderr();
    EXPECT_EQ(two.WaitForExit(), 0) << two.Stderr();
    EXPECT_EQ(three.WaitForExit(), 0) << three.Stderr();
}

// "-root" on the second screen of a display whose first screen is larger: the saver covers the
// screen it draws on, at that screen's size.
TEST_F(X11Test, RootOnASecondScreenTakesThatScreensSize) {
    PrivateServer server({"1600x1200x24", "640x480x24"});
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    connectTo(server.display);
    ASSERT_EQ(screens.size(), 2u);
    {
        // The shell's own connection answers for the screen DISPLAY names.
        const std::string before = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        setenv("DISPLAY", (server.display + ".1").c_str(), 1);
        X11Connection x11;
        EXPECT_EQ(x11.DefaultScreen(), 1);
        EXPECT_EQ(x11.DefaultRootWindow(), screens[1]->root);
        setenv("DISPLAY", before.c_str(), 1);
    }
    Program program({"-root"}, {"DISPLAY=" + server.display + ".1"});
    const std::optional<xcb_window_t> saver = childTitled(screens[1]->root, kSaverTitle);
    ASSERT_TRUE(saver) << program.Stderr();
    EXPECT_TRUE(eventually([&] { return litPixels(*saver, 640, 480) > 0; })) << program.Stderr();
    auto* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, *saver), nullptr);
    ASSERT_TRUE(geometry);
    const std::pair<int, int> size(geometry->width, geometry->height);
    EXPECT_EQ(size, (std::pair<int, int>(640, 480)));
    std::free(geometry);
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
}

// Every way a host names the window to draw in: the saver draws there, leaves the input to the
// host, and ends once the host destroys the window.
TEST_F(X11Test, ASaverInAWindowAHostNamesDrawsThereAndEndsWithTheWindow) {
    const struct {
        std::vector<std::string> args;
        bool daemon;  // the window is named in XSCREENSAVER_WINDOW
    } cases[] = {
        {{"/S"}, true},
        {{}, true},  // a host's theme with no arguments
        {{"-root"}, true},
        {{"--root"}, true},
        {{"--window-id", "ID"}, false},
        {{"-window-id", "ID"}, false},
        {{"--window-id=ID"}, false},
        {{"/S", "--window-id", "ID"}, true},  // the daemon's settings tool: both name it
    };
    for (const auto& c : cases) {
        const xcb_window_t hostWindow = makeWindow(200, 150);
        std::vector<std::string> args;
        for (std::string a : c.args) {
            if (const auto at = a.find("ID"); at != std::string::npos) a.replace(at, 2, Hex(hostWindow));
            args.push_back(a);
        }
        SCOPED_TRACE(args.empty() ? std::string("(none)") : args.front() + " ...");
        Program program(args, c.daemon ? std::vector<std::string>{"XSCREENSAVER_WINDOW=" + Hex(hostWindow)}
                                       : std::vector<std::string>{});
        EXPECT_TRUE(eventually([&] { return litPixels(hostWindow, 200, 150) > 0; })) << program.Stderr();
        sendKey(hostWindow, kKeyA);
        EXPECT_TRUE(program.Running()) << "the host ends the saver, not a key";
        xcb_destroy_window(this->c, hostWindow);
        xcb_flush(this->c);
        EXPECT_EQ(program.WaitForExit(), 0) << program.Stderr();
    }
}

// "-root" without a daemon's window draws on the whole screen as the desktop's background does,
// leaving the input alone, until it is ended.
TEST_F(X11Test, RootWithoutADaemonDrawsOverTheWholeScreen) {
    Program program({"-root"});
    const std::optional<WindowId> saver = drawingSaverWindow(program);
    ASSERT_TRUE(saver);
    X11Connection x11;
    EXPECT_TRUE(eventually([&] {
        const auto size = x11.ClientSize(*saver);
        return size && size->width == screen->width_in_pixels && size->height == screen->height_in_pixels;
    }));
    sendKey(*saver, kKeyA);
    EXPECT_FALSE(program.WaitForExit(std::chrono::milliseconds(500))) << "a key is no end of the background";
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A store the saver cannot use keeps no screen from blanking: whichever way the saver is started, it
// runs, and the error output (a daemon's log) gets what the store said, once, in one line.
TEST_F(X11Test, EverySaverStartRunsOnAStoreItCannotUseAndSaysWhyInOneLine) {
    const auto dir = TestFolder() / "refused";
    std::filesystem::create_directories(dir);
    // A store of the user's own, as a first start leaves it, with its header then wiped out.
    const auto damaged = dir / "damaged.db";
    {
        Program first({"/S"}, {"ORV_TEST_STORE_ON_DISK=1", "ORRIVANE_USER_STORE=" + damaged.string()});
        sendKey(drawingSaverWindow(first).value_or(0), kKeyA);
        ASSERT_EQ(first.WaitForExit(), 0);
    }
    std::string bytes = Program::Read(damaged.string());
    ASSERT_GT(bytes.size(), 100u);
    // A file in the way of the folder the store would be made in.
    const auto aFile = dir / "a-file";
    std::ofstream(aFile) << "not a folder";

    const struct {
        const char* what;
        std::string store;
        std::string said;  // in the one line that tells of it
    } stores[] = {
        {"a damaged store", damaged.string(), damaged.string() + ".damaged-"},
        {"a store under a file", (aFile / "settings.db").string(), aFile.string()},
    };
    const struct {
        std::vector<std::string> args;
        bool daemon;  // a daemon's window is named in XSCREENSAVER_WINDOW
        bool root;    // drawn on the root window, ended by SIGTERM
    } starts[] = {
        {{"/S"}, false, false},   {{"/nowhere/missing.orv"}, false, false},
        {{"/S"}, true, false},    {{"-window-id", "ID"}, false, false},
        {{"-root"}, false, true},
    };
    for (const auto& store : stores) {
        for (const auto& start : starts) {
            SCOPED_TRACE(std::string(store.what) + ", " + start.args.front() +
                         (start.daemon ? " in a daemon's" : ""));
            std::vector<std::filesystem::path> earlier;
            for (const auto& entry : std::filesystem::directory_iterator(dir))
                if (entry.path().filename().string().starts_with("damaged.db"))
                    earlier.push_back(entry.path());
            for (const auto& file : earlier) std::filesystem::remove(file);
            std::ofstream(damaged, std::ios::binary) << std::string(100, '\0') << bytes.substr(100);
            const bool inWindow = start.daemon || start.args.front() == "-window-id";
            const xcb_window_t hostWindow = inWindow ? makeWindow(200, 150) : 0;
            std::vector<std::string> args;
            for (std::string a : start.args) args.push_back(a == "ID" ? Hex(hostWindow) : a);
            std::vector<std::string> env{"ORV_TEST_STORE_ON_DISK=1", "ORRIVANE_USER_STORE=" + store.store};
            if (start.daemon) env.push_back("XSCREENSAVER_WINDOW=" + Hex(hostWindow));
            Program program(args, env);
            if (inWindow) {
                EXPECT_TRUE(eventually([&] { return litPixels(hostWindow, 200, 150) > 0; }))
                    << program.Stderr();
                xcb_destroy_window(c, hostWindow);
                xcb_flush(c);
                EXPECT_EQ(program.WaitForExit(), 0);
            } else if (start.root) {
                EXPECT_TRUE(drawingSaverWindow(program));
                program.Signal(SIGTERM);
                EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
            } else {
                sendKey(drawingSaverWindow(program).value_or(0), kKeyA);
                EXPECT_EQ(program.WaitForExit(), 0);
            }
            const std::string told = program.Stderr();
            std::vector<std::string> saying;
            for (const std::string& line : Lines(told))
                if (line.find(store.said) != std::string::npos) saying.push_back(line);
            ASSERT_EQ(saying.size(), 1u) << told;
            EXPECT_EQ(saying[0].rfind("Orrivane: ", 0), 0u) << told;
            // The whole of it: more than the place it names.
            EXPECT_GT(saying[0].size(), std::string("Orrivane: ").size() + store.said.size() + 40) << told;
            if (store.store == damaged.string()) {
                EXPECT_GE(Count(saying[0], damaged.string()), 2u)
                    << "the damaged file and the new one: " << told;
            }
        }
    }
}

// How many of `users` a lookup in `file` does not find as they were.
std::size_t LookupsMissed(const std::filesystem::path& file, const test::StoredRows& users) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return users.size();
    }
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM setting_values WHERE key = ?1 AND name = ?2", -1, &lookup,
                       nullptr);
    std::size_t missed = 0;
    for (const auto& [where, value] : users) {
        sqlite3_bind_text(lookup, 1, where.first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(lookup, 2, where.second.c_str(), -1, SQLITE_TRANSIENT);
        missed += sqlite3_step(lookup) != SQLITE_ROW ||
                  reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0)) != value;
        sqlite3_reset(lookup);
    }
    sqlite3_finalize(lookup);
    sqlite3_close(db);
    return missed;
}

// The configuration window's start, and the program window's, which opens the properties window at
// a key, check the store fully before they show a value: a user's store with two intact leaves
// swapped in place is salvaged and said, and a lookup then finds every value. The saver's start
// keeps the quick check.
TEST_F(X11Test, TheConfigurationStartSalvagesPagesOutOfPlace) {
    const auto dir = TestFolder() / "swapped";
    const SwappedStore swapped = swappedStore(dir);
    ASSERT_FALSE(swapped.bytes.empty());
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } starts[] = {{"S", {"/S"}, {}}, {"C", {"/C"}, {}}, {"program", {}, {"ORV_TEST_PROGRAM_WINDOW=1"}}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        const auto file = dir / (std::string(start.name) + ".db");
        test::WriteFileBytes(file, swapped.bytes);
        std::vector<std::string> env{"ORV_TEST_STORE_ON_DISK=1", "ORRIVANE_USER_STORE=" + file.string()};
        env.insert(env.end(), start.env.begin(), start.env.end());
        Program program(start.args, env);
        const std::string setAside = file.string() + ".damaged-";
        if (start.args == std::vector<std::string>{"/S"}) {
            sendKey(drawingSaverWindow(program).value_or(0), kKeyA);
            EXPECT_EQ(program.WaitForExit(), 0);
            EXPECT_EQ(program.Stderr().find(setAside), std::string::npos) << program.Stderr();
            continue;
        }
        // The message box waits for the user; the error output has said it already.
        ASSERT_TRUE(eventually([&] { return program.Stderr().find(setAside) != std::string::npos; }))
            << program.Stderr();
        EXPECT_TRUE(eventually([&] {
            const std::vector<xcb_window_t> shown = shownWindowsOf(program.Pid());
            return !shown.empty() &&
                   std::all_of(shown.begin(), shown.end(), [&](xcb_window_t w) { return isDialog(w); });
        })) << "the salvage is said in a box before any other window";
        EXPECT_EQ(LookupsMissed(file, swapped.users), 0u) << "of " << swapped.users.size() << " values";
    }
}

// A start that can open the properties window beside a saver that runs on the same damaged file
// cannot set it aside: it says so on the error output (and in a box), naming the saver's process,
// and the file stays as it was. Once the saver has ended, the next start sets it aside.
TEST_F(X11Test, BesideARunningSaverADamagedFileIsLeftAndTheSaverNamed) {
    const auto dir = TestFolder() / "held";
    const SwappedStore swapped = swappedStore(dir);
    ASSERT_FALSE(swapped.bytes.empty());
    for (const bool programWindow : {false, true}) {
        SCOPED_TRACE(programWindow ? "the program window" : "/C");
        const auto file = dir / "held.db";
        test::WriteFileBytes(file, swapped.bytes);
        const std::vector<std::string> onFile{"ORV_TEST_STORE_ON_DISK=1",
                                              "ORRIVANE_USER_STORE=" + file.string()};
        Program saver({"/S"}, onFile);
        const std::optional<WindowId> saverWindow = drawingSaverWindow(saver);
        ASSERT_TRUE(saverWindow);
        std::vector<std::string> env = onFile;
        if (programWindow) env.push_back("ORV_TEST_PROGRAM_WINDOW=1");
        {
            Program start(programWindow ? std::vector<std::string>{} : std::vector<std::string>{"/C"}, env);
            const std::string held =
                "is damaged, but another program has it open (orv_shell_test_host, process " +
                std::to_string(saver.Pid()) + ")";
            EXPECT_TRUE(eventually([&] { return start.Stderr().find(held) != std::string::npos; }))
                << start.Stderr();
            EXPECT_EQ(start.Stderr().find(".damaged-"), std::string::npos) << start.Stderr();
            EXPECT_TRUE(Program::Read(file.string()) == swapped.bytes) << "the file is left as it was";
        }
        sendKey(*saverWindow, kKeyA);
        EXPECT_EQ(saver.WaitForExit(), 0);
        EXPECT_TRUE(Program::Read(file.string()) == swapped.bytes) << "the file is left as it was";
        EXPECT_GT(LookupsMissed(file, swapped.users), 0u);

        Program later({"/C"}, onFile);
        EXPECT_TRUE(eventually([&] {
            return later.Stderr().find(file.string() + ".damaged-") != std::string::npos;
        })) << later.Stderr();
        EXPECT_EQ(LookupsMissed(file, swapped.users), 0u) << "of " << swapped.users.size() << " values";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

// A signal ends the program on the spot while the box that says the damaged file is held waits for
// the user, at the configuration start and at the program window's: nothing starts after the box,
// and nothing is written beside the file.
TEST_F(X11Test, ASignalUnderTheHeldFileBoxEndsTheProgram) {
    const auto dir = TestFolder() / "held_signal";
    const SwappedStore swapped = swappedStore(dir);
    ASSERT_FALSE(swapped.bytes.empty());
    const auto file = dir / "held.db";
    test::WriteFileBytes(file, swapped.bytes);
    const std::vector<std::string> onFile{"ORV_TEST_STORE_ON_DISK=1", "ORRIVANE_USER_STORE=" + file.string()};
    Program saver({"/S"}, onFile);
    const std::optional<WindowId> saverWindow = drawingSaverWindow(saver);
    ASSERT_TRUE(saverWindow);
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } starts[] = {{"/C", {"/C"}, {}}, {"the program window", {}, {"ORV_TEST_PROGRAM_WINDOW=1"}}};
    for (const auto& start : starts) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(start.name) + ", signal " + std::to_string(signal));
            std::vector<std::string> env = onFile;
            env.insert(env.end(), start.env.begin(), start.env.end());
            Program program(start.args, env);
            ASSERT_TRUE(eventually([&] {
                return program.Stderr().find("another program has it open") != std::string::npos &&
                       !shownWindowsOf(program.Pid()).empty();
            })) << program.Stderr();
            const std::vector<std::string> before = listing();
            program.Signal(signal);
            EXPECT_EQ(program.WaitForExit(), 128 + signal) << "the window started after the box";
            EXPECT_EQ(listing(), before);
            EXPECT_TRUE(Program::Read(file.string()) == swapped.bytes) << "the file is left as it was";
        }
    }
    sendKey(*saverWindow, kKeyA);
    EXPECT_EQ(saver.WaitForExit(), 0);
}

// At a key the saver's window leaves the screen at once; closing the store, which may wait for a
// busy disk, comes after.
TEST_F(X11Test, AKeyTakesTheSaverOffTheScreenBeforeTheStoreIsClosed) {
    const auto release = TestFolder() / "release";
    std::filesystem::create_directories(TestFolder());
    std::filesystem::remove(release);
    Program program({"/S"}, {"ORV_TEST_HOLD_STORE_CLOSE=" + release.string()});
    const std::optional<WindowId> saver = drawingSaverWindow(program);
    ASSERT_TRUE(saver);
    sendKey(*saver, kKeyA);
    X11Connection x11;
    EXPECT_TRUE(eventually([&] { return !x11.WindowExists(*saver); })) << "gone while the store closes";
    EXPECT_TRUE(program.Running());
    std::ofstream{release};
    EXPECT_EQ(program.WaitForExit(), 0);
    std::filesystem::remove(release);
}

// A font configuration file that counts its readings: the program is given a named pipe as its
// FONTCONFIG_FILE, and a thread of the test answers each opening of it with an empty
// configuration.
class FontConfigWatch {
public:
    FontConfigWatch()
        : path_(std::filesystem::path(::testing::TempDir()) / ("orv_x11_fonts_" + std::to_string(getpid()))) {
        std::filesystem::remove(path_);
        if (mkfifo(path_.c_str(), 0600) != 0) return;
        thread_ = std::thread([this] {
            // A reader that leaves early makes a write fail instead of ending the test.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            static constexpr char kEmpty[] = "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
            for (;;) {
                // Returns once a reader opens the pipe.
                const int fd = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd < 0) return;
                if (ending_) {
                    close(fd);
                    return;
                }
                ++readings_;
                [[maybe_unused]] const auto written = write(fd, kEmpty, sizeof kEmpty - 1);
                close(fd);
                // Until the reader has closed the pipe, a writer's opening returns at once: the next
                // reading is the next reader's.
                while (!ending_) {
                    const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (writer < 0) break;  // no reader left
                    close(writer);
                    std::this_thread::sleep_for(1ms);
                }
            }
        });
    }
    ~FontConfigWatch() {
        if (thread_.joinable()) {
            ending_ = true;
            // An opening of its own lets the thread's waiting opening return.
            const int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            thread_.join();
            if (fd >= 0) close(fd);
        }
        std::filesystem::remove(path_);
    }
    FontConfigWatch(const FontConfigWatch&) = delete;
    FontConfigWatch& operator=(const FontConfigWatch&) = delete;

    bool Ready() const { return thread_.joinable(); }
    std::string Setting() const { return "FONTCONFIG_FILE=" + path_.string(); }
    int Readings() const { return readings_; }

private:
    std::filesystem::path path_;
    std::thread thread_;
    std::atomic<bool> ending_ = false;
    std::atomic<int> readings_ = 0;
};

// The saver draws no text here and never needs a font. Once its window is off the screen and the
// store closed, the process ends: it does not go on into the toolkit's teardown, which loads the
// font configuration only to free it, and on a new system builds the font cache first, seconds on
// a slow machine after the picture has gone. Each way a saver ends keeps its exit status.
TEST_F(X11Test, TheSaverEndsWithoutLoadingTheFontsItNeverUsed) {
    const struct {
        const char* name;
        bool inDaemonWindow;
        std::function<void(Program&, xcb_window_t)> end;
        int status;
    } ends[] = {
        {"a key", false, [this](Program&, xcb_window_t w) { sendKey(w, kKeyA); }, 0},
        {"Esc", false, [this](Program&, xcb_window_t w) { sendKey(w, kKeyEscape); }, 0},
        {"a click", false, [this](Program&, xcb_window_t w) { sendClick(w); }, 0},
        {"SIGTERM", false, [](Program& p, xcb_window_t) { p.Signal(SIGTERM); }, 128 + SIGTERM},
        {"SIGTERM in a daemon's window", true, [](Program& p, xcb_window_t) { p.Signal(SIGTERM); },
         128 + SIGTERM},
        {"the daemon's window destroyed", true,
         [this](Program&, xcb_window_t w) {
             xcb_destroy_window(c, w);
             xcb_flush(c);
         },
         0},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        const FontConfigWatch fonts;
        ASSERT_TRUE(fonts.Ready());
        std::vector<std::string> env{fonts.Setting()};
        xcb_window_t target = 0;
        if (end.inDaemonWindow) {
            target = makeWindow(200, 150);
            env.push_back("XSCREENSAVER_WINDOW=" + Hex(target));
        }
        Program program({"/S"}, env);
        if (end.inDaemonWindow)
            ASSERT_TRUE(eventually([&] { return litPixels(target, 200, 150) > 0; })) << program.Stderr();
        else
            target = drawingSaverWindow(program).value_or(0);
        ASSERT_NE(target, 0u);
        end.end(program, target);
        EXPECT_EQ(program.WaitForExit(), end.status) << program.Stderr();
        EXPECT_EQ(fonts.Readings(), 0) << "the font configuration was loaded on the way out";
    }
}

// A signal ends the program whichever window is up: here the welcome window that the first opening
// of the configuration shows before the configuration window itself, opened by "/C" and by a key
// in the program window.
TEST_F(X11Test, SigtermEndsTheProgramWhileTheWelcomeWindowIsUp) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
    } starts[] = {
        {"/C", {"/C"}, {"ORV_TEST_PROPERTIES_WINDOW=1"}},
        {"a key in the program window", {}, {"ORV_TEST_PROPERTIES_WINDOW=1", "ORV_TEST_PROGRAM_WINDOW=1"}},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        Program program(start.args, start.env);
        std::vector<xcb_window_t> shown;
        ASSERT_TRUE(eventually([&] { return !(shown = shownWindowsOf(program.Pid())).empty(); }))
            << program.Stderr();
        if (start.args.empty()) {
            ASSERT_TRUE(eventually([&] { return litPixels(shown.front(), 64, 64) > 0; }));
            sendKey(shown.front(), kKeyA);
            ASSERT_TRUE(eventually([&] { return shownWindowsOf(program.Pid()).size() == 2; }))
                << program.Stderr();
            shown = shownWindowsOf(program.Pid());
        }
        for (const xcb_window_t w : shown)
            ASSERT_NE(textProperty(w, "WM_NAME"), "Galaxy Properties") << "the welcome window comes first";
        program.Signal(SIGTERM);
        EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM) << "the configuration window opened instead";
    }
}

// Whichever way the program ends, the settings store is closed: its journal is folded into the
// file and neither the journal nor its shared-memory file stays beside it.
TEST_F(X11Test, EveryEndClosesTheStoreAndLeavesNoJournal) {
    const auto store = TestFolder() / "user.db";
    const auto left = [&](const char* suffix) { return std::filesystem::exists(store.string() + suffix); };
    const std::vector<std::string> onDisk{"ORV_TEST_STORE_ON_DISK=1"};
    const auto saverWindow = [&](Program& program) { return drawingSaverWindow(program).value_or(0); };
    // The saver drawing in a daemon's window, then ended by `end`.
    const auto inDaemonWindow = [&](const std::function<void(Program&, xcb_window_t)>& end) {
        const xcb_window_t daemonWindow = makeWindow(200, 150);
        std::vector<std::string> env = onDisk;
        env.push_back("XSCREENSAVER_WINDOW=" + Hex(daemonWindow));
        Program program({"/S"}, env);
        EXPECT_TRUE(eventually([&] { return litPixels(daemonWindow, 200, 150) > 0; }));
        end(program, daemonWindow);
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } ends[] = {
        {"a key",
         [&] {
             Program program({"/S"}, onDisk);
             sendKey(saverWindow(program), kKeyA);
             EXPECT_EQ(program.WaitForExit(), 0);
         }},
        {"SIGTERM",
         [&] {
             Program program({"/S"}, onDisk);
             saverWindow(program);
             program.Signal(SIGTERM);
             EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
         }},
        {"SIGINT",
         [&] {
             Program program({"/S"}, onDisk);
             saverWindow(program);
             program.Signal(SIGINT);
             EXPECT_EQ(program.WaitForExit(), 128 + SIGINT);
         }},
        {"SIGTERM in a daemon's window",
         [&] {
             inDaemonWindow([&](Program& program, xcb_window_t) {
                 program.Signal(SIGTERM);
                 EXPECT_EQ(program.WaitForExit(), 128 + SIGTERM);
             });
         }},
        {"the daemon's window destroyed",
         [&] {
             inDaemonWindow([&](Program& program, xcb_window_t daemonWindow) {
                 xcb_destroy_window(c, daemonWindow);
                 xcb_flush(c);
                 EXPECT_EQ(program.WaitForExit(), 0);
             });
         }},
        {"the X server ends",
         [&] {
             auto server = std::make_unique<PrivateServer>(std::vector<std::string>{"320x240x24"});
             ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
             std::vector<std::string> env = onDisk;
             env.push_back("DISPLAY=" + server->display);
             Program program({"/S"}, env);
             // Drawing: the whole screen is the saver's, and its frames are on it.
             xcb_connection_t* other = xcb_connect(server->display.c_str(), nullptr);
             const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
             EXPECT_TRUE(eventually([&] { return litPixels(root, 320, 240, other) > 0; }))
                 << program.Stderr();
             xcb_disconnect(other);
             server.reset();
             EXPECT_TRUE(program.WaitForExit().has_value()) << program.Stderr();
         }},
        {"the preview's host destroyed",
         [&] {
             const xcb_window_t hostWindow = makeWindow(160, 120);
             Program program({"/P", std::to_string(hostWindow)}, onDisk);
             EXPECT_TRUE(eventually([&] { return litPixels(hostWindow, 160, 120) > 0; }));
             xcb_destroy_window(c, hostWindow);
             xcb_flush(c);
             EXPECT_EQ(program.WaitForExit(), 0);
         }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        end.run();
        EXPECT_TRUE(std::filesystem::exists(store));
        EXPECT_FALSE(left("-wal"));
        EXPECT_FALSE(left("-shm"));
    }
}

}  // namespace
}  // namespace orv::platform

// Start-up until the login window is shown, and opening a database that is already up to date.

#include "core/frm主畫面.h"
#include "core/frm登入畫面.h"
#include "core/frm開始畫面.h"
#include "core/mod顏色.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <xcb/xcb.h>

extern char** environ;

namespace {

void BM_OpenUpToDateDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vantrel.db");
    platform::registerAllSchemas();
    {
        platform::Db db(path);
        platform::SchemaRegistry::instance().apply(db);
    }
    for (auto _ : state) {
        platform::Db db(path);
        platform::SchemaRegistry::instance().apply(db);
        benchmark::DoNotOptimize(db.handle());
    }
}
BENCHMARK(BM_OpenUpToDateDatabase)->Unit(benchmark::kMillisecond);

// What Main does before the login waits for the user: colours, splash, database, the hidden
// main screen and the login window painted.
void BM_StartupUntilLoginShown(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Vantrel.db");
    platform::useDatabaseFile(path); // the file exists from an earlier start
    platform::closeDatabase();
    for (auto _ : state) {
        mod顏色::SetGridColours();
        auto splash = std::make_unique<frm開始畫面>();
        splash->show();
        QApplication::processEvents();
        platform::registerAllWindows();
        platform::useDatabaseFile(path);
        auto mainScreen = std::make_unique<frm主畫面>();
        auto login = std::make_unique<frm登入畫面>();
        login->show();
        benchmark::DoNotOptimize(QTest::qWaitForWindowExposed(login.get()));
        state.PauseTiming();
        login.reset();
        mainScreen.reset();
        splash.reset();
        platform::closeDatabase();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupUntilLoginShown)->Unit(benchmark::kMillisecond)->Iterations(20);

// The real executable from its exec until the X server maps its login window: what the clerk
// waits for, the dynamic linker and the libraries' start included. Needs an X server (run the
// bench under xvfb-run); the program shows its windows there through xcb.
class XWatch {
public:
    XWatch()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        m_name = atom("_NET_WM_NAME");
        xcb_flush(m_c);
        m_ok = true;
    }
    ~XWatch() { xcb_disconnect(m_c); }
    bool ok() const { return m_ok; }

    // Waits until a top-level window titled `title` maps; false after `ms` without one.
    bool waitForMap(const std::string& title, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t w = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
                std::free(e);
                if (mapped && titleOf(w) == title)
                    return true;
            }
            const int left = ms - int(waited.elapsed());
            if (left <= 0 || xcb_connection_has_error(m_c))
                return false;
            pollfd p { xcb_get_file_descriptor(m_c), POLLIN, 0 };
            ::poll(&p, 1, left);
        }
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r
            = xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }
    std::string titleOf(xcb_window_t w)
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, w, m_name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::string title;
        if (r)
            title.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
        std::free(r);
        return title;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    xcb_atom_t m_name = XCB_ATOM_NONE;
    bool m_ok = false;
};

pid_t startProgram(const std::vector<std::string>& environment)
{
    std::vector<char*> env;
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    char* argv[] = { const_cast<char*>(VANTREL_EXECUTABLE), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, VANTREL_EXECUTABLE, nullptr, nullptr, argv, env.data()) != 0)
        return 0;
    return pid;
}

void stopProgram(pid_t pid)
{
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

void BM_ProcessStartUntilLoginMapped(benchmark::State& state)
{
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        state.SkipWithError("needs an X server: run the bench under xvfb-run");
        return;
    }
    XWatch x;
    if (!x.ok()) {
        state.SkipWithError("cannot reach the X server");
        return;
    }
    // The program's own environment on X, with its lock in a directory of its own so a
    // program the developer has open does not stop it.
    QTemporaryDir tmp;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("TMPDIR=", 0) != 0)
            environment.push_back(v);
    }
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("TMPDIR=" + tmp.path().toStdString());
    const std::string login = "登入畫面";
    // The first start creates the database beside the program; the clerk's starts find it.
    if (const pid_t first = startProgram(environment)) {
        x.waitForMap(login, 30000);
        stopProgram(first);
    }
    std::vector<double> starts;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const pid_t pid = startProgram(environment);
        if (pid == 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        const bool mapped = x.waitForMap(login, 10000);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        stopProgram(pid);
        if (!mapped) {
            state.SkipWithError("the login window did not map within 10 s");
            return;
        }
        state.SetIterationTime(seconds);
        starts.push_back(seconds * 1000);
    }
    // One run's median and slowest start: the mean hides a machine that was busy for one start.
    std::sort(starts.begin(), starts.end());
    if (!starts.empty()) {
        state.counters["median_ms"] = starts[starts.size() / 2];
        state.counters["max_ms"] = starts.back();
    }
}
BENCHMARK(BM_ProcessStartUntilLoginMapped)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

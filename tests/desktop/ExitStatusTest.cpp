// The real program on the real window system, driven as a clerk would (xdotool types and
// clicks): every way out of it ends with status 0, never with a crash.

#include "support/Deadlines.h"
#include "support/ProgramStarts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The windows of `program` as xdotool finds them. A wait ends early when the program has ended:
// then no window of it will come.
class Desktop {
public:
    explicit Desktop(QProcess& program)
        : m_program(program)
    {
    }
    // The window ids whose name is exactly `name`, visible ones only.
    QStringList windows(const QString& name) const
    {
        const QString out = xdotool({ "search", "--onlyvisible", "--name", "^" + name + "$" });
        return out.split('\n', Qt::SkipEmptyParts);
    }
    // Waits until a window named `name` is shown.
    QString waitFor(const QString& name) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < testing_support::hangMs) {
            const QStringList found = windows(name);
            if (!found.isEmpty()) {
                QThread::msleep(300); // shown is not yet painted and focused
                return found.first();
            }
            if (!programRunsAfter(50))
                return {};
        }
        return {};
    }
    // Waits for a window named `name` other than `known`.
    QString waitForAnother(const QString& name, const QString& known, int milliseconds = testing_support::hangMs) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < milliseconds) {
            for (const QString& w : windows(name))
                if (w != known) {
                    QThread::msleep(300);
                    return w;
                }
            if (!programRunsAfter(50))
                return {};
        }
        return {};
    }
    bool waitGone(const QString& name, int below) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < testing_support::hangMs) {
            if (windows(name).size() < below)
                return true;
            if (!programRunsAfter(50))
                return windows(name).size() < below;
        }
        return false;
    }
    void key(const QString& window, const QString& keys) const
    {
        xdotool({ "windowfocus", "--sync", window });
        xdotool({ "key", keys });
    }
    void type(const QString& window, const QString& text) const
    {
        xdotool({ "windowfocus", "--sync", window });
        xdotool({ "type", "--delay", "20", text });
    }
    void click(const QString& window, int x, int y) const
    {
        xdotool({ "mousemove", "--window", window, QString::number(x), QString::number(y) });
        xdotool({ "click", "1" });
    }

private:
    // Pauses `milliseconds` unless the program ends meanwhile; whether it still runs.
    bool programRunsAfter(int milliseconds) const { return testing_support::keepsRunning(m_program, milliseconds); }
    static QString xdotool(const QStringList& args)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(testing_support::hangMs);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QProcess& m_program;
};

struct WayOut {
    const char* name;
    std::function<void(const Desktop&)> steps;
};

const QString loginTitle = QStringLiteral("登入畫面");
const QString loginError = QStringLiteral("登入錯誤");
const QString programTitle = QStringLiteral("Vantrel");

const WayOut waysOut[] = {
    { "CancelAtTheLogin", [](const Desktop& d) { d.key(d.waitFor(loginTitle), "Escape"); } },
    { "ThirdWrongPassword",
        [](const Desktop& d) {
            for (int attempt = 0; attempt < 3; ++attempt) {
                const QString login = d.waitFor(loginTitle);
                d.type(login, "wrong");
                d.key(login, "Return");
                d.key(d.waitFor(loginError), "Return"); // "密碼錯誤…" and last "密碼己錯誤三次, 跳離!"
                ASSERT_TRUE(d.waitGone(loginError, 1));
            }
        } },
    { "MenuExitAfterLogin",
        [](const Desktop& d) {
            d.key(d.waitFor(loginTitle), "Return"); // demo's empty password
            ASSERT_TRUE(d.waitGone(loginTitle, 1));
            QThread::msleep(500); // the splash, untitled like the main screen, goes with the login
            const QString main = d.waitFor(programTitle);
            ASSERT_FALSE(main.isEmpty());
            // A click before the menu bar takes input is lost: click again until the question
            // comes up.
            QString question;
            QElapsedTimer asked;
            asked.start();
            while (question.isEmpty() && asked.elapsed() < testing_support::hangMs) {
                d.click(main, 12, 8); // 離開, first on the menu bar
                question = d.waitForAnother(programTitle, main, 5000); // 確定離開系統嗎?
            }
            ASSERT_FALSE(question.isEmpty());
            d.key(question, "Return"); // Yes
        } },
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class X11ExitStatusTest : public ::testing::TestWithParam<WayOut> { };

TEST_P(X11ExitStatusTest, endsWithStatusZero)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        << "scripts/setup installs xdotool";
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs under xvfb-run";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString exe = dir.filePath("vantrel");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VANTREL_EXECUTABLE), exe));
    QFile::setPermissions(exe, QFile::permissions(exe) | QFile::ExeOwner);

    QProcess program;
    program.setProcessEnvironment(testing_support::programEnvironment(dir.path(), QStringLiteral("xcb")));
    program.start(exe, {});
    ASSERT_TRUE(program.waitForStarted(testing_support::hangMs));

    GetParam().steps(Desktop(program));

    // A wait of the steps may have seen the end already.
    const bool ended = program.state() == QProcess::NotRunning || program.waitForFinished(testing_support::hangMs);
    if (!ended) {
        program.kill();
        program.waitForFinished(testing_support::hangMs);
    }
    ASSERT_TRUE(ended) << "the program is still running";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "crashed";
    EXPECT_EQ(program.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, X11ExitStatusTest, ::testing::ValuesIn(waysOut),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

} // namespace

/*
 * Starts the program: sets up Qt and the platform hooks, reads the database password from an ini
 * file beside the database, and returns at once when another instance is running. It then shows
 * the splash, registers the windows and opens the database, and runs the login dialog modally. The
 * main screen is shown and the event loop run only when the login has set mod一般::LoginOk; the
 * database is closed after the loop returns.
 */
#include "core/Main.h"

#include "core/frm主畫面.h"
#include "core/frm登入畫面.h"
#include "core/frm開始畫面.h"
#include "core/mod一般.h"
#include "core/mod顏色.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseFile.h"
#include "platform/forms/Fields.h"
#include "platform/forms/MessageLog.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SingleInstance.h"
#include "platform/forms/TraditionalChinese.h"
#include "platform/forms/Windows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace core {

QString readDatabasePassword(const QString& databasePath)
{
    // For a database at D:/data/x.db this reads D:/data/Vantrel.ini.
    const QString ini = QFileInfo(databasePath).dir().filePath(QStringLiteral("Vantrel.ini"));
    if (!QFileInfo::exists(ini))
        return {};
    QSettings settings(ini, QSettings::IniFormat);
    return settings.value(QStringLiteral("Database/Password")).toString();
}

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    platform::guardTextBoxes();
    platform::logMessagesWhenAsked();
    platform::useTraditionalChinese();

    // Cleared before the login so that a login closed without success leaves it false and ends the
    // program.
    mod一般::LoginOk = false;
    const QString path = platform::defaultDatabasePath();
    mod一般::DatabasePassword = readDatabasePassword(path);
    mod顏色::SetGridColours();

    platform::SingleInstance instance;
    if (instance.anotherIsRunning())
        return 0;

    auto splash = std::make_unique<frm開始畫面>();
    splash->show();
    // Lets the splash paint before the slower steps that follow.
    QApplication::processEvents();

    platform::registerAllWindows();
    // Only our own database, and never a fresh one in another place in its stead.
    if (const QString refused = platform::openOwnDatabase(path); !refused.isEmpty()) {
        // The splash goes first so it cannot cover the error box.
        splash.reset();
        platform::showCritical(refused, QStringLiteral("開啟資料庫錯誤"));
        return 1;
    }

    auto* mainScreen = new frm主畫面;
    // Once shown, the window deletes itself on close; until then it is owned here, so an
    // unsuccessful login deletes it by hand.
    mainScreen->setAttribute(Qt::WA_DeleteOnClose);
    {
        frm登入畫面 login;
        login.exec();
    }
    splash.reset();
    if (!mod一般::LoginOk) {
        delete mainScreen;
        return 0;
    }
    mainScreen->show();
    const int rc = app.exec();
    platform::closeDatabase();
    return rc;
}

} // namespace core

// Qt's own dialogs, as the program opens them (the printer dialog, the page setup and the file
// dialogs), speak Traditional Chinese whatever the machine's locale.

#include "platform/forms/FileDialogService.h"
#include "platform/forms/TraditionalChinese.h"
#include "platform/reportui/PrintServices.h"
#include "support/Deadlines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `open`, which shows a modal dialog; once the dialog is up, reads the captions of its shown
// buttons and cancels it.
QStringList buttonsOf(const std::function<void()>& open)
{
    // `captions` is filled by the poll's lambda while open() runs the dialog's own modal loop; it
    // is read only after open() returns.
    QStringList captions;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Polling stops first, so only the first dialog that comes up is read and rejected.
        poll.stop();
        // Hidden buttons and buttons without text are skipped. A caption keeps its & mnemonic
        // marker, so "&Cancel" and "Cancel" both have to be listed as English.
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->isVisible() && !b->text().isEmpty())
                captions << b->text();
        dialog->reject();
    });
    poll.start();
    // A dialog that never shows would hang the run; close whatever is modal after a while.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    hang.start(testing_support::hangMs);
    open();
    return captions;
}

bool hasChinese(const QString& text)
{
    // A single Han character is enough; "取消(&C)" passes.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

TEST(QtDialogsTest, theProgramsPrintPageSetupAndFileDialogsAreInTraditionalChinese)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on the real X11 platform";
    // This runs before any dialog is built, as it does at program start.
    platform::useTraditionalChinese(); // as the program starts

    platform::report::PageModel model;
    platform::report::Page a4;
    // 11906 × 16838 twips, at 1440 twips to the inch, is 210 × 297 mm, an A4 page.
    a4.width = platform::report::Twips(11906);
    a4.height = platform::report::Twips(16838);
    model.pages.push_back(a4);
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        { "print", [&] { platform::report::printWithDialog(model, QStringLiteral("測試")); } },
        { "page setup", [] { platform::report::printerSetup(9); } },
        { "open file",
            [] {
                platform::chooseOpenFile({ .caption = QStringLiteral("開啟"),
                    .directory = QDir::tempPath(),
                    .filter = QStringLiteral("Microsoft Access 資料庫(*.mdb)") });
            } },
        { "save file",
            [] {
                platform::chooseSaveFile({ .caption = QStringLiteral("另存"),
                    .suggestedName = QDir::temp().filePath(QStringLiteral("x.xlsx")),
                    .filter = QStringLiteral("Excel 活頁簿 (*.xlsx)") });
            } },
    };
    const QStringList english = { "Cancel", "&Cancel", "Print", "&Print", "Options >>", "&Options >>", "OK", "&OK",
        "Open", "&Open", "Save", "&Save" };
    for (const auto& [name, open] : dialogs) {
        const QStringList captions = buttonsOf(open);
        ASSERT_FALSE(captions.isEmpty()) << name << ": no dialog came up";
        // Each dialog needs a caption starting with 取消, so "取消(&C)" counts as well.
        EXPECT_TRUE(
            std::any_of(captions.begin(), captions.end(), [](const QString& c) { return c.startsWith("取消"); }))
            << name << ": " << captions.join('|').toStdString();
        for (const QString& caption : captions) {
            EXPECT_FALSE(english.contains(caption)) << name << ": " << caption.toStdString();
            // Only captions with three or more Latin letters in a row must also carry Han.
            // "Options" fails, "列印(&P)" skips the check because it has a single letter, and "列印
            // Options" passes.
            if (caption.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")))) {
                EXPECT_TRUE(hasChinese(caption)) << name << ": " << caption.toStdString();
            }
        }
    }
}

} // namespace

// The program reads as Traditional Chinese whatever the machine is set to: status bars write the
// date in the program's own form, and our text is drawn in Traditional faces, on the screen, in
// message boxes and in printed files.

#include "platform/forms/TraditionalChinese.h"
#include "platform/forms/FileDialogService.h"
#include "core/frm主畫面.h"
#include "invoices/frm發票月份資料.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"
#include "platform/text/Fonts.h"
#include "sales/frm燙版儲位資料.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"
#include "support/PdfFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QStatusBar>
#include <QTextLayout>

namespace {

using namespace platform::report;

// The families Qt actually draws `text` with in `font`, fallbacks included.
QStringList facesDrawing(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        if (!faces.contains(run.rawFont().familyName()))
            faces << run.rawFont().familyName();
    return faces;
}

// The characters that look different in a Simplified face, and a line with Latin text in it.
const QString sample = QStringLiteral("號碼錯誤! 資料庫無任何資料 No. 123");

// TW-Kai and its Ext-B and Plus faces: the Kai faces of Taiwan's CNS 11643 full character set.
bool cnsKai(const QString& face) { return face.startsWith(QStringLiteral("TW-Kai"), Qt::CaseInsensitive); }

bool traditional(const QString& face)
{
    return face.endsWith(QStringLiteral(" TW"), Qt::CaseInsensitive)
        || face.contains(QStringLiteral(" TC"), Qt::CaseInsensitive) || cnsKai(face);
}

bool chineseFace(const QString& face)
{
    return face.contains(QStringLiteral("AR PL"), Qt::CaseInsensitive)
        || face.contains(QStringLiteral("CJK"), Qt::CaseInsensitive) || cnsKai(face);
}

const QString twKai = QStringLiteral("TW-Kai");
const QString uKai = QStringLiteral("AR PL UKai TW");

// `text` drawn black on white in `font` at 64 pixels, always from the same point.
QImage drawn(QFont font, const QString& text)
{
    font.setPixelSize(64);
    QImage image(96, 96, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(16, 76), text);
    return image;
}

// Of the pixels either drawing inks, the share the other leaves blank: 0 for one shape.
double inkApart(const QImage& a, const QImage& b)
{
    int either = 0, apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inkA = qGray(a.pixel(x, y)) < 128, inkB = qGray(b.pixel(x, y)) < 128;
            either += inkA || inkB;
            apart += inkA != inkB;
        }
    return either ? double(apart) / either : 0;
}

class TraditionalChineseTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        platform::useTraditionalFaces(); // as the program does at start-up
    }

    // Every face drawing the sample in `font` that is a Chinese face must be a Traditional one.
    void expectTraditional(const QFont& font, const std::string& where)
    {
        const QStringList faces = facesDrawing(sample, font);
        bool anyChinese = false;
        for (const QString& face : faces)
            if (chineseFace(face)) {
                anyChinese = true;
                EXPECT_TRUE(traditional(face)) << where << ": " << face.toStdString();
            }
        EXPECT_TRUE(anyChinese) << where << ": " << faces.join(", ").toStdString();
    }
};

TEST_F(TraditionalChineseTest, statusBarsShowTheDateInTheProgramsOwnForm)
{
    EXPECT_EQ(platform::statusDateText(QDate(2026, 12, 14)), "2026/12/14");
    EXPECT_EQ(platform::statusDateText(QDate(2027, 1, 5)), "2027/01/05");

    // The clock is pinned to 13 April 2011.
    frm主畫面 mainScreen;
    frm發票月份資料 books;
    frm燙版儲位資料 plates;
    const std::pair<const char*, QWidget*> windows[]
        = { { "main screen", &mainScreen }, { "invoice books", &books }, { "record window", &plates } };
    for (const auto& [name, window] : windows) {
        const auto* bar = window->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        ASSERT_NE(bar, nullptr) << name;
        QStringList texts;
        for (const QLabel* label : bar->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("2011/04/13"))) << name << ": " << texts.join('|').toStdString();
        EXPECT_TRUE(texts.filter(QStringLiteral("Apr")).isEmpty()) << name;
    }
}

TEST_F(TraditionalChineseTest, messageBoxesAndWindowsDrawInTraditionalFaces)
{
    // The font Qt gives a message box and its text label, read without building a dialog:
    // every box of the program is made by the message service.
    expectTraditional(QApplication::font("QMessageBox"), "message box");
    expectTraditional(QApplication::font("QLabel"), "message box label");
    expectTraditional(QApplication::font(), "application font");
    QFont bold = QApplication::font();
    bold.setBold(true);
    expectTraditional(bold, "bold application font");
    // A face named by its old name alone, as a window might set it.
    for (const QString& named : platform::oldFaceNames())
        expectTraditional(QFont(named, 12), "font named " + named.toStdString());
}

TEST_F(TraditionalChineseTest, everyReportFaceDrawsAndEmbedsTraditionalFaces)
{
    QStringList faces = platform::oldFaceNames();
    faces << QStringLiteral("Arial"); // a face the layouts could name that has no Chinese at all
    Page page;
    page.width = Twips(11906);
    page.height = Twips(16838);
    int top = 500;
    for (const QString& face : faces)
        for (const bool bold : { false, true }) {
            const TextStyle style { .face = face, .points = 12, .bold = bold };
            expectTraditional(pageFont(style), face.toStdString() + (bold ? " bold" : ""));
            page.texts.push_back({ TwipsRect { Twips(500), Twips(top), Twips(9000), Twips(400) }, sample, style });
            top += 500;
        }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faces.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(PageModel { .pages = { page } }, pdf, QStringLiteral("faces"), &error)) << error.toStdString();
    QStringList embedded;
    for (const QString& name : testing_support::embeddedFonts(pdf))
        if (name.contains(QStringLiteral("UKai")) || name.contains(QStringLiteral("UMing")) || cnsKai(name))
            embedded << name;
    const bool withTwKai = QFontDatabase::families().contains(twKai);
    EXPECT_FALSE(embedded.filter(QStringLiteral("UMing")).isEmpty()) << embedded.join(' ').toStdString();
    EXPECT_FALSE(embedded.filter(withTwKai ? twKai : QStringLiteral("UKai")).isEmpty())
        << embedded.join(' ').toStdString();
    for (const QString& name : embedded)
        EXPECT_TRUE(name.endsWith(QStringLiteral("TW")) || cnsKai(name)) << name.toStdString();
}

// 標楷體 draws the standard forms the Ministry of Education teaches: 戶 with its stroke on top,
// not the mainland 户 with a dot (nor 房 with it), and 啟, not 啓. UKai's TW face draws each pair
// as one shape, TW-Kai as two. A character TW-Kai lacks still draws in UKai; without TW-Kai
// installed, all of 標楷體 does.
TEST_F(TraditionalChineseTest, kaiTextDrawsTaiwansStandardForms)
{
    const std::pair<const char*, QFont> kaiFonts[] = {
        { "a window's font", platform::fontOf(QStringLiteral("標楷體"), 15.75, true) },
        { "a font named 標楷體", QFont(QStringLiteral("標楷體"), 12) },
        { "a printout's font", pageFont({ .face = QStringLiteral("標楷體"), .points = 20 }) },
    };
    // The one face drawing `text` in `font`, as Qt names it: a substitute in lower case.
    const auto drawnIn = [](const QString& text, const QFont& font) {
        return facesDrawing(text, font).join(QStringLiteral(", ")).toLower().toStdString();
    };
    if (!QFontDatabase::families().contains(twKai)) {
        for (const auto& [where, font] : kaiFonts)
            EXPECT_EQ(drawnIn(QStringLiteral("客戶管理系統 啟"), font), uKai.toLower().toStdString()) << where;
        GTEST_SKIP() << "fonts-cns11643-kai is not installed: 標楷體 draws in " << uKai.toStdString();
    }
    for (const auto& [where, font] : kaiFonts) {
        EXPECT_EQ(QFontInfo(font).family().toLower(), twKai.toLower()) << where;
        EXPECT_EQ(drawnIn(QStringLiteral("客戶管理系統 房 啟明燙金工作室 No. 12"), font), twKai.toLower().toStdString())
            << where;
        const std::pair<QString, QString> pairs[] = {
            { QStringLiteral("戶"), QStringLiteral("户") }, // U+6236, U+6237
            { QStringLiteral("啟"), QStringLiteral("啓") },
        };
        for (const auto& [standard, mainland] : pairs)
            EXPECT_GT(inkApart(drawn(font, standard), drawn(font, mainland)), 0.25)
                << where << ": " << standard.toStdString() << " and " << mainland.toStdString();
        // 龦 (U+9FA6), an ideograph TW-Kai does not have.
        EXPECT_EQ(drawnIn(QStringLiteral("\u9FA6"), font), uKai.toLower().toStdString()) << where;
    }
}

// The test above once more, in a process whose font configuration leaves TW-Kai out, as on a
// machine without fonts-cns11643-kai.
TEST(KaiWithoutTwKaiTest, kaiTextDrawsInUKai)
{
    QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><pattern><patelt name="family"><string>TW-Kai</string></patelt></pattern></rejectfont></selectfont>
</fontconfig>
)");
    config.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=TraditionalChineseTest.kaiTextDrawsTaiwansStandardForms") });
    ASSERT_TRUE(child.waitForFinished(testing_support::hangMs));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("fonts-cns11643-kai is not installed"))) << output.toStdString();
}

TEST(FileDialogWordsTest, qtsFileDialogNamesKindsAndDatesInChinese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile file(dir.filePath(QStringLiteral("a.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime modified(QDate(2026, 12, 14), QTime(15, 30));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    // Once Qt's dialog lists both entries, read the kind and date of each and cancel it.
    QMap<QString, QStringList> rows;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        if (!list || list->model()->rowCount(list->rootIndex()) < 2)
            return;
        poll.stop();
        for (int r = 0; r < list->model()->rowCount(list->rootIndex()); ++r) {
            auto cell = [&](int column) { return list->model()->index(r, column, list->rootIndex()).data().toString(); };
            rows[cell(0)] = { cell(2), cell(3) };
        }
        dialog->reject();
    });
    poll.start();
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
    hang.start(testing_support::hangMs);
    EXPECT_FALSE(platform::chooseOpenFile({ .caption = QStringLiteral("開啟"), .directory = dir.path(),
        .filter = QStringLiteral("Microsoft Access 資料庫(*.mdb)") }));

    ASSERT_EQ(rows.size(), 2) << "the dialog listed the folder";
    EXPECT_EQ(rows[QStringLiteral("sub")].value(0), "資料夾");
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan);
    EXPECT_EQ(rows[QStringLiteral("a.mdb")].value(1), taiwan.toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(rows[QStringLiteral("a.mdb")].value(1).startsWith(QStringLiteral("2026/12/14")));
}

} // namespace

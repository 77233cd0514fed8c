// A message box raised by a record window must show its text and buttons on the screen
// itself, not only in Qt's own rendering of the widget.

#include "masters/frm客戶管理系統.h"
#include "support/Deadlines.h"
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <set>

namespace {

struct Grabbed {
    QString text;
    QImage onScreen; // what the window system holds for the box's window
    QImage rendered; // what Qt paints for the box
    QRect label; // the text, in box coordinates
    QRect button;
};

int distinctColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

bool near(QRgb p, QRgb q, int tolerance)
{
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance
        && std::abs(qBlue(p) - qBlue(q)) <= tolerance;
}

// Of the pixels of `area` where Qt paints something other than the box's background (the
// strokes of the text, the button's frame and caption), the share the screen shows alike.
double inkShown(const QImage& onScreen, const QImage& rendered, QRect area)
{
    const QRgb background = rendered.pixel(1, 1);
    int ink = 0;
    int shown = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(rendered.pixel(x, y), background, 48))
                continue;
            ++ink;
            if (near(onScreen.pixel(x, y), rendered.pixel(x, y), 16))
                ++shown;
        }
    return ink ? double(shown) / ink : 0;
}

class X11MessageBoxTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        m_previous = platform::setMessageService(nullptr); // Qt's real boxes
    }
    void TearDown() override
    {
        platform::setMessageService(m_previous);
        DatabaseTest::TearDown();
    }

    // Waits for the box, lets it be shown and painted, reads it back and closes it. The
    // screen is read again until it holds what Qt painted for the box (the expose, its paint
    // and the flush to the server take their time on a busy machine), or until a hang's
    // deadline; the test then judges what the screen showed last.
    void grabNextBox(Grabbed& out, bool& done)
    {
        auto* poll = new QTimer;
        poll->setInterval(50);
        auto exposedFor = std::make_shared<QElapsedTimer>();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, exposedFor, &out, &done] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->windowHandle() || !box->windowHandle()->isExposed())
                return;
            if (!exposedFor->isValid())
                exposedFor->start();
            out.text = box->text();
            out.onScreen = box->screen()->grabWindow(box->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            out.rendered = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                out.label = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
            if (QAbstractButton* b = box->buttons().value(0))
                out.button = QRect(b->mapTo(box, QPoint(0, 0)), b->size());
            const bool painted = out.onScreen.size() == out.rendered.size() && out.label.isValid()
                && out.button.isValid() && inkShown(out.onScreen, out.rendered, out.label) > 0.95
                && inkShown(out.onScreen, out.rendered, out.button) > 0.95;
            if (!painted && exposedFor->elapsed() < testing_support::hangMs)
                return;
            poll->stop();
            box->accept();
            done = true;
            poll->deleteLater();
        });
        poll->start();
    }

private:
    platform::MessageService* m_previous = nullptr;
};

TEST_F(X11MessageBoxTest, theBoxOfAnEmptyCustomerTableShowsItsTextAndButtonOnScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on the real X11 platform";
    Grabbed g;
    bool done = false;
    grabNextBox(g, done);
    frm客戶管理系統 window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2 * testing_support::hangMs)) << "no message box came up";

    EXPECT_EQ(g.text, QStringLiteral("資料庫無任何資料, 請先新增資料!"));
    ASSERT_FALSE(g.onScreen.isNull());
    ASSERT_EQ(g.onScreen.size(), g.rendered.size());
    ASSERT_TRUE(g.label.isValid() && g.button.isValid());
    EXPECT_GT(distinctColours(g.onScreen.copy(g.label)), 8) << "the text is not on the screen";
    EXPECT_GT(distinctColours(g.onScreen.copy(g.button)), 8) << "the button is not on the screen";
    EXPECT_GT(inkShown(g.onScreen, g.rendered, g.label), 0.95) << "the text on the screen is not the box's";
    EXPECT_GT(inkShown(g.onScreen, g.rendered, g.button), 0.95) << "the button on the screen is not the box's";
}

} // namespace

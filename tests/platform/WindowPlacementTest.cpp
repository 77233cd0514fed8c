// Where the window registry opens a window: centred on the screen when the window does not
// place itself, where it placed itself otherwise.

#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    bool placesItself;
    bool sizedByLayout; // no size of its own: the layout gives it one
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    void TearDown() override
    {
        if (QWidget* w = platform::findOpenWindow(unit))
            delete w;
        platform::unregisterWindow(unit);
    }
    const QString unit = QStringLiteral("frm置中測試");
};

TEST_P(WindowPlacementTest, opensCentredUnlessPlaced)
{
    const PlacementCase c = GetParam();
    const QPoint placed(40, 260);
    platform::registerWindow(unit, [&c, placed] {
        auto* w = new QWidget;
        if (c.sizedByLayout) {
            auto* layout = new QVBoxLayout(w);
            auto* inner = new QWidget;
            inner->setMinimumSize(333, 211);
            layout->addWidget(inner);
        } else {
            w->resize(420, 300);
        }
        if (c.placesItself)
            w->move(placed);
        return w;
    });
    QPointer<QWidget> w = platform::openWindow(unit);
    ASSERT_TRUE(w);
    QApplication::processEvents();
    const QRect screen = w->screen()->geometry();
    const QPoint centred = screen.topLeft()
        + platform::toPixels(platform::centredPosition(
            platform::toTwips(screen.size()), platform::toTwips(w->frameGeometry().size())));
    const QPoint expected = c.placesItself ? placed : centred;
    // Within the frame's edge: the window is centred before its frame is known.
    EXPECT_LE(std::abs(w->frameGeometry().left() - expected.x()), 4) << c.name;
    EXPECT_LE(std::abs(w->frameGeometry().top() - expected.y()), 4) << c.name;
    if (!c.placesItself) {
        EXPECT_GT(w->frameGeometry().top(), screen.top()) << c.name << ": not at the screen's top edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Placement, WindowPlacementTest,
    ::testing::Values(PlacementCase { "sized", false, false }, PlacementCase { "laidOut", false, true },
        PlacementCase { "placed", true, false }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

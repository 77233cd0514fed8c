/*
 * Checks the message boxes that buildMessageBox produces. The first test shows each sample
 * message, expects its title or, when that is empty, programTitle(). It also checks that the box
 * is at least as wide as titleBarWidth says that title needs, and that the text is unchanged. The
 * second test clicks a button found by its label, or presses Escape, and reads view.answer(). That
 * answer must be the clicked button's, or on Escape a fixed answer for each button set. Every box
 * is shown and events are processed before anything is read, so layout has already run.
 */
#include "platform/forms/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using platform::Message;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The boxes of every save, delete and failure: a short text under a title of its own, or
// under the program's title when it has none.
const Message shortBoxes[] = {
    { "資料儲存完畢!", "資料儲存", MsgIcon::Information, MsgButtons::Ok },
    { "資料更新完畢!", "資料更新", MsgIcon::Information, MsgButtons::Ok },
    { "確定要刪除此筆資料?", "刪除詢問", MsgIcon::Question, MsgButtons::YesNo },
    { "代號重複!", "取得公司基本資料錯誤", MsgIcon::Critical, MsgButtons::Ok },
    { "確定離開品名基本資料嗎？", "", MsgIcon::Question, MsgButtons::YesNo },
    { "!", "資料刪除", MsgIcon::None, MsgButtons::Ok },
};

TEST(MessageBoxTest, aBoxIsAtLeastAsWideAsTheTitleBarNeedsForItsTitle)
{
    for (const Message& m : shortBoxes) {
        // Failures name the message's title; the entry with an empty title shows an empty trace.
        SCOPED_TRACE(m.title.toStdString());
        platform::MessageBoxView view = platform::buildMessageBox(m, nullptr);
        view.box->show();
        // Lets the shown box lay itself out and resize before its width is read.
        QApplication::processEvents();
        const QString title = m.title.isEmpty() ? platform::programTitle() : m.title;
        EXPECT_EQ(view.box->windowTitle(), title);
        // Measured with the box's own font, since the width a title needs depends on the font that
        // draws it.
        EXPECT_GE(view.box->width(), platform::titleBarWidth(title, view.box->font()));
        // The title's room never squeezes the text.
        EXPECT_EQ(view.box->text(), m.text);
        view.box->close();
    }
    // A longer title needs a wider bar.
    const QFont font = QApplication::font();
    // Proves that titleBarWidth grows with the title, so the width check above tests something
    // that varies with the title.
    EXPECT_GT(platform::titleBarWidth("取得公司基本資料錯誤", font), platform::titleBarWidth("資料儲存", font));
}

TEST(MessageBoxTest, theButtonClickedGivesItsAnswerAndClosingTheBoxTheLastButtonsAnswer)
{
    struct Case {
        MsgButtons buttons;
        const char* clicked; // empty: closed without a click
        MsgAnswer answer;
    };
    // Escape answers No for Yes/No and Cancel for Yes/No/Cancel.
    const Case cases[] = {
        { MsgButtons::YesNo, "是(&Y)", MsgAnswer::Yes },
        { MsgButtons::YesNo, "否(&N)", MsgAnswer::No },
        { MsgButtons::YesNo, "", MsgAnswer::No },
        { MsgButtons::OkCancel, "確定", MsgAnswer::Ok },
        { MsgButtons::YesNoCancel, "", MsgAnswer::Cancel },
        { MsgButtons::RetryCancel, "重試(&R)", MsgAnswer::Retry },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        platform::MessageBoxView view
            = platform::buildMessageBox({ "確定嗎?", "詢問", MsgIcon::Question, c.buttons }, nullptr);
        view.box->show();
        QApplication::processEvents();
        // An empty label has a NUL first character, which selects the Escape branch.
        if (*c.clicked) {
            QAbstractButton* clicked = nullptr;
            // Labels are compared exactly, including the "&" accelerator marker, so they must
            // match what buildMessageBox sets.
            for (QAbstractButton* b : view.box->buttons())
                if (b->text() == QString::fromUtf8(c.clicked))
                    clicked = b;
            // Stops this test rather than clicking a null pointer when no button has that label.
            ASSERT_NE(clicked, nullptr);
            QTest::mouseClick(clicked, Qt::LeftButton);
        } else {
            QTest::keyClick(view.box.get(), Qt::Key_Escape);
        }
        // Both clicking and Escape must close the box before the answer is read.
        EXPECT_FALSE(view.box->isVisible());
        EXPECT_EQ(view.answer(), c.answer);
    }
}

} // namespace

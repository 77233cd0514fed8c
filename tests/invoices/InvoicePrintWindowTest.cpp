/*
 * Exercises printing from the invoice entry window frm發票列印作業 and its margin settings dialog
 * frm發票列印作業_邊界設定. The window fixture seeds customer C01 and a book entry through addBook, and
 * printed() reads an invoice's 列印 flag. The window tests check that answering Yes after a save
 * previews only the new invoice, and that the shown invoice locks only once its pages reach a
 * printer. The dialog tests check the defaults shown for an empty table, storing on OK, nothing
 * stored on Cancel, and digits-only margins. They also check that a failed save is reported while
 * the former row stays.
 */
#include "core/PrintPanel.h"
#include "invoices/InvoicePrint.h"
#include "invoices/InvoiceTestData.h"
#include "invoices/frm發票列印作業.h"
#include "invoices/frm發票列印作業_邊界設定.h"
#include "platform/grids/SheetGrid.h"
#include "support/FakePrintServices.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::MsgAnswer;
using platform::report::PreviewResult;
using testing_support::addBook;
using testing_support::addInvoice;
using testing_support::addInvoiceCustomer;
using testing_support::FakePreview;

namespace {

class InvoicePrintWindowTest : public testing_support::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        addInvoiceCustomer(db(), "C01", "大華");
        addBook(db(), "1000304", "AB00000001");
    }
    void TearDown() override
    {
        window.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        window = std::make_unique<frm發票列印作業>();
        window->show();
        ASSERT_TRUE(testing_support::waitActive(window.get()));
    }
    QString printed(const char* number)
    {
        // Dereferences the scalar without a check, so the invoice must exist.
        return db().scalar(QStringLiteral("SELECT 列印 FROM 發票列印作業 WHERE 發票號碼 = ?"), { QString::fromUtf8(number) })
            ->toString();
    }
    std::unique_ptr<frm發票列印作業> window;
    FakePreview preview;
};

TEST_F(InvoicePrintWindowTest, yesAfterSavingPreviewsOnlyThatInvoice)
{
    addInvoice(db(), { .number = "AB00000001" });
    open();
    window->box(QStringLiteral("客戶代號"))->setText("C01");
    window->EnterCustomer();
    window->lines().showRows({ { "", "燙金", "2", "600", "1200" } });
    preview.answer = PreviewResult::Printed;
    // The two message boxes raised by saving are answered Ok, then Yes. Yes previews the invoice
    // just saved, AB00000002, since AB00000001 already exists.
    messages.answers = { MsgAnswer::Ok, MsgAnswer::Yes };
    window->clickButton("save");
    ASSERT_EQ(preview.shown.size(), 1u);
    ASSERT_EQ(preview.shown[0].pages.size(), 1u);
    EXPECT_TRUE(preview.shown[0].pages[0].hasText("$ 1,200"));
    EXPECT_EQ(printed("AB00000002"), "Y") << "printed from the preview";
    EXPECT_EQ(printed("AB00000001"), "N");
    // After the save the window stays in 新增 mode with the next invoice editable.
    EXPECT_EQ(window->CurrentMode, "新增");
    EXPECT_TRUE(window->InvoiceEditable) << "the next new invoice stays editable";
}

TEST_F(InvoicePrintWindowTest, theShownInvoiceLocksOnlyWhenItsPagesWentToAPrinter)
{
    addInvoice(db(), { .number = "AB00000001" });
    open();
    window->clickButton("edit");
    ASSERT_EQ(window->CurrentCode, "AB00000001");
    ASSERT_TRUE(window->InvoiceEditable);
    window->clickButton("print");
    QPushButton* previewButton = window->findChild<QPushButton*>(QStringLiteral("ssc預覽列印"));
    // The fake preview answers Closed by default, so this first preview is only looked at. It
    // neither marks nor locks the invoice.
    previewButton->click();
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(printed("AB00000001"), "N");
    EXPECT_TRUE(window->InvoiceEditable) << "a preview only looked at";

    preview.answer = PreviewResult::Printed;
    // Now the preview reports a print: the flag becomes Y, the invoice stops being editable, and
    // its remark box turns read-only.
    previewButton->click();
    EXPECT_EQ(printed("AB00000001"), "Y");
    EXPECT_FALSE(window->InvoiceEditable);
    EXPECT_TRUE(window->box(QStringLiteral("備註1"))->isReadOnly());
}

// ---------------------------------------------------------------- settings dialog

class InvoiceSettingsDialogTest : public testing_support::DatabaseTest {
protected:
    void TearDown() override
    {
        dialog.reset();
        DatabaseTest::TearDown();
    }
    void open()
    {
        dialog = std::make_unique<frm發票列印作業_邊界設定>();
        dialog->show();
        ASSERT_TRUE(testing_support::waitActive(dialog.get()));
    }
    template <class T> T* child(const char* name) { return dialog->findChild<T*>(QString::fromUtf8(name)); }
    QString stored()
    {
        // Joins the four stored fields with "/". Returns "(none)" when the table has no row.
        const auto row = db().scalar(QStringLiteral("SELECT 上邊界 || '/' || 左邊界 || '/' || 作業系統 || '/' || 不印時間 "
                                                     "FROM 發票設定"));
        return row ? row->toString() : QStringLiteral("(none)");
    }
    std::unique_ptr<frm發票列印作業_邊界設定> dialog;
};

TEST_F(InvoiceSettingsDialogTest, anEmptyTableShowsTheDefaultsAndOkStoresThem)
{
    open();
    EXPECT_EQ(child<QLineEdit>("txt上")->text(), "450");
    EXPECT_EQ(child<QLineEdit>("txt左")->text(), "200");
    EXPECT_TRUE(child<QRadioButton>("opt作業系統0")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("chk不印時間")->isChecked());
    child<QPushButton>("scmd確定")->click();
    EXPECT_EQ(stored(), "450/200/1/0");
}

TEST_F(InvoiceSettingsDialogTest, winXpAndNoTimeAreStoredCancelStoresNothingLettersAreRefused)
{
    open();
    QLineEdit* top = child<QLineEdit>("txt上");
    top->clear();
    top->setFocus();
    // Typing "6a-0x0" leaves "600", because the box keeps only the digits.
    QTest::keyClicks(top, "6a-0x0");
    EXPECT_EQ(top->text(), "600");
    child<QRadioButton>("opt作業系統1")->setChecked(true);
    child<QCheckBox>("chk不印時間")->setChecked(true);
    // Cancel leaves the table without a row, even after the choices were changed.
    child<QPushButton>("scmd取消")->click();
    EXPECT_EQ(stored(), "(none)");

    open();
    child<QRadioButton>("opt作業系統1")->setChecked(true);
    child<QCheckBox>("chk不印時間")->setChecked(true);
    child<QPushButton>("scmd確定")->click();
    // OK stores the default margins with mode 2 and no-time 1, and reopening the dialog shows
    // those choices.
    EXPECT_EQ(stored(), "450/200/2/1");
    open();
    EXPECT_TRUE(child<QRadioButton>("opt作業系統1")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("chk不印時間")->isChecked());
}

TEST_F(InvoiceSettingsDialogTest, aFailingSaveIsShownAndKeepsTheFormerRow)
{
    invoices::saveInvoiceSettings(db(), { .topMargin = "500", .leftMargin = "250", .osMode = "1", .noTime = "0" });
    // The trigger refuses every insert. The dialog shows the stored 500 before any save is tried.
    db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 發票設定 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    open();
    EXPECT_EQ(child<QLineEdit>("txt上")->text(), "500");
    child<QLineEdit>("txt上")->setText("900");
    child<QPushButton>("scmd確定")->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.last().title, QStringLiteral("儲存資料錯誤"));
    // After the refused save the error is shown under 儲存資料錯誤, and the former row is unchanged.
    EXPECT_EQ(stored(), "500/250/1/0");
}

} // namespace

/*
 * Tests direct lookups: lookUp looks for the first row whose code or name equals the trimmed text,
 * through a PickerSpec, and writes the row's fields into mod一般::PickResult. lookUpOrPick falls
 * back to opening the picker modally on the text, and pick opens a picker by unit name. The shared
 * result array is pre-filled with "stale" so each case shows what a lookup overwrites and clears.
 * answerPicker queues the user's action so it runs inside the modal wait and records what the
 * picker saw.
 */
#include "lookups/DirectLookup.h"
#include "core/mod一般.h"
#include "lookups/LookupFixtures.h"
#include "lookups/LookupGlobals.h"
#include "lookups/MasterPickers.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"
#include "support/Fixtures.h"
#include "support/Deadlines.h"

#include <QTest>
#include <QTimer>

using namespace testing_support;

namespace {

class DirectLookupTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        seedLookupRows(db());
    }
    // While the caller's modal show waits, the user answers the picker that opened.
    void answerPicker(const QString& unit, std::function<void(lookups::PickerWindow*)> act)
    {
        // A zero-delay timer fires only once the event loop runs, that is inside the modal show.
        // If no picker is open then, nothing is recorded and pickerListed stays -1.
        QTimer::singleShot(0, [=, this] {
            auto* w = dynamic_cast<lookups::PickerWindow*>(platform::findOpenWindow(unit));
            if (!w)
                return;
            // The search text, modality and row count are taken before the action, because closing
            // or choosing ends the picker.
            pickerSearch = lookups::PickSearchText;
            pickerWasModal = w->isModal();
            EXPECT_TRUE(testing_support::waitActive(w));
            w->activate();
            pickerListed = w->grid()->rowCount();
            act(w);
        });
    }
    QString pickerSearch;
    bool pickerWasModal = false;
    int pickerListed = -1;
};

struct LookupCase {
    const char* name;
    // Called per case to get the spec for one picker.
    const lookups::PickerSpec& (*spec)();
    const char* typed;
    const char* answer; // elements 0..2 joined, "" = not found
};

TEST_F(DirectLookupTest, theFirstRowWhoseCodeOrNameEqualsTheTextFillsPickResult)
{
    // Z9 shares A01's short name and has a blank-padded phone. It tests both the
    // first-in-code-order rule and the trimming of fields.
    db().exec("INSERT INTO 客戶資料 (客戶代號, 客戶簡稱, 電話1) VALUES ('Z9', '大同', ' 07 ')");
    const LookupCase cases[] = {
        { "customer by code", lookups::customerPicker, "A01", "A01|大同|02-1" },
        { "customer by short name: the first in code order", lookups::customerPicker, "大同", "A01|大同|02-1" },
        { "blanks around the typed text", lookups::customerPicker, "  B01 ", "B01|大華|" },
        { "a part of the name is no match", lookups::customerPicker, "大", "" },
        { "a quote is only text", lookups::customerPicker, "O'Neil", "Q1|O'Neil|" },
        { "a wildcard is only text", lookups::customerPicker, "C_1", "" },
        { "fields are trimmed", lookups::customerPicker, "Z9", "Z9|大同|07" },
        { "vendor by name", lookups::vendorPicker, "甲廠", "V1|甲廠|04-1" },
        { "employee by name", lookups::employeePicker, "林小王", "E04|林小王|" },
        { "a departed employee is not taken", lookups::employeePicker, "E03", "" },
        { "bank by name", lookups::bankPicker, "土銀", "K1|土銀|本公司" },
        { "product by code", lookups::productNamePicker, "p01", "P01|燙銀加工|12" },
        { "nothing typed", lookups::customerPicker, "", "" },
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Pre-filling with "stale" shows that a miss clears elements 0 and 1, which is why a miss
        // is compared as r[0] + r[1] against "". It also shows that element 50 ends up empty after
        // every lookup.
        mod一般::PickResult.fill("stale");
        const bool found = lookups::lookUp(db(), c.spec(), QString::fromUtf8(c.typed));
        const QString expected = QString::fromUtf8(c.answer);
        EXPECT_EQ(found, !expected.isEmpty());
        const auto& r = mod一般::PickResult;
        // A found row is compared on its first three elements joined by '|'.
        const QString got = found ? QStringList({ r[0], r[1], r[2] }).join('|') : r[0] + r[1];
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(r[50].isEmpty());
    }
}

// The statement is kept for the next code typed: each lookup reads the rows as they are then,
// and a lookup leaves nothing open that would stop the next write.
TEST_F(DirectLookupTest, aRepeatedLookupReadsTheRowsAsTheyAreNow)
{
    ASSERT_TRUE(lookups::lookUp(db(), lookups::customerPicker(), "A01"));
    EXPECT_EQ(mod一般::PickResult[1], "大同");
    {
        // The rename is committed in its own transaction before the second lookup of the same
        // code.
        platform::Transaction t(db());
        db().exec("UPDATE 客戶資料 SET 客戶簡稱 = '大同新' WHERE 客戶代號 = 'A01'");
        t.commit();
    }
    ASSERT_TRUE(lookups::lookUp(db(), lookups::customerPicker(), "A01"));
    EXPECT_EQ(mod一般::PickResult[1], "大同新");
    EXPECT_TRUE(lookups::lookUp(db(), lookups::customerPicker(), "大華"));
    EXPECT_EQ(mod一般::PickResult[0], "B01");
    // A statement still stepping would refuse this (table locked).
    EXPECT_NO_THROW(db().execScript("CREATE TABLE 暫存 (a); DROP TABLE 暫存"));
    {
        platform::Transaction t(db());
        db().exec("DELETE FROM 客戶資料 WHERE 客戶代號 = 'A01'");
        t.commit();
    }
    // After the delete the lookup misses and empties element 0 that held "stale".
    mod一般::PickResult.fill("stale");
    EXPECT_FALSE(lookups::lookUp(db(), lookups::customerPicker(), "A01"));
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty());
}

TEST_F(DirectLookupTest, aTextFoundDirectlyOpensNoPicker)
{
    // "永豐" is A02's short name, so no picker opens. The queued action finds no window and
    // pickerListed stays -1.
    answerPicker("frm客戶輔助視窗", [](lookups::PickerWindow* w) { w->close(); });
    EXPECT_TRUE(lookups::lookUpOrPick(db(), lookups::customerPicker(), "永豐"));
    EXPECT_EQ(mod一般::PickResult[0], "A02");
    EXPECT_EQ(pickerListed, -1);
    // Runs the queued timer now, so it does not fire during a later test.
    QCoreApplication::processEvents();
}

TEST_F(DirectLookupTest, aTextNotFoundOpensThePickerModallyOnThatText)
{
    // Row 2 of the two listed rows, A01 and B01, is B01; Enter chooses it.
    answerPicker("frm客戶輔助視窗", [](lookups::PickerWindow* w) {
        w->grid()->setCurrentRow(2);
        QTest::keyClick(w->grid(), Qt::Key_Return);
    });
    // " 大 " matches no whole code or name, so the picker opens modally and gets the text trimmed
    // to "大".
    EXPECT_TRUE(lookups::lookUpOrPick(db(), lookups::customerPicker(), " 大 "));
    EXPECT_EQ(pickerSearch, "大");
    EXPECT_TRUE(pickerWasModal);
    EXPECT_EQ(pickerListed, 2);
    EXPECT_EQ(mod一般::PickResult[0], "B01");
    // The picker is closed once it has answered.
    EXPECT_EQ(platform::findOpenWindow("frm客戶輔助視窗"), nullptr);
}

TEST_F(DirectLookupTest, closingThePickerReturnsNothingChosen)
{
    // In 司機 mode the employee picker lists only the serving drivers E02 and E04.
    lookups::EmployeePickerMode = "司機";
    answerPicker("frm員工輔助視窗", [](lookups::PickerWindow* w) { QTest::keyClick(w->grid(), Qt::Key_Escape); });
    EXPECT_FALSE(lookups::pick("frm員工輔助視窗", QString()));
    EXPECT_EQ(pickerListed, 2);
    EXPECT_TRUE(mod一般::PickResult[0].isEmpty());
}

} // namespace

#pragma once
// Billing fixtures built in code: orders of a billing month with priced lines, collections with
// allowances, and the print windows run headless to their page model.

#include "core/CriteriaWindow.h"
#include "receivables/ReceivablesTestData.h"
#include "support/FakePrintServices.h"
#include "support/Deadlines.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

namespace testing_support {

struct PriceLine {
    QString content, quantity, price, subtotal;
};

// An order of `month` whose priced lines are `lines` (序 from 1).
inline void addPricedOrder(platform::Db& db, const QString& number, const QString& date, const QString& customer,
    const QString& month, const std::vector<PriceLine>& lines, std::map<QString, QVariant> fields = {})
{
    fields[QStringLiteral("請款年月")] = month;
    addOrder(db, number, date, customer, fields);
    int seq = 0;
    for (const PriceLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO 訂單批價 (項目, 內容, 數量, 單價, 小計, 訂單單號, 序) "
                               "VALUES ('燙金', ?, ?, ?, ?, ?, ?)"),
            { l.content, l.quantity, l.price, l.subtotal, number, ++seq });
}

// A stored collection of `customer` writing off `applied` and allowing `allowance` on `month`.
inline void addWriteOff(platform::Db& db, const QString& number, const QString& customer, const QString& month,
    const QString& applied, const QString& allowance)
{
    db.exec(receivables::collectionTable().insertSql(),
        collectionHeader({ { QStringLiteral("銷帳單號"), number }, { QStringLiteral("客戶代號"), customer },
            { QStringLiteral("日期"), month + QStringLiteral("15") } }));
    db.exec(QStringLiteral("INSERT INTO 收款銷帳明細 (請款年月, 本次沖帳, 折讓金額, 原資料, 序, 銷帳單號) "
                           "VALUES (?, ?, ?, 'Y', 1, ?)"),
        { month, applied, allowance, number });
}

// Opens a criteria window offscreen and runs its first activation.
template <class Window> std::unique_ptr<Window> openCriteriaWindow()
{
    auto w = std::make_unique<Window>();
    w->show();
    EXPECT_TRUE(testing_support::waitActive(w.get()));
    w->activate();
    return w;
}

// Sets the month boxes and previews; the model previewed, empty when nothing was shown.
inline platform::report::PageModel previewMonths(
    core::CriteriaWindow& w, const QString& from, const QString& to, const QString& customer = {})
{
    w.box(QStringLiteral("txt年月_起"))->setText(from);
    w.box(QStringLiteral("txt年月_末"))->setText(to);
    w.box(QStringLiteral("txt客戶代號"))->setText(customer);
    FakePreview shown;
    w.printOrPreview(-1);
    return shown.shown.empty() ? platform::report::PageModel {} : shown.shown.front();
}

inline QStringList pageTexts(const platform::report::Page& page)
{
    const auto t = page.textsInReadingOrder();
    return QStringList(t.begin(), t.end());
}

// The texts at one left position of a page, top to bottom.
inline QStringList columnAt(const platform::report::Page& page, int left)
{
    std::vector<std::pair<int, QString>> found;
    for (const auto& t : page.texts)
        if (t.rect.left.value() == left)
            found.push_back({ t.rect.top.value(), t.text });
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    QStringList out;
    for (auto& f : found)
        out << f.second;
    return out;
}

} // namespace testing_support

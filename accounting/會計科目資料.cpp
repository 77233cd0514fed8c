/*
 * Defines the chart of accounts in two tables of identical columns: the live chart and its
 * defaults. It also holds the master policy tying account codes to the voucher line columns that
 * use them, the fixed account codes, and the built-in default chart. seedDefaultAccounts writes
 * that chart, copying class descriptions from the default classes. Lookups go through the account
 * picker, and LookupAccountShown turns a database error into a message and false.
 */
#include "accounting/會計科目資料.h"

#include "accounting/ChartPickers.h"
#include "accounting/科目分類資料.h"
#include "lookups/DirectLookup.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Messages.h"

#include <QHash>

namespace accounting {

using platform::ColumnType;

namespace {
    // One column list serves both tables, so rows carry over between the chart and its defaults
    // column for column.
    std::vector<platform::Column> accountColumns()
    {
        return {
            { QStringLiteral("會計科目"), ColumnType::Text, 10 },
            { QStringLiteral("科目名稱"), ColumnType::Text, 50 },
            { QStringLiteral("分類代號"), ColumnType::Text, 10 },
            { QStringLiteral("科目分類"), ColumnType::Text, 20 },
            { QStringLiteral("借貸"), ColumnType::Text, 2 },
        };
    }
} // namespace

const platform::TableDef& accountTable()
{
    static const platform::TableDef t(QStringLiteral("會計科目資料"), accountColumns(), { QStringLiteral("會計科目") });
    return t;
}

const platform::TableDef& accountDefaultTable()
{
    static const platform::TableDef t(QStringLiteral("會計科目預設值"), accountColumns(), { QStringLiteral("會計科目") });
    return t;
}

core::MasterPolicy accountPolicy()
{
    core::MasterPolicy p;
    p.table = &accountTable();
    p.keyColumn = QStringLiteral("會計科目");
    // The four voucher line columns that hold an account code. One list drives both rules: a
    // renamed code is carried into these columns, and a code found in them blocks deletion.
    const std::vector<core::DocumentColumns> lines = {
        { QStringLiteral("轉帳傳票作業明細"), QStringLiteral("借方代號"), QString() },
        { QStringLiteral("轉帳傳票作業明細"), QStringLiteral("貸方代號"), QString() },
        { QStringLiteral("現金支出明細"), QStringLiteral("會計科目"), QString() },
        { QStringLiteral("現金收入明細"), QStringLiteral("會計科目"), QString() },
    };
    p.references.renamedWhenUnlockedAt = lines;
    p.references.blockingDeleteAt = lines;
    p.inUseMessage = QStringLiteral("因為此筆會計科目資料包含相關其它資料記錄, 故無法刪除記錄!");
    p.firstCode = QStringLiteral("0001");
    return p;
}

// Built once on first call.
const QStringList& fixedAccounts()
{
    static const QStringList codes = { QStringLiteral("1101"), QStringLiteral("4101"), QStringLiteral("3211"),
        QStringLiteral("3213"), QStringLiteral("4102"), QStringLiteral("5201"), QStringLiteral("5202"),
        QStringLiteral("5203") };
    return codes;
}

// Trimmed first, so " 1101 " counts as fixed.
bool isFixedAccount(const QString& code) { return fixedAccounts().contains(code.trimmed()); }

// Each classCode must be one of defaultClasses' codes; seedDefaultAccounts copies that class's
// description into 科目分類.
const std::vector<DefaultAccount>& defaultAccounts()
{
    static const std::vector<DefaultAccount> accounts = {
        { u"1101", u"現金", u"11", u"借方" },
        { u"1102", u"銀行存款", u"11", u"借方" },
        { u"1103", u"零用金", u"11", u"借方" },
        { u"1111", u"應收票據", u"11", u"借方" },
        { u"1112", u"應收帳款", u"11", u"借方" },
        { u"1121", u"存貨", u"11", u"借方" },
        { u"1131", u"預付費用", u"11", u"借方" },
        { u"1411", u"機器設備", u"14", u"借方" },
        { u"1412", u"累計折舊－機器設備", u"14", u"貸方" },
        { u"1421", u"運輸設備", u"14", u"借方" },
        { u"1431", u"辦公設備", u"14", u"借方" },
        { u"2101", u"應付票據", u"21", u"貸方" },
        { u"2102", u"應付帳款", u"21", u"貸方" },
        { u"2111", u"應付費用", u"21", u"貸方" },
        { u"2121", u"代收款", u"21", u"貸方" },
        { u"2301", u"長期借款", u"23", u"貸方" },
        { u"3101", u"股本", u"31", u"貸方" },
        { u"3211", u"累積盈虧", u"31", u"貸方" },
        { u"3213", u"本期損益", u"31", u"貸方" },
        { u"4101", u"銷貨收入", u"41", u"貸方" },
        { u"4102", u"銷貨退回及折讓", u"41", u"借方" },
        { u"5201", u"進貨", u"51", u"借方" },
        { u"5202", u"進貨退出", u"51", u"貸方" },
        { u"5203", u"進貨折讓", u"51", u"貸方" },
        { u"6101", u"薪資支出", u"61", u"借方" },
        { u"6102", u"租金支出", u"61", u"借方" },
        { u"6103", u"水電瓦斯費", u"61", u"借方" },
        { u"6104", u"折舊費用", u"61", u"借方" },
        { u"6105", u"郵電費", u"61", u"借方" },
        { u"6106", u"雜項費用", u"61", u"借方" },
        { u"7101", u"利息收入", u"71", u"貸方" },
        { u"7102", u"雜項收入", u"71", u"貸方" },
        { u"8101", u"利息費用", u"81", u"借方" },
    };
    return accounts;
}

void seedDefaultAccounts(platform::Db& db, const QString& table)
{
    // Built from the built-in classes rather than a class table, so the copied descriptions are
    // the same whichever table is being seeded; an unknown class code gets an empty description
    // from QHash::value.
    QHash<QString, QString> classNames;
    for (const DefaultClass& c : defaultClasses())
        classNames.insert(QString::fromUtf16(c.code), QString::fromUtf16(c.description));
    // The table name is spliced in with arg because a placeholder cannot name a table; the values
    // themselves are bound.
    const QString sql
        = QStringLiteral("INSERT INTO [%1] (會計科目, 科目名稱, 分類代號, 科目分類, 借貸) VALUES (?, ?, ?, ?, ?)").arg(table);
    // One INSERT per default account, in the listed order.
    for (const DefaultAccount& a : defaultAccounts()) {
        const QString classCode = QString::fromUtf16(a.classCode);
        db.exec(sql,
            { QString::fromUtf16(a.code), QString::fromUtf16(a.name), classCode, classNames.value(classCode),
                QString::fromUtf16(a.side) });
    }
}

QString NextAccountCode(platform::Db& db) { return core::MasterStore(db, accountPolicy()).nextCode(); }

bool LookupAccount(platform::Db& db, const QString& code) { return lookups::lookUp(db, accountPicker(), code); }

// Only DbError is caught; after it is shown, false means the same as not found to the caller.
bool LookupAccountShown(platform::Db& db, const QString& code)
{
    try {
        return LookupAccount(db, code);
    } catch (const platform::DbError& e) {
        platform::showCritical(e.message(), accountLookupErrorTitle);
        return false;
    }
}

} // namespace accounting

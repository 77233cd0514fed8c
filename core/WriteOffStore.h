#pragma once
// Writing a party's money off against its open months: collections from customers and, with a
// second WriteOffSpec, payments to vendors. The store numbers, reads and moves through the write-offs,
// loads a party's open months, spreads a received total over them (整批銷帳), computes the
// window's totals, checks a save and stores or deletes a write-off in one transaction, keeping
// the party's account rows equal to the sum of all stored lines of each month.
//
// The lines travel as the grid holds them: eleven texts per row, in the line table's column
// order (WriteOffColumn). Amount texts are read by val()'s rule, exactly.
//
// A save keeps the window's rules whoever calls it: it refuses what checkWriteOff refuses,
// derives the header's totals from its amounts and lines, refuses a line of a month the party
// was never billed, and refuses a month whose open amount another PC changed since it was read.

#include "core/MasterStore.h"
#include "platform/forms/Messages.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <map>
#include <optional>
#include <vector>

namespace platform {
class Db;
class TableDef;
} // namespace platform

namespace core {

struct WriteOffSpec {
    const platform::TableDef* header = nullptr; // 收款銷帳資料
    const platform::TableDef* lines = nullptr; // 收款銷帳明細: the grid's eleven columns, in order
    QString keyColumn; // 銷帳單號, in both tables
    QString partyColumn; // 客戶代號: header, party table, account table, party bank table, view
    QString partyTable; // 客戶資料
    QString partyShortNameColumn; // 客戶簡稱
    QString monthColumn; // 請款年月: lines, account table
    QString appliedColumn; // 本次沖帳
    QString discountColumn; // 折讓金額
    QString accountTable; // 客戶帳款
    QString accountColumn; // 已收金額
    QString openMonthsView; // 訂單未銷明細
    QStringList openMonthsColumns; // month, billed, received, open: grid columns 1 to 4
    QString bankCodeColumn; // 銀行代號 of the header
    QString bankNameColumn; // 入帳銀行 of the header
    QString draweeBankColumn; // 票面銀行 of the header; empty: no drawee bank is kept
    QString partyBankTable; // 客戶銀行資料 (銀行名稱, the party column, 序)
    QString partyBankNameColumn = QStringLiteral("銀行名稱");
    QString partyWord; // 客戶, in the messages and the search's party column
    QString unappliedColumn; // 收款未銷 of the header and the list view
    QString outstandingColumn; // 總未收款 of the header
    QString chequeColumn = QStringLiteral("支票金額");
    QString cashColumn = QStringLiteral("現金");
    QString totalColumn = QStringLiteral("合計");
    QString dateColumn = QStringLiteral("日期");
    QString listView; // 收款銷帳明細表: one row per write-off with its party's names
};

// Grid columns of a line, from 0; the line table's columns in the same order.
enum WriteOffColumn {
    ColMonth,
    ColBilled,
    ColReceived,
    ColOpen,
    ColApplied,
    ColDiscount,
    ColOriginal, // "Y" on a stored line
    ColOriginalApplied,
    ColOriginalDiscount,
    ColSerial,
    ColNumber,
    WriteOffColumns
};
using WriteOffLine = std::array<QString, WriteOffColumns>;
// Amounts by month, as plain number texts; the key is the month upper-cased, as months compare
// case-blind.
using MonthAmounts = std::map<QString, QString>;

struct ShownWriteOff {
    // The header row in its table's order: texts trimmed, amounts as plain numbers ("0" when empty).
    QVariantList header;
    QString partyShortName;
    std::vector<WriteOffLine> lines; // by 序; amounts as plain numbers, an empty cell for Null
    // What each month of the lines had open before this write-off when it was read: the figure
    // an update of it compares with. A line's own 未收金額 is the month as it was when the
    // write-off was first made, which later write-offs of the month have long changed.
    MonthAmounts openBefore;
};

// ---- Totals, as plain number texts; rows from the first to `lineCount` ----
// 合計: cheque plus cash.
QString receivedTotal(const QString& cheque, const QString& cash);
// 收款未銷 and 總未收款, after any change of the grid or of an amount box alike, so the screen
// shows what the save stores.
struct WriteOffTotals {
    QString unapplied; // 收款未銷: 合計 − Σ 本次沖帳
    QString outstanding; // 總未收款: Σ(未收金額 − 本次沖帳 − 折讓金額)
    bool operator==(const WriteOffTotals&) const = default;
};
WriteOffTotals writeOffTotals(const QString& total, const std::vector<WriteOffLine>& lines, int lineCount);
// 整批銷帳: the whole 合計 over the rows in grid order, each row getting at most its 未收金額
// (a negative one adds to what is left), every discount 0. False, changing nothing, for 合計 0.
bool batchWriteOff(const QString& total, std::vector<WriteOffLine>& lines, int lineCount);

// ---- The save's checks ----
struct WriteOffEntry {
    QString number; // the number box, trimmed by the check
    QString partyShortName; // empty when the party was never confirmed
    QString date; // padded to seven digits by the window
    std::vector<WriteOffLine> lines;
    int lineCount = 0;
};
struct SaveRefusal {
    platform::Message message;
    QString focus; // the box that takes the focus: "txt銷帳單號", "txt客戶代號", "txt日期"; or empty
};
// The first check the entry fails, in the order the clerks know; nullopt when it may be stored.
std::optional<SaveRefusal> checkWriteOff(const WriteOffSpec& spec, const WriteOffEntry& entry);

class WriteOffStore {
public:
    WriteOffStore(platform::Db& db, const WriteOffSpec& spec);

    const WriteOffSpec& spec() const { return m_spec; }

    // Today's ROC date yyyMMdd followed by the day's greatest serial plus one, three digits.
    // Throws SerialOverflowError past 999 (its message names the day), DbError on failure.
    QString nextNumber(const QDate& today);
    // The title of nextNumber's failures: "取得銷帳單號流水號錯誤".
    QString nextNumberErrorTitle() const;
    // The message of a duplicate number: "銷帳單號重複!".
    QString duplicateMessage() const;

    // The greatest number; nullopt when nothing is stored. Throws DbError.
    std::optional<QString> latest();
    // Moves in number order from `current`. Throws DbError.
    MoveResult move(Move direction, const QString& current);
    // nullopt when the write-off, or its party, is missing. Throws DbError.
    std::optional<ShownWriteOff> load(const QString& number);

    // The party's months with something open, oldest first, in grid columns 1 to 4 (the rest
    // empty); only `month` when it is not empty. An empty party has none. Throws DbError.
    std::vector<WriteOffLine> openMonths(const QString& party, const QString& month = {});

    // Each runs in one transaction and throws DuplicateKeyError or DbError, leaving nothing.
    // `header` is in the header table's order; its 合計, 收款未銷 and 總未收款 are derived
    // as the window shows them. The lines stored are the rows 1 to `lineCount` with an applied
    // amount or a discount, 序 their row. Every month of the party named before or now gets
    // its account from all stored lines.
    // Refused with RefusedSave: what checkWriteOff refuses (the party's code stands for its
    // short name). Refused with DbError: a party that no longer exists; a stored line's month
    // the party has no billing of ("<month>月份無帳款資料, 無法銷帳!"); a stored line's month
    // whose open amount now differs from the one it was loaded with
    // ("<month>月份帳款已被其他電腦異動, 請重新載入!").
    void add(const QVariantList& header, const std::vector<WriteOffLine>& lines, int lineCount);
    // `storedNumber` is the number the write-off had when it was shown; a new number in
    // `header` renames the write-off and its lines. A month's open amount is compared after
    // this write-off's stored lines are taken back out, with `openWhenShown` (load()'s
    // openBefore) where it has the month, else with the line's 未收金額.
    void update(const QString& storedNumber, const QVariantList& header, const std::vector<WriteOffLine>& lines,
        int lineCount, const MonthAmounts& openWhenShown = {});
    void remove(const QString& number);

    // A month's account from its stored lines: the sum of 本次沖帳 + 折讓金額 over the lines of
    // the month whose write-off names the party; a missing account row is added. Call inside a
    // transaction.
    void recomputeAccount(const QString& party, const QString& month);

private:
    struct Named {
        bool exists = false;
        QString party;
        QStringList months;
        MonthAmounts amounts; // 本次沖帳 + 折讓金額 of the stored lines, by month
    };
    Named storedNames(const QString& number);
    QVariantList checkedHeader(const QVariantList& header, const std::vector<WriteOffLine>& lines, int lineCount) const;
    MonthAmounts openMonthAmounts(const QString& party, const QStringList& months);
    void checkMonths(const QString& party, const std::vector<WriteOffLine>& lines, int lineCount,
        const MonthAmounts& ownStored, const MonthAmounts& openWhenShown);
    void writeLines(const QString& number, const std::vector<WriteOffLine>& lines, int lineCount, QStringList& months);
    void checkPartyExists(const QString& party);
    void addDraweeBank(const QString& party, const QString& bank);
    void recomputeAccounts(const QString& party, const QStringList& months);
    QVariantList storedHeader(const QVariantList& header) const;
    QString headerText(const QVariantList& header, const QString& column) const;

    platform::Db& m_db;
    const WriteOffSpec& m_spec;
    MasterStore m_numbers;
};

} // namespace core

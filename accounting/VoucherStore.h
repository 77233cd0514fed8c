#pragma once
// The data routines of a voucher kind (VoucherSpec): the greatest and the next number of a
// date, one voucher with its lines, the save (new, edited, copied, renumbered) and the delete
// each in one transaction, the search statement and batch approval.

#include "accounting/VoucherSpec.h"
#include "core/MasterStore.h"

#include <QStringList>
#include <QVariantList>
#include <optional>
#include <vector>

namespace platform {
class Db;
class SchemaRegistry;
} // namespace platform

namespace accounting {

struct VoucherHeader {
    QString number; // trimmed
    QString date; // ROC yyyMMdd
    bool approved = false; // 審單 "V"
    // A kind with a total: the window's total box, read by the val rule. It is stored as 合計
    // only for a voucher saved without lines (one shown without lines holds its stored total
    // there); the lines, when there are any, give the total themselves.
    QString total {};
};

struct ShownVoucher {
    VoucherHeader header;
    QString reference; // 單號
    QString total; // 合計 as stored, read as a number ("0" when empty); empty for a kind without it
    std::vector<QStringList> lines; // the sheet's fields, trimmed, by line number
};

enum class VoucherSaveKind { Add, Update, Copy };

// A voucher's records in number order, for the window's navigation.
core::MasterPolicy voucherPolicy(const VoucherSpec& spec);

// The two tables with their indexes on the date and the account codes of every side, and the
// saved query of the kind's lists (現金支出表: one row per line with its voucher's date, 金額
// and AMT the exact amount as a number).
void registerVoucherSchema(platform::SchemaRegistry& registry, const VoucherSpec& spec);

// An amount as stored: the shortest decimal text of its exact value ("1500", "-20.5", "0").
QString storedAmount(const QString& cell);

// A save that breaks a rule of its voucher kind: the message the window shows, and its title.
struct VoucherRefusal {
    QString message;
    QString title;
};

// An approved voucher that the save would change and keep approved (every kind).
inline const QString VoucherLockedMessage = QStringLiteral("此筆資料已審單, 故無法「修改」或「刪除」!");

// The first rule the lines break, in the order the window checks them: a kind with two sides
// needs equal debit and credit sums, compared exactly (its unbalancedMessage); then line by
// line, a 0 amount where an account is given ("金額不可為零!") and an amount without an
// account ("科目不可為空白!"); a kind whose every line needs an amount refuses a 0 amount and
// an empty account on any line. `lines` are the sheet's cells in sheet order; an account
// counts as given when its text is not empty. nullopt when the lines keep every rule.
std::optional<VoucherRefusal> voucherLinesRefusal(const VoucherSpec& spec, const std::vector<QStringList>& lines);

class VoucherStore {
public:
    VoucherStore(platform::Db& db, const VoucherSpec& spec);

    // nullopt for an empty table. Throws DbError.
    std::optional<QString> greatestNumber();
    // `datePrefix` (ROC yyyMMdd) and the serial after the greatest number beginning with it,
    // read from its last four characters. Throws SerialOverflowError past 9999, DbError.
    QString nextNumber(const QString& datePrefix);
    // nullopt when there is no such voucher. Throws DbError.
    std::optional<ShownVoucher> load(const QString& number);

    // One transaction. Add and Copy insert a new header (單號 empty; a copy unapproved, its
    // lines' references empty). Update rewrites the header stored under `storedNumber` in
    // place, under header.number when renumbered, and writes the lines again under it; a
    // voucher deleted meanwhile is refused. A kind with a total stores the exact sum of the
    // lines it stores; one saved without lines keeps header.total. Lines are numbered 1, 2,
    // ... in the order given, empty ones included. What the window refuses is refused here
    // too, with its message and title (core::RefusedSave): an Update of a voucher stored
    // approved that keeps it approved, an empty or over-long number, an empty or impossible
    // date, and the lines' rules (voucherLinesRefusal). Throws RefusedSave, DuplicateKeyError,
    // MissingRowError or DbError; nothing remains on failure.
    void save(VoucherSaveKind kind, const QString& storedNumber, const VoucherHeader& header,
        const std::vector<QStringList>& lines);
    // The header and its lines in one transaction. Throws DbError.
    void remove(const QString& number);

private:
    platform::Db& m_db;
    const VoucherSpec& m_spec;
};

// The search list: one row per line (a voucher without lines once, under a criterion on the
// number) of the vouchers dated from `from` to `to`, by the kind's criterion (VoucherSpec::
// criteria: the number, or line fields of some roles), newest first. The last column repeats
// the number. A criterion the kind does not have lists nothing.
struct VoucherQuery {
    QString sql;
    QVariantList params;
};
VoucherQuery voucherSearch(const VoucherSpec& spec, int criterion, const QString& text, const QString& from,
    const QString& to);
QStringList voucherSearchTitles(const VoucherSpec& spec);

// Marks approved every voucher of the kinds whose date's year-month (its first five
// characters) lies from `from` to `to`, both included, in one transaction: a failure in any
// kind leaves none marked. Throws DbError.
void BatchApproveVouchers(platform::Db& db, const QString& from, const QString& to,
    const std::vector<const VoucherSpec*>& kinds = approvedVoucherKinds());

} // namespace accounting

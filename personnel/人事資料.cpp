/*
 * Defines the 人事資料 table and the rules other code applies to it: column layout, which columns hold
 * numbers and which the insurance dialog owns, how a code change or delete reaches the five detail
 * tables and the pay and attendance tables, and the pay conventions read from the INI beside the
 * database. Record saving goes through recordValues, which fills every table column in order and
 * leaves the insurance columns Null. detailMarkers and payItemNames only read through a passed Db
 * and throw its DbError.
 */
#include "personnel/人事資料.h"

#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace personnel {

using platform::Column;
using platform::ColumnType;

namespace {
    Column text(const char16_t* name, int width) { return { QString::fromUtf16(name), ColumnType::Text, width }; }

    // The order here is the table's column order, and recordColumns and insuranceColumns split it
    // by position alone: the 44 columns up to 戶籍地址 are the record's, everything from 加保日期1 on (26
    // columns) is insurance, so a column inserted before the 加保日期 loop moves that split.
    std::vector<Column> personnelColumns()
    {
        std::vector<Column> c = {
            text(u"員工代號", 10),
            text(u"員工姓名", 10),
            text(u"到職日期", 7),
            text(u"身份證號", 15),
            text(u"聯絡電話", 20),
            text(u"離職日期", 7),
            text(u"轉帳帳號", 15),
            text(u"出生日期", 7),
            text(u"日月薪", 2),
            text(u"行動電話", 15),
            text(u"月薪", 10),
            text(u"日薪", 10),
            text(u"時薪", 10),
            text(u"特休天數", 10),
            text(u"已休天數", 10),
            text(u"全勤獎金", 10),
            text(u"職務加給", 10),
            text(u"加班費1", 10),
            text(u"加班費1_1", 2),
            text(u"加班費2", 10),
            text(u"加班費2_1", 2),
        };
        for (int i = 1; i <= 5; ++i)
            c.push_back({ QStringLiteral("其他加項%1").arg(i), ColumnType::Text, 10 });
        for (const char16_t* n : { u"扣勞保費", u"扣健保費", u"所得稅", u"事假" })
            c.push_back(text(n, 10));
        c.push_back(text(u"事假單位", 2));
        c.push_back(text(u"病假", 10));
        c.push_back(text(u"病假單位", 2));
        c.push_back(text(u"遲到", 10));
        c.push_back(text(u"遲到單位", 2));
        c.push_back(text(u"曠職", 10));
        c.push_back(text(u"曠職單位", 2));
        for (int i = 1; i <= 5; ++i)
            c.push_back({ QStringLiteral("其他減項%1").arg(i), ColumnType::Text, 10 });
        c.push_back(text(u"通訊地址", 100));
        c.push_back(text(u"戶籍地址", 100));
        for (int i = 1; i <= 12; ++i)
            c.push_back({ QStringLiteral("加保日期%1").arg(i), ColumnType::Text, 7 });
        for (int i = 1; i <= 12; ++i)
            c.push_back({ QStringLiteral("加保金額%1").arg(i), ColumnType::Text, 10 });
        c.push_back(text(u"勞健保轉出日", 7));
        c.push_back(text(u"勞健保轉出日2", 7));
        return c;
    }

    // Reads the setting as trimmed text and accepts only a whole number above zero: " 26 " gives
    // 26, while "0", "-5", "26.5", "abc" or an absent key all give the fallback.
    int positiveSetting(const QSettings& s, const QString& key, int fallback)
    {
        bool ok = false;
        const int v = s.value(key).toString().trimmed().toInt(&ok);
        return ok && v > 0 ? v : fallback;
    }
} // namespace

const platform::TableDef& personnelTable()
{
    // Built once, on the first call, and shared by every later caller; 員工代號 is the key.
    static const platform::TableDef t(QStringLiteral("人事資料"), personnelColumns(), { QStringLiteral("員工代號") });
    return t;
}

// Positions 0 to 43 of the 70 columns, 員工代號 through 戶籍地址.
QStringList recordColumns() { return personnelTable().columnNames().mid(0, 44); }

QStringList insuranceColumns() { return personnelTable().columnNames().mid(44); }

QStringList numberColumns()
{
    QStringList n = { QStringLiteral("月薪"), QStringLiteral("日薪"), QStringLiteral("時薪"), QStringLiteral("特休天數"),
        QStringLiteral("已休天數"), QStringLiteral("全勤獎金"), QStringLiteral("職務加給"), QStringLiteral("加班費1"),
        QStringLiteral("加班費2") };
    for (int i = 1; i <= 5; ++i)
        n << QStringLiteral("其他加項%1").arg(i);
    n << QStringLiteral("扣勞保費") << QStringLiteral("扣健保費") << QStringLiteral("所得稅") << QStringLiteral("事假")
      << QStringLiteral("病假") << QStringLiteral("遲到") << QStringLiteral("曠職");
    for (int i = 1; i <= 5; ++i)
        n << QStringLiteral("其他減項%1").arg(i);
    return n;
}

QStringList detailTables()
{
    return { QStringLiteral("人事學歷"), QStringLiteral("人事經歷"), QStringLiteral("人事特休"), QStringLiteral("人事家庭"),
        QStringLiteral("人事調薪") };
}

core::MasterPolicy personnelPolicy()
{
    core::MasterPolicy p;
    p.table = &personnelTable();
    p.keyColumn = QStringLiteral("員工代號");
    p.shortNameColumn = QStringLiteral("員工姓名");
    // Pay records keep their number (薪資單號) and only follow the code.
    p.references.renamedWhenUnlocked = detailTables() << QStringLiteral("發薪資料");
    // Each entry names the table, the column holding the code and the column holding the name, so
    // these three tables get both the new code and the new name.
    for (const char16_t* t : { u"加班資料", u"遲到資料", u"請假資料" })
        p.references.renamedWithName.push_back(
            { QString::fromUtf16(t), QStringLiteral("員工代號"), QStringLiteral("員工姓名") });
    // 發薪資料 is both renamed with the code and blocks a delete, so an employee with pay records can
    // change code but not be removed.
    p.references.blockingDelete = { QStringLiteral("發薪資料"), QStringLiteral("加班資料"), QStringLiteral("遲到資料"),
        QStringLiteral("請假資料") };
    p.references.deletedWithMaster = detailTables();
    p.inUseMessage = QStringLiteral("因為此筆人事資料包含相關其它資料紀錄, 故無法刪除紀錄!");
    // The same 26 columns recordValues leaves Null, listed as kept when the record is updated.
    p.keptOnUpdate = insuranceColumns();
    return p;
}

QString numberText(const QString& typed) { return platform::Money::fromText(typed).toString(); }

bool readsWhole(const QString& typed)
{
    // Accepts "12", "-12", "5.", ".5" and "12.50"; rejects "+5", "1,500", "1.2.3" and "1e3", which
    // numberText would read only in part.
    static const QRegularExpression plain(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QString t = typed.trimmed();
    return t.isEmpty() || plain.match(t).hasMatch();
}

PayConventions readPayConventions(const QString& iniPath)
{
    PayConventions c;
    // Without the file both settings keep 30 and 8.
    if (!QFileInfo::exists(iniPath))
        return c;
    const QSettings s(iniPath, QSettings::IniFormat);
    c.monthDays = positiveSetting(s, QStringLiteral("Payroll/MonthDays"), c.monthDays);
    c.dayHours = positiveSetting(s, QStringLiteral("Payroll/DayHours"), c.dayHours);
    return c;
}

PayConventions payConventions()
{
    // The INI is looked for in the folder of the current database file, not the program's.
    return readPayConventions(QFileInfo(platform::ConnectionString).dir().filePath(QStringLiteral("Vantrel.ini")));
}

DerivedPay derivePay(const QString& monthly, const PayConventions& conventions)
{
    using platform::Money;
    const Money m = Money::fromText(monthly);
    const Money days(conventions.monthDays);
    // The product is taken in 64 bits before the Money is built. With 36000 and the defaults: days
    // 30 gives daily "1200", hours 30 × 8 = 240 gives hourly "150".
    const Money hours(qint64(conventions.monthDays) * conventions.dayHours);
    return { m.dividedBy(days, 0).toString(), m.dividedBy(hours, 2).toString() };
}

QVariantList recordValues(const std::function<QString(const QString& column)>& text)
{
    const QStringList numbers = numberColumns();
    const QStringList insurance = insuranceColumns();
    QVariantList values;
    // One value per table column, all 70 in table order, asking `text` once per non-insurance
    // column.
    for (const QString& column : personnelTable().columnNames()) {
        if (insurance.contains(column))
            values << QVariant();
        else if (numbers.contains(column))
            values << numberText(text(column));
        else
            values << text(column).trimmed();
    }
    return values;
}

std::array<bool, MarkerCount> detailMarkers(platform::Db& db, const QString& code)
{
    std::array<bool, MarkerCount> shown {};
    const QString key = code.trimmed();
    QStringList nonBlank;
    for (const QString& c : insuranceColumns())
        nonBlank << QStringLiteral("trim(ifnull([%1], '')) <> ''").arg(c);
    shown[Insurance] = db.exists(
        QStringLiteral("SELECT 1 FROM 人事資料 WHERE 員工代號 = ? AND (%1)").arg(nonBlank.join(QStringLiteral(" OR "))),
        { key });
    const std::pair<DetailMarker, const char16_t*> tables[] = { { Education, u"人事學歷" },
        { Experience, u"人事經歷" }, { AnnualLeave, u"人事特休" }, { Family, u"人事家庭" },
        { SalaryChange, u"人事調薪" } };
    // Table names come from this fixed list and are bracketed because they are not plain
    // identifiers.
    for (const auto& [marker, table] : tables)
        shown[marker] = db.exists(
            QStringLiteral("SELECT 1 FROM [%1] WHERE 員工代號 = ? LIMIT 1").arg(QString::fromUtf16(table)), { key });
    return shown;
}

QStringList payItemNames(platform::Db& db, bool additions)
{
    const QString table = additions ? QStringLiteral("自訂加項") : QStringLiteral("自訂減項");
    const QString word = additions ? QStringLiteral("加項") : QStringLiteral("減項");
    // Five empty names, returned as they are when the table is missing or has no row.
    QStringList names(5);
    // Payroll brings these tables; until then no item is named.
    if (!db.exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), { table }))
        return names;
    QStringList columns;
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("[%1%2]").arg(word).arg(i);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM [%2] LIMIT 1").arg(columns.join(QStringLiteral(", ")), table));
    // LIMIT 1 without ORDER BY takes whichever row SQLite returns first; Null reads as empty text.
    if (q.next())
        for (int i = 0; i < 5; ++i)
            names[i] = platform::textOf(q.value(i)).trimmed();
    return names;
}

} // namespace personnel

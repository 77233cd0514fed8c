/*
 * Works out, for tests, how wide a value each field of the stores and windows can take and what a
 * realistic sample of it looks like. Column declarations come from the schema registry, for the
 * tables the database actually holds. A column's name ending decides whether it holds words or
 * digits, and which workshop figure stands in for it. entryLimit reads the length limits that the
 * registered windows put on their text boxes and sheet columns, and it does so only once.
 * widestValue narrows a declared width to that limit, and sampleOfColumn tries a figure first,
 * then a value chosen by name, then the widest value.
 */
#include "support/FieldWidths.h"

#include "platform/db/Db.h"
#include "platform/db/Schema.h"
#include "platform/forms/Windows.h"
#include "platform/grids/SheetGrid.h"
#include "platform/grids/WidestValues.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace testing_support {

namespace {
    // Columns that hold digits (and the letters of a code), by how their names end; every other
    // text column holds names and words.
    bool holdsDigits(const QString& column)
    {
        // Matched with endsWith, so a short ending such as 數 also covers every name that ends in
        // it; a text column matching none of these counts as words.
        static const QStringList endings = { QStringLiteral("單號"), QStringLiteral("號碼"), QStringLiteral("日期"),
            QStringLiteral("日"), QStringLiteral("年月"), QStringLiteral("月份"), QStringLiteral("代號"),
            QStringLiteral("編號"), QStringLiteral("帳號"), QStringLiteral("字號"), QStringLiteral("證號"), QStringLiteral("電話"),
            QStringLiteral("電話1"), QStringLiteral("電話2"), QStringLiteral("傳真"), QStringLiteral("時間"),
            QStringLiteral("期別"), QStringLiteral("邊界"), QStringLiteral("金額"), QStringLiteral("數"),
            QStringLiteral("單價"), QStringLiteral("總價"), QStringLiteral("數量"), QStringLiteral("小計"), QStringLiteral("尺寸"), QStringLiteral("合計"), QStringLiteral("稅率"),
            QStringLiteral("工時1"), QStringLiteral("工時2"), QStringLiteral("成本"), QStringLiteral("作廢"),
            QStringLiteral("EMAIL") };
        return std::any_of(endings.begin(), endings.end(), [&](const QString& e) { return column.endsWith(e); });
    }

    // Memo and Boolean columns and those without a positive width give nothing; text is true only
    // for a Text column whose name does not end as a digit column does.
    std::optional<DeclaredField> declared(const platform::Column& c)
    {
        if (c.width <= 0 || c.type == platform::ColumnType::Memo || c.type == platform::ColumnType::Boolean)
            return std::nullopt;
        return DeclaredField { c.name, c.width, c.type == platform::ColumnType::Text && !holdsDigits(c.name) };
    }

    QStringList tableNames(platform::Db& db)
    {
        QStringList names;
        QSqlQuery q = db.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    std::optional<DeclaredField> inTable(const QString& table, const QString& column)
    {
        const platform::TableDef* def = platform::SchemaRegistry::instance().table(table);
        const platform::Column* c = def ? def->column(column) : nullptr;
        return c ? declared(*c) : std::nullopt;
    }
} // namespace

// Looks the name up in each table the database holds and keeps the declaration with the greatest
// width; on equal widths the first table listed wins, and no declaring table gives empty.
std::optional<DeclaredField> declaredColumn(platform::Db& db, const QString& name)
{
    std::optional<DeclaredField> widest;
    for (const QString& table : tableNames(db)) {
        const std::optional<DeclaredField> f = inTable(table, name);
        if (f && (!widest || f->width > widest->width))
            widest = f;
    }
    return widest;
}

namespace {
    bool endsWithAny(const QString& name, std::initializer_list<const char16_t*> endings)
    {
        return std::any_of(endings.begin(), endings.end(),
            [&](const char16_t* e) { return name.endsWith(QString::fromUtf16(e)); });
    }

    // The figure a workshop stores in a column of this name; empty for one that holds no figure.
    QString figureSample(const QString& name, platform::ColumnType type)
    {
        using namespace workshop;
        // Name endings are tried first; only a name none of them matches falls back to its type,
        // so any Currency, Double or Long column still gets the amount sample.
        if (endsWithAny(name, { u"單價" }))
            return price;
        if (endsWithAny(name, { u"數量", u"庫存", u"存量", u"車數" }))
            return quantity;
        if (endsWithAny(name, { u"模數" }))
            return count;
        if (endsWithAny(name, { u"工時1", u"工時2", u"天數", u"工時" }))
            return daysOrHours;
        if (endsWithAny(name, { u"尺寸1", u"尺寸2" }))
            return side;
        if (endsWithAny(name, { u"金額", u"合計", u"總計", u"稅額", u"小計", u"總價", u"成本", u"現金", u"沖帳", u"未銷",
                u"未付款", u"未收款", u"薪資", u"月薪", u"日薪", u"時薪", u"加給", u"獎金", u"加班費1", u"加班費2" }))
            return amount;
        using platform::ColumnType;
        if (type == ColumnType::Currency || type == ColumnType::Double || type == ColumnType::Long)
            return amount;
        return {};
    }

    // What the workshop keeps in a column of this name that is no figure; empty where the
    // declared width itself is the value's (numbers, dates, months), or for a word or a
    // description.
    std::optional<QString> otherSample(const QString& name, int declaredWidth)
    {
        using namespace workshop;
        // A Chinese character takes two bytes of the declared width, so the count is capped at
        // half of it: a width of 7 allows at most 3 characters.
        const auto chinese = [&](int characters) {
            return QString(std::min(characters, declaredWidth / 2), QChar(0x570B));
        };
        if (endsWithAny(name, { u"簡稱" }))
            return chinese(shortNameCharacters);
        if (endsWithAny(name, { u"姓名" }))
            return chinese(personNameCharacters);
        if (endsWithAny(name, { u"電話", u"電話1", u"電話2", u"傳真", u"傳真號碼" }))
            return phone;
        if (endsWithAny(name, { u"身份證號", u"身份證字號" }))
            return identityNumber;
        if (endsWithAny(name, { u"帳號" }))
            return bankAccount;
        if (endsWithAny(name, { u"統一編號" }))
            return taxNumber;
        if (endsWithAny(name, { u"加班時間", u"遲到時間" }))
            return minutes;
        // Checked before the plain 代號 ending, which these names also end in, so goods and order
        // codes get their own length.
        if (endsWithAny(name, { u"物料代號", u"品名代號", u"客戶單號" }))
            return QString(std::min(goodsCodeCharacters, declaredWidth), QLatin1Char('8'));
        if (endsWithAny(name, { u"代號" }))
            return QString(std::min(codeCharacters, declaredWidth), QLatin1Char('8'));
        // Names ending in 尺寸1 or 尺寸2 were already taken as figures; only other names ending in 尺寸
        // reach here, and they get two sides joined by '*'.
        if (endsWithAny(name, { u"尺寸" }))
            return side + QLatin1Char('*') + side;
        return std::nullopt;
    }
} // namespace

QString sampleOfColumn(const QString& table, const QString& column)
{
    const platform::TableDef* def = platform::SchemaRegistry::instance().table(table);
    const platform::Column* c = def ? def->column(column) : nullptr;
    // Unknown tables or columns, memos and booleans have no sample.
    if (!c || c->type == platform::ColumnType::Memo || c->type == platform::ColumnType::Boolean)
        return {};
    // A figure is chosen before the width is checked, so a figure column gets its sample even when
    // its declared width is zero.
    if (const QString figure = figureSample(c->name, c->type); !figure.isEmpty())
        return figure;
    const std::optional<DeclaredField> f = declared(*c);
    if (!f)
        return {};
    if (const std::optional<QString> other = otherSample(c->name, f->width))
        return *other;
    // Word columns get no sample; any other column gets the widest value its width and entry limit
    // allow.
    return f->text ? QString() : widestValue(*f);
}

int entryLimit(const QString& field)
{
    // Built on the first call by opening every registered window; later calls only look up. A
    // field that no window limits gives 0.
    static const QHash<QString, int> limits = [] {
        QHash<QString, int> found;
        const auto take = [&found](const QString& name, int length) {
            // A field limited in several places keeps the largest of its limits.
            if (!name.isEmpty() && length > 0)
                found[name] = std::max(found.value(name), length);
        };
        for (const QString& unit : platform::registeredWindows()) {
            // A window a caller has open is read as it is and left open.
            const bool wasOpen = platform::findOpenWindow(unit) != nullptr;
            QPointer<QWidget> window = platform::openWindow(unit);
            if (!window)
                continue;
            // Events are processed once so that a window that closes itself on opening is gone
            // before it is read; the QPointer then turns null.
            QApplication::processEvents();
            if (!window)
                continue;
            for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
                // A box without a limit of its own (Qt's default) says nothing.
                if (box->maxLength() < 32767 && box->objectName().startsWith(QStringLiteral("txt")))
                    take(box->objectName().mid(3), box->maxLength());
            }
            for (const platform::SheetGrid* sheet : window->findChildren<platform::SheetGrid*>()) {
                if (!sheet->model())
                    continue;
                for (int column = 0; column < sheet->model()->columnCount(); ++column)
                    take(sheet->model()->headerData(column, Qt::Horizontal).toString().trimmed(),
                        int(platform::declaredWidestValue(sheet, column).size()));
            }
            // Windows this walk opened are deleted; one that was open before stays for its caller.
            if (!wasOpen)
                delete window.data();
        }
        return found;
    }();
    return limits.value(field);
}

QString widestValue(const DeclaredField& field)
{
    // A text's width counts bytes, two to a Chinese character; an entry's limit counts
    // characters.
    int width = field.width;
    // A limit only narrows: a text of width 9 limited to 3 characters becomes 6 bytes, and a field
    // with limit 0 keeps its declared width.
    if (const int limit = entryLimit(field.column); limit > 0)
        width = std::min(width, field.text ? 2 * limit : limit);
    // Width 9 as text gives four Chinese characters and one 8 to fill the odd byte; a digit field
    // of width 9 gives nine 8s.
    if (field.text)
        return QString(width / 2, QChar(0x570B)) + QString(width % 2, QLatin1Char('8'));
    return QString(width, QLatin1Char('8'));
}

} // namespace testing_support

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

QString widestOfColumn(const QString& table, const QString& column)
{
    const platform::TableDef* def = platform::SchemaRegistry::instance().table(table);
    const platform::Column* c = def ? def->column(column) : nullptr;
    if (!c)
        return {};
    if (const std::optional<DeclaredField> f = declared(*c))
        return widestValue(*f);
    using platform::ColumnType;
    if (c->type == ColumnType::Currency || c->type == ColumnType::Double || c->type == ColumnType::Long) {
        const int limit = entryLimit(column);
        return QString(limit > 0 ? limit : widestFigure, QLatin1Char('8'));
    }
    return {};
}

int entryLimit(const QString& field)
{
    static const QHash<QString, int> limits = [] {
        QHash<QString, int> found;
        const auto take = [&found](const QString& name, int length) {
            if (!name.isEmpty() && length > 0)
                found[name] = std::max(found.value(name), length);
        };
        for (const QString& unit : platform::registeredWindows()) {
            // A window a caller has open is read as it is and left open.
            const bool wasOpen = platform::findOpenWindow(unit) != nullptr;
            QPointer<QWidget> window = platform::openWindow(unit);
            if (!window)
                continue;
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
    if (const int limit = entryLimit(field.column); limit > 0)
        width = std::min(width, field.text ? 2 * limit : limit);
    if (field.text)
        return QString(width / 2, QChar(0x570B)) + QString(width % 2, QLatin1Char('8'));
    return QString(width, QLatin1Char('8'));
}

} // namespace testing_support

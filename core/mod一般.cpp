/*
 * Holds the process-wide values that windows pass to each other, and the shared helpers around
 * them. These cover entry-field locking and colouring, window centring, keystroke filtering, and a
 * column lookup that fills PickResult. They also cover Republic of China (ROC) date, billing-month
 * and invoice-period arithmetic, where the ROC year is the Gregorian year minus 1911, written as
 * three digits in yyyMMdd text. The globals start empty, false or zero, and ResetGlobals returns
 * them to those values.
 */
#include "core/mod一般.h"

#include "platform/db/Db.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/text/Big5.h"
#include "platform/text/NumberFormat.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace mod一般 {

QString DatabasePassword;
bool LoginOk = false;
QString CurrentUser;
QString OrderNumberDateMode;

QString CompanyName;
QString CompanyAddress;
QString CompanyPhone;
QString CompanyFax;
QString CompanyTaxId;
QString CompanyFooter;

QString ReportFrom;
QString ReportTo;
QString ReportDateFrom;
QString ReportDateTo;
QString ReportFilter1;
QString ReportFilter2;
QString ReportOption;
qint16 ReportChoice1 = 0;
qint16 ReportChoice2 = 0;
qint16 ReportChoice3 = 0;
qint16 ReportChoice4 = 0;
bool DotMatrix = false;

QString ParentKey;
bool DialogOk = false;

PickRow PickResult;

void ResetGlobals()
{
    DatabasePassword.clear();
    LoginOk = false;
    CurrentUser.clear();
    OrderNumberDateMode.clear();
    // The string globals are cleared through this one pointer list, so a new QString global must
    // be added here to be reset.
    for (QString* s :
        { &CompanyName, &CompanyAddress, &CompanyPhone, &CompanyFax, &CompanyTaxId, &CompanyFooter, &ReportFrom,
            &ReportTo, &ReportDateFrom, &ReportDateTo, &ReportFilter1, &ReportFilter2, &ReportOption, &ParentKey })
        s->clear();
    ReportChoice1 = ReportChoice2 = ReportChoice3 = ReportChoice4 = 0;
    DotMatrix = false;
    DialogOk = false;
    // All 51 picker elements become empty, and an empty element 0 is how callers read "no pick".
    PickResult.fill(QString());
}

// ---------------------------------------------------------------- form fields

namespace {
    // The window's entry fields in its control order, whatever panel holds them.
    // In findChildren()'s order: each child before its own children.
    void addEntryFields(const QObject* parent, QList<QWidget*>& fields)
    {
        // The recursion descends into every child, widget or not, so fields nested inside
        // containers are found, each before its own children.
        for (QObject* child : parent->children()) {
            if (child->isWidgetType() && platform::isEntryField(static_cast<QWidget*>(child)))
                fields << static_cast<QWidget*>(child);
            addEntryFields(child, fields);
        }
    }

    QList<QWidget*> entryFields(QWidget* window)
    {
        QList<QWidget*> fields;
        addEntryFields(window, fields);
        return fields;
    }
    const QColor readOnlyColour(255, 255, 192);
    const QColor highlightColour(255, 224, 192);
} // namespace

void ClearFormFields(QWidget* window)
{
    for (QWidget* w : entryFields(window)) {
        // Fields tagged -1 keep their content here and stay locked in UnlockFormFields, but
        // LockFormFields locks them with the rest.
        if (platform::tagOf(w) == u"-1")
            continue;
        // A combo box loses its items, not only its text.
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->clear();
        else
            platform::setFieldText(w, QString());
    }
}

void LockFormFields(QWidget* window)
{
    for (QWidget* w : entryFields(window))
        platform::setLocked(w, true);
}

void UnlockFormFields(QWidget* window)
{
    for (QWidget* w : entryFields(window))
        if (platform::tagOf(w) != u"-1")
            platform::setLocked(w, false);
}

void LockField(QWidget* control)
{
    platform::setLocked(control, true);
    // Locking also drops the field from the tab order so focus skips it; UnlockField restores
    // both.
    platform::setTabStop(control, false);
}

void UnlockField(QWidget* control)
{
    platform::setLocked(control, false);
    platform::setTabStop(control, true);
}

void SetFieldReadOnly(QWidget* control)
{
    platform::setLocked(control, true);
    platform::setTabStop(control, false);
    // This differs from LockField only by the back colour, which SetFieldEditable resets.
    platform::setBackColor(control, readOnlyColour);
}

void SetFieldEditable(QWidget* control)
{
    platform::setLocked(control, false);
    platform::setTabStop(control, true);
    platform::resetBackColor(control);
}

void SetFieldHighlight(QWidget* control) { platform::setBackColor(control, highlightColour); }

void SelectAllText(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

void CenterForm(QWidget* window)
{
    // A window not yet on a screen uses the primary screen; with no screen at all, the window is
    // not moved.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window laid out by its layout has no size of its own before it is first shown: take
    // the size it will show at, or it is centred as a default-sized window and opens off centre.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    // The position is computed in twips, converted back to pixels and offset by the screen's
    // top-left, so a window on a secondary screen lands on that screen.
    const QSize screenTwips = platform::toTwips(screen->geometry().size());
    const QSize windowTwips = platform::toTwips(window->frameGeometry().size());
    const QPoint at = platform::centredPosition(screenTwips, windowTwips);
    window->move(screen->geometry().topLeft() + platform::toPixels(at));
}

// ---------------------------------------------------------------- keys

int KeyFilter(int key, int mode)
{
    // Backspace (8) and Enter (13) pass in every mode, so editing and confirming always work.
    if (key == 8 || key == 13)
        return key;
    const bool digit = key >= '0' && key <= '9';
    // A return of 0 swallows the key. Mode 1 passes digits, 2 letters folded to upper case, 3
    // digits and '.', 4 adds '*', 5 adds '+', 6 digits and '-', 7 digits, '-' and '.'; any other
    // mode passes every key.
    switch (mode) {
    case 1:
        return digit ? key : 0;
    case 2: {
        // ASCII lower case sits 32 above upper case, so 'a' (97) becomes 'A' (65); any non-letter
        // then gives 0.
        const int upper = (key >= 'a' && key <= 'z') ? key - 32 : key;
        return (upper >= 'A' && upper <= 'Z') ? upper : 0;
    }
    case 3:
        return digit || key == '.' ? key : 0;
    case 4:
        return digit || key == '.' || key == '*' ? key : 0;
    case 5:
        return digit || key == '.' || key == '+' ? key : 0;
    case 6:
        return digit || key == '-' ? key : 0;
    case 7:
        return digit || key == '-' || key == '.' ? key : 0;
    default:
        return key;
    }
}

int UpperCaseKey(int key)
{
    // Zero, negatives and values beyond one UTF-16 unit come back unchanged, since QChar holds
    // only 16 bits.
    if (key <= 0 || key > 0xffff)
        return key;
    return QChar(char16_t(key)).toUpper().unicode();
}

// ---------------------------------------------------------------- lookup

void FindRowInArray(const ValueTable& table, const QString& key)
{
    // The answer is cleared first, so a miss, or a table of one column or none, leaves element 0
    // empty.
    PickResult.fill(QString());
    if (table.size() <= 1)
        return;
    // The row count comes from column 0, so rows beyond it in longer columns are never searched.
    const size_t rows = table[0].size();
    auto cellText = [](const QVariant& v) { return platform::textOf(v).trimmed(); };
    for (size_t r = 0; r < rows; ++r) {
        auto matches = [&](size_t column) {
            if (r >= table[column].size() || table[column][r].isNull())
                return false;
            return cellText(table[column][r]) == key;
        };
        // A row matches when its first or second column is non-null and, once trimmed, equals the
        // key exactly; the first such row wins. The key itself is not trimmed.
        if (!matches(0) && !matches(1))
            continue;
        for (size_t c = 0; c < table.size(); ++c) {
            // A table wider than PickResult's 51 elements shows an error and stops, leaving the
            // columns already copied in place.
            if (c >= PickResult.size()) {
                platform::showCritical(QStringLiteral("陣列索引超出範圍"), QStringLiteral("依條件搜尋陣列錯誤"));
                return;
            }
            PickResult[c] = r < table[c].size() ? cellText(table[c][r]) : QString();
        }
        return;
    }
}

// ---------------------------------------------------------------- ROC dates

QString RocDateOf(const QDate& date)
{
    // The year is padded to three digits, so year 2000 gives 089 and year 2024 gives 113; month
    // and day are padded to two.
    return QStringLiteral("%1%2%3")
        .arg(date.year() - 1911, 3, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString RocToday() { return RocDateOf(platform::today()); }
QString RocTodayPlus30() { return RocDateOf(platform::today().addDays(30)); }
QString RocTodayMinus30() { return RocDateOf(platform::today().addDays(-30)); }
QString RocTodayMinus60() { return RocDateOf(platform::today().addDays(-60)); }
QString RocTodayMinus180() { return RocDateOf(platform::today().addDays(-180)); }

QString RocTodayText()
{
    const QString t = RocToday();
    // Going through toInt drops leading zeros, so 1130305 becomes 113/3/5.
    return QStringLiteral("%1/%2/%3").arg(t.left(3).toInt()).arg(t.mid(3, 2).toInt()).arg(t.mid(5, 2).toInt());
}

namespace {
    bool allDigits(const QString& s)
    {
        if (s.isEmpty())
            return false;
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    }

    std::optional<int> number(const QString& s)
    {
        if (!allDigits(s))
            return std::nullopt;
        return s.toInt();
    }
} // namespace

void PadRocDate(QString& text, int digits)
{
    if (digits <= 0)
        digits = 7;
    // Only text exactly one character short is padded. With 7 digits, 130305 becomes 0130305,
    // while 1130305 and 13035 are left alone.
    if (text.size() != digits - 1)
        return;
    // Only a number can be padded; any other text is left as typed for the date check to refuse.
    const QString trimmed = text.trimmed();
    if (!allDigits(trimmed))
        return;
    text = QStringLiteral("%1").arg(trimmed.toLongLong(), digits, 10, QLatin1Char('0'));
}

void PadRocDateBox(QLineEdit* box, int digits)
{
    QString text = box->text();
    const QString before = text;
    PadRocDate(text, digits);
    if (text != before)
        box->setText(text);
}

int CheckRocDate(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QString year, month;
    // Seven characters read as yyyMMdd and six as yyMMdd, and the day is always the last two.
    // 1130230 gives 9 because February has no day 30.
    if (text.size() == 7) {
        year = text.left(3);
        month = text.mid(3, 2);
    } else if (text.size() == 6) {
        year = text.left(2);
        month = text.mid(2, 2);
    } else {
        return 9;
    }
    // Any part holding a non-digit, such as a sign or a space, gives 9.
    const auto y = number(year), m = number(month), d = number(text.right(2));
    if (!y || !m || !d)
        return 9;
    return QDate(*y + 1911, *m, *d).isValid() ? 0 : 9;
}

namespace {
    QString monthEnd(int gregorianYear, int month, const QString& rocYear)
    {
        const QDate first(gregorianYear, month, 1);
        // An invalid year or month gives an empty string.
        if (!first.isValid())
            return {};
        // daysInMonth follows leap years, so ROC year 113, month 2 gives 1130229.
        return QStringLiteral("%1%2%3").arg(rocYear).arg(month, 2, 10, QLatin1Char('0')).arg(first.daysInMonth());
    }
} // namespace

QString RocMonthEnd()
{
    const QDate t = platform::today();
    // The ROC year is taken from RocToday's text so that its three-digit padding matches.
    return monthEnd(t.year(), t.month(), RocToday().left(3));
}

QString RocMonthEndOf(const QString& rocDate)
{
    if (rocDate.size() != 7 || CheckRocDate(rocDate) != 0)
        return {};
    // Only a valid seven-character date qualifies; its day is replaced by the month's last day, so
    // 1130215 gives 1130229.
    return monthEnd(rocDate.left(3).toInt() + 1911, rocDate.mid(3, 2).toInt(), rocDate.left(3));
}

QString LeftBytes(const QString& text, int maxBytes)
{
    // A limit of 0 or less gives empty text without calling the platform.
    if (maxBytes <= 0)
        return {};
    return platform::leftBytes(text, maxBytes);
}

QString FormatAmount(const QString& amount) { return platform::formatAmount(amount); }

QString BillingMonth(const QString& closingDay, const QString& rocDate)
{
    QString year, month;
    int day = 0;
    // With no date given, today is used, padded like a seven-character ROC date.
    if (rocDate.isEmpty()) {
        const QDate t = platform::today();
        year = QStringLiteral("%1").arg(t.year() - 1911, 3, 10, QLatin1Char('0'));
        month = QStringLiteral("%1").arg(t.month(), 2, 10, QLatin1Char('0'));
        day = t.day();
    } else {
        year = rocDate.left(3);
        month = rocDate.mid(3, 2);
        const auto d = number(rocDate.right(2));
        // A non-digit day gives an empty result; the year and month are checked only when the
        // month must advance.
        if (!d)
            return {};
        day = *d;
    }
    const double closing = platform::val(closingDay);
    // A closing day of 0 or less, or a day on or before it, bills in the date's own month. With
    // closing day 25, day 25 stays in its month and day 26 moves to the next.
    if (closing <= 0 || day <= closing)
        return year + month;
    const auto m = number(month), y = number(year);
    if (!m || !y)
        return {};
    int nextMonth = *m + 1;
    int nextYear = *y;
    // December rolls over to January of the next year, so 1131226 with closing day 25 gives 11401.
    // Only then is the year rebuilt; otherwise the year text is kept as given.
    if (nextMonth > 12) {
        nextMonth = 1;
        ++nextYear;
        year = QStringLiteral("%1").arg(nextYear, 3, 10, QLatin1Char('0'));
    }
    return year + QStringLiteral("%1").arg(nextMonth, 2, 10, QLatin1Char('0'));
}

namespace {
    QString periodOf(const QString& rocYear, int month)
    {
        // Periods pair an odd month with the following one, so month 7 or 8 in ROC year 113 gives
        // 1130708.
        const int first = month % 2 == 1 ? month : month - 1;
        return rocYear
            + QStringLiteral("%1%2").arg(first, 2, 10, QLatin1Char('0')).arg(first + 1, 2, 10, QLatin1Char('0'));
    }
} // namespace

QString InvoicePeriod() { return periodOf(RocToday().left(3), platform::today().month()); }

QString InvoicePeriodOf(const QString& invoiceDate)
{
    // The date is read as yyy?MM?dd, with separators at positions 3 and 6 that are never checked;
    // 113/07/15 gives 1130708.
    const auto y = number(invoiceDate.left(3)), m = number(invoiceDate.mid(4, 2)), d = number(invoiceDate.mid(7, 2));
    if (!y || !m || !d || !QDate(*y + 1911, *m, *d).isValid())
        return {};
    return periodOf(invoiceDate.left(3), *m);
}

} // namespace mod一般

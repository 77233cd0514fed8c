/*
 * Turns the texts typed into a print panel's range boxes into the mod一般 criteria globals, and
 * builds parameterised WHERE clauses from those globals or from given texts. setReportCriteria
 * completes each box's text through criterionText, where an empty upper key becomes "z" repeated
 * and an empty upper date "9" repeated, and writes it to the global its Criterion names. A scope
 * other than Range then overwrites ReportFrom and ReportTo with the scope markers. SqlConditions
 * collects condition fragments with "?" placeholders and a parallel parameter list in placeholder
 * order, so where() and params() must be bound together. keyScope reads the globals, so
 * setReportCriteria has to run first.
 */
#include "core/PrintCriteria.h"

#include "core/mod一般.h"

namespace core {

// With width 10 and padTo 5: "" gives "zzzzzzzzzz", "A1" gives "A1zzz", and "ABCDEF" is returned
// unchanged because it is already longer than padTo. padTo 0 never pads.
QString upperKeyBound(const QString& typed, int width, int padTo)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QString(width, QLatin1Char('z'));
    if (padTo > t.size())
        return t + QString(padTo - t.size(), QLatin1Char('z'));
    return t;
}

// Trailing blanks are ignored, so "zzz  " is open. An empty text is not open, which makes
// between() bind it as a real upper end.
bool isOpenUpperKey(const QString& bound)
{
    const QString t = bound.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c != u'z' && c != u'Z')
            return false;
    return true;
}

// With width 7, an empty box gives "9999999". Typed text is only trimmed, never padded.
QString upperDateBound(const QString& typed, int width)
{
    const QString t = typed.trimmed();
    return t.isEmpty() ? QString(width, QLatin1Char('9')) : t;
}

namespace {
    // Returns a reference, so setReportCriteria assigns straight into the global. ReportFilter2 is
    // reached through the break and the return after the switch.
    QString& globalOf(Criterion c)
    {
        switch (c) {
        case Criterion::ReportFrom:
            return mod一般::ReportFrom;
        case Criterion::ReportTo:
            return mod一般::ReportTo;
        case Criterion::ReportDateFrom:
            return mod一般::ReportDateFrom;
        case Criterion::ReportDateTo:
            return mod一般::ReportDateTo;
        case Criterion::ReportFilter1:
            return mod一般::ReportFilter1;
        case Criterion::ReportFilter2:
            break;
        }
        return mod一般::ReportFilter2;
    }

    // Only upper-bound boxes are completed. A box with UpperBound::None, for example a lower bound
    // or a filter, passes on its trimmed text.
    QString criterionText(const RangeBox& box, const QString& typed)
    {
        switch (box.upper) {
        case UpperBound::Key:
            return upperKeyBound(typed, box.boundWidth, box.padTypedKey ? box.maxLength : 0);
        case UpperBound::Date:
            return upperDateBound(typed, box.boundWidth);
        case UpperBound::None:
            break;
        }
        return typed.trimmed();
    }

    // Backslashes are doubled first, so the backslashes added before "%" and "_" are not doubled
    // again. For example, "5%_a" becomes "5\%\_a", which the "escape '\'" in each LIKE reads as
    // the literal text.
    QString likeLiteral(QString text)
    {
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
        text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
        return text;
    }
} // namespace

void setReportCriteria(
    const std::vector<RangeBox>& boxes, const QStringList& texts, PrintScope scope, const QString& shownKey)
{
    // When there are fewer texts than boxes, the missing ones count as an empty text, so an upper
    // box is still completed.
    for (size_t i = 0; i < boxes.size(); ++i)
        globalOf(boxes[i].target) = criterionText(boxes[i], i < size_t(texts.size()) ? texts[int(i)] : QString());
    // This runs after the loop, so with Single or All it overrides whatever a box wrote into
    // ReportFrom or ReportTo. Range keeps the box values.
    if (scope == PrintScope::Single) {
        mod一般::ReportFrom = mod一般::PrintScopeSingle;
        mod一般::ReportTo = shownKey.trimmed();
    } else if (scope == PrintScope::All) {
        mod一般::ReportFrom = mod一般::PrintScopeAll;
        mod一般::ReportTo.clear();
    }
}

void SqlConditions::add(const QString& condition, const QVariantList& params)
{
    m_conditions << condition;
    // Qt binds a null QString as SQL Null, which no comparison matches: an empty lower
    // bound must mean "from the beginning" and an empty filter "anything not Null".
    for (const QVariant& p : params)
        m_params << (p.typeId() == QMetaType::QString && p.toString().isNull() ? QVariant(QStringLiteral("")) : p);
}

void SqlConditions::keyScope(const QString& column)
{
    // The ReportFrom and ReportTo globals must already hold the current criteria. With the All
    // marker, no condition is added at all.
    if (mod一般::ReportFrom == mod一般::PrintScopeSingle)
        add(column + QStringLiteral(" = ?"), { mod一般::ReportTo });
    else if (mod一般::ReportFrom != mod一般::PrintScopeAll)
        between(column, mod一般::ReportFrom, mod一般::ReportTo);
}

void SqlConditions::between(const QString& column, const QString& from, const QString& to)
{
    // For example, to = "zzzzzzzzzz" yields "col >= ?" with only `from` bound.
    if (isOpenUpperKey(to))
        add(column + QStringLiteral(" >= ?"), { from });
    else
        add(column + QStringLiteral(" between ? And ?"), { from, to });
}

void SqlConditions::contains(const QString& column, const QString& text, NullAs nulls)
{
    // ifnull turns a Null into "", and "" like '%' || '' || '%' matches. That is how an empty
    // filter lets a Null through.
    const QString compared = nulls == NullAs::Empty ? QStringLiteral("ifnull(%1, '')").arg(column) : column;
    add(compared + QStringLiteral(" like '%' || ? || '%' escape '\\'"), { likeLiteral(text) });
}

void SqlConditions::anyContains(const QStringList& columns, const QString& text, NullAs nulls)
{
    QStringList alternatives;
    QVariantList params;
    for (const QString& column : columns) {
        // Each alternative has its own placeholder, so the text is bound once per column. The
        // surrounding parentheses keep the "or" from mixing with the " And " that where() joins
        // with.
        alternatives << (nulls == NullAs::Empty ? QStringLiteral("ifnull(%1, '')").arg(column) : column)
                + QStringLiteral(" like '%' || ? || '%' escape '\\'");
        params << likeLiteral(text);
    }
    add(QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')'), params);
}

void SqlConditions::beginsWith(const QString& column, const QString& text)
{
    add(column + QStringLiteral(" like ? || '%' escape '\\'"), { likeLiteral(text) });
}

void SqlConditions::beginsOrContains(const QString& codeColumn, const QString& nameColumn, const QString& text)
{
    // Two placeholders, so the same escaped text is bound twice: first as a prefix of the code,
    // then as part of the name.
    add(QStringLiteral("(%1 like ? || '%' escape '\\' or %2 like '%' || ? || '%' escape '\\')").arg(codeColumn, nameColumn),
        { likeLiteral(text), likeLiteral(text) });
}

QString SqlConditions::where() const
{
    // Returns a blank rather than an empty string, so a caller can always write view + where() +
    // order without checking for conditions.
    if (m_conditions.isEmpty())
        return QStringLiteral(" ");
    return QStringLiteral(" where ") + m_conditions.join(QStringLiteral(" And ")) + QStringLiteral(" ");
}

} // namespace core

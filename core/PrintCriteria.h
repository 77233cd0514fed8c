#pragma once
// The print criteria a print panel hands its layout through the globals of mod一般
// (ReportFrom ... ReportFilter2), and the bound SQL conditions the layouts build from them.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace core {

enum class PrintScope { Single, All, Range }; // 列印單筆 / 列印全部 / 列印範圍

// What a range box of a print panel fills.
enum class Criterion { ReportFrom, ReportTo, ReportDateFrom, ReportDateTo, ReportFilter1, ReportFilter2 };

// How an upper bound box is completed: an empty key box becomes "z" repeated (shown and
// printed so, read by the query as no upper end), an empty date box "9" repeated, to `boundWidth`.
enum class UpperBound { None, Key, Date };

struct RangeBox {
    Criterion target;
    int maxLength = 10;
    UpperBound upper = UpperBound::None;
    int boundWidth = 10;
    // Pads a typed upper key with "z" to maxLength, so every key it begins is inside.
    bool padTypedKey = false;
    bool upperCase = false; // code boxes upper-case what is typed
};

// The upper key of a range: the trimmed text, or "z" repeated to `width` when empty;
// with `padTo` > 0 a typed key is padded with "z" up to that length.
QString upperKeyBound(const QString& typed, int width, int padTo = 0);
// An upper key of nothing but "z" (either case) is what an empty upper box is completed with,
// or typed like it: the range has no upper end. A padded bound in the query would lose the
// codes that sort after it (Chinese characters, a zero-width space, other scripts).
bool isOpenUpperKey(const QString& bound);
// The upper date of a range: the trimmed text, or "9" repeated to `width` when empty.
QString upperDateBound(const QString& typed, int width);

// Sets the criteria globals from the boxes (texts in the order of `boxes`). With a scope
// other than Range, ReportFrom/ReportTo become "-8" and the shown key, or "-9" and empty.
void setReportCriteria(const std::vector<RangeBox>& boxes, const QStringList& texts,
    PrintScope scope = PrintScope::Range, const QString& shownKey = {});

// A WHERE clause of conditions with bound values, so a quote or "%" typed into a box is
// only text to compare.
class SqlConditions {
public:
    void add(const QString& condition, const QVariantList& params = {});
    // The key condition of ReportFrom/ReportTo: equal to ReportTo with "-8", none with "-9",
    // else between the two.
    void keyScope(const QString& column);
    // From `from` to `to`; an open upper key (isOpenUpperKey) leaves the upper end out.
    void between(const QString& column, const QString& from, const QString& to);
    // The column contains the text (LIKE '%' || ? || '%'). A "%" or "_" typed into the box
    // matches only itself. Like the old filter, a Null never matches, an empty text included;
    // with NullAs::Empty a Null is compared as empty text, so an empty filter passes it.
    enum class NullAs { NoMatch, Empty };
    void contains(const QString& column, const QString& text, NullAs nulls = NullAs::NoMatch);
    // Any of the columns contains the text; "%" and "_" match only themselves.
    void anyContains(const QStringList& columns, const QString& text, NullAs nulls = NullAs::NoMatch);
    // The column begins with the text; "%" and "_" match only themselves.
    void beginsWith(const QString& column, const QString& text);
    // The code column begins with the text or the name column contains it.
    void beginsOrContains(const QString& codeColumn, const QString& nameColumn, const QString& text);

    // " where a And b " or a single blank when there is no condition.
    QString where() const;
    const QVariantList& params() const { return m_params; }

private:
    QStringList m_conditions;
    QVariantList m_params;
};

} // namespace core

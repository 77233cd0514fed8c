#pragma once
// What makes one picker differ from another: its caption and size, the statement that lists
// its rows, the fallback list, the column widths. Every picker of the program, whichever
// subsystem owns it, is a PickerWindow over one of these.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace core {
class SqlConditions;
}

namespace lookups {

// How the search text meets the search columns. Every form binds the text, and "%" and "_"
// in it match only themselves.
enum class SearchMatch {
    Contains, // any search column contains the text
    BeginsWith, // the (one) search column begins with the text
    Equals, // the (one) search column equals the text
    Ignored, // the search text is not read: every row in scope
};

struct PickerSpec {
    QString unitName; // window registry name and objectName
    QString caption;
    bool captionShowsSearch = false; // caption + " ( " + search text + " )"
    QSize clientTwips; // client area, in twips
    QString errorTitle; // title of the box that reports a failed list read

    // "Select <columns in PickResult order> From <table>", without Where and Order By.
    QString select;
    QStringList searchColumns;
    SearchMatch match = SearchMatch::Contains;
    bool trimSearch = false; // leading and trailing blanks of the search text are ignored
    // Conditions every listed row meets whatever was typed (serving employees, a date range);
    // may read a mode global or the window's own boxes.
    std::function<void(core::SqlConditions&)> scope;
    QString orderBy; // "客戶代號", "訂單日期 desc, 訂單單號 desc"
    bool fallbackToAll = false; // when the search finds nothing, list every row in scope

    // Code and name columns a caller's direct lookup compares for equality; none = no lookup.
    QStringList lookupColumns;
    // The direct lookup is held to `scope` too; false: it compares every row of the table.
    bool lookupInScope = true;

    std::vector<int> widthsTwips; // per column; 0 hides it (its value still reaches PickResult)
    QList<int> rightAligned; // columns shown right-aligned
    bool scrollsSideways = false; // the columns run past the grid
    bool headingKeepsDefaultColours = false;
    bool doubleClickChooses = true;
    QString busyStatus; // status bar text while the list is read; empty = unchanged
    // The picker moves clear of its caller when more windows than this are open, itself
    // included.
    int placementThreshold = 2;
};

struct PickQuery {
    QString sql;
    QVariantList params;
};

// The list statement for `searchText`.
PickQuery listQuery(const PickerSpec& spec, const QString& searchText);
// The statement run when the list finds nothing, or nullopt when the picker has none.
std::optional<PickQuery> fallbackQuery(const PickerSpec& spec);
// The caller's direct lookup: the first row (within the picker's scope while lookupInScope holds)
// whose code or name equals `text`.
// Requires lookupColumns.
PickQuery lookupQuery(const PickerSpec& spec, const QString& text);

} // namespace lookups

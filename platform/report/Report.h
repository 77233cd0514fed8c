#pragma once
// The base of every layout (`rpt…`): its sections, groups, page settings, data feed and
// events. A layout is a C++ class that builds its sections in its constructor and connects
// its handlers; run() lays it out into a page model. Nothing here paints or needs widgets.

#include "platform/report/PageModel.h"
#include "platform/report/PageSettings.h"
#include "platform/report/RowSet.h"
#include "platform/report/Section.h"
#include "platform/report/Strip.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Db;
}

namespace platform::report {

// A group: a header and a footer around the rows that share the value of `column`.
// Without a column the group spans the whole report: its header opens it and its footer
// closes it (the lists put their heading and their record count there).
struct Group {
    QString name;
    QString column;
    bool repeatOnEveryPage = false; // the header is printed again at the top of every page
    std::unique_ptr<Section> header;
    std::unique_ptr<Section> footer;
};

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSettings pageSettings;
    // A detail set in columns (labels side by side): each row of the page takes `detailColumns`
    // details, `detailColumnWidth` apart, filled across first and then down.
    int detailColumns = 1;
    Twips detailColumnWidth;

    Section& reportHeader() { return *m_reportHeader; }
    Section& pageHeader() { return *m_pageHeader; }
    Section& detail() { return *m_detail; }
    Section& pageFooter() { return *m_pageFooter; }
    Section& reportFooter() { return *m_reportFooter; }

    // Adds a group inside the groups added before; its sections are "GroupHeader<n>" and
    // "GroupFooter<n>" with n counting from 1; summary fields name it "Group<n>".
    Group& addGroup(const QString& column, bool repeatOnEveryPage = false);
    Group& group(int number); // from 1
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    // Data feed: the statement is run with its bound values when the run starts, after
    // ActiveReport_Initialize. A layout without one formats its detail once, and again
    // each time the detail's Format asks with layoutAgain() (the array-fed layouts).
    void setDataSource(platform::Db& db, const QString& sql, const QVariantList& params = {});
    void setRows(RowSet rows);
    bool isBound() const { return m_bound; }

    // ---- During a run ----
    // The current row's value of `column`; ReportError when the source has no such column.
    QVariant fieldValue(const QString& column) const;
    // The next row's value of `column`, nullopt after the last row (look-ahead).
    std::optional<QVariant> nextFieldValue(const QString& column) const;
    // From the detail's Format: lay the detail out once more after this one.
    void layoutAgain() { m_layoutAgain = true; }
    bool layoutAgainRequested() const { return m_layoutAgain; }
    void clearLayoutAgain() { m_layoutAgain = false; }
    int pageNumber() const { return m_pageNumber; }

    // Runs the events and the band loop. Throws ReportError for a layout fault and DbError
    // when the data cannot be read.
    PageModel run();
    // The same run laid out without pages, for a parent that placed this layout in one of
    // its sub-report controls (its page header and footer are left out).
    Flow runAsSubReport();

    // Used by the band loop.
    const RowSet& rows() const { return m_rows; }
    void setCurrentRow(int row) { m_currentRow = row; }
    void setPageNumber(int page) { m_pageNumber = page; }
    int columnOf(const QString& column) const;

private:
    void startRun();

public:

    virtual void ActiveReport_Initialize() { }
    virtual void ActiveReport_ReportStart() { }
    virtual void ActiveReport_PrintProgress() { } // after every page
    virtual void ActiveReport_ReportEnd() { }

private:
    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<std::unique_ptr<Group>> m_groups;

    platform::Db* m_db = nullptr;
    QString m_sql;
    QVariantList m_params;
    bool m_bound = false;
    RowSet m_rows;
    int m_currentRow = -1;
    bool m_layoutAgain = false;
    int m_pageNumber = 0;
};

} // namespace platform::report

/*
 * Connects the rosters to the print panel. One list of four range boxes both describes the panel
 * and sets the criteria, so the two always agree on box order. printPartyRoster sets the criteria,
 * then uses the shared roster statement as the row check. It builds the layout only when the print
 * routine asks for it, choosing the customer or vendor class by the party word.
 */
#include "masters/PartyRosterPrint.h"

#include "core/mod一般.h"
#include "masters/PartyRosterDetailed.h"
#include "masters/PartyRosterList.h"

namespace masters {

using core::Criterion;
using core::RangeBox;

namespace {
    constexpr int codeWidth = 10;

    std::vector<RangeBox> rosterBoxes()
    {
        // The two code boxes are 10 characters wide, matching the stored code width. ReportTo has
        // the Key upper bound and ReportFrom has none.
        return {
            { Criterion::ReportFrom, codeWidth, core::UpperBound::None, codeWidth, false, true },
            { Criterion::ReportTo, codeWidth, core::UpperBound::Key, codeWidth, false, true },
            { Criterion::ReportFilter1, 20 },
            { Criterion::ReportFilter2, 100 },
        };
    }

    template <class Customer, class Vendor>
    std::unique_ptr<platform::report::Report> either(platform::Db& db, const Party& party, const QString& printDate)
    {
        // Any party word other than the vendor's picks the customer class.
        if (party.word == Party::vendor().word)
            return std::make_unique<Vendor>(db, printDate);
        return std::make_unique<Customer>(db, printDate);
    }
} // namespace

core::PrintPanelSpec rosterPanelSpec(const Party& party)
{
    const std::vector<RangeBox> boxes = rosterBoxes();
    core::PrintPanelSpec spec;
    // These entries must stay in the order of rosterBoxes, because they index it by position.
    spec.boxes = {
        { party.code() + QStringLiteral(":"), boxes[0], true },
        { QString(), boxes[1] },
        { party.shortName() + QStringLiteral(":"), boxes[2] },
        { QStringLiteral("通訊地址:"), boxes[3] },
    };
    spec.reports = { QStringLiteral("簡易報表1"), QStringLiteral("簡易報表2"), QStringLiteral("詳細報表") };
    return spec;
}

void setRosterCriteria(const QStringList& boxTexts) { core::setReportCriteria(rosterBoxes(), boxTexts); }

std::unique_ptr<platform::report::Report> makeRosterLayout(
    platform::Db& db, const Party& party, int layout, const QString& printDate)
{
    // Any int is cast. Values outside 0 and 1, including 2, leave the switch and get the detailed
    // layout.
    switch (RosterLayout(layout)) {
    case RosterLayout::ShortLandscape:
        return either<rpt客戶名冊資料表_簡表, rpt廠商名冊資料表_簡表>(db, party, printDate);
    case RosterLayout::ShortPortrait:
        return either<rpt客戶名冊資料表_簡表2, rpt廠商名冊資料表_簡表2>(db, party, printDate);
    case RosterLayout::Detailed:
        break;
    }
    return either<rpt客戶名冊資料表, rpt廠商名冊資料表>(db, party, printDate);
}

core::PrintOutcome printPartyRoster(
    platform::Db& db, const Party& party, const QStringList& boxTexts, int layout, qint16 preview)
{
    setRosterCriteria(boxTexts);
    const RosterQuery query = rosterQuery(party);
    core::PrintJob job;
    job.checkSql = query.sql;
    job.checkParams = query.params;
    // The date is computed once, so every page of the job shows the same day.
    const QString printDate = mod一般::RocTodayText();
    // The party, layout and date are copied into the closure; db is captured by reference and must
    // outlive the job.
    job.layout = [&db, party, layout, printDate] { return makeRosterLayout(db, party, layout, printDate); };
    job.title = party.title();
    return core::PrintRoutine(db, {}, job, preview);
}

} // namespace masters

/*
 * Lists every report layout in two ways. allLayouts pairs each layout's unit name with a factory
 * that builds the layout over a given Db, using default criteria and a fixed print date.
 * declaredLayoutUnits collects the unit names found by scanning the text of the source headers.
 * Both lists take their names from class names, through stringizing in LAYOUT and through capture
 * groups in the scan, so the spellings line up. Entries whose class serves more than one unit have
 * their names written out by hand.
 */
#include "support/AllLayouts.h"

#include "accounting/rpt傳票.h"
#include "accounting/rpt損益表.h"
#include "accounting/rpt摘要說明資料表.h"
#include "accounting/rpt明細分類帳.h"
#include "accounting/rpt普通日記帳.h"
#include "accounting/rpt會計科目資料表.h"
#include "accounting/rpt營業收入明細.h"
#include "accounting/rpt現金帳.h"
#include "accounting/rpt現金支出明細表.h"
#include "accounting/rpt總分類帳.h"
#include "accounting/rpt試算表.h"
#include "accounting/rpt資產明細.h"
#include "accounting/rpt資產負債表.h"
#include "attendance/rpt加班明細表.h"
#include "attendance/rpt加班確認單.h"
#include "attendance/rpt特休明細表.h"
#include "attendance/rpt請假單_xp.h"
#include "attendance/rpt請假明細表.h"
#include "attendance/rpt請假確認單.h"
#include "attendance/rpt遲到明細表.h"
#include "attendance/rpt遲到確認單.h"
#include "invoices/RegisterListLayout.h"
#include "invoices/frm依單號排發票明細.h"
#include "invoices/frm依客戶排發票明細.h"
#include "invoices/rpt發票列印作業.h"
#include "invoices/rpt統一發票明細.h"
#include "maintenance/rpt備忘錄資料表.h"
#include "maintenance/rpt公告.h"
#include "masters/PartyRosterDetailed.h"
#include "masters/PartyRosterList.h"
#include "masters/rpt品名名冊資料表.h"
#include "masters/rpt員工名冊資料表.h"
#include "masters/rpt片語名冊資料表.h"
#include "masters/rpt銀行名冊資料表.h"
#include "payables/rpt付款未銷明細表.h"
#include "payables/rpt付款銷帳明細表.h"
#include "payables/rpt廠商應付明細.h"
#include "payables/rpt應付帳齡分析.h"
#include "payables/rpt應付帳齡分析_依年月.h"
#include "payables/rpt應付票據明細.h"
#include "payables/rpt每月付款總表.h"
#include "payroll/rpt勞健保稅金明細表.h"
#include "payroll/rpt勞健保稅金總表.h"
#include "payroll/rpt員工薪資表_xp.h"
#include "payroll/rpt薪資狀況表.h"
#include "payroll/rpt薪資狀況表_個人年報.h"
#include "payroll/rpt薪資狀況表_年報.h"
#include "payroll/rpt薪資轉帳明細.h"
#include "personnel/rpt人事名冊資料表.h"
#include "personnel/rpt壽星明細表.h"
#include "purchasing/frm採購明細表.h"
#include "purchasing/rpt採購單_xp.h"
#include "quotations/rpt報價一覽明細.h"
#include "quotations/rpt報價單.h"
#include "receivables/rpt大宗郵件明細.h"
#include "receivables/rpt應收帳齡分析.h"
#include "receivables/rpt應收帳齡分析_依年月.h"
#include "receivables/rpt應收票據明細.h"
#include "receivables/rpt收款未銷明細表.h"
#include "receivables/rpt收款銷帳明細表.h"
#include "receivables/rpt橫式標籤.h"
#include "receivables/rpt每月請款總表.h"
#include "receivables/rpt請款明細表.h"
#include "receivables/rpt請款明細表_Oskel.h"
#include "receivables/rpt請款明細表_橫印.h"
#include "sales/PlateLists.h"
#include "sales/frm客戶庫存表.h"
#include "sales/frm每日送貨明細.h"
#include "sales/frm送貨狀況表.h"
#include "sales/rpt工作單.h"
#include "sales/rpt訂單一覽明細.h"
#include "sales/rpt送貨單_xp.h"
#include "stock/MovementLists.h"
#include "stock/rpt物料名冊資料表.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace testing_support {

using namespace accounting;
using namespace attendance;
using namespace invoices;
using namespace invoices::registers;
using namespace maintenance;
using namespace masters;

using namespace payroll;
using namespace personnel;
using namespace purchasing;
using namespace quotations;
using namespace receivables;
using namespace sales;
using namespace stock;
using platform::report::Report;

namespace {
    // The widest print date the headings show.
    const QString printDate = QStringLiteral("115/12/31");
} // namespace

// Builds one LayoutEntry named by the stringized class, so rpt公告 yields "rpt公告". Its factory
// forwards the remaining arguments to the class constructor. Those arguments are evaluated inside
// the lambda, so db there is the lambda's parameter. The void cast keeps layouts like rpt傳票, which
// take no arguments, from leaving db unused.
#define LAYOUT(unit, ...)                                                                                              \
    LayoutEntry                                                                                                        \
    {                                                                                                                  \
        QStringLiteral(#unit), [](platform::Db& db) -> std::unique_ptr<Report> {                                       \
            (void)db;                                                                                                  \
            return std::make_unique<unit>(__VA_ARGS__);                                                                \
        }                                                                                                              \
    }

// Builds a new list on each call. Each layout is constructed only when its entry's factory is
// called, and layouts that need criteria or choices get default-constructed ones.
std::vector<LayoutEntry> allLayouts()
{
    return {
        LAYOUT(rpt人事名冊資料表, db, printDate),
        LAYOUT(rpt付款未銷明細表, db, printDate),
        LAYOUT(rpt付款銷帳明細表, db, printDate),
        LAYOUT(rpt依單號排發票明細, db, printDate, false),
        LAYOUT(rpt依客戶排發票明細, db, printDate, false),
        LAYOUT(rpt備忘錄資料表, db, printDate),
        LAYOUT(rpt傳票),
        LAYOUT(rpt傳票1),
        LAYOUT(rpt公告, db, printDate),
        LAYOUT(rpt加班明細表, db, printDate),
        LAYOUT(rpt加班確認單, db, printDate),
        LAYOUT(rpt勞健保稅金明細表, db, printDate),
        LAYOUT(rpt勞健保稅金總表, db, printDate),
        LAYOUT(rpt品名名冊資料表, db, printDate),
        LAYOUT(rpt員工名冊資料表, db, printDate),
        LAYOUT(rpt員工薪資表_xp, db),
        LAYOUT(rpt報價一覽明細, db, quotations::DealState {}, printDate),
        LAYOUT(rpt報價單),
        LAYOUT(rpt報價單_不印單價),
        LAYOUT(rpt報價單_不印單價金額),
        LAYOUT(rpt報價單_不印金額),
        LAYOUT(rpt壽星明細表, db, printDate),
        LAYOUT(rpt大宗郵件明細, db, printDate),
        LAYOUT(rpt客戶名冊資料表, db, printDate),
        LAYOUT(rpt客戶名冊資料表_簡表, db, printDate),
        LAYOUT(rpt客戶名冊資料表_簡表2, db, printDate),
        LAYOUT(rpt客戶庫存表, db, printDate, sales::StockChoices {}),
        LAYOUT(rpt客戶發票明細表, db, printDate),
        LAYOUT(rpt工作單, db),
        LAYOUT(rpt廠商名冊資料表, db, printDate),
        LAYOUT(rpt廠商名冊資料表_簡表, db, printDate),
        LAYOUT(rpt廠商名冊資料表_簡表2, db, printDate),
        LAYOUT(rpt廠商應付明細, db, printDate),
        LAYOUT(rpt廠商發票明細表, db, printDate),
        LAYOUT(rpt應付帳齡分析, printDate),
        LAYOUT(rpt應付帳齡分析_依年月, db, printDate),
        LAYOUT(rpt應付票據明細, db, printDate),
        LAYOUT(rpt應收帳齡分析, printDate),
        LAYOUT(rpt應收帳齡分析_依年月, db, printDate),
        LAYOUT(rpt應收票據明細, db, printDate, receivables::ChequeOrder {}),
        LAYOUT(rpt採購單_xp),
        LAYOUT(rpt採購明細表, db, printDate, purchasing::PurchaseListOrder {}),
        LAYOUT(rpt損益表, db, printDate),
        LAYOUT(rpt損益表1, db, printDate),
        LAYOUT(rpt摘要說明資料表, db, printDate),
        LAYOUT(rpt收款未銷明細表, db, printDate),
        LAYOUT(rpt收款銷帳明細表, db, printDate),
        LAYOUT(rpt明細分類帳, db, accounting::LedgerCriteria {}),
        LAYOUT(rpt普通日記帳, db, accounting::LedgerCriteria {}, printDate),
        LAYOUT(rpt會計科目資料表, db, printDate),
        LAYOUT(rpt橫式標籤, db),
        LAYOUT(rpt每日送貨明細, db, printDate),
        LAYOUT(rpt每月付款總表, db, printDate),
        LAYOUT(rpt每月請款總表, db, printDate),
        LAYOUT(rpt燙版儲位明細, db, PlateListCriteria {}, printDate),
        LAYOUT(rpt營業外收益明細, db),
        LAYOUT(rpt營業外收益明細1, db),
        LAYOUT(rpt營業外費用明細, db),
        LAYOUT(rpt營業外費用明細1, db),
        LAYOUT(rpt營業收入明細, db),
        LAYOUT(rpt營業收入明細1, db),
        LAYOUT(rpt營業費用明細, db),
        LAYOUT(rpt營業費用明細1, db),
        LAYOUT(rpt片語名冊資料表, db, printDate),
        LAYOUT(rpt物料名冊資料表, db, stock::RegisterCriteria {}, printDate),
        LAYOUT(rpt特休明細表, db, printDate),
        LAYOUT(rpt現金帳, db, accounting::LedgerCriteria {}, printDate),
        LAYOUT(rpt現金支出明細表, db, printDate),
        LAYOUT(rpt現金收入明細表, db, printDate),
        LAYOUT(rpt發票列印作業),
        LAYOUT(rpt發票列印作業1),
        LAYOUT(rpt發票列印作業1_xp),
        LAYOUT(rpt發票列印作業_xp),
        LAYOUT(rpt統一發票明細, printDate),
        LAYOUT(rpt總分類帳, db, accounting::LedgerCriteria {}, printDate),
        LAYOUT(rpt股東權益明細, db),
        LAYOUT(rpt股東權益明細1, db),
        LAYOUT(rpt股東權益明細1_小, db),
        LAYOUT(rpt股東權益明細_小, db),
        LAYOUT(rpt薪資狀況表, db, printDate),
        LAYOUT(rpt薪資狀況表_個人年報, db, printDate),
        LAYOUT(rpt薪資狀況表_年報, db, printDate),
        LAYOUT(rpt薪資轉帳明細, db, 1, printDate),
        LAYOUT(rpt訂單一覽明細, db, printDate),
        LAYOUT(rpt試算表, db, accounting::LedgerCriteria {}, printDate),
        LAYOUT(rpt請假單_xp, db),
        LAYOUT(rpt請假明細表, db, printDate),
        LAYOUT(rpt請假確認單, db, printDate),
        LAYOUT(rpt請款明細表, db, printDate),
        LAYOUT(rpt請款明細表_Oskel, db, printDate),
        LAYOUT(rpt請款明細表_橫印, db, printDate),
        LAYOUT(rpt負債及股東明細1, db),
        LAYOUT(rpt負債及股東明細1_小, db),
        LAYOUT(rpt負債明細, db),
        LAYOUT(rpt負債明細1, db),
        LAYOUT(rpt負債明細1_小, db),
        LAYOUT(rpt負債明細_小, db),
        LAYOUT(rpt資產明細, db),
        LAYOUT(rpt資產明細1, db),
        LAYOUT(rpt資產明細1_小, db),
        LAYOUT(rpt資產明細_小, db),
        LAYOUT(rpt資產負債表_報告式, db, printDate),
        LAYOUT(rpt資產負債表_報告式1, db, printDate),
        LAYOUT(rpt資產負債表_帳戶式, db, printDate),
        LAYOUT(rpt資產負債表_帳戶式1, db, printDate),
        LAYOUT(rpt送貨單1_xp),
        LAYOUT(rpt送貨單_xp),
        LAYOUT(rpt送貨狀況表, db, printDate),
        LAYOUT(rpt遲到明細表, db, printDate),
        LAYOUT(rpt遲到確認單, db, printDate),
        LAYOUT(rpt銀行名冊資料表, db, printDate),
        LAYOUT(rpt銷貨成本明細, db),
        LAYOUT(rpt銷貨成本明細1, db),
        // The receipt and issue lists are one class per shape, the kind as data.
        LayoutEntry { QStringLiteral("rpt物料入庫明細表"),
            [](platform::Db& db) -> std::unique_ptr<Report> {
                // The name is spelled out because MovementDetailList and MovementSummaryList each
                // serve both a receipt unit and an issue unit, so stringizing the class could not
                // tell them apart. The MovementKind argument selects which one is built.
                return std::make_unique<MovementDetailList>(
                    db, MovementKind::receipt(), MovementListCriteria {}, printDate);
            } },
        LayoutEntry { QStringLiteral("rpt物料出庫明細表"),
            [](platform::Db& db) -> std::unique_ptr<Report> {
                return std::make_unique<MovementDetailList>(
                    db, MovementKind::issue(), MovementListCriteria {}, printDate);
            } },
        LayoutEntry { QStringLiteral("rpt物料入庫彙總表"),
            [](platform::Db& db) -> std::unique_ptr<Report> {
                // Summary lists take the same empty criteria and print date, and the kind again
                // picks receipts or issues.
                return std::make_unique<MovementSummaryList>(
                    db, MovementKind::receipt(), MovementListCriteria {}, printDate);
            } },
        LayoutEntry { QStringLiteral("rpt物料出庫彙總表"),
            [](platform::Db& db) -> std::unique_ptr<Report> {
                return std::make_unique<MovementSummaryList>(
                    db, MovementKind::issue(), MovementListCriteria {}, printDate);
            } },
    };
}

#undef LAYOUT

// Walks each top-level folder under the source root, skipping tests, any folder starting with
// build, and hidden folders. It reads every header beneath as UTF-8, collects the unit name of
// each match, then sorts the names. A unit declared in two headers appears twice, and a header
// that cannot be opened is skipped without notice.
QStringList declaredLayoutUnits()
{
    // A layout is a class named by its unit, declared plainly or through one of the macros
    // that stamp out a family of layouts.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^(?:class (rpt\S+?) (?:final )?:|VANTREL_[A-Z_]+\((rpt[^,\s]+),))"),
        QRegularExpression::MultilineOption);
    QStringList units;
    // The source root is a path compiled into the test build.
    const QDir root(QStringLiteral(VANTREL_SOURCE_DIR));
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Test and build trees are skipped so their headers add no units.
        if (folder == u"tests" || folder.startsWith(u"build") || folder.startsWith(u'.'))
            continue;
        QDirIterator it(root.filePath(folder), { QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // UTF-8 decoding keeps the non-ASCII class names intact for matching.
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = declaration.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                // Only one of the two groups can capture in a match: group 1 for a class
                // declaration, group 2 for the macro form.
                units << (match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
            }
        }
    }
    // Sorting makes the result independent of the order in which directories are iterated.
    units.sort();
    return units;
}

} // namespace testing_support

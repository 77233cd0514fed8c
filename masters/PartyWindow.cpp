/*
 * Implements the customer or vendor master window on RecordWindowBase. The constructor builds the
 * twenty-field record panel, the query panel and the print panel, and entering search or print
 * mode passes on to the matching panel. Quick search looks for an exact short name or phone match
 * and opens that record; otherwise it falls back to a contains query in the query panel. Through
 * the MasterOpenKey globals, other code can ask the window for a given unit to open at a code on
 * its first activation. When the policy has banks, a button and a red marker reflect the loaded
 * code's bank rows.
 */
#include "masters/PartyWindow.h"

#include "core/PrintPanel.h"
#include "core/mod一般.h"
#include "masters/PartyRosterPrint.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/Fields.h"
#include "platform/forms/Messages.h"
#include "platform/forms/Twips.h"
#include "platform/forms/Windows.h"
#include "platform/grids/ResultGrid.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

namespace masters {

using platform::rectTwips;

// A pending code and the unit name it is meant for. Only openAtFirstActivation in the window whose
// unitName matches reads and clears them.
QString MasterOpenKey;
QString MasterOpenKeyFor;

void handMasterOpenKey(const QString& unitName, const QString& code)
{
    MasterOpenKey = code;
    MasterOpenKeyFor = unitName;
}

namespace {

    core::RecordWindowPolicy recordPolicy(const PartyPolicy& policy)
    {
        const Party& p = policy.party;
        core::RecordWindowPolicy r;
        r.caption = p.word + QStringLiteral("管理系統");
        r.keyColumn = p.code();
        r.firstFieldAfterLoad = p.shortName();
        r.unlockQuestion = QStringLiteral("確定修改%1代號?").arg(p.word);
        r.cannotShowMessage = QStringLiteral("依%1代號顯示資料發生錯誤!").arg(p.word);
        r.greatestCodeErrorTitle = QStringLiteral("取得所有%1代號錯誤").arg(p.word);
        r.nextCodeErrorTitle = QStringLiteral("取得%1代號流水號錯誤").arg(p.word);
        r.requiredColumns = { p.code(), p.shortName(), p.fullName() };
        // "%1" appears three times, and arg fills every occurrence with the party word.
        r.requiredMessage = QStringLiteral("「%1代號」、「%1簡稱」、「%1全銜」欄位不可為空白!").arg(p.word);
        r.dateColumns = { QStringLiteral("建檔日期") };
        r.endMessageAfterFailedStep = false;
        return r;
    }

    core::QueryPanelSpec querySpec(const Party& party)
    {
        const QString key = party.code();
        const QString name = party.shortName();
        core::QueryPanelSpec s;
        s.table = party.table();
        // There are eight select items and eight widths. The last item repeats the code as H<code>
        // with width 0, which keeps it in each row without showing it.
        s.selectList = QStringLiteral("%1, %2, 聯絡人, 電話1 as 聯絡電話, 傳真號碼, 行動電話, 統一編號, %1 as H%1")
                           .arg(key, name);
        s.orderBy = key;
        s.widthsTwips = { 1100, 1550, 1200, 1800, 1700, 1500, 1100, 0 };
        // QuickSearch selects entries 1 and 2 (short name and phone) by index, so reordering this
        // list changes what it fills. The phone entry is titled 聯絡電話 but searches 電話1.
        s.criteria = {
            { key, key + QStringLiteral(":"), key, 10 },
            { name, name + QStringLiteral(":"), name, 20 },
            { QStringLiteral("聯絡電話"), QStringLiteral("聯絡電話:"), QStringLiteral("電話1"), 19 },
            { QStringLiteral("統一編號"), QStringLiteral("統一編號:"), QStringLiteral("統一編號"), 14 },
            { QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), QStringLiteral("通訊地址"), 20 },
            { QStringLiteral("結 帳 日"), QStringLiteral("結 帳 日:"), QStringLiteral("結帳日"), 2 },
        };
        // Index 1 is the short-name entry.
        s.freshCriterion = 1;
        return s;
    }

    struct FieldPlace {
        QString column;
        QString label; // empty: no label of its own
        int x, y, width, maxLength;
    };

} // namespace

PartyWindow::PartyWindow(const PartyPolicy& party, core::MasterPolicy data, QWidget* parent)
    : core::RecordWindowBase(recordPolicy(party), std::move(data), parent)
    , m_party(party)
{
    // The object name is the unit name, the same value openAtFirstActivation compares with
    // MasterOpenKeyFor.
    setObjectName(party.unitName);
    buildRecordPanel();
    m_query = std::make_unique<core::QueryPanel>(*this, queryPanel(), querySpec(party.party));
    m_print = new core::PrintPanel(rosterPanelSpec(party.party), printPanel());
    connect(m_print, &core::PrintPanel::print, this, [this](qint16 preview) {
        // The panel texts and the chosen report are read at click time, not when the panel is
        // built.
        printPartyRoster(platform::database(), m_party.party, m_print->texts(), m_print->report(), preview);
    });
    connect(m_print, &core::PrintPanel::back, this, [this] { ReturnToPreviousScreen(); });
    installKeyBoxHandlers();

    // Load
    adjustSize();
    mod一般::CenterForm(this);
    mod一般::ClearFormFields(this);
}

void PartyWindow::buildRecordPanel()
{
    QWidget* panel = recordPanel();
    panel->setMinimumSize(platform::px(11900), platform::px(6560));
    // The three columns and the 1170 offset match the detailed roster, so values start at 1350,
    // 4950 and 8910. row(k) is 240 + 480k; row(10) is 5040.
    const int c1 = 180, c2 = 3780, c3 = 7740, v = 1170;
    auto row = [](int k) { return 240 + 480 * k; };
    const std::vector<FieldPlace> places = {
        { col(u"代號"), col(u"代號") + QStringLiteral(":"), c1, row(0), 1800, 10 },
        { col(u"簡稱"), col(u"簡稱") + QStringLiteral(":"), c2, row(0), 2500, 15 },
        { QStringLiteral("建檔日期"), QStringLiteral("建檔日期:"), c3, row(0), 1400, 7 },
        { col(u"全銜"), col(u"全銜") + QStringLiteral(":"), c1, row(1), 6100, 50 },
        { m_party.party.terms, m_party.party.terms + QStringLiteral(":"), c3, row(1), 2700, 15 },
        { QStringLiteral("負責人"), QStringLiteral("負  責  人:"), c1, row(2), 2300, 20 },
        { QStringLiteral("聯絡人"), QStringLiteral("聯  絡  人:"), c2, row(2), 2300, 20 },
        { QStringLiteral("發票稅率"), QStringLiteral("發票稅率:"), c3, row(2), 700, 4 },
        { QStringLiteral("電話1"), QStringLiteral("電話 (一):"), c1, row(3), 2300, 20 },
        { QStringLiteral("電話2"), QStringLiteral("電話 (二):"), c2, row(3), 2300, 20 },
        { QStringLiteral("結帳日"), QStringLiteral("結  帳  日:"), c3, row(3), 500, 2 },
        { QStringLiteral("行動電話"), QStringLiteral("行動電話:"), c1, row(4), 2300, 20 },
        { QStringLiteral("傳真號碼"), QStringLiteral("傳真號碼:"), c2, row(4), 2300, 20 },
        { QStringLiteral("統一編號"), QStringLiteral("統一編號:"), c3, row(4), 1800, 14 },
        { QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), c1, row(5), 9900, 80 },
        { QStringLiteral("送貨地址1"), QStringLiteral("送貨地址:"), c1, row(6), 9900, 80 },
        { QStringLiteral("送貨地址2"), QString(), c1, row(7), 9900, 80 },
        { QStringLiteral("送貨地址3"), QString(), c1, row(8), 9900, 80 },
        { QStringLiteral("EMAIL"), QStringLiteral("E-MAIL  :"), c1, row(9), 9900, 80 },
        { QStringLiteral("備註"), QStringLiteral("備　　註:"), c1, row(10), 9900, 80 },
    };
    QWidget* previous = nullptr;
    // The tab order follows this list, so reordering the places reorders Tab.
    for (const FieldPlace& f : places) {
        if (!f.label.isEmpty()) {
            auto* label = new QLabel(f.label, panel);
            label->setObjectName(QStringLiteral("lbl") + f.column);
            // Widened leftwards for the installed face; the boxes keep their places.
            label->setGeometry(rectTwips(f.x - 90, f.y + 30, v + 90, 300));
        }
        auto* edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("txt") + f.column);
        edit->setMaxLength(f.maxLength);
        edit->setGeometry(rectTwips(f.x + v, f.y, f.width, 360));
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
    }
    auto* percent = new QLabel(QStringLiteral("%"), panel);
    // The "%" label starts at 7740 + 1170 + 760 = 9670, 60 twips past the end of the 700-wide rate
    // box at 9610.
    percent->setGeometry(rectTwips(c3 + v + 760, row(2) + 30, 200, 300));
    box(QStringLiteral("發票稅率"))->setAlignment(Qt::AlignRight);

    auto digitsOnly = [](int key) { return mod一般::KeyFilter(key, 1); };
    for (const char16_t* name : { u"建檔日期", u"發票稅率", u"結帳日" })
        platform::applyCharFilter(box(QString::fromUtf16(name)), digitsOnly);
    // The filter lets eventFilter pad the date when the box loses focus.
    box(QStringLiteral("建檔日期"))->installEventFilter(this);

    // Enter proposes the full name and the first delivery address from what was just typed.
    QLineEdit* shortName = box(col(u"簡稱"));
    // Enter in the short name fills the full name only if it is blank: "大同" proposes "大同股份有限公司".
    connect(shortName, &QLineEdit::returnPressed, this, [this, shortName] {
        QLineEdit* full = box(col(u"全銜"));
        if (full->text().trimmed().isEmpty())
            full->setText(shortName->text() + QStringLiteral("股份有限公司"));
    });
    QLineEdit* address = box(QStringLiteral("通訊地址"));
    // Likewise, Enter in the address copies it into the first delivery address only when that box
    // is blank.
    connect(address, &QLineEdit::returnPressed, this, [this, address] {
        QLineEdit* delivery = box(QStringLiteral("送貨地址1"));
        if (delivery->text().trimmed().isEmpty())
            delivery->setText(address->text());
    });

    auto* quick = new QGroupBox(QStringLiteral("速查"), panel);
    quick->setObjectName(QStringLiteral("SSFrame1"));
    // The group sits at row(11) + 120 = 5640, below the last field row.
    quick->setGeometry(rectTwips(5400, row(11) + 120, 6300, 900));
    // The button and Enter in either box both call quickSearchClicked, which reads both boxes
    // whichever row fired.
    auto quickRow = [&](const QString& caption, const QString& boxName, const QString& buttonName, int x, int max) {
        auto* label = new QLabel(caption, quick);
        label->setGeometry(rectTwips(x, 380, 600, 300));
        auto* edit = new QLineEdit(quick);
        edit->setObjectName(boxName);
        edit->setMaxLength(max);
        edit->setGeometry(rectTwips(x + 620, 350, 1700, 360));
        platform::selectAllOnFocus(edit);
        auto* go = new QPushButton(quick);
        go->setObjectName(buttonName);
        go->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        go->setGeometry(rectTwips(x + 2360, 330, 480, 400));
        connect(go, &QPushButton::clicked, this, &PartyWindow::quickSearchClicked);
        connect(edit, &QLineEdit::returnPressed, this, &PartyWindow::quickSearchClicked);
    };
    quickRow(
        m_party.party.word + QStringLiteral(":"), QStringLiteral("txt簡稱"), QStringLiteral("scmd簡稱查詢"), 120, 20);
    quickRow(QStringLiteral("電話:"), QStringLiteral("txt電話"), QStringLiteral("scmd電話查詢"), 3200, 19);

    // The bank button and marker exist only under this policy; elsewhere m_bankButton and
    // m_bankLine stay null.
    if (m_party.banks) {
        auto* bar = new QToolBar(panel);
        bar->setObjectName(QStringLiteral("Toolbar2"));
        bar->setGeometry(rectTwips(180, row(11) + 200, 1400, 700));
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_bankButton = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("銀行"));
        m_bankButton->setObjectName(QStringLiteral("銀行"));
        // The button stays disabled until afterLoad enables it for a loaded record.
        m_bankButton->setEnabled(false);
        connect(m_bankButton, &QAction::triggered, this, &PartyWindow::openBanks);
        m_bankLine = new QFrame(panel);
        m_bankLine->setObjectName(QStringLiteral("lne銀行"));
        m_bankLine->setFrameShape(QFrame::HLine);
        m_bankLine->setStyleSheet(QStringLiteral("color: #FF0000"));
        m_bankLine->setLineWidth(2);
        // The red line sits under the toolbar at row(11) + 930 = 6450 and starts hidden.
        m_bankLine->setGeometry(rectTwips(180, row(11) + 930, 1400, 60));
        m_bankLine->hide();
    }
}

bool PartyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The date is padded on focus-out before the base class handles the event.
    if (event->type() == QEvent::FocusOut && watched == box(QStringLiteral("建檔日期")))
        mod一般::PadRocDateBox(box(QStringLiteral("建檔日期")), 0);
    return core::RecordWindowBase::eventFilter(watched, event);
}

void PartyWindow::openAtFirstActivation()
{
    // A key meant for another unit is left in place for that unit's window.
    if (!MasterOpenKey.isEmpty() && MasterOpenKeyFor == m_party.unitName) {
        const QString code = MasterOpenKey;
        // The key is cleared before EditAtCode, so a later activation does not reopen the same
        // code.
        MasterOpenKey.clear();
        MasterOpenKeyFor.clear();
        EditAtCode(code);
        return;
    }
    EditMode();
}

void PartyWindow::prepareAdd()
{
    // The marker is hidden and the button disabled so they do not describe the previously shown
    // record.
    setBankMarker(false);
    // A new customer has no banks yet: the bank list of the one shown before is not its own.
    if (m_bankButton)
        m_bankButton->setEnabled(false);
    keyBox()->setText(NextCode());
    box(QStringLiteral("建檔日期"))->setText(mod一般::RocToday());
    box(QStringLiteral("發票稅率"))->setText(QStringLiteral("5"));
    box(QStringLiteral("結帳日"))->setText(QStringLiteral("31"));
}

void PartyWindow::afterLoad(const QString& code)
{
    // Without banks the button is null; this return keeps the next line from using it.
    if (!m_party.banks)
        return;
    m_bankButton->setEnabled(true);
    bool hasBanks = false;
    // A database error leaves hasBanks false, which hides the marker.
    try {
        hasBanks = platform::database().exists(
            QStringLiteral("SELECT 1 FROM 客戶銀行資料 WHERE 客戶代號 = ? LIMIT 1"), { code });
    } catch (const platform::DbError&) {
    }
    setBankMarker(hasBanks);
}

void PartyWindow::setBankMarker(bool shown)
{
    if (m_bankLine)
        m_bankLine->setVisible(shown);
}

// isHidden reflects only an explicit hide, so this reports the marker's own state even while the
// panel itself is not shown.
bool PartyWindow::bankMarkerShown() const { return m_bankLine && !m_bankLine->isHidden(); }

void PartyWindow::openBanks()
{
    // Banks open only in edit mode, with the current code passed on through ParentKey.
    if (CurrentMode != core::ModeEdit)
        return;
    mod一般::ParentKey = CurrentCode;
    platform::openModalWindow(QStringLiteral("frm客戶銀行資料"));
}

void PartyWindow::EnterSearchMode()
{
    core::RecordWindowBase::EnterSearchMode();
    m_query->enter();
}

void PartyWindow::EnterPrintMode()
{
    core::RecordWindowBase::EnterPrintMode();
    m_print->enterPrintMode(CurrentCode);
}

void PartyWindow::quickSearchClicked()
{
    const QString name = findChild<QLineEdit*>(QStringLiteral("txt簡稱"))->text().trimmed();
    const QString phone = findChild<QLineEdit*>(QStringLiteral("txt電話"))->text().trimmed();
    if (name.isEmpty() && phone.isEmpty()) {
        platform::showExclamation(QStringLiteral("請輸入欲查詢資料!"), QStringLiteral("訊息"));
        return;
    }
    QuickSearch(name, phone);
}

void PartyWindow::QuickSearch(const QString& shortName, const QString& phone)
{
    const QString table = m_party.party.table();
    QStringList conditions;
    QVariantList params;
    // Only non-empty inputs add a condition, and the two are joined with "and". At least one must
    // be non-empty; quickSearchClicked checks this before calling.
    if (!shortName.isEmpty()) {
        conditions << col(u"簡稱") + QStringLiteral(" = ?");
        params << shortName;
    }
    if (!phone.isEmpty()) {
        conditions << QStringLiteral("電話1 = ?");
        params << phone;
    }
    std::optional<QVariant> found;
    {
        platform::BusyCursor busy;
        try {
            // With both inputs given, one row must match both exactly. "limit 1" takes the first
            // such row.
            found = platform::database().scalar(QStringLiteral("select %1 from [%2] where %3 limit 1")
                                                    .arg(col(u"代號"), table, conditions.join(QLatin1String(" and "))),
                params);
        } catch (const platform::DbError& e) {
            // The cursor is restored before the message box so the user is not left with a busy
            // cursor.
            busy.restore();
            platform::showCritical(e.message(), QStringLiteral("速查錯誤"));
            return;
        }
    }
    if (found) {
        EditAtCode(platform::textOf(*found).trimmed());
        return;
    }
    // Nothing matches exactly: list what contains the typed text, the short name winning.
    core::RecordWindowBase::EnterSearchMode();
    m_query->showCriteria(false);
    // The phone is set first and the short name after it, so when both are given the short-name
    // criterion is the one left chosen.
    if (!phone.isEmpty()) {
        m_query->ChooseCriterion(2);
        m_query->setQueryText(phone);
    }
    if (!shortName.isEmpty()) {
        m_query->ChooseCriterion(1);
        m_query->setQueryText(shortName);
    }
    m_query->RunMasterQuery();
}

} // namespace masters

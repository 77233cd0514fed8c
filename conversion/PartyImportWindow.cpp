/*
 * Runs the window through which a clerk imports one party's master. Radio buttons choose among
 * four source kinds, two path boxes name the source and the target, and counters plus a list show
 * progress and the full names refused. StartClicked reads the paths, disables the buttons and
 * dispatches to one ImportFrom method; each passes run() its reader and the icon for named
 * failures. run reads the whole source, opens the target, imports with throttled repainting,
 * writes the refused-row list or the refusal report, and then shows one message. m_running blocks
 * another start, and any close, while processEvents lets events in during a run.
 */
#include "conversion/PartyImportWindow.h"

#include "conversion/ImportSources.h"
#include "conversion/SourceDatabase.h"
#include "core/mod一般.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"
#include "platform/forms/Clock.h"
#include "platform/forms/FileDialogService.h"
#include "platform/forms/Messages.h"
#include "platform/text/Fonts.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace conversion {

namespace {

    // Offered for both Access choices and for the target, since a target may be either file kind.
    const QString accessFilter = QStringLiteral("Microsoft Access 資料庫(*.mdb)");
    const QString ownFilter = QStringLiteral("資料庫檔案(*.db)");

    QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
    {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        // Off so a button doesn't become the default button just by taking focus.
        b->setAutoDefault(false);
        return b;
    }

    QLabel* counter(QWidget* parent, const QString& name)
    {
        auto* l = new QLabel(QStringLiteral("0"), parent);
        l->setObjectName(name);
        l->setMinimumWidth(80);
        return l;
    }

} // namespace

PartyImportWindow::PartyImportWindow(const ImportParty& party, QWidget* parent)
    : platform::FormWindow(platform::EscapeKey::Unbound, parent, Qt::MSWindowsFixedSizeDialogHint)
    , m_party(party)
{
    setObjectName(party.unitName);
    setWindowTitle(party.caption);
    setFont(platform::fontOf(QStringLiteral("新細明體"), 11));
    auto* layout = new QVBoxLayout(this);

    auto* frame = new QGroupBox(QStringLiteral("資料庫格式:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(this);
    // option(index) finds these buttons by the same object name, so an index given to it selects
    // the i-th caption here.
    const char16_t* captions[] = { u"DBF 資料", u"MDB 資料", u"TXT 資料", u"MDB 英文資料" };
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf16(captions[i]), frame);
        o->setObjectName(QStringLiteral("opt資料%1").arg(i));
        o->setChecked(i == 0);
        group->addButton(o, i);
        options->addWidget(o);
    }
    layout->addWidget(frame);

    auto* paths = new QGridLayout;
    // Each path row is a label, a line edit and a "..." button; the edit and the button are
    // returned for connecting.
    auto addPath = [&](int row, const QString& caption, const QString& boxName, const QString& buttonName) {
        auto* label = new QLabel(caption, this);
        auto* box = new QLineEdit(this);
        box->setObjectName(boxName);
        box->setMinimumWidth(360);
        auto* choose = button(this, buttonName, QStringLiteral("..."));
        paths->addWidget(label, row, 0);
        paths->addWidget(box, row, 1);
        paths->addWidget(choose, row, 2);
        return std::pair { box, choose };
    };
    auto [source, chooseSource] = addPath(
        0, QStringLiteral("來源檔路徑:"), QStringLiteral("txt舊資料庫路徑"), QStringLiteral("cmd開啟舊資料庫檔案"));
    auto [target, chooseTarget] = addPath(
        1, QStringLiteral("資料庫路徑:"), QStringLiteral("txt新資料庫路徑"), QStringLiteral("cmd開啟新資料庫檔案"));
    m_source = source;
    m_target = target;
    layout->addLayout(paths);

    auto* counts = new QHBoxLayout;
    m_total = counter(this, QStringLiteral("lbl資料總筆數"));
    m_written = counter(this, QStringLiteral("lbl已轉檔筆數"));
    m_refused = counter(this, QStringLiteral("lbl重複筆數"));
    for (auto [caption, value] : { std::pair { u"資料總筆數:", m_total }, std::pair { u"已匯入筆數:", m_written },
             std::pair { u"重複的筆數:", m_refused } }) {
        counts->addWidget(new QLabel(QString::fromUtf16(caption), this));
        counts->addWidget(value);
    }
    layout->addLayout(counts);

    auto* listFrame = new QGroupBox(party.listCaption(), this);
    listFrame->setObjectName(QStringLiteral("Frame2"));
    auto* listLayout = new QVBoxLayout(listFrame);
    m_list = new QListWidget(listFrame);
    m_list->setObjectName(party.listName());
    m_list->setMinimumHeight(160);
    listLayout->addWidget(m_list);
    layout->addWidget(listFrame);

    auto* buttons = new QHBoxLayout;
    m_start = button(this, QStringLiteral("cmd開始"), QStringLiteral("開始匯入"));
    m_back = button(this, QStringLiteral("cmd離開"), QStringLiteral("回前畫面"));
    buttons->addStretch();
    buttons->addWidget(m_start);
    buttons->addWidget(m_back);
    layout->addLayout(buttons);
    // The window follows the layout's size and can't be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_start, &QPushButton::clicked, this, [this] { StartClicked(); });
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    connect(chooseSource, &QPushButton::clicked, this, [this] { ChooseSourceFile(); });
    connect(chooseTarget, &QPushButton::clicked, this, [this] { ChooseTargetFile(); });

    // The home folder stands where the old window started at "C:\".
    m_source->setText(QDir::toNativeSeparators(QDir::homePath()));
    // The default target is the program's own database, which ImportTarget writes through the open
    // connection.
    m_target->setText(QDir::toNativeSeparators(platform::ConnectionString));
    adjustSize();
    mod一般::CenterForm(this);
}

QRadioButton* PartyImportWindow::option(int index) const
{
    return findChild<QRadioButton*>(QStringLiteral("opt資料%1").arg(index));
}

QStringList PartyImportWindow::sourceFilters() const
{
    // DBF and TXT each offer one filter; both Access choices offer .mdb and .db.
    if (option(Dbase)->isChecked())
        return { m_party.dbaseFilter };
    if (option(Text)->isChecked())
        return { m_party.textFilter };
    return { accessFilter, ownFilter };
}

void PartyImportWindow::ChooseSourceFile()
{
    // Cancelling leaves the box as it is; the dialog opens where the box already points.
    if (const auto path = platform::chooseOpenFile({ .caption = m_party.caption,
            .directory = m_source->text().trimmed(),
            .filter = sourceFilters().join(QStringLiteral(";;")) }))
        m_source->setText(QDir::toNativeSeparators(*path));
}

void PartyImportWindow::ChooseTargetFile()
{
    if (const auto path = platform::chooseOpenFile({ .caption = m_party.caption,
            .directory = m_target->text().trimmed(),
            .filter = QStringList { accessFilter, ownFilter }.join(QStringLiteral(";;")) }))
        m_target->setText(QDir::toNativeSeparators(*path));
}

void PartyImportWindow::StartClicked()
{
    // processEvents during a run can deliver another click here.
    if (m_running)
        return;
    // Empty counts zero the counters and clear the list.
    showCounts({});
    m_sourcePath = m_source->text().trimmed();
    m_targetPath = m_target->text().trimmed();
    // Lets the cleared counters paint before the buttons are disabled and the work begins.
    QCoreApplication::processEvents();
    m_start->setEnabled(false);
    m_back->setEnabled(false);
    if (option(Dbase)->isChecked())
        ImportFromDbase();
    else if (option(SameAccess)->isChecked())
        ImportFromSameAccess();
    else if (option(Text)->isChecked())
        ImportFromText();
    else if (option(EnglishAccess)->isChecked())
        ImportFromEnglishAccess();
    m_start->setEnabled(true);
    m_back->setEnabled(true);
}

void PartyImportWindow::ImportFromDbase()
{
    run([this] { return readDbaseSource(m_sourcePath, m_party, platform::today()); }, platform::MsgIcon::Critical);
}

void PartyImportWindow::ImportFromText()
{
    run([this] { return readTextSource(m_sourcePath, m_party); }, platform::MsgIcon::Critical);
}

void PartyImportWindow::ImportFromSameAccess()
{
    // The Access sources show named failures as warnings; DBF and TXT show them as critical.
    run([this] { return readDatabase(m_sourcePath, m_party, &readSameTableSource); }, platform::MsgIcon::Exclamation);
}

void PartyImportWindow::ImportFromEnglishAccess()
{
    run([this] { return readDatabase(m_sourcePath, m_party, &readEnglishSource); }, platform::MsgIcon::Exclamation);
}

// Only names beyond those already listed are added, so repeated calls with a growing list add each
// name once: a list of 2 and counts with 5 adds the names at indices 2 to 4.
void PartyImportWindow::showCounts(const ImportCounts& counts)
{
    m_total->setText(QString::number(counts.total));
    m_written->setText(QString::number(counts.written));
    m_refused->setText(QString::number(counts.refused));
    if (counts.refusedNames.isEmpty())
        m_list->clear();
    for (qsizetype i = m_list->count(); i < counts.refusedNames.size(); ++i)
        m_list->addItem(counts.refusedNames[i]);
}

void PartyImportWindow::run(const std::function<StagedSource()>& read, platform::MsgIcon namedIcon)
{
    m_running = true;
    m_list->clear();
    std::optional<platform::Message> failed;
    QString listed; // where the refused rows were listed, for the closing message
    {
        platform::BusyCursor busy;
        QCoreApplication::processEvents();
        try {
            // The whole source is read before the target is opened, so a damaged source fails with
            // nothing written and without the target being checked.
            const StagedSource source = read();
            ImportCounts shown;
            shown.total = qint64(source.rows.size());
            showCounts(shown);
            ImportTarget target(m_targetPath, m_party);
            m_repainted.start();
            // Repainting every row would cost more than the import; ten times a second is enough.
            const ImportCounts done = runImport(target.db(), m_party, source, [this](const ImportCounts& now) {
                // Under 100 ms since the last repaint, the row is not shown: 10,000 rows in 2
                // seconds repaint about 20 times.
                if (m_repainted.elapsed() < 100)
                    return;
                m_repainted.restart();
                showCounts(now);
                QCoreApplication::processEvents();
            });
            // The final counts are shown whatever the throttle skipped.
            showCounts(done);
            if (done.refused > 0) {
                try {
                    listed = QStringLiteral("\n\n未匯入的資料 %1 筆已列於: %2")
                                 .arg(done.refused)
                                 .arg(QDir::toNativeSeparators(writeImportReport(
                                     m_party, m_sourcePath, m_targetPath, mod一般::RocToday(), platform::now(), done)));
                } catch (const ImportError& e) {
                    // The import is already committed; only the list is missing, and the message
                    // says why.
                    listed
                        = QStringLiteral("\n\n未匯入的資料 %1 筆，清單無法寫入: %2").arg(done.refused).arg(e.detail());
                }
            }
        } catch (const ImportError& e) {
            failed = importErrorMessage(m_party, e, namedIcon);
            // What the reading library said goes to a report beside the target, never into the
            // box: the clerk is told in the program's own words.
            if (!e.diagnosis().isEmpty()) {
                try {
                    const QString report = writeRefusalReport(m_party, m_sourcePath, m_targetPath, mod一般::RocToday(),
                        platform::now(), failed->text, e.diagnosis());
                    failed->text += QStringLiteral("\n\n詳細情形已記錄於: %1").arg(QDir::toNativeSeparators(report));
                } catch (const ImportError&) {
                    // No room beside the target: the message alone still says what happened.
                }
            }
        } catch (const platform::DbError& e) {
            // A database error from opening the target or from the run is shown in its own words,
            // always critical.
            failed = importErrorMessage(m_party, ImportError(ImportError::Kind::Other, e.message()), namedIcon);
        }
        // m_total keeps the number read, while the written and refused counts go back to zero.
        if (failed) {
            // The run was rolled back: nothing of it is stored.
            m_written->setText(QStringLiteral("0"));
            m_refused->setText(QStringLiteral("0"));
            m_list->clear();
        }
        // The normal cursor returns before any message box opens.
        busy.restore();
    }
    m_running = false;
    if (failed)
        platform::showMessage(*failed);
    else
        platform::showInformation(QStringLiteral("轉檔完畢!") + listed, QStringLiteral("訊息"));
}

void PartyImportWindow::closeEvent(QCloseEvent* event)
{
    // Closing during a run would destroy the window while run() is still on the stack below
    // processEvents.
    if (m_running) {
        event->ignore();
        return;
    }
    platform::FormWindow::closeEvent(event);
}

} // namespace conversion

/*
 * Describes the phrase table as a CodeTableSpec and adds behaviour for its category list, the
 * combo box that the 類別 field creates as cbo類別. The list is refilled before a record is filled and
 * when a new phrase starts. In add mode, picking a category asks the database for the next code
 * and proposes it. After a store, the trimmed category is kept in LastCategory, so the next new
 * phrase starts in it and focus skips ahead to 內容.
 */
#include "masters/frm片語基本資料.h"

#include "masters/rpt片語名冊資料表.h"
#include "masters/片語資料.h"
#include "platform/db/Database.h"
#include "platform/db/Db.h"
#include "platform/forms/BusyCursor.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

masters::CodeTableSpec phraseSpec()
{
    using masters::CodeField;
    masters::CodeTableSpec s;
    s.unitName = QStringLiteral("frm片語基本資料");
    core::RecordWindowPolicy& r = s.record;
    r.caption = QStringLiteral("片語基本資料");
    r.keyColumn = QStringLiteral("代號");
    r.firstFieldAfterLoad = QStringLiteral("內容");
    r.unlockQuestion = QStringLiteral("確定修改代號?");
    r.cannotShowMessage = QStringLiteral("依片語代號顯示資料發生錯誤!");
    r.greatestCodeErrorTitle = QStringLiteral("取得所有片語代號錯誤");
    r.requiredColumns = { QStringLiteral("代號"), QStringLiteral("類別") };
    r.requiredMessage = QStringLiteral("「代號」、「類別」欄位不可為空白!");
    // The category goes with the code: both locked while a phrase is shown, both free to
    // change once the code is unlocked, so a saved phrase never disagrees with its code.
    r.lockedWithKey = { QStringLiteral("cbo類別") };
    s.data = masters::phrasePolicy();
    s.fields = {
        { QStringLiteral("類別"), QStringLiteral("類　　別:"), 180, 0, 2000, 0, CodeField::Kind::List },
        { QStringLiteral("代號"), QStringLiteral("代　　號:"), 180, 1, 1200, 6 },
        { QStringLiteral("內容"), QStringLiteral("內　　容:"), 180, 2, 7200, 50 },
        { QStringLiteral("備註"), QStringLiteral("備　　註:"), 180, 3, 7200, 50 },
    };
    core::QueryPanelSpec& q = s.query;
    q.table = QStringLiteral("片語資料");
    q.selectList = QStringLiteral("類別, 代號, 內容, 備註, 代號 as H代號");
    q.orderBy = QStringLiteral("代號");
    q.widthsTwips = { 1500, 1300, 3800, 3300, 0 };
    q.criteria = {
        { QStringLiteral("類　　別"), QStringLiteral("類　　別:"), QStringLiteral("類別"), 7,
            masters::phraseCategories() },
        { QStringLiteral("代　　號"), QStringLiteral("代　　號:"), QStringLiteral("代號"), 6 },
        { QStringLiteral("內　　容"), QStringLiteral("內　　容:"), QStringLiteral("內容"), 20 },
    };
    // Query text is matched as typed, without upper-casing.
    q.upperCaseQueryText = false;
    q.focusGridOnEntry = true;
    q.focusBoxOnChoice = false;
    q.cancelKeepsOpenState = true;
    s.print = masters::codePrintPanel(6, 6, true, true);
    s.roster = masters::phraseRosterSpec();
    s.layout = [](platform::Db& db, const QString& printDate, int) {
        return std::make_unique<rpt片語名冊資料表>(db, printDate);
    };
    return s;
}

} // namespace

frm片語基本資料::frm片語基本資料(QWidget* parent)
    : masters::CodeTableWindow(phraseSpec(), parent)
{
    // The combo box is found by its object name, so it has to exist once the base constructor
    // returns.
    connect(categoryList(), &QComboBox::currentIndexChanged, this, [this] { categoryClicked(); });
}

QComboBox* frm片語基本資料::categoryList() const { return findChild<QComboBox*>(QStringLiteral("cbo類別")); }

void frm片語基本資料::fillCategories()
{
    QComboBox* list = categoryList();
    // Blocks signals, so clearing and refilling the list does not reach categoryClicked or propose
    // a code. Index -1 leaves nothing chosen.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(masters::phraseCategories());
    list->setCurrentIndex(-1);
}

QString frm片語基本資料::NextCode(const QString& category)
{
    platform::BusyCursor busy;
    try {
        // A database error yields an empty code without any message.
        return masters::nextPhraseCode(platform::database(), category);
    } catch (const platform::DbError&) {
        return {};
    }
}

void frm片語基本資料::categoryClicked()
{
    // Outside add mode, changing the category proposes nothing.
    if (CurrentMode == core::ModeAdd)
        setProposedCode(NextCode(categoryList()->currentText()));
}

void frm片語基本資料::prepareAdd()
{
    fillCategories();
    // With no last category, or one no longer in the list, the index falls back to 0. Because
    // fillCategories left the index at -1, this is always a change, and it is not blocked, so it
    // reaches categoryClicked.
    const int last = LastCategory.isEmpty() ? -1 : categoryList()->findText(LastCategory);
    categoryList()->setCurrentIndex(last < 0 ? 0 : last);
}

QWidget* frm片語基本資料::focusAfterAdd()
{
    // Without a last category the user still has to choose one; otherwise the category and code
    // are already filled, so focus goes to 內容.
    return LastCategory.isEmpty() ? static_cast<QWidget*>(categoryList()) : box(QStringLiteral("內容"));
}

bool frm片語基本資料::fillFields(const QVariantList& values)
{
    // The list is refilled first, so the base class can select the stored category in it.
    fillCategories();
    return masters::CodeTableWindow::fillFields(values);
}

// Trimmed so that findText in prepareAdd matches the list item.
void frm片語基本資料::afterStore() { LastCategory = fieldValue(QStringLiteral("類別")).trimmed(); }

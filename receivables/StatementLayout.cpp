/*
 * Builds the customer billing statement report from one of three layout tables (portrait,
 * landscape and the firm's landscape variant), each listing heading, column and footer controls in
 * twips. StatementLayout turns the chosen table into sections grouped by customer, billing month
 * and order, and attaches the format handlers. While the report runs, Detail_Format fills each
 * line and adds to running order and statement sums held in members. GroupFooter3_Format prints
 * the order remark, and GroupFooter2_Format prints the statement totals, the tax, the optional
 * previous-unpaid pair and the invoice numbers. GroupHeader2_Format fills the heading and the page
 * number. ActiveReport_Initialize must clear this state before a run, and a statement's footer
 * must format after its last line, because the footer reads and clears the running total.
 */
#include "receivables/StatementLayout.h"

#include "core/mod一般.h"
#include "platform/db/Db.h"
#include "platform/report/ReportError.h"
#include "platform/text/NumberFormat.h"
#include "receivables/BillingLayoutParts.h"

#include <QSqlQuery>

namespace receivables {

using namespace platform::report;
using namespace receivables::layout;

namespace {
    // Builds a QString from a UTF-16 literal; the captions holding full-width characters go
    // through it.
    QString s(const char16_t* text) { return QString::fromUtf16(text); }

    // A fixed caption. Its height follows the point size: 330 twips at 14 points or more and 270
    // below, so the 18-point title gets 330.
    StatementItem label(const QString& name, const QString& caption, int left, int top, int width = 1080,
        double points = 11, Align align = Align::Left)
    {
        return { StatementItem::Label, name, caption, left, top, width, points >= 14 ? 330 : 270, points, align };
    }
    // A text box, with the column left empty when a format handler sets the text. Heights step up
    // with size: 20 points or more gives 450 twips (the company name), 14 to 19 gives 330 and
    // smaller gives 270.
    StatementItem field(const QString& name, const QString& column, int left, int top, int width, double points = 11,
        Align align = Align::Left)
    {
        const int height = points >= 20 ? 450 : points >= 14 ? 330 : 270;
        return { StatementItem::Field, name, column, left, top, width, height, points, align };
    }
    // Takes the item by value and returns the copy switched off; only a format handler can show it
    // again.
    StatementItem hidden(StatementItem item)
    {
        item.visible = false;
        return item;
    }
    // A horizontal rule at top, running from left to right, stored as width right − left with
    // height 0; (2775, 90, 10980) spans 10890 twips.
    StatementItem ruleAt(const QString& name, int top, int left, int right)
    {
        return { StatementItem::Rule, name, {}, left, top, right - left, 0 };
    }

    // The texts of the footer the statement fills, by name.
    const QString txt合計 = QStringLiteral("txt合計"), txt稅額 = QStringLiteral("txt稅額"),
                  txt總計 = QStringLiteral("txt總計"), txt前期未收 = QStringLiteral("txt前期未收"),
                  txt本期總計 = QStringLiteral("txt本期總計");

    // The previous-unpaid and period-total pair, with all four items hidden; GroupFooter2_Format
    // shows them only when ReportChoice2 is 1. Both captions are 1170 wide and the amounts 1800
    // and 1980, and only the period total takes totalAlign.
    std::vector<StatementItem> unpaidBlock(int captionLeft, int amountLeft, int totalCaptionLeft, int totalLeft,
        int top, double captionPoints, double amountPoints, double totalPoints, Align totalAlign)
    {
        return {
            hidden(label(QStringLiteral("lbl前期未收"), s(u"前期未收："), captionLeft, top, 1170, captionPoints)),
            hidden(field(txt前期未收, {}, amountLeft, top, 1800, amountPoints)),
            hidden(label(QStringLiteral("lbl本期總計"), s(u"本期總計："), totalCaptionLeft, top, 1170, captionPoints)),
            hidden(field(txt本期總計, {}, totalLeft, top, 1980, totalPoints, totalAlign)),
        };
    }

    // Adds the controls in list order, so an item's place in the vector is its place among the
    // section's controls. A rule becomes a line from (left, top) to (left + width, top), and each
    // control takes the item's visibility once it is added.
    void addItems(Section& section, const std::vector<StatementItem>& items)
    {
        for (const StatementItem& i : items) {
            Control* c = nullptr;
            switch (i.kind) {
            case StatementItem::Label:
                c = &section.addLabel(i.name, i.text, at(i.left, i.top, i.width, i.height), ming(i.points, i.align));
                break;
            case StatementItem::Field:
                c = &section.addField(i.name, i.text, at(i.left, i.top, i.width, i.height), ming(i.points, i.align));
                break;
            case StatementItem::Rule:
                c = &section.addLine(
                    i.name, { Twips(i.left), Twips(i.top) }, { Twips(i.left + i.width), Twips(i.top) });
                break;
            }
            c->visible = i.visible;
        }
    }

    // Goes through a double, so Money amounts use the same mask routine as the other numbers.
    QString amountText(const platform::Money& m, const QString& mask)
    {
        return platform::formatMask(m.toDouble(), mask);
    }
} // namespace

// ---------------------------------------------------------------- the three designs

StatementDesign portraitDesign()
{
    // Portrait: the customer rows sit at tops 1800, 2115 and 2430 under a separate 18-point title.
    // It has nine columns and no order-subtotal column, so this design never prints the order
    // subtotal.
    StatementDesign d;
    d.heading = {
        field(QStringLiteral("txt公司名稱"), {}, 90, 0, 10890, 20, Align::Centre),
        field(QStringLiteral("txt地址"), {}, 90, 540, 10890, 10, Align::Centre),
        label(QStringLiteral("Label1"), QStringLiteral("請款明細表"), 4320, 900, 2430, 18, Align::Centre),
        label(QStringLiteral("lbl客戶名稱"), s(u"客戶名稱："), 90, 1800),
        field(QStringLiteral("txt客戶代號"), QStringLiteral("客戶代號"), 1170, 1800, 1170),
        field(QStringLiteral("fld客戶全銜"), {}, 2385, 1800, 6345, 14),
        label(QStringLiteral("lbl頁次"), s(u"頁　　次："), 8820, 1800),
        field(QStringLiteral("fld頁次"), {}, 9900, 1800, 1080),
        label(QStringLiteral("lbl通訊地址"), s(u"通訊地址："), 90, 2115),
        field(QStringLiteral("txt通訊地址"), QStringLiteral("通訊地址"), 1170, 2115, 4185),
        label(QStringLiteral("lbl統一編號"), s(u"統一編號："), 5445, 2115),
        field(QStringLiteral("txt統一編號"), QStringLiteral("統一編號"), 6525, 2115, 1620),
        label(QStringLiteral("lbl印表日期"), s(u"印表日期："), 8820, 2115),
        field(QStringLiteral("txt印表日期"), {}, 9900, 2115, 1080),
        label(QStringLiteral("lbl聯絡人"), s(u"聯  絡  人："), 90, 2430, 1170),
        hidden(field(QStringLiteral("txt聯絡人"), QStringLiteral("聯絡人"), 1260, 2430, 720)),
        label(QStringLiteral("lbl聯絡電話"), s(u"聯絡電話："), 2070, 2430),
        field(QStringLiteral("txt電話1"), QStringLiteral("電話1"), 3150, 2430, 2205),
        label(QStringLiteral("lbl傳真號碼"), s(u"傳真號碼："), 5445, 2430),
        field(QStringLiteral("txt傳真號碼"), QStringLiteral("傳真號碼"), 6525, 2430, 2205),
        label(QStringLiteral("lbl請款年月"), s(u"請款年月："), 8820, 2430),
        field(QStringLiteral("fld請款年月"), {}, 9900, 2430, 1080),
        ruleAt(QStringLiteral("Line1"), 2775, 90, 10980),
    };
    // Each column gives caption, box name, source column (empty when Detail_Format computes the
    // text), left, width, alignment, cell kind, points and whether it shows only on an order's
    // first line. Values left out take the StatementColumn defaults. Box names start with "txt",
    // which the constructor strips to name the caption and its rule.
    d.columns = {
        { s(u"日期-單號"), QStringLiteral("txt單號"), {}, 90, 1125, Align::Centre, StatementCell::DateNumber, 11,
            true },
        { s(u"品　　　　名"), QStringLiteral("txt品名"), QStringLiteral("品名"), 1275, 2685, Align::Left,
            StatementCell::Text, 11, true },
        { s(u"工 作 內 容"), QStringLiteral("txt內容"), QStringLiteral("內容"), 4050, 1440, Align::Left },
        { s(u"模"), QStringLiteral("txt模數"), QStringLiteral("模數"), 5580, 360, Align::Centre },
        { s(u"車  數"), QStringLiteral("txt車數"), QStringLiteral("車數"), 6030, 810, Align::Right },
        { s(u"數  量"), QStringLiteral("txt數量"), QStringLiteral("數量"), 6930, 810, Align::Right,
            StatementCell::Amount },
        { s(u"單  價"), QStringLiteral("txt單價"), QStringLiteral("單價"), 7830, 810, Align::Right,
            StatementCell::Amount },
        { s(u"金  額"), QStringLiteral("txt小計"), QStringLiteral("小計"), 8685, 900, Align::Right,
            StatementCell::LineAmount },
        { s(u"客戶單號"), QStringLiteral("txt客戶單號"), QStringLiteral("客戶單號"), 9720, 1260, Align::Left,
            StatementCell::Text, 11, true },
    };
    // Totals on the 135 row, payment method on the 495 row, then a rule at 810 above the invoice
    // numbers and the company footer text.
    d.footer = {
        label(QStringLiteral("lbl合計"), s(u"合　　計："), 90, 135, 1170),
        field(txt合計, {}, 1260, 135, 1800, 12),
        label(QStringLiteral("lbl稅額"), s(u"稅　　額："), 3870, 135, 1170),
        field(txt稅額, {}, 5040, 135, 1800, 12),
        label(QStringLiteral("lbl總計"), s(u"總　　計："), 7650, 135, 1170),
        field(txt總計, {}, 8820, 135, 2160, 14, Align::Right),
        label(QStringLiteral("lbl收款方式"), s(u"收款方式："), 90, 495, 1170),
        field(QStringLiteral("txt收款方式"), QStringLiteral("收款方式"), 1260, 495, 2520),
        ruleAt(QStringLiteral("Line2"), 810, 90, 10980),
        label(QStringLiteral("lbl發票號碼"), s(u"發票號碼："), 90, 900),
        field(QStringLiteral("txt發票號碼"), {}, 1170, 900, 6930),
        label(QStringLiteral("lbl系統設定"), {}, 7290, 900, 3690, 9, Align::Right),
    };
    // Inserting at index 8 puts the hidden pair after txt收款方式 and before Line2. It lands on the
    // 495 row beside the payment method, under the tax and total columns (3870/5040 and
    // 7650/8820).
    const auto block = unpaidBlock(3870, 5040, 7650, 8820, 495, 11, 12, 14, Align::Right);
    d.footer.insert(d.footer.begin() + 8, block.begin(), block.end());
    return d;
}

namespace {
    // What the two landscape designs share: page, widths and the order-subtotal and remark columns.
    StatementDesign landscapeBase()
    {
        StatementDesign d;
        d.landscape = true;
        d.bottomMargin = 500;
        d.ruleRight = 14760;
        d.headingHeight = 2505;
        d.titleWithCompany = true;
        d.captionTop = 2220;
        d.captionRule = 2490;
        return d;
    }
} // namespace

// Landscape: a 14670-wide heading with no separate title label, so GroupHeader2_Format adds the
// title to the company name. It has eleven columns, adding the order subtotal (txt單號小計) and the
// remark.
StatementDesign landscapeDesign()
{
    StatementDesign d = landscapeBase();
    d.heading = {
        field(QStringLiteral("txt公司名稱"), {}, 90, 0, 14670, 20, Align::Centre),
        field(QStringLiteral("txt地址"), {}, 90, 540, 14670, 10, Align::Centre),
        label(QStringLiteral("lbl客戶名稱"), s(u"客戶名稱："), 90, 1140),
        field(QStringLiteral("txt客戶代號"), QStringLiteral("客戶代號"), 1170, 1140, 1170),
        field(QStringLiteral("fld客戶全銜"), {}, 2340, 1140, 10170, 14),
        label(QStringLiteral("lbl頁次"), s(u"頁　　次："), 12510, 1140),
        field(QStringLiteral("fld頁次"), {}, 13590, 1140, 1170),
        label(QStringLiteral("lbl通訊地址"), s(u"通訊地址："), 90, 1455),
        field(QStringLiteral("txt通訊地址"), QStringLiteral("通訊地址"), 1170, 1455, 11340),
        label(QStringLiteral("lbl印表日期"), s(u"印表日期："), 12510, 1455),
        field(QStringLiteral("txt印表日期"), {}, 13590, 1455, 1170),
        label(QStringLiteral("lbl聯絡人"), s(u"聯  絡  人："), 90, 1770, 1170),
        hidden(field(QStringLiteral("txt聯絡人"), QStringLiteral("聯絡人"), 1260, 1770, 1980)),
        label(QStringLiteral("lbl聯絡電話"), s(u"聯絡電話："), 3330, 1770),
        field(QStringLiteral("txt電話1"), QStringLiteral("電話1"), 4410, 1770, 2250),
        label(QStringLiteral("lbl傳真號碼"), s(u"傳真號碼："), 6705, 1770),
        field(QStringLiteral("txt傳真號碼"), QStringLiteral("傳真號碼"), 7785, 1770, 2250),
        label(QStringLiteral("lbl統一編號"), s(u"統一編號："), 10080, 1770),
        field(QStringLiteral("txt統一編號"), QStringLiteral("統一編號"), 11160, 1770, 1260),
        label(QStringLiteral("lbl請款年月"), s(u"請款月份："), 12510, 1770),
        field(QStringLiteral("fld請款年月"), {}, 13590, 1770, 1170),
        ruleAt(QStringLiteral("Line1"), 2115, 90, 14760),
    };
    d.columns = {
        { s(u"日期-單號"), QStringLiteral("txt單號"), {}, 90, 1125, Align::Centre, StatementCell::DateNumber, 11,
            true },
        { s(u"品　　　　　　　名"), QStringLiteral("txt品名"), QStringLiteral("品名"), 1275, 2115, Align::Left,
            StatementCell::Text, 11, true },
        { s(u"工  作  內  容"), QStringLiteral("txt內容"), QStringLiteral("內容"), 3480, 1575, Align::Left },
        { s(u"模"), QStringLiteral("txt模數"), QStringLiteral("模數"), 5125, 1115, Align::Centre },
        { s(u"車 數"), QStringLiteral("txt車數"), QStringLiteral("車數"), 6285, 1115, Align::Right },
        { s(u"數  量"), QStringLiteral("txt數量"), QStringLiteral("數量"), 7445, 1115, Align::Right,
            StatementCell::Amount },
        { s(u"單  價"), QStringLiteral("txt單價"), QStringLiteral("單價"), 8605, 1115, Align::Right,
            StatementCell::Amount },
        { s(u"金  額"), QStringLiteral("txt小計"), QStringLiteral("小計"), 9765, 900, Align::Right,
            StatementCell::LineAmount },
        { s(u"小  計"), QStringLiteral("txt單號小計"), {}, 10710, 1080, Align::Right, StatementCell::OrderSubtotal,
            12 },
        { s(u"客戶單號"), QStringLiteral("txt客戶單號"), QStringLiteral("客戶單號"), 11835, 1665, Align::Left,
            StatementCell::Text, 11, true },
        { s(u"備　　註"), QStringLiteral("txt備註"), QStringLiteral("備註"), 13590, 1170, Align::Left },
    };
    d.footer = {
        label(QStringLiteral("lbl合計"), s(u"合　　計："), 90, 135, 1170),
        field(txt合計, {}, 1260, 135, 1800, 12),
        label(QStringLiteral("lbl稅額"), s(u"稅　　額："), 5850, 135, 1170),
        field(txt稅額, {}, 7020, 135, 1800, 12),
        label(QStringLiteral("lbl總計"), s(u"總　　計："), 11610, 135, 1170),
        field(txt總計, {}, 12780, 135, 1980, 14, Align::Right),
        label(QStringLiteral("lbl收款方式"), s(u"收款方式："), 90, 495, 1170),
        field(QStringLiteral("txt收款方式"), QStringLiteral("收款方式"), 1260, 495, 2520),
        ruleAt(QStringLiteral("Line2"), 810, 90, 14760),
        label(QStringLiteral("lbl發票號碼"), s(u"發票號碼："), 90, 900),
        field(QStringLiteral("txt發票號碼"), {}, 1170, 900, 9900),
        label(QStringLiteral("lbl系統設定"), {}, 11070, 900, 3690, 9, Align::Right),
    };
    // Same insertion as in portrait, at the landscape tax and total positions 5850/7020 and
    // 11610/12780.
    const auto block = unpaidBlock(5850, 7020, 11610, 12780, 495, 11, 12, 14, Align::Right);
    d.footer.insert(d.footer.begin() + 8, block.begin(), block.end());
    return d;
}

// The firm design: landscape with a whole-date column, 12-point heading captions and the print
// date hidden. Its detail rows are 330 twips high, with a separator rule between one order's
// lines.
StatementDesign firmDesign()
{
    StatementDesign d = landscapeBase();
    // GroupHeader2_Format writes one of these into lbl日期: the completion caption when
    // ReportChoice1 is 2, otherwise the order-date caption.
    d.dateCaption = QStringLiteral("訂單日期");
    d.dateCaptionByCompletion = QStringLiteral("完工日期");
    d.wholeDate = true;
    d.captionTop = 2210;
    d.heading = {
        field(QStringLiteral("txt公司名稱"), {}, 2520, 0, 9810, 20, Align::Centre),
        hidden(label(QStringLiteral("lbl印表日期"), s(u"印表日期："), 12420, 0)),
        hidden(field(QStringLiteral("txt印表日期"), {}, 13590, 0, 1170)),
        field(QStringLiteral("txt地址"), {}, 90, 540, 14670, 11, Align::Centre),
        label(QStringLiteral("lbl客戶名稱"), s(u"客戶名稱："), 90, 1140, 1170, 12),
        field(QStringLiteral("txt客戶代號"), QStringLiteral("客戶代號"), 1260, 1140, 1215, 12),
        field(QStringLiteral("fld客戶全銜"), {}, 2565, 1140, 9855, 14),
        label(QStringLiteral("lbl通訊地址"), s(u"通訊地址："), 90, 1455, 1170, 12),
        field(QStringLiteral("txt通訊地址"), QStringLiteral("通訊地址"), 1260, 1455, 11070, 12),
        label(QStringLiteral("lbl請款年月"), s(u"請款月份："), 12420, 1455, 1170, 12),
        field(QStringLiteral("fld請款年月"), {}, 13590, 1455, 1170, 12),
        label(QStringLiteral("lbl聯絡人"), s(u"聯 絡 人："), 90, 1770, 1170, 12),
        hidden(field(QStringLiteral("txt聯絡人"), QStringLiteral("聯絡人"), 1260, 1770, 1395, 12)),
        label(QStringLiteral("lbl統一編號"), s(u"統一編號："), 2745, 1770, 1170, 12),
        field(QStringLiteral("txt統一編號"), QStringLiteral("統一編號"), 3915, 1770, 1080, 12),
        label(QStringLiteral("lbl聯絡電話"), s(u"聯絡電話："), 5040, 1770, 1170, 12),
        field(QStringLiteral("txt電話1"), QStringLiteral("電話1"), 6210, 1770, 2430, 12),
        label(QStringLiteral("lbl傳真號碼"), s(u"傳真號碼："), 8685, 1770, 1170, 12),
        field(QStringLiteral("txt傳真號碼"), QStringLiteral("傳真號碼"), 9855, 1770, 2430, 12),
        label(QStringLiteral("lbl頁次"), s(u"頁　　次："), 12420, 1770, 1170, 12),
        field(QStringLiteral("fld頁次"), {}, 13590, 1770, 1170, 12),
        ruleAt(QStringLiteral("Line1"), 2115, 90, 14760),
    };
    d.columns = {
        { s(u"訂單日期"), QStringLiteral("txt單號"), {}, 90, 1080, Align::Centre, StatementCell::DateNumber, 11, true },
        { s(u"品名"), QStringLiteral("txt品名"), QStringLiteral("品名"), 1305, 2610, Align::Left, StatementCell::Text,
            11, true },
        { s(u"工作內容"), QStringLiteral("txt內容"), QStringLiteral("內容"), 4005, 1305, Align::Left },
        { s(u"模"), QStringLiteral("txt模數"), QStringLiteral("模數"), 5395, 1115, Align::Centre },
        { s(u"車數"), QStringLiteral("txt車數"), QStringLiteral("車數"), 6555, 1115, Align::Right },
        { s(u"數量"), QStringLiteral("txt數量"), QStringLiteral("數量"), 7715, 1115, Align::Right,
            StatementCell::Amount },
        { s(u"單價"), QStringLiteral("txt單價"), QStringLiteral("單價"), 8875, 1115, Align::Right,
            StatementCell::Amount },
        { s(u"金額"), QStringLiteral("txt小計"), QStringLiteral("小計"), 10035, 810, Align::Right,
            StatementCell::LineAmount },
        { s(u"小計"), QStringLiteral("txt單號小計"), {}, 10890, 900, Align::Right, StatementCell::OrderSubtotal, 12 },
        { s(u"客戶單號"), QStringLiteral("txt客戶單號"), QStringLiteral("客戶單號"), 11835, 1665, Align::Left,
            StatementCell::Text, 11, true },
        { s(u"備註"), QStringLiteral("txt備註"), QStringLiteral("備註"), 13590, 1170, Align::Left },
    };
    // The taller rows and fields 60 twips down leave room for the lne1 separator drawn in each
    // line.
    d.detailHeight = 330;
    d.fieldTop = 60;
    d.separatorRule = true;
    d.separatorLeft = 4005; // from the work column on, as the order's lines go on
    // The order footer's remark caption, text and rule start at 1305. Because remarkRuleAlways is
    // set, that rule is named lne2 and GroupFooter3_Format never hides it.
    d.remarkCaptionLeft = 1305;
    d.remarkLeft = 1980;
    d.remarkWidth = 12765;
    d.remarkRuleAlways = true;
    d.footerHeight = 1140;
    d.footer = {
        ruleAt(QStringLiteral("Line43"), 0, 90, 14760),
        label(QStringLiteral("lbl合計"), s(u"合　　計："), 90, 105, 1260, 12),
        field(txt合計, {}, 1350, 105, 1800, 14),
        label(QStringLiteral("lbl稅額"), s(u"稅　　額："), 3960, 105, 1260, 12),
        field(txt稅額, {}, 5220, 105, 1800, 14),
        label(QStringLiteral("lbl總計"), s(u"總　　計："), 7830, 105, 1260, 12),
        field(txt總計, {}, 9090, 105, 1980, 14),
        label(QStringLiteral("lbl收款方式"), s(u"收款方式："), 90, 420, 1260, 12),
        field(QStringLiteral("txt收款方式"), QStringLiteral("收款方式"), 1350, 420, 2520, 12),
        ruleAt(QStringLiteral("Line2"), 765, 90, 14760),
        label(QStringLiteral("lbl發票號碼"), s(u"發票號碼："), 90, 855),
        field(QStringLiteral("txt發票號碼"), {}, 1170, 855, 9900),
        label(QStringLiteral("lbl系統設定"), {}, 11070, 855, 3690, 9, Align::Right),
    };
    // Index 9 because this footer opens with Line43. The pair still lands after txt收款方式 and before
    // Line2, here on the 420 row with 12-point captions, 14-point amounts and a left-aligned
    // total.
    const auto block = unpaidBlock(3960, 5220, 7830, 9090, 420, 12, 14, 14, Align::Left);
    d.footer.insert(d.footer.begin() + 9, block.begin(), block.end());
    // Keeps txt總計 as designed whether or not the pair shows; the other designs switch its
    // alignment in GroupFooter2_Format.
    d.totalAlignSwitch = false;
    return d;
}

// ---------------------------------------------------------------- the layout

StatementLayout::StatementLayout(platform::Db& db, StatementDesign design, QString printDate)
    : m_db(db)
    , m_design(std::move(design))
    , m_printDate(std::move(printDate))
{
    handedRowsAreSource = true;
    const StatementDesign& d = m_design;
    // Customer, statement (month), order: a new customer starts a new statement in the same month.
    Group& customer = addGroup(QStringLiteral("客戶代號"));
    // The customer group only forces a break on 客戶代號; its sections are zero-height, so nothing
    // prints for it.
    customer.header->height = Twips(0);
    customer.footer->height = Twips(0);
    // The statement header holds the heading and column captions and its footer the totals; the
    // order group prints only a footer. The handlers reach these as group(2) and group(3), the
    // order in which they are added here.
    Group& statement = addGroup(QStringLiteral("請款年月"), true);
    Group& order = addGroup(QStringLiteral("訂單單號"));
    order.header->height = Twips(0);

    Section& h = *statement.header;
    h.height = Twips(d.headingHeight);
    addItems(h, d.heading);
    Section& line = detail();
    line.height = Twips(d.detailHeight);
    // Each column gets a caption at captionTop, a rule under it at captionRule spanning the
    // column, and an empty detail box that Detail_Format fills. Names drop "txt": txt品名 gives
    // lbl品名 and Line品名. The date caption is always lbl日期, so GroupHeader2_Format finds it in every
    // design.
    for (const StatementColumn& c : d.columns) {
        const QString captionName
            = c.cell == StatementCell::DateNumber ? QStringLiteral("lbl日期") : QStringLiteral("lbl") + c.name.mid(3);
        h.addLabel(captionName, c.caption, at(c.left, d.captionTop, c.width, 270), ming(11, Align::Centre));
        rule(h, QStringLiteral("Line") + c.name.mid(3), d.captionRule, c.left, c.left + c.width);
        line.addField(c.name, {}, at(c.left, d.fieldTop, c.width, 270), ming(c.points, c.align));
    }
    // lne1 exists only when separatorRule is set, and Detail_Format checks the same flag before
    // looking it up.
    if (d.separatorRule)
        rule(line, QStringLiteral("lne1"), d.separatorTop, d.separatorLeft, d.ruleRight);
    // The handlers capture this, so the layout must outlive the formatting of its sections.
    h.onFormat = [this] { GroupHeader2_Format(); };
    line.onFormat = [this] { Detail_Format(); };

    Section& of = *order.footer;
    of.height = Twips(375);
    of.addLabel(QStringLiteral("lbl備註"), s(u"備註："), at(d.remarkCaptionLeft, 90, 675, 270), ming(10));
    of.addField(QStringLiteral("txt請款備註"), {}, at(d.remarkLeft, 90, d.remarkWidth, 270), ming());
    // The remark rule is named lne2 when it must always show and line2 otherwise.
    // GroupFooter3_Format looks up line2 only in the second case, so the name alone decides
    // whether it can be hidden.
    rule(
        of, d.remarkRuleAlways ? QStringLiteral("lne2") : QStringLiteral("line2"), 0, d.remarkCaptionLeft, d.ruleRight);
    // Closes each order at 360; GroupFooter3_Format moves it to 0 when there is no remark.
    rule(of, QStringLiteral("line1"), 360, 90, d.ruleRight);
    of.onFormat = [this] { GroupFooter3_Format(); };

    Section& sf = *statement.footer;
    sf.height = Twips(d.footerHeight);
    addItems(sf, d.footer);
    sf.onFormat = [this] { GroupFooter2_Format(); };
}

// Throws a ReportError when no data is bound, then clears the per-run state. A second run
// therefore starts at page 1, with no carried totals and no pending page break.
void StatementLayout::ActiveReport_Initialize()
{
    if (!isBound())
        throw ReportError(QStringLiteral("請款明細表沒有資料"));
    m_customer.clear();
    m_month.clear();
    m_order.clear();
    m_page = 0;
    m_line = 0;
    m_boundary = false;
    m_orderSubtotal = {};
    m_statementTotal = {};
}

void StatementLayout::ActiveReport_ReportStart()
{
    // Orientation comes from the design; only the last margin differs (500 in both landscape
    // designs).
    pageSettings.orientation = m_design.landscape ? Orientation::Landscape : Orientation::Portrait;
    pageSettings.setMargins(Twips(400), Twips(400), Twips(200), Twips(m_design.bottomMargin));
}

// Every value the handlers compare is trimmed, so values that differ only by padding count as
// equal.
QString StatementLayout::text(const QString& column) const { return platform::textOf(fieldValue(column)).trimmed(); }

void StatementLayout::GroupHeader2_Format()
{
    Section& h = *group(2).header;
    const QString customer = text(QStringLiteral("客戶代號"));
    const QString month = text(QStringLiteral("請款年月"));
    // monthHeading formats the billing month with the design's monthWord and monthEnd.
    h.control(QStringLiteral("fld請款年月")).setText(monthHeading(month, m_design.monthWord, m_design.monthEnd));
    h.control(QStringLiteral("txt公司名稱"))
        .setText(m_design.titleWithCompany ? mod一般::CompanyName + s(u" － 請款明細表") : mod一般::CompanyName);
    h.control(QStringLiteral("txt地址"))
        .setText(mod一般::CompanyAddress + s(u"　TEL：") + mod一般::CompanyPhone + s(u"　FAX：") + mod一般::CompanyFax);
    h.control(QStringLiteral("fld客戶全銜")).setText(s(u"[　") + text(QStringLiteral("客戶全銜")) + s(u"　]"));
    h.control(QStringLiteral("lbl日期"))
        .setText(mod一般::ReportChoice1 == 2 ? m_design.dateCaptionByCompletion : m_design.dateCaption);
    h.control(QStringLiteral("txt印表日期")).setText(m_printDate);
    // Numbering restarts whenever the customer or month differs from the last heading, and each
    // heading adds one: A/11301 gives 1, A/11301 again gives 2, B/11301 gives 1.
    if (customer != m_customer || month != m_month) {
        m_customer = customer;
        m_month = month;
        m_page = 0;
    }
    ++m_page;
    h.control(QStringLiteral("fld頁次")).setText(QString::number(m_page));
}

void StatementLayout::Detail_Format()
{
    Section& d = detail();
    const QString customer = text(QStringLiteral("客戶代號"));
    const QString month = text(QStringLiteral("請款年月"));
    const QString order = text(QStringLiteral("訂單單號"));
    // Looks at the next row. With none (the last row), it returns "*", so the last row counts as
    // ending its order and its statement.
    auto next = [this](const QString& column) {
        const auto v = nextFieldValue(column);
        return v ? platform::textOf(*v).trimmed() : QStringLiteral("*");
    };
    const QString nextOrder = next(QStringLiteral("訂單單號"));
    // m_boundary is set at a statement's last line and cleared only by ActiveReport_Initialize.
    // From then on, GroupFooter2_Format makes every later statement heading start a new page.
    if (next(QStringLiteral("請款年月")) != month || next(QStringLiteral("客戶代號")) != customer)
        m_boundary = true;
    // The amount goes into both running sums before the order test, so the order subtotal includes
    // this line.
    const platform::Money amount = platform::Money::fromVariant(fieldValue(QStringLiteral("小計")));
    m_statementTotal += amount;
    m_orderSubtotal += amount;
    // The order number changes, or the run ends: this is the order's last line.
    const bool orderEnds = nextOrder != order;
    // Takes the sum before the reset, so an order's last line shows the whole order. Lines of 100
    // and 250 make the second line show 350, and the running sum returns to zero.
    const platform::Money orderSubtotal = m_orderSubtotal;
    if (orderEnds)
        m_orderSubtotal = {};
    if (order != m_order) {
        m_order = order;
        m_line = 1;
    } else {
        ++m_line;
    }
    const QString orderDate = text(QStringLiteral("訂單日期"));
    const QString completed = text(QStringLiteral("完成日期"));
    const bool byCompletion = mod一般::ReportChoice1 == 2;
    const QString mask = QStringLiteral("###/##/##");
    for (const StatementColumn& c : m_design.columns) {
        Control& box = d.control(c.name);
        QString value;
        switch (c.cell) {
        // wholeDate shows the full masked date. Otherwise the cell shows the masked date's last
        // five characters, a dash and the order number's last four, so a date ending 04/15 with an
        // order ending 0007 reads 04/15-0007. By completion date with no completion recorded,
        // spaces take the date's place.
        case StatementCell::DateNumber:
            if (m_design.wholeDate)
                value = platform::formatMask(QVariant(byCompletion ? completed : orderDate), mask);
            else if (byCompletion && completed.isEmpty())
                value = QStringLiteral("        -") + order.right(4);
            else
                value = platform::formatMask(QVariant(byCompletion ? completed : orderDate), mask).right(5)
                    + QLatin1Char('-') + order.right(4);
            break;
        case StatementCell::Text:
            value = text(c.column);
            break;
        case StatementCell::Amount:
            value = mod一般::FormatAmount(text(c.column));
            break;
        case StatementCell::LineAmount:
            value = amountText(amount, QStringLiteral("#,##0"));
            break;
        case StatementCell::OrderSubtotal:
            value = amountText(orderSubtotal, QStringLiteral("###,###,##0"));
            break;
        }
        // Quantity and amount columns. Only text exactly "0" is blanked, and only when
        // ReportChoice3 is 1; the date and subtotal columns have no source column, so they never
        // qualify.
        const bool blankable = c.column == u"模數" || c.column == u"車數" || c.column == u"數量" || c.column == u"單價"
            || c.column == u"小計";
        if (mod一般::ReportChoice3 == 1 && blankable && value == QLatin1String("0"))
            value.clear();
        box.setText(value);
        box.visible = c.cell == StatementCell::OrderSubtotal ? orderEnds : !c.firstLineOnly || m_line == 1;
    }
    // The separator shows between one order's lines and is hidden on the last, where the order
    // footer draws its rules.
    if (m_design.separatorRule)
        d.control(QStringLiteral("lne1")).visible = !orderEnds;
}

void StatementLayout::GroupFooter3_Format()
{
    Section& f = *group(3).footer;
    const QString remark = text(QStringLiteral("請款備註"));
    const bool shown = !remark.isEmpty();
    // Without a remark, the footer shrinks from 375 to 15 twips and line1 moves from 360 to 0,
    // leaving one closing rule. With a remark, it shows the caption, the text and both rules.
    f.height = Twips(shown ? 375 : 15);
    f.control(QStringLiteral("lbl備註")).visible = shown;
    Control& remarkBox = f.control(QStringLiteral("txt請款備註"));
    remarkBox.setText(remark);
    remarkBox.visible = shown;
    if (!m_design.remarkRuleAlways)
        f.control(QStringLiteral("line2")).visible = shown;
    Control& line1 = f.control(QStringLiteral("line1"));
    const Twips y(shown ? 360 : 0);
    line1.rect = { line1.rect.left, y, line1.rect.width, Twips(0) };
}

void StatementLayout::GroupFooter2_Format()
{
    Section& f = *group(2).footer;
    // Reads and clears the sum Detail_Format built over this statement's lines, which is why it
    // must run after the statement's last line.
    const platform::Money total = m_statementTotal;
    m_statementTotal = {};
    const platform::Money rate = platform::Money::fromVariant(fieldValue(QStringLiteral("發票稅率")));
    // Tax comes from the total at the row's 發票稅率 through Money::percent, and the statement total
    // adds it.
    const platform::Money tax = total.percent(rate, 0);
    const platform::Money withTax = total + tax;
    const QString mask = QStringLiteral("#,##0");
    f.control(txt合計).setText(amountText(total, mask));
    f.control(txt稅額).setText(amountText(tax, mask));
    Control& totalBox = f.control(txt總計);
    totalBox.setText(amountText(withTax, mask));
    // Takes effect for the next statement heading: once m_boundary is set, every later statement
    // starts on a new page.
    group(2).header->newPage = m_boundary ? NewPage::Before : NewPage::None;
    f.control(QStringLiteral("lbl系統設定")).setText(mod一般::CompanyFooter);

    const QString customer = text(QStringLiteral("客戶代號"));
    const QString month = text(QStringLiteral("請款年月"));
    // The pair starts hidden in every design and shows only when ReportChoice2 is 1; otherwise the
    // previous-unpaid query never runs.
    const bool unpaid = mod一般::ReportChoice2 == 1;
    for (const QString& name :
        { QStringLiteral("lbl前期未收"), txt前期未收, QStringLiteral("lbl本期總計"), txt本期總計 })
        f.control(name).visible = unpaid;
    // The total is right-aligned while the pair shows and left-aligned while it is hidden, unless
    // the design turns this off.
    if (m_design.totalAlignSwitch)
        totalBox.style.align = unpaid ? Align::Right : Align::Left;
    if (unpaid) {
        const platform::Money previous = FillPreviousUnpaid(customer, month);
        f.control(txt前期未收).setText(amountText(previous, mask));
        // 本期總計 is this month with tax plus the earlier unpaid amount: 10,500 and 2,000 give
        // 12,500.
        f.control(txt本期總計).setText(amountText(withTax + previous, mask));
    }
    f.control(QStringLiteral("txt發票號碼")).setText(FillInvoiceNumbers(customer, month));
}

// Binds the customer three times and the month twice, in the order of the ? marks. Amounts pass
// through money_micros, so the sums are integer micros. Earlier months are taxed at the customer
// master's 發票稅率 (0 when the customer row is missing), not at the rate on the rows being printed.
platform::Money StatementLayout::FillPreviousUnpaid(const QString& customer, const QString& month)
{
    // The sum of 訂單未銷明細's 未收金額 over the earlier months, without building the view: what
    // those months billed, each month's tax rounded on its own, less what their accounts received
    // (an account row without a billing month, '' or Null, among them: it bills nothing, as in
    // the view, and comes before every month).
    QSqlQuery& q = m_db.prepared(
        QStringLiteral("SELECT (SELECT ifnull(sum(s + money_percent(s, ifnull((SELECT 發票稅率 FROM 客戶資料 "
                       "WHERE 客戶代號 = ?), 0), 0)), 0) FROM (SELECT sum(money_micros(l.小計)) AS s "
                       "FROM 訂單資料 AS o INNER JOIN 訂單批價 AS l ON l.訂單單號 = o.訂單單號 "
                       "WHERE o.客戶代號 = ? AND o.請款年月 < ? AND o.請款年月 <> '' GROUP BY o.請款年月)) "
                       "- (SELECT ifnull(sum(money_micros(已收金額)), 0) FROM 客戶帳款 "
                       "WHERE 客戶代號 = ? AND (請款年月 < ? OR 請款年月 IS NULL))"),
        { customer, customer, month, customer, month });
    // Gives zero when no row comes back; otherwise it converts the micro total, which is negative
    // when receipts exceed billings.
    return q.next() ? platform::Money::fromMicros(q.value(0).toLongLong()) : platform::Money {};
}

// Collects the statement's invoice numbers trimmed, without blanks or duplicates and in sorted
// order, joined with ", "; with none it returns an empty string.
QString StatementLayout::FillInvoiceNumbers(const QString& customer, const QString& month)
{
    QSqlQuery& q = m_db.prepared(QStringLiteral("SELECT DISTINCT trim(發票號碼) FROM 訂單資料 "
                                                "WHERE 客戶代號 = ? AND 請款年月 = ? AND trim(發票號碼) <> '' "
                                                "ORDER BY 1"),
        { customer, month });
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    return numbers.join(QStringLiteral(", "));
}

} // namespace receivables

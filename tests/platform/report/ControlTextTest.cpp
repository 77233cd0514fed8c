#include "platform/report/Control.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace platform::report;

namespace {

// One step on a field: a value through a mask, or a text set directly.
struct Step {
    QVariant value;
    QString mask;
    bool asText = false;
};

QString aloneText(const Step& s)
{
    Control fresh(ControlKind::Field, QStringLiteral("fresh"), {});
    fresh.mask = s.mask;
    if (s.asText)
        fresh.setText(s.value.toString());
    else
        fresh.setValue(s.value);
    return fresh.text();
}

// A field set row after row shows each value as a field given that value alone would: a
// repeated value keeps its text, and nothing that looks like the value before (another type,
// another mask, a text set directly, a Null beside an empty text, -0 beside 0) keeps a text
// it should not.
TEST(ControlTextTest, eachValueShowsAsItWouldAlone)
{
    const QVariant nullText(QMetaType::fromType<QString>());
    const std::vector<std::pair<const char*, std::vector<Step>>> sequences {
        { "sameDateAgain",
            { { "1150101", "###/##/##" }, { "1150101", "###/##/##" }, { "1150102", "###/##/##" },
                { "1150102", "###/##/##" } } },
        { "maskChangedBetween", { { "1150101", "###/##/##" }, { "1150101", "" }, { "1150101", "###/##/##" } } },
        { "textThenNumber", { { "1234", "#,##0" }, { 1234, "#,##0" }, { qint64(1234), "#,##0" }, { "1234", "" } } },
        { "textSetThenSameValue", { { "abc", "#,##0", true }, { "abc", "#,##0" }, { "abc", "#,##0", true } } },
        { "valueThenSameTextSet", { { "1150101", "###/##/##" }, { "1150101", "###/##/##", true } } },
        { "nullBesideEmpty", { { nullText, "" }, { QString(""), "" }, { nullText, "#,##0" }, { QVariant(), "" } } },
        { "signedZero", { { 0.0, "" }, { -0.0, "" }, { -0.0, "#,##0.00" }, { 0.0, "#,##0.00" } } },
        { "doublesAgain", { { 1234.5, "#,##0" }, { 1234.5, "#,##0" }, { 1234.49, "#,##0" } } },
    };
    for (const auto& [name, steps] : sequences) {
        SCOPED_TRACE(name);
        Control field(ControlKind::Field, QStringLiteral("field"), {});
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = steps[i];
            field.mask = s.mask;
            if (s.asText)
                field.setText(s.value.toString());
            else
                field.setValue(s.value);
            EXPECT_EQ(field.text(), aloneText(s));
        }
    }
    // The texts themselves, for the steps the reports lean on most.
    Control date(ControlKind::Field, QStringLiteral("date"), {});
    date.mask = QStringLiteral("###/##/##");
    for (const auto& [value, shown] : std::vector<std::pair<QString, QString>> {
             { "1150101", "115/01/01" }, { "1150101", "115/01/01" }, { "991231", "99/12/31" } }) {
        date.setValue(value);
        EXPECT_EQ(date.text(), shown);
    }
}

} // namespace

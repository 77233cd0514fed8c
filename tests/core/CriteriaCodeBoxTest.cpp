// Code boxes with name labels on a criteria window: Enter looks the typed code or name up,
// the picker opens on what nothing matches, a change empties the label, the print resolves again.
#include "core/CriteriaWindow.h"
#include "support/Fixtures.h"
#include "support/GridKeys.h"
#include "support/NamedCases.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using core::CodeAndName;

namespace {

// find compares exactly against either the code or the name, so "李大同" resolves to B02, "B0"
// matches nothing, and the first match in list order wins.
const std::vector<CodeAndName> people = { { "A01", "王小明" }, { "B02", "李大同" } };

std::optional<CodeAndName> find(const QString& typed)
{
    for (const auto& p : people)
        if (p.code == typed || p.name == typed)
            return p;
    return std::nullopt;
}

// Builds a criteria window with two paired code boxes. pickerAnswer is what the fake picker
// returns, std::nullopt standing for a cancel. pickerSearches logs the text each picker call
// received, and printedFrom/printedTo hold what the print job read.
struct Harness {
    std::optional<CodeAndName> pickerAnswer;
    QStringList pickerSearches;
    QString printedFrom, printedTo;
    std::unique_ptr<core::CriteriaWindow> window;

    explicit Harness(bool cancelKeeps = true)
    {
        // Both box 0 and box 1 are built from this lambda. It runs only inside the constructor, so
        // capturing cancelKeeps by reference stays valid.
        auto codeBox = [&](int i) {
            core::CriteriaBox b { .name = QStringLiteral("txt員工代號%1").arg(i),
                .caption = i == 0 ? QStringLiteral("員　　工:") : QString(),
                .maxLength = 10,
                .kind = core::CriteriaKind::Upper,
                .pickerButton = QStringLiteral("scmd員工代號%1").arg(i),
                .pickerCaption = QStringLiteral("員工視窗") };
            // Box 1 is the upper bound paired with box 0. Only box 0 carries the caption.
            b.pairsWithPrevious = i == 1;
            b.nameLabel = QStringLiteral("lbl員工姓名%1").arg(i);
            b.lookup = find;
            // Captures this, so the Harness must stay where it was built for as long as the window
            // can call the picker.
            b.pickNamed = [this](const QString& typed) {
                pickerSearches << typed;
                return pickerAnswer;
            };
            b.cancelKeepsNamedBox = cancelKeeps;
            b.resolvedAtPrint = true;
            return b;
        };
        core::CriteriaWindowSpec spec;
        spec.unitName = QStringLiteral("frm測試條件");
        spec.caption = QStringLiteral("測試");
        spec.boxes = { codeBox(0), codeBox(1) };
        // Fills both boxes on first activation. That is why a fresh Harness shows A01 and B02 with
        // their names.
        spec.firstActivation = [](core::CriteriaWindow& w) {
            w.setCode(QStringLiteral("txt員工代號0"), people.front());
            w.setCode(QStringLiteral("txt員工代號1"), people.back());
        };
        // Reads the two boxes at print time. The check query yields no rows, and the tests rely
        // only on the texts read here.
        spec.job = [this](core::CriteriaWindow& w) {
            printedFrom = w.text(QStringLiteral("txt員工代號0"));
            printedTo = w.text(QStringLiteral("txt員工代號1"));
            core::PrintJob job;
            job.checkSql = QStringLiteral("select 1 where 0");
            return job;
        };
        window = std::make_unique<core::CriteriaWindow>(spec);
        window->show();
        window->activate();
    }

    QLineEdit* box(int i) const { return window->box(QStringLiteral("txt員工代號%1").arg(i)); }
    QString label(int i) const { return window->label(QStringLiteral("txt員工代號%1").arg(i)); }
    // selectAll first, so the typed text replaces the default rather than being appended to it.
    void type(int i, const QString& text)
    {
        box(i)->setFocus();
        box(i)->selectAll();
        testing_support::typeText(box(i), text);
    }
    void enter(int i) { QTest::keyClick(box(i), Qt::Key_Return); }
};

class CriteriaCodeBoxTest : public testing_support::DatabaseTest { };

TEST_F(CriteriaCodeBoxTest, opensWithTheWindowsDefaultsAndTheLabelsBesideTheBoxes)
{
    Harness h;
    EXPECT_EQ(h.box(0)->text(), "A01");
    EXPECT_EQ(h.label(0), "王小明");
    EXPECT_EQ(h.box(1)->text(), "B02");
    EXPECT_EQ(h.label(1), "李大同");
    auto* shown = h.window->findChild<QLabel*>(QStringLiteral("lbl員工姓名1"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "李大同");
}

TEST_F(CriteriaCodeBoxTest, aChangeEmptiesTheLabelUntilEnterResolvesTheBoxAgain)
{
    Harness h;
    // The Upper kind turns typed "b0" into "B0". Any change empties the label until Enter resolves
    // the box again.
    h.type(0, QStringLiteral("b0"));
    EXPECT_EQ(h.box(0)->text(), "B0") << "typed upper-case";
    EXPECT_EQ(h.label(0), "");
    h.type(0, QStringLiteral("B02"));
    h.enter(0);
    EXPECT_EQ(h.label(0), "李大同");
    EXPECT_TRUE(h.pickerSearches.isEmpty()) << "a known code opens no picker";
}

// One row of the Enter table. box and label are the expected results after Enter, and pickerOpened
// says whether the fake picker was called.
struct EnterCase {
    const char* name;
    QString typed; // into box 0; empty: the box is left as the defaults filled it
    bool cancelKeeps;
    std::optional<CodeAndName> picked;
    QString box, label;
    bool pickerOpened;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class CriteriaCodeBoxEnter : public CriteriaCodeBoxTest, public testing::WithParamInterface<EnterCase> { };

TEST_P(CriteriaCodeBoxEnter, resolvesTheBox)
{
    const EnterCase& c = GetParam();
    Harness h(c.cancelKeeps);
    h.pickerAnswer = c.picked;
    if (!c.typed.isEmpty())
        h.type(0, c.typed);
    h.enter(0);
    EXPECT_EQ(h.box(0)->text(), c.box);
    EXPECT_EQ(h.label(0), c.label);
    EXPECT_EQ(!h.pickerSearches.isEmpty(), c.pickerOpened);
    if (c.pickerOpened) {
        // The picker receives the trimmed, upper-cased text. For "ZZ" that is simply "ZZ".
        EXPECT_EQ(h.pickerSearches.front(), c.typed.trimmed().toUpper()) << "the picker searches the typed text";
    }
}

// A known code, or a name, resolves without a picker. Unknown "ZZ" opens it: a pick fills both the
// box and the label. A cancel, or a pick with an empty code, empties the box whatever cancelKeeps
// says, because typing has already emptied the label.
INSTANTIATE_TEST_SUITE_P(Cases, CriteriaCodeBoxEnter,
    testing::Values(EnterCase { "knownCode", "B02", true, std::nullopt, "B02", "李大同", false },
        EnterCase { "nameBecomesItsCode", "李大同", true, std::nullopt, "B02", "李大同", false },
        EnterCase { "unknownPicked", "ZZ", true, CodeAndName { "A01", "王小明" }, "A01", "王小明", true },
        EnterCase { "unknownCancelledEmpties", "ZZ", true, std::nullopt, "", "", true },
        EnterCase { "unknownCancelledEmptiesWhenNotKept", "ZZ", false, std::nullopt, "", "", true },
        EnterCase { "pickedEmptyCodeIsNoChoice", "ZZ", true, CodeAndName { "", "" }, "", "", true }),
    CaseName());

TEST_F(CriteriaCodeBoxTest, aCancelledPickerKeepsABoxWhoseLabelStillShowsAName)
{
    // A resolved box whose row vanished from the list: the label still names it.
    for (const bool keeps : { true, false }) {
        Harness h(keeps);
        // X99 is not in the list, so Enter opens the picker, and the default answer is a cancel.
        // With cancelKeeps set, the box survives because its label still holds a name; without it,
        // both are emptied.
        h.window->setCode(QStringLiteral("txt員工代號0"), { "X99", "舊員工" });
        h.enter(0);
        EXPECT_EQ(h.box(0)->text(), keeps ? "X99" : "") << keeps;
        EXPECT_EQ(h.label(0), keeps ? "舊員工" : "") << keeps;
    }
}

TEST_F(CriteriaCodeBoxTest, thePickerButtonSearchesEverythingAndACancelChangesNothing)
{
    Harness h;
    auto* button = h.window->findChild<QPushButton*>(QStringLiteral("scmd員工代號1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "員工視窗");
    button->click();
    // The button always searches with an empty string, whatever box 1 holds. A cancel leaves B02
    // and its label untouched.
    EXPECT_EQ(h.pickerSearches, QStringList { QString() });
    EXPECT_EQ(h.box(1)->text(), "B02");
    EXPECT_EQ(h.label(1), "李大同");
    h.pickerAnswer = CodeAndName { "A01", "王小明" };
    button->click();
    EXPECT_EQ(h.box(1)->text(), "A01");
    EXPECT_EQ(h.label(1), "王小明");
}

TEST_F(CriteriaCodeBoxTest, thePrintResolvesTheBoxesAgainBeforeItReadsThem)
{
    Harness h;
    // setText bypasses typing, so no label is updated here. The print itself must resolve each
    // box: a name becomes its code, and unknown text becomes an empty bound, all without a picker.
    h.window->box(QStringLiteral("txt員工代號0"))->setText(QStringLiteral("王小明"));
    h.window->box(QStringLiteral("txt員工代號1"))->setText(QStringLiteral("nobody"));
    h.window->printOrPreview(-1);
    EXPECT_EQ(h.printedFrom, "A01") << "a name prints as its code";
    EXPECT_EQ(h.printedTo, "") << "an unknown text empties the bound";
    EXPECT_EQ(h.label(0), "王小明");
    EXPECT_EQ(h.label(1), "");
    EXPECT_TRUE(h.pickerSearches.isEmpty()) << "the print opens no picker";
}

} // namespace

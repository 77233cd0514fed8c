/*
 * A key-driven arithmetic engine keeps the typed text, the left operand and the pending operator,
 * and a widget feeds button clicks and keystrokes into it and shows its display after each press.
 * Operators work strictly left to right with no precedence, because each operator key first
 * applies the pending one: 2 + 3 × 4 = gives 5 at ×, then 20. After an error every key but C is
 * ignored.
 */
#include "quotations/Calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace quotations {

using platform::Money;

void CalculatorEngine::press(QChar key)
{
    // C replaces the whole engine with a fresh one, error flag included; it is tested before
    // m_error, so C always recovers from E.
    if (key == u'C') {
        *this = CalculatorEngine();
        return;
    }
    if (m_error)
        return;
    if (key.isDigit() || key == u'.') {
        // The first key of a number replaces the display, and a leading point becomes "0.".
        if (m_fresh) {
            m_display = key == u'.' ? QStringLiteral("0.") : QString(key);
            m_fresh = false;
            return;
        }
        if (key == u'.' && m_display.contains(u'.'))
            return;
        // Input stops at 16 characters; further digits are dropped.
        if (m_display.size() >= 16)
            return;
        // A lone "0" is replaced by the digit, so typing 0 then 7 shows "7", not "07".
        m_display = m_display == u"0" && key != u'.' ? QString(key) : m_display + key;
        return;
    }
    if (key == u'+' || key == u'-' || key == u'*' || key == u'/' || key == u'=') {
        // An operator pressed right after another only swaps the pending one: 2 + × 3 = gives 6. =
        // always applies.
        if (!m_fresh || key == u'=')
            apply();
        if (m_error)
            return;
        // After =, no operator is pending, so a new number typed next replaces the result instead
        // of combining with it.
        m_operator = key == u'=' ? QChar() : key;
        m_fresh = true;
    }
}

void CalculatorEngine::apply()
{
    // With no pending operator the result is simply the display value, which is how the first
    // operand becomes m_left.
    const Money right = Money::fromText(m_display);
    try {
        Money result = right;
        if (m_operator == u'+')
            result = m_left + right;
        else if (m_operator == u'-')
            result = m_left - right;
        else if (m_operator == u'*')
            result = m_left.times(right);
        else if (m_operator == u'/')
            result = m_left.dividedBy(right);
        m_left = result;
        m_display = result.toString();
    } catch (const platform::MoneyError&) {
        m_error = true;
        m_display = QStringLiteral("E");
    }
    m_operator = QChar();
}

Calculator::Calculator(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("小算盤"));
    setWindowTitle(QStringLiteral("小算盤"));
    auto* grid = new QGridLayout(this);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("txt顯示"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_display, 0, 0, 1, 4);
    // Four rows of four keys; each button's object name is "cmd" followed by its key character.
    const char* keys[] = { "789/", "456*", "123-", "0.=+" };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QChar key = QLatin1Char(keys[r][c]);
            const QString caption = key == u'*' ? QStringLiteral("×") : key == u'/' ? QStringLiteral("÷")
                : key == u'-'                                           ? QStringLiteral("−")
                                                                        : QString(key);
            auto* b = new QPushButton(caption, this);
            b->setObjectName(QStringLiteral("cmd") + key);
            // Buttons never take focus, so keystrokes reach keyPressEvent rather than a focused
            // button.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(b, r + 1, c);
        }
    auto* clear = new QPushButton(QStringLiteral("C"), this);
    clear->setObjectName(QStringLiteral("cmdC"));
    clear->setFocusPolicy(Qt::NoFocus);
    connect(clear, &QPushButton::clicked, this, [this] { press(u'C'); });
    grid->addWidget(clear, 5, 0, 1, 4);
}

void Calculator::press(QChar key)
{
    m_engine.press(key);
    m_display->setText(m_engine.display());
}

void Calculator::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter act as =, Escape and Delete as C; single characters from the list are
    // upper-cased, so "c" clears. Any other key goes to QWidget.
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press(u'=');
    else if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete)
        press(u'C');
    else if (text.size() == 1 && QStringLiteral("0123456789.+-*/=cC").contains(text))
        press(text.at(0).toUpper());
    else
        QWidget::keyPressEvent(event);
}

} // namespace quotations

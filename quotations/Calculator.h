#pragma once
// The small calculator the quotation window opens from 小算盤: digits, the point, + − × ÷,
// =, C and the keyboard. The arithmetic is exact to six decimals.

#include "platform/text/Money.h"

#include <QWidget>

class QLineEdit;

namespace quotations {

// The calculator's arithmetic without a widget: keys in, the display out.
class CalculatorEngine {
public:
    // '0'..'9', '.', '+', '-', '*', '/', '=' and 'C'; anything else is ignored.
    void press(QChar key);
    QString display() const { return m_display; }

private:
    void apply();

    QString m_display = QStringLiteral("0");
    platform::Money m_left;
    QChar m_operator;
    bool m_fresh = true; // the next digit starts a new number
    bool m_error = false;
};

class Calculator : public QWidget {
public:
    explicit Calculator(QWidget* parent = nullptr);
    CalculatorEngine& engine() { return m_engine; }
    void press(QChar key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CalculatorEngine m_engine;
    QLineEdit* m_display = nullptr;
};

} // namespace quotations

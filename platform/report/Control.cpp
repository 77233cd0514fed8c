#include "platform/report/Control.h"

#include "platform/db/Db.h"
#include "platform/text/NumberFormat.h"

#include <utility>

namespace platform::report {

Control::Control(ControlKind kind, QString name, TwipsRect rect)
    : rect(rect)
    , m_kind(kind)
    , m_name(std::move(name))
{
}

void Control::setText(const QString& text)
{
    m_text = text;
    m_value = text;
    m_textFromValue = false;
}

void Control::setValue(const QVariant& value)
{
    // A bound field shows the same date or number on row after row: the same value through
    // the same mask keeps its text. Only a value of the same type counts as the same (5 and
    // "5" may show differently), and never a double (0.0 and -0.0 are equal).
    const int type = value.typeId();
    if (m_textFromValue && type == m_value.typeId() && type != QMetaType::Double && type != QMetaType::Float
        && value.isNull() == m_value.isNull() && mask == m_textMask && value == m_value)
        return;
    m_value = value;
    m_text = mask.isEmpty() ? platform::textOf(value) : platform::formatMask(value, mask);
    m_textMask = mask;
    m_textFromValue = true;
}

} // namespace platform::report

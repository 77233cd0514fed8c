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
}

void Control::setValue(const QVariant& value)
{
    m_value = value;
    m_text = mask.isEmpty() ? platform::textOf(value) : platform::formatMask(value, mask);
}

} // namespace platform::report

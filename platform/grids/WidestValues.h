#pragma once
// A grid whose cells take entries of a limited length says, column by column, the widest value
// an entry may leave, so its columns can be measured against what they must show whole; a list
// says it for a column whose statement cannot tell it.

#include <QAbstractItemView>
#include <QStringList>
#include <QVariant>

namespace platform {

// One text per column, from column 0; an empty text where the column sets no limit.
inline void declareWidestValues(QAbstractItemView* grid, const QStringList& values)
{
    grid->setProperty("widestValues", values);
}
inline QString declaredWidestValue(const QAbstractItemView* grid, int column)
{
    return grid->property("widestValues").toStringList().value(column);
}

} // namespace platform

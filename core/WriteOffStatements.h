#pragma once
// The statements the write-off store runs on its busy paths, built from the store's spec with
// their values bound, so what checks their query plans reads exactly what the store runs.

#include "core/QueryPanel.h"

#include <QString>
#include <QStringList>

namespace core {

struct WriteOffSpec;

// The greatest write-off number of the day `prefix` (yyyMMdd): a key range over the prefix.
QueryStatement writeOffNextNumberStatement(const WriteOffSpec& spec, const QString& prefix);
// A write-off's lines, every column of the line table, by 序.
QueryStatement writeOffLinesStatement(const WriteOffSpec& spec, const QString& number);
// Per month of `months` (not empty): the month and the party's applied plus allowed amounts
// over all its write-offs, in millionths.
QueryStatement writeOffMonthSumsStatement(const WriteOffSpec& spec, const QString& party, const QStringList& months);
// The party's open months with something open (only `month` when it is not empty), by month,
// with the columns of the write-off's open-months view.
QueryStatement openMonthsStatement(const WriteOffSpec& spec, const QString& party, const QString& month = {});

} // namespace core

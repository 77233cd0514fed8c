#pragma once
// The statements a master store runs against the documents that name a code, built from the
// master's policy with their values bound, so what checks their query plans reads exactly what
// the store runs.

#include "core/QueryPanel.h"

#include <QString>
#include <vector>

namespace core {

struct MasterPolicy;

// A statement on one document table; the store passes it over while the table is missing.
struct DocumentStatement {
    QString table;
    QueryStatement statement;
};

// The writes that carry a saved record's code (and its short name) into the documents, in the
// order the store runs them; `codeChanged` adds those that follow a changed code only.
std::vector<DocumentStatement> renameStatements(const MasterPolicy& policy, const QString& oldCode,
    const QString& newCode, const QString& shortName, bool codeChanged);
// The reads that find a document still naming `code`, each refusing the delete.
std::vector<DocumentStatement> inUseStatements(const MasterPolicy& policy, const QString& code);

// The code of the first record in the table's order (orderColumns, then the key), or of the
// last with `last`.
QueryStatement edgeStatement(const MasterPolicy& policy, bool last);
// The place of the record `code` in that order: its ordering columns, then its key.
QueryStatement placeStatement(const MasterPolicy& policy, const QString& code);
// The code of the record after (`next`) or before the place read by placeStatement.
QueryStatement neighbourStatement(const MasterPolicy& policy, const QVariantList& place, bool next);

} // namespace core

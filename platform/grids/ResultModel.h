#pragma once
// The rows of one query result held for a ResultGrid: headings from the column aliases,
// values as the query returned them, shown as text (Null as empty).

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform {

class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Row = QVariantList;

    explicit ResultModel(QObject* parent = nullptr);

    // Replaces headings and rows in one reset.
    void setResult(QStringList headings, std::vector<Row> rows);
    const QStringList& headings() const { return m_headings; }
    // Value at a 0-based row and column; an invalid QVariant outside the result.
    QVariant value(int row, int column) const;
    // A cell's text: Null as empty, and a figure kept as a floating-point number in its whole
    // digits ("100000", never the shorter "1e+05").
    QString text(int row, int column) const;

    void setAlignment(int column, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headings;
    std::vector<Row> m_rows;
    QHash<int, Qt::Alignment> m_alignments;
};

} // namespace platform

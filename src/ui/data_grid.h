// The grid of every window. It shows a record view, and its current row is the view's position.
#pragma once

#include "ui/grid_model.h"
#include "ui/prompts.h"

#include <QTableView>

namespace velumo {

class DataGrid : public QTableView {
    Q_OBJECT

public:
    /// The record view must outlive the grid, or be a child of the same window. Refused edits are told.
    DataGrid(const QString& name, RecordView& records, Prompts& prompts, QWidget* parent = nullptr);

    RecordView& records() const { return records_; }
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    void setColumns(std::vector<GridColumn> columns);

    int currentColumn() const { return currentColumn_; }
    void setCurrentColumn(int column);
    /// Stores what is being typed into a cell, as leaving the cell would.
    void commitEdit();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followRecords();
    int leastWidth(const GridColumn& column) const;
    void shareSpareWidth();

    RecordView& records_;
    Prompts& prompts_;
    GridModel* model_;
    int currentColumn_ = 0;
};

} // namespace velumo

#pragma once
// A list grid over a dataset: one line per visible row, read from the dataset
// without moving its cursor (fast with a hundred thousand rows), the current
// row being the dataset's current record. Clicking or moving in the grid moves
// the shared cursor; the dataset's moves show in the grid. Columns are the
// declared ones (field and title) or one per field; lookup fields and display
// formats show as the dataset gives them. The indicator column and the title
// row are the fixed cells, painted in the fixed colour and the column titles'
// colours.
#include <QTableView>

#include "platform/ui/FieldLink.h"
#include "platform/ui/InputBehaviour.h"

class DatasetTableModel;

class DBGrid : public QTableView, public ControlEvents {
    Q_OBJECT
  public:
    explicit DBGrid(QWidget* parent = nullptr);

    InputBehaviour& behaviour() { return *behaviour_; }
    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    ClientDataset* dataset() const;

    // Declared columns; without any, the grid shows one column per field.
    void addColumn(const QString& fieldName, const QString& title = QString(), int width = 0);
    // A column as wide as the wider of its title and `sample` (the widest text
    // it usually holds) with a cell's room beside the text; returns its width.
    int addColumnFitting(const QString& fieldName, const QString& title, const QString& sample);
    void clearColumns();
    int columnCount() const;
    QString columnField(int column) const;
    QString columnTitle(int column) const;
    // The text a cell shows (row 0-based among the visible rows).
    QString cellText(int row, int column) const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    // Whole-row selection (dgRowSelect).
    void setRowSelect(bool rowSelect);

    // The grid asks its layout for the room of `rows` whole rows under its
    // titles (and its scroll bar), whatever the desktop's font and style make
    // a row; 0 asks nothing more than the grid's own least size.
    void setFewestRowsShown(int rows);
    QSize minimumSizeHint() const override;

    void setFixedColor(const QColor& color);
    QColor fixedColor() const;
    void setTitleColor(int column, const QColor& color);
    void setTitleColors(const QColor& color);  // every column's title
    QColor titleColor(int column) const;

  signals:
    // A double-click on a data row, the cursor already on it.
    void DblClick();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void showCurrentRow();
    void currentRowMoved(int row);
    void fitColumns();

    InputBehaviour* behaviour_;
    DatasetTableModel* model_;
    FieldLink* link_;
    bool readOnly_ = true;
    bool syncing_ = false;
    int fewestRowsShown_ = 0;
};

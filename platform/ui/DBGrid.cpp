/*
 * Shows a dataset in a QTableView through DatasetTableModel. Cells are read by row index with
 * displayTextAt, and the dataset's cursor is not moved. The grid keeps two positions in step.
 * showCurrentRow moves the view and the indicator to RecNo. currentRowMoved moves RecNo to the
 * view's row, and syncing_ stops the two from calling each other in a loop. DataSource signals
 * reset the model, append streamed rows or repaint one row. Columns are either the declared list
 * or one per field, recomputed on every call.
 */
#include "platform/ui/DBGrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/Handlers.h"
#include "platform/ui/Seams.h"

namespace {

// A width of 0 lets fitColumns size the column. An invalid titleColor falls back to the fixed
// colour.
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 0;
    QColor titleColor;
};

// A column's width in average characters. Strings use their size bounded to 4..40, so size 2 gives
// 4 and size 100 gives 40.
int characters(const Field& field) {
    switch (field.DataType()) {
        case FieldType::String:
            return qBound(4, field.Size(), 40);
        case FieldType::Integer:
            return 8;
        case FieldType::Float:
            return 14;
        case FieldType::Date:
            return 10;
        case FieldType::Time:
            return 8;
        case FieldType::DateTime:
            return 18;
        case FieldType::Memo:
        case FieldType::Blob:
            return 12;
    }
    return 10;
}

}  // namespace

// The dataset seen as a table: rows are the dataset's visible rows, columns
// the grid's columns. Cells are read by position, never by moving the cursor.
class DatasetTableModel : public QAbstractTableModel {
  public:
    explicit DatasetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    // A QPointer, so it becomes null if the DataSource is destroyed.
    QPointer<DataSource> source;
    std::vector<GridColumn> declared;
    QColor fixedColor;
    // The row showing the indicator; -1 shows it on no row.
    int indicatorRow = -1;
    // The rows the view knows of: a streaming dataset's rows are told as they come.
    int rows = 0;
    // Rows a streaming dataset reads ahead when the view reaches its last row read.
    static constexpr int kReadAhead = 200;

    ClientDataset* dataset() const {
        ClientDataset* data = source ? source->DataSet() : nullptr;
        // An inactive dataset counts as none, so every reader sees zero rows and empty cells.
        return data && data->Active() ? data : nullptr;
    }

    std::vector<GridColumn> columns() const {
        // Any declared column hides the one-per-field set completely.
        if (!declared.empty())
            return declared;
        std::vector<GridColumn> all;
        if (ClientDataset* data = dataset())
            for (int i = 0; i < data->FieldCount(); ++i)
                all.push_back(GridColumn{data->Fields(i).FieldName(), QString(), 0, QColor()});
        return all;
    }

    const Field* fieldOf(int column) const {
        ClientDataset* data = dataset();
        const auto all = columns();
        if (!data || column < 0 || column >= int(all.size()))
            return nullptr;
        return data->FindField(all[size_t(column)].fieldName);
    }

    void reset() {
        beginResetModel();
        const ClientDataset* data = dataset();
        rows = data ? data->RecordCount() : 0;
        endResetModel();
    }

    // Only rows that directly follow the known ones are inserted. For example, with rows = 200,
    // (200, 399) makes rows 400, while (150, 399) or an empty range resets the model.
    void appended(int first, int last) {
        if (first != rows || last < first) {
            reset();
            return;
        }
        beginInsertRows(QModelIndex(), first, last);
        rows = last + 1;
        endInsertRows();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : rows;
    }

    // The view calls fetchMore when it reaches the last known row, but only while the dataset is
    // still fetching. The new rows arrive later through rowsAppended.
    bool canFetchMore(const QModelIndex& parent) const override {
        const ClientDataset* data = dataset();
        return !parent.isValid() && data && data->Fetching();
    }

    void fetchMore(const QModelIndex& parent) override {
        if (ClientDataset* data = dataset(); !parent.isValid() && data)
            data->FetchMore(kReadAhead);
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(columns().size());
    }

    QString text(int row, int column) const {
        const Field* field = fieldOf(column);
        // Reads by row and field index, so painting never moves the dataset's cursor.
        return field ? dataset()->displayTextAt(row, field->Index()) : QString();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole) {
            const Field* field = fieldOf(index.column());
            const bool number = field && (field->DataType() == FieldType::Integer ||
                                          field->DataType() == FieldType::Float);
            // Integer and Float columns are aligned right; all others are aligned left.
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (number ? Qt::AlignRight : Qt::AlignLeft));
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Vertical) {
            if (role == Qt::DisplayRole)
                return section == indicatorRow ? indicator() : QString();
            if (role == Qt::BackgroundRole && fixedColor.isValid())
                return QBrush(fixedColor);
            return {};
        }
        const auto all = columns();
        if (section < 0 || section >= int(all.size()))
            return {};
        const GridColumn& column = all[size_t(section)];
        if (role == Qt::DisplayRole) {
            // The title is the declared one if given, otherwise the field's display label,
            // otherwise the field name when the field is not found.
            if (!column.title.isEmpty())
                return column.title;
            const Field* field = fieldOf(section);
            return field ? field->DisplayLabel() : column.fieldName;
        }
        if (role == Qt::BackgroundRole) {
            // A column's own colour wins over the fixed colour. With neither set, no brush is
            // returned and the style's colour applies.
            const QColor color = column.titleColor.isValid() ? column.titleColor : fixedColor;
            if (color.isValid())
                return QBrush(color);
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
        return {};
    }

    QString indicator() const {
        const ClientDataset* data = dataset();
        if (!data)
            return QString();
        // The symbol follows the dataset's state, so a state change must repaint the indicator.
        switch (data->State()) {
            case DatasetState::Edit:
                return QStringLiteral("I");
            case DatasetState::Insert:
                return QStringLiteral("*");
            default:
                return QStringLiteral("▶");
        }
    }

    void moveIndicator(int row) {
        const int old = indicatorRow;
        indicatorRow = row;
        // Both the old and the new header sections are repainted.
        if (old >= 0)
            emit headerDataChanged(Qt::Vertical, old, old);
        if (row >= 0)
            emit headerDataChanged(Qt::Vertical, row, row);
    }

    void rowChanged(int row) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
};

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent),
      behaviour_(new InputBehaviour(this, this, KeyMoves::None)),
      model_(new DatasetTableModel(this)) {
    behaviour_->setFocusColours(false);
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; the grid only shows data and moves the cursor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 4, and the indicator column is 14 pixels wide.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRowMoved(current.row()); });
}

void DBGrid::setDataSource(DataSource* source) {
    // Drops every connection from the old source to this grid, so its signals stop reaching it.
    if (model_->source)
        model_->source->disconnect(this);
    model_->source = source;
    if (source) {
        // Any change to data, state or dataset rebuilds rows, widths and the current row. A state
        // change is included because it changes the indicator symbol.
        auto refill = [this] {
            model_->reset();
            fitColumns();
            showCurrentRow();
        };
        connect(source, &DataSource::dataChanged, this, refill);
        connect(source, &DataSource::stateChanged, this, refill);
        connect(source, &DataSource::dataSetChanged, this, refill);
        connect(source, &DataSource::scrolled, this, &DBGrid::showCurrentRow);
        connect(source, &DataSource::rowsAppended, this, [this](int first, int last) {
            model_->appended(first, last);
            // The first appended rows need the cursor row selected, since no current index exists
            // yet.
            if (!currentIndex().isValid())  // the first rows: the cursor is on the first
                showCurrentRow();
        });
        connect(source, &DataSource::fetchFailed, this,
                [](const QString& message) { showError(message); });
        connect(source, &DataSource::fieldChanged, this, [this] {
            // RecNo is 1-based, so RecNo - 1 is the row of the record whose field changed.
            if (const ClientDataset* data = model_->dataset())
                model_->rowChanged(data->RecNo() - 1);
        });
    }
    model_->reset();
    fitColumns();
    showCurrentRow();
}

DataSource* DBGrid::dataSource() const {
    return model_->source;
}
ClientDataset* DBGrid::dataset() const {
    return model_->dataset();
}

void DBGrid::addColumn(const QString& fieldName, const QString& title, int width) {
    model_->declared.push_back(GridColumn{fieldName, title, width, QColor()});
    // The model is reset so the new column set is counted and shown.
    model_->reset();
    fitColumns();
    showCurrentRow();
}

int DBGrid::addColumnFitting(const QString& fieldName, const QString& title,
                             const QString& sample) {
    // Room a cell keeps beside its text.
    constexpr int kCellPadding = 12;
    const QFontMetrics metrics = fontMetrics();
    // For example, a 40-pixel title and a 70-pixel sample give 82.
    const int width =
        qMax(metrics.horizontalAdvance(title), metrics.horizontalAdvance(sample)) + kCellPadding;
    addColumn(fieldName, title, width);
    return width;
}

void DBGrid::clearColumns() {
    model_->declared.clear();
    // The grid goes back to one column per field.
    model_->reset();
    fitColumns();
}

int DBGrid::columnCount() const {
    return model_->columnCount();
}

QString DBGrid::columnField(int column) const {
    const auto all = model_->columns();
    return column >= 0 && column < int(all.size()) ? all[size_t(column)].fieldName : QString();
}

QString DBGrid::columnTitle(int column) const {
    // Goes through headerData, so this gives the same fallback title the header shows.
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString DBGrid::cellText(int row, int column) const {
    return model_->text(row, column);
}

void DBGrid::setRowSelect(bool rowSelect) {
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows
                                   : QAbstractItemView::SelectItems);
}

void DBGrid::setFixedColor(const QColor& color) {
    model_->fixedColor = color;
    // Fixed cells take the colour from the model's BackgroundRole and from the header palette, so
    // both are updated.
    emit model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
    verticalHeader()->viewport()->update();
    QPalette palette = verticalHeader()->palette();
    palette.setColor(QPalette::Button, color);
    palette.setColor(QPalette::Window, color);
    verticalHeader()->setPalette(palette);
    horizontalHeader()->setPalette(palette);
    if (auto* corner = findChild<QAbstractButton*>())
        corner->setPalette(palette);
}

QColor DBGrid::fixedColor() const {
    return model_->fixedColor;
}

void DBGrid::setTitleColor(int column, const QColor& color) {
    // Only declared columns can have a title colour; a grid with one column per field ignores this
    // call.
    if (column < 0 || column >= int(model_->declared.size()))
        return;
    model_->declared[size_t(column)].titleColor = color;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

void DBGrid::setTitleColors(const QColor& color) {
    // Changes declared columns only, though the whole header is repainted.
    for (GridColumn& column : model_->declared) column.titleColor = color;
    emit model_->headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

QColor DBGrid::titleColor(int column) const {
    // Read back through headerData, so a column with no colour of its own reports the fixed
    // colour.
    const QVariant brush = model_->headerData(column, Qt::Horizontal, Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

void DBGrid::fitColumns() {
    const auto all = model_->columns();
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < int(all.size()); ++i) {
        int width = all[size_t(i)].width;
        // An automatic width is the larger of title + 12 and characters × average width + 8. For
        // example, a Date field with a 7-pixel average character and a 50-pixel title gives
        // max(62, 78) = 78.
        if (width <= 0) {
            const Field* field = model_->fieldOf(i);
            const int titleWidth = fontMetrics().horizontalAdvance(columnTitle(i)) + 12;
            width = qMax(titleWidth, (field ? characters(*field) : 10) * charWidth + 8);
        }
        setColumnWidth(i, width);
    }
}

void DBGrid::showCurrentRow() {
    const ClientDataset* data = model_->dataset();
    const int row = data ? data->RecNo() - 1 : -1;
    // The indicator moves even when the row is not yet in the model, as with a streamed record not
    // yet announced.
    model_->moveIndicator(row);
    if (row < 0 || row >= model_->rowCount())
        return;
    // syncing_ keeps the selection change below from being taken as the person moving the cursor.
    syncing_ = true;
    // The current column is kept, or column 0 when there is none.
    const int column = qMax(0, currentIndex().column());
    selectionModel()->setCurrentIndex(
        model_->index(row, column),
        QItemSelectionModel::ClearAndSelect |
            (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                               : QItemSelectionModel::NoUpdate));
    scrollTo(model_->index(row, column));
    syncing_ = false;
}

void DBGrid::currentRowMoved(int row) {
    if (syncing_ || row < 0)
        return;
    ClientDataset* data = model_->dataset();
    // Nothing happens when the dataset is already on that row.
    if (!data || data->RecNo() == row + 1)
        return;
    // When the move is refused, the grid goes back to the dataset's current record.
    if (!runHandler([&] { data->setRecNo(row + 1); }))
        showCurrentRow();
}

void DBGrid::setFewestRowsShown(int rows) {
    fewestRowsShown_ = rows;
    // updateGeometry makes the layout ask minimumSizeHint again.
    updateGeometry();
}

QSize DBGrid::minimumSizeHint() const {
    QSize least = QTableView::minimumSizeHint();
    if (fewestRowsShown_ <= 0)
        return least;
    const int scrollBar = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                              ? 0
                              : horizontalScrollBar()->sizeHint().height();
    // For example, a 24-pixel header, 5 rows of 20 pixels, a 16-pixel scroll bar and a 1-pixel
    // frame give 24 + 100 + 16 + 2 = 142.
    const int rows = horizontalHeader()->sizeHint().height() +
                     fewestRowsShown_ * verticalHeader()->defaultSectionSize() + scrollBar +
                     2 * frameWidth();
    least.setHeight(std::max(least.height(), rows));
    return least;
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // Setting the current index moves the dataset's cursor through currentRowMoved before DblClick
    // is emitted.
    setCurrentIndex(index);
    runHandler([this] { emit DblClick(); });
}

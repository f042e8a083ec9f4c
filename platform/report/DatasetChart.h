#pragma once

#include <QChartView>
#include <QString>
#include <QStringList>
#include <vector>

class ClientDataset;
class QDateTimeAxis;
class QPieSeries;
class QPrinter;
class QValueAxis;
class ReportDataset;

// A chart over the rows of a dataset: a pie (one slice per row, marks with the
// label and its percentage) or an area or line over dates (marks with the
// values, written with a FormatFloat picture). The legend sits at the top.
class DatasetChart : public QChartView {
    Q_OBJECT
  public:
    enum class Kind { None, Pie, Area, Line };
    // The columns a line over thousands of points is drawn in (see drawnPath).
    static constexpr int kDrawnColumns = 1024;
    // The slices a pie shows at most, "Outros" included (see slicesShown).
    static constexpr int kPieSlices = 40;

    explicit DatasetChart(QWidget* parent = nullptr);
    ~DatasetChart() override;

    void setTitle(const QString& title);
    QString title() const;
    // Texts shown under the title (explanations).
    void setNotes(const QStringList& notes);

    // Marks: shown or not; the picture of the values on area and line charts.
    void setMarksVisible(bool visible);
    void setMarksFormat(const QString& picture) { marksFormat_ = picture; }
    // What a pie slice's mark reads: its label and percentage, or its value
    // written with the marks' picture. The legend names the slices by their
    // labels either way. Applies from the next showPie.
    enum class PieMarks { LabelAndPercent, Value };
    void setPieMarks(PieMarks marks) { pieMarks_ = marks; }

    // Reads every row from the first (a ClientDataset: the rows it holds,
    // its cursor left where it is; a streaming one is shown again as its rows
    // come). Pie: value and label fields. Area and line: a date (or
    // date-time) field across, ascending, and a value field.
    void showPie(ReportDataset& rows, const QString& valueField, const QString& labelField);
    void showArea(ReportDataset& rows, const QString& dateField, const QString& valueField);
    void showLine(ReportDataset& rows, const QString& dateField, const QString& valueField);
    void showPie(ClientDataset& rows, const QString& valueField, const QString& labelField);
    // A pie of many rows of which only the largest were read (picked and
    // added up by the database: at least the kPieSlices largest, in the
    // rows' order, or every row when there are no more), drawn as the pie of
    // every row is: `whole` says how many rows the pie has and what they add
    // up to.
    struct PieWhole {
        qint64 rows = 0;
        double total = 0.0;
    };
    void showPie(ReportDataset& rows, const QString& valueField, const QString& labelField,
                 const PieWhole& whole);
    void showPie(ClientDataset& rows, const QString& valueField, const QString& labelField,
                 const PieWhole& whole);
    void showArea(ClientDataset& rows, const QString& dateField, const QString& valueField);
    void showLine(ClientDataset& rows, const QString& dateField, const QString& valueField);

    Kind kind() const { return kind_; }
    // What the chart shows: one label and one value per point or slice.
    QStringList labels() const;
    std::vector<double> values() const;
    // The texts of the marks, as drawn.
    QStringList markTexts() const;

    // Saves the chart as a bitmap (.bmp) under exactly this name; raises
    // std::runtime_error when it cannot be written.
    void saveAsBitmap(const QString& fileName);
    // The name with ".bmp" added unless it already ends with it (any case).
    static QString bitmapFileName(const QString& fileName);

    // The chart's print preview (modal, through the modal-show seam).
    void printPreview(QWidget* owner);
    // Draws the chart on a printer's page, scaled to fit it.
    void printOn(QPrinter& printer);

  protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;

  private:
    struct Point {
        QString label;
        double x;
        double y;
    };
    void clear();
    void readPie(ReportDataset& rows, const QString& valueField, const QString& labelField);
    void drawPie(const PieWhole& whole);
    void showOverTime(ReportDataset& rows, const QString& dateField, const QString& valueField,
                      Kind kind);
    void scaleDates(QDateTimeAxis& axis) const;
    void scaleValues(QValueAxis& axis) const;
    QString markText(const Point& point) const;
    QString markText(double value) const;
    void nameLegendSlices(QPieSeries& series, const QStringList& names);
    QString labelOf(const Point& point) const;
    QList<QPointF> drawnPath() const;
    struct Outline {
        QList<QPointF> upper;
        QList<QPointF> lower;
    };
    Outline areaOutline() const;
    std::vector<bool> slicesShown(qint64 pieRows) const;
    void drawReadableMarks(QPainter& painter);

    Kind kind_ = Kind::None;
    std::vector<Point> points_;
    QString marksFormat_;
    PieMarks pieMarks_ = PieMarks::LabelAndPercent;
    bool marksVisible_ = true;
    QStringList notes_;
};

#include "platform/report/DatasetChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <numeric>
#include <stdexcept>

#include "platform/report/ReportDataset.h"
#include "platform/sys/FormatSettings.h"
#include "platform/ui/Seams.h"

namespace {

const QList<QColor> kPointColors = {QColor(0xE5, 0x39, 0x35), QColor(0x1E, 0x88, 0xE5),
                                    QColor(0x43, 0xA0, 0x47), QColor(0xFB, 0x8C, 0x00),
                                    QColor(0x8E, 0x24, 0xAA), QColor(0x00, 0xAC, 0xC1),
                                    QColor(0xFD, 0xD8, 0x35), QColor(0x6D, 0x4C, 0x41)};

QDateTime dateTimeOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) {
        return QDateTime(value.toDate(), QTime(12, 0));
    }
    return value.toDateTime();
}

// Days stand a whole day apart across the chart, from the first one's noon:
// the date axis's ticks are evenly spaced in time, and a tick set at a
// midnight would fall into the day before when a summer-time change makes a
// day an hour shorter or longer; an hour from noon is still the same date.
// Each day's place is worked out by counting, not through the time zone
// rules (thousands of days are read).
class DayPlaces {
  public:
    double placeOf(const QVariant& value) {
        const QDate date = value.toDate();
        if (value.typeId() != QMetaType::QDate || !date.isValid())
            return static_cast<double>(dateTimeOf(value).toMSecsSinceEpoch());
        if (!first_.isValid()) {
            first_ = date;
            firstPlace_ = static_cast<double>(dateTimeOf(value).toMSecsSinceEpoch());
        }
        return firstPlace_ + static_cast<double>(first_.daysTo(date)) * kDayMs;
    }

  private:
    static constexpr double kDayMs = 24.0 * 60 * 60 * 1000;
    QDate first_;
    double firstPlace_ = 0.0;
};

QDate dateAt(double x) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x)).date();
}

// The quantity axis steps by a round size (1, 2, 2.5 or 5 times a power of
// ten), the smallest that covers the values in at most kMostValueSteps steps;
// whole quantities step by whole numbers. The labels show the decimals the
// step has.
constexpr int kMostValueSteps = 6;

struct ValueScale {
    double low;
    double high;
    int ticks;
    int decimals;
};

ValueScale roundScale(double lowest, double highest, bool whole) {
    const double atLeast = (highest - lowest) / kMostValueSteps;
    for (int exponent = static_cast<int>(std::floor(std::log10(atLeast)));; ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (const double multiple : {1.0, 2.0, 2.5, 5.0}) {
            const double step = multiple * power;
            const bool fraction = exponent < 0 || (exponent == 0 && multiple == 2.5);
            if (step < atLeast || (whole && fraction))
                continue;
            const double low = std::floor(lowest / step) * step;
            const double high = std::ceil(highest / step) * step;
            const int decimals =
                whole ? 0 : qMax(0, -exponent) + (multiple == 2.5 && exponent <= 0 ? 1 : 0);
            return {low, high, static_cast<int>(std::lround((high - low) / step)) + 1, decimals};
        }
    }
}

// The date axis: over a span of a few days each date has its tick; over a
// longer one the ticks are more than a day apart. A date never stands twice.
constexpr int kDaysTickedEach = 8;
constexpr int kLongSpanTicks = 5;

// A mark without a picture of its own: thousands grouped, up to three decimals.
const QString kDefaultMarks = QStringLiteral("#,##0.###");

// How far left of a point a mark drawn before it may still reach (half the
// widest mark text).
constexpr double kMarkReach = 80.0;

}  // namespace

DatasetChart::DatasetChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    // Axis labels in the system's number form ("1.234,5"), whatever the
    // desktop's language.
    chart()->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    chart()->setLocalizeNumbers(true);
    chart()->legend()->setAlignment(Qt::AlignTop);
    chart()->setBackgroundBrush(Qt::white);
}

DatasetChart::~DatasetChart() = default;

void DatasetChart::setTitle(const QString& title) {
    chart()->setTitle(title);
}

QString DatasetChart::title() const {
    return chart()->title();
}

void DatasetChart::setNotes(const QStringList& notes) {
    notes_ = notes;
    viewport()->update();
}

void DatasetChart::setMarksVisible(bool visible) {
    marksVisible_ = visible;
    for (QAbstractSeries* series : chart()->series()) {
        if (auto* pie = qobject_cast<QPieSeries*>(series)) {
            pie->setLabelsVisible(visible);
        }
    }
    viewport()->update();
}

void DatasetChart::clear() {
    chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
    points_.clear();
    kind_ = Kind::None;
}

void DatasetChart::showPie(ReportDataset& rows, const QString& valueField,
                           const QString& labelField) {
    readPie(rows, valueField, labelField);
    PieWhole whole{static_cast<qint64>(points_.size()), 0.0};
    for (const Point& point : points_) whole.total += point.y;
    drawPie(whole);
}

void DatasetChart::showPie(ReportDataset& rows, const QString& valueField,
                           const QString& labelField, const PieWhole& whole) {
    readPie(rows, valueField, labelField);
    drawPie(whole);
}

void DatasetChart::readPie(ReportDataset& rows, const QString& valueField,
                           const QString& labelField) {
    clear();
    kind_ = Kind::Pie;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        points_.push_back({rows.displayText(labelField), 0.0, rows.value(valueField).toDouble()});
    }
}

// The rows read are slices; when the pie has more rows than are read or
// shown, one slice "Outros" after them holds what the others add up to.
void DatasetChart::drawPie(const PieWhole& whole) {
    const double total = whole.total;
    const auto sliceLabel = [this, total](const QString& label, double value) {
        if (pieMarks_ == PieMarks::Value)
            return markText(value);
        const double percent = total != 0.0 ? value * 100.0 / total : 0.0;
        return label + QStringLiteral(" ") + FormatFloat(QStringLiteral("0.#"), percent) +
               QStringLiteral("%");
    };
    const std::vector<bool> shown = slicesShown(whole.rows);
    QList<QPieSlice*> slices;
    QStringList names;
    double rest = total;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (!shown[i])
            continue;
        rest -= points_[i].y;
        auto* slice = new QPieSlice(sliceLabel(points_[i].label, points_[i].y), points_[i].y);
        slice->setColor(kPointColors.at(static_cast<int>(slices.size()) % kPointColors.size()));
        slices.append(slice);
        names << points_[i].label;
    }
    if (slices.size() < whole.rows) {
        auto* slice = new QPieSlice(sliceLabel(QStringLiteral("Outros"), rest), rest);
        slice->setColor(Qt::lightGray);
        slices.append(slice);
        names << QStringLiteral("Outros");
    }
    auto* series = new QPieSeries();
    series->append(slices);
    series->setLabelsVisible(marksVisible_);
    series->setPieSize(0.6);
    chart()->addSeries(series);
    chart()->legend()->setVisible(true);
    if (pieMarks_ == PieMarks::Value)
        nameLegendSlices(*series, names);
}

// The slices' marks read their values: the legend names them by their labels.
// A marker given an empty label would show its slice's mark again: a slice
// without a name gets a blank one.
void DatasetChart::nameLegendSlices(QPieSeries& series, const QStringList& names) {
    const QList<QLegendMarker*> markers = chart()->legend()->markers(&series);
    for (qsizetype i = 0; i < markers.size() && i < names.size(); ++i)
        markers[i]->setLabel(names[i].isEmpty() ? QStringLiteral(" ") : names[i]);
}

// A pie of more rows than slices can be told apart shows the largest ones
// (by size, whatever their sign; of equal sizes, the first) and one slice
// "Outros" for the rest, so that a pie of thousands of products opens at
// once and stays readable; labels() and values() still give every row read.
std::vector<bool> DatasetChart::slicesShown(qint64 pieRows) const {
    std::vector<bool> shown(points_.size(), true);
    if (pieRows <= kPieSlices)
        return shown;
    std::vector<size_t> bySize(points_.size());
    std::iota(bySize.begin(), bySize.end(), size_t{0});
    const auto largest =
        bySize.begin() + static_cast<std::ptrdiff_t>(qMin(points_.size(), size_t{kPieSlices - 1}));
    std::partial_sort(bySize.begin(), largest, bySize.end(), [this](size_t a, size_t b) {
        const double sizeA = std::abs(points_[a].y);
        const double sizeB = std::abs(points_[b].y);
        return sizeA > sizeB || (sizeA == sizeB && a < b);
    });
    std::fill(shown.begin(), shown.end(), false);
    for (auto it = bySize.begin(); it != largest; ++it) shown[*it] = true;
    return shown;
}

void DatasetChart::showArea(ReportDataset& rows, const QString& dateField,
                            const QString& valueField) {
    showOverTime(rows, dateField, valueField, Kind::Area);
}

void DatasetChart::showLine(ReportDataset& rows, const QString& dateField,
                            const QString& valueField) {
    showOverTime(rows, dateField, valueField, Kind::Line);
}

void DatasetChart::showOverTime(ReportDataset& rows, const QString& dateField,
                                const QString& valueField, Kind kind) {
    clear();
    kind_ = kind;
    DayPlaces days;
    for (rows.First(); !rows.Eof(); rows.Next())
        points_.push_back(
            {QString(), days.placeOf(rows.value(dateField)), rows.value(valueField).toDouble()});
    std::stable_sort(points_.begin(), points_.end(),
                     [](const Point& a, const Point& b) { return a.x < b.x; });

    // An area of more points than columns (the days of ten years) is handed
    // to the chart as its outline: the fill through a line of several points
    // a pixel, up and down, takes the chart longer to draw than it took to
    // read them.
    auto* line = new QLineSeries();
    QLineSeries* below = nullptr;
    if (kind == Kind::Area && points_.size() > static_cast<size_t>(kDrawnColumns)) {
        const Outline outline = areaOutline();
        line->replace(outline.upper);
        if (!outline.lower.isEmpty()) {
            below = new QLineSeries();
            below->replace(outline.lower);
        }
    } else {
        line->replace(drawnPath());
    }
    QAbstractSeries* shown = line;
    if (kind == Kind::Area) {
        auto* area = new QAreaSeries(line, below);
        line->setParent(area);  // the area does not own its lines
        if (below != nullptr)
            below->setParent(area);
        area->setName(title());
        area->setColor(QColor(0x1E, 0x88, 0xE5, 160));
        shown = area;
    }
    shown->setName(title());
    chart()->addSeries(shown);
    // The axes are attached to the series the chart holds: an area's lines
    // are drawn by the area and are not in the chart themselves.
    auto* across = new QDateTimeAxis();
    auto* up = new QValueAxis();
    chart()->addAxis(across, Qt::AlignBottom);
    chart()->addAxis(up, Qt::AlignLeft);
    shown->attachAxis(across);
    shown->attachAxis(up);
    scaleDates(*across);
    scaleValues(*up);
}

void DatasetChart::scaleDates(QDateTimeAxis& axis) const {
    axis.setFormat(QStringLiteral("dd/MM/yyyy"));
    if (points_.empty()) {
        axis.setLabelsVisible(false);  // no date to show
        return;
    }
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points_.front().x));
    const QDateTime last = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points_.back().x));
    const qint64 days = first.date().daysTo(last.date());
    if (days == 0) {
        axis.setRange(first.addDays(-1), first.addDays(1));
        axis.setTickCount(3);
        return;
    }
    axis.setRange(first, last);
    axis.setTickCount(days <= kDaysTickedEach ? static_cast<int>(days) + 1 : kLongSpanTicks);
}

// From zero (or the lowest value below it) to a tenth above the highest
// value, where its mark is written, in round steps.
void DatasetChart::scaleValues(QValueAxis& axis) const {
    double lowest = 0.0;
    double highest = 1.0;
    bool whole = true;
    for (const Point& point : points_) {
        lowest = qMin(lowest, point.y);
        highest = qMax(highest, point.y);
        whole = whole && point.y == std::floor(point.y);
    }
    const ValueScale scale = roundScale(lowest, highest * 1.1, whole);
    axis.setRange(scale.low, scale.high);
    axis.setTickCount(scale.ticks);
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(scale.decimals));
}

QStringList DatasetChart::labels() const {
    QStringList found;
    for (const Point& point : points_) {
        found << labelOf(point);
    }
    return found;
}

// Over time, a point is named by its date (worked out when asked, not for
// each of thousands of rows read).
QString DatasetChart::labelOf(const Point& point) const {
    if (kind_ == Kind::Pie)
        return point.label;
    return DateToStr(dateAt(point.x));
}

// The line through the points as it can be drawn: up to a few thousand points
// it is every point; beyond, the dates are cut into kDrawnColumns columns and
// each column keeps its first, lowest, highest and last point in their order,
// which draws the same outline as every point at any width a screen or a page
// gives the chart, in the time of a few thousand points.
QList<QPointF> DatasetChart::drawnPath() const {
    QList<QPointF> path;
    if (points_.size() <= static_cast<size_t>(4 * kDrawnColumns)) {
        path.reserve(static_cast<qsizetype>(points_.size()));
        for (const Point& point : points_) path.append(QPointF(point.x, point.y));
        return path;
    }
    const double first = points_.front().x;
    const double span = qMax(points_.back().x - first, 1.0);
    size_t start = 0;
    while (start < points_.size()) {
        const auto column = [&](size_t i) {
            return qMin(static_cast<int>((points_[i].x - first) / span * kDrawnColumns),
                        kDrawnColumns - 1);
        };
        const int current = column(start);
        size_t end = start;
        size_t lowest = start;
        size_t highest = start;
        while (end < points_.size() && column(end) == current) {
            if (points_[end].y < points_[lowest].y)
                lowest = end;
            if (points_[end].y > points_[highest].y)
                highest = end;
            ++end;
        }
        std::array<size_t, 4> kept = {start, lowest, highest, end - 1};
        std::sort(kept.begin(), kept.end());
        for (size_t k = 0; k < kept.size(); ++k)
            if (k == 0 || kept[k] != kept[k - 1])
                path.append(QPointF(points_[kept[k]].x, points_[kept[k]].y));
        start = end;
    }
    return path;
}

// The area under thousands of points as it can be filled: the dates are cut
// into kDrawnColumns columns and each column is covered from its lowest point
// (or zero) to its highest (or zero), which is what the line through every
// point fills and draws there at any width a screen or a page gives the
// chart. The outline runs left to right without turning back, so it is drawn
// in the time of a few thousand points, where the line through every point
// (up and down hundreds of times a column) takes the chart seconds to fill.
// `lower` is empty when no point is below zero (the area then ends at zero).
DatasetChart::Outline DatasetChart::areaOutline() const {
    Outline outline;
    bool belowZero = false;
    const double first = points_.front().x;
    const double span = qMax(points_.back().x - first, 1.0);
    const auto column = [&](size_t i) {
        return qMin(static_cast<int>((points_[i].x - first) / span * kDrawnColumns),
                    kDrawnColumns - 1);
    };
    size_t start = 0;
    while (start < points_.size()) {
        const int current = column(start);
        double lowest = points_[start].y;
        double highest = points_[start].y;
        size_t end = start;
        for (; end < points_.size() && column(end) == current; ++end) {
            lowest = qMin(lowest, points_[end].y);
            highest = qMax(highest, points_[end].y);
        }
        belowZero = belowZero || lowest < 0.0;
        for (const size_t at : {start, end - 1}) {
            outline.upper.append(QPointF(points_[at].x, qMax(highest, 0.0)));
            outline.lower.append(QPointF(points_[at].x, qMin(lowest, 0.0)));
        }
        start = end;
    }
    if (!belowZero)
        outline.lower.clear();
    return outline;
}

std::vector<double> DatasetChart::values() const {
    std::vector<double> found;
    for (const Point& point : points_) {
        found.push_back(point.y);
    }
    return found;
}

QString DatasetChart::markText(const Point& point) const {
    return markText(point.y);
}

QString DatasetChart::markText(double value) const {
    return FormatFloat(marksFormat_.isEmpty() ? kDefaultMarks : marksFormat_, value);
}

QStringList DatasetChart::markTexts() const {
    QStringList texts;
    if (kind_ == Kind::Pie) {
        for (QAbstractSeries* series : chart()->series()) {
            if (auto* pie = qobject_cast<QPieSeries*>(series)) {
                for (QPieSlice* slice : pie->slices()) {
                    texts << slice->label();
                }
            }
        }
        return texts;
    }
    for (const Point& point : points_) {
        texts << markText(point);
    }
    return texts;
}

void DatasetChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    painter->save();
    painter->setPen(Qt::black);
    QFont font = painter->font();
    font.setPointSizeF(8);
    painter->setFont(font);
    const QRectF plot = chart()->plotArea();
    double noteTop = plot.top() + 4;
    for (const QString& note : notes_) {
        painter->drawText(QRectF(plot.left() + 4, noteTop, plot.width() - 8, 16), Qt::AlignLeft,
                          note);
        noteTop += 16;
    }
    if (marksVisible_ && (kind_ == Kind::Area || kind_ == Kind::Line) &&
        !chart()->series().isEmpty()) {
        drawReadableMarks(*painter);
    }
    painter->restore();
}

// A mark is drawn only where it can be read: one whose text would cover a
// mark already drawn is left out, so a chart of thousands of points shows the
// values that fit and takes the time of those alone. The points run left to
// right, so the marks left behind on the left are no longer compared with.
void DatasetChart::drawReadableMarks(QPainter& painter) {
    constexpr double kDotRadius = 4.0;
    constexpr double kTextGap = 4.0;
    if (points_.empty())
        return;
    // The chart maps values to the screen linearly: two points mapped by the
    // chart give every other one, without asking the chart thousands of times.
    QAbstractSeries* series = chart()->series().first();
    const QPointF low(points_.front().x, 0.0);
    const QPointF high(qMax(points_.back().x, points_.front().x + 1.0), 1.0);
    const QPointF lowAt = chart()->mapToPosition(low, series);
    const QPointF highAt = chart()->mapToPosition(high, series);
    const double xScale = (highAt.x() - lowAt.x()) / (high.x() - low.x());
    const double yScale = highAt.y() - lowAt.y();
    const QFontMetricsF metrics(painter.font());
    const double textHeight = metrics.height();
    const QRectF plot = chart()->plotArea();
    std::deque<QRectF> drawn;
    for (size_t i = 0; i < points_.size(); ++i) {
        const Point& point = points_[i];
        const QPointF at(lowAt.x() + (point.x - low.x()) * xScale, lowAt.y() + point.y * yScale);
        while (!drawn.empty() && drawn.front().right() < at.x() - kMarkReach) drawn.pop_front();
        // A point whose mark would cover one drawn even one pixel wide cannot
        // get one: skipped before its text is made.
        const double top = at.y() - kDotRadius - kTextGap - textHeight;
        const double height = textHeight + kTextGap + 2 * kDotRadius;
        const QRectF narrowest(at.x() - 0.5, top, 1.0, height);
        if (std::any_of(drawn.begin(), drawn.end(),
                        [&narrowest](const QRectF& mark) { return mark.intersects(narrowest); }))
            continue;
        // A mark by the plot's edge is moved into it, off the axis labels.
        const QString text = markText(point);
        const double width = metrics.horizontalAdvance(text);
        const double left = qMax(plot.left(), qMin(at.x() - width / 2, plot.right() - width));
        const QRectF box(left, top, width, height);
        if (std::any_of(drawn.begin(), drawn.end(),
                        [&box](const QRectF& mark) { return mark.intersects(box); }))
            continue;
        drawn.push_back(box);
        painter.setBrush(kPointColors.at(static_cast<int>(i) % kPointColors.size()));
        painter.drawEllipse(at, kDotRadius, kDotRadius);
        painter.drawText(QRectF(box.left(), box.top(), width, textHeight),
                         Qt::AlignHCenter | Qt::AlignBottom, text);
    }
}

QString DatasetChart::bitmapFileName(const QString& fileName) {
    if (fileName.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive)) {
        return fileName;
    }
    return fileName + QStringLiteral(".bmp");
}

void DatasetChart::saveAsBitmap(const QString& fileName) {
    if (width() < 100 || height() < 100) {
        resize(qMax(width(), 640), qMax(height(), 480));
    }
    const QImage image = grab().toImage().convertToFormat(QImage::Format_RGB888);
    if (!image.save(fileName, "BMP")) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName).toStdString());
    }
}

void DatasetChart::printOn(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error("Não foi possível iniciar a impressão: verifique a impressora.");
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = this->size();
    const double scale = qMin(page.width() / size.width(), page.height() / size.height());
    painter.scale(scale, scale);
    render(&painter);
    painter.end();
}

void DatasetChart::printPreview(QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setWindowTitle(title());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { printOn(*target); });
    showModal(preview);
}

#include "platform/report/DatasetChart.h"

#include <QAreaSeries>
#include <QChart>
#include <QDateTimeAxis>
#include <QFileInfo>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QValueAxis>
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
        return value.toDate().startOfDay();
    }
    return value.toDateTime();
}

}  // namespace

DatasetChart::DatasetChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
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
    clear();
    kind_ = Kind::Pie;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        points_.push_back({rows.displayText(labelField), 0.0, rows.value(valueField).toDouble()});
    }
    auto* series = new QPieSeries();
    double total = 0.0;
    for (const Point& point : points_) {
        total += point.y;
    }
    for (size_t i = 0; i < points_.size(); ++i) {
        QPieSlice* slice = series->append(points_[i].label, points_[i].y);
        slice->setColor(kPointColors.at(static_cast<int>(i) % kPointColors.size()));
        const double percent = total != 0.0 ? points_[i].y * 100.0 / total : 0.0;
        slice->setLabel(points_[i].label + QStringLiteral(" ") +
                        FormatFloat(QStringLiteral("0.#"), percent) + QStringLiteral("%"));
    }
    series->setLabelsVisible(marksVisible_);
    series->setPieSize(0.6);
    chart()->addSeries(series);
    chart()->legend()->setVisible(true);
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
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QDateTime when = dateTimeOf(rows.value(dateField));
        points_.push_back({DateToStr(when.date()), static_cast<double>(when.toMSecsSinceEpoch()),
                           rows.value(valueField).toDouble()});
    }
    std::stable_sort(points_.begin(), points_.end(),
                     [](const Point& a, const Point& b) { return a.x < b.x; });

    auto* line = new QLineSeries();
    for (const Point& point : points_) {
        line->append(point.x, point.y);
    }
    QAbstractSeries* shown = line;
    if (kind == Kind::Area) {
        auto* area = new QAreaSeries(line);
        line->setParent(area);  // the area does not own its line
        area->setName(title());
        area->setColor(QColor(0x1E, 0x88, 0xE5, 160));
        shown = area;
    }
    shown->setName(title());
    chart()->addSeries(shown);

    auto* across = new QDateTimeAxis();
    across->setFormat(QStringLiteral("dd/MM/yyyy"));
    auto* up = new QValueAxis();
    double lowest = 0.0;
    double highest = 1.0;
    for (const Point& point : points_) {
        lowest = qMin(lowest, point.y);
        highest = qMax(highest, point.y);
    }
    up->setRange(lowest, highest * 1.1);
    chart()->addAxis(across, Qt::AlignBottom);
    chart()->addAxis(up, Qt::AlignLeft);
    shown->attachAxis(across);
    shown->attachAxis(up);
    if (kind == Kind::Area) {
        line->attachAxis(across);
        line->attachAxis(up);
    }
    if (points_.size() == 1) {
        const QDateTime only = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points_[0].x));
        across->setRange(only.addDays(-1), only.addDays(1));
    }
}

QStringList DatasetChart::labels() const {
    QStringList found;
    for (const Point& point : points_) {
        found << point.label;
    }
    return found;
}

std::vector<double> DatasetChart::values() const {
    std::vector<double> found;
    for (const Point& point : points_) {
        found.push_back(point.y);
    }
    return found;
}

QString DatasetChart::markText(const Point& point) const {
    return marksFormat_.isEmpty() ? FloatToStr(point.y) : FormatFloat(marksFormat_, point.y);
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
        QAbstractSeries* series = chart()->series().first();
        for (size_t i = 0; i < points_.size(); ++i) {
            const Point& point = points_[i];
            const QPointF at = chart()->mapToPosition(QPointF(point.x, point.y), series);
            painter->setBrush(kPointColors.at(static_cast<int>(i) % kPointColors.size()));
            painter->drawEllipse(at, 4.0, 4.0);
            const QString text = markText(point);
            const QRectF box(at.x() - 60, at.y() - 20, 120, 16);
            painter->drawText(box, Qt::AlignHCenter | Qt::AlignBottom, text);
        }
    }
    painter->restore();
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

// What a chart's axes show: the labels it draws along each axis, in their
// order on the page, and the values of a value axis's ticks. The chart is
// laid out by drawing it once.
#pragma once

#include <QChart>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QStringList>
#include <QValueAxis>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/DatasetChart.h"

namespace chartaxes {

// The labels below the plot (left to right) or left of it (bottom to top).
inline QStringList drawnLabels(DatasetChart& chart, Qt::Orientation along) {
    // A chart drawn again lets the items of its old axes go a moment later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    chart.grab();
    const QRectF plot = chart.chart()->plotArea();
    std::vector<std::pair<double, QString>> found;
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible())
            continue;
        // The title and the legend stand above the plot, beside neither axis.
        const QRectF at = text->sceneBoundingRect();
        const bool besideThePlot = at.center().y() > plot.top() - at.height() &&
                                   at.center().y() < plot.bottom() + at.height();
        if (along == Qt::Horizontal && at.top() >= plot.bottom())
            found.emplace_back(at.center().x(), text->toPlainText());
        else if (along == Qt::Vertical && at.right() <= plot.left() && besideThePlot)
            found.emplace_back(-at.center().y(), text->toPlainText());
    }
    std::sort(found.begin(), found.end());
    QStringList labels;
    for (const auto& [place, label] : found) labels << label;
    return labels;
}

// Labels as one line, to be compared and read in a failure.
inline std::string joined(const QStringList& labels) {
    return labels.join(QStringLiteral(" | ")).toStdString();
}

inline QValueAxis* valueAxis(DatasetChart& chart) {
    const QList<QAbstractAxis*> axes = chart.chart()->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

// The values at the ticks of the quantity axis, lowest first.
inline std::vector<double> tickValues(DatasetChart& chart) {
    std::vector<double> ticks;
    const QValueAxis* axis = valueAxis(chart);
    if (axis == nullptr || axis->tickCount() < 2)
        return ticks;
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    for (int i = 0; i < axis->tickCount(); ++i) ticks.push_back(axis->min() + i * step);
    return ticks;
}

}  // namespace chartaxes

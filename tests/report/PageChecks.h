// Checks on prepared pages that every report's tests share: nothing printed
// over another text, nothing past the printable area.
#pragma once

#include <gtest/gtest.h>

#include "platform/report/Report.h"
#include "platform/report/ReportUnits.h"

// The printable area of a report's page, in dots.
inline QRectF printableArea(const Report& report) {
    const QSizeF page = report.pageSizeInDots();
    const QMarginsF margins = report.MarginsMm();
    return QRectF(QPointF(0, 0), page)
        .marginsRemoved(QMarginsF(
            ReportUnits::mmToDots(margins.left()), ReportUnits::mmToDots(margins.top()),
            ReportUnits::mmToDots(margins.right()), ReportUnits::mmToDots(margins.bottom())));
}

// Each text shows inside its own frame and the printable area, and no two
// texts' shown lines cover each other (a tolerance of a quarter dot).
inline void expectTextsApart(const PreparedPage& page, const QRectF& printable) {
    constexpr double kTolerance = 0.25;
    const auto near = [](const QRectF& r) {
        return r.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    };
    const std::vector<PageItem> texts = page.texts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const PageItem& text = texts[i];
        if (text.shownRect.isEmpty())
            continue;
        EXPECT_TRUE(near(printable).contains(text.shownRect)) << text.text.toStdString();
        EXPECT_LE(text.shownRect.right(), text.rect.right() + kTolerance)
            << text.text.toStdString();
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const PageItem& other = texts[j];
            const QRectF overlap = text.shownRect.intersected(other.shownRect);
            EXPECT_TRUE(overlap.width() <= kTolerance || overlap.height() <= kTolerance)
                << "'" << text.text.toStdString() << "' over '" << other.text.toStdString() << "'";
        }
    }
}

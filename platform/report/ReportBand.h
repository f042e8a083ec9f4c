#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/Barcode.h"
#include "platform/report/ReportElements.h"

class Report;
class ReportDataset;

enum class BandType {
    Title,            // once, at the top of the first page
    PageHeader,       // at the top of every page (or of the first only)
    ColumnHeader,     // under the title and under the page header of each page
    Detail,           // once per row of the report's dataset
    SubDetail,        // once per row of its own dataset, under each row of its master
    SubDetailHeader,  // before a sub-detail's rows, even when there are none
    SubDetailFooter,  // after a sub-detail's rows
    GroupHeader,      // when the group's key changes
    GroupFooter,      // when a group ends
    Summary,          // once, after the last row
    PageFooter,       // at the bottom of every page (or of the last only)
};

// A horizontal strip of the page holding elements. Its before-print event runs
// each time it is about to print: it may change texts, fonts, colours and
// visibility, move the dataset on, or stop this one print.
class ReportBand {
  public:
    ReportBand(Report& report, BandType type);
    ~ReportBand();
    ReportBand(const ReportBand&) = delete;
    ReportBand& operator=(const ReportBand&) = delete;

    BandType type() const { return type_; }
    Report& report() const { return report_; }
    QString objectName() const { return objectName_; }
    void setObjectName(const QString& name) { objectName_ = name; }

    double Height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    // The height it prints at now: its height, or more when a stretching text
    // needs more lines.
    double printHeight() const;
    double Width() const;  // the printable width of the page
    // Background colour; invalid (the default) is transparent.
    QColor Color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Column headers: printed on every page (default) or on the first only.
    bool RepeatOnEachPage() const { return repeatOnEachPage_; }
    void setRepeatOnEachPage(bool repeat) { repeatOnEachPage_ = repeat; }

    // Set printBand to false to skip this one print.
    std::function<void(ReportBand& band, bool& printBand)> BeforePrint;

    // Elements, owned by the band; rectangles in dots from the band's corner.
    ReportLabel* addLabel(const QRectF& geometry, const QString& text);
    // A field of the band's dataset (of the given dataset when one is passed).
    ReportDataText* addDataText(const QRectF& geometry, const QString& fieldName,
                                ReportDataset* dataset = nullptr);
    ReportPicture* addPicture(const QRectF& geometry);
    ReportShape* addShape(const QRectF& geometry, ReportShape::Shape shape);
    ReportBarcode* addBarcode(const QRectF& geometry);
    ReportChart* addChart(const QRectF& geometry, QWidget* chart);
    const std::vector<std::unique_ptr<ReportElement>>& elements() const { return elements_; }
    // The element with this object name, or null.
    ReportElement* element(const QString& objectName) const;
    // Paints the band and each of its texts in one colour (striped rows).
    void paintRow(const QColor& color);

    // The rows this band prints: the report's dataset for the detail, its own
    // for a sub-detail (and, for their headers and footers, the owner's).
    ReportDataset* DataSet() const;
    void setDataSet(ReportDataset* dataset) { dataset_ = dataset; }

    // Sub-details: the band they print under (null: under each detail row),
    // their header and footer. The header prints even when there are no rows.
    ReportBand* Master() const { return master_; }
    ReportBand* addHeader();
    ReportBand* addFooter();
    ReportBand* Header() const { return header_; }
    ReportBand* Footer() const { return footer_; }
    ReportBand* Owner() const { return owner_; }
    // A sub-detail whose dataset has no row under its master prints once all
    // the same, its data texts empty (default: it prints nothing then).
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void setPrintIfEmpty(bool print) { printIfEmpty_ = print; }

    // Groups: the key whose change starts a new group.
    std::function<QVariant()> GroupKey;

  private:
    friend class Report;
    template <class T>
    T* adopt(std::unique_ptr<T> element);

    Report& report_;
    BandType type_;
    QString objectName_;
    double height_ = 20.0;
    QColor color_;
    bool enabled_ = true;
    bool repeatOnEachPage_ = true;
    bool printIfEmpty_ = false;
    ReportDataset* dataset_ = nullptr;
    ReportBand* master_ = nullptr;
    ReportBand* owner_ = nullptr;  // the sub-detail or group of a header/footer
    ReportBand* header_ = nullptr;
    ReportBand* footer_ = nullptr;
    std::vector<std::unique_ptr<ReportElement>> elements_;
};

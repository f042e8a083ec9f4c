#pragma once

#include <QFont>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportBand.h"

class ReportDataset;
class ClientDataset;
class Query;

// A banded report. Preparing it runs the report's before-print event, then
// lays the bands out page by page into pictures; preview and print work on
// those prepared pages. Page sizes and margins are in millimetres, band and
// element geometry in dots of 1/96 inch.
class Report : public QObject {
    Q_OBJECT
  public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    // Page.
    void setA4() { setPaperSizeMm(210.0, 297.0); }
    // Width and length of the paper as it is fed (before orientation).
    void setPaperSizeMm(double width, double length);
    QSizeF PaperSizeMm() const { return paperSizeMm_; }
    void setOrientation(QPageLayout::Orientation orientation) { orientation_ = orientation; }
    QPageLayout::Orientation Orientation() const { return orientation_; }
    void setMarginsMm(double left, double top, double right, double bottom);
    QMarginsF MarginsMm() const { return marginsMm_; }
    void setCopies(int copies) { copies_ = qMax(1, copies); }
    int Copies() const { return copies_; }
    // The page as printed (orientation applied) and its printable width, in dots.
    QSizeF pageSizeInDots() const;
    double printableWidth() const;

    // The font new elements start with (Arial 10).
    QFont Font() const { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    // The caption of the preview window and the print job's name.
    QString ReportTitle() const { return title_; }
    void setReportTitle(const QString& title) { title_ = title; }

    // Options.
    void setPrintIfEmpty(bool print) { printIfEmpty_ = print; }  // default true
    // The preview opens maximised with only its close box (default), or in its
    // normal size with the minimise and maximise buttons too.
    void setPreviewMaximized(bool maximized) { previewMaximized_ = maximized; }
    bool PreviewMaximized() const { return previewMaximized_; }
    bool PrintIfEmpty() const { return printIfEmpty_; }
    void setFirstPageHeaderOnly(bool only) { firstPageHeaderOnly_ = only; }
    void setLastPageFooterOnly(bool only) { lastPageFooterOnly_ = only; }

    // The rows of the detail band; without one the detail prints once.
    void setDataSet(ReportDataset* dataset) { dataset_ = dataset; }
    ReportDataset* DataSet() const { return dataset_; }
    // Adapters the report keeps for datasets of the data layer.
    ReportDataset* bind(ClientDataset& dataset);
    ReportDataset* bind(Query& query);

    // Bands, owned by the report, printed in the order of their kind.
    ReportBand* addBand(BandType type);
    ReportBand* addSubDetail(ReportDataset* dataset, ReportBand* master = nullptr);
    ReportBand* addGroupHeader(std::function<QVariant()> key);
    ReportBand* band(BandType type) const;  // the first band of that kind, or null
    std::vector<ReportBand*> bands(BandType type) const;

    // Runs each time the report is prepared, before any band.
    std::function<void(Report&)> BeforePrint;

    // Prepares the pages again.
    const PreparedReport& Prepare();
    const PreparedReport& prepared() const { return prepared_; }
    int PageCount() const { return prepared_.PageCount(); }

    // Prepares and shows the modal preview; returns when it closes. Printing
    // from the preview prepares the report again.
    void Preview();
    // Shows the pages already prepared; printing from it prints those pages.
    void PreviewPrepared();
    // Prepares and prints on the default printer, without a dialog.
    void Print();
    // Prints the pages already prepared.
    void PrintPrepared();

  private:
    friend class ReportComposer;

    QSizeF paperSizeMm_{210.0, 297.0};
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF marginsMm_{10.0, 10.0, 10.0, 10.0};
    int copies_ = 1;
    QFont font_{QStringLiteral("Arial"), 10};
    QString title_;
    bool printIfEmpty_ = true;
    bool previewMaximized_ = true;
    bool firstPageHeaderOnly_ = false;
    bool lastPageFooterOnly_ = false;
    ReportDataset* dataset_ = nullptr;
    std::vector<std::unique_ptr<ReportBand>> bands_;
    std::vector<std::unique_ptr<ReportDataset>> adapters_;
    PreparedReport prepared_;
};

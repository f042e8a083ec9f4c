/*
 * Turns a Report's bands into a PreparedReport. ReportComposer walks the main dataset row by row:
 * at each new page it prints the page and column headers, and the title on the first page. As
 * group keys change it prints group headers and footers, and for each row it prints the detail and
 * subdetail bands, then the summary and the page footers at the end. Every band advances a running
 * y position, and when a band would pass the body's bottom (the bottom margin less the enabled
 * page footers) the page is finished and a new one begun. Texts go on the page as steps, other
 * elements on recorded pictures, and every band leaves a PageItem.
 */
#include "platform/report/Report.h"

#include <QPainter>
#include <QPicture>
#include <stdexcept>

#include "platform/report/ReportDataset.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportPrinting.h"
#include "platform/report/ReportUnits.h"
#include "platform/ui/WorkProgress.h"

// Lays the bands of a report out on pages.
class ReportComposer {
  public:
    ReportComposer(Report& report, PreparedReport& output, WorkProgress& progress)
        : report_(report), output_(output), progress_(progress) {}

    void run();

  private:
    // One entry per group header in the order the bands were added, outermost first; key is what
    // GroupKey gave when the group opened, and open says its footer is still owed.
    struct GroupState {
        ReportBand* header;
        QVariant key;
        bool open = false;
    };

    void beginPage();
    void finishPage(bool lastPage);
    void printBands(BandType type, bool allowPageBreak = true);
    void printBand(ReportBand* band, bool allowPageBreak = true);
    void drawBand(ReportBand& band, double top, double height);
    void paintAfterSteps();
    void endPainting();
    void printRecords();
    void printDetailRow();
    void printSubDetailsUnder(ReportBand* master);
    void printSubDetail(ReportBand& subDetail);
    void startChangedGroups();
    void closeGroupsFrom(size_t level);
    double footerHeight() const;
    void tellProgress();

    Report& report_;
    PreparedReport& output_;
    WorkProgress& progress_;
    // Made anew for each page; between texts it records on the page's current picture (see
    // paintAfterSteps).
    std::unique_ptr<QPainter> painter_;
    // Points into output_'s page vector and is taken again after each emplace_back, since growing
    // the vector may move the pages.
    PreparedPage* page_ = nullptr;
    QSizeF pageSize_;
    double left_ = 0.0;
    // Top of the next band, in dots from the page's top edge.
    double y_ = 0.0;
    // Where the body begins once the headers are printed. A band only moves to a new page when y_
    // is past this point, so a band taller than the body is drawn once instead of breaking pages
    // forever.
    double bodyTop_ = 0.0;
    double bodyBottom_ = 0.0;
    int pageNumber_ = 0;
    qint64 rowsPrinted_ = 0;
    // Stays 0 without a dataset, and rows appear in the progress text only when it is positive.
    qint64 rowCount_ = 0;
    std::vector<GroupState> groups_;
};

void ReportComposer::run() {
    output_.clear();
    if (report_.BeforePrint) {
        report_.BeforePrint(report_);
    }
    ReportDataset* dataset = report_.DataSet();
    if (dataset != nullptr) {
        dataset->First();
        // An empty dataset yields no pages at all unless PrintIfEmpty is set, and output_ was
        // already cleared.
        if (dataset->Eof() && !report_.PrintIfEmpty()) {
            return;
        }
        rowCount_ = dataset->RecordCount();
    }
    // The group headers are read once and in band order; that order is the nesting used by
    // startChangedGroups.
    for (ReportBand* header : report_.bands(BandType::GroupHeader)) {
        groups_.push_back({header, QVariant(), false});
    }
    pageSize_ = report_.pageSizeInDots();
    left_ = ReportUnits::mmToDots(report_.MarginsMm().left());
    beginPage();
    printRecords();
    printBands(BandType::Summary);
    finishPage(true);
}

double ReportComposer::footerHeight() const {
    // Only enabled footers count, as printBand skips disabled ones: footers of 40 and 25 dots, the
    // second disabled, reserve 40 dots.
    double height = 0.0;
    for (ReportBand* footer : report_.bands(BandType::PageFooter)) {
        if (footer->Enabled()) {
            height += footer->Height();
        }
    }
    return height;
}

void ReportComposer::beginPage() {
    ++pageNumber_;
    output_.pages().emplace_back(pageSize_, report_.Orientation());
    page_ = &output_.pages().back();
    if (output_.PageCount() > 1)
        page_->reserveLike(output_.page(output_.PageCount() - 1));
    painter_ = std::make_unique<QPainter>();

    y_ = ReportUnits::mmToDots(report_.MarginsMm().top());
    // The footers' room is taken out of the body, so bands break before reaching the place where
    // finishPage puts the footers.
    bodyBottom_ =
        pageSize_.height() - ReportUnits::mmToDots(report_.MarginsMm().bottom()) - footerHeight();
    if (pageNumber_ == 1 || !report_.firstPageHeaderOnly_) {
        // Headers pass false for page breaks, so they are placed even when they overflow and
        // beginPage never starts another page from inside itself.
        printBands(BandType::PageHeader, false);
    }
    if (pageNumber_ == 1) {
        printBands(BandType::Title, false);
    }
    for (ReportBand* columnHeader : report_.bands(BandType::ColumnHeader)) {
        if (pageNumber_ == 1 || columnHeader->RepeatOnEachPage()) {
            printBand(columnHeader, false);
        }
    }
    bodyTop_ = y_;
}

void ReportComposer::finishPage(bool lastPage) {
    if (lastPage || !report_.lastPageFooterOnly_) {
        // Footers go at the bottom of the page wherever the body ended.
        y_ = pageSize_.height() - ReportUnits::mmToDots(report_.MarginsMm().bottom()) -
             footerHeight();
        printBands(BandType::PageFooter, false);
    }
    // The picture being recorded is closed before the painter is dropped, so it gets its
    // page-sized bounding rect.
    endPainting();
    painter_.reset();
    tellProgress();
}

// The pages so far, and the rows when the dataset knows how many it holds.
void ReportComposer::tellProgress() {
    const QString pages =
        pageNumber_ == 1 ? QStringLiteral("1 página preparada")
                         : QStringLiteral("%1 páginas preparadas").arg(progressCount(pageNumber_));
    if (rowCount_ <= 0) {
        progress_.step(pages);
        return;
    }
    // The rows printed and the row count go to the progress as well, so it can show the share done
    // and not only the pages.
    progress_.step(pages + QStringLiteral(" (%1 de %2 linhas)")
                               .arg(progressCount(rowsPrinted_), progressCount(rowCount_)),
                   rowsPrinted_, rowCount_);
}

// Elements other than texts draw on the painter: it records on the page's last
// picture, or on a new one when texts or fills came after it, so that the page
// draws everything in the order it was printed.
void ReportComposer::paintAfterSteps() {
    QPicture* last = page_->lastPicture();
    // Already recording on the page's last step, so drawing continues on the same picture.
    if (painter_->isActive() && painter_->device() == last)
        return;
    // Otherwise the current picture, if any, is finished, and a new one opens after the latest
    // text or fill.
    endPainting();
    painter_->begin(&page_->addPicture());
    painter_->setRenderHint(QPainter::Antialiasing);
    painter_->setRenderHint(QPainter::TextAntialiasing);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform);
}

void ReportComposer::endPainting() {
    if (!painter_->isActive())
        return;
    // The painter only begins on page pictures, so its device is a QPicture.
    auto* picture = static_cast<QPicture*>(painter_->device());
    painter_->end();
    picture->setBoundingRect(QRect(QPoint(0, 0), pageSize_.toSize()));
}

void ReportComposer::printBands(BandType type, bool allowPageBreak) {
    for (ReportBand* band : report_.bands(type)) {
        printBand(band, allowPageBreak);
    }
}

void ReportComposer::printBand(ReportBand* band, bool allowPageBreak) {
    if (band == nullptr || !band->Enabled()) {
        return;
    }
    bool print = true;
    if (band->BeforePrint) {
        // BeforePrint may set print to false to skip the band for this call only.
        band->BeforePrint(*band, print);
    }
    if (!print) {
        return;
    }
    const double height = band->printHeight();
    // A page break happens only when the band would pass bodyBottom_ and the body already holds
    // something. With a body from 100 to 1000, y_ at 950 and a height of 80, the page breaks; at
    // y_ 100 a band of 1200 is drawn anyway.
    if (allowPageBreak && y_ + height > bodyBottom_ && y_ > bodyTop_) {
        finishPage(false);
        beginPage();
    }
    drawBand(*band, y_, height);
    y_ += height;
}

void ReportComposer::drawBand(ReportBand& band, double top, double height) {
    const QRectF onPage(left_, top, report_.printableWidth(), height);
    // A band colour that is invalid or fully transparent becomes an invalid QColor, meaning no
    // fill and "none" in the page's text lines.
    const QColor color =
        band.Color().isValid() && band.Color().alpha() > 0 ? band.Color() : QColor();
    if (color.isValid()) {
        page_->addFill(onPage, color);
    }
    PageItem item;
    item.kind = PageItem::Kind::Band;
    item.name = band.objectName();
    item.rect = onPage;
    item.color = color;
    page_->items().push_back(item);

    const ReportPrintContext context{*painter_, *page_, onPage.topLeft(), onPage};
    for (const auto& element : band.elements()) {
        if (!element->printable())
            continue;
        // Texts add their own steps; any other element first makes the painter record on a picture
        // placed after the latest step.
        if (dynamic_cast<ReportText*>(element.get()) == nullptr)
            paintAfterSteps();
        element->print(context);
    }
}

void ReportComposer::printRecords() {
    ReportDataset* dataset = report_.DataSet();
    if (dataset == nullptr) {
        // Without a dataset the detail bands print exactly once.
        printDetailRow();
        return;
    }
    while (!dataset->Eof()) {
        startChangedGroups();
        printDetailRow();
        ++rowsPrinted_;
        dataset->Next();
    }
    // Every open group is closed after the last row, so group footers come before the summary.
    closeGroupsFrom(0);
}

void ReportComposer::printDetailRow() {
    for (ReportBand* detail : report_.bands(BandType::Detail)) {
        printBand(detail);
    }
    printSubDetailsUnder(nullptr);
}

void ReportComposer::printSubDetailsUnder(ReportBand* master) {
    for (ReportBand* subDetail : report_.bands(BandType::SubDetail)) {
        // With no master given, this takes subdetails that have no master or whose master is a
        // detail band; otherwise only those whose master is that band, which nests subdetails
        // under subdetails.
        const bool underDetail =
            master == nullptr &&
            (subDetail->Master() == nullptr || subDetail->Master()->type() == BandType::Detail);
        if (underDetail || (master != nullptr && subDetail->Master() == master)) {
            printSubDetail(*subDetail);
        }
    }
}

void ReportComposer::printSubDetail(ReportBand& subDetail) {
    ReportDataset* dataset = subDetail.DataSet();
    if (dataset != nullptr) {
        dataset->First();
    }
    printBand(subDetail.Header());
    // With PrintIfEmpty an empty dataset still gets the band drawn once; the loop below then draws
    // nothing.
    if (dataset != nullptr && dataset->Eof() && subDetail.PrintIfEmpty()) {
        printBand(&subDetail);
    }
    // A subdetail without its own dataset prints once per row of its master.
    if (dataset == nullptr) {
        printBand(&subDetail);
        printSubDetailsUnder(&subDetail);
    } else {
        while (!dataset->Eof()) {
            printBand(&subDetail);
            printSubDetailsUnder(&subDetail);
            dataset->Next();
        }
    }
    printBand(subDetail.Footer());
}

void ReportComposer::startChangedGroups() {
    for (size_t level = 0; level < groups_.size(); ++level) {
        GroupState& group = groups_[level];
        const QVariant key = group.header->GroupKey ? group.header->GroupKey() : QVariant();
        // A group stays open while its key equals the one it opened with, by QVariant equality.
        if (group.open && key == group.key) {
            continue;
        }
        // The first changed level closes itself and every inner group, then reopens each of them
        // with fresh keys, while outer groups keep running. Returning after that skips checking
        // the inner levels again.
        closeGroupsFrom(level);
        for (size_t inner = level; inner < groups_.size(); ++inner) {
            GroupState& started = groups_[inner];
            started.key = started.header->GroupKey ? started.header->GroupKey() : QVariant();
            started.open = true;
            printBand(started.header);
        }
        return;
    }
}

void ReportComposer::closeGroupsFrom(size_t level) {
    // The walk goes from the innermost group outwards so the footers nest: with three groups and
    // level 1, the footer of group 2 prints, then that of group 1.
    for (size_t inner = groups_.size(); inner > level; --inner) {
        GroupState& group = groups_[inner - 1];
        if (group.open) {
            group.open = false;
            printBand(group.header->Footer());
        }
    }
}

Report::Report(QObject* parent) : QObject(parent) {}

Report::~Report() = default;

void Report::setPaperSizeMm(double width, double length) {
    paperSizeMm_ = QSizeF(width, length);
}

void Report::setMarginsMm(double left, double top, double right, double bottom) {
    marginsMm_ = QMarginsF(left, top, right, bottom);
}

QSizeF Report::pageSizeInDots() const {
    const double shortSide = qMin(paperSizeMm_.width(), paperSizeMm_.height());
    const double longSide = qMax(paperSizeMm_.width(), paperSizeMm_.height());
    QSizeF mm = paperSizeMm_;
    // Portrait keeps the paper as given; landscape puts the long side across, so 210×297 mm
    // becomes 297×210 mm.
    if (orientation_ == QPageLayout::Landscape) {
        mm = QSizeF(longSide, shortSide);
    }
    return QSizeF(ReportUnits::mmToDots(mm.width()), ReportUnits::mmToDots(mm.height()));
}

double Report::printableWidth() const {
    return pageSizeInDots().width() - ReportUnits::mmToDots(marginsMm_.left() + marginsMm_.right());
}

ReportBand* Report::addBand(BandType type) {
    bands_.push_back(std::make_unique<ReportBand>(*this, type));
    return bands_.back().get();
}

ReportBand* Report::addSubDetail(ReportDataset* dataset, ReportBand* master) {
    ReportBand* band = addBand(BandType::SubDetail);
    band->setDataSet(dataset);
    band->master_ = master;
    return band;
}

ReportBand* Report::addGroupHeader(std::function<QVariant()> key) {
    ReportBand* band = addBand(BandType::GroupHeader);
    band->GroupKey = std::move(key);
    return band;
}

// Gives the first band of the type in the order bands were added, or null.
ReportBand* Report::band(BandType type) const {
    for (const auto& band : bands_) {
        if (band->type() == type) {
            return band.get();
        }
    }
    return nullptr;
}

std::vector<ReportBand*> Report::bands(BandType type) const {
    std::vector<ReportBand*> found;
    for (const auto& band : bands_) {
        if (band->type() == type) {
            found.push_back(band.get());
        }
    }
    return found;
}

const PreparedReport& Report::Prepare() {
    WorkProgress progress(QStringLiteral("Preparando o relatório"),
                          title_.isEmpty() ? QStringLiteral("Relatório") : title_);
    PreparedReport pages;
    ReportComposer(*this, pages, progress).run();
    // The pages are composed into a local and then moved in, so prepared_ changes only once run
    // returns.
    prepared_ = std::move(pages);
    return prepared_;
}

void Report::Preview() {
    Prepare();
    // The preview prepares again before printing, while PreviewPrepared shows and prints prepared_
    // as it stands.
    ReportPreview preview(*this, ReportPreview::PrintMode::PrepareAgain);
    preview.showModal();
}

void Report::PreviewPrepared() {
    ReportPreview preview(*this, ReportPreview::PrintMode::PreparedPages);
    preview.showModal();
}

void Report::Print() {
    Prepare();
    PrintPrepared();
}

void Report::PrintPrepared() {
    // Prints the pages of the last Prepare as they are, without laying them out again.
    ReportPrinting::print(prepared_, copies_, title_);
}

/*
 * A modal print-preview dialog over a Report. Each toolbar button changes currentPage_ or zoom_
 * through goToPage or setZoom, and both of these redraw through showCurrentPage. The pages are not
 * stored here: pages() asks report_.prepared() on every call, so a page drawn after printReport
 * prepares the report again reads the new pages. Open it with showModal, since only that method
 * applies the maximised geometry the report asks for.
 */
#include "platform/report/ReportPreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/report/Report.h"
#include "platform/report/ReportPrinting.h"
#include "platform/ui/Seams.h"
#include "platform/ui/WindowPlacement.h"

namespace {

constexpr double kMinimumZoom = 0.25;
constexpr double kMaximumZoom = 4.0;
// Zoom + multiplies and Zoom - divides by this step. From 1.0, six steps up give 3.81 and the
// seventh step (4.77) is clamped to 4.0. Seven steps down give 0.21, which is clamped to 0.25.
constexpr double kZoomStep = 1.25;
// The normal size of a preview that does not open maximised: a page's width
// at 100 % and its toolbar, within a notebook's screen.
constexpr QSize kNormalSize{1000, 680};

}  // namespace

ReportPreview::ReportPreview(Report& report, PrintMode mode, QWidget* parent)
    : QDialog(parent), report_(report), mode_(mode) {
    // The close box and system menu are always present. Only a preview that does not open
    // maximised gets minimise and maximise buttons, and its size is set to kNormalSize here.
    Qt::WindowFlags flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!report.PreviewMaximized()) {
        flags |= Qt::WindowMinMaxButtonsHint;
        resize(kNormalSize);
    }
    setWindowFlags(flags);
    // An empty report title falls back to a fixed caption.
    setWindowTitle(report.ReportTitle().isEmpty() ? QStringLiteral("Visualização do Relatório")
                                                  : report.ReportTitle());
    setModal(true);

    // toolbar_ must exist before any addButton call, because addButton parents each button to it
    // and adds the button to its layout. The buttons appear left to right in the order of these
    // calls.
    toolbar_ = new QWidget(this);
    auto* buttons = new QHBoxLayout(toolbar_);
    buttons->setContentsMargins(4, 4, 4, 4);
    toolbar_->setLayout(buttons);
    addButton(QStringLiteral("|<"), [this] {
        goToPage(1);
    })->setToolTip(QStringLiteral("Primeira página"));
    addButton(QStringLiteral("<"), [this] {
        // goToPage clamps, so "<" on page 1 and ">" on the last page leave the page where it is.
        goToPage(currentPage_ - 1);
    })->setToolTip(QStringLiteral("Página anterior"));
    pageLabel_ = new QLabel(toolbar_);
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageLabel_->setMinimumWidth(120);
    buttons->addWidget(pageLabel_);
    addButton(QStringLiteral(">"), [this] {
        goToPage(currentPage_ + 1);
    })->setToolTip(QStringLiteral("Próxima página"));
    addButton(QStringLiteral(">|"), [this] {
        goToPage(pageCount());
    })->setToolTip(QStringLiteral("Última página"));
    buttons->addSpacing(16);
    addButton(QStringLiteral("Zoom +"), [this] { setZoom(zoom_ * kZoomStep); });
    addButton(QStringLiteral("Zoom -"), [this] { setZoom(zoom_ / kZoomStep); });
    addButton(QStringLiteral("100%"), [this] { setZoom(1.0); });
    addButton(QStringLiteral("Largura da Página"), [this] { zoomToPageWidth(); });
    addButton(QStringLiteral("Página Inteira"), [this] { zoomToWholePage(); });
    buttons->addSpacing(16);
    // The print button is kept so that printButton() can return it.
    printButton_ = addButton(QStringLiteral("Imprimir"), [this] { printReport(); });
    addButton(QStringLiteral("Fechar"), [this] { accept(); });
    buttons->addStretch();

    // The page is a label inside a scroll area. showCurrentPage resizes it to the pixmap, so the
    // scroll bars follow the zoom.
    pageView_ = new QLabel(this);
    pageView_->setAlignment(Qt::AlignCenter);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setWidget(pageView_);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar_);
    layout->addWidget(scrollArea_, 1);

    // Draws page 1 at zoom 1.0 before the dialog is shown, or draws the empty-report text.
    showCurrentPage();
}

ReportPreview::~ReportPreview() = default;

QPushButton* ReportPreview::addButton(const QString& text, const std::function<void()>& action) {
    auto* button = new QPushButton(text, toolbar_);
    // In a QDialog, an auto-default button would take the Enter key. Turning this off keeps Enter
    // from pressing, for example, Imprimir.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, action);
    toolbar_->layout()->addWidget(button);
    return button;
}

const PreparedReport& ReportPreview::pages() const {
    return report_.prepared();
}

int ReportPreview::pageCount() const {
    return pages().PageCount();
}

void ReportPreview::showModal() {
    // Only maximised (a close box alone): its maximised area is its own
    // before it is given the state, which makes its platform window at the
    // size it has then. A window manager may hold it maximised at that size
    // (xfwm4 does), or map it at that size (KWin does, in some starts).
    if (report_.PreviewMaximized()) {
        setGeometry(maximisedAreaOf(*this));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    ::showModal(*this);
}

void ReportPreview::goToPage(int page) {
    // qMax(1, pageCount()) keeps the upper bound at 1 for an empty report, so the bound never
    // falls below the minimum. For example, page 7 of 5 becomes 5, and page 0 becomes 1.
    currentPage_ = qBound(1, page, qMax(1, pageCount()));
    showCurrentPage();
}

void ReportPreview::setZoom(double zoom) {
    zoom_ = qBound(kMinimumZoom, zoom, kMaximumZoom);
    showCurrentPage();
}

void ReportPreview::zoomToPageWidth() {
    if (pageCount() == 0) {
        return;
    }
    // 24 pixels of the viewport are kept for the space around the page. For example, a 1224-pixel
    // viewport and a page 800 wide give zoom 1200 / 800 = 1.5.
    const double available = scrollArea_->viewport()->width() - 24.0;
    setZoom(available / pages().page(currentPage_).size().width());
}

void ReportPreview::zoomToWholePage() {
    if (pageCount() == 0) {
        return;
    }
    const QSizeF page = pages().page(currentPage_).size();
    const QSize available = scrollArea_->viewport()->size() - QSize(24, 24);
    // The smaller ratio wins, so both sides fit. For example, 976 x 656 available and a 800 x 1100
    // page give min(1.22, 0.596) = 0.596.
    setZoom(qMin(available.width() / page.width(), available.height() / page.height()));
}

void ReportPreview::printReport() {
    // PrepareAgain rebuilds the pages before printing; PreparedPages prints the pages as shown.
    if (mode_ == PrintMode::PrepareAgain) {
        report_.Prepare();
    }
    ReportPrinting::printWithDialog(report_.prepared(), report_.Copies(), report_.ReportTitle(),
                                    this);
    // Redraws the page after printing; goToPage clamps currentPage_ again in case preparing again
    // changed the page count.
    goToPage(currentPage_);
}

void ReportPreview::showCurrentPage() {
    if (pageCount() == 0) {
        pageLabel_->setText(QStringLiteral("Nenhuma página"));
        pageView_->clear();
        // Shrinks the label so no scroll bars remain from an earlier page.
        pageView_->resize(1, 1);
        return;
    }
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(currentPage_).arg(pageCount()));
    // The page is rendered at zoom_ times the screen's pixel ratio, and the pixmap is marked with
    // that ratio so its logical size matches the zoom. For example, at ratio 2 and zoom 1 the
    // image has twice as many pixels, while the label keeps the logical size.
    const double ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(pages().page(currentPage_).toImage(zoom_ * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pageView_->setPixmap(pixmap);
    pageView_->resize(pixmap.deviceIndependentSize().toSize());
}

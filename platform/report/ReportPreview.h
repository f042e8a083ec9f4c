#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class Report;
class PreparedReport;

// The print preview of a report: modal, maximised, with only a close box (or,
// as the report asks, in its normal size with the minimise and maximise
// buttons too); pages are browsed and zoomed, and printed through the
// desktop's print dialog (printer, copies, pages, or a PDF file).
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    enum class PrintMode {
        PrepareAgain,   // printing prepares the report again, then prints
        PreparedPages,  // printing prints the pages shown
    };

    ReportPreview(Report& report, PrintMode mode, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the window modally (through the modal-show seam); returns when it closes.
    void showModal();

    int currentPage() const { return currentPage_; }
    int pageCount() const;
    double zoom() const { return zoom_; }
    void goToPage(int page);
    void setZoom(double zoom);
    void zoomToPageWidth();
    void zoomToWholePage();
    void printReport();

    QPushButton* printButton() const { return printButton_; }
    QLabel* pageLabel() const { return pageLabel_; }
    QLabel* pageView() const { return pageView_; }

    // The pages shown.
    const PreparedReport& pages() const;

  private:
    void showCurrentPage();
    QPushButton* addButton(const QString& text, const std::function<void()>& action);

    Report& report_;
    PrintMode mode_;
    int currentPage_ = 1;
    double zoom_ = 1.0;
    QLabel* pageLabel_ = nullptr;
    QLabel* pageView_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QWidget* toolbar_ = nullptr;
};

#pragma once
// Export of a prepared report to a PDF file, one page picture per PDF page.
#include <QObject>
#include <QString>
#include <functional>

class Report;
class ReportPreview;
class TFPrgrs;

class TExportQR : public QObject {
    Q_OBJECT
  public:
    explicit TExportQR(QObject* owner = nullptr);

    // The prepared report whose pages are exported, or a preview whose pages are.
    ::Report* Report = nullptr;
    ::ReportPreview* Preview = nullptr;

    // Writes the pages to fileName (".PDF" added unless the name already ends
    // with it, in any case): as 256-colour images when indexedImages, otherwise
    // as JPEG images. A failure is shown in the error box "Error exportando informe".
    void ExportToPDF(const QString& fileName, bool indexedImages, bool fromPreview);

    // The progress window of the export running (null between exports).
    TFPrgrs* progressWindow() const { return progress_; }
    // Runs when the progress window is first shown (0) and after each page is
    // written (its number); tests follow the progress window with it.
    std::function<void(int pagesWritten)> OnProgress;

    static QString pdfFileName(const QString& fileName);

  private:
    void exportPages(const QString& fileName, bool indexedImages, bool fromPreview);

    TFPrgrs* progress_ = nullptr;
};

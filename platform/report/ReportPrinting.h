#pragma once

#include <QString>
#include <functional>

class PreparedReport;
class QPrinter;
class QWidget;

// Printing of prepared pages. The report windows print at once on the default
// printer; the preview prints through the desktop's print dialog (printer,
// copies, pages, a PDF file). Tests (and anything else that must not reach a
// printer) route the jobs to a PDF file instead, and a routed job shows no
// dialog unless a test installed one.
namespace ReportPrinting {

// Prints the pages on the default printer (or the routed file); raises
// std::runtime_error, saying in Portuguese what to do, when there is no
// printer to print on.
void print(const PreparedReport& pages, int copies, const QString& jobName);

// Sets a printer up for a job the caller draws itself (text printed line by
// line): the routed file when there is one, otherwise the default printer,
// raising as print does when there is none. Counts the job.
void startJob(QPrinter& printer, const QString& jobName);

// The print dialog: sets the printer up (queue or PDF file, copies, page range
// among `pageCount` pages) and returns false when the person cancels.
using PrintDialog = std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)>;
// Installs a dialog and returns the one it replaces; an empty one restores the desktop's.
PrintDialog installPrintDialog(PrintDialog dialog);
// Asks through the print dialog, then prints the pages where the person chose
// (the routed file wins). False when the dialog was cancelled.
bool printWithDialog(const PreparedReport& pages, int copies, const QString& jobName,
                     QWidget* parent);

// Routes every later print job to this PDF file (overwritten by each job);
// an empty name goes back to the default printer.
void setOutputFile(const QString& pdfFileName);
QString outputFile();
// Jobs printed since the program started (whatever their destination).
int printedJobCount();

// Draws the pages, each scaled to the printer's resolution, on a printer
// already set up; one run per copy when the printer cannot copy by itself.
// A page range chosen on the printer limits the pages drawn.
void printOn(QPrinter& printer, const PreparedReport& pages, int copies);

}  // namespace ReportPrinting

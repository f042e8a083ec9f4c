#pragma once

#include <QString>

class PreparedReport;
class QPrinter;

// Printing of prepared pages. Reports print on the default printer without a
// dialog; tests (and anything else that must not reach a printer) route the
// jobs to a PDF file instead.
namespace ReportPrinting {

// Prints the pages on the default printer (or the routed file); raises
// std::runtime_error when there is no printer to print on.
void print(const PreparedReport& pages, int copies, const QString& jobName);

// Routes every later print job to this PDF file (overwritten by each job);
// an empty name goes back to the default printer.
void setOutputFile(const QString& pdfFileName);
QString outputFile();
// Jobs printed since the program started (whatever their destination).
int printedJobCount();

// Draws the pages, each scaled to the printer's resolution, on a printer
// already set up; one run per copy when the printer cannot copy by itself.
void printOn(QPrinter& printer, const PreparedReport& pages, int copies);

}  // namespace ReportPrinting

#pragma once

#include "platform/report/PageModel.h"

class QPainter;
class QPrinter;

namespace report {

// Draws one page of a prepared report with its top left corner at the painter's origin, at pxPerMm
// device pixels per millimetre. marked: a text run of the page to highlight (a found text).
void paintPage(QPainter& painter, const PreparedReport& report, const Page& page, double pxPerMm,
               const TextRun* marked = nullptr);

// Writes every page into a PDF file; throws ReportError when the file cannot be written.
void writePdf(const PreparedReport& report, const QString& fileName);

// Prints the pages the printer's range asks for (all when it names none) at the printer's resolution;
// throws ReportError when the printer cannot be started.
void printReport(const PreparedReport& report, QPrinter& printer);

} // namespace report

// A manual's document on A4 pages as a PDF: headings and diagrams kept with what follows
// them, the contents' page numbers filled in, a footer with the title and page number.
#pragma once

#include <QString>

class QIODevice;
class QTextDocument;

namespace manualgen {

// Lays `doc` out and writes it to `out`. Returns the number of pages.
int writePdf(QTextDocument& doc, const QString& title, QIODevice* out);

}  // namespace manualgen

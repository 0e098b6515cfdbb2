// Running the manual generator and poppler's PDF tools from the tests, with their
// arguments handed over directly, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace manualtest {

struct ProcessResult {
    int exitCode = -1;  // -1 when the program could not be started or did not finish
    QString out;
    QString err;
};

ProcessResult runProgram(const QString& program, const QStringList& args);

// pdftotext of the whole file, or of one page (counted from 1), as UTF-8 text.
QString pdfText(const QString& pdf, int page = 0, bool layout = false);

// The value of one field of pdfinfo ("Title", "Pages", "Page size").
QString pdfInfo(const QString& pdf, const QString& field);

struct PdfImage {
    int page = 0;
    int width = 0;
    int height = 0;
};
// The images of the file as pdfimages lists them.
QList<PdfImage> pdfImages(const QString& pdf);

QString readText(const QString& path);

// Every run of white space as one blank, so that text broken over lines compares with text
// that is not.
QString flattened(const QString& text);

}  // namespace manualtest

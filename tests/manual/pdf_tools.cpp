/*
 * Runs a program to its end, and turns what the PDF tools print into text, fields and image sizes
 * that tests can compare. The three PDF readers go through runProgram and keep only standard
 * output, so a tool that cannot be started shows up as an empty result, not as an error. The tools
 * are started by bare name and must be on the search path.
 */
#include "tests/manual/pdf_tools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace manualtest {

ProcessResult runProgram(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    ProcessResult result;
    // Allows 10 seconds to start and two minutes to finish; on either failure exitCode keeps its
    // initial -1.
    if (!process.waitForStarted(10000) || !process.waitForFinished(120000)) {
        result.err = QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
        return result;
    }
    // QProcess's exit code means nothing after a crash, so a crash also becomes -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString pdfText(const QString& pdf, int page, bool layout) {
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout) args << QStringLiteral("-layout");
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The final "-" makes pdftotext write to standard output instead of a file.
    args << pdf << QStringLiteral("-");
    return runProgram(QStringLiteral("pdftotext"), args).out;
}

QString pdfInfo(const QString& pdf, const QString& field) {
    const QString info = runProgram(QStringLiteral("pdfinfo"), {pdf}).out;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // The colon keeps a field from matching a longer one, as "Page" would match "Pages:".
        if (line.startsWith(field + QLatin1Char(':'))) return line.mid(field.size() + 1).trimmed();
    }
    return {};
}

QList<PdfImage> pdfImages(const QString& pdf) {
    QList<PdfImage> images;
    const QStringList lines =
        runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).out.split(QLatin1Char('\n'));
    // Two heading lines, then one line per image: page, number, type, width, height, ...
    for (qsizetype k = 2; k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Skips the empty piece after the last line break.
        if (fields.size() < 5) continue;
        images.append({fields[0].toInt(), fields[3].toInt(), fields[4].toInt()});
    }
    return images;
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString flattened(const QString& text) { return text.simplified(); }

}  // namespace manualtest

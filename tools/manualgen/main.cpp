// rimbul-manualgen: makes the how-to-play manuals as PDF files, with board diagrams of
// positions that the rules engine reaches by playing scripted games.
//
//   rimbul-manualgen --diagrams FILE --output-dir DIR [--moves] MANUAL.md...
//
// Each MANUAL.md becomes DIR/MANUAL.pdf. Every diagram of FILE must appear in every manual,
// so that the languages stay alike. --moves prints every scripted move with what it
// captured, for writing captions. Fails with a message naming the file and line when a
// scripted move is not legal, a check fails or a manual names a diagram that does not exist.

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tools/manualgen/annotate.h"
#include "tools/manualgen/document.h"
#include "tools/manualgen/pages.h"
#include "tools/manualgen/script.h"

namespace {

// Diagrams are drawn at three times the game's board: about 400 dots an inch on the page.
constexpr int kPictureScale = 3;

struct Options {
    QString diagrams;
    QString outputDir;
    bool moves = false;
    QStringList manuals;
};

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr,
                 "rimbul-manualgen: %s\n"
                 "usage: rimbul-manualgen --diagrams FILE --output-dir DIR [--moves] MANUAL.md...\n",
                 problem);
    std::exit(2);
}

Options parseOptions(const QStringList& args) {
    Options o;
    for (int k = 1; k < args.size(); ++k) {
        const QString& a = args[k];
        if (a == "--diagrams" || a == "--output-dir") {
            if (k + 1 >= args.size()) usage("an option lacks its value");
            (a == "--diagrams" ? o.diagrams : o.outputDir) = args[++k];
        } else if (a == "--moves") {
            o.moves = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            usage("unknown option");
        } else {
            o.manuals << a;
        }
    }
    if (o.diagrams.isEmpty() || o.outputDir.isEmpty() || o.manuals.isEmpty()) usage("missing arguments");
    return o;
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw manualgen::ManualError(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

void printMoves(const std::vector<manualgen::MoveRecord>& moves) {
    for (const manualgen::MoveRecord& m : moves) {
        QStringList cells;
        for (int c : m.captured) cells << manualgen::cellName(c);
        std::printf("%s %d %s: %s%s%s, %d points\n", qPrintable(m.game), m.number, m.side == 0 ? "computer" : "human",
                    qPrintable(m.text), cells.isEmpty() ? "" : " captures ", qPrintable(cells.join(' ')), m.points);
    }
}

void makeManual(const QString& path, const QHash<QString, QImage>& pictures, const QString& outputDir) {
    const manualgen::ManualSource source = manualgen::parseManual(readText(path), path);
    QStringList missing;
    const QSet<QString> used(source.diagramNames.begin(), source.diagramNames.end());
    for (auto it = pictures.begin(); it != pictures.end(); ++it) {
        if (!used.contains(it.key())) missing << it.key();
    }
    if (!missing.isEmpty()) {
        missing.sort();
        throw manualgen::ManualError(QStringLiteral("%1 does not show the diagrams %2").arg(path, missing.join(' ')));
    }
    auto doc = manualgen::buildDocument(source, pictures);

    const QString target = outputDir + "/" + QFileInfo(path).completeBaseName() + ".pdf";
    // Written whole or not at all, so that a failed run leaves no manual that looks finished.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) throw manualgen::ManualError(QStringLiteral("cannot write %1").arg(target));
    const int pages = manualgen::writePdf(*doc, source.title, &file);
    if (!file.commit()) throw manualgen::ManualError(QStringLiteral("cannot write %1").arg(target));
    std::printf("%s: %d pages\n", qPrintable(target), pages);
}

}  // namespace

int main(int argc, char** argv) {
    // A build tool: no window, only fonts and painting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const Options options = parseOptions(QGuiApplication::arguments());
    try {
        const manualgen::ScriptResult script = manualgen::playScript(readText(options.diagrams), options.diagrams);
        if (options.moves) printMoves(script.moves);
        QHash<QString, QImage> pictures;
        for (const manualgen::Picture& p : script.pictures)
            pictures.insert(p.name, manualgen::drawPicture(p, kPictureScale));
        for (const QString& manual : options.manuals) makeManual(manual, pictures, options.outputDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rimbul-manualgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

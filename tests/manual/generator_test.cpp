// The manual generator on small scripts and texts of its own: a right one gives a PDF with its
// title, headings, caption and diagram; a move the rules engine does not allow, a check that
// does not hold, or a text that names a diagram wrongly stops it with the file and line, and
// leaves no PDF behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/manual/pdf_tools.h"

namespace {

using namespace manualtest;

// Pattern 1 after both openings (columns 4 and 9) and both kas selections, the human to
// move with the kas at row 8, column 4: it may stop at 7,4 (two captures), 10,4 (two) or
// 8,2 (one, 6 points); 9,4 is reachable but its runs are even.
const char* const kKasMoves =
    "game g pattern 1 rule emas selection slide first human\n"
    "open 4\n"
    "open 9\n"
    "kas 8,3\n"
    "kas 5,8\n";

// Has the title line the generator insists on and names no diagram, so it suits any script that
// makes no picture. Rows whose script fails at a picture can use it too: they expect the script's
// own message, not one about a diagram left out of the text.
const char* const kPlainText = "# A small manual\n\nNo diagrams.\n";

// GoogleTest builds a new fixture object for each test, so each gets an empty directory of its
// own, and a PDF found there can only come from that test's run.
class Generator : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this helper, not the test that called it; the failure is
    // still recorded. The file is flushed and closed when `file` goes out of scope, so it is
    // complete before the generator starts as a separate process.
    void write(const QString& name, const QString& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // The two file names are fixed because other code depends on them: the expected messages begin
    // with "diagrams.txt:" or "Small.md", and pdf() looks for Small.pdf, the text's base name in
    // the output directory.
    ProcessResult generate(const QString& script, const QString& markdown) {
        write(QStringLiteral("diagrams.txt"), script);
        write(QStringLiteral("Small.md"), markdown);
        return runProgram(QStringLiteral(MANUALGEN_PATH),
                          {QStringLiteral("--diagrams"), dir.filePath(QStringLiteral("diagrams.txt")),
                           QStringLiteral("--output-dir"), dir.path(), dir.filePath(QStringLiteral("Small.md"))});
    }

    QString pdf() const { return dir.filePath(QStringLiteral("Small.pdf")); }

    QTemporaryDir dir;
};

TEST_F(Generator, MakesAPdfWithTheTitleHeadingsCaptionAndDiagram) {
    // A picture shows the position reached at its line. "joined" marks the next move, so the move
    // must stay below it; with none after it the script is refused. Only one capture is open at
    // 8,2, so no take is needed, and "points 6" checks its worth.
    const QString script = QString::fromUtf8(kKasMoves) +
                           "picture landings choices cross 9,4\n"
                           "picture joined next\n"
                           "move 8,2 points 6\n";
    // Each picture of the script has to be shown here, since a text that leaves one out is
    // refused.
    const QString text =
        "# A small manual\n\nIntroduction.\n\n## Contents\n\n{{contents}}\n\n## Where the kas may stop\n\n"
        "![d](diagram:landings)\n\nThe landings.\n\n## A run of three\n\n![d](diagram:joined)\n\nThree pieces.\n";
    const ProcessResult r = generate(script, text);
    // Everything below reads the finished PDF, so a failed run ends the test here with the
    // generator's own message.
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(pdfInfo(pdf(), QStringLiteral("Title")), QStringLiteral("A small manual"));
    const QString words = flattened(pdfText(pdf()));
    for (const char* expected :
         {"Introduction.", "Where the kas may stop", "The landings.", "A run of three", "Three pieces."}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected;
    }
    const QList<PdfImage> images = pdfImages(pdf());
    // Must stay an ASSERT, as images[0] is read next.
    ASSERT_EQ(images.size(), 2);
    EXPECT_GE(images[0].page, 2) << "the manual proper starts after the contents";
}

TEST_F(Generator, ListsTheMovesItPlayedWithTheirCaptures) {
    // The take is required: 7,4 offers two captures, and a move that names neither is refused.
    write(QStringLiteral("diagrams.txt"), QString::fromUtf8(kKasMoves) + "move 7,4 take 7,5\n");
    write(QStringLiteral("Small.md"), QString::fromUtf8(kPlainText));
    // Started directly, because generate() does not pass --moves.
    const ProcessResult r = runProgram(
        QStringLiteral(MANUALGEN_PATH),
        {QStringLiteral("--moves"), QStringLiteral("--diagrams"), dir.filePath(QStringLiteral("diagrams.txt")),
         QStringLiteral("--output-dir"), dir.path(), dir.filePath(QStringLiteral("Small.md"))});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The number counts every step of both sides: open 4 is 1, open 9 is 2, kas 8,3 is 3, kas 5,8
    // is 4 and the move is 5. Points are not a count of pieces, as five captured here give 6.
    EXPECT_TRUE(r.out.contains(QStringLiteral("g 1 human: open 4 captures 7,4 8,4 9,4 10,4 11,4, 6 points")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("g 3 human: kas 8,3 captures 8,2, 1 points")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("g 5 human: move 7,4 take 7,5 captures 7,5, 2 points")));
}

struct Refusal {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* what;
    const char* script;  // appended to kKasMoves when `afterKasMoves` is set
    bool afterKasMoves;
    const char* markdown;  // kPlainText when null
    const char* expected;  // in the message
};

const Refusal kRefusals[] = {
    {"OppositeColumnUnderRimbulEmas", "the column opposite the first under Rimbul Emas",
     "game g pattern 1 rule emas selection slide first human\nopen 4\nopen 8\n", false, nullptr,
     "diagrams.txt:3: the computer may not take column 8 here"},
    {"SameSideColumnUnderRimbulAsli", "a column on the same side under Rimbul Asli",
     "game g pattern 1 rule asli selection slide first human\nopen 4\nopen 3\n", false, nullptr,
     "diagrams.txt:3: the computer may not take column 3 here; it may take 6 7 8 9 10 11"},
    {"KasThatCapturesNothing", "a piece that would capture nothing as the kas",
     "game g pattern 1 rule emas selection slide first human\nopen 4\nopen 9\nkas 7,3\n", false, nullptr,
     "diagrams.txt:4: kas 7,3 is not a legal kas selection of the human here"},
    {"KasTwoColumnsAwayWhenSliding", "a piece two columns away in sliding play",
     "game g pattern 1 rule emas selection slide first human\nopen 4\nopen 9\nkas 7,2\n", false, nullptr,
     "diagrams.txt:4: kas 7,2 is not a legal kas selection"},
    {"KasStopWithEvenRuns", "a kas stop whose runs are even", "move 9,4\n", true, nullptr,
     "diagrams.txt:6: move 9,4 is not a legal kas move of the human here; the legal ones: 7,4 10,4 8,2"},
    {"KasStopBeyondAPiece", "a kas stop beyond a piece", "move 8,1\n", true, nullptr,
     "diagrams.txt:6: move 8,1 is not a legal kas move"},
    {"TwoCapturesNoneNamed", "two captures and none named", "move 7,4\n", true, nullptr,
     "diagrams.txt:6: move 7,4 offers 2 captures: name one with take R,C"},
    {"NamedCaptureNotOffered", "a named capture that is not offered", "move 7,4 take 7,2\n", true, nullptr,
     "diagrams.txt:6: no capture of move 7,4 takes 7,2"},
    {"WrongPoints", "points that differ from the capture", "move 8,2 points 5\n", true, nullptr,
     "diagrams.txt:6: the move captures 6 points, not 5"},
    {"WrongScore", "a score that differs", "expect human 8 computer 8\n", true, nullptr,
     "diagrams.txt:6: expected human 8, the game has 7"},
    {"WrongSideToMove", "the wrong side to move", "expect tomove computer\n", true, nullptr,
     "diagrams.txt:6: expected the computer to move"},
    {"CrossWhereTheKasCaptures", "a cross where the kas captures", "picture p cross 8,2\n", true, nullptr,
     "diagrams.txt:6: cross 8,2: the kas captures there"},
    {"CrossOnAPiece", "a cross on a piece", "picture p cross 9,3\n", true, nullptr,
     "diagrams.txt:6: cross 9,3: the point is not empty"},
    {"CrossOffTheKasLines", "a cross off the kas's lines", "picture p cross 5,8\n", true, nullptr,
     "diagrams.txt:6: cross 5,8: not in line with the kas at 8,4"},
    {"KasMoveInTheOpening", "a kas move in the opening",
     "game g pattern 1 rule emas selection slide first human\nmove 8,2\n", false, nullptr,
     "diagrams.txt:2: move: the game is at the opening"},
    {"NextMoveMissing", "a picture of the next move with none after it", "picture p next\n", true, nullptr,
     "diagrams.txt:6: picture p marks the next move, and no move follows"},
    {"PictureNameTwice", "two pictures of one name", "picture p\npicture p\n", true, "# T\n\n![d](diagram:p)\n",
     "diagrams.txt:7: a second picture named p"},
    {"UnknownDiagramInText", "a text naming a diagram that does not exist", "picture p\n", true,
     "# T\n\n![d](diagram:p)\n\n![d](diagram:q)\n", "no diagram named q"},
    {"DiagramLeftOutOfText", "a text that leaves a diagram out", "picture p\npicture r\n", true,
     "# T\n\n![d](diagram:p)\n", "Small.md does not show the diagrams r"},
    {"TextWithoutTitle", "a text without its title line", "", true, "Text first.\n\n# T\n",
     "Small.md: the first line must be the title"},
};

// Uses WithParamInterface, not TestWithParam, because Generator already derives from
// ::testing::Test and a second Test base would be ambiguous.
class Refuses : public Generator, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refuses, NamingTheLineAndWritingNoPdf) {
    const Refusal& c = GetParam();
    const QString script = (c.afterKasMoves ? QString::fromUtf8(kKasMoves) : QString()) + QString::fromUtf8(c.script);
    const ProcessResult r = generate(script, QString::fromUtf8(c.markdown ? c.markdown : kPlainText));
    // Exactly 1, not just any failure: runProgram gives -1 when the program does not start,
    // crashes or times out, and that must not pass for a refusal.
    EXPECT_EQ(r.exitCode, 1) << c.what;
    // A substring match, so a row may give only the part of the message that matters to it.
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.expected))) << c.what << ": " << qPrintable(r.err);
    EXPECT_FALSE(QFileInfo::exists(pdf())) << c.what;
    // The wider pattern also catches a partly written file with something after the extension,
    // such as Small.pdf.tmp.
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files).isEmpty()) << c.what;
}

// Names each case after its row, as in Manual/Refuses.NamingTheLineAndWritingNoPdf/WrongPoints, so
// one can be picked with a filter whatever its place in the table.
INSTANTIATE_TEST_SUITE_P(Manual, Refuses, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace

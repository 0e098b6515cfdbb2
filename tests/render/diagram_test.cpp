// Board diagrams drawn into a picture and into an SVG file: a disc per piece and kas coloured
// by its code, the "K" on each kas at rest and not on a highlighted one, the title centred
// above the board, the frame at the board's edge for both cell sizes.
#include <QBuffer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <gtest/gtest.h>

#include "otak.h"
#include "render/diagram.h"
#include "tests/render/svg_shapes.h"

namespace {

using render::DiagramKind;

// The picture is a square of render::boardSide(s) pixels with no alpha channel, so a test can read
// any pixel directly as the colour drawn there.
QImage pictureOf(const otak::BoardState& position, int s, DiagramKind kind = DiagramKind::Plain,
                 const QString& title = {}) {
    QImage picture(render::boardSide(s), render::boardSide(s), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The white fill gives every test for white or dark a
    // known ground wherever the diagram draws nothing.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    render::drawDiagram(painter, position, s, kind, title);
    return picture;
}

svgtest::Drawing svgOf(const otak::BoardState& position, int s, DiagramKind kind = DiagramKind::Plain,
                       const QString& title = {}) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(render::boardSide(s), render::boardSide(s)));
    // The view box equals the size, so one SVG unit is one pixel and the shapes read back have the
    // same coordinates as in pictureOf.
    generator.setViewBox(QRect(0, 0, render::boardSide(s), render::boardSide(s)));
    {
        // The inner block ends the painter before the bytes are read: QSvgGenerator completes its
        // document only when painting ends, and readSvg needs the whole of it.
        QPainter painter(&generator);
        render::drawDiagram(painter, position, s, kind, title);
    }
    return svgtest::readSvg(svg);
}

// Splits at half brightness, so a smoothed edge pixel counts for whichever of black and white it
// is nearer to.
bool dark(QRgb pixel) { return qGray(pixel) < 128; }

// The box around the pixels of colour `ink` within `radius` of (x, y).
QRect inkBox(const QImage& picture, int x, int y, int radius, bool inkIsDark) {
    QRect box;
    for (int py = y - radius; py <= y + radius; ++py) {
        for (int px = x - radius; px <= x + radius; ++px) {
            // Keeps to a circle, not the square around it. With radius 11 the corners of the
            // square would be about 15.5 pixels out and would catch the disc's outline at 14.
            if ((px - x) * (px - x) + (py - y) * (py - y) > radius * radius) continue;
            if (dark(picture.pixel(px, py)) == inkIsDark) box = box.united(QRect(px, py, 1, 1));
        }
    }
    return box;
}

// The caller must keep `pattern` below otak::kPatternCount, as the index goes into the table
// unchecked.
otak::BoardState patternPosition(int pattern) {
    otak::BoardState position;
    otak::loadPattern(position, otak::patternTable[pattern]);
    return position;
}

// Overwrites four corner crossings of pattern 0: side 0 in row 1, side 1 in row 11, at rest in
// column 1 and highlighted in column 11. The tests rely on this layout by row and column.
otak::BoardState withKas() {
    otak::BoardState position = patternPosition(0);
    position[otak::cells + otak::cellAt(1, 1)] = otak::KasSide0;
    position[otak::cells + otak::cellAt(11, 1)] = otak::KasSide1;
    position[otak::cells + otak::cellAt(1, 11)] = otak::MarkedKasSide0;
    position[otak::cells + otak::cellAt(11, 11)] = otak::MarkedKasSide1;
    return position;
}

TEST(Diagram, EveryPatternGivesAHundredAndTwentyDiscsByWorth) {
    for (int pattern = 0; pattern < otak::kPatternCount; ++pattern) {
        const otak::BoardState position = patternPosition(pattern);
        for (int s : {44, 40}) {
            const svgtest::Drawing drawing = svgOf(position, s);
            ASSERT_TRUE(drawing.error.isEmpty()) << drawing.error.toStdString();
            const auto discs = drawing.discs();
            // The board has 11 by 11 = 121 crossings, so 120 discs leave one of them without a
            // piece.
            ASSERT_EQ(discs.size(), 120u) << "pattern " << pattern;
            for (const svgtest::Shape& disc : discs) {
                // Turns a disc's centre back into its cell. With s = 44, a centre at x = 88, y =
                // 44 gives row 1, column 2.
                const int cell = otak::cellAt(int(disc.y) / s, int(disc.x) / s);
                const std::int32_t code = position[otak::cells + cell];
                // The same width is expected for both cell sizes: discs do not shrink with the
                // grid, which is why the pixel tests use fixed distances around a radius of 14.
                EXPECT_EQ(disc.width, 28.0);
                EXPECT_EQ(disc.fill, code == otak::TwoPoint ? "#ffffff" : "#000000")
                    << "pattern " << pattern << " cell " << cell << " code " << code;
            }
            EXPECT_TRUE(drawing.all("text").empty()) << "no letter, no title";
        }
    }
}

TEST(Diagram, PixelsShowTheDiscsOnTheLinesInAFrame) {
    const otak::BoardState position = patternPosition(5);
    for (int s : {44, 40}) {
        const QImage picture = pictureOf(position, s);
        const int side = render::boardSide(s);
        for (int row = 1; row <= 11; ++row) {
            for (int column = 1; column <= 11; ++column) {
                const std::int32_t code = position[otak::cells + otak::cellAt(row, column)];
                const QRgb centre = picture.pixel(column * s, row * s);
                if (code == otak::Blocked) {
                    EXPECT_EQ(centre, qRgb(255, 255, 255)) << "the lines break around the centre";
                    continue;
                }
                // Inside the disc but off its outline, and its outline 14 pixels out.
                EXPECT_EQ(dark(picture.pixel(column * s + 5, row * s + 9)), code == otak::OnePoint)
                    << row << "," << column;
                // The point (14, -3) lies about 14.3 from the centre, on the outline, and (16, -3)
                // about 16.3, just past it. Going 3 pixels up keeps both off the grid line through
                // the centre, which would be dark too.
                EXPECT_TRUE(dark(picture.pixel(column * s + 14, row * s - 3))) << "outline at " << row << "," << column;
                EXPECT_FALSE(dark(picture.pixel(column * s + 16, row * s - 3))) << "nothing beyond it";
            }
        }
        for (int k = 0; k < side; k += 7) {
            EXPECT_TRUE(dark(picture.pixel(0, k)) && dark(picture.pixel(side - 1, k))) << "frame, side " << side;
            EXPECT_TRUE(dark(picture.pixel(k, 0)) && dark(picture.pixel(k, side - 1))) << "frame, side " << side;
        }
        // Half a cell in from the corner is clear of the frame and about 31 pixels from the
        // nearest disc's centre at s = 44, or 28 at s = 40.
        EXPECT_FALSE(dark(picture.pixel(s / 2, s / 2))) << "white margin inside the frame";
    }
}

TEST(Diagram, EachKasAtRestCarriesAKInTheOtherColour) {
    const otak::BoardState position = withKas();
    const int s = 44;
    const svgtest::Drawing drawing = svgOf(position, s);
    EXPECT_EQ(drawing.discs().size(), 120u);
    const auto letters = drawing.texts("K");
    ASSERT_EQ(letters.size(), 2u) << "a highlighted kas has no letter";
    for (const svgtest::Shape& letter : letters) {
        // SVG text is placed by the left end of its baseline, so 7 to the right and 7 up comes
        // near the middle of the letter, and so of its disc.
        const svgtest::Shape* disc = drawing.discNear(letter.x + 7, letter.y - 7, 10);
        ASSERT_NE(disc, nullptr) << "the letter stands on a disc";
        const bool computers = disc->y == s;  // row 1: the computer's kas
        EXPECT_EQ(disc->fill, computers ? "#000000" : "#ffffff");
        EXPECT_EQ(letter.fill, computers ? "#ffffff" : "#000000");
        EXPECT_EQ(disc->x, s) << "column 1";
    }

    // In pixels: the letter's ink sits in the middle of its disc.
    const QImage picture = pictureOf(position, s);
    struct Kas {
        int row, column;
        bool discDark, lettered;
    };
    // The rows, columns and colours repeat what withKas() sets up, so the two must change
    // together.
    for (const Kas k :
         {Kas{1, 1, true, true}, Kas{11, 1, false, true}, Kas{1, 11, true, false}, Kas{11, 11, false, false}}) {
        // Looks for the colour opposite to the disc's. Radius 11 stays inside the outline at 14,
        // so a disc without a letter gives an empty box.
        const QRect ink = inkBox(picture, k.column * s, k.row * s, 11, !k.discDark);
        EXPECT_EQ(ink.isEmpty(), !k.lettered) << "kas at " << k.row << "," << k.column;
        if (!k.lettered) continue;
        EXPECT_GE(ink.height(), 10) << "a letter, not a speck";
        EXPECT_NEAR(ink.center().x(), k.column * s, 2);
        EXPECT_NEAR(ink.center().y(), k.row * s, 2);
    }
}

TEST(Diagram, TheTitleIsCentredAboveTheBoard) {
    int pattern = 0;
    while (pattern < otak::kPatternCount && std::string(otak::patternTable[pattern].name) != "Awan Berturus") ++pattern;
    // The search stops at kPatternCount when no pattern has the name, and going on would then
    // index past the end of the table.
    ASSERT_LT(pattern, otak::kPatternCount);
    const otak::BoardState position = patternPosition(pattern);
    const int s = 44;
    const int side = render::boardSide(s);
    const QString name = QString::fromLatin1(otak::patternTable[pattern].name);

    const auto titles = svgOf(position, s, DiagramKind::Titled, name).texts(name);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].fill, "#000000");

    // The band above the discs: ink only in the titled picture, centred and white around it.
    auto band = [&](const QImage& picture) {
        QRect ink;
        // Starting at 1 skips the frame. At s = 44 the last row looked at is 28, while the first
        // discs reach up to 44 - 14 = 30.
        for (int y = 1; y < s - 15; ++y) {
            for (int x = 1; x < side - 1; ++x) {
                if (dark(picture.pixel(x, y))) ink = ink.united(QRect(x, y, 1, 1));
            }
        }
        return ink;
    };
    // The plain diagram must leave the band empty, which proves that the ink measured next belongs
    // to the title alone.
    EXPECT_TRUE(band(pictureOf(position, s)).isEmpty());
    const QRect ink = band(pictureOf(position, s, DiagramKind::Titled, name));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.center().x(), side / 2, 3);
    EXPECT_GE(ink.top(), 2);
    EXPECT_GT(ink.width(), 100) << "the whole name";
}

// Pen, brush and font are set to values unlike a painter's defaults, so a reset shows up as well
// as a leftover. Kas and a title are included so that the drawing of letters is covered too.
TEST(Diagram, LeavesThePaintersStateAsItWas) {
    QImage picture(render::boardSide(40), render::boardSide(40), QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::red, 3));
    painter.setBrush(Qt::green);
    painter.setFont(QFont("Serif", 30));
    render::drawDiagram(painter, withKas(), 40, DiagramKind::Titled, "x");
    EXPECT_EQ(painter.pen(), QPen(Qt::red, 3));
    EXPECT_EQ(painter.brush(), QBrush(Qt::green));
    // A font sized in pixels reports a point size of -1, so a diagram font left on the painter
    // would fail here.
    EXPECT_EQ(painter.font().pointSize(), 30);
}

TEST(Diagram, LettersAreArialSizedInLiberationSansWhereInstalled) {
    const QFont letter = render::diagramFont(14, true);
    const QFont title = render::diagramFont(16, false);
    // 14 points are 14 * 96 / 72 = 18.67 pixels, rounded to 19. Likewise 16 points give 21.33,
    // rounded to 21.
    EXPECT_EQ(letter.pixelSize(), 19) << "14 points on a 96-dpi screen";
    EXPECT_EQ(title.pixelSize(), 21);
    EXPECT_TRUE(letter.bold());
    EXPECT_FALSE(title.bold());
    if (QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_EQ(letter.family(), "Liberation Sans");
    } else {
        // Without Liberation Sans the family must be the system's general font, so the test holds
        // on machines with other fonts.
        EXPECT_EQ(letter.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
}

}  // namespace

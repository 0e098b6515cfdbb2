/*
 * Writes the icon as SVG text and turns such text into pixels. iconSvg takes its proportions and
 * layout from a Plan, then writes gradients, frame, lines and pieces in that order, because later
 * SVG elements cover earlier ones. The shapes refer to the gradients by id, so the names in
 * writeGradients, writeFrame and lookOf have to agree. renderIcon is a separate step that parses
 * the finished text and paints it at the wanted size.
 */
#include "tools/assetgen/icon_art.h"

#include <QColor>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <stdexcept>
#include <vector>

namespace {

// The pieces of the built-in theme: their colours and the number of holes in each button.
enum class Piece { None, OnePoint, TwoPoint, ComputerKas, HumanKas };

struct PieceLook {
    const char* id;  // the gradient's name in the document
    QColor base;
    int holes;
};

PieceLook lookOf(Piece piece) {
    switch (piece) {
    case Piece::OnePoint:
        return {"onePoint", QColor(64, 76, 92), 2};
    case Piece::TwoPoint:
        return {"twoPoint", QColor(190, 206, 184), 4};
    case Piece::ComputerKas:
        return {"computerKas", QColor(230, 94, 138), 4};
    case Piece::HumanKas:
        return {"humanKas", QColor(52, 118, 214), 4};
    case Piece::None:
        break;
    }
    // Reached for None, whose empty id names no gradient; iconSvg skips such points before
    // writePiece is called.
    return {"", QColor(), 0};
}

const QColor kCloth(118, 30, 36);
const QColor kGold(214, 166, 64);
const QColor kRule(128, 84, 40);

QString hex(const QColor& c) { return c.name(QColor::HexRgb); }

// Numbers written the same way on every run and machine: at most two decimals, no exponent.
QString num(double v) { return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$")); }

// One drawing's proportions, in units of the 256-unit square.
struct Plan {
    int points;                 // points along each side of the corner shown
    double first, step;         // the first point's coordinate and the distance between points
    double radius;              // a piece's radius; a kas is a little larger
    double rule;                // width of the board's lines
    bool holes;                 // buttons with their holes and hollow
    // Must hold points * points entries, since iconSvg indexes it without a check: 9 for the small
    // drawing, 16 for the full one.
    std::vector<Piece> layout;  // row by row
};

// Both plans centre their points on the 256-unit square: the small one runs from 72 to 72 + 2 * 56
// = 184, the full one from 65 to 65 + 3 * 42 = 191, and each pair of ends adds up to 256. A change
// to first, step or points has to keep that sum.
Plan planFor(IconDetail detail) {
    using P = Piece;
    if (detail == IconDetail::Small) {
        return {3,
                72,
                56,
                23,
                7,
                false,
                {P::OnePoint, P::TwoPoint, P::OnePoint, P::TwoPoint, P::ComputerKas, P::None, P::OnePoint, P::None,
                 P::HumanKas}};
    }
    return {4,
            65,
            42,
            16.5,
            3.5,
            true,
            {P::OnePoint, P::TwoPoint, P::ComputerKas, P::TwoPoint, P::TwoPoint, P::OnePoint, P::None, P::OnePoint,
             P::OnePoint, P::None, P::None, P::TwoPoint, P::TwoPoint, P::OnePoint, P::HumanKas, P::OnePoint}};
}

// Gradient positions are fractions of the shape they fill, so one definition serves a piece at any
// place and radius.
void writeGradients(QTextStream& out) {
    out << "  <linearGradient id=\"cloth\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        << "   <stop offset=\"0\" stop-color=\"" << hex(kCloth.lighter(125)) << "\"/>\n"
        << "   <stop offset=\"1\" stop-color=\"" << hex(kCloth.darker(135)) << "\"/>\n"
        << "  </linearGradient>\n"
        << "  <radialGradient id=\"sand\" cx=\"0.4\" cy=\"0.35\" r=\"0.75\">\n"
        << "   <stop offset=\"0\" stop-color=\"#f8ebc8\"/>\n"
        << "   <stop offset=\"1\" stop-color=\"#dcb978\"/>\n"
        << "  </radialGradient>\n";
    // A new kind of piece has to be added to this list as well as to lookOf, or its fill would
    // refer to a gradient that is not defined.
    for (Piece piece : {Piece::OnePoint, Piece::TwoPoint, Piece::ComputerKas, Piece::HumanKas}) {
        const PieceLook look = lookOf(piece);
        out << "  <radialGradient id=\"" << look.id << "\" cx=\"0.35\" cy=\"0.3\" r=\"0.8\">\n"
            << "   <stop offset=\"0\" stop-color=\"" << hex(look.base.lighter(140)) << "\"/>\n"
            << "   <stop offset=\"0.5\" stop-color=\"" << hex(look.base) << "\"/>\n"
            << "   <stop offset=\"1\" stop-color=\"" << hex(look.base.darker(145)) << "\"/>\n"
            << "  </radialGradient>\n";
    }
}

void writeFrame(QTextStream& out, IconDetail detail) {
    if (detail == IconDetail::Small) {
        out << " <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"48\" fill=\"url(#cloth)\"/>\n"
            << " <rect x=\"34\" y=\"34\" width=\"188\" height=\"188\" rx=\"26\" fill=\"url(#sand)\"/>\n";
        return;
    }
    // The gold stroke straddles its rectangle's edge, covering 20.5 to 25.5 units, which leaves
    // cloth showing on both sides before the sand begins at 32.
    out << " <rect x=\"12\" y=\"12\" width=\"232\" height=\"232\" rx=\"44\" fill=\"url(#cloth)\"/>\n"
        << " <rect x=\"23\" y=\"23\" width=\"210\" height=\"210\" rx=\"35\" fill=\"none\" stroke=\"" << hex(kGold)
        << "\" stroke-width=\"5\"/>\n"
        << " <rect x=\"32\" y=\"32\" width=\"192\" height=\"192\" rx=\"27\" fill=\"url(#sand)\"/>\n";
}

void writeLines(QTextStream& out, const Plan& plan) {
    const double last = plan.first + plan.step * (plan.points - 1);
    out << " <g stroke=\"" << hex(kRule) << "\" stroke-width=\"" << num(plan.rule) << "\" stroke-linecap=\"round\">\n";
    // Each pass writes one horizontal and one vertical line through the same coordinate, so the
    // grid stays square.
    for (int i = 0; i < plan.points; ++i) {
        const double at = plan.first + plan.step * i;
        out << "  <line x1=\"" << num(plan.first) << "\" y1=\"" << num(at) << "\" x2=\"" << num(last) << "\" y2=\""
            << num(at) << "\"/>\n";
        out << "  <line x1=\"" << num(at) << "\" y1=\"" << num(plan.first) << "\" x2=\"" << num(at) << "\" y2=\""
            << num(last) << "\"/>\n";
    }
    out << " </g>\n";
}

// The attributes go into the tag as they are, so callers must pass complete, quoted SVG
// attributes.
void writeCircle(QTextStream& out, double x, double y, double r, const QString& attributes) {
    out << "  <circle cx=\"" << num(x) << "\" cy=\"" << num(y) << "\" r=\"" << num(r) << "\" " << attributes << "/>\n";
}

// Builds a piece from the bottom up: shadow, body, hollow and holes if the plan has them, then the
// gold ring of a kas.
void writePiece(QTextStream& out, const Plan& plan, Piece piece, double x, double y) {
    const PieceLook look = lookOf(piece);
    const bool kas = piece == Piece::ComputerKas || piece == Piece::HumanKas;
    const double r = kas ? plan.radius * 1.12 : plan.radius;
    const QString edge = hex(look.base.darker(200));
    out << " <g>\n";
    // The shadow falls down and to the right, away from the gradient's bright spot at the upper
    // left; the body then hides all but a crescent of it.
    writeCircle(out, x + r * 0.12, y + r * 0.18, r, "fill=\"#000000\" fill-opacity=\"0.28\"");
    writeCircle(
        out, x, y, r,
        QString("fill=\"url(#%1)\" stroke=\"%2\" stroke-width=\"%3\"").arg(look.id, edge, num(plan.holes ? 1.2 : 3)));
    if (plan.holes) {
        writeCircle(out, x, y, r * 0.64,
                    QString("fill=\"none\" stroke=\"%1\" stroke-opacity=\"0.55\" stroke-width=\"1.6\"").arg(edge));
        const double d = r * (look.holes == 2 ? 0.25 : 0.2);
        const double h = r * 0.12;
        // Two holes lie side by side at -d and +d. Four form a square: i % 2 picks left or right
        // and i / 2 picks upper or lower, so i = 2 is the lower left. The farthest edge of a hole
        // is about 0.40 r from the centre, well inside the hollow at 0.64 r.
        for (int i = 0; i < look.holes; ++i) {
            const double hx = look.holes == 2 ? (i ? d : -d) : (i % 2 ? d : -d);
            const double hy = look.holes == 2 ? 0 : (i / 2 ? d : -d);
            writeCircle(out, x + hx, y + hy, h, QString("fill=\"%1\"").arg(edge));
        }
    }
    // In the full drawing a kas has radius 18.48, so its ring ends at 18.48 + 3.5 + 1.5 = 23.48. A
    // neighbour's edge reaches 17.1, and together they fit within the 42-unit step.
    if (kas)
        writeCircle(
            out, x, y, r + (plan.holes ? 3.5 : 6),
            QString("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"").arg(hex(kGold), num(plan.holes ? 3 : 6)));
    out << " </g>\n";
}

}  // namespace

QString iconSvg(IconDetail detail) {
    const Plan plan = planFor(detail);
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n"
        << " <title>Rimbul</title>\n"
        << " <defs>\n";
    writeGradients(out);
    out << " </defs>\n";
    writeFrame(out, detail);
    writeLines(out, plan);
    for (int row = 0; row < plan.points; ++row) {
        for (int column = 0; column < plan.points; ++column) {
            // Row by row: with 3 points a side, row 1 and column 2 give entry 5.
            const Piece piece = plan.layout[static_cast<std::size_t>(row * plan.points + column)];
            if (piece != Piece::None)
                writePiece(out, plan, piece, plan.first + plan.step * column, plan.first + plan.step * row);
        }
    }
    out << "</svg>\n";
    out.flush();
    return svg;
}

QImage renderIcon(const QString& svg, int size) {
    QSvgRenderer renderer(svg.toUtf8());
    // Bad SVG text stops the run here instead of giving a blank icon; main reports the message and
    // returns 1.
    if (!renderer.isValid()) throw std::runtime_error("the icon's SVG does not parse");
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&p);
    p.end();
    // Painting is done in premultiplied form, and callers get straight alpha.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// At 24 pixels a hole of the full drawing, 1.98 units in radius, would be under 0.2 pixel, too
// fine to see. So 24 takes the small drawing and 32 the full one.
IconDetail iconDetailFor(int size) { return size <= 24 ? IconDetail::Small : IconDetail::Full; }

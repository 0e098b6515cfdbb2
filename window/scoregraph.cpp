/*
 * Draws a curve of leads over the moves of a game and turns a click on it into a count of moves.
 * The setters store what is to be drawn and ask for a repaint; paintEvent does all the drawing
 * from that state. plotArea, scale and pointOf fix where a point lies, and movesAt reverses the
 * horizontal part, so drawing and clicking agree as long as they share plotArea. A click is only
 * reported through onPick: the selection moves when setSelected is called.
 */
#include "window/scoregraph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "opponent/search.h"

namespace {

constexpr double kSmallestScale = 10;  // points either side of the middle at the least
constexpr double kLargestScale = 70;   // a decided game's +50 and its lead, cut there

constexpr QColor kFace(250, 248, 242);
constexpr QColor kFrame(178, 170, 150);
constexpr QColor kAheadFill(92, 170, 110, 90);
constexpr QColor kBehindFill(200, 90, 80, 80);
constexpr QColor kLine(40, 70, 120);
constexpr QColor kSelected(40, 120, 230);
constexpr QColor kMistake(230, 150, 30);
constexpr QColor kSerious(200, 40, 40);

}  // namespace

ScoreGraph::ScoreGraph(QWidget* parent) : QWidget(parent) {
    setObjectName("scoreGraph");
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ScoreGraph::setCurve(std::vector<std::int32_t> curve, std::vector<int> marks) {
    // An unchanged curve costs no repaint. The selection is left alone, even if the new curve is
    // too short for it; painting checks its range.
    if (curve == curve_ && marks == marks_) return;
    curve_ = std::move(curve);
    marks_ = std::move(marks);
    update();
}

void ScoreGraph::setSelected(int moves) {
    if (moves == selected_) return;
    selected_ = moves;
    update();
}

void ScoreGraph::setCaptions(const QString& ahead, const QString& behind, const QString& empty) {
    ahead_ = ahead;
    behind_ = behind;
    empty_ = empty;
    update();
}

// The 34 pixels on the left hold the scale's numbers. At the preferred size of 360 by 120 the plot
// is 316 by 104.
QRectF ScoreGraph::plotArea() const { return QRectF(rect()).adjusted(34, 8, -10, -8); }

// One scale serves both directions, so the middle is always zero. A largest lead of 4 gives 10,
// one of 32 gives 32 and one of 80 gives 70. Points without a score must be skipped, or their
// marker value would count as a lead.
double ScoreGraph::scale() const {
    double largest = kSmallestScale;
    for (const std::int32_t score : curve_) {
        if (score != otak::kNoScore) largest = std::max(largest, double(std::abs(score)));
    }
    return std::min(largest, kLargestScale);
}

QPoint ScoreGraph::pointOf(int moves) const {
    const QRectF area = plotArea();
    // At least 1, so that a curve of one point or none does not divide by zero. With 41 points,
    // last is 40, and move 10 on a plot 316 wide lies 79 pixels in.
    const int last = std::max(1, points() - 1);
    const double x = area.left() + area.width() * std::clamp(moves, 0, last) / last;
    double y = area.center().y();
    if (moves >= 0 && moves < points() && curve_[moves] != otak::kNoScore) {
        const double lead = std::clamp(double(curve_[moves]), -kLargestScale, kLargestScale);
        // Pixels grow downwards, so a lead is taken away from the middle. A lead of 5 at scale 10
        // on a plot 104 high lies 26 pixels above it; a lead cut to 70 lies on the top edge.
        y -= lead / scale() * area.height() / 2;
    }
    return QPointF(x, y).toPoint();
}

int ScoreGraph::movesAt(double x) const {
    const QRectF area = plotArea();
    const int last = std::max(1, points() - 1);
    // Rounds to the nearest move: with 41 points on 316 pixels, a click 80 pixels in gives 10.1
    // and picks move 10. The clamp below makes a click in the left or right margin pick the first
    // or last point.
    const int moves = int(std::lround((x - area.left()) / area.width() * last));
    return std::clamp(moves, 0, std::max(0, points() - 1));
}

void ScoreGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one-pixel border falls on whole pixels and is not blurred
    // or cut.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(kFrame, 1));
    painter.setBrush(kFace);
    painter.drawRoundedRect(face, 5, 5);
    const QRectF area = plotArea();
    const double middle = area.center().y();

    bool any = false;
    // A curve that has points but no scores counts as empty too: only the words are drawn, without
    // scale, marks or selection.
    for (const std::int32_t score : curve_) any |= score != otak::kNoScore;
    if (!any) {
        painter.setPen(QColor(120, 112, 96));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, empty_);
        return;
    }

    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(QColor(120, 112, 96));
    // The same scale that pointOf divides by, so the numbers at the edges are true for the line.
    const int top = int(std::lround(scale()));
    painter.drawText(QRectF(2, area.top() - 6, 28, 12), Qt::AlignRight | Qt::AlignVCenter, "+" + QString::number(top));
    painter.drawText(QRectF(2, middle - 6, 28, 12), Qt::AlignRight | Qt::AlignVCenter, "0");
    painter.drawText(QRectF(2, area.bottom() - 6, 28, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromUtf8("\u2212") + QString::number(top));
    painter.setPen(QPen(kFrame, 1, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));

    painter.setFont(font());
    painter.setPen(QColor(110, 140, 110));
    painter.drawText(area.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, ahead_);
    painter.setPen(QColor(160, 100, 90));
    painter.drawText(area.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom, behind_);

    // The lead as a line over its runs of scored points, filled to the middle: green where the
    // side is ahead, red where it is behind.
    QPainterPath line;
    QPainterPath fill;
    bool open = false;
    QPointF previous;
    // Ends a run by going down to the middle under its last point and closing the shape. It is
    // called at every unscored point and once after the loop, hence the test for an open run.
    // Scores 3, 4, none, -2, -5 make two separate shapes, with no line across the gap.
    auto closeRun = [&] {
        if (!open) return;
        fill.lineTo(previous.x(), middle);
        fill.closeSubpath();
        open = false;
    };
    for (int n = 0; n < points(); ++n) {
        if (curve_[n] == otak::kNoScore) {
            closeRun();
            continue;
        }
        const QPointF p = pointOf(n);
        if (!open) {
            line.moveTo(p);
            fill.moveTo(p.x(), middle);
            fill.lineTo(p);
            open = true;
        } else {
            line.lineTo(p);
            fill.lineTo(p);
        }
        previous = p;
    }
    closeRun();
    // The one fill is painted twice, clipped above the middle in green and below it in red, so a
    // run that changes sides is split just where it crosses. The restore drops the clip, which
    // would otherwise cut the line and the marks.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setClipRect(QRectF(area.left(), area.top() - 2, area.width(), middle - area.top() + 2));
    painter.setBrush(kAheadFill);
    painter.drawPath(fill);
    painter.setClipRect(QRectF(area.left(), middle, area.width(), area.bottom() - middle + 2));
    painter.setBrush(kBehindFill);
    painter.drawPath(fill);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kLine, 1.6));
    painter.drawPath(line);

    // A mistake shows where its move left the game.
    for (int k = 0; k < int(marks_.size()) && k + 1 < points(); ++k) {
        // marks_[k] belongs to the move that leads from point k to point k + 1, so a mark at index
        // 4 is drawn at point 5. Without a score there, the mark is left out.
        if (marks_[k] == 0 || curve_[k + 1] == otak::kNoScore) continue;
        painter.setPen(QPen(Qt::white, 1.2));
        painter.setBrush(marks_[k] == 2 ? kSerious : kMistake);
        painter.drawEllipse(QPointF(pointOf(k + 1)), marks_[k] == 2 ? 4.5 : 3.5, marks_[k] == 2 ? 4.5 : 3.5);
    }

    // Drawn last, to lie over the line and the marks. The range test covers -1 for no selection
    // and a selection beyond the curve's end.
    if (selected_ >= 0 && selected_ < points()) {
        const QPoint p = pointOf(selected_);
        painter.setPen(QPen(kSelected, 1.2, Qt::DotLine));
        painter.drawLine(QPointF(p.x(), area.top()), QPointF(p.x(), area.bottom()));
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(kSelected);
        painter.drawEllipse(QPointF(p), 4.5, 4.5);
    }
}

void ScoreGraph::mousePressEvent(QMouseEvent* event) {
    // Other buttons, and any click on an empty curve, go to the base class, which ignores the
    // press and so lets the parent have it.
    if (event->button() != Qt::LeftButton || points() == 0) return QWidget::mousePressEvent(event);
    if (onPick) onPick(movesAt(event->position().x()));
}

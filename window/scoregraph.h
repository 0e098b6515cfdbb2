// The expected score of a game, move by move, as a review finds it under best play from both
// sides: one side's lead over the moves, a line that stands above the middle while that side is
// ahead and below it while the other is. The moves marked as mistakes stand out on it, the
// position shown is marked, and a click picks the move nearest to it.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class ScoreGraph : public QWidget {
    Q_OBJECT
public:
    explicit ScoreGraph(QWidget* parent = nullptr);

    // The lead once n moves are made, n = 0 .. the game's move count (otak::kNoScore where
    // nothing gives it one), and for each move made, its mark: 0 none, 1 a mistake, 2 a
    // serious one. An empty curve draws the words of `setEmptyText`.
    void setCurve(std::vector<std::int32_t> curve, std::vector<int> marks);
    // The position shown, by its count of moves, or -1.
    void setSelected(int moves);
    // The words at the top and bottom edges (who leads there) and over an empty graph.
    void setCaptions(const QString& ahead, const QString& behind, const QString& empty);

    int selected() const { return selected_; }
    int points() const { return int(curve_.size()); }
    // Where the point of `moves` moves is drawn, in the graph's own pixels (its middle line
    // where it has no score).
    QPoint pointOf(int moves) const;

    // A click at the point of a count of moves; with the press the graph takes the focus.
    std::function<void(int moves)> onPick;

    QSize sizeHint() const override { return {360, 120}; }
    QSize minimumSizeHint() const override { return {160, 80}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRectF plotArea() const;
    // The largest lead shown: the curve's own, but never less than a few points, so that a
    // close game does not look like a landslide.
    double scale() const;
    int movesAt(double x) const;

    std::vector<std::int32_t> curve_;
    std::vector<int> marks_;
    int selected_ = -1;
    QString ahead_, behind_, empty_;
};

/*
 * Turns points, cells and list entries into QTest mouse events on the form's board, aiming so that
 * the board designates the wanted entry. playHumanMove picks clickEntry or dragBy by the stage;
 * both end in press and release, and each event sent runs afterEvent through sent. Entries are
 * looked up in the form's live game position, so an index means the entry that stands there at the
 * moment of the call.
 */
#include "tests/support/board_mouse.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include "session/handoff.h"
#include "session/stages.h"
#include "tests/support/form_probe.h"

// Remembers the last pointer move the board was told of.
class BoardMouse::MoveWatch : public QObject {
public:
    explicit MoveWatch(QWidget* board) : board_(board) { board->installEventFilter(this); }
    ~MoveWatch() override {
        // The QPointer turns null if the board is destroyed first, so a deleted widget is not
        // touched here.
        if (board_) board_->removeEventFilter(this);
    }
    // Starts far off any board, so that moveCursor's wait cannot be met before a first move has
    // come.
    QPoint last{-1000000, -1000000};

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) last = static_cast<QMouseEvent*>(event)->position().toPoint();
        // False lets the event go on to the board, which must still react to it.
        return false;
    }

private:
    QPointer<QWidget> board_;
};

BoardMouse::BoardMouse(TForm1& form) : form_(form), watch_(std::make_unique<MoveWatch>(form.BoardDisplay)) {}

BoardMouse::~BoardMouse() = default;

const otak::BoardState& BoardMouse::position() const { return TForm1Probe(form_).inGame.gameBoard; }

void BoardMouse::moveCursor(QPoint p) {
    QTest::mouseMove(board(), p);
    // Offscreen the move has arrived already; a real window system reports it a moment later.
    (void)QTest::qWaitFor([&] { return watch_->last == p; }, 1000);
    sent();
}

void BoardMouse::sent() {
    if (afterEvent) afterEvent();
}

void BoardMouse::hover(QPoint p) {
    // The step aside is a full move of its own, so afterEvent runs for it too.
    if (QCursor::pos() == board()->mapToGlobal(p)) moveCursor(p + QPoint(1, 0));
    moveCursor(p);
}

void BoardMouse::press(QPoint p, Qt::MouseButton button) {
    QTest::mousePress(board(), button, Qt::NoModifier, p);
    sent();
}

void BoardMouse::release(QPoint p, Qt::MouseButton button) {
    if (button == Qt::LeftButton && beforeRelease) beforeRelease();
    QTest::mouseRelease(board(), button, Qt::NoModifier, p);
    sent();
}

void BoardMouse::moveHeld(QPoint p) {
    QTest::mouseMove(board(), p);
    sent();
}

void BoardMouse::clickAt(QPoint p) {
    hover(p);
    press(p);
    release(p);
}

void BoardMouse::dragBy(QPoint fromPoint, QPoint toPoint, QPoint grip) {
    press(fromPoint + grip);
    // Quarter steps: for a way of 100 pixels the piece goes to 25, 50, 75 and 100, so the last
    // move is already at the release point.
    for (int k = 1; k <= 4; ++k) moveHeld(fromPoint + (toPoint - fromPoint) * k / 4 + grip);
    release(toPoint + grip);
}

int BoardMouse::designatingCell(int e) const {
    const otak::MoveList& list = otak::movesOf(position());
    for (int k = 0; k < list.entries[e].cellCount; ++k) {
        const int cell = list.entries[e].cells[k];
        // Ends as the highest entry holding this cell. If entry 0 has cells 5 and 6 and entry 1
        // has 6 and 7, entry 0 is reached by cell 5 alone.
        int last = -1;
        for (int i = 0; i < list.entryCount; ++i) {
            for (int j = 0; j < list.entries[i].cellCount; ++j) {
                if (list.entries[i].cells[j] == cell) last = i;
            }
        }
        if (last == e) return cell;
    }
    return -1;
}

int BoardMouse::firstOfKey(int e) const {
    const otak::MoveList& list = otak::movesOf(position());
    for (int i = 0; i < list.entryCount; ++i) {
        if (list.entries[i].key == list.entries[e].key) return i;
    }
    return -1;
}

std::string BoardMouse::clickEntry(int e, QPoint aim) {
    const int cell = designatingCell(e);
    if (cell == -1) return "entry " + std::to_string(e) + " cannot be pointed at";
    hover(pointOf(cell) + aim);
    const int selected = TForm1Probe(form_).inGame.selectedMove;
    // Checked before the press, so a wrong aim is reported without clicking another entry.
    if (selected != e) {
        return "pointing at cell " + std::to_string(cell) + " designates entry " + std::to_string(selected) + ", not " +
               std::to_string(e);
    }
    press(pointOf(cell) + aim);
    release(pointOf(cell) + aim);
    return {};
}

std::string BoardMouse::playHumanMove(int e, QPoint grip) {
    const otak::BoardState& p = position();
    // Copied, because `p` refers to the live position and the drag may change its stage before the
    // comparison below.
    const std::int32_t stage = p[otak::stage];
    if (session::isOpening(stage) || session::isChoice(stage)) return clickEntry(e);
    if (!session::isKasDrag(stage)) return "no human move at stage " + std::to_string(stage);
    // Worked out before the drag, while `e` still indexes the old list: if entries 3, 4 and 5
    // share a key, entry 5 gives alternative 2.
    const int alternative = e - firstOfKey(e);
    const session::MovePath path = session::movePath(p, otak::movesOf(p).entries[e]);
    dragBy(pointOf(path.start), pointOf(path.target), grip);
    // Alternatives: the kept entries stand in their old order from index 0.
    if (p[otak::stage] == stage + 1) return clickEntry(alternative);
    return {};
}

// The board display for a screen reader (boardaccess.h). The cells have no widgets of their
// own: the table makes each one the first time it is asked for, registers it with Qt and
// deletes it with itself, and every name and state is read from the game when it is asked.
#include "window/boardaccess.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <array>

#include "session/geometry.h"
#include "session/stages.h"
#include "window/gui.h"

namespace boardaccess {

namespace {

class BoardTable;

class BoardCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    BoardCell(BoardTable& table, int child) : table_(table), child_(child) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return child_ % kSide; }
    int rowIndex() const override { return child_ / kSide; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    BoardTable& table_;
    int child_;
};

class BoardTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    BoardTable(QWidget* board, TForm1& form) : QAccessibleWidget(board, QAccessible::Table), form_(form) {}
    ~BoardTable() override {
        for (QAccessible::Id id : cells_) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }

    TForm1& form() const { return form_; }
    QWidget* board() const { return widget(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return form_.Say("Papan, 11 kali 11", "Board, 11 by 11");
        return QAccessibleWidget::text(t);
    }
    // The cells, then what is shown over the board (the band that says a past position is
    // shown), while it is shown.
    int childCount() const override { return kCells + int(shownOver().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index >= kCells) {
            const QList<QWidget*> over = shownOver();
            return index - kCells < over.size() ? QAccessible::queryAccessibleInterface(over[index - kCells]) : nullptr;
        }
        if (index < 0) return nullptr;
        QAccessible::Id& id = cells_[index];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new BoardCell(const_cast<BoardTable&>(*this), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object()) {
            const int over = int(shownOver().indexOf(qobject_cast<QWidget*>(child->object())));
            return over == -1 ? -1 : kCells + over;
        }
        for (int i = 0; i < kCells; ++i) {
            if (cells_[i] != 0 && QAccessible::accessibleInterface(cells_[i]) == child) return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = board()->mapFromGlobal(QPoint(x, y));
        for (QWidget* over : shownOver()) {
            if (over->geometry().contains(local)) return QAccessible::queryAccessibleInterface(over);
        }
        const int cell = session::pixelToCell(local.x(), local.y(), cellSize());
        return cell == -1 ? nullptr : child(childOf(cell));
    }
    // The keyboard's cursor, while the board has the keyboard.
    QAccessibleInterface* focusChild() const override {
        return board()->hasFocus() ? child(childOf(form_.BoardCursorCell())) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Pixels between neighbouring points, as the board is drawn now.
    int cellSize() const {
        return form_.CellToPixel(otak::cellAt(1, 2)).x() - form_.CellToPixel(otak::cellAt(1, 1)).x();
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= kSide || column < 0 || column >= kSide) return nullptr;
        return child(row * kSide + column);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> picked;
        for (int i = 0; i < kCells; ++i) {
            if (form_.BoardCellPicked(cellOf(i))) picked.append(child(i));
        }
        return picked;
    }
    QString columnDescription(int column) const override {
        return form_.Say("Lorong ", "Column ") + QString::number(column + 1);
    }
    QString rowDescription(int row) const override { return form_.Say("Baris ", "Row ") + QString::number(row + 1); }
    // Whole rows and columns are never picked out, and the player picks nothing here: the
    // game lights what it lights.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kSide; }
    int rowCount() const override { return kSide; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QList<QWidget*> shownOver() const {
        QList<QWidget*> shown;
        for (QWidget* over : board()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (over->isVisibleTo(board())) shown.append(over);
        }
        return shown;
    }

    TForm1& form_;
    // The cells made so far, by child index; 0: not yet asked for.
    mutable std::array<QAccessible::Id, kCells> cells_{};
};

bool BoardCell::isValid() const { return table_.isValid(); }
QWindow* BoardCell::window() const { return table_.window(); }
QAccessibleInterface* BoardCell::parent() const { return const_cast<BoardTable*>(&table_); }
QAccessibleInterface* BoardCell::table() const { return parent(); }

QString BoardCell::text(QAccessible::Text t) const {
    if (t != QAccessible::Name) return QString();
    return table_.form().BoardCellNews(cellOf(child_)) + table_.form().BoardCellName(cellOf(child_));
}

// The square of the point's picture on the screen.
QRect BoardCell::rect() const {
    const int size = table_.cellSize();
    const QPoint centre = table_.form().CellToPixel(cellOf(child_));
    const QPoint topLeft = table_.board()->mapToGlobal(centre - QPoint(size / 2, size / 2));
    return QRect(topLeft, QSize(size, size));
}

QAccessible::State BoardCell::state() const {
    QAccessible::State state;
    state.focusable = true;
    state.selectable = true;
    state.focused = table_.board()->hasFocus() && table_.form().BoardCursorCell() == cellOf(child_);
    state.selected = isSelected();
    return state;
}

bool BoardCell::isSelected() const { return table_.form().BoardCellPicked(cellOf(child_)); }

}  // namespace

QAccessibleInterface* factory(const QString&, QObject* object) {
    auto* board = qobject_cast<plat::PaintBox*>(object);
    if (!board) return nullptr;
    auto* form = qobject_cast<TForm1*>(board->window());
    if (!form || form->BoardDisplay != board) return nullptr;
    return new BoardTable(board, *form);
}

}  // namespace boardaccess

void TForm1::SetUpBoardAccess() {
    // Installing is idempotent: a factory already installed by an earlier window is kept once.
    QAccessible::installFactory(&boardaccess::factory);
    // An interface made for the board before it was the window's (a change told while it was
    // being built) is a plain widget's: dropped, so that the table takes its place.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(BoardDisplay);
    if (iface && !iface->tableInterface()) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

// ---- What the board shows at a point --------------------------------------------------

namespace {

bool partOf(const session::ShownMove& move, int cell) {
    if (!move.shown()) return false;
    if (cell == move.from || cell == move.to) return true;
    for (int k = 0; k < move.capturedCount; ++k) {
        if (move.captured[k] == cell) return true;
    }
    return false;
}

int worthOf(const otak::BoardState& position, int entry) {
    const otak::MoveEntry& move = otak::movesOf(position).entries[entry];
    int worth = 0;
    for (int c = 0; c < move.cellCount; ++c) {
        worth += otak::pieceValue(otak::unmarkedCode(position[otak::cells + move.cells[c]]));
    }
    return worth;
}

// ", captures 1 point", ", captures 1 or 2 points": a capture, or a choice of two.
QString capturesWords(bool melayu, int least, int most) {
    QString words = QString(melayu ? ", makan " : ", captures ") + QString::number(least);
    if (most != least) words += QString(melayu ? " atau " : " or ") + QString::number(most);
    return words + (melayu ? " mata" : most == 1 ? " point" : " points");
}

bool lit(const otak::BoardState& position, int cell) {
    const std::int32_t code = position[otak::cells + cell];
    return otak::unmarkedCode(code) != code;
}

}  // namespace

bool TForm1::BoardCellPicked(int cell) const {
    if (!game.started()) return false;
    return lit(ShownPosition(), cell) || (!ShowingPast() && partOf(game.hint(), cell));
}

QString TForm1::BoardCellName(int cell) const {
    QString text = Say("Lorong ", "Column ") + QString::number(otak::columnOf(cell)) + Say(", baris ", ", row ") +
                   QString::number(otak::rowOf(cell)) + ": ";
    const QPoint point = CellToPixel(cell);
    const QString tip = BoardToolTip(point.x(), point.y()).text;
    if (!tip.isEmpty()) {
        text += tip;
    } else if (cell == otak::kCentreCell) {
        text += Say("tengah papan, tertutup", "the centre, blocked");
    } else {
        text += Say("kosong", "empty");
    }
    if (!game.started()) return text;
    const otak::BoardState& shown = ShownPosition();
    if (lit(shown, cell)) text += Say(", menyala", ", lit");
    if (ShowingPast()) return text;
    const otak::BoardState& position = game.position();
    const otak::MoveList& list = otak::movesOf(position);
    const std::int32_t stage = game.stage();
    // The landing the player's piece or kas is held over: what letting go there would take,
    // the worth of each capture it could be (the mover chooses one when there are two).
    if (game.playerOverLanding()) {
        const int first = game.selectedMove();
        const int landing = session::isKasSelection(stage) ? game.dropCell() : list.entries[first].key;
        if (landing == cell) {
            int least = -1, most = 0;
            for (int k = first; k < first + otak::countAlternatives(position, first); ++k) {
                const int worth = worthOf(position, k);
                least = least == -1 ? worth : std::min(least, worth);
                most = std::max(most, worth);
            }
            text += capturesWords(Melayu(), least, most);
        }
    }
    // Where the player captures by choosing a point (a column of the opening, one of the runs
    // of a choice), what Return or a click there would take: the last entry that holds the
    // point, as the click takes it.
    if ((session::isOpening(stage) || session::isChoice(stage)) && !game.ignoresPlayer()) {
        int chosen = -1;
        for (int i = 0; i < list.entryCount; ++i) {
            const otak::MoveEntry& entry = list.entries[i];
            if (std::find(entry.cells, entry.cells + entry.cellCount, cell) != entry.cells + entry.cellCount)
                chosen = i;
        }
        if (chosen != -1) text += capturesWords(Melayu(), worthOf(position, chosen), worthOf(position, chosen));
    }
    if (partOf(game.lastMove(), cell)) text += Say(", gerak terakhir komputer", ", the computer's last move");
    if (partOf(game.hint(), cell)) text += Say(", petunjuk", ", hint");
    return text;
}

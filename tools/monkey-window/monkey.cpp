#include "tools/monkey-window/monkey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "guidance/penyumbang.h"
#include "session/geometry.h"
#include "session/handoff.h"
#include "session/stages.h"
#include "tools/monkey-window/choices.h"
#include "tools/monkey-window/soundness.h"
#include "window/recordform.h"
#include "window/resultform.h"

namespace monkey {

namespace {

// The keys a person might press, the author's among them, and Ctrl+R for the record window.
const std::array<std::pair<Qt::Key, Qt::KeyboardModifiers>, 23> kKeys{{
    {Qt::Key_Space, Qt::NoModifier},    {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier},
    {Qt::Key_Z, Qt::ControlModifier},   {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},   {Qt::Key_D, Qt::ControlModifier}, {Qt::Key_E, Qt::ControlModifier},
    {Qt::Key_F1, Qt::NoModifier},       {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Up, Qt::NoModifier},       {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Left, Qt::NoModifier},
    {Qt::Key_Right, Qt::NoModifier},    {Qt::Key_Home, Qt::NoModifier},   {Qt::Key_End, Qt::NoModifier},
    {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Z, Qt::NoModifier},      {Qt::Key_1, Qt::NoModifier},
    {Qt::Key_H, Qt::NoModifier},        {Qt::Key_R, Qt::ControlModifier},
}};

// The way into author mode on the credits window: its left and right hot spots in this order.
constexpr int kAuthorSequence[] = {1, 2, 2, 1, 2, 1};

// The strongest opponent takes four seconds; a choice that takes this long never comes.
constexpr int kLongestThinkingMs = 30000;

// Of a thousand acts, the interruption sequences begun: more where a piece, the kas or a
// capture can be held, stages that the monkey's new games and undos keep short.
constexpr int kInterruptions = 40;
constexpr int kInterruptionsOfAHold = 150;

// The events printed before a finding.
constexpr int kEventsBeforeAFinding = 30;

}  // namespace

Monkey::Monkey(TForm1& form, Pulse& pulse, plat::MenuItem* own, unsigned seed)
    : form_(form),
      alive_(&form),
      probe_(form),
      pulse_(pulse),
      own_(own),
      demo_(own == form.DemoGame),
      rng_(seed),
      interruption_(form, hands_, rng_, !demo_) {
    // No gesture chooses Quit or another game's item, not even one meant for the board that
    // lands on an open menu.
    hands_.setForbidden(forbiddenChoices(form, own));
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void Monkey::start() {
    lastMoves_ = probe_.game.record().moveCount;
    lastStage_ = probe_.game.started() ? probe_.game.stage() : 0;
    journal_.start();
    timer_.start(0);
}

std::string Monkey::stop(bool holdFirst) {
    timer_.stop();
    if (!alive_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return "";
    if (holdFirst && !hands_.holding()) return nameOf(interruption_.holdNow(interruption_.holdable()));
    return hands_.holding() ? "the button held" : "";
}

void Monkey::report(const std::string& finding) {
    ++counts_.findings;
    std::printf("monkey: FAULT at %.3f s: %s; the last events:\n", journal_.now(), finding.c_str());
    for (const std::string& line : journal_.before(journal_.now(), kEventsBeforeAFinding))
        std::printf("monkey:   %s\n", line.c_str());
    std::fflush(stdout);
}

void Monkey::tick() {
    // The next one first: an event of this one may bring up a box whose own event loop runs
    // until the box is answered, and the monkey goes on inside it.
    timer_.start(5 + below(40));
    // Deeper than a box inside the act that brought it up, only the box is answered.
    if (depth_ >= 6 || (depth_ >= 3 && !QApplication::activeModalWidget())) return;
    if (!alive_ || stalling_) return;
    watch();
    ++depth_;
    pulse_.beginOwnEvent();
    act();
    pulse_.endOwnEvent();
    --depth_;
    // QTest lets the events that its event brought about be handled before it returns: the
    // run's end among them, which closes the window and may delete it.
    if (alive_) observe();
}

void Monkey::watch() {
    const std::string fatal = fatalBox();
    if (!fatal.empty() && !fatalReported_) {
        fatalReported_ = true;
        report("the fatal box is up: " + fatal);
    }
    if (wasThinking_ && !thinkingReported_ && thinkingFor_.elapsed() > kLongestThinkingMs) {
        thinkingReported_ = true;
        report("the computer has been thinking for " + std::to_string(thinkingFor_.elapsed() / 1000) +
               " s, and its move never comes");
    }
    if (!checkDue_ || hands_.holding() || drag_.active || interruption_.active() || !atRest(form_)) return;
    checkDue_ = false;
    ++counts_.checks;
    const std::string fault = unsoundness(form_);
    if (!fault.empty()) report("after " + lastInterruption_ + ": " + fault);
}

void Monkey::observe() {
    if (!probe_.game.started()) return;
    const bool thinking = probe_.game.computerThinking();
    if (thinking && !wasThinking_) {
        ++counts_.choices;
        thinkingFor_.start();
        thinkingReported_ = false;
    }
    if (!thinking && wasThinking_)
        counts_.longestThinkingMs = std::max(counts_.longestThinkingMs, double(thinkingFor_.elapsed()));
    wasThinking_ = thinking;
    const int moves = probe_.game.record().moveCount;
    if (moves > lastMoves_) counts_.moves += moves - lastMoves_;
    lastMoves_ = moves;
    const std::int32_t stage = probe_.game.stage();
    if (stage == otak::Scored && lastStage_ != otak::Scored) ++counts_.games;
    lastStage_ = stage;
}

void Monkey::act() {
    if (stallMs_ > 0 && journal_.now() >= stallAt_) {
        // The planted stall: a step that waits, with the monkey's own steps held meanwhile.
        hands_.note("the planted stall: waiting " + std::to_string(stallMs_) + " ms");
        const int ms = std::exchange(stallMs_, 0);
        stalling_ = true;
        QTest::qWait(ms);
        stalling_ = false;
        return;
    }
    if (interruption_.active()) {
        interruption_.step();
        if (!interruption_.active() && alive_) {
            if (!interruption_.finding().empty()) report(interruption_.finding());
            lastInterruption_ = interruption_.description();
            checkDue_ = true;
        }
        return;
    }
    if (drag_.active) {
        continueDrag();
        return;
    }
    if (QWidget* box = QApplication::activeModalWidget()) {
        actOnBox(box);
        return;
    }
    box_ = nullptr;
    // The demo held by Pause Demo from its menu is let go again after a while with its key, so
    // that the demo's run goes on playing.
    if (probe_.game.demoPaused() && !QApplication::activePopupWidget() && chance(0.01)) {
        ++counts_.keys;
        ++counts_.demoLetGo;
        hands_.key(&form_, Qt::Key_P);
        return;
    }
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        actOnMenu(menu);
        return;
    }
    // The result summary and the record window, modeless, are answered and used now and then;
    // meanwhile the main window goes on taking the monkey's events.
    if (form_.resultWindow() && form_.resultWindow()->isVisible() && chance(0.2)) {
        actOnSummary();
        return;
    }
    if (form_.recordWindow() && form_.recordWindow()->isVisible() && chance(0.05)) {
        actOnRecord();
        return;
    }
    // Against an opponent, many gestures aim at the human's moves so that games go on. The
    // demo ignores the board; a pattern, an option or a button (clicked, or pressed with the
    // keyboard's focus on it) starts its game again, and a game takes it minutes: the monkey
    // leaves those alone there, so that the demo gets to the end of its games.
    if (below(1000) < (interruption_.allowedHold() == Hold::Nothing ? kInterruptions : kInterruptionsOfAHold)) {
        interrupt();
        return;
    }
    const int roll = below(1000);
    if (demo_) {
        if (roll < 400)
            boardClick();
        else if (roll < 480)
            beginDrag(boardPoint(), boardPoint());
        else if (roll < 700)
            pointerMove();
        else if (roll < 990)
            key(&form_);
        else
            openMenu();
        return;
    }
    if (roll < 400)
        legalGesture();
    else if (roll < 550)
        boardClick();
    else if (roll < 610)
        beginDrag(boardPoint(), boardPoint());
    else if (roll < 700)
        pointerMove();
    else if (roll < 850)
        key(&form_);
    else if (roll < 930)
        controlClick();
    else
        openMenu();
}

void Monkey::interrupt() {
    const Hold hold = interruption_.holdable();
    ++counts_.interruptions;
    ++counts_.interruptionsByHold[int(hold)];
    interruption_.begin(hold, kTakers[below(int(std::size(kTakers)))]);
    interruption_.step();
}

void Monkey::actOnSummary() {
    TKeputusanForm* summary = form_.resultWindow();
    ++counts_.summaries;
    const int way = below(5);
    if (way == 3) {
        ++counts_.keys;
        hands_.key(summary, chance(0.5) ? Qt::Key_Escape : Qt::Key_Return);
        return;
    }
    if (way == 4) {
        hands_.note("the summary closed by its window's close button");
        summary->windowHandle()->close();
        return;
    }
    // Play Again keeps the run's opponent; Review opens the record window and reviews the game.
    QAbstractButton* button = way == 0   ? static_cast<QAbstractButton*>(summary->playAgainButton)
                              : way == 1 ? static_cast<QAbstractButton*>(summary->reviewButton)
                                         : static_cast<QAbstractButton*>(summary->closeButton);
    if (way == 1) ++counts_.reviews;
    ++counts_.controlClicks;
    hands_.click(button, button->rect().center());
}

void Monkey::actOnRecord() {
    TRekodForm* record = form_.recordWindow();
    if (chance(0.3)) {
        hands_.note("the record window closed by its window's close button");
        record->windowHandle()->close();
        return;
    }
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : record->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
    }
    if (buttons.empty()) return;
    QAbstractButton* button = buttons[below(int(buttons.size()))];
    if (button == record->reviewButton) ++counts_.reviews;
    ++counts_.controlClicks;
    hands_.click(button, button->rect().center());
}

QPoint Monkey::boardPoint() {
    const int side = form_.BoardDisplay->width();
    const int cell = probe_.inGame.cellSize > 0 ? probe_.inGame.cellSize : session::kLargeCellSize;
    // Mostly near a point of the board, where pieces are; now and then anywhere on it.
    if (chance(0.8)) {
        const QPoint p(cell * below(13) + below(25) - 12, cell * below(13) + below(25) - 12);
        return QPoint(std::clamp(p.x(), 0, side - 1), std::clamp(p.y(), 0, side - 1));
    }
    return QPoint(below(side), below(side));
}

void Monkey::boardClick() {
    ++counts_.boardClicks;
    hands_.click(form_.BoardDisplay, boardPoint());
}

void Monkey::legalGesture() {
    const otak::BoardState& position = probe_.game.position();
    const bool computersTurn = probe_.game.computerThinking() || probe_.inGame.animPhase != 0;
    if (!probe_.game.started() || computersTurn || otak::movesOf(position).entryCount == 0) {
        boardClick();
        return;
    }
    const otak::MoveList& list = otak::movesOf(position);
    const otak::MoveEntry& entry = list.entries[below(list.entryCount)];
    const std::int32_t stage = position[otak::stage];
    const QPoint aim(below(11) - 5, below(11) - 5);
    if (session::isChoice(stage)) {
        ++counts_.boardClicks;
        hands_.click(form_.BoardDisplay,
                     form_.CellToPixel(entry.cells[below(std::max(1, int(entry.cellCount)))]) + aim);
        return;
    }
    if (!session::startsAMove(stage)) {
        boardClick();
        return;
    }
    const session::MovePath path = session::movePath(position, entry);
    if (session::isOpening(stage)) {
        ++counts_.boardClicks;
        hands_.click(form_.BoardDisplay, form_.CellToPixel(path.start) + aim);
        return;
    }
    beginDrag(form_.CellToPixel(path.start) + aim, form_.CellToPixel(path.target) + aim);
}

void Monkey::beginDrag(QPoint from, QPoint to) {
    ++counts_.drags;
    drag_ = Drag{true, from, to, 0, 1 + below(6)};
    drag_.stepsLeft = drag_.steps;
    hands_.press(form_.BoardDisplay, from);
}

void Monkey::continueDrag() {
    if (drag_.stepsLeft > 0) {
        const int done = drag_.steps - --drag_.stepsLeft;
        hands_.move(form_.BoardDisplay, drag_.from + (drag_.to - drag_.from) * done / drag_.steps);
        return;
    }
    drag_.active = false;
    hands_.release(form_.BoardDisplay, drag_.to);
}

void Monkey::pointerMove() {
    ++counts_.pointerMoves;
    hands_.move(&form_, QPoint(below(form_.width()), below(form_.height())));
}

void Monkey::key(QWidget* target) {
    if (!target) return;
    // F1 brings up the about box, which holds the game until it is answered: now and then.
    // In the demo, none of the keys that move the focus to a control or press it.
    // (A letter typed into the pattern list picks a pattern.)
    // Nor Ctrl+N, whose new game would end the demo.
    auto pressesControls = [](const std::pair<Qt::Key, Qt::KeyboardModifiers>& k) {
        return k.first != Qt::Key_Escape && k.first != Qt::Key_F1 && !(k.second & Qt::ControlModifier);
    };
    auto endsTheDemo = [](const std::pair<Qt::Key, Qt::KeyboardModifiers>& k) {
        return k.first == Qt::Key_N && k.second & Qt::ControlModifier;
    };
    int pick = below(int(kKeys.size()));
    while ((kKeys[pick].first == Qt::Key_F1 && !chance(0.25)) ||
           (demo_ && ((target->window() == &form_ && pressesControls(kKeys[pick])) || endsTheDemo(kKeys[pick]))))
        pick = below(int(kKeys.size()));
    const auto& [key, modifiers] = kKeys[pick];
    ++counts_.keys;
    hands_.key(target, key, modifiers);
}

void Monkey::controlClick() {
    std::vector<QWidget*> controls;
    for (QWidget* w : std::initializer_list<QWidget*>{
             form_.sintakButton, form_.mainLagiButton, form_.computerPlayButton, form_.RimbulEmas, form_.RimbulAsli,
             form_.mainSorongButton, form_.mainLompatButton, form_.corakListBox->viewport(), form_.patternIcon}) {
        if (w && w->isVisible() && w->isEnabled()) controls.push_back(w);
    }
    if (controls.empty()) {
        boardClick();
        return;
    }
    QWidget* control = controls[below(int(controls.size()))];
    ++counts_.controlClicks;
    hands_.click(control, QPoint(below(std::max(1, control->width())), below(std::max(1, control->height()))));
}

void Monkey::openMenu() {
    QMenuBar* bar = form_.menuBar();
    const QList<QAction*> titles = bar->actions();
    if (titles.isEmpty()) return;
    QAction* title = titles[below(int(titles.size()))];
    ++counts_.menusOpened;
    hands_.click(bar, bar->actionGeometry(title).center(), title->text());
}

void Monkey::actOnMenu(QMenu* menu) {
    if (chance(0.08)) {
        key(menu);
        return;
    }
    // Of the New Game items only the monkey's own opponent, so that the run stays with it;
    // none in the demo, which that item would start again; neither two players, which leave
    // the opponent out, nor Quit: the run ends the game itself, at its end (choices.h).
    const std::function<bool(const QAction*)> forbidden = forbiddenChoices(form_, own_);
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
        if (forbidden(action)) continue;
        items.push_back(action);
    }
    if (items.empty()) {
        key(menu);  // Escape, arrows or whatever: the menu goes or stays
        return;
    }
    QAction* chosen = items[below(int(items.size()))];
    const QRect place = menu->actionGeometry(chosen);
    if (!menu->rect().contains(place.center())) {
        key(menu);
        return;
    }
    if (!chosen->menu()) ++counts_.menuChoices;
    hands_.click(menu, place.center(), chosen->text());
}

void Monkey::actOnBox(QWidget* box) {
    if (box != box_) {
        box_ = box;
        ++counts_.boxes;
        boxUp_.start();
        boxPatienceMs_ = below(2500);
    }
    if (boxUp_.elapsed() < boxPatienceMs_) {
        // Meanwhile the window under the box is clicked and typed at, as an impatient person does.
        if (chance(0.3)) {
            if (chance(0.5))
                boardClick();
            else
                key(&form_);
        }
        return;
    }
    // The question before a game is lost, answered both ways: on without saving, or Cancel
    // (never Save, whose file dialog would keep games in the person's own folders).
    if (box->objectName() == "question") {
        ++counts_.questions;
        if (chance(0.5)) {
            if (auto* button = box->findChild<QAbstractButton*>("goOnButton")) {
                ++counts_.questionsGoneOn;
                ++counts_.controlClicks;
                hands_.click(button, button->rect().center());
                return;
            }
        }
        auto* cancel = box->findChild<QAbstractButton*>("cancelButton");
        if (cancel && chance(0.5)) {
            ++counts_.controlClicks;
            hands_.click(cancel, cancel->rect().center());
        } else {
            ++counts_.keys;
            hands_.key(box, Qt::Key_Escape);
        }
        return;
    }
    if (auto* credits = qobject_cast<TPenyumbangForm*>(box)) {
        if (chance(0.4)) {
            for (const int spot : kAuthorSequence) {
                plat::PaintBox* hotSpot = spot == 1 ? credits->PaintBox1 : credits->PaintBox2;
                hands_.click(hotSpot, QPoint(hotSpot->width() / 2, hotSpot->height() / 2));
                if (!alive_) return;
            }
            if (!probe_.game.computerReplies()) ++counts_.authorEntries;
        }
    }
    if (chance(0.5)) {
        static constexpr Qt::Key kAnswers[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
        ++counts_.keys;
        hands_.key(box, kAnswers[below(3)]);
        return;
    }
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->isVisible()) buttons.push_back(button);
    }
    if (buttons.empty()) {
        hands_.key(box, Qt::Key_Escape);
        return;
    }
    QAbstractButton* button = buttons[below(int(buttons.size()))];
    ++counts_.controlClicks;
    hands_.click(button, button->rect().center());
}

}  // namespace monkey

// The platform layer: modal results, menu items that tick only when told, help requests
// from an open menu, the paced idle hook, list box clicks, paint boxes, message boxes that show
// plain text, and the fatal stop.
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

#include "otak.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/listbox.h"
#include "platform/menu.h"
#include "platform/paintbox.h"
#include "tests/window/shown_box.h"

namespace {

// Runs the event loop as the application does, blocking while there is nothing to do.
void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---- Modal results ------------------------------------------------------------------

struct ModalCase {
    // Chooses the action in the test body and also becomes the test's name suffix, so it must be
    // unique and hold only letters, digits or underscores.
    const char* how;
    int expected;
};

class ModalResults : public ::testing::TestWithParam<ModalCase> {};

TEST_P(ModalResults, ExecReturnsTheButtonsResultAndAnythingElseForOtherWaysOfClosing) {
    QDialog form;
    auto* yes = new plat::Button("Yes", &form);
    yes->setModalResult(plat::mrYes);
    auto* no = new plat::Button("No", &form);
    no->setModalResult(plat::mrNo);
    no->move(0, 30);
    auto* ok = new plat::Button("OK", &form);
    ok->setModalResult(plat::mrOk);
    ok->move(0, 60);
    int clicks = 0;
    // Only this button has a handler, which shows that the handler and the modal result both take
    // effect on one click.
    yes->onClick = [&](QObject* sender) {
        EXPECT_EQ(sender, yes);
        ++clicks;
    };

    const std::string how = GetParam().how;
    // exec() blocks until the dialog closes, so the action is queued beforehand and runs inside
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        if (how == "yes") QTest::mouseClick(yes, Qt::LeftButton);
        if (how == "no") QTest::mouseClick(no, Qt::LeftButton);
        if (how == "ok") QTest::mouseClick(ok, Qt::LeftButton);
        if (how == "escape") QTest::keyClick(&form, Qt::Key_Escape);
        if (how == "close") form.close();
    });
    const int result = form.exec();
    EXPECT_EQ(result, GetParam().expected);
    EXPECT_EQ(clicks, how == "yes" ? 1 : 0);
    if (how == "escape" || how == "close") {
        EXPECT_NE(result, plat::mrYes);
        EXPECT_NE(result, plat::mrNo);
        EXPECT_NE(result, plat::mrOk);
    }
}

// The buttons' results are written as plain numbers, which pins the values of the constants too: a
// button given mrYes must make exec() return 6.
INSTANTIATE_TEST_SUITE_P(Platform, ModalResults,
                         ::testing::Values(ModalCase{"yes", 6}, ModalCase{"no", 7}, ModalCase{"ok", 1},
                                           ModalCase{"escape", plat::mrNone}, ModalCase{"close", plat::mrNone}),
                         [](const ::testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.how); });

// ---- Menu items ---------------------------------------------------------------------

TEST(MenuItems, TriggeringRunsTheHandlerWithTheItemAndTicksNothingByItself) {
    plat::MenuItem top("Top");
    auto* toggle = new plat::MenuItem("Toggle");
    top.add(toggle);
    toggle->setChecked(false);
    QObject* seen = nullptr;
    int calls = 0;
    toggle->onClick = [&](QObject* sender) {
        seen = sender;
        ++calls;
        // A checkable QAction flips its own tick before it emits triggered. Unless the item undoes
        // that before calling the handler, the two disagree here.
        EXPECT_EQ(toggle->action()->isChecked(), toggle->checked()) << "the tick must wait for the handler";
        toggle->setChecked(!toggle->checked());
    };
    toggle->action()->trigger();
    EXPECT_EQ(seen, toggle);
    EXPECT_TRUE(toggle->checked());
    EXPECT_TRUE(toggle->action()->isChecked());
    toggle->action()->trigger();  // a handler that inverts the tick: two clicks, no tick
    EXPECT_FALSE(toggle->checked());
    EXPECT_FALSE(toggle->action()->isChecked());
    // The program's own click() runs the handler as well, which makes the third call.
    toggle->click();
    EXPECT_EQ(calls, 3);
}

TEST(MenuItems, TickingARadioItemClearsOnlyItsOwnGroup) {
    plat::MenuItem top("Top");
    plat::MenuItem* items[4];
    for (int i = 0; i < 4; ++i) {
        items[i] = new plat::MenuItem(QString::number(i));
        // Items 0 to 2 form group 1 and item 3 stands alone in group 2.
        items[i]->setRadioItem(true, i < 3 ? 1 : 2);
        top.add(items[i]);
    }
    // Ticking 0, then 3, then 1 must leave 1 and 3: item 1 clears item 0 of its own group and does
    // not touch item 3.
    items[0]->setChecked(true);
    items[3]->setChecked(true);
    items[1]->setChecked(true);
    EXPECT_FALSE(items[0]->checked());
    EXPECT_TRUE(items[1]->checked());
    EXPECT_FALSE(items[2]->checked());
    EXPECT_TRUE(items[3]->checked()) << "another group is left alone";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->action()->isChecked(), items[i]->checked()) << i;

    // A user's click on an unticked radio item leaves the ticks to its handler.
    items[2]->onClick = [](QObject*) {};
    items[2]->action()->trigger();
    EXPECT_TRUE(items[1]->action()->isChecked());
    EXPECT_FALSE(items[2]->action()->isChecked());
}

TEST(MenuItems, F1InAnOpenMenuIsAHelpRequestWithTheMenusContext) {
    QMainWindow window;
    plat::MainMenu menu(window.menuBar());
    auto* top = new plat::MenuItem("Top", &window);
    auto* sub = new plat::MenuItem("Sub", &window);
    auto* leaf = new plat::MenuItem("Leaf", &window);
    top->add(sub);
    sub->add(leaf);
    // Only the top item has a context. F1 is pressed in the submenu, whose item has none, so the
    // search has to climb one level to find 1, which arrives as the text "1".
    top->setHelpContext(1);
    menu.add(top);
    window.show();

    int requests = 0;
    plat::HelpCommand kind{};
    QString data;
    plat::Application::instance().setOnHelp([&](plat::HelpCommand command, const QString& d, bool& callHelp) {
        ++requests;
        kind = command;
        data = d;
        callHelp = false;
        return false;
    });
    // F1 in the submenu: the context is the nearest one up the tree.
    sub->menu()->popup(QPoint(10, 10));
    QTest::keyClick(sub->menu(), Qt::Key_F1);
    // The application object outlives the test and the hook refers to local variables, so it must
    // be removed before they go.
    plat::Application::instance().setOnHelp(nullptr);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(kind, plat::HelpCommand::Context);
    EXPECT_EQ(data, "1");
    EXPECT_FALSE(sub->menu()->isVisible()) << "the menu closes before the help window shows";
}

// ---- Idle hook ----------------------------------------------------------------------

TEST(IdleHook, NotDoneIsCalledAgainPacedToTheFrameWithoutEvents) {
    plat::Application& application = plat::Application::instance();
    int calls = 0;
    application.setOnIdle([&](QObject* sender, bool& done) {
        EXPECT_EQ(sender, nullptr);
        ++calls;
        // Asks for another call although no event has come.
        done = false;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    runEventLoop(200);
    // Measured and not taken as 200, since the loop can run longer on a busy machine. The limit
    // below grows with it: at a frame period of 20 ms, 200 ms allow 10 + 2 = 12 calls.
    const qint64 ms = elapsed.elapsed();
    application.setOnIdle(nullptr);
    EXPECT_GE(calls, 3) << "a hook that is not done keeps being called";
    // Paced: never more than one call per frame (plus the first).
    EXPECT_LE(calls, ms / application.framePeriod() + 2) << calls << " calls in " << ms << " ms";
}

TEST(IdleHook, DoneWaitsForTheNextEvent) {
    plat::Application& application = plat::Application::instance();
    int calls = 0;
    // The hook leaves done as it was handed in, so the test also relies on it starting out true.
    application.setOnIdle([&](QObject*, bool&) { ++calls; });
    // Lets the events left over from before run out, so that the second run starts from a quiet
    // queue.
    runEventLoop(50);
    const int settled = calls;
    runEventLoop(150);  // no events arrive but the loop's own timer
    application.setOnIdle(nullptr);
    EXPECT_GE(settled, 1);
    // The few calls allowed cover the wake-ups of the loop itself. A hook called once per frame
    // for 150 ms would go well past them.
    EXPECT_LE(calls - settled, 3) << "a hook that is done is not called again until an event comes";
}

// ---- List box -----------------------------------------------------------------------

class ListBoxClicks : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(120, 120);
        for (int i = 0; i < 5; ++i) list.addItem(QString("item %1").arg(i));
        // Records the selection as the handler sees it, so the list must have moved its selection
        // before it calls onClick.
        list.onClick = [this](QObject* sender) {
            EXPECT_EQ(sender, &list);
            clicks.push_back(list.itemIndex());
        };
        list.show();
    }
    // An item view takes its mouse events on the viewport, and visualItemRect() is in the
    // viewport's coordinates. The row must be in view: five rows of 13 pixels need 65 of the 120.
    void clickRow(int row) {
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, r.center());
    }
    plat::ListBox list{nullptr};
    std::vector<int> clicks;
};

TEST_F(ListBoxClicks, EveryUserClickIsOneClickAndProgramSelectionsAreNone) {
    EXPECT_EQ(list.itemIndex(), -1);
    clickRow(2);
    clickRow(2);  // the selected item again: still a click
    clickRow(4);
    // A selection made by the program must not reach onClick, so clicks still holds three entries
    // below.
    list.setItemIndex(1);
    EXPECT_EQ(list.itemIndex(), 1);
    EXPECT_EQ(clicks, (std::vector<int>{2, 2, 4}));
    // The key moves the selection from item 1, set by the program, to item 2. That counts as a
    // user's click and adds the last 2.
    QTest::keyClick(list.viewport(), Qt::Key_Down);
    EXPECT_EQ(clicks, (std::vector<int>{2, 2, 4, 2}));
}

TEST_F(ListBoxClicks, ItemsTakeTheGivenHeight) {
    // The distance between the tops of two neighbours is the row height, wherever the first row
    // starts.
    EXPECT_EQ(list.visualItemRect(list.item(1)).top() - list.visualItemRect(list.item(0)).top(), 13);
}

// ---- Paint box ----------------------------------------------------------------------

TEST(PaintBoxes, AFlushedSurfaceIsShownWithoutRunningThePaintHandlerAgain) {
    plat::PaintBox box(nullptr);
    box.resize(20, 20);
    box.resizeSurface();
    int paints = 0;
    box.onPaint = [&](QObject* sender) {
        EXPECT_EQ(sender, &box);
        ++paints;
        box.canvas().painter().fillRect(0, 0, 20, 20, Qt::red);
    };
    // grab() makes the widget paint itself, which runs the handler once and fills the surface with
    // red.
    EXPECT_EQ(box.grab().toImage().pixel(5, 5), QColor(Qt::red).rgb()) << "the window system's paint runs the handler";
    EXPECT_EQ(paints, 1);

    // Drawn outside the handler. After flush() the next paint must show this surface as it is; if
    // the handler ran again, the pixel would be red and the count 2.
    box.canvas().painter().fillRect(0, 0, 20, 20, Qt::blue);
    box.flush();
    EXPECT_EQ(box.grab().toImage().pixel(5, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(paints, 1);
}

TEST(PaintBoxes, LeftPressAndReleaseIsAClickOtherButtonsAreNot) {
    plat::PaintBox box(nullptr);
    box.resize(40, 40);
    std::vector<std::string> events;
    box.onMouseDown = [&](QObject*, Qt::MouseButton b, int x, int y) {
        events.push_back("down " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    box.onMouseUp = [&](QObject*, Qt::MouseButton b, int, int) { events.push_back("up " + std::to_string(int(b))); };
    box.onClick = [&](QObject*) { events.push_back("click"); };
    box.show();
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(7, 9));
    // Qt's left button has the value 1 and the right one 2. The click comes after the release, and
    // the right button gives its press and release but no click.
    EXPECT_EQ(events, (std::vector<std::string>{"down 1 7,9", "up 1", "click", "down 2 7,9", "up 2"}));
}

TEST(Canvases, StrokesAndPixelsOnOnePictureKeepTheirOrder) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::Canvas canvas(&image);
    canvas.painter().fillRect(0, 0, 10, 10, Qt::black);
    // A direct pixel write between two painter strokes. If the black fill landed after it, pixel
    // (3, 3) would be black.
    canvas.pixels()->setPixel(3, 3, qRgb(1, 2, 3));
    canvas.painter().fillRect(5, 5, 5, 5, Qt::green);
    // Ends the drawing before the picture is read. The green fill starts at (5, 5), so each of the
    // three pixels checked shows a different step.
    canvas.finish();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(7, 7), QColor(Qt::green).rgb());
}

// ---- Message boxes ------------------------------------------------------------------

TEST(MessageBoxes, ShowTheirTextAsPlainTextWhateverMarkupItHolds) {
    // With no hook set, the real box opens, and its text can be read from the screen.
    plat::setBoxHook(nullptr);
    // Qt's labels guess by default whether a text is rich text. The second one would then show as
    // "bold & link", with its tags gone.
    const QString texts[] = {
        "Cannot load the picture \"/home/a/<h1>big<h1>.bmp\": no such file",
        "<b>bold</b> &amp; <a href=\"x\">link</a>",
        "<!DOCTYPE html><p>paragraph",
        "File not found\n/usr/bin/reader <i>/opt/rimbul/HowToPlay2.pdf",
    };
    for (const QString& text : texts) {
        for (auto show : {&plat::showMessage, &plat::showErrorBox}) {
            QString shown;
            // The show call blocks until the box closes, so reading and closing are queued first
            // and run in the box's own event loop. shown starts empty each time, so a box that was
            // not read fails the comparison.
            QTimer::singleShot(0, [&shown] {
                shown = windowtest::shownBoxText();
                windowtest::closeShownBox();
            });
            show(text);
            EXPECT_EQ(shown.toStdString(), text.toStdString());
        }
    }
}

// ---- The fatal stop -----------------------------------------------------------------

TEST(FatalErrorDeathTest, BeepsShowsTheMessageAndEndsWithAFailureStatus) {
    // The statement runs in a child process, so neither its exit nor its hook touches the other
    // tests. The parent checks exit status 3 and looks for the message in the child's error
    // output.
    ASSERT_EXIT(
        {
            plat::setBoxHook([](plat::BoxKind kind, const QString& text) {
                // Standard error is what the death test matches, so the hook writes the kind and
                // text of the box there and opens no window.
                std::fprintf(stderr, "%s box: %s\n", kind == plat::BoxKind::Error ? "error" : "message",
                             qPrintable(text));
            });
            otak::FatalError("No such stage:42");
        },
        ::testing::ExitedWithCode(3), "error box: I am dead! No such stage:42");
}

TEST(FatalErrorDeathTest, FromTheComputersThreadTheWindowsThreadShowsTheMessage) {
    // The main thread has to keep processing events, since the worker's message is shown on that
    // thread. The expected text is a regular expression, hence the escaped question mark.
    ASSERT_EXIT(
        {
            plat::setBoxHook([](plat::BoxKind kind, const QString& text) {
                // The application object belongs to the window's thread, so comparing with its
                // thread tells where the hook runs. This needs an application object to exist
                // already.
                const bool windowsThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                std::fprintf(stderr, "%s box on the %s thread: %s\n",
                             kind == plat::BoxKind::Error ? "error" : "message", windowsThread ? "window's" : "other",
                             qPrintable(text));
            });
            std::thread worker([] { otak::FatalError("Have I been running too long?"); });
            worker.detach();
            for (;;) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        },
        ::testing::ExitedWithCode(3), "error box on the window's thread: I am dead! Have I been running too long\\?");
}

}  // namespace

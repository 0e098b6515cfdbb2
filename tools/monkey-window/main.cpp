// rimbul-monkey: the real game window under the monkey, for tools/monkey.
//   rimbul-monkey --persona cakoi|ambuyat|belacan|cincaluk|demo [--seconds N] [--seed N]
//                 [--end close|sigterm] [--floor N] [--plant-stall MS]
// Starts the game as the program does (the language question answered at random), chooses
// the opponent or the demo, throws random events at the window for the given time while a
// thread times how long the window takes to answer, then, with the button held on a piece
// where there is one, asks the game to end: by the window manager's close request sent
// through the X server (whose question, with a game under way, is answered "Don't Save", as a
// person ending the run would answer it), or by SIGTERM. Prints "monkey: ..." lines with the figures: among
// them the events a second, over the run and over its slowest ten seconds, which must not
// fall under the floor (--floor, events a second). --plant-stall makes one step of the
// monkey wait that long halfway through, to show that the floor catches it.
// Status 0 when the game ended as asked and the monkey found nothing, 4 when the game did
// not end, 5 when the monkey found a fault (the rate under the floor, the window gone before
// the run's end, an unsound game or a fatal box); 3 is the fatal box's own.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "window/endrequests.h"
#include "guidance/flash.h"
#include "window/gui.h"
#include "tools/monkey-window/monkey.h"
#include "otak.h"
#include "guidance/penyumbang.h"
#include "platform/application.h"
#include "platform/identity.h"
#include "platform/system.h"
#include "tools/monkey-window/pulse.h"
#include "guidance/teacher.h"

namespace {

// A sanitizer's report ends the process from inside the game, before the monkey can print
// anything: its hooks tell the events that led up to the report.
const monkey::Monkey* reportingMonkey = nullptr;

void tellEventsBeforeTheReport() {
    if (!reportingMonkey) return;
    const monkey::Journal& journal = reportingMonkey->journal();
    for (const std::string& line : journal.before(journal.now(), 40))
        std::fprintf(stderr, "monkey: before the report: %s\n", line.c_str());
}

}  // namespace

// UndefinedBehaviorSanitizer calls this hook as a report begins, and may end the process
// without the death callback when it is done.
extern "C" void __ubsan_on_report() { tellEventsBeforeTheReport(); }

namespace {

const char* const kUsage =
    "usage: rimbul-monkey --persona cakoi|ambuyat|belacan|cincaluk|demo [--seconds N] [--seed N]\n"
    "                     [--end close|sigterm] [--floor N] [--plant-stall MS]\n";

constexpr int kHangLimitMs = 10000;     // a window silent this long hangs
constexpr int kEndLimitMs = 20000;      // the game must have ended this long after the request
constexpr double kStretchSeconds = 10;  // the rate's floor holds over every stretch this long
constexpr int kEventsBeforeAStall = 30;

struct Options {
    std::string persona;
    long seconds = 150;
    long seed = 1;
    std::string end = "close";
    long floor = 5;  // events a second
    long plantStallMs = 0;
};

bool wholeNumber(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high) return false;
    out = value;
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string option = argv[k];
        if (k + 1 >= argc) return false;
        const char* value = argv[++k];
        if (option == "--persona") {
            options.persona = value;
        } else if (option == "--seconds") {
            if (!wholeNumber(value, 1, 86400, options.seconds)) return false;
        } else if (option == "--seed") {
            if (!wholeNumber(value, 0, 2147483647, options.seed)) return false;
        } else if (option == "--floor") {
            if (!wholeNumber(value, 0, 100000, options.floor)) return false;
        } else if (option == "--plant-stall") {
            if (!wholeNumber(value, 1, 3600000, options.plantStallMs)) return false;
        } else if (option == "--end") {
            options.end = value;
            if (options.end != "close" && options.end != "sigterm") return false;
        } else {
            return false;
        }
    }
    return !options.persona.empty();
}

// The program's folder for the run: the themes beside this program, and one theme more whose
// board picture is damaged, so that choosing it (and the demo reaching it) brings up the
// error box.
bool prepareFolder(const QString& folder) {
    const QDir source(plat::programFolder() + "/Themes");
    const QString themes = folder + "/Themes";
    if (!QDir().mkpath(themes)) return false;
    QString sheet;
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!QFile::copy(source.filePath(name), themes + "/" + name)) return false;
        if (sheet.isEmpty() && name.endsWith(".bmp", Qt::CaseInsensitive)) sheet = name;
    }
    QFile damaged(themes + "/0_damaged_board.bmp");
    if (!damaged.open(QIODevice::WriteOnly) || damaged.write("BM this is not a bitmap") < 0) return false;
    damaged.close();
    // Named to come first after the built-in theme: the demo reaches it after its first game.
    QFile theme(themes + "/0_damaged.rbp");
    if (!theme.open(QIODevice::WriteOnly)) return false;
    theme.write(
        ("Rosak\nDamaged\n" + (sheet.isEmpty() ? QString("0_damaged_board.bmp") : sheet) + "\n0_damaged_board.bmp\n")
            .toUtf8());
    return true;
}

// The window manager's close request for the window, sent through the X server.
bool sendCloseRequest(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->windowHandle()) return false;
    xcb_connection_t* connection = x11->connection();
    auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->windowHandle()->winId());
    request.type = atom("WM_PROTOCOLS");
    request.data.data32[0] = atom("WM_DELETE_WINDOW");
    request.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, request.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    QApplication application(argc, argv);
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        std::fputs("rimbul-monkey: needs an X display (run it under Xvfb, as tools/monkey does)\n", stderr);
        return 2;
    }
    plat::setDesktopIdentity();
    otak::SearchOptions search;
    search.threads = otak::helpfulSearchThreads();
    setvbuf(stdout, nullptr, _IOLBF, 0);

    QTemporaryDir folder;
    if (!folder.isValid() || !prepareFolder(folder.path())) {
        std::fputs("rimbul-monkey: cannot prepare the themes folder\n", stderr);
        return 2;
    }
    plat::setProgramFolderForTesting(folder.path());

    std::mt19937 rng(static_cast<unsigned>(options.seed));
    const bool malay = rng() % 2 == 0;
    QTimer::singleShot(0, [malay] {
        if (auto* question = qobject_cast<TFlashForm*>(QApplication::activeModalWidget()))
            QTest::mouseClick(malay ? question->BruneiButton : question->EnglishButton, Qt::LeftButton);
    });

    // As the process entry does: the credits and teacher windows outlive the main window,
    // which only points at them.
    EndRequests endRequests;
    std::unique_ptr<TPenyumbangForm> credits;
    std::unique_ptr<TCikgu> teacher;
    QPointer<TForm1> form = new TForm1(nullptr, search);
    endRequests.attach(form);
    credits = std::make_unique<TPenyumbangForm>();
    teacher = std::make_unique<TCikgu>();
    form->AttachTeacher(teacher.get());
    form->AttachCredits(credits.get());
    form->show();
    form->activateWindow();

    plat::MenuItem* own = options.persona == "cakoi"      ? form->Cakoi
                          : options.persona == "ambuyat"  ? form->Novice
                          : options.persona == "belacan"  ? form->Master
                          : options.persona == "cincaluk" ? form->GrandMaster
                          : options.persona == "demo"     ? form->DemoGame
                                                          : nullptr;
    if (!own) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    own->action()->trigger();

    const double frameMs = plat::Application::instance().framePeriod();
    monkey::Pulse pulse([&form] { return form && TForm1Probe(*form).game.computerThinking(); }, kHangLimitMs, frameMs);
    monkey::Monkey monkey(*form, pulse, own, static_cast<unsigned>(rng()));
    reportingMonkey = &monkey;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(tellEventsBeforeTheReport);
#endif
    if (options.plantStallMs > 0) monkey.plantStall(int(options.plantStallMs), double(options.seconds));
    QElapsedTimer endAsked;
    double endAskedAt = -1;
    std::string heldAtTheEnd;
    int status = 0;
    // The close of a game under way asks first: the person ending the run goes on unsaved.
    bool askedAtTheEnd = false;
    QTimer endQuestion;
    endQuestion.setInterval(20);
    QObject::connect(&endQuestion, &QTimer::timeout, [&askedAtTheEnd] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || box->objectName() != "question") return;
        if (auto* goOn = box->findChild<QAbstractButton*>("goOnButton")) {
            askedAtTheEnd = true;
            QTest::mouseClick(goOn, Qt::LeftButton);
        }
    });
    QTimer::singleShot(int(options.seconds * 1000), [&] {
        heldAtTheEnd = monkey.stop(true);
        endAskedAt = monkey.journal().now();
        endAsked.start();
        if (options.end == "close") {
            endQuestion.start();
            sendCloseRequest(form);
        } else {
            ::kill(::getpid(), SIGTERM);
        }
        QTimer::singleShot(kEndLimitMs, [&status] {
            status = 4;
            QCoreApplication::exit(4);
        });
    });
    monkey.start();
    if (!endRequests.requested()) QApplication::exec();
    const double endMs = endAsked.isValid() ? double(endAsked.elapsed()) : -1;
    const double goneAt = monkey.journal().now();
    if (!endAsked.isValid()) {
        char text[160];
        std::snprintf(text, sizeof text, "the window went away %.1f s into the run, before its end was asked", goneAt);
        monkey.report(text);
    }
    const monkey::PulseFigures answers = pulse.stop();
    const monkey::Counts c = monkey.counts();
    const bool boxUpAtTheEnd = QApplication::activeModalWidget() != nullptr;

    std::printf("monkey: persona %s, %ld s, seed %ld, %s interface, end by %s\n", options.persona.c_str(),
                options.seconds, options.seed, malay ? "Malay" : "English", options.end.c_str());
    std::printf(
        "monkey: events %lld: board clicks %lld, drags %lld, pointer moves %lld, keys %lld, control clicks "
        "%lld, menus opened %lld, menu choices %lld\n",
        (long long)c.events, (long long)c.boardClicks, (long long)c.drags, (long long)c.pointerMoves, (long long)c.keys,
        (long long)c.controlClicks, (long long)c.menusOpened, (long long)c.menuChoices);
    // The run is measured over the time it was meant to last: a window gone early leaves a
    // stretch with no events at its end.
    const double runSeconds = endAskedAt >= 0 ? endAskedAt : double(options.seconds);
    const monkey::Journal::Stretch slowest = monkey.journal().slowest(kStretchSeconds, runSeconds);
    std::printf(
        "monkey: rate %.1f events a second over %.1f s; the slowest %.0f s (from %.1f s) %.1f a second; the floor %ld\n",
        runSeconds > 0 ? double(c.events) / runSeconds : 0.0, runSeconds, kStretchSeconds, slowest.from, slowest.rate(),
        options.floor);
    const bool stalled = slowest.rate() < double(options.floor);
    if (stalled) {
        std::printf(
            "monkey: STALL: %lld events from %.1f s to %.1f s (%.1f a second, under the floor of %ld); the last events to its end:\n",
            (long long)slowest.events, slowest.from, slowest.to, slowest.rate(), options.floor);
        for (const std::string& line : monkey.journal().before(slowest.to, kEventsBeforeAStall))
            std::printf("monkey:   %s\n", line.c_str());
    }
    const std::int64_t* by = c.interruptionsByHold;
    std::printf(
        "monkey: interruptions %lld (a piece held %lld, the kas %lld, a capture choice %lld, a column %lld, by the "
        "keys %lld, the button on nothing %lld); checks of the game at rest after them %lld; findings %lld\n",
        (long long)c.interruptions, (long long)by[int(monkey::Hold::Piece)], (long long)by[int(monkey::Hold::Kas)],
        (long long)by[int(monkey::Hold::Choice)], (long long)by[int(monkey::Hold::Column)],
        (long long)by[int(monkey::Hold::Keys)], (long long)by[int(monkey::Hold::Nothing)], (long long)c.checks,
        (long long)c.findings);
    std::printf(
        "monkey: boxes %lld, author mode entered %lld times; the computer's choices %lld (longest %.0f ms), "
        "moves %lld, games %lld\n",
        (long long)c.boxes, (long long)c.authorEntries, (long long)c.choices, c.longestThinkingMs, (long long)c.moves,
        (long long)c.games);
    std::printf(
        "monkey: questions before a game is lost answered %lld (on without saving %lld, cancelled %lld); result "
        "summaries acted on %lld; reviews asked for %lld; gestures that would have chosen Quit or another game, "
        "turned into Escape, %lld; the demo let go after a pause %lld times\n",
        (long long)c.questions, (long long)c.questionsGoneOn, (long long)(c.questions - c.questionsGoneOn),
        (long long)c.summaries, (long long)c.reviews, (long long)c.refused, (long long)c.demoLetGo);
    std::printf("monkey: window answers: pings %lld, longest %.1f ms, over a frame (%.1f ms) %lld, over 100 ms %lld\n",
                (long long)answers.pings, answers.longestMs, frameMs, (long long)answers.overFrame,
                (long long)answers.over100Ms);
    std::printf(
        "monkey: while the computer thought, between the monkey's events: pings %lld, longest %.1f ms, "
        "99th percentile %.1f ms, over a frame %lld\n",
        (long long)answers.thinkingPings, answers.longestThinkingMs, answers.thinkingP99Ms,
        (long long)answers.thinkingOverFrame);
    if (status == 0 && endMs >= 0) {
        std::printf("monkey: ended %.0f ms after the %s%s%s%s%s\n", endMs,
                    options.end == "close" ? "window manager's close" : "SIGTERM",
                    boxUpAtTheEnd ? " (a box was up)" : "", askedAtTheEnd ? " (asked, answered Don't Save)" : "",
                    heldAtTheEnd.empty() ? "" : ", with ", heldAtTheEnd.c_str());
    } else if (status != 0) {
        std::printf("monkey: FAILED: the game did not end within %d ms of the %s\n", kEndLimitMs, options.end.c_str());
    }
    delete form;
    if (status == 0 && (stalled || c.findings > 0)) status = 5;
    return status;
}

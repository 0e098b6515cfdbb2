// rimbul-measure: the game window's figures, measured from outside the game.
//   rimbul-measure startup
//   rimbul-measure play [--level 0..3] [--replies N] [--x-server PID]
//   rimbul-measure hint [--level 0..3] [--replies N]
//   rimbul-measure detail [FOLDER]
//   rimbul-measure glides SECONDS [--x-server PID]
//   rimbul-measure record [KEYS]
//   rimbul-measure forced [--level 0..3] [--samples N] [--pace normal|faster|instant]
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "otak.h"
#include "tools/measure-window/hint_measure.h"
#include "tools/measure-window/detail_measure.h"
#include "tools/measure-window/forced_measure.h"
#include "tools/measure-window/glide_measure.h"
#include "tools/measure-window/play_measure.h"
#include "tools/measure-window/record_measure.h"
#include "platform/identity.h"
#include "tools/measure-window/startup_measure.h"

namespace {

// Printed to stderr when the command is absent or unknown, and after a bad option. The defaults it
// names are set elsewhere, such as 40 keys in main and level 3 and 6 samples in ForcedOptions, so
// the two have to be changed together.
const char* const kUsage =
    "usage: rimbul-measure startup\n"
    "       rimbul-measure play [--level 0..3] [--replies N] [--x-server PID]\n"
    "       rimbul-measure hint [--level 0..3] [--replies N]\n"
    "       rimbul-measure detail [FOLDER]\n"
    "       rimbul-measure glides SECONDS [--x-server PID]\n"
    "       rimbul-measure record [KEYS]\n"
    "       rimbul-measure forced [--level 0..3] [--samples N] [--pace normal|faster|instant]\n\n"
    "startup  prints the moment the main window's start-up has done its work (the language\n"
    "         question answered at once, the splash's wait skipped) as\n"
    "         \"start-up-work-ends-us <microseconds since the epoch>\", then its resident memory\n"
    "play     plays a game against the opponent of the level (default 3, Cincaluk) through\n"
    "         the board's mouse events and prints \"measure: ...\" lines: processor use while\n"
    "         the human ponders, and for each reply (at most N, default 60) the time from\n"
    "         the human's release to a paint event served while the computer thinks and to\n"
    "         the glide's first frame, and the glide's frames per second\n"
    "hint     asks for a hint with H at each of the player's turns (N of them, default 60) and\n"
    "         prints the time from the key to the hint lit on the board\n"
    "detail   puts the window on an offscreen screen of ratio 1, then on one of ratio 2, and\n"
    "         prints the detail figure of the board and of the score panel's text: the part\n"
    "         of the 2x picture that is not its 1x picture enlarged bilinearly (RMS difference\n"
    "         over the 2x picture's contrast); with FOLDER, writes the four pictures there\n"
    "glides   watches the demo against Cakoi for SECONDS and prints the frames of the\n"
    "         computer's glides, their rate and the processor use during them alone\n"
    "record   plays a game to its end, starts its review in the record window and, while it\n"
    "         runs, presses left and right there in turn (KEYS times, default 40), printing the\n"
    "         time from each key to the board's repaint with the past position it shows\n"
    "forced   plays positions by the engine until the human's move leaves the opponent (default\n"
    "         3, Cincaluk) one legal move, or one landing where two runs qualify, makes that move\n"
    "         by the board's mouse events and prints the time from its release to the computer's\n"
    "         press and to its move made, N turns of each kind (default 6), the gesture at the\n"
    "         pace given (default normal)\n";

// Reads a decimal number that must fill the whole text and lie in low..high. On refusal `out` is
// left alone, so a default put there beforehand survives.
bool wholeNumber(const char* text, long low, long high, long& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // `end == text` means no digits were found, and a character left at `end` refuses input like
    // "12x". A number too big for long is clamped by strtol to the type's limit, which lies above
    // the highest bound used here and so is refused as well.
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// As the game's window searches: with the threads the machine's cores help.
otak::SearchOptions gameSearch() {
    // Only the thread count is set; the other search options keep their own defaults.
    otak::SearchOptions search;
    search.threads = otak::helpfulSearchThreads();
    return search;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    // Handled ahead of the other commands because its screens must be set up before a QApplication
    // exists, while the others build theirs without that step.
    if (command == "detail" && argc <= 3) {
        measure::useScreensOfRatioOneAndTwo();
        QApplication application(argc, argv);
        // Without a folder an empty QString is passed, and the figures are printed without writing
        // the pictures.
        return measure::measureDetail(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    // An xServer of 0 stands for none given: the glide measurement reads the X server's time only
    // for a PID above 0.
    long seconds = 0, xServer = 0;
    // The argc tests come first so that argv is not read past its end. Exactly 3 or 5 arguments
    // fit; a glides line that fails here falls through to the option loop or the usage text below
    // and ends with status 2.
    if (command == "glides" && argc >= 3 && wholeNumber(argv[2], 1, 3600, seconds) &&
        (argc == 3 ||
         (argc == 5 && std::string(argv[3]) == "--x-server" && wholeNumber(argv[4], 0, 1000000000, xServer)))) {
        QApplication application(argc, argv);
        // Line buffering, set before anything is printed, lets a reader on a pipe or file see each
        // line as it is finished instead of a full buffer at a time.
        setvbuf(stdout, nullptr, _IOLBF, 0);
        return measure::measureGlides(int(seconds), xServer, gameSearch());
    }
    // Stands when no KEYS is given, as wholeNumber writes it only on success.
    long keys = 40;
    if (command == "record" && (argc == 2 || (argc == 3 && wholeNumber(argv[2], 1, 10000, keys)))) {
        QApplication application(argc, argv);
        setvbuf(stdout, nullptr, _IOLBF, 0);
        return measure::measureRecord(int(keys), gameSearch());
    }
    if (command == "forced") {
        measure::ForcedOptions forced;
        // Options come as name and value, hence the step of two. A later repeat of an option
        // overrides the earlier one, and an unknown name or a value out of range ends the run
        // before a window is built.
        for (int k = 2; k < argc; k += 2) {
            const std::string option = argv[k];
            const std::string value = k + 1 < argc ? argv[k + 1] : "";
            long number = 0;
            if (option == "--level" && wholeNumber(value.c_str(), 0, 3, number)) {
                forced.level = int(number);
            } else if (option == "--samples" && wholeNumber(value.c_str(), 1, 1000, number)) {
                forced.samples = int(number);
            } else if (option == "--pace" && (value == "normal" || value == "faster" || value == "instant")) {
                // The condition above admits three words only, so what is neither normal nor
                // faster is instant.
                forced.pace = value == "normal"   ? session::Pace::Normal
                              : value == "faster" ? session::Pace::Faster
                                                  : session::Pace::Instant;
            } else {
                std::fprintf(stderr, "rimbul-measure: bad option %s\n\n%s", option.c_str(), kUsage);
                return 2;
            }
        }
        QApplication application(argc, argv);
        setvbuf(stdout, nullptr, _IOLBF, 0);
        forced.search = gameSearch();
        return measure::measureForcedTurns(forced);
    }
    // Shared by startup, play and hint: startup uses only its search options, hint its level,
    // replies and search.
    measure::PlayOptions play;
    // Also the place where leftovers are refused: an argument after startup, or after a command
    // whose own check failed above, is reported as a bad option. Parsing precedes QApplication, so
    // Qt's own switches have not been taken out of argv yet and are refused too.
    for (int k = 2; k < argc; ++k) {
        const std::string option = argv[k];
        long value = 0;
        const bool known = option == "--level" || option == "--replies" || option == "--x-server";
        // The test for a following argument stands before wholeNumber, which would otherwise be
        // handed the null that ends argv. The limits depend on the option: 0 to 3 for the level,
        // from 1 for the replies, from 0 for the PID.
        if ((command != "play" && command != "hint") || !known || k + 1 >= argc ||
            !wholeNumber(argv[k + 1],
                         option == "--level"     ? 0
                         : option == "--replies" ? 1
                                                 : 0,
                         option == "--level" ? 3 : 1000000000, value)) {
            std::fprintf(stderr, "rimbul-measure: bad option %s\n\n%s", option.c_str(), kUsage);
            return 2;
        }
        // Steps over the value just read; the loop's own increment then reaches the next option.
        ++k;
        if (option == "--level") play.level = static_cast<int>(value);
        if (option == "--replies") play.replies = static_cast<int>(value);
        if (option == "--x-server") play.xServerPid = value;
    }
    // An unknown command with no arguments passes the loop untouched and is caught here, as are
    // glides without its seconds.
    if (command != "startup" && command != "play" && command != "hint") {
        std::fputs(kUsage, stderr);
        return 2;
    }

    QApplication application(argc, argv);
    plat::setDesktopIdentity();
    play.search = gameSearch();
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (command == "hint") return measure::measureHints(play.level, play.replies, play.search);
    // Only startup and play can still be left at this point.
    return command == "startup" ? measure::measureStartup(play.search) : measure::measurePlay(play);
}

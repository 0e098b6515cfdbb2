// Opening the manual through the desktop's PDF association, against XDG folders made by each
// case: a MIME database that knows ".pdf" or not, a mimeapps.list naming a reader or not, and
// a fake reader whose desktop entry runs a small script that records its arguments. The game
// runs in a process of its own for each case (open_manual_probe), since GLib reads the XDG
// folders once per process.
#include <cctype>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/pdfassociation.h"

namespace {

// A program folder with blanks, both quotation marks, a dollar and a field code in its name:
// none of them may be read by a shell or taken for a field code on the way to the reader.
const QString kFolderName = "Rimbul \"game's\" $HOME 100%f";

enum class Language { Malay, English };

// One desktop set-up. Texts may hold {reader} and {root}, replaced by the script's path and
// the case's root folder.
struct Desktop {
    bool pdfKnown = true;  // the MIME database gives ".pdf" a type
    QString mimeapps;      // mimeapps.list in the XDG config folder; empty: none
    QString entry;         // applications/reader.desktop; empty: none
    QString launcher;      // GLib's launcher program replaced by this path; empty: GLib's own
};

const QString kReaderEntry = "[Desktop Entry]\nType=Application\nName=Fake Reader\n";
const QString kDefaultIsReader = "[Default Applications]\napplication/pdf=reader.desktop\n";

struct Outcome {
    std::vector<std::string> boxes;  // what the game showed, one line each
    QStringList readerArguments;     // what the reader was started with; empty: not started
    bool readerStarted = false;
};

class ManualOpening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_FALSE(root.path().contains(' ')) << "the reader's path goes into Exec unquoted";
        for (const char* sub : {"data/mime", "data/applications", "config", "dirs", "configdirs", "bin"})
            ASSERT_TRUE(QDir(root.path()).mkpath(sub));
        ASSERT_TRUE(QDir(root.path()).mkpath(kFolderName));
        // Both manuals are there, so that the menu item is enabled in either language.
        for (const char* manual : {"CaraBermain.pdf", "HowToPlay2.pdf"}) write(folder() + "/" + manual, "%PDF-1.4\n");
        // The reader records its arguments, each ended by a NUL, and renames the record
        // into place only once it is complete.
        write(reader(),
              "#!/bin/sh\n"
              "PATH=/usr/bin:/bin\n"
              "here=$(dirname \"$0\")\n"
              "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$here/record.part\"\n"
              "mv \"$here/record.part\" \"$here/record\"\n");
        ASSERT_TRUE(QFile::setPermissions(reader(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString folder() const { return root.path() + "/" + kFolderName; }
    QString reader() const { return root.path() + "/reader"; }
    QString manual(Language language) const {
        return folder() + (language == Language::Malay ? "/CaraBermain.pdf" : "/HowToPlay2.pdf");
    }

    QString filled(QString text) const { return text.replace("{reader}", reader()).replace("{root}", root.path()); }

    static void write(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(text.toUtf8());
    }

    void setUpDesktop(const Desktop& desktop) {
        if (desktop.pdfKnown) write(root.path() + "/data/mime/globs2", "50:application/pdf:*.pdf\n");
        if (!desktop.mimeapps.isEmpty()) write(root.path() + "/config/mimeapps.list", filled(desktop.mimeapps));
        if (!desktop.entry.isEmpty()) write(root.path() + "/data/applications/reader.desktop", filled(desktop.entry));
        launcher = filled(desktop.launcher);
    }

    Outcome open(Language language) {
        Outcome outcome;
        QFile::remove(root.path() + "/record");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", root.path() + "/data");
        environment.insert("XDG_DATA_DIRS", root.path() + "/dirs");
        environment.insert("XDG_CONFIG_HOME", root.path() + "/config");
        environment.insert("XDG_CONFIG_DIRS", root.path() + "/configdirs");
        // No terminal emulator or anything else of this machine's is found by name.
        environment.insert("PATH", root.path() + "/bin");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (!launcher.isEmpty()) environment.insert("GIO_LAUNCH_DESKTOP", launcher);
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(OPEN_MANUAL_PROBE, {folder(), language == Language::Malay ? "malay" : "english"});
        EXPECT_TRUE(probe.waitForFinished(120000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        for (const QByteArray& line : probe.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) outcome.boxes.push_back(line.toStdString());
        return outcome;
    }

    // The reader is started apart from the game; its record appears when it has run.
    QStringList waitForReader() {
        QFile record(root.path() + "/record");
        QDeadlineTimer deadline(60000);
        while (!record.exists() && !deadline.hasExpired()) QThread::msleep(20);
        if (!record.open(QIODevice::ReadOnly)) return {"(the reader never ran)"};
        QStringList arguments;
        for (const QByteArray& argument : record.readAll().split('\0')) arguments << QString::fromUtf8(argument);
        arguments.removeLast();  // after the last NUL
        return arguments;
    }

    QTemporaryDir root;
    QString launcher;
};

// ---- The reader is started on the manual ------------------------------------------------

struct StartCase {
    const char* name;
    Desktop desktop;
    Language language;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class ManualReaderStarts : public ManualOpening, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ManualReaderStarts, WithTheManualsPathAsItsOneArgument) {
    setUpDesktop(GetParam().desktop);
    const Outcome outcome = open(GetParam().language);
    EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes.front();
    EXPECT_EQ(waitForReader(), QStringList{manual(GetParam().language)});
}

INSTANTIATE_TEST_SUITE_P(
    Guidance, ManualReaderStarts,
    ::testing::Values(StartCase{"MalayManualByFieldCodeF",
                                {true, kDefaultIsReader, kReaderEntry + "Exec={reader} %f\n", ""},
                                Language::Malay},
                      // Readers commonly take URIs; a local file still reaches them as its path.
                      StartCase{"EnglishManualByFieldCodeU",
                                {true, kDefaultIsReader, kReaderEntry + "Exec={reader} %U\n", ""},
                                Language::English},
                      StartCase{"NoFieldCodeGetsThePathAtTheEnd",
                                {true, kDefaultIsReader, kReaderEntry + "Exec={reader}\n", ""},
                                Language::English},
                      // The default's entry is gone: the desktop falls back on another reader of PDF files.
                      StartCase{"AnotherReaderWhenTheDefaultIsGone",
                                {true,
                                 "[Default Applications]\napplication/pdf=gone.desktop\n"
                                 "[Added Associations]\napplication/pdf=reader.desktop;\n",
                                 kReaderEntry + "Exec={reader} %f\n", ""},
                                Language::Malay}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Each failure has its message ---------------------------------------------------------

struct FailureCase {
    const char* name;
    Desktop desktop;
    const char* malay;    // the message in Malay, before the manual's place; {manual} stands for its path
    const char* english;  // ... and in English
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ManualFailure : public ManualOpening, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Every failure ends with where the manual is, on a line of its own.
    std::string expected(const char* message, Language language) {
        const QString where = language == Language::Malay ? "Buku cara main ada di:" : "The manual is here:";
        const QString text =
            filled(message).replace("{manual}", manual(language)) + "\n\n" + where + "\n" + manual(language);
        return ("message: " + QString(text).replace('\n', "\\n")).toStdString();
    }
};

TEST_P(ManualFailure, ShowsItsMessageInBothLanguagesAndStartsNothing) {
    setUpDesktop(GetParam().desktop);
    for (Language language : {Language::Malay, Language::English}) {
        const char* message = language == Language::Malay ? GetParam().malay : GetParam().english;
        const Outcome outcome = open(language);
        EXPECT_EQ(outcome.boxes, std::vector<std::string>{expected(message, language)});
    }
    EXPECT_FALSE(QFile::exists(root.path() + "/record")) << "the reader ran";
}

INSTANTIATE_TEST_SUITE_P(
    Guidance, ManualFailure,
    ::testing::Values(
        // The four look-ups.
        FailureCase{"PdfIsNoKnownFileType",
                    {false, kDefaultIsReader, kReaderEntry + "Exec={reader} %f\nMimeType=application/pdf;\n", ""},
                    "Pembuka PDF inda ada",
                    "Cannot find PDF application"},
        FailureCase{"NoReaderForPdf",
                    {true, "", kReaderEntry + "Exec={reader} %f\n", ""},
                    "Pembuka PDF tidak didapati",
                    "PDF Reader Not Set"},
        FailureCase{"TheDefaultReaderIsNotInstalled",
                    {true, "[Default Applications]\napplication/pdf=gone.desktop\n", "", ""},
                    "Pembuka PDF tidak didapati",
                    "PDF Reader Not Set"},
        FailureCase{"TheReadersEntryHasNoCommand",
                    {true, kDefaultIsReader, kReaderEntry, ""},
                    "Pembuka PDF tidak ada",
                    "Cannot find command to open PDF"},
        FailureCase{"TheReadersCommandIsEmpty",
                    {true, kDefaultIsReader, kReaderEntry + "Exec=\n", ""},
                    "Indada pembuka PDF",
                    "Cannot find PDF-associated application"},
        FailureCase{"TheReadersCommandIsBlanks",
                    {true, kDefaultIsReader, kReaderEntry + "Exec=   \n", ""},
                    "Indada pembuka PDF",
                    "Cannot find PDF-associated application"},
        // Starts that fail: the error text is English in both languages, then the command.
        FailureCase{"TheReadersWorkingFolderIsMissing",
                    {true, kDefaultIsReader, kReaderEntry + "Exec={reader} %f\nPath={root}/missing\n", ""},
                    "Path not found\n{reader} {manual}",
                    "Path not found\n{reader} {manual}"},
        FailureCase{"NoTerminalForATerminalReader",
                    {true, kDefaultIsReader, kReaderEntry + "Exec={reader} --page 1 %u\nTerminal=true\n", ""},
                    "Error in WinExec\n{reader} --page 1 {manual}",
                    "Error in WinExec\n{reader} --page 1 {manual}"},
        // GLib starts every program through a launcher of its own; without it nothing starts.
        FailureCase{"TheLauncherProgramIsMissing",
                    {true, kDefaultIsReader, kReaderEntry + "Exec={reader} %f\n", "{root}/missing/gio-launch-desktop"},
                    "File not found\n{reader} {manual}",
                    "File not found\n{reader} {manual}"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The command shown ---------------------------------------------------------------------

struct CommandCase {
    const char* commandTemplate;
    const char* command;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.commandTemplate; }

class ReaderCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ReaderCommand, PutsThePathInPlaceOfTheFirstFieldCodeOrAtTheEnd) {
    EXPECT_EQ(plat::readerCommand(GetParam().commandTemplate, "/opt/My Games/HowToPlay2.pdf"),
              QString(GetParam().command));
}

INSTANTIATE_TEST_SUITE_P(
    Guidance, ReaderCommand,
    ::testing::Values(CommandCase{"\"/opt/Reader App/reader\" \"%f\"",
                                  "\"/opt/Reader App/reader\" \"/opt/My Games/HowToPlay2.pdf\""},
                      CommandCase{"reader --fullscreen", "reader --fullscreen /opt/My Games/HowToPlay2.pdf"},
                      CommandCase{"reader %f %f", "reader /opt/My Games/HowToPlay2.pdf %f"},
                      CommandCase{"reader %U", "reader /opt/My Games/HowToPlay2.pdf"},
                      CommandCase{"reader --name %c %u", "reader --name %c /opt/My Games/HowToPlay2.pdf"},
                      CommandCase{"reader 100%%f %F", "reader 100%%f /opt/My Games/HowToPlay2.pdf"},
                      CommandCase{"reader %", "reader % /opt/My Games/HowToPlay2.pdf"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) {
        // The template's letters and digits, in order: "readerfullscreen", "readerff".
        std::string name;
        for (const char* c = info.param.commandTemplate; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name + "_" + std::to_string(info.index);
    });

}  // namespace

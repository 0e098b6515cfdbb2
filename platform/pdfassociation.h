// The desktop's association for PDF files, as the Help menu's manual command needs it: four
// look-ups, each of which can fail on its own, and a start of the reader with a result code
// in the manner of the old WinExec.
//
// GIO does the looking up and the starting, so the desktop's own rules decide (the shared
// MIME database, mimeapps.list in the XDG config and data folders, desktop entries and their
// field codes) and no command line ever reaches a shell. The four look-ups, in order:
//
//  1. findFileType: the MIME type the desktop gives a name ending in ".pdf". Without one the
//     desktop does not know the extension at all: there can be no PDF application.
//  2. findReader: the application the desktop opens that type with: the default named in
//     mimeapps.list, or else one associated with the type. None means no reader is set.
//     GIO passes over a named default whose desktop entry is missing, hidden, or whose
//     program is not installed, and falls back to another reader of the type, as the
//     desktop itself does when a file is opened; so such a default counts as "not set"
//     only when no other reader remains.
//  3. findCommand: the reader's desktop entry has an Exec key, the command that opens a
//     file. An entry without one gives no command.
//  4. commandTemplate: that Exec line. Empty (or only blanks) is the fourth failure: the
//     entry names no program to start.
//
// A failure at one step makes the later steps meaningless; they return false or empty.
#pragma once

#include <QString>

// GIO's application record, kept opaque here so that GLib's headers stay out of the window
// code (they clash with Qt's keywords).
typedef struct _GAppInfo GAppInfo;

namespace plat {

class PdfAssociation {
public:
    PdfAssociation() = default;
    ~PdfAssociation();
    PdfAssociation(const PdfAssociation&) = delete;
    PdfAssociation& operator=(const PdfAssociation&) = delete;

    bool findFileType();
    bool findReader();
    bool findCommand();
    // The Exec line exactly as the entry has it, field codes included; empty when the
    // entry has none or only blanks.
    QString commandTemplate() const;

    // Starts the reader with file as its one argument, by the desktop-entry rules. Returns
    // kStarted when the reader was started, otherwise a value below 32: 0 out of memory,
    // 2 program not found, 3 folder not found, anything else another failure.
    int start(const QString& file);

    // Lets go of the reader; also done on destruction.
    void release();

    // The file type found by findFileType, for messages and tests.
    const QString& fileType() const { return fileType_; }

private:
    QString fileType_;
    GAppInfo* reader_ = nullptr;
};

inline constexpr int kStarted = 33;

// The command as the user is shown it: the first field code (%f, %F, %u or %U) of the
// template replaced by path, unchanged and with no quotation marks added; a template
// without one gets a blank and the path at its end. "%%" is a literal percent sign.
QString readerCommand(const QString& commandTemplate, const QString& path);

}  // namespace plat

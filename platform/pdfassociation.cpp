// GLib's headers come first: they use "signals" as a name, which Qt's headers make a keyword.
#include <gio/gio.h>

#include "platform/pdfassociation.h"

#include <QFile>

namespace plat {

namespace {

// The name whose type is asked for; only its ending matters to the desktop.
constexpr const char* kPdfName = "manual.pdf";

// A failed start's GLib error as the result code that the manual command reports.
int startResult(const GError* error) {
    if (error->domain == G_SPAWN_ERROR) {
        switch (error->code) {
        case G_SPAWN_ERROR_NOMEM:
            return 0;
        case G_SPAWN_ERROR_NOENT:
            return 2;              // the program, or GIO's launcher, is not there
        case G_SPAWN_ERROR_CHDIR:  // the entry's working folder (Path=) is not there
        case G_SPAWN_ERROR_NOTDIR:
            return 3;  // a folder on the program's path is not one
        case G_SPAWN_ERROR_ACCES:
        case G_SPAWN_ERROR_PERM:
            return 5;
        case G_SPAWN_ERROR_NOEXEC:
        case G_SPAWN_ERROR_LIBBAD:
            return 11;
        default:
            break;
        }
    }
    if (error->domain == G_IO_ERROR && error->code == G_IO_ERROR_NOT_FOUND) return 2;
    return 31;  // anything else: no terminal for a Terminal=true entry, a malformed Exec line, ...
}

}  // namespace

PdfAssociation::~PdfAssociation() { release(); }

bool PdfAssociation::findFileType() {
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(kPdfName, nullptr, 0, &uncertain);
    const bool known = type && !g_content_type_is_unknown(type);
    if (known) fileType_ = QString::fromUtf8(type);
    g_free(type);
    return known;
}

bool PdfAssociation::findReader() {
    if (fileType_.isEmpty()) return false;
    release();
    reader_ = g_app_info_get_default_for_type(fileType_.toUtf8().constData(), FALSE);
    return reader_ != nullptr;
}

bool PdfAssociation::findCommand() { return reader_ && g_app_info_get_commandline(reader_) != nullptr; }

QString PdfAssociation::commandTemplate() const {
    if (!reader_) return QString();
    const char* line = g_app_info_get_commandline(reader_);
    const QString command = line ? QString::fromUtf8(line) : QString();
    return command.trimmed().isEmpty() ? QString() : command;
}

int PdfAssociation::start(const QString& file) {
    if (!reader_) return 31;
    GFile* argument = g_file_new_for_path(QFile::encodeName(file).constData());
    GList files{argument, nullptr, nullptr};
    GError* error = nullptr;
    const bool started = g_app_info_launch(reader_, &files, nullptr, &error);
    g_object_unref(argument);
    if (started) return kStarted;
    const int result = error ? startResult(error) : 31;
    g_clear_error(&error);
    return result;
}

void PdfAssociation::release() {
    if (reader_) g_object_unref(reader_);
    reader_ = nullptr;
}

QString readerCommand(const QString& commandTemplate, const QString& path) {
    for (qsizetype i = 0; i + 1 < commandTemplate.size(); ++i) {
        if (commandTemplate[i] != '%') continue;
        const QChar code = commandTemplate[i + 1];
        if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
            return commandTemplate.left(i) + path + commandTemplate.mid(i + 2);
        }
        ++i;  // "%%" and the other field codes are not the file's place
    }
    return commandTemplate + " " + path;
}

}  // namespace plat

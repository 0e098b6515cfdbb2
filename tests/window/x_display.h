// A real X display for tests that start the real program: an X server of the test's own
// (Xvfb, on a display number it picks itself) and what a person or a window manager does on
// it, through xdotool and the X protocol.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include <xcb/xcb.h>

namespace windowtest {

inline bool waitUntil(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

class XServer {
public:
    XServer() {
        // No reset when the last client goes: the test's own clients come and go before the game's.
        server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        if (!server.waitForStarted()) return;
        QByteArray number;
        waitUntil(
            [&] {
                server.waitForReadyRead(50);
                number += server.readAllStandardOutput();
                return number.contains('\n') || server.state() == QProcess::NotRunning;
            },
            20000);
        if (number.trimmed().isEmpty()) return;
        // The number comes as the server starts to listen; a client may find it a moment later.
        const QString name = ":" + QString::fromLatin1(number.trimmed());
        if (waitUntil(
                [&] {
                    xcb_connection_t* connection = xcb_connect(name.toLatin1().constData(), nullptr);
                    const bool up = xcb_connection_has_error(connection) == 0;
                    xcb_disconnect(connection);
                    return up;
                },
                20000))
            display = name;
    }
    ~XServer() {
        server.terminate();
        if (!server.waitForFinished(5000)) server.kill();
        server.waitForFinished();
    }

    QString display;  // empty when the server did not start
    QProcess server;
};

// What the test does on the display.
class XDesk {
public:
    explicit XDesk(QString display) : display_(std::move(display)) {}

    QStringList xdotool(const QStringList& arguments) const {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        if (!tool.waitForFinished(10000)) {
            tool.kill();
            tool.waitForFinished();
        }
        return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    int heightOf(quint32 window) const {
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", QString::number(window)})) {
            if (line.startsWith("HEIGHT=")) return line.mid(7).toInt();
        }
        return 0;
    }

    QString nameOf(quint32 window) const {
        const QStringList lines = xdotool({"getwindowname", QString::number(window)});
        return lines.isEmpty() ? QString() : lines.front();
    }

    // The windows of process `pid` on show whose name matches the pattern.
    std::vector<quint32> visibleWindows(qint64 pid, const QString& pattern = ".") const {
        std::vector<quint32> windows;
        for (const QString& id : xdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", pattern}))
            windows.push_back(id.toUInt());
        return windows;
    }

    // What a window manager sends for the close button: WM_DELETE_WINDOW.
    void sendCloseRequest(quint32 window) const {
        xcb_connection_t* connection = xcb_connect(display_.toLatin1().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        auto atom = [connection](const char* name) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
                connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return value;
        };
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = atom("WM_PROTOCOLS");
        request.data.data32[0] = atom("WM_DELETE_WINDOW");
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_generic_error_t* error =
            xcb_request_check(connection, xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                                                 reinterpret_cast<const char*>(&request)));
        EXPECT_EQ(error, nullptr) << "X error " << int(error->error_code);
        std::free(error);
        xcb_disconnect(connection);
    }

private:
    QString display_;
};

}  // namespace windowtest

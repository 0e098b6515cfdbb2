// The author's keys. While the computer's replies are switched off (author mode, entered on
// the credits window), Ctrl+C and Ctrl+E copy a diagram of the position, Ctrl+E with the
// pattern's name as its title, and Ctrl+D the board as it is shown; Ctrl+A reveals the
// search trace beside the panels and ends author mode. Outside author mode they do nothing.
//
// The SVG keeps the board's size in the window's units. The PNG has the pixels of the screen
// the board is on (twice the board's size at 2x), so that Ctrl+D gives the board as sharp as
// it is seen, and a diagram as sharp as the SVG; its resolution says so (96 dots per inch
// times the ratio), so that a program that reads it places it at the board's size.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSvgGenerator>

#include <cmath>

#include "window/gui.h"
#include "render/diagram.h"

namespace {

constexpr char kCtrlA = 1;
constexpr char kCtrlC = 3;
constexpr char kCtrlD = 4;
constexpr char kCtrlE = 5;

QByteArray pngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

void TForm1::FormKeyPress(QObject*, char& Key) {
    if (game.computerReplies()) return;
    switch (Key) {
    case kCtrlA:
        // Each time: the window grows by the memo's width again.
        SetClientSize(client->width() + Memo->width() + 5, client->height());
        Memo->show();
        game.setComputerReplies(true);
        UpdateStatusLine();
        return;
    case kCtrlC:
    case kCtrlD:
    case kCtrlE:
        CopyBoardPicture(Key);
        return;
    default:
        return;
    }
}

void TForm1::CopyBoardPicture(char Key) {
    if (!game.started()) return;
    const QSize size = BoardDisplay->size();

    // The vector picture, drawn by the same strokes as the picture in pixels below.
    QByteArray svg;
    {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setResolution(96);  // the board's pixels at a screen's size, not at 72 dpi
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle("Rimbul Emas: " + QString::fromLatin1(otak::patternTable[game.corakIndex()].name));
        QPainter painter(&generator);
        DrawBoardPicture(painter, Key);
    }

    const qreal ratio = BoardDisplay->devicePixelRatioF();
    QImage picture(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))),
                   QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    const int dotsPerMetre = int(std::lround(96 / 0.0254 * ratio));
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        DrawBoardPicture(painter, Key);
    }

    auto* offer = new QMimeData;
    offer->setData("image/svg+xml", svg);
    offer->setData("image/png", pngBytes(picture));
    offer->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(offer);
}

void TForm1::DrawBoardPicture(QPainter& painter, char Key) {
    if (Key == kCtrlD) {
        // The board exactly as shown: theme pictures, highlights and any piece in the hand.
        painter.drawImage(0, 0, boardView.frontBitmap());
        return;
    }
    const render::DiagramKind kind = Key == kCtrlE ? render::DiagramKind::Titled : render::DiagramKind::Plain;
    render::drawDiagram(painter, game.position(), game.cellSize(), kind,
                        QString::fromLatin1(otak::patternTable[game.corakIndex()].name));
}

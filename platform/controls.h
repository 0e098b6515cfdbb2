// Controls at exact pixel positions with the fonts and colours the window definitions give.
// Positions and sizes are in device-independent pixels, so a scaled desktop enlarges the
// whole window evenly and nothing moves relative to anything else.
#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPushButton>
#include <QString>

#include <functional>

class QWidget;

namespace plat {

// What a modal showing of a form returns. A form closed in any other way (the window's close
// box, Escape) returns mrNone.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// What closing a form does, as its close handler decides.
enum class CloseAction { None, Hide, Free, Minimize };

// An event handler; the sender is the control, or nullptr when the program drives the
// control itself.
using Handler = std::function<void(QObject* sender)>;

// The desktop's sans-serif font at a character height in pixels. The window definitions
// ask for "MS Sans Serif" and "Arial", which a Linux desktop does not have.
QFont sansFont(int pixelHeight, bool bold = false);

// Left, top, width, height relative to the parent; the control keeps that size.
void place(QWidget* control, int x, int y, int width, int height);

void setTextColour(QWidget* control, const QColor& colour);
void setBackgroundColour(QWidget* control, const QColor& colour);

// A push button whose click runs its handler and then, when it has a modal result, closes
// the modal showing of its form with that result.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& caption, QWidget* parent);
    void setModalResult(int result) { modalResult_ = result; }
    int modalResult() const { return modalResult_; }
    Handler onClick;

private:
    int modalResult_ = mrNone;
};

// A plain panel: a filled rectangle that holds other controls, with an optional caption
// drawn centred in its own font and text colour.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent, const QString& caption = {});
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace plat

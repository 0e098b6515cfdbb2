/*
 * Each new trace replaces the memo's whole text.
 */
#include "window/tracememo.h"

#include <QPlainTextEdit>

void MemoTrace::setText(const char* text) {
    // Until attach() supplies a memo, traces are dropped.
    if (!memo_) return;
    memo_->setPlainText(QString::fromLatin1(text));
    memo_->repaint();
}

// The computer's search trace goes into the main window's memo, on the window's own thread:
// each "\n" starts a line, and the memo is repainted at once, so that when shown it follows
// the deepening iteration by iteration.
#pragma once

#include "otak.h"

class QPlainTextEdit;

class MemoTrace : public otak::TraceSink {
public:
    void attach(QPlainTextEdit* memo) { memo_ = memo; }
    void setText(const char* text) override;

private:
    QPlainTextEdit* memo_ = nullptr;
};

#include "window/thinkingbridge.h"

#include <QMetaObject>

#include "window/gui.h"

void ThinkingBridge::traceChanged(unsigned job, const char* text) {
    // The text is copied here: the worker writes over its own at the next iteration.
    QMetaObject::invokeMethod(
        &form_, [form = &form_, job, trace = QString::fromLatin1(text)] { form->ShowThinkingTrace(job, trace); },
        Qt::QueuedConnection);
}

void ThinkingBridge::choiceMade(unsigned job) {
    QMetaObject::invokeMethod(
        &form_, [form = &form_, job] { form->ComputerChoiceReady(job); }, Qt::QueuedConnection);
}

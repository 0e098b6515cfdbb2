// The message box that is up, read back as a screen reader reads it: what it shows, markup
// obeyed or not.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace windowtest {

inline QString shownBoxText() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return "no box is up";
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    QAccessibleInterface* reader = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return reader ? reader->text(QAccessible::Name) : "the box has no text";
}

// Answers the box that is up with its OK button.
inline void closeShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box) box->button(QMessageBox::Ok)->click();
}

}  // namespace windowtest

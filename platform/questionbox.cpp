/*
 * Builds a modal message box from the caller's texts, runs it until it closes and maps the clicked
 * button to a Reply, with Cancel as the fallback.
 */
#include "platform/questionbox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace plat {

Reply ask(QWidget* owner, const Question& question) {
    QMessageBox box(QMessageBox::Warning, question.title, question.text, QMessageBox::NoButton, owner);
    box.setObjectName("question");
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(question.detail);
    // The warning icon is a picture a screen reader would name by nothing: its word in both
    // languages, as the error box's.
    if (auto* icon = box.findChild<QLabel*>("qt_msgboxex_icon_label")) icon->setAccessibleName("Amaran / Warning");
    QPushButton* save = nullptr;
    if (!question.save.isEmpty()) {
        save = box.addButton(question.save, QMessageBox::AcceptRole);
        save->setObjectName("saveButton");
    }
    QPushButton* goOn = box.addButton(question.goOn, QMessageBox::DestructiveRole);
    goOn->setObjectName("goOnButton");
    QPushButton* cancel = box.addButton(question.cancel, QMessageBox::RejectRole);
    cancel->setObjectName("cancelButton");
    box.setDefaultButton(save ? save : goOn);
    box.setEscapeButton(cancel);
    // For buttons added by caption the return value of exec() is opaque, so the answer is taken
    // from clickedButton().
    box.exec();
    // With no Save button `save` is null and would equal a null clickedButton(); the second test
    // keeps that case from returning Save.
    if (box.clickedButton() == save && save) return Reply::Save;
    if (box.clickedButton() == goOn) return Reply::GoOn;
    return Reply::Cancel;
}

}  // namespace plat

// Starting the real main window in a test: the language question answered by clicking its
// real button, the splash wait run on a clock that races ahead, the screen's height and the
// program's folder chosen by the test, message boxes recorded instead of shown.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "guidance/flash.h"
#include "window/gui.h"
#include "otak.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "tests/support/form_probe.h"

namespace windowtest {

// Return and TabReturn press the key where the focus is, at first and after a Tab.
enum class Answer { Malay, English, Escape, CloseBox, Return, TabReturn };

// Each reading jumps a second ahead, so the two seconds of splash pass in three readings.
inline std::int32_t racingClock() {
    static std::atomic<std::int32_t> now{0};
    return now += 1000;
}

// Where a key typed on the form goes: its focused control.
inline QWidget* focusOf(QWidget* form) {
    (void)QTest::qWaitForWindowActive(form);
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == form) return focus;
    return form->focusWidget() ? form->focusWidget() : form;
}

// Answers the language window once it is shown modally, the way the user would.
inline void answerLanguageWindow(Answer answer) {
    QTimer::singleShot(0, [answer] {
        auto* form = qobject_cast<TFlashForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr) << "the language window is not up";
        switch (answer) {
        case Answer::Malay:
            QTest::mouseClick(form->BruneiButton, Qt::LeftButton);
            break;
        case Answer::English:
            QTest::mouseClick(form->EnglishButton, Qt::LeftButton);
            break;
        case Answer::Escape:
            QTest::keyClick(form, Qt::Key_Escape);
            break;
        case Answer::CloseBox:
            form->close();
            break;
        case Answer::Return:
            QTest::keyClick(focusOf(form), Qt::Key_Return);
            break;
        case Answer::TabReturn:
            QTest::keyClick(focusOf(form), Qt::Key_Tab);
            QTest::keyClick(focusOf(form), Qt::Key_Return);
            break;
        }
    });
}

// The answer as a test name's part.
inline std::string answerName(Answer answer) {
    switch (answer) {
    case Answer::Malay:
        return "Malay";
    case Answer::English:
        return "English";
    case Answer::Escape:
        return "Escape";
    case Answer::CloseBox:
        return "CloseBox";
    case Answer::Return:
        return "Return";
    case Answer::TabReturn:
        return "TabReturn";
    }
    return "Unknown";
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        otak::setClockSource(&racingClock);
        plat::setScreenHeightForTesting(1024);
        plat::setProgramFolderForTesting(folder.path());
        plat::setBoxHook([this](plat::BoxKind kind, const QString& text) {
            boxes.push_back((kind == plat::BoxKind::Error ? "error: " : "message: ") + text.toStdString());
        });
    }

    void TearDown() override {
        probe.reset();
        form.reset();
        otak::setClockSource(nullptr);
        plat::setScreenHeightForTesting(0);
        plat::setProgramFolderForTesting(QString());
        plat::setBoxHook(nullptr);
    }

    TForm1& start(Answer answer = Answer::English) {
        answerLanguageWindow(answer);
        form = std::make_unique<TForm1>(nullptr, otak::SearchOptions{}, settingsFile);
        probe = std::make_unique<TForm1Probe>(*form);
        // A game that would be lost goes without saving, as before the questions; the tests of
        // the questions answer their box themselves (asking_test.cpp).
        probe->questionAnswer = [this](const plat::Question& question) {
            questions.push_back(question.text.toStdString());
            return plat::Reply::GoOn;
        };
        form->show();
        return *form;
    }

    otak::BoardState& board() { return probe->inGame.gameBoard; }

    QTemporaryDir folder;  // the program's folder as the window sees it
    // The settings the window reads at start-up and writes as they change; none unless a test
    // names a file (then the window starts as the file says, and the next window too).
    QString settingsFile;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm1Probe> probe;  // the window's own fields
    std::vector<std::string> boxes;
    std::vector<std::string> questions;  // the questions answered for the test
};

}  // namespace windowtest

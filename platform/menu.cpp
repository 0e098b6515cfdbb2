#include "platform/menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/application.h"

namespace plat {

MenuItem::MenuItem(const QString& caption, QObject* owner)
    : QObject(owner), caption_(caption), action_(new QAction(caption, this)) {
    action_->setSeparator(caption == QLatin1String("-"));
    connect(action_, &QAction::triggered, this, [this] {
        // Qt ticks a checkable item as it is triggered; here only the handler decides.
        syncChecks();
        if (onClick) onClick(this);
    });
}

void MenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    action_->setText(caption);
    if (menu_) menu_->setTitle(caption);
}

void MenuItem::setChecked(bool checked) {
    if (checked && radioItem_ && parent_) {
        for (MenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) sibling->checked_ = false;
        }
    }
    checked_ = checked;
    action_->setCheckable(true);
    syncChecks();
}

void MenuItem::syncChecks() {
    if (!parent_) {
        action_->setChecked(checked_);
        return;
    }
    // Clear before ticking, so an exclusive group never unticks the item just ticked.
    for (MenuItem* sibling : parent_->items_) {
        if (sibling->action_->isCheckable() && !sibling->checked_) sibling->action_->setChecked(false);
    }
    for (MenuItem* sibling : parent_->items_) {
        if (sibling->action_->isCheckable() && sibling->checked_) sibling->action_->setChecked(true);
    }
}

void MenuItem::setRadioItem(bool radio, int groupIndex) {
    radioItem_ = radio;
    groupIndex_ = groupIndex;
    action_->setCheckable(radio || checked_);
    if (radio && parent_) parent_->groupFor(groupIndex)->addAction(action_);
}

QActionGroup* MenuItem::groupFor(int groupIndex) {
    for (auto& [index, group] : groups_) {
        if (index == groupIndex) return group;
    }
    // Exclusive only so that the popup draws radio marks; the ticks are managed above.
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    groups_.emplace_back(groupIndex, group);
    return group;
}

bool MenuItem::enabled() const { return action_->isEnabled(); }

void MenuItem::setEnabled(bool enabled) { action_->setEnabled(enabled); }

void MenuItem::setShortcut(const QKeySequence& shortcut) { action_->setShortcut(shortcut); }

void MenuItem::click() {
    if (onClick) onClick(this);
}

void MenuItem::add(MenuItem* item) {
    if (!menu_) {
        menu_ = new QMenu(caption_);
        connect(this, &QObject::destroyed, menu_, &QObject::deleteLater);
        action_->setMenu(menu_);
        watchForHelp(menu_);
    }
    item->parent_ = this;
    item->setParent(this);
    items_.push_back(item);
    menu_->addAction(item->action_);
    if (item->radioItem_) groupFor(item->groupIndex_)->addAction(item->action_);
    item->syncChecks();
}

int MenuItem::indexOf(const MenuItem* item) const {
    for (int i = 0; i < count(); ++i) {
        if (items_[i] == item) return i;
    }
    return -1;
}

void MenuItem::watchForHelp(QMenu* menu) { menu->installEventFilter(this); }

int MenuItem::nearestHelpContext() const {
    for (const MenuItem* item = this; item; item = item->parent_) {
        if (item->helpContext_ != 0) return item->helpContext_;
    }
    return 0;
}

bool MenuItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menu_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        const int context = nearestHelpContext();
        if (context != 0) {
            // Close the open menus first: the help request shows a window of its own.
            while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            Application::instance().helpContext(context);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

MainMenu::MainMenu(QMenuBar* bar) : QObject(bar), bar_(bar) {}

void MainMenu::add(MenuItem* item) {
    items_.push_back(item);
    if (item->menu()) {
        bar_->addMenu(item->menu());
    } else {
        bar_->addAction(item->action());
    }
}

}  // namespace plat

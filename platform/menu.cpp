#include "platform/menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

#include "platform/application.h"

namespace plat {

namespace {

// A caption wider than this many average characters is shortened in the menu.
constexpr int kWidestCaption = 40;
// A tool tip shows at most this many lines, each at most this many average characters wide.
constexpr int kToolTipLineLength = 60;
constexpr int kToolTipLines = 12;

// A caption as the menu shows it: a tab would start a shortcut's column and an ampersand
// would mark a mnemonic, and a caption too wide for the screen is shortened in the middle.
// The item's own mnemonic, when it has one, is marked at its place.
QString shownCaption(const QString& caption, int mnemonicAt, bool* shortened) {
    QString plain = caption;
    plain.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QFontMetrics metrics(QApplication::font("QMenu"));
    const int widest = metrics.averageCharWidth() * kWidestCaption;
    *shortened = metrics.horizontalAdvance(plain) > widest;
    if (*shortened) {
        plain = metrics.elidedText(plain, Qt::ElideMiddle, widest);
        mnemonicAt = -1;
    }
    QString shown;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i == mnemonicAt || plain[i] == QLatin1Char('&')) shown += QLatin1Char('&');
        shown += plain[i];
    }
    return shown;
}

// The whole caption as a tool tip, as plain text whatever it holds, in lines that fit on the
// screen (broken after a blank where there is one); the end of a caption too long for that
// many lines is left out.
QString toolTipFor(const QString& caption) {
    const QString start = caption.left(kToolTipLines * kToolTipLineLength);
    QTextLayout layout(start, QToolTip::font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    const qreal widest = QFontMetricsF(QToolTip::font()).averageCharWidth() * kToolTipLineLength;
    QStringList lines;
    qsizetype shown = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < kToolTipLines;
         line = layout.createLine()) {
        line.setLineWidth(widest);
        lines << start.mid(line.textStart(), line.textLength());
        shown = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (shown < caption.size() && !lines.isEmpty()) lines.last() += QChar(0x2026);
    return Qt::convertFromPlainText(lines.join(QLatin1Char('\n')), Qt::WhiteSpacePre);
}

// A menu longer than the screen scrolls instead of spreading into columns past the screen's
// edge. Qt's scrolling menu reaches one pixel past the screen unless it keeps a frame from it.
class ScrollingMenuStyle : public QProxyStyle {
public:
    explicit ScrollingMenuStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) { setParent(owner); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_Menu_Scrollable) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_MenuDesktopFrameWidth ? std::max(value, 1) : value;
    }
};

}  // namespace

MenuItem::MenuItem(const QString& caption, QObject* owner)
    : QObject(owner), caption_(caption), action_(new QAction(this)) {
    action_->setSeparator(caption == QLatin1String("-"));
    showCaption();
    connect(action_, &QAction::triggered, this, [this] {
        // Qt ticks a checkable item as it is triggered; here only the handler decides.
        syncChecks();
        if (onClick) onClick(this);
    });
}

void MenuItem::setCaption(const QString& caption) {
    caption_ = caption;
    showCaption();
}

void MenuItem::setMnemonicAt(int index) {
    mnemonicAt_ = index;
    showCaption();
}

void MenuItem::showCaption() {
    // A separator is its line: some styles would draw a text beside it.
    if (action_->isSeparator()) {
        action_->setText(QString());
        return;
    }
    bool shortened = false;
    const QString shown = shownCaption(caption_, mnemonicAt_, &shortened);
    action_->setText(shown);
    action_->setToolTip(shortened ? toolTipFor(caption_) : QString());
    if (menu_) menu_->setTitle(shown);
}

void MenuItem::setChecked(bool checked) {
    if (checked && radioItem_ && parent_) {
        for (MenuItem* sibling : parent_->items_) {
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->checked_ = false;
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

QKeySequence MenuItem::shortcut() const { return action_->shortcut(); }

void MenuItem::click() {
    if (onClick) onClick(this);
}

void MenuItem::add(MenuItem* item) {
    if (!menu_) {
        menu_ = new QMenu(action_->text());
        menu_->setStyle(new ScrollingMenuStyle(menu_));
        menu_->setToolTipsVisible(true);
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

void MenuItem::insert(int index, MenuItem* item) {
    if (index < 0) index = 0;
    if (index >= count()) {
        add(item);
        return;
    }
    item->parent_ = this;
    item->setParent(this);
    QAction* before = items_[index]->action_;
    items_.insert(items_.begin() + index, item);
    menu_->insertAction(before, item->action_);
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
    if (watched == menu_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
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

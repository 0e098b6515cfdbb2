#include "platform/listbox.h"

#include <QMouseEvent>

namespace plat {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Selection, not the current row: the handler reads the selection, which Qt updates
    // after moving the current row.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!programChange_) userClick();
    });
    // A click on the item that was already selected changes no row, yet it is a click.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (row(item) == rowBeforePress_ && item->isSelected()) userClick();
    });
}

void ListBox::addItem(const QString& text) {
    auto* item = new QListWidgetItem(text, this);
    item->setSizeHint(QSize(0, itemHeight_));
    // Long names are cut short at the list's edge; the pointer shows them whole.
    item->setToolTip(text);
}

int ListBox::itemIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::setItemIndex(int index) {
    programChange_ = true;
    setCurrentRow(index);
    programChange_ = false;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    rowBeforePress_ = itemIndex();
    QListWidget::mousePressEvent(event);
}

void ListBox::userClick() {
    if (onClick) onClick(this);
}

}  // namespace plat

// A list box whose click handler runs when the user selects an item, by mouse or by
// keyboard, and also when the user clicks the item that is already selected. Selecting from
// the program does not run it.
#pragma once

#include <QListWidget>

#include "platform/controls.h"

namespace plat {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    void setItemHeight(int pixels) { itemHeight_ = pixels; }
    void addItem(const QString& text);

    // The selected item's index, or -1 when nothing is selected.
    int itemIndex() const;
    // Selects from the program: no click.
    void setItemIndex(int index);

    Handler onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void userClick();

    int itemHeight_ = 13;
    int rowBeforePress_ = -1;
    bool programChange_ = false;
};

}  // namespace plat

#pragma once

#include "toolkit/qt/control.h"

#include <QString>
#include <QWidget>

namespace toolkit::qt {

// Text drawn straight over whatever the window shows beneath; no background of its own.
class TransLabel final : public Control<QWidget, forms::TransLabelSettings> {
    Q_OBJECT
public:
    TransLabel(Window& window, std::size_t unit, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text; // decoded once; the description never changes
};

} // namespace toolkit::qt

// The bare Qt window the start-up benchmark measures the program against: a window of the start
// window's client size with the program's background JPEG stretched over it, read by Qt's own JPEG
// reader, and one "OK" push button. Nothing else.
#include "quorvane_artwork.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
public:
    BareWindow() {
        setWindowTitle(QStringLiteral("bench-bare"));
        setFixedSize(373, 325);
        m_background.loadFromData(assets::BackgroundJpg.data(),
                                  static_cast<int>(assets::BackgroundJpg.size()), "JPEG");
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(143, 248, 88, 32);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_background);
    }

private:
    QImage m_background;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}

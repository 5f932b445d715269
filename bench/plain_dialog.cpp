// The plain Qt dialog the benchmark measures the options window against: the same 21 stock controls
// (two line edits, six check boxes, six radio buttons in their group boxes, two labels, four untitled
// group boxes and the push button), at the same places and sizes, with the same texts and faces, made
// the ordinary Qt way: a QDialog whose constructor creates stock widgets with fixed geometry. The fair
// window opens it from its button, which sits where the start button sits: the dialog is measured from
// the state the program's options window is opened from, with the start window's pictures read and
// its faces loaded, and the benchmark clicks it exactly as it clicks the start button.
#include "fair_window.h"
#include "quorvane_artwork.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>

namespace {

const QString Title = QStringLiteral("bench-plain");

// The faces the options window draws in: the default GUI face at 12 px for every control, and the
// login button's 20 px bold.
QFont controlFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont loginFont() {
    QFont font = controlFont();
    font.setPixelSize(20);
    font.setBold(true);
    return bench::drawnAsTheProgramDraws(font);
}

// The options window's client area under openbox, where the benchmark runs: 406 x 420 outside, less
// openbox's frame of 1 pixel on three sides and a 20-pixel caption.
constexpr QSize ClientSize(404, 399);

class PlainDialog final : public QDialog {
public:
    PlainDialog() {
        setWindowTitle(Title);
        setAttribute(Qt::WA_DeleteOnClose);
        setFixedSize(ClientSize);
        // Created from the last control of the options window's list to the first: among siblings the
        // later one lies on top, and Tab follows creation, so both orders come out as the program's.
        auto* link = groupBox(22, 83, 360, 40);
        auto* effects = groupBox(214, 126, 168, 184);
        auto* account = groupBox(22, 8, 360, 72);
        auto* audience = groupBox(22, 126, 171, 248);
        auto* login = place(new QPushButton(QStringLiteral("点击登录"), this), 236, 328, 108, 32);
        login->setFont(loginFont());
        login->setAutoDefault(false);
        lineEdit(this, 112, 25, 104);
        place(new QLabel(QStringLiteral("快手ID号码"), this), 43, 25, 63, 24);
        place(new QCheckBox(QStringLiteral("直播人气.挂机人数"), this), 32, 136, 136, 24);
        place(new QCheckBox(QStringLiteral("所有作品"), this), 239, 155, 80, 24);
        place(new QRadioButton(QStringLiteral(" 1 0 0 0 人"), audience), 33, 163, 119, 24);
        place(new QRadioButton(QStringLiteral(" 2 0 0 0 人"), audience), 33, 191, 129, 24);
        place(new QLabel(QStringLiteral("输入快手ID号码.以下操作为所有作品"), account), 64, 40, 256, 24);
        place(new QCheckBox(QStringLiteral(" + 双击"), effects), 31, 70, 80, 24);
        place(new QCheckBox(QStringLiteral(" + 粉丝"), effects), 31, 104, 80, 24);
        place(new QCheckBox(QStringLiteral(" + 评论"), effects), 31, 145, 80, 24);
        lineEdit(this, 136, 96, 232);
        place(new QRadioButton(QStringLiteral(" 5 0 人"), audience), 33, 50, 80, 24);
        place(new QRadioButton(QStringLiteral(" 2 0 0 人"), audience), 33, 106, 80, 24);
        place(new QRadioButton(QStringLiteral(" 5 0 0 人"), audience), 33, 134, 80, 24);
        place(new QRadioButton(QStringLiteral(" 1 0 0 人"), audience), 33, 78, 80, 24);
        place(new QCheckBox(QStringLiteral("单作品链接"), link), 10, 11, 96, 24);
    }

private:
    template <class Widget> static Widget* place(Widget* widget, int left, int top, int width, int height) {
        widget->setGeometry(left, top, width, height);
        return widget;
    }

    QGroupBox* groupBox(int left, int top, int width, int height) {
        return place(new QGroupBox(this), left, top, width, height);
    }

    // As tall as one line of its font and its sunken edges need, never less than the stored 20 pixels,
    // as the program makes its edit boxes.
    static void lineEdit(QWidget* parent, int left, int top, int width) {
        auto* edit = new QLineEdit(parent);
        place(edit, left, top, width, std::max(20, edit->fontMetrics().height() + 4));
    }
};

// Opens the dialog, or brings forward the one that is open, as the start button does.
class Launcher final : public QObject {
public:
    explicit Launcher(bench::FairWindow& window) {
        window.setWindowTitle(Title);
        connect(window.button(), &QAbstractButton::clicked, this, &Launcher::openDialog);
    }

private:
    void openDialog() {
        if (m_dialog) {
            m_dialog->raise();
            m_dialog->activateWindow();
            return;
        }
        m_dialog = new PlainDialog;
        m_dialog->show();
    }

    QPointer<PlainDialog> m_dialog;
};

QIcon applicationIcon() {
    QImage image;
    image.loadFromData(assets::QuorvaneIco.data(), static_cast<int>(assets::QuorvaneIco.size()), "ICO");
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(controlFont());
    QApplication::setWindowIcon(applicationIcon());
    bench::FairWindow window;
    Launcher launcher(window);
    window.show();
    return QApplication::exec();
}

#include "toolkit/qt/qt_backend.h"

#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/diagnostics.h"
#include "toolkit/qt/display.h"
#include "toolkit/qt/font_configuration.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/text.h"
#include "toolkit/qt/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <QStyleHints>
#include <QWindow>

namespace toolkit::qt {

namespace {

// Qt keeps pointers to argc and argv for the application's lifetime: the program's name, and the
// platform it is to start on.
int s_argc = 1;
char s_platformOption[] = "-platform";
std::string s_platform;
char* s_argv[4] = {nullptr, nullptr, nullptr, nullptr};

// Until a window has been exposed and drawn, the start window cannot be known to be on the screen.
bool s_startingUp = true;

// Ends the start-up once the first window has been exposed and drawn: the drawing follows the
// exposure at once, the queued call after it.
class FirstExposure final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &FirstExposure::endStartUp, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void endStartUp() {
        s_startingUp = false;
        deleteLater();
    }
};

// The program keeps no log: Qt's own diagnostics would only reach the user's terminal. Those after which
// Qt cannot go on usefully end the program in its own words.
void dropDiagnostics(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (const auto words = lastWordsAfter(type, message, s_startingUp ? Stage::StartingUp : Stage::Running))
        endFatally(*words);
}

// A message box with one OK button, labelled like every other text of the program, and a frame with
// nothing but a close box.
void runMessageBox(QMessageBox& box) {
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    box.exec();
}

// Qt's own timings, whatever platform theme Qt loads: one named in QT_QPA_PLATFORMTHEME is loaded all
// the same, and qt6ct's, when the program does not ask for the desktop's settings, reports a double-click
// interval and a cursor blink of zero (no double click, a caret that never blinks).
void useClassicTimings() {
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setMouseDoubleClickInterval(400);
    hints->setCursorFlashTime(1000); // half a second on, half off
    hints->setWheelScrollLines(3);
}

} // namespace

void prepareApplication() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(classicPalette());
    useClassicTimings();
    QApplication::setFont(defaultGuiFont());
    QApplication::setQuitOnLastWindowClosed(false);
    installAccessibleControls();
}

QtBackend::QtBackend(const char* argv0) {
    if (QApplication::instance() == nullptr) {
        const DisplayChoice display = chooseDisplay(currentSession());
        if (!display.problem.empty()) {
            m_unusableBecause = display.problem;
            return;
        }
        startApplication(argv0, display.platform);
    }
    prepareApplication();
}

void QtBackend::startApplication(const char* argv0, const std::string& platform) {
    qInstallMessageHandler(dropDiagnostics);
    s_argv[0] = const_cast<char*>(argv0);
    if (!platform.empty()) {
        s_platform = platform;
        s_argv[1] = s_platformOption;
        s_argv[2] = s_platform.data();
        s_argc = 3;
    }
    // The program is never restarted by a session manager: it keeps nothing worth restoring.
    QGuiApplication::setAttribute(Qt::AA_DisableSessionManager);
    // The program draws classic controls in its own palette and font, so it has no use for the desktop's
    // colour scheme, style, fonts or icon theme; not asking for them also keeps a GTK desktop's Qt
    // theme, and GTK with it, from being loaded at start-up.
    QGuiApplication::setDesktopSettingsAware(false);
    // Desktops find the windows' menu entry, and so their name and icon, by this.
    QGuiApplication::setDesktopFileName(QStringLiteral(QV_APP_ID));
    // Without a session bus, the first connection (Qt's accessibility bridge makes one) would have
    // libdbus start a bus daemon of its own that outlives the program; an address of no known transport
    // makes that connection fail at once instead.
    if (!sessionBusKnown())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Qt's event loops run on its own dispatcher rather than GLib's. The program has no use for GLib's
    // (it embeds no GTK dialog), and GLib's, short of memory while a thread of Qt's starts, calls
    // itself to report the failure until the stack overflows and the process crashes.
    qputenv("QT_NO_GLIB", "1");
    // Qt asks fontconfig for its fonts while the application starts; where loading them here fails,
    // fontconfig loads its default configuration then, as it would have anyway.
    loadFontConfiguration();
    m_ownApplication = std::make_unique<QApplication>(s_argc, s_argv);
}

QtBackend::~QtBackend() {
    release();
}

LiveWindow* QtBackend::build(const forms::WindowDescription& description, EventSink& sink) {
    auto* window = new Window(description, sink);
    if (!window->isComplete()) {
        delete window;
        return nullptr;
    }
    window->setSoundPlayer(m_soundPlayer.get());
    m_windows[description.id] = window;
    return window;
}

int QtBackend::runMessageLoop() {
    if (s_startingUp)
        QCoreApplication::instance()->installEventFilter(new FirstExposure);
    return QApplication::exec();
}

void QtBackend::postQuit(int code) {
    // A request in the queue, taken by the loop in turn, rather than an exit from inside this event.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

void QtBackend::showFatalError(std::string_view message) {
    if (QApplication::instance() == nullptr) {
        printInOwnWords(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvane"),
                    QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    runMessageBox(box);
}

void QtBackend::showNotice(forms::WindowId owner, const forms::GbkText& title, const forms::GbkText& text) {
    QMessageBox box(QMessageBox::Information, decodeGbk(title), decodeGbk(text), QMessageBox::Ok,
                    window(owner));
    box.setWindowModality(Qt::WindowModal);
    runMessageBox(box);
}

Window* QtBackend::window(forms::WindowId id) const {
    const auto it = m_windows.find(id);
    return it == m_windows.end() ? nullptr : it->second.data();
}

void QtBackend::setSoundPlayer(std::unique_ptr<SoundPlayer> player) {
    m_soundPlayer = std::move(player);
    for (auto& [id, window] : m_windows)
        if (window)
            window->setSoundPlayer(m_soundPlayer.get());
}

void QtBackend::release() {
    for (auto& [id, window] : m_windows)
        delete window.data();
    m_windows.clear();
    m_ownApplication.reset();
}

} // namespace toolkit::qt

namespace toolkit {

std::unique_ptr<Backend> makeBackend(const char* argv0) {
    return std::make_unique<qt::QtBackend>(argv0);
}

} // namespace toolkit

#include "toolkit/qt/window.h"

#include "forms/rules.h"

#include "toolkit/qt/control_colours.h"
#include "toolkit/qt/controls.h"
#include "toolkit/qt/desktop.h"
#include "toolkit/qt/frame_extents.h"
#include "toolkit/qt/images.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/text.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace toolkit::qt {

namespace {

Modifiers modifiersOf(Qt::KeyboardModifiers mods) {
    return {mods.testFlag(Qt::ControlModifier), mods.testFlag(Qt::ShiftModifier),
            mods.testFlag(Qt::AltModifier)};
}

forms::KeyPress toKeyPress(const QKeyEvent& event) {
    forms::KeyPress key;
    const Modifiers held = modifiersOf(event.modifiers());
    key.shift = held.shift;
    key.ctrl = held.ctrl;
    key.alt = held.alt;
    switch (event.key()) {
    case Qt::Key_Tab: key.key = forms::Key::Tab; break;
    case Qt::Key_Backtab:
        key.key = forms::Key::Tab;
        key.shift = true;
        break;
    case Qt::Key_Escape: key.key = forms::Key::Escape; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.key = forms::Key::Enter; break;
    case Qt::Key_Space: key.key = forms::Key::Space; break;
    case Qt::Key_Left: key.key = forms::Key::Left; break;
    case Qt::Key_Right: key.key = forms::Key::Right; break;
    case Qt::Key_Up: key.key = forms::Key::Up; break;
    case Qt::Key_Down: key.key = forms::Key::Down; break;
    default:
        if ((event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) ||
            (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9)) {
            key.key = forms::Key::Character;
            key.character = static_cast<char>(event.key());
        }
        break;
    }
    return key;
}

Qt::FocusReason reasonFor(FocusCause cause) {
    switch (cause) {
    case FocusCause::Opening: return Qt::ActiveWindowFocusReason;
    case FocusCause::Tab: return Qt::TabFocusReason;
    case FocusCause::Backtab: return Qt::BacktabFocusReason;
    case FocusCause::Mnemonic: return Qt::ShortcutFocusReason;
    }
    return Qt::OtherFocusReason;
}

Qt::WindowFlags flagsFor(const forms::WindowSettings& s) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (s.control_button)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (s.minimize_button)
        flags |= Qt::WindowMinimizeButtonHint;
    if (s.maximize_button)
        flags |= Qt::WindowMaximizeButtonHint;
    if (s.always_on_top)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

QSize toQSize(forms::Size size) {
    return {size.width, size.height};
}

// X's pixels in the logical pixels of a screen of that scale, rounded as Qt rounds a window's frame.
forms::FrameMargins inLogicalPixels(forms::FrameMargins native, qreal scale) {
    const auto logical = [scale](int pixels) { return qRound(pixels / scale); };
    return {logical(native.left), logical(native.top), logical(native.right), logical(native.bottom)};
}

// The scale of the screen that a window placed on that desktop opens on.
qreal scaleOfPlacementScreen(const forms::Desktop& desktop) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto index = forms::placementMonitor(desktop);
    if (!index || *index >= static_cast<std::size_t>(screens.size()))
        return 1.0;
    return screens[static_cast<qsizetype>(*index)]->devicePixelRatio();
}

} // namespace

Window::Window(const forms::WindowDescription& description, EventSink& sink)
    : QWidget(nullptr), m_description(description), m_form(description, sink, *this),
      m_controls(description.units.size(), nullptr), m_groupLineHeights(description.units.size(), 0) {
    setAttribute(Qt::WA_DeleteOnClose);
    applyWindowSettings();
    m_complete = m_form.build();
    m_pictures.forget();
}

Window::~Window() {
    m_form.sink().windowDestroyed(m_description.id);
}

void Window::applyWindowSettings() {
    const forms::WindowSettings& s = m_description.windowSettings();
    setWindowFlags(flagsFor(s));
    setWindowTitle(decodeGbk(s.title));
    if (const QIcon icon = qt::windowIcon(s.icon); !icon.isNull())
        setWindowIcon(icon);
    m_background = m_pictures.load(s.background_picture);
    setFixedSize(toQSize(forms::clientSize(m_description, m_frame)));
    setFocusPolicy(Qt::NoFocus);
    installEventFilter(this);
}

bool Window::makeControl(std::size_t unit) {
    QWidget* widget = qt::makeControl(*this, unit, parentFor(unit));
    if (widget == nullptr)
        return false;
    widget->hide();
    widget->setEnabled(!this->unit(unit).disabled);
    widget->installEventFilter(this);
    m_controls[unit] = widget;
    return true;
}

// A control whose container is made already is made inside it: moving it there later would have Qt
// resolve its font and palette again and tell it and its new parent of the move.
QWidget* Window::parentFor(std::size_t unit) {
    const std::optional<std::size_t> container = m_description.containerOf(unit);
    QWidget* made = container ? control(*container) : nullptr;
    return made != nullptr ? made : this;
}

void Window::putInContainer(std::size_t unit, std::size_t container) {
    const forms::UnitDescription& u = this->unit(unit);
    if (m_controls[unit]->parentWidget() != m_controls[container])
        m_controls[unit]->setParent(m_controls[container]);
    m_controls[unit]->move(u.left, u.top);
}

void Window::stackBelow(std::size_t unit, std::optional<std::size_t> above) {
    if (above)
        m_controls[unit]->stackUnder(m_controls[*above]);
    else
        m_controls[unit]->raise();
}

void Window::showControl(std::size_t unit) {
    m_controls[unit]->show();
}

void Window::focusControl(std::size_t unit, FocusCause cause) {
    if (QWidget* widget = control(unit))
        widget->setFocus(reasonFor(cause));
}

void Window::clickControl(std::size_t unit) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(unit)))
        button->click();
}

void Window::setControlChecked(std::size_t unit, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(control(unit)))
        button->setChecked(checked);
}

void Window::closeWindow() {
    close();
}

QWidget* Window::control(std::size_t unit) const {
    return unit < m_controls.size() ? m_controls[unit] : nullptr;
}

QWidget* Window::control(std::string_view name) const {
    const auto index = m_description.indexOf(name);
    return index ? control(*index) : nullptr;
}

std::optional<std::size_t> Window::unitOf(const QObject* widget) const {
    for (std::size_t i = 1; i < m_controls.size(); ++i)
        if (m_controls[i] == widget)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> Window::focusedUnit() const {
    for (const QWidget* w = focusWidget(); w != nullptr && w != this; w = w->parentWidget())
        if (auto index = unitOf(w))
            return index;
    return std::nullopt;
}

bool Window::paintsOwnBackground(std::size_t unit) {
    const auto lineHeight = [this](std::size_t group) {
        int& height = m_groupLineHeights[group];
        if (height == 0)
            height = groupLineHeight(m_description.units[group]);
        return height;
    };
    return forms::paintsOwnBackground(m_description, unit, lineHeight);
}

bool Window::isMinimized() const {
    return QWidget::isMinimized();
}

void Window::restore() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    activate();
}

void Window::activate() {
    raise();
    activateWindow();
}

void Window::showAtStartPosition() {
    placeAtStartPosition();
    show();
    activate();
    m_form.focusFirst();
}

void Window::restoreNormalState() {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
}

void Window::requestClose() {
    close();
}

void Window::placeAtStartPosition() {
    m_placedOn = currentDesktop();
    takeFrameBeforeShown(*m_placedOn);
    moveFrameTo(forms::startPosition(m_description, *m_placedOn));
}

// Where the window manager tells the frame before the window is shown, the window takes its final size
// and place now and is mapped once, there; the user sees no jump, and nothing is painted twice.
void Window::takeFrameBeforeShown(const forms::Desktop& desktop) {
    if (isVisible() || m_frameSource != FrameSource::Assumed)
        return;
    const std::optional<forms::FrameMargins> native = frameBeforeMapping(*this);
    if (!native)
        return;
    m_frame = inLogicalPixels(*native, scaleOfPlacementScreen(desktop));
    m_frameSource = FrameSource::ToldBeforeShown;
    setFixedSize(toQSize(forms::clientSize(m_description, m_frame)));
}

void Window::moveFrameTo(forms::Point outer) {
    // move() places the frame where the platform draws one; where it draws none the frame is only
    // assumed, and the client area goes where that frame would leave it. A window that Qt has not made
    // yet is made framed where move() put it: the window manager draws the frame there, and with the
    // frame it told the window is placed whole. One that is made already (to ask for its frame) is
    // placed by its client area.
    const bool framed = windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
    const bool madeFramed =
        m_frameSource == FrameSource::ToldBeforeShown && !testAttribute(Qt::WA_WState_Created);
    if (framed || isVisible() || madeFramed)
        move(outer.x, outer.y);
    else
        move(outer.x + m_frame.left, outer.y + m_frame.top);
}

// A window manager frames the window only after it is mapped; once the real frame is known the
// client area is resized so that the outer size stays the stored one. The first real frame also
// corrects the place, which was worked out on the same desktop with an assumed frame or one the window
// manager told; later changes (the frame's margins change with the scale of the monitor the user drags
// the window to) leave the window where the user put it.
void Window::settleFrame() {
    if (windowHandle() == nullptr || !m_placedOn)
        return;
    const QMargins margins = windowHandle()->frameMargins();
    if (margins.isNull())
        return;
    const forms::FrameMargins real{margins.left(), margins.top(), margins.right(), margins.bottom()};
    if (m_frameSource == FrameSource::Shown && real == m_frame)
        return;
    const bool toldRight = m_frameSource == FrameSource::ToldBeforeShown && real == m_frame;
    const bool firstRealFrame = m_frameSource != FrameSource::Shown;
    m_frameSource = FrameSource::Shown;
    if (toldRight)
        return;
    m_frame = real;
    setFixedSize(toQSize(forms::clientSize(m_description, m_frame)));
    if (!m_description.windowSettings().maximize_button && drawsOwnWaylandFrame())
        allowCompositorMaximize();
    if (firstRealFrame)
        moveFrameTo(forms::startPosition(m_description, *m_placedOn));
}

// On Wayland a frame that the platform reports is one that Qt draws itself, and it always has a
// maximize box. A compositor answers a maximize with the size the window must take, and ends a client
// that keeps a fixed size instead; so a fixed window there only keeps its minimum size, takes the
// maximized size when told to, and at once asks to be restored (see event()).
bool Window::drawsOwnWaylandFrame() const {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           windowHandle() != nullptr && !windowHandle()->frameMargins().isNull();
}

void Window::allowCompositorMaximize() {
    windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

bool Window::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Expose:
    case QEvent::WindowActivate: settleFrame(); break;
    case QEvent::FocusIn:
        if (!focusedUnit())
            m_form.focusFirst();
        break;
    case QEvent::WindowStateChange:
        // Without a maximize box the window keeps its size, whatever the platform was asked to do. The
        // restore is asked for once the platform has finished applying the state it reports.
        if (!m_description.windowSettings().maximize_button &&
            (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            QMetaObject::invokeMethod(this, &Window::restoreNormalState, Qt::QueuedConnection);
        break;
    default: break;
    }
    return QWidget::event(event);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress)
        return m_form.handleKey(toKeyPress(static_cast<const QKeyEvent&>(*event)));
    if (event->type() == QEvent::MouseButtonPress && watched != this) {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (const auto index = unitOf(watched); index && mouse.button() == Qt::LeftButton)
            reportLeftButtonDown(*index, mouse);
    }
    return false;
}

bool Window::focusNextPrevChild(bool next) {
    m_form.focusNext(next);
    return true;
}

void Window::reportLeftButtonDown(std::size_t unit, const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    m_form.leftButtonDown(unit, {at.x(), at.y()}, modifiersOf(event.modifiers()));
}

void Window::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        reportLeftButtonDown(0, *event);
    QWidget::mousePressEvent(event);
}

void Window::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const forms::WindowSettings& s = m_description.windowSettings();
    if (backgroundLayout(s, !m_background.isNull()) == BackgroundLayout::StretchedPicture) {
        painter.drawImage(rect(), m_background);
        return;
    }
    painter.fillRect(rect(), colourOr(s.background_colour, buttonFace()));
    if (!m_background.isNull())
        painter.drawImage(QPoint(0, 0), m_background);
}

} // namespace toolkit::qt

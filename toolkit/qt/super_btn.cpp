#include "toolkit/qt/super_btn.h"

#include "forms/event.h"
#include "toolkit/qt/images.h"
#include "toolkit/qt/system_colours.h"
#include "toolkit/qt/window.h"
#include "toolkit/qt/x11.h"
#include "toolkit/sound.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace toolkit::qt {

namespace {

// Asks the X server, which knows of presses made in other programs or on the desktop; nullopt where
// the platform is not X11.
std::optional<bool> leftButtonHeldOnX11(const QWidget& widget) {
    xcb_connection_t* connection = qtX11Connection();
    if (connection == nullptr)
        return std::nullopt;
    const auto window = static_cast<xcb_window_t>(widget.window()->winId());
    const XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return (reply->mask & XCB_BUTTON_MASK_1) != 0;
}

QColor toQColor(forms::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

forms::Rgb toRgb(const QColor& colour) {
    return {static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.blue())};
}

bool isPlainSpace(const QKeyEvent& event) {
    return event.key() == Qt::Key_Space && !event.isAutoRepeat() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

SuperBtn::SuperBtn(Window& window, std::size_t unit, QWidget* parent) : Control(window, unit, parent) {
    const forms::SuperBtnSettings& s = settings();
    // Moves without a button held are what start hovering, in an inactive window too.
    setMouseTracking(true);
    // The button clips its pictures: only their top-left part of its own size ever shows.
    m_normal = window.pictures().load(s.normal_picture, s.normal_key_colour, size());
    m_hover = window.pictures().load(s.hover_picture, s.hover_key_colour, size());
    // A click the window makes for a key sounds like one made with the mouse.
    connect(this, &QAbstractButton::clicked, this, [this] { completeClick(); });
}

bool SuperBtn::leftButtonHeld() const {
    if (const std::optional<bool> held = leftButtonHeldOnX11(*this))
        return *held;
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void SuperBtn::pointerAt(QPointF position) {
    const bool inside = rect().contains(position.toPoint());
    // Only a pointer that could start hovering needs the platform's word on the left button.
    const bool mayStartHover = inside && !m_machine.hovered() && !m_machine.heldByMouse();
    apply(m_machine.pointerMoved(inside, m_machine.heldByMouse() || (mayStartHover && leftButtonHeld())));
}

// Windows appearing or going away under a resting pointer bring no move, only the entry.
void SuperBtn::enterEvent(QEnterEvent* event) {
    pointerAt(event->position());
}

// The event's own buttons are not trusted: a press made outside the program leaves them empty.
void SuperBtn::mouseMoveEvent(QMouseEvent* event) {
    pointerAt(event->position());
}

void SuperBtn::leaveEvent(QEvent* /*event*/) {
    apply(m_machine.pointerLeft());
}

void SuperBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press that starts a click holds the mouse until its release, wherever that happens.
    setFocus(Qt::MouseFocusReason);
    apply(m_machine.leftPressed());
}

void SuperBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    apply(m_machine.leftReleased(rect().contains(event->position().toPoint())));
}

void SuperBtn::focusOutEvent(QFocusEvent* event) {
    apply(m_machine.focusLost());
    QWidget::focusOutEvent(event);
}

void SuperBtn::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->isAutoRepeat())
        return;
    if (!isPlainSpace(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    apply(m_machine.spacePressed());
}

void SuperBtn::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && event->isAutoRepeat())
        return;
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    apply(m_machine.spaceReleased());
}

void SuperBtn::apply(const forms::SuperBtnReaction& reaction) {
    if (reaction.repaint)
        update();
    // click() plays the sound itself, so that every click sounds exactly once.
    if (reaction.clicked)
        click();
    else if (reaction.playSound)
        playClickSound();
}

void SuperBtn::completeClick() {
    playClickSound();
    m_window.raiseEvent(m_unit, forms::event::Clicked);
}

void SuperBtn::playClickSound() {
    if (!settings().builtin_sound)
        return;
    if (SoundPlayer* player = m_window.soundPlayer())
        player->play(clickSound());
}

void SuperBtn::paintFill(QPainter& painter, forms::SuperBtnFill fill) const {
    // The colours are the system's at this paint, so that a change of them shows at once.
    const QColor face = buttonFace();
    if (fill == forms::SuperBtnFill::Face) {
        painter.fillRect(rect(), face);
        return;
    }
    painter.save();
    paintHighlight(painter, toQColor(forms::highlightColour(toRgb(face))));
    painter.restore();
}

namespace {

// The device pixels a rectangle covers, as the platform rounds a widget's place and size.
QRect devicePixelsOf(const QRectF& r) {
    const int left = qRound(r.left());
    const int top = qRound(r.top());
    return {left, top, qRound(r.right()) - left, qRound(r.bottom()) - top};
}

} // namespace

// Drawn in device pixels: at 125, 150 or 175 % a button's edges fall between device pixels and a
// 1-px pen in logical ones straddles them, so that a logical outline loses one edge and leaves a strip
// on the other side. The outline is as many device pixels thick as one logical pixel, rounded.
void SuperBtn::paintHighlight(QPainter& painter, const QColor& highlight) const {
    const QTransform toDevice = painter.deviceTransform();
    const QRect box = devicePixelsOf(toDevice.mapRect(QRectF(rect())));
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    const qreal scale = devicePixelRatioF();
    const int thickness = std::max(1, qRound(scale));
    // The radii are half the corner ellipse.
    const qreal rx = forms::HighlightCorner.width / 2.0 * scale;
    const qreal ry = forms::HighlightCorner.height / 2.0 * scale;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(thickness == 1 ? highlight : QColor(Qt::black));
    // A 1-px pen runs along the outermost pixels of the rectangle less its last column and row.
    painter.drawRoundedRect(box.adjusted(0, 0, -1, -1), rx, ry, Qt::AbsoluteSize);
    if (thickness == 1)
        return;
    painter.setPen(QPen(highlight, 1));
    painter.setBrush(highlight);
    painter.drawRoundedRect(box.adjusted(thickness, thickness, -1 - thickness, -1 - thickness),
                            rx - thickness, ry - thickness, Qt::AbsoluteSize);
}

void SuperBtn::paintEvent(QPaintEvent* /*event*/) {
    const forms::SuperBtnLook look = forms::superBtnLook(
        m_machine.state(), {!m_normal.isNull(), !m_hover.isNull()}, settings().pressed_shift);
    const QPoint shift(look.shift.x, look.shift.y);
    QPainter painter(this);
    paintFill(painter, look.fill);
    if (const QImage* picture = forms::pictureIn(look.picture, m_normal, m_hover))
        painter.drawImage(shift, *picture);
    painter.setPen(buttonText());
    painter.setFont(font());
    painter.drawText(rect().translated(shift), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace toolkit::qt

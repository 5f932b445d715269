#pragma once

#include "forms/description.h"
#include "forms/geometry.h"
#include "forms/rules.h"
#include "toolkit/backend.h"
#include "toolkit/form.h"
#include "toolkit/qt/images.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

namespace toolkit {
class SoundPlayer;
}

namespace toolkit::qt {

// A top-level window built from its description. It owns its controls; its Form applies the focus,
// radio and key rules (Qt's focus chain and button groups decide nothing) and reports events to the
// sink, and the window carries out what the Form decides on its Qt widgets.
class Window final : public QWidget, public LiveWindow, private NativeWindow {
    Q_OBJECT
public:
    Window(const forms::WindowDescription& description, EventSink& sink);
    ~Window() override;

    // False when a control could not be made; such a window is only fit to be deleted.
    bool isComplete() const { return m_complete; }

    bool isMinimized() const override;
    void restore() override;
    void activate() override;
    void showAtStartPosition() override;
    void requestClose() override;

    const forms::WindowDescription& description() const { return m_description; }
    const forms::UnitDescription& unit(std::size_t index) const { return m_description.units[index]; }
    QWidget* control(std::size_t unit) const;
    QWidget* control(std::string_view name) const;
    std::optional<std::size_t> unitOf(const QObject* widget) const;
    std::optional<std::size_t> focusedUnit() const override;

    // Raised by the controls; the handler may close this window.
    void raiseEvent(std::size_t unit, std::int32_t event, std::span<const std::int32_t> args = {}) {
        m_form.raiseEvent(unit, event, args);
    }
    // A radio button was checked by the user: the rest of its set is unchecked, then clicked is raised.
    void radioChecked(std::size_t unit) { m_form.radioChecked(unit); }

    // The player of the controls' sounds; none plays nothing.
    SoundPlayer* soundPlayer() const { return m_soundPlayer; }
    void setSoundPlayer(SoundPlayer* player) { m_soundPlayer = player; }

    // Decodes the window's pictures while it is built, each picture once.
    PictureLoader& pictures() { return m_pictures; }

    // The frame this window assumes until the platform reports the real one.
    forms::FrameMargins frame() const { return m_frame; }

    // Whether the control of `unit` paints its own background, by the window's rule; each group box's
    // line height is taken from its font once.
    bool paintsOwnBackground(std::size_t unit);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Where the frame comes from: assumed at first; an X11 window manager may tell it before the window
    // is shown; the platform reports it once the window is shown.
    enum class FrameSource { Assumed, ToldBeforeShown, Shown };

    bool makeControl(std::size_t unit) override;
    QWidget* parentFor(std::size_t unit);
    void putInContainer(std::size_t unit, std::size_t container) override;
    void stackBelow(std::size_t unit, std::optional<std::size_t> above) override;
    void showControl(std::size_t unit) override;
    void focusControl(std::size_t unit, FocusCause cause) override;
    void clickControl(std::size_t unit) override;
    void setControlChecked(std::size_t unit, bool checked) override;
    void closeWindow() override;

    void applyWindowSettings();
    void reportLeftButtonDown(std::size_t unit, const QMouseEvent& event);
    void settleFrame();
    bool drawsOwnWaylandFrame() const;
    void allowCompositorMaximize();
    void restoreNormalState();
    void placeAtStartPosition();
    void takeFrameBeforeShown(const forms::Desktop& desktop);
    void moveFrameTo(forms::Point outer);

    const forms::WindowDescription& m_description;
    Form m_form;
    bool m_complete = false;
    std::vector<QWidget*> m_controls;    // by list index; [0] is unused
    std::vector<int> m_groupLineHeights; // by list index; 0 until asked
    PictureLoader m_pictures;
    QImage m_background;
    forms::FrameMargins m_frame = forms::ClassicFixedFrame;
    std::optional<forms::Desktop> m_placedOn; // the desktop as it was when the window was placed
    FrameSource m_frameSource = FrameSource::Assumed;
    SoundPlayer* m_soundPlayer = nullptr;
};

} // namespace toolkit::qt

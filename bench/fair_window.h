#pragma once

// The fair Qt window the benchmarks measure the program against: what the start window shows, made the
// plain Qt way. The background JPEG stretched and the button's PNG at its own size inside an 88 x 32
// button, both read by Qt's own readers; "直播人气协议" 48 px bold in the default CJK sans face, in
// blue; "启动协议" 19 px bold in the Kai face; the 2-px white ring.
#include "quorvane_artwork.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QWidget>

namespace bench {

inline QImage readPicture(std::span<const std::uint8_t> bytes, const char* format) {
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), format);
    return image;
}

// The program draws text of 16 px and more unhinted; drawn so here too, the plain Qt windows show the
// same pixels. Hinted, the fair window's heading would also set FreeType's auto-hinter up for the CJK
// face at start-up, which the program first does for the options window's small text.
inline QFont drawnAsTheProgramDraws(QFont font) {
    if (font.pixelSize() >= 16)
        font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

inline QFont boldFont(const char* family, int pixelSize) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return drawnAsTheProgramDraws(font);
}

class PictureButton final : public QAbstractButton {
public:
    PictureButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
        setText(text);
        setFont(boldFont("AR PL UKai CN", 19));
        m_picture = readPicture(assets::ButtonPng, "PNG");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
    }

private:
    QImage m_picture;
};

class FairWindow final : public QWidget {
public:
    FairWindow() {
        setWindowTitle(QStringLiteral("bench-fair"));
        setFixedSize(373, 325);
        m_background = readPicture(assets::BackgroundJpg, "JPEG");
        auto* heading = new QLabel(QStringLiteral("直播人气协议"), this);
        heading->setFont(boldFont("WenQuanYi Micro Hei", 48));
        QPalette blue = heading->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        heading->setPalette(blue);
        heading->setGeometry(40, 12, 552, 56);
        m_button = new PictureButton(QStringLiteral("启动协议"), this);
        m_button->setGeometry(143, 248, 88, 32);
    }

    QAbstractButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), m_background);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(QRectF(142, 247, 90, 34));
    }

private:
    QImage m_background;
    PictureButton* m_button = nullptr;
};

} // namespace bench

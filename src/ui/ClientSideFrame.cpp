// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/ClientSideFrame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kTitleBarHeight = 30;
constexpr int kIconSize = 16;
constexpr int kCloseBoxSize = 18;
constexpr int kMargin = 8;

// The states a compositor may put any window in, which leave no room for a fixed one.
constexpr Qt::WindowStates kSizeChangingStates = Qt::WindowMaximized | Qt::WindowFullScreen;

QColor titleTextColour(const QWidget &widget)
{
    return widget.palette().color(widget.isActiveWindow() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
}

// The window's title as shown: Qt's "[*]" marker as an asterisk while there are unsaved changes.
QString shownTitle(const QWidget &window)
{
    QString title = window.windowTitle();
    return title.replace(QLatin1String("[*]"), window.isWindowModified() ? QLatin1String("*") : QLatin1String());
}

class CloseBox : public QAbstractButton
{
public:
    explicit CloseBox(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(QStringLiteral("Cerrar"));
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse())
            painter.fillRect(rect(), palette().color(QPalette::Midlight));
        painter.setPen(QPen(titleTextColour(*this), 2));
        const QRectF cross = QRectF(rect()).adjusted(5, 5, -5, -5);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }
};

} // namespace

// The title bar: the window is moved by it, and nothing else is done with it.
class TitleBar : public QWidget
{
public:
    explicit TitleBar(QWidget &frame)
        : QWidget(&frame)
        , closeBox_(new CloseBox(this))
    {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
        connect(closeBox_, &QAbstractButton::clicked, &frame, &QWidget::close);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        closeBox_->setGeometry(width() - kMargin - kCloseBoxSize, (height() - kCloseBoxSize) / 2, kCloseBoxSize, kCloseBoxSize);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QWidget &frame = *window();
        const QRect iconPlace(kMargin, (height() - kIconSize) / 2, kIconSize, kIconSize);
        frame.windowIcon().paint(&painter, iconPlace);
        const QRect textPlace = rect().adjusted(iconPlace.right() + kMargin, 0, -(kMargin + kCloseBoxSize + kMargin), 0);
        painter.setPen(titleTextColour(*this));
        painter.drawText(textPlace, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(shownTitle(frame), Qt::ElideRight, textPlace.width()));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }

    // A double click maximises many a window; this one keeps its size.
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }

private:
    CloseBox *closeBox_;
};

bool windowNeedsItsOwnFrame()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

ClientSideFrame::ClientSideFrame(QWidget &clientArea)
    : clientArea_(clientArea)
    , titleBar_(new TitleBar(*this))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // What a compositor's maximised or full-screen state adds around the window stays unseen.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(clientArea.windowTitle());
    setWindowIcon(clientArea.windowIcon());
    setWindowModified(clientArea.isWindowModified());

    QWidget *focused = clientArea.focusWidget();
    clientArea.setParent(this);
    clientArea.move(0, kTitleBarHeight);
    if (focused)
        focused->setFocus();
    titleBar_->setGeometry(0, 0, clientArea.width(), kTitleBarHeight);
    clientArea.installEventFilter(this);

    // A minimum only: a window that cannot grow could not take a compositor's
    // maximised size, which the protocol makes it take, and Qt would keep the
    // smaller one, for which the compositor ends the program.
    setMinimumSize(fixedSize());
    resize(fixedSize());
}

ClientSideFrame::~ClientSideFrame()
{
    clientArea_.removeEventFilter(this);
    clientArea_.hide();
    clientArea_.setParent(nullptr);
}

QSize ClientSideFrame::fixedSize() const
{
    return {clientArea_.width(), kTitleBarHeight + clientArea_.height()};
}

bool ClientSideFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &clientArea_) {
        switch (event->type()) {
        case QEvent::ModifiedChange:
            setWindowModified(clientArea_.isWindowModified());
            titleBar_->update();
            break;
        case QEvent::WindowTitleChange:
            setWindowTitle(clientArea_.windowTitle());
            titleBar_->update();
            break;
        case QEvent::WindowIconChange:
            // The client area's icon comes after its first frame. The frame's
            // own change comes back here, as to every child.
            if (clientArea_.windowIcon().cacheKey() != windowIcon().cacheKey()) {
                setWindowIcon(clientArea_.windowIcon());
                titleBar_->update();
            }
            break;
        case QEvent::Close:
            // Whoever closes the client area closes the window, as the close box does.
            QTimer::singleShot(0, this, &QWidget::close);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClientSideFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Each time the compositor maximises the window or makes it full screen,
        // it is asked once to take it back; if it insists, the window shows as
        // before in the corner of the larger surface.
        const Qt::WindowStates entered = windowState() & kSizeChangingStates & ~statesLeft_;
        statesLeft_ = windowState() & kSizeChangingStates;
        if (entered)
            QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~kSizeChangingStates); });
    } else if (event->type() == QEvent::ActivationChange) {
        titleBar_->update();
    }
    QWidget::changeEvent(event);
}

void ClientSideFrame::resizeEvent(QResizeEvent *event)
{
    // A size the compositor only suggests is not taken.
    if (!(windowState() & kSizeChangingStates) && size() != fixedSize())
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & kSizeChangingStates))
                resize(fixedSize());
        });
    QWidget::resizeEvent(event);
}

// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/ClientSideFrame.h"

#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

#include <optional>

// The frame the window gets where the client draws it: the client area keeps
// its size and place under the title bar whatever the compositor asks.
class ClientSideFrameTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each row of a data table, so
    // no case sees the state another left behind.
    void init();
    void cleanup();

    void holdsTheClientAreaUnderItsTitleBar();
    void showsTheClientAreasTitleIconAndChangeMark();
    void stateOrSizeFromTheCompositorIsTakenBack_data();
    void stateOrSizeFromTheCompositorIsTakenBack();
    void closingTheClientAreaClosesTheWindow();

private:
    std::optional<QWidget> clientArea_;
    std::optional<ClientSideFrame> frame_;
};

namespace {

const QSize clientAreaSize(488, 396);

} // namespace

void ClientSideFrameTest::init()
{
    clientArea_.emplace();
    clientArea_->setWindowTitle("Pares de palabras[*]");
    clientArea_->setFixedSize(clientAreaSize);
    frame_.emplace(*clientArea_);
}

void ClientSideFrameTest::cleanup()
{
    // The frame goes before the widget it was built on. The client area lives in the optional, so
    // it must not be deleted as a child of the frame either.
    frame_.reset();
    clientArea_.reset();
}

void ClientSideFrameTest::holdsTheClientAreaUnderItsTitleBar()
{
    QCOMPARE(clientArea_->window(), &*frame_);
    QVERIFY(frame_->windowFlags() & Qt::FramelessWindowHint);
    // The title bar's height is read from where the client area lies, not fixed here. Were it 30,
    // the client area would have to be at 0,30 and the frame 488 by 426.
    const int titleHeight = clientArea_->y();
    QVERIFY(titleHeight > 0);
    QCOMPARE(clientArea_->geometry(), QRect(QPoint(0, titleHeight), clientAreaSize));
    QCOMPARE(frame_->size(), clientAreaSize + QSize(0, titleHeight));
    QCOMPARE(frame_->minimumSize(), frame_->size());

    // The reset that cleanup makes later then finds an empty optional and does nothing.
    frame_.reset();
    QVERIFY2(clientArea_->isWindow(), "the frame hands the client area back when it goes");
}

void ClientSideFrameTest::showsTheClientAreasTitleIconAndChangeMark()
{
    QCOMPARE(frame_->windowTitle(), "Pares de palabras[*]");
    QVERIFY(!frame_->isWindowModified());
    clientArea_->setWindowModified(true);
    QVERIFY(frame_->isWindowModified());
    clientArea_->setWindowModified(false);
    QVERIFY(!frame_->isWindowModified());
    clientArea_->setWindowTitle("Otro[*]");
    QCOMPARE(frame_->windowTitle(), "Otro[*]");
    // The program's window gets its icon after its first frame.
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    clientArea_->setWindowIcon(icon);
    // The size of the pixmap tells that the icon came over, as two QIcon objects cannot be
    // compared.
    QCOMPARE(frame_->windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
}

void ClientSideFrameTest::stateOrSizeFromTheCompositorIsTakenBack_data()
{
    // clang-format off
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<QSize>("size");

    // An invalid size stands for the whole screen, which the test puts in its place.
    QTest::newRow("maximised") << Qt::WindowMaximized << QSize();
    QTest::newRow("full screen") << Qt::WindowFullScreen << QSize();
    QTest::newRow("a larger size") << Qt::WindowNoState << QSize(800, 600);
    // clang-format on
}

void ClientSideFrameTest::stateOrSizeFromTheCompositorIsTakenBack()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(QSize, size);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*frame_));
    const QSize frameSize = frame_->size();
    // What the platform reports when a compositor sets a state and a size.
    QWindow *window = frame_->windowHandle();
    // Synchronous delivery handles the report before the call returns, so the next line can check
    // that the state did arrive before waiting for it to be taken back.
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(window, state);
    QCOMPARE(frame_->windowState(), state);
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        window, QRect(window->position(), size.isValid() ? size : window->screen()->size()));
    // Checked without waiting: the client area must keep its size even while the frame still has
    // the wrong one.
    QCOMPARE(clientArea_->size(), clientAreaSize);
    // The frame may answer only from the event loop, so these two checks wait for it.
    QTRY_COMPARE(frame_->windowState(), Qt::WindowNoState);
    QTRY_COMPARE(frame_->size(), frameSize);
    QCOMPARE(clientArea_->size(), clientAreaSize);
    QVERIFY(clientArea_->isVisible());
}

void ClientSideFrameTest::closingTheClientAreaClosesTheWindow()
{
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(&*frame_));
    clientArea_->close();
    QTRY_VERIFY(!frame_->isVisible());
}

QTEST_MAIN(ClientSideFrameTest)
#include "tst_clientsideframe.moc"

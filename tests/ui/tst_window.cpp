// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "AccessibleEvents.h"
#include "FormFixture.h"
#include "ListFocus.h"
#include "OpenFiles.h"

#include "operations/Operations.h"
#include "ui/SpokenNotice.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

// The window as the user meets it: its controls, its frame, the keyboard and
// the two ways out.
class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void fixedColoursUnderADarkPalette_data();
    void fixedColoursUnderADarkPalette();
    void typedWordsReadableUnderADarkPalette();
    void everyCaptionFits_data();
    void everyCaptionFits();
    void frame();
    void backgroundPictureFillsTheWindow();
    void legendCentresItsTrailingBlanks();

    void focusOrder_data();
    void focusOrder();
    void enterAndEscPressNothing();
    void aFocusedButtonIsPressedBySpace();
    void clickingLabelsAndThePictureChangesNothing();
    void typingChangesOnlyItsTextBox_data();
    void typingChangesOnlyItsTextBox();
    void reloadLeavesTheFocusWhereItWas_data();
    void reloadLeavesTheFocusWhereItWas();
    void theLoadRunsOnce_data();
    void theLoadRunsOnce();

    void eachButtonRunsItsOperation_data();
    void eachButtonRunsItsOperation();
    void beforeTheLoad();
    void startWithThreeRecords();
    void startWithoutAFile();
    void waysOut_data();
    void waysOut();
    void anUnexpectedFailureIsReportedAndTheWindowGoesOn();

    void accessibleNames_data();
    void accessibleNames();
    void windowIsADialog();
    void chosenTypeIsToldAndSpoken_data();
    void chosenTypeIsToldAndSpoken();
    void onlyTheFocusedListReportsAFocusedItem();

    void theFirstPaintShowsEveryRowOrNone_data();
    void theFirstPaintShowsEveryRowOrNone();
    void aWindowNotYetPaintedHoldsTheWholeFileClosed();
};

namespace {

enum class Edge {
    // A label without any frame, as the headings over the lists are.
    None,
    // A plain box one pixel wide, without relief.
    FlatLine,
    // The frame that the style gives this kind of control; controls() checks it by the control's
    // class.
    Usual
};

QColor colourOf(QWidget *widget, QPalette::ColorRole role)
{
    return widget->palette().color(role);
}

// The colours the table fixes, whatever the application's palette; an
// invalid colour is the palette's own, as the buttons keep it.
void checkColours(QWidget *control, const QColor &text, const QColor &background)
{
    // The palette that the application gives to this class of control, which need not be the same
    // for a button and a label.
    const QPalette usualPalette = QApplication::palette(control);
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(colourOf(label, QPalette::WindowText), text.isValid() ? text : usualPalette.color(QPalette::WindowText));
        // A transparent label must not fill its ground, or it would hide the picture behind it.
        // For an invalid colour, as the picture has, the ground is not checked at all.
        if (background == Qt::transparent)
            QVERIFY(!label->autoFillBackground());
        else if (background.isValid())
            QVERIFY(label->autoFillBackground() && colourOf(label, QPalette::Window) == background);
    } else if (qobject_cast<ListView *>(control) || qobject_cast<QLineEdit *>(control)) {
        // Lists and text boxes must fix both colours. If only one were fixed, a dark theme could
        // put dark text on a dark ground.
        QCOMPARE(colourOf(control, QPalette::Text), text);
        QCOMPARE(colourOf(control, QPalette::Base), background);
    } else {
        // Buttons are compared by their whole palette, so one single colour set on a button fails
        // here.
        QCOMPARE(control->palette(), usualPalette);
    }
}

// A desktop theme's dark palette, as qt6ct's "darker" scheme gives it, set
// before a window is built and taken back afterwards.
class DarkPalette
{
public:
    // The body runs after before_ has been filled, so the palette kept is the one from before the
    // change.
    DarkPalette()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor("#222020"));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor("#3D3D3D"));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor("#424245"));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::Highlight, QColor("#12608A"));
        dark.setColor(QPalette::HighlightedText, QColor("#F9F9F9"));
        dark.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 128));
        QApplication::setPalette(dark);
    }
    ~DarkPalette() { QApplication::setPalette(before_); }
    // A copy would put the earlier palette back when it went, while the first object still needs
    // the dark one.
    DarkPalette(const DarkPalette &) = delete;
    DarkPalette &operator=(const DarkPalette &) = delete;

private:
    const QPalette before_ = QApplication::palette();
};

} // namespace

Q_DECLARE_METATYPE(Edge)

namespace {

// The most rows a list takes, so the largest case of the first paint follows that limit if it
// changes.
constexpr int kFullList = kMostRows;

} // namespace

// The name of each row is the object name of a control; the tests find the control by that tag, so
// a renamed control needs its row renamed too. fixedColoursUnderADarkPalette() runs over the same
// table.
void WindowTest::controls_data()
{
    // clang-format off
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<Edge>("edge");
    // 0 marks the picture, which has no text to align and is checked for its scaling instead.
    QTest::addColumn<int>("alignment");

    // An invalid colour, which checkColours() takes as "leave it to the palette".
    const QColor usual;
    const QColor none(Qt::transparent);
    const int centred = Qt::AlignCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const QColor white("#FFFFFF"), blue("#0000FF"), red("#FF0000"), navy("#000040"), yellow("#FFFFC0"),
        orange("#FFE0C0"), purple("#400040");

    QTest::newRow("Label1") << "QLabel" << QRect(48, 24, 97, 25) << QString::fromUtf8("Palabra 1ª :") << 12.0 << white << none << Edge::None << centred;
    QTest::newRow("Label2") << "QLabel" << QRect(232, 24, 97, 25) << QString::fromUtf8("Palabra 2ª :") << 12.0 << white << none << Edge::None << centred;
    QTest::newRow("Label3") << "QLabel" << QRect(376, 24, 105, 25) << "Tipo:" << 12.0 << white << none << Edge::None << centred;
    QTest::newRow("List1") << "ListView" << QRect(24, 48, 145, 212) << "" << 9.75 << blue << yellow << Edge::Usual << left;
    QTest::newRow("List2") << "ListView" << QRect(208, 48, 145, 212) << "" << 9.75 << blue << yellow << Edge::Usual << left;
    QTest::newRow("List3") << "ListView" << QRect(392, 48, 73, 212) << "" << 9.75 << red << orange << Edge::Usual << left;
    QTest::newRow("Text1") << "QLineEdit" << QRect(24, 272, 145, 25) << "" << 9.75 << navy << white << Edge::Usual << left;
    QTest::newRow("Text2") << "QLineEdit" << QRect(208, 272, 145, 25) << "" << 9.75 << navy << white << Edge::Usual << left;
    // The one label with a class of its own; the class name is compared exactly, so "QLabel" would
    // fail here.
    QTest::newRow("Label4") << "TypeLabel" << QRect(392, 272, 25, 25) << "r" << 12.0 << red << white << Edge::FlatLine << centred;
    QTest::newRow("Command5") << "QPushButton" << QRect(416, 272, 25, 25) << "<" << 8.0 << usual << usual << Edge::Usual << centred;
    QTest::newRow("Command6") << "QPushButton" << QRect(440, 272, 25, 25) << ">" << 8.0 << usual << usual << Edge::Usual << centred;
    QTest::newRow("Image1") << "QLabel" << QRect(200, 304, 177, 73) << "" << 8.0 << usual << usual << Edge::FlatLine << 0;
    QTest::newRow("Label5") << "QLabel" << QRect(392, 304, 73, 17) << "r-relacionado" << 8.0 << red << purple << Edge::FlatLine << centred;
    QTest::newRow("Command1") << "QPushButton" << QRect(24, 320, 73, 25) << QString::fromUtf8("Añadir") << 8.0 << usual << usual << Edge::Usual << centred;
    QTest::newRow("Command3") << "QPushButton" << QRect(112, 320, 73, 25) << "Salvar datos" << 8.0 << usual << usual << Edge::Usual << centred;
    QTest::newRow("Label6") << "QLabel" << QRect(392, 320, 73, 17) << "c-lo contrario " << 8.0 << red << purple << Edge::FlatLine << centred;
    // The five blanks at the end belong to the caption: the text is centred with them, which puts
    // the word left of the middle. legendCentresItsTrailingBlanks() measures it.
    QTest::newRow("Label7") << "QLabel" << QRect(392, 336, 73, 17) << QString::fromUtf8("s-sinónimo     ") << 8.0 << red << purple << Edge::FlatLine << centred;
    QTest::newRow("Command2") << "QPushButton" << QRect(24, 352, 73, 25) << "Eliminar" << 8.0 << usual << usual << Edge::Usual << centred;
    QTest::newRow("Command4") << "QPushButton" << QRect(112, 352, 73, 25) << "Iniciar datos" << 8.0 << usual << usual << Edge::Usual << centred;
    QTest::newRow("Command7") << "QPushButton" << QRect(392, 352, 73, 25) << "Salir" << 8.0 << usual << usual << Edge::Usual << centred;
    // clang-format on
}

void WindowTest::controls()
{
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(qreal, pointSize);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(Edge, edge);
    QFETCH(int, alignment);

    FormFixture fixture;
    // No data file is written, so the lists are checked empty and without a selection.
    fixture.start();
    QWidget *control = fixture.form().findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(QString(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), geometry);
    QVERIFY(control->isVisibleTo(&fixture.form()));
    QVERIFY(control->isEnabled());
    QCOMPARE(control->font().family(), QString("MS Sans Serif"));
    QCOMPARE(control->font().pointSizeF(), pointSize);
    QCOMPARE(control->font().weight(), QFont::Normal);
    QVERIFY(!control->font().italic() && !control->font().underline() && !control->font().strikeOut());

    checkColours(control, text, background);
    // A TypeLabel comes through here as well, since qobject_cast accepts a class derived from
    // QLabel.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), caption);
        // The picture is 150 x 50 px and its label 177 x 73, so without scaled contents it would
        // not fill the frame.
        if (alignment != 0)
            QCOMPARE(int(label->alignment()), alignment);
        else
            QVERIFY(label->hasScaledContents() && label->pixmap().size() == QSize(150, 50));
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        // Compared in both directions: the labels in the table without a flat line must not have
        // one either.
        const bool flatLine = label->frameShape() == QFrame::Box && label->frameShadow() == QFrame::Plain && label->lineWidth() == 1;
        QCOMPARE(flatLine, edge == Edge::FlatLine);
        if (edge == Edge::None)
            QCOMPARE(label->frameShape(), QFrame::NoFrame);
    } else if (auto *list = qobject_cast<ListView *>(control)) {
        QCOMPARE(list->items().count(), 0);
        QCOMPARE(list->items().selectedIndex(), -1);
        QCOMPARE(list->frameShape(), QFrame::StyledPanel);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        // Lets the view measure one item and take the others as equal, which matters for lists of
        // many rows.
        QVERIFY(list->uniformItemSizes());
    } else if (auto *textBox = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(textBox->text(), caption);
        QCOMPARE(int(textBox->alignment()), alignment);
        // The limit that the typing and pasting tests rely on when they expect a 21st character to
        // be lost.
        QCOMPARE(textBox->maxLength(), 20);
        QCOMPARE(textBox->echoMode(), QLineEdit::Normal);
        QVERIFY(textBox->hasFrame());
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), caption);
        // In a dialog a default button is pressed by Enter, and an autoDefault one can become the
        // default by taking the focus. With neither set, Enter does nothing, as
        // enterAndEscPressNothing() expects.
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
}

// Uses the rows of controls_data() as they are; the test fetches only the two colour columns.
void WindowTest::fixedColoursUnderADarkPalette_data()
{
    // clang-format off
    controls_data();
    // clang-format on
}

void WindowTest::fixedColoursUnderADarkPalette()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);

    // Made before the window, which takes its colours while it is built, and therefore destroyed
    // after it.
    DarkPalette dark;
    FormFixture fixture;
    fixture.start();
    checkColours(fixture.form().findChild<QWidget *>(QTest::currentDataTag()), text, background);
}

void WindowTest::typedWordsReadableUnderADarkPalette()
{
    DarkPalette dark;
    FormFixture fixture;
    TestWindow &w = fixture.start();
    w.Text1.setFocus();
    QTest::keyClicks(&w.Text1, "perro");
    const QImage shown = w.Text1.grab().toImage();
    // Right of the word, inside the frame: the ground alone.
    QCOMPARE(shown.pixelColor(shown.width() - 8, shown.height() / 2), QColor(Qt::white));
    // Starts at white and can only fall. Text that took the theme's white would leave it at 255.
    int darkest = 255;
    // The left half, where the word stands; four pixels are left out at the top and bottom, so
    // that the dark line of the frame is not taken for a letter.
    for (int x = 0; x < shown.width() / 2; ++x) {
        for (int y = 4; y < shown.height() - 4; ++y)
            darkest = qMin(darkest, qGray(shown.pixel(x, y)));
    }
    // The text colour #000040 has a grey value of 10 by Qt's formula, (0*11 + 0*16 + 64*5) / 32.
    // The limit of 64 leaves room for smoothed letters, whose pixels mix with the white ground.
    QVERIFY2(darkest < 0x40, qPrintable(QString("the darkest pixel of the word is grey %1").arg(darkest)));
}

void WindowTest::everyCaptionFits_data()
{
    // clang-format off
    QTest::addColumn<QString>("control");
    // The controls that have a caption from the start: seven labels and seven buttons.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Command1",
                             "Command2", "Command3", "Command4", "Command5", "Command6", "Command7"})
        QTest::newRow(name) << name;
    // clang-format on
}

void WindowTest::everyCaptionFits()
{
    QFETCH(QString, control);

    FormFixture fixture;
    fixture.start();
    QWidget *widget = fixture.form().findChild<QWidget *>(control);
    QString caption;
    // The area inside the frame: a label with a line of one pixel has two pixels less each way.
    QRect room = widget->contentsRect();
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        caption = label->text();
    } else {
        // The names in the table are those of labels and buttons only, so what is not a label is
        // taken for a button without a check.
        auto *button = qobject_cast<QPushButton *>(widget);
        caption = button->text();
        // The button's own bevel takes a few pixels on each side.
        room.adjust(2, 2, -2, -2);
    }
    // The widget's own metrics, from the font really in use, so the result depends on the font
    // found on the machine. Blanks at the end of a caption count in its width.
    const QFontMetrics metrics = widget->fontMetrics();
    QVERIFY2(metrics.horizontalAdvance(caption) <= room.width(),
             qPrintable(QString("%1 px of text in %2 px").arg(metrics.horizontalAdvance(caption)).arg(room.width())));
    QVERIFY(metrics.height() <= room.height());
}

void WindowTest::frame()
{
    FormFixture fixture;
    fixture.start();
    Form1 &form = fixture.form();
    QCOMPARE(form.geometry(), QRect(167, 98, 488, 396));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), QSize(488, 396));
    QCOMPARE(form.maximumSize(), QSize(488, 396));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Qt shows its mark for unsaved changes in place of "[*]" and hides the placeholder otherwise;
    // without it in the title, setWindowModified() would show nothing there.
    QCOMPARE(form.windowTitle(), QString("Pares de palabras[*]"));
    const QList<QSize> iconSizes = form.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    // One for each row of controls_data(), so a new control means a new row there and a new number
    // here.
    QCOMPARE(form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 20);
}

void WindowTest::backgroundPictureFillsTheWindow()
{
    FormFixture fixture;
    fixture.start();
    const QImage shown = fixture.form().grab().toImage();
    // The picture is read again from the resources and compared at the same coordinates, so one
    // that was scaled or shifted would show up at these points. The window is 488 x 396 px, which
    // makes (487, 395) its last pixel.
    const QImage picture(":/background.gif");
    // Corners, and places under the transparent headings between their letters.
    for (const QPoint point : {QPoint(0, 0), QPoint(487, 0), QPoint(0, 395), QPoint(487, 395), QPoint(50, 26), QPoint(380, 46)})
        QCOMPARE(shown.pixelColor(point), picture.pixelColor(point));
}

namespace {

// The first column of the label's picture that holds its red text.
int firstTextColumn(QLabel &label)
{
    // Goes column by column from the left, so the first hit is the left edge of the text. The
    // outermost pixels are skipped because the frame line runs there.
    const QImage picture = label.grab().toImage();
    for (int x = 1; x < picture.width() - 1; ++x) {
        for (int y = 1; y < picture.height() - 1; ++y) {
            // The ground #400040 has a red of 0x40 and the text #FF0000 one of 0xFF; 0x90 lies
            // between them and still lets a smoothed edge count as text.
            if (picture.pixelColor(x, y).red() > 0x90)
                return x;
        }
    }
    // No text found. The test checks for a positive column, so this value cannot pass as a
    // position.
    return -1;
}

} // namespace

void WindowTest::legendCentresItsTrailingBlanks()
{
    FormFixture fixture;
    fixture.start();
    auto *legend = fixture.form().findChild<QLabel *>("Label7");
    const int withBlanks = firstTextColumn(*legend);
    // The same label without its blanks is the measure: the text is narrower, and centring puts
    // the word further to the right.
    legend->setText(legend->text().trimmed());
    const int withoutBlanks = firstTextColumn(*legend);
    // Centred text gives half of any extra width to each side, so five blanks move the word by
    // half of their width.
    const qreal halfTheBlanks = legend->fontMetrics().horizontalAdvance("     ") / 2.0;
    QVERIFY(withBlanks > 0);
    // One pixel of play, because the text starts at a whole pixel while half of the blanks may be
    // a fraction.
    QVERIFY2(qAbs(withoutBlanks - withBlanks - halfTheBlanks) <= 1.0,
             qPrintable(QString("text moved %1 px, half the blanks are %2 px").arg(withoutBlanks - withBlanks).arg(halfTheBlanks)));
}

void WindowTest::focusOrder_data()
{
    // clang-format off
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("command4Enabled");
    QTest::addColumn<QStringList>("order");

    // List1 stands at both ends: the last Tab has to come round to where the first one began.
    // Reversed, the same list serves Shift+Tab.
    const QStringList all{"List1", "List2", "List3", "Command1", "Command2", "Command3", "Command4",
                          "Text1", "Text2", "Command5", "Command6", "Command7", "List1"};
    QStringList withoutCommand4 = all;
    withoutCommand4.removeAll("Command4");
    QStringList backwards = all;
    std::reverse(backwards.begin(), backwards.end());

    QTest::newRow("Tab") << true << true << all;
    QTest::newRow("Shift+Tab") << false << true << backwards;
    QTest::newRow("Tab passes over a disabled Command4") << true << false << withoutCommand4;
    // clang-format on
}

void WindowTest::focusOrder()
{
    QFETCH(bool, forward);
    QFETCH(bool, command4Enabled);
    QFETCH(QStringList, order);

    FormFixture fixture;
    TestWindow &w = fixture.start();
    w.Command4.setEnabled(command4Enabled);
    // The window is active only some time after it is shown, so the test waits until the first
    // list has the focus.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.view1));
    // The first name is there without a key press, so the loop starts at 1: the 13 names need 12
    // presses.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        // Each key goes to the control that has the focus at that moment, as a user's would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

void WindowTest::enterAndEscPressNothing()
{
    FormFixture fixture;
    TestWindow &w = fixture.start();
    // A spy cannot be copied or moved, so the vector holds pointers to them.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QPushButton *button : fixture.form().findChildren<QPushButton *>())
        spies.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));

    // Two words ready to be added: if Enter pressed Command1, a row would appear in List1 and the
    // count below would show it.
    w.Text1.setText("sol");
    w.Text2.setText("luna");
    w.Text2.setFocus();
    QTest::keyClick(&w.Text2, Qt::Key_Return);
    QTest::keyClick(&w.Text2, Qt::Key_Enter);
    // Esc is tried in a text box, in a list and in the window itself, since each could treat it in
    // its own way; a plain QDialog closes on it. The casts give the braces one common type.
    for (QWidget *widget : {static_cast<QWidget *>(&w.Text2), static_cast<QWidget *>(&w.view1), static_cast<QWidget *>(&fixture.form())})
        QTest::keyClick(widget, Qt::Key_Escape);

    for (const auto &spy : spies)
        QCOMPARE(spy->count(), 0);
    QCOMPARE(w.List1.count(), 0);
    QCOMPARE(w.Text2.text(), QString("luna"));
    QVERIFY(fixture.form().isVisible());
}

// Space is the key that presses a button, since Enter is left without effect. One press of
// Command6 takes the type from "r" to "c".
void WindowTest::aFocusedButtonIsPressedBySpace()
{
    FormFixture fixture;
    TestWindow &w = fixture.start();
    auto *next = fixture.form().findChild<QPushButton *>("Command6");
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Space);
    QCOMPARE(w.Label4.text(), QString("c"));
}

void WindowTest::clickingLabelsAndThePictureChangesNothing()
{
    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}}));
    TestWindow &w = fixture.start();
    // Row 1 and a typed word, not the state at the start, so that a reset by some click would be
    // noticed.
    w.List1.setSelectedIndex(1);
    w.Text1.setText("medio");
    const QStringList rows = fixture.rows();
    QWidget *focused = QApplication::focusWidget();

    // The controls that take no focus. A double click sends other events than a click, so both are
    // tried on each.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Image1"}) {
        QWidget *control = fixture.form().findChild<QWidget *>(name);
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::mouseDClick(control, Qt::LeftButton);
    }
    QCOMPARE(fixture.rows(), rows);
    QCOMPARE(fixture.selection(), (QList<int>{1, 1, 1}));
    QCOMPARE(w.Text1.text(), QString("medio"));
    QCOMPARE(w.Label4.text(), QString("r"));
    // A click on a label does not take the focus from the list or box that had it.
    QCOMPARE(QApplication::focusWidget(), focused);
    QVERIFY(!fixture.form().isWindowModified());
}

void WindowTest::typingChangesOnlyItsTextBox_data()
{
    // clang-format off
    QTest::addColumn<QString>("typedInto");
    QTest::addColumn<QString>("other");
    QTest::newRow("Text1") << "Text1" << "Text2";
    QTest::newRow("Text2") << "Text2" << "Text1";
    // clang-format on
}

void WindowTest::typingChangesOnlyItsTextBox()
{
    QFETCH(QString, typedInto);
    QFETCH(QString, other);

    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}}));
    TestWindow &w = fixture.start();
    w.List1.setSelectedIndex(1);
    auto *typed = fixture.form().findChild<QLineEdit *>(typedInto);
    auto *untouched = fixture.form().findChild<QLineEdit *>(other);
    // A word in the other box, so that a wrongly cleared box would differ from one left alone.
    untouched->setText("sol");
    std::vector<std::unique_ptr<QSignalSpy>> clicks;
    for (QPushButton *button : fixture.form().findChildren<QPushButton *>())
        clicks.push_back(std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    const QStringList rows = fixture.rows();

    typed->setFocus();
    // The comma separates fields in the data file, and "<" and ">" are the captions of two
    // buttons; in a text box they are plain characters.
    QTest::keyClicks(typed, "luna, <mar>");
    // Return adds nothing to the text, so the Backspace after it takes away the ">" and leaves
    // "luna, <mar".
    QTest::keyClick(typed, Qt::Key_Return);
    QTest::keyClick(typed, Qt::Key_Backspace);
    QCOMPARE(typed->text(), QString("luna, <mar"));
    QCOMPARE(untouched->text(), QString("sol"));
    QCOMPARE(fixture.rows(), rows);
    QCOMPARE(fixture.selection(), (QList<int>{1, 1, 1}));
    QCOMPARE(w.Label4.text(), QString("r"));
    // Words typed but not added are not unsaved changes; only the pairs in the lists count.
    QVERIFY(!fixture.form().isWindowModified());
    for (const auto &spy : clicks)
        QCOMPARE(spy->count(), 0);
}

void WindowTest::reloadLeavesTheFocusWhereItWas_data()
{
    // clang-format off
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("a click") << true;
    QTest::newRow("Space") << false;
    // clang-format on
}

void WindowTest::reloadLeavesTheFocusWhereItWas()
{
    QFETCH(bool, byMouse);

    // The reload fills the lists again and selects row 0. None of that may pull the focus to a
    // list or a text box, whether the button was pressed by mouse or by key.
    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}}));
    TestWindow &w = fixture.start();
    w.Text1.setText("hola");
    w.Text2.setText("mundo");
    if (byMouse) {
        QTest::mouseClick(&w.Command4, Qt::LeftButton);
    } else {
        w.Command4.setFocus();
        QTest::keyClick(&w.Command4, Qt::Key_Space);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.Command4));
    // The next key typed would replace a selected text, so the reload must not leave one selected.
    for (QLineEdit *text : {&w.Text1, &w.Text2})
        QVERIFY2(!text->hasSelectedText(), qPrintable(text->objectName() + " holds a selection"));

    // A second press goes to the button again, and the texts stay as typed.
    QTest::keyClicks(QApplication::focusWidget(), " X");
    QCOMPARE(w.Text1.text(), QString("hola"));
    QCOMPARE(w.Text2.text(), QString("mundo"));
    // The Space in " X" reloaded once more; the list still has the single row of the file, not a
    // second copy of it.
    QCOMPARE(fixture.rows(), QStringList{"alto|bajo|c"});
}

void WindowTest::theLoadRunsOnce_data()
{
    // clang-format off
    QTest::addColumn<bool>("minimised");
    QTest::newRow("hidden and shown again") << false;
    QTest::newRow("minimised and restored") << true;
    // clang-format on
}

void WindowTest::theLoadRunsOnce()
{
    QFETCH(bool, minimised);

    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}}));
    TestWindow &w = fixture.start();
    // The file changes behind the window's back. A second load would bring these two rows and make
    // lastRow 1, so the single old row proves that there was none.
    fixture.writeDataFile(records({{"casa", "hogar", "s"}, {"mar", "ola", "r"}}));
    Form1 &form = fixture.form();
    if (minimised)
        form.showMinimized();
    else
        form.hide();
    // Undoes both cases: it shows a hidden window and restores a minimised one.
    form.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(fixture.rows(), QStringList{"alto|bajo|c"});
    QCOMPARE(int(w.values.lastRow), 0);
}

void WindowTest::beforeTheLoad()
{
    QTemporaryDir folder;
    QFile file(folder.filePath("Datos.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(records({{"alto", "bajo", "c"}}));
    // Closed before the window is built, so that the bytes are in the file when it is read.
    file.close();
    // The window is made here without the fixture and never shown, so its load event does not
    // come.
    Form1 form(ProgramFolder::at(folder.path().toStdU16String()));
    PairListWindow &w = form.pairListWindow();
    for (ListBox *list : {&w.List1, &w.List2, &w.List3}) {
        QCOMPARE(list->count(), 0);
        QCOMPARE(list->selectedIndex(), -1);
    }
    QCOMPARE(w.Label4.caption(), u"r");
    // This 0 is no row's number, as the lists are still empty; a finished load without records
    // leaves -1, which startWithoutAFile() checks.
    QCOMPARE(int(w.values.lastRow), 0);
    // The load's read ran while the window was built; the lists get its rows
    // at the load event.
    QCOMPARE(w.values.recordCount.value(), 1);
    // The record that was read waits here, in the load's buffer, until the load event puts it into
    // the lists.
    QCOMPARE(w.values.loadBuffer.cell(0, 0), u"alto");
}

void WindowTest::startWithThreeRecords()
{
    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}}));
    TestWindow &w = fixture.start();
    QCOMPARE(fixture.rows(), (QStringList{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"}));
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
    // The number of the last row, counted from 0, not how many there are: three records give 2.
    QCOMPARE(int(w.values.lastRow), 2);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.view1));
    QTest::keyClick(&w.view1, Qt::Key_Down);
    // The three lists are still tied together after the load: a key in the first moves them all.
    QCOMPARE(fixture.selection(), (QList<int>{1, 1, 1}));
}

void WindowTest::startWithoutAFile()
{
    FormFixture fixture;
    TestWindow &w = fixture.start();
    QCOMPARE(fixture.rows(), QStringList{});
    QCOMPARE(fixture.selection(), (QList<int>{-1, -1, -1}));
    // One below the first row: no rows at all.
    QCOMPARE(int(w.values.lastRow), -1);
    QCOMPARE(w.Label4.text(), QString("r"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.view1));
    // A start without the data file is not a failure and does not create it either; only the
    // folder's state from before remains.
    QVERIFY(!fixture.dataFileExists());
}

void WindowTest::waysOut_data()
{
    // clang-format off
    QTest::addColumn<bool>("bySalir");
    QTest::newRow("Salir") << true;
    QTest::newRow("the close box") << false;
    // clang-format on
}

void WindowTest::eachButtonRunsItsOperation_data()
{
    // clang-format off
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rowsAfter");
    // The lines in the file after the press. It starts with two, and only saving writes the third.
    QTest::addColumn<int>("recordsSaved");
    QTest::addColumn<QString>("typeAfter");

    // Two rows from the file and one added, not saved; "mar" and "ola" typed
    // and "c" chosen, which every button but the arrows keeps.
    const QStringList shown{"alto|bajo|c", "casa|hogar|s", "sol|luna|r"};
    // The added row ends in "c" because that is the type chosen at the press; the file keeps its
    // two records until someone saves.
    QTest::newRow("Añadir adds the typed pair") << "Command1" << shown + QStringList{"mar|ola|c"} << 2 << "c";
    QTest::newRow("Eliminar deletes the selected row") << "Command2" << QStringList{"casa|hogar|s", "sol|luna|r"} << 2 << "c";
    QTest::newRow("Salvar datos saves the rows") << "Command3" << shown << 3 << "c";
    // The unsaved "sol|luna|r" is lost, since the rows come from the file again.
    QTest::newRow("Iniciar datos reloads the file") << "Command4" << QStringList{"alto|bajo|c", "casa|hogar|s"} << 2 << "c";
    // From "c" one step back is "r", and one step on is "s".
    QTest::newRow("< picks the previous type") << "Command5" << shown << 2 << "r";
    QTest::newRow("> picks the next type") << "Command6" << shown << 2 << "s";
    // clang-format on
}

void WindowTest::eachButtonRunsItsOperation()
{
    QFETCH(QString, button);
    QFETCH(QStringList, rowsAfter);
    QFETCH(int, recordsSaved);
    QFETCH(QString, typeAfter);

    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}}));
    TestWindow &w = fixture.start();
    w.Text1.setText("sol");
    w.Text2.setText("luna");
    // Added while the type is still "r", which is why the row reads "sol|luna|r"; only then is "c"
    // chosen for the pair typed next.
    AddPair(w);
    w.Text1.setText("mar");
    w.Text2.setText("ola");
    NextRelationType(w);

    QTest::mouseClick(fixture.form().findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(fixture.rows(), rowsAfter);
    // Each record ends in CRLF, so counting the line ends counts the records.
    QCOMPARE(fixture.readDataFile().count("\r\n"), recordsSaved);
    QCOMPARE(w.Label4.text(), typeAfter);
    fixture.checkInvariants();
}

// Leaving by either way throws the unsaved pair away and writes nothing. A question on the way out
// would keep the program from ending by itself.
void WindowTest::waysOut()
{
    QFETCH(bool, bySalir);

    FormFixture fixture;
    const QByteArray before = records({{"alto", "bajo", "c"}});
    fixture.writeDataFile(before);
    TestWindow &w = fixture.start();
    w.Text1.setText("sol");
    w.Text2.setText("luna");
    AddPair(w);
    // Runs once the event loop below has started. Closing before exec() would be too early,
    // because a request to quit has no effect on a loop that is not running yet.
    QTimer::singleShot(0, &fixture.form(), [&] {
        if (bySalir)
            fixture.form().findChild<QPushButton *>("Command7")->click();
        else
            fixture.form().close();
    });
    // Comes back only if the window's end also ends the program; otherwise the test would hang
    // here until its time runs out.
    QCOMPARE(QCoreApplication::exec(), 0);
    // Byte for byte the file from before: the added pair is not in it.
    QCOMPARE(fixture.readDataFile(), before);
}

namespace {

struct Report
{
    QtMsgType type;
    QString category;
    QString message;
};

// A message handler is a plain function pointer, so its lambda can capture nothing; the messages
// are kept in this static list that it can reach.
std::vector<Report> &reports()
{
    static std::vector<Report> caught;
    return caught;
}

} // namespace

void WindowTest::anUnexpectedFailureIsReportedAndTheWindowGoesOn()
{
    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}}));
    TestWindow &w = fixture.start();
    // Lists of unequal length, which no operation makes: selecting the row
    // that only List1 has fails outside every guarded run.
    w.List1.append(u"sol");
    // The list outlives a test, so it is emptied before the messages are counted.
    reports().clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        reports().push_back({type, QString::fromLatin1(context.category), message});
    });
    // List1 has three rows here and the others two. End selects row 2 in List1, and the other
    // lists have no such row to follow to, hence the "no item 2" looked for below.
    w.view1.setFocus();
    QTest::keyClick(&w.view1, Qt::Key_End);
    // Put back before the checks: a failing QCOMPARE leaves the function at once, and the handler
    // would then stay for the tests that follow.
    qInstallMessageHandler(previous);

    // One failure, one report, as a warning in the program's own category.
    QCOMPARE(reports().size(), std::size_t(1));
    QCOMPARE(reports().front().type, QtWarningMsg);
    QCOMPARE(reports().front().category, QString("pares"));
    QVERIFY2(reports().front().message.contains("no item 2"), qPrintable(reports().front().message));
    QVERIFY(fixture.form().isVisible());
    // Row 0 exists in the three lists, so the same kind of key works again: the failure did not
    // cut the lists off from each other.
    QTest::keyClick(&w.view1, Qt::Key_Home);
    QCOMPARE(fixture.selection(), (QList<int>{0, 0, 0}));
}

// A list and the text box below it share a name. The arrow buttons are named in words, because
// their captions "<" and ">" tell nothing when spoken.
void WindowTest::accessibleNames_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");

    QTest::newRow("List1") << QString::fromUtf8("Palabra 1ª");
    QTest::newRow("List2") << QString::fromUtf8("Palabra 2ª");
    QTest::newRow("List3") << "Tipo";
    QTest::newRow("Text1") << QString::fromUtf8("Palabra 1ª");
    QTest::newRow("Text2") << QString::fromUtf8("Palabra 2ª");
    QTest::newRow("Command1") << QString::fromUtf8("Añadir");
    QTest::newRow("Command2") << "Eliminar";
    QTest::newRow("Command3") << "Salvar datos";
    QTest::newRow("Command4") << "Iniciar datos";
    QTest::newRow("Command5") << "Tipo anterior";
    QTest::newRow("Command6") << "Tipo siguiente";
    QTest::newRow("Command7") << "Salir";
    // The name holds the letter and its meaning, so it changes with the choice; this is the one at
    // the start.
    QTest::newRow("Label4") << "Tipo elegido: r, relacionado";
    QTest::newRow("Image1") << "Pares de palabras";
    // clang-format on
}

void WindowTest::accessibleNames()
{
    QFETCH(QString, name);

    FormFixture fixture;
    fixture.start();
    QWidget *control = fixture.form().findChild<QWidget *>(QTest::currentDataTag());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

namespace {

// The rows of a list that report the keyboard focus.
QList<int> focusedItems(ListView &list)
{
    QList<int> rows;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&list);
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface *item = accessible->child(i);
        // Only children with the role of a list item count, since an accessible view may have
        // others.
        if (item->role() == QAccessible::ListItem && item->state().focused)
            rows << i;
    }
    return rows;
}

} // namespace

void WindowTest::windowIsADialog()
{
    FormFixture fixture;
    fixture.start();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&fixture.form());
    QCOMPARE(accessible->role(), QAccessible::Dialog);
    QCOMPARE(accessible->text(QAccessible::Name), QString("Pares de palabras"));
    // The same number as the window's direct child widgets; the spoken notice is not among them.
    QCOMPARE(accessible->childCount(), 20);
}

void WindowTest::chosenTypeIsToldAndSpoken_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("name");

    QTest::newRow("no press") << QStringList{} << "Tipo elegido: r, relacionado";
    QTest::newRow(">") << QStringList{"Command6"} << "Tipo elegido: c, lo contrario";
    QTest::newRow("> >") << QStringList{"Command6", "Command6"} << QString::fromUtf8("Tipo elegido: s, sinónimo");
    // The types go round, r, c, s and r again, so three steps forward end where they began.
    QTest::newRow("> > >") << QStringList{"Command6", "Command6", "Command6"} << "Tipo elegido: r, relacionado";
    // One step back from the first type goes to the last, "s".
    QTest::newRow("<") << QStringList{"Command5"} << QString::fromUtf8("Tipo elegido: s, sinónimo");
    QTest::newRow("< >") << QStringList{"Command5", "Command6"} << "Tipo elegido: r, relacionado";
    // clang-format on
}

void WindowTest::chosenTypeIsToldAndSpoken()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, name);

    FormFixture fixture;
    TestWindow &w = fixture.start();
    // Made once the window is up, so that the events of the start do not count as presses.
    AccessibleEvents events;
    for (const QString &button : buttons)
        QTest::mouseClick(fixture.form().findChild<QPushButton *>(button), Qt::LeftButton);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&w.Label4);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // One change of name for each press, even when the presses come back to the first type as in
    // "< >".
    QCOMPARE(events.count(&w.Label4, QAccessible::NameChanged), buttons.size());
    // A screen reader drops a label's new name, so the window says it on each press.
    auto *notice = fixture.form().findChild<SpokenNotice *>();
    // Before any press the window has said nothing, so the notice's name is still empty.
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->text(QAccessible::Name), buttons.isEmpty() ? QString() : name);
    QCOMPARE(events.count(notice, QAccessible::ObjectShow), buttons.size());
    // Both arrow buttons carry the chosen type as their description, so a user who stands on one
    // of them can ask for it without leaving.
    for (const char *button : {"Command5", "Command6"}) {
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(fixture.form().findChild<QPushButton *>(button));
        QCOMPARE(described->text(QAccessible::Description), name);
    }
}

void WindowTest::onlyTheFocusedListReportsAFocusedItem()
{
    FormFixture fixture;
    fixture.writeDataFile(records({{"alto", "bajo", "c"}, {"casa", "hogar", "s"}, {"mar", "ola", "r"}}));
    AccessibleEvents events;
    TestWindow &w = fixture.start();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.view1));
    QCOMPARE(focusedItems(w.view1), QList<int>{0});
    QCOMPARE(focusedItems(w.view2), QList<int>{});
    QCOMPARE(focusedItems(w.view3), QList<int>{});

    // The recorder was on during the start, so its events are dropped here; the counts below
    // belong to the Down key alone.
    AccessibleEvents::recorded().clear();
    QTest::keyClick(&w.view1, Qt::Key_Down);
    QCOMPARE(fixture.selection(), (QList<int>{1, 1, 1}));
    QCOMPARE(events.count(&w.view1, QAccessible::Focus), 1);
    // The other lists changed their selected row too, but reported no focus: a screen reader would
    // otherwise speak the same move three times.
    QCOMPARE(events.count(&w.view2, QAccessible::Focus), 0);
    QCOMPARE(events.count(&w.view3, QAccessible::Focus), 0);
    QCOMPARE(focusedItems(w.view1), QList<int>{1});

    // The focus moves with Tab, and the focused item with it, to the selected row.
    QTest::keyClick(&w.view1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(&w.view2));
    QCOMPARE(focusedItems(w.view1), QList<int>{});
    QCOMPARE(focusedItems(w.view2), QList<int>{1});
    // The list that now has the focus leads: the other two follow it, and still only its own item
    // is told as focused.
    QTest::keyClick(&w.view2, Qt::Key_Down);
    QCOMPARE(fixture.selection(), (QList<int>{2, 2, 2}));
    QCOMPARE(focusedItems(w.view2), QList<int>{2});
    QCOMPARE(focusedItems(w.view3), QList<int>{});
}

namespace {

// What each list's view knew of at its first paint: the rows of its model and
// of its list box, and the selected row; -1 in each until it is painted.
class FirstPaints : public QObject
{
public:
    // Has to be made before the window is shown, or the first paint would go by unseen.
    explicit FirstPaints(const TestWindow &w)
    {
        for (ListView *view : {&w.view1, &w.view2, &w.view3}) {
            views_.push_back(view);
            // A row count is never negative, so a first value of -1 can mark a list that has not
            // been painted.
            seen_.push_back({-1, -1, -1});
            // Paint events of a scrolling view go to its viewport, so the filter watches that and
            // not the list.
            view->viewport()->installEventFilter(this);
        }
    }
    // Per list: rows in its model, rows in its list box, the selected row.
    const QList<QList<int>> &seen() const { return seen_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            for (qsizetype i = 0; i < views_.size(); ++i) {
                // Only the first paint is noted: once the numbers are in, the first of them is no
                // longer -1 and later paints leave them alone.
                if (views_[i]->viewport() == watched && seen_[i].first() == -1)
                    seen_[i] = {views_[i]->model()->rowCount(), views_[i]->items().count(), views_[i]->items().selectedIndex()};
            }
        }
        // The base class answers false, so the event goes on and the list is painted as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    // Filled in the same order as seen_, so one position means the same list in both.
    QList<ListView *> views_;
    QList<QList<int>> seen_;
};

} // namespace

void WindowTest::theFirstPaintShowsEveryRowOrNone_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");

    // No rows and no selection: the three lists are expected to paint 0, 0 and -1.
    QTest::newRow("no file") << false << QByteArray() << 0;
    QTest::newRow("three records") << true << numberedRecords(3) << 3;
    // Most of these rows are out of sight at first, yet the view has to know them all, or its
    // scroll bar would have the wrong size.
    QTest::newRow("more records than a list shows at once") << true << numberedRecords(500) << 500;
    QTest::newRow("a full list") << true << numberedRecords(kFullList) << kFullList;
}

// No frame shows one list full beside others still empty, or a part of the
// file: each list is painted first with every row, and row 0 selected.
void WindowTest::theFirstPaintShowsEveryRowOrNone()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);

    FormFixture fixture;
    if (fileExists)
        fixture.writeDataFile(bytes);
    // create() builds the window without showing it, which leaves time to install the filters
    // before the first paint.
    TestWindow &w = fixture.create();
    const FirstPaints firstPaints(w);
    fixture.form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form()));
    // In the order of FirstPaints: rows in the model, rows in the list box, selected row. Three
    // records give 3, 3 and 0.
    const QList<int> expected{rows, rows, rows > 0 ? 0 : -1};
    // The lists may be painted some moments after the window is exposed, so this waits until the
    // three have been seen. A wrong first paint is never overwritten, so waiting cannot hide it.
    QTRY_COMPARE(firstPaints.seen(), (QList<QList<int>>{expected, expected, expected}));
}

// A window shown but not yet painted (sent to another desktop, say) has read
// the file to its end and closed it: nothing is left to read later, when
// the file may hold something else.
void WindowTest::aWindowNotYetPaintedHoldsTheWholeFileClosed()
{
    FormFixture fixture;
    fixture.writeDataFile(numberedRecords(kMostRows));
    const std::filesystem::path dataFile = fixture.dataFilePath().toStdU16String();
    // Reads the file as the window is built; the check after it asks whether this process still
    // has it open.
    fixture.create();
    QVERIFY2(!isOpenHere(dataFile), "the window's creation leaves the data file closed");
    fixture.form().show();
    QVERIFY2(!isOpenHere(dataFile), "the load closes the data file before the window shows");
    // No wait for the exposure yet: show() alone has already put the whole file into the lists.
    QCOMPARE(fixture.window().List1.count(), kMostRows);
    fixture.checkInvariants();
    // The file now holds something else. Anything still to be read on the first paint would come
    // from here and change the rows compared below.
    fixture.writeDataFile(records({{"otro", "archivo", "r"}}));
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.form()));
    QCOMPARE(fixture.window().List1.count(), kMostRows);
    // The records are numbered from 0, so the last one carries kMostRows - 1; arg() fills in both
    // places marked %1.
    QCOMPARE(fixture.rows().last(), QString("uno%1|dos%1|r").arg(kMostRows - 1));
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"

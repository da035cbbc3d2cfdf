// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "ui/Form1.h"

#include "model/ListBox.h"
#include "operations/Operations.h"
#include "operations/UnexpectedFailures.h"
#include "ui/AccessibleInterfaces.h"
#include "ui/DialogFont.h"
#include "ui/Failures.h"
#include "ui/ListView.h"
#include "ui/QtText.h"
#include "ui/SpokenNotice.h"
#include "ui/SpokenWindow.h"
#include "ui/TypeLabel.h"
#include "ui/WordValidator.h"
#include "window/ControlTable.h"
#include "window/EventTable.h"
#include "window/FocusOrder.h"
#include "window/WordRule.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

QRect toQRect(const Place &place)
{
    return {place.left, place.top, place.width, place.height};
}

QColor toQColor(const Colour &colour)
{
    return {colour.red, colour.green, colour.blue};
}

Qt::Alignment toQtAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignment::Centred:
        return Qt::AlignCenter;
    case Alignment::None:
        break;
    }
    return {};
}

// A colour the table fixes stays whatever the desktop's palette; a ground of
// none lets the window's picture show through.
void setColours(QWidget &widget, const ControlEntry &entry, QPalette::ColorRole textRole, QPalette::ColorRole backgroundRole)
{
    QPalette palette = widget.palette();
    if (entry.textColour.kind == Colour::Kind::Fixed)
        palette.setColor(textRole, toQColor(entry.textColour));
    if (entry.backgroundColour.kind == Colour::Kind::Fixed) {
        palette.setColor(backgroundRole, toQColor(entry.backgroundColour));
        widget.setAutoFillBackground(backgroundRole == QPalette::Window);
    }
    widget.setPalette(palette);
}

QLabel *setUpLabel(QLabel *label, const ControlEntry &entry)
{
    label->setAlignment(toQtAlignment(entry.alignment));
    label->setTextFormat(Qt::PlainText);
    setColours(*label, entry, QPalette::WindowText, QPalette::Window);
    return label;
}

// A list box's control shows `items`, one of the window's three lists.
QWidget *makeControl(const ControlEntry &entry, QWidget &form, ListBox *items)
{
    const QString caption = QString::fromUtf8(entry.caption);
    switch (entry.kind) {
    case ControlKind::Label:
        return setUpLabel(new QLabel(caption, &form), entry);
    case ControlKind::TypeLabel:
        return setUpLabel(new TypeLabel(caption, entry.accessibleName, &form), entry);
    case ControlKind::TextBox: {
        auto *text = new QLineEdit(caption, &form);
        text->setAlignment(toQtAlignment(entry.alignment));
        text->setMaxLength(kMostCharactersOfAWord);
        text->setValidator(new WordValidator(text));
        setColours(*text, entry, QPalette::Text, QPalette::Base);
        return text;
    }
    case ControlKind::ListBox: {
        auto *list = new ListView(*items, &form);
        setColours(*list, entry, QPalette::Text, QPalette::Base);
        return list;
    }
    case ControlKind::Button: {
        auto *button = new QPushButton(caption, &form);
        button->setAutoDefault(false);
        return button;
    }
    case ControlKind::Picture: {
        auto *picture = new QLabel(&form);
        picture->setPixmap(QPixmap(":/banner.gif"));
        picture->setScaledContents(true);
        return picture;
    }
    }
    return nullptr;
}

// An empty text box shows nothing of its font, and the first frame is spared
// loading a font size that it would not show.
bool fontWaitsForFirstFrame(const ControlEntry &entry)
{
    return entry.kind == ControlKind::TextBox && !*entry.caption;
}

// Work on a thread of its own from its construction to its join. Whatever it
// throws comes back at the join; without a thread to be had, it runs there.
class ReadAlongside
{
public:
    explicit ReadAlongside(std::function<void()> work)
        : work_(std::move(work))
    {
        try {
            thread_ = std::jthread([this] { run(); });
        } catch (const std::system_error &) {
        }
    }
    // The thread holds on to this very object.
    ReadAlongside(const ReadAlongside &) = delete;
    ReadAlongside &operator=(const ReadAlongside &) = delete;

    // Once only: the work's failure, or none.
    std::exception_ptr join()
    {
        if (thread_.joinable())
            thread_.join();
        else
            run();
        return failure_;
    }

private:
    void run()
    {
        try {
            work_();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    std::function<void()> work_;
    std::exception_ptr failure_;
    std::jthread thread_;
};

// Report a failure that no step expects, and go on.
template<typename Operation>
auto reportingFailures(Operation operation)
{
    return reportingUnexpectedFailures(operation, [](const char *what) { qCWarning(unexpectedFailures, "%s", what); });
}

} // namespace

Form1::Form1(ProgramFolder programFolder, QWidget *parent)
    : QWidget(parent)
    , core_(std::move(programFolder), [](const char *what) { qCWarning(unexpectedFailures, "%s", what); })
    , notice_(new SpokenNotice(this))
{
    // The load's read, its longest part, touches no control: it runs while the
    // window is built, and ends, the file closed, before the window can show.
    ReadAlongside read([this] { read_ = ReadPairList(core_.dataFile(), core_.values()); });
    background_.load(":/background.gif");
    installAccessibleInterfaces();
    setUpFrame();
    buildControls();
    operated_.emplace(OperatedControls{QtTextBox(control<QLineEdit>("Text1")), QtTextBox(control<QLineEdit>("Text2")),
                                       QtLabel(control<QLabel>("Label4")), QtButton(control<QPushButton>("Command4"))});
    core_.assemble(*this, operated_->text1, operated_->text2, operated_->label4, operated_->command4, *this);
    setUpFocusOrder();
    connectEvents();
    connectScreenReader();
    if (const std::exception_ptr failure = read.join()) {
        // A read that failed: nothing of it is shown, or saved over.
        core_.dataFile().CloseDataFile();
        core_.dataFile().ForgetLastRead();
        readFailure_ = failure;
    }
    afterFirstFrame_.defer();
}

Form1::~Form1()
{
    // The lists go with the window's members, before its children would go:
    // their views go first.
    for (const char *list : {"List1", "List2", "List3"})
        delete &control<ListView>(list);
}

PairListWindow &Form1::pairListWindow()
{
    return core_.pairListWindow();
}

void Form1::setUnsavedChanges(bool unsaved)
{
    setWindowModified(unsaved);
}

void Form1::endProgramAtOnce()
{
    // Ends the event loop without closing the window, so nothing asks or saves.
    QCoreApplication::exit(0);
}

void Form1::say(std::string_view, std::u16string_view text)
{
    notice_->say(text);
}

void Form1::describe(std::string_view name, std::u16string_view description)
{
    control<QWidget>(name).setAccessibleDescription(toQString(description));
}

void Form1::showEvent(QShowEvent *event)
{
    loadOnce();
    QWidget::showEvent(event);
}

void Form1::loadOnce()
{
    if (std::exchange(loaded_, true))
        return;
    reportingFailures([this] {
        ShowPairListRead(pairListWindow(), std::move(read_));
        if (readFailure_)
            std::rethrow_exception(std::exchange(readFailure_, nullptr));
    })();
}

void Form1::changeEvent(QEvent *event)
{
    // The window's accessible name tells of unsaved changes.
    if (event->type() == QEvent::ModifiedChange) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    QWidget::changeEvent(event);
}

void Form1::paintEvent(QPaintEvent *)
{
    // At its own size from the corner; it is larger than the window.
    QPainter(this).drawPixmap(0, 0, background_);
    afterFirstFrame_.runAtNextTurn();
}

bool Form1::focusNextPrevChild(bool next)
{
    // Qt passes the focus on from a control that is disabled, and selects the
    // text of a text box it lands in. "Iniciar datos" is disabled only while
    // its reload runs, so it keeps the focus for when it is enabled again.
    if (const QWidget *focused = focusWidget(); focused && !focused->isEnabled())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void Form1::setUpFrame()
{
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kWindowTitle) + QStringLiteral("[*]"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(dialogFont(kWindowFontPointSize));
    const QRect clientArea = toQRect(kClientArea);
    setGeometry(clientArea);
    setFixedSize(clientArea.size());
}

void Form1::buildControls()
{
    for (const ControlEntry &entry : controlTable()) {
        QWidget *widget = makeControl(entry, *this, core_.listNamed(entry.name));
        widget->setObjectName(entry.name);
        controls_.emplace(entry.name, widget);
        widget->setGeometry(toQRect(entry.place));
        // A type label speaks its own name, which follows its caption.
        if (*entry.accessibleName && entry.kind != ControlKind::TypeLabel)
            widget->setAccessibleName(QString::fromUtf8(entry.accessibleName));
        if (entry.pointSize > 0 && !fontWaitsForFirstFrame(entry))
            widget->setFont(dialogFont(entry.pointSize));
        if (auto *frame = qobject_cast<QFrame *>(widget); frame && entry.border == Border::FlatLine)
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
}

void Form1::setUpFocusOrder()
{
    const std::vector<const ControlEntry *> focusable = focusOrder();
    for (std::size_t i = 1; i < focusable.size(); ++i)
        setTabOrder(&control<QWidget>(focusable[i - 1]->name), &control<QWidget>(focusable[i]->name));
    control<QWidget>(focusable.front()->name).setFocus();
}

// The window's table of events but the load, which showEvent raises, and the
// lists' selection events, which the core's lists raise themselves.
void Form1::connectEvents()
{
    for (const EventEntry &entry : eventTable()) {
        if (entry.event == ControlEvent::Click)
            connect(&control<QPushButton>(entry.control), &QPushButton::clicked, this, core_.handlerOf(entry.control, entry.event));
    }
}

// What a sighted user sees, a screen reader hears: the items tell their whole
// pair, and entering a list tells its selected item (once Qt has told the list
// itself).
void Form1::connectScreenReader()
{
    tellWholePairs(pairListWindow(), control<ListView>("List1"), control<ListView>("List2"), control<ListView>("List3"));
    connect(qApp, &QApplication::focusChanged, this, [](QWidget *, QWidget *now) {
        if (auto *list = qobject_cast<ListView *>(now))
            QTimer::singleShot(0, list, [list] { tellFocusedItem(*list); });
    });
}

void Form1::finishWhatTheFirstFrameLeft()
{
    core_.values().loadBuffer.makeAllRowsResident();
    for (const ControlEntry &entry : controlTable()) {
        if (fontWaitsForFirstFrame(entry))
            control<QWidget>(entry.name).setFont(dialogFont(entry.pointSize));
    }
    setWindowIcon(QIcon(":/pares.ico"));
}

// A name or kind that the table does not give is a fault of the program
// itself, so it stops the start, naming the control.
template<typename Control>
Control &Form1::control(std::string_view name) const
{
    const auto found = controls_.find(name);
    auto *control = found == controls_.end() ? nullptr : qobject_cast<Control *>(found->second);
    if (!control)
        qFatal("pares: the window has no %s named %.*s", Control::staticMetaObject.className(), int(name.size()),
               name.data());
    return *control;
}

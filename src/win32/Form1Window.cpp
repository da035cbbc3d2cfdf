// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "win32/Form1Window.h"

#include "win32/Failures.h"
#include "win32/ResourceIds.h"
#include "win32/WideText.h"
#include "win32/WordBox.h"
#include "window/ControlTable.h"
#include "window/EventTable.h"
#include "window/FocusOrder.h"
#include "window/SpokenTexts.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace {

constexpr const wchar_t *kWindowClass = L"Pares.Form1";
// WS_CLIPCHILDREN keeps the erased background and the drawn lines out of the controls. placeFrame
// computes the frame from this same style, so a change here reaches both.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFrameExtendedStyle = 0;
// Control ids start above IDOK and IDCANCEL, which Enter and Esc send.
constexpr int kFirstControlId = 100;

COLORREF toColorRef(const Colour &colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

COLORREF textColourOf(const ControlEntry &entry)
{
    return entry.textColour.kind == Colour::Kind::Fixed ? toColorRef(entry.textColour) : ::GetSysColor(COLOR_WINDOWTEXT);
}

// Each control that takes the focus is a group of its own, so that the arrow
// keys move no focus between buttons; Tab goes through them in the order they
// are made.
struct WindowKind
{
    const wchar_t *className;
    DWORD style;
    DWORD extendedStyle;
};

WindowKind windowKindOf(const ControlEntry &entry)
{
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    constexpr DWORD kFocusable = kChild | WS_TABSTOP | WS_GROUP;
    const DWORD usualBorder = entry.border == Border::Usual ? WS_EX_CLIENTEDGE : 0;
    const DWORD labelAlignment = entry.alignment == Alignment::Centred ? SS_CENTER | SS_CENTERIMAGE : SS_LEFT;
    switch (entry.kind) {
    case ControlKind::Label:
    case ControlKind::TypeLabel:
        return {L"STATIC", kChild | SS_NOPREFIX | labelAlignment, 0};
    case ControlKind::TextBox:
        return {L"EDIT", kFocusable | ES_AUTOHSCROLL | ES_LEFT, usualBorder};
    case ControlKind::ListBox:
        // The core's list holds the texts; the list box only draws them, and
        // hands the letters typed in it to the program.
        return {L"LISTBOX", kFocusable | WS_VSCROLL | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT, usualBorder};
    case ControlKind::Button:
        return {L"BUTTON", kFocusable | BS_PUSHBUTTON, 0};
    case ControlKind::Picture:
        return {L"STATIC", kChild | SS_OWNERDRAW, 0};
    }
    return {L"STATIC", kChild, 0};
}

// Controls that take the focus in their tab order, then the others, in the
// table's order: Windows' tab order is the order the controls are made in.
std::vector<const ControlEntry *> inCreationOrder()
{
    std::vector<const ControlEntry *> entries = focusOrder();
    for (const ControlEntry &entry : controlTable()) {
        if (!takesFocus(entry))
            entries.push_back(&entry);
    }
    return entries;
}

} // namespace

Form1Window::Form1Window(ProgramFolder programFolder)
    : core_(std::move(programFolder), [](const char *what) { reportUnexpectedFailure(what); })
    , background_(embeddedGif(PARES_BACKGROUND))
    , banner_(embeddedGif(PARES_BANNER))
{
    createFrame();
    createControls();
    operated_.emplace(OperatedControls{Win32TextBox(control("Text1")), Win32TextBox(control("Text2")),
                                       Win32Label(control("Label4")), Win32Button(control("Command4"))});
    core_.assemble(*this, operated_->text1, operated_->text2, operated_->label4, operated_->command4, *this);
    connectEvents();
    layOut(::GetDpiForWindow(window_));
    placeFrame();
    focused_ = control("List1");
}

Form1Window::~Form1Window()
{
    // The window goes first, while the brushes, icons and fonts its controls use still exist. If
    // the user closed it already, WM_NCDESTROY has set window_ to null and nothing is destroyed
    // twice. The fonts go last, with the members.
    if (window_)
        ::DestroyWindow(window_);
    for (Control &control : controls_) {
        if (control.ground)
            ::DeleteObject(control.ground);
    }
    if (backgroundBrush_)
        ::DeleteObject(backgroundBrush_);
    for (const HICON icon : {bigIcon_, smallIcon_}) {
        if (icon)
            ::DestroyIcon(icon);
    }
}

void Form1Window::createFrame()
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(PARES_ICON));
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassExW(&windowClass);
    // Made at the place for 96 dots per inch; layOut moves it for its display.
    ::CreateWindowExW(kFrameExtendedStyle, kWindowClass, fromUtf8(kWindowTitle).c_str(), kFrameStyle, kClientArea.left,
                      kClientArea.top, kClientArea.width, kClientArea.height, nullptr, nullptr, instance, this);
    // windowProcedure sets window_ during WM_NCCREATE, from the object passed as the last
    // argument, so messages sent while the window is being made already find it. That is why the
    // call's own result is not kept.
    if (!window_)
        throw std::runtime_error("the window cannot be made");
}

void Form1Window::createControls()
{
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    for (const ControlEntry *entry : inCreationOrder()) {
        const WindowKind kind = windowKindOf(*entry);
        const int id = kFirstControlId + static_cast<int>(controls_.size());
        const HWND window = ::CreateWindowExW(kind.extendedStyle, kind.className, fromUtf8(entry->caption).c_str(), kind.style, 0, 0, 0, 0,
                                              window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!window)
            throw std::runtime_error(std::string("the control ") + entry->name + " cannot be made");
        const HBRUSH ground = entry->backgroundColour.kind == Colour::Kind::Fixed ? ::CreateSolidBrush(toColorRef(entry->backgroundColour)) : nullptr;
        std::unique_ptr<ListBoxControl> list;
        if (ListBox *items = core_.listNamed(entry->name))
            list = std::make_unique<ListBoxControl>(*items, window, textColourOf(*entry), toColorRef(entry->backgroundColour),
                                                    fromUtf8(entry->accessibleName),
                                                    [this](int row) { return spokenRowOf(row); });
        else if (std::unique_ptr<AccessibleControl> accessible = accessibleOf(*entry, window))
            accessibleControls_.push_back(std::move(accessible));
        if (entry->kind == ControlKind::TextBox)
            makeWordBox(window);
        controls_.push_back({entry, window, ground, std::move(list)});
    }
}

// The names are the program's own, as Windows' annotation service may be
// missing; the type label says its caption, which follows the chosen type.
// The buttons keep what they said last, or were described by.
std::unique_ptr<AccessibleControl> Form1Window::accessibleOf(const ControlEntry &entry, HWND window)
{
    ControlAccessible::Text name;
    if (*entry.accessibleName)
        name = [name = fromUtf8(entry.accessibleName)] { return name; };
    ControlAccessible::Text description;
    if (entry.kind == ControlKind::TypeLabel)
        name = [this] { return spokenTypeLabel(); };
    else if (entry.kind == ControlKind::Button)
        description = [this, window] { return notice_.descriptionOf(window); };
    if (!name && !description)
        return nullptr;
    return std::make_unique<AccessibleControl>(window, new ControlAccessible(window, std::move(name), std::move(description)));
}

// A screen reader may ask before the window is whole: nothing is told then.
std::wstring Form1Window::spokenRowOf(int row)
{
    return operated_ ? toWide(spokenRow(core_.pairListWindow(), row)) : std::wstring();
}

std::wstring Form1Window::spokenTypeLabel()
{
    return operated_ ? toWide(core_.chosenTypeName()) : std::wstring();
}

// The window's table of events but the load, which loadAndShow raises, and
// the lists' selection events, which the core's lists raise themselves.
void Form1Window::connectEvents()
{
    for (const EventEntry &entry : eventTable()) {
        if (entry.event == ControlEvent::Click)
            clicks_.emplace(::GetDlgCtrlID(control(entry.control)), core_.handlerOf(entry.control, entry.event));
    }
}

void Form1Window::loadAndShow(int showCommand)
{
    core_.handlerOf("Form1", ControlEvent::Load)();
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
    ::SetFocus(focused_);
}

// A window manager may have hidden the window without Windows calling it
// minimised, as openbox's minimise does under wine to a frame without a
// minimise box: it is hidden and shown again, whatever its state says.
void Form1Window::bringToFront()
{
    ::ShowWindow(window_, SW_HIDE);
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(window_);
}

bool Form1Window::takeDialogKey(MSG &message)
{
    // A true result means that Windows has already processed the message, so the caller must not
    // translate or dispatch it again.
    return ::IsDialogMessageW(window_, &message);
}

void Form1Window::setUnsavedChanges(bool unsaved)
{
    ::SetWindowTextW(window_, (fromUtf8(kWindowTitle) + (unsaved ? L"*" : L"")).c_str());
}

void Form1Window::endProgramAtOnce()
{
    // Nothing is dispatched after this: no closing, no question, no save.
    ended_ = true;
    ::ShowWindow(window_, SW_HIDE);
    ::PostQuitMessage(0);
}

void Form1Window::say(std::string_view name, std::u16string_view text)
{
    notice_.say(control(name), toWide(text));
}

void Form1Window::describe(std::string_view name, std::u16string_view description)
{
    notice_.describe(control(name), toWide(description));
}

void Form1Window::placeFrame()
{
    // The scaled rectangle is the client area; the adjustment moves its edges outward for the
    // caption and borders, so the client area keeps its place and size.
    RECT frame = scaled(kClientArea);
    ::AdjustWindowRectExForDpi(&frame, kFrameStyle, FALSE, kFrameExtendedStyle, dpi_);
    ::SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs from the constructor and again on each WM_DPICHANGED. It works from the table and the
// untouched background_, never from an earlier scaled result, so rounding and smoothing do not add
// up as the window moves between displays.
void Form1Window::layOut(UINT dpi)
{
    // None told: the layout as drawn at 96 dots per inch.
    dpi_ = dpi ? dpi : USER_DEFAULT_SCREEN_DPI;
    // The controls take the new fonts before the old ones go.
    const std::unique_ptr<DialogFonts> previousFonts = std::exchange(fonts_, std::make_unique<DialogFonts>(dpi_));
    const int line = lineWidth();
    for (const Control &control : controls_) {
        const ControlEntry &entry = *control.entry;
        RECT place = scaled(entry.place);
        // A flat line is the window's to draw, round the control.
        if (entry.border == Border::FlatLine)
            ::InflateRect(&place, -line, -line);
        ::SetWindowPos(control.window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        const HFONT font = fonts_->at(entry.pointSize > 0 ? entry.pointSize : kWindowFontPointSize);
        ::SendMessageW(control.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (control.list) {
            const HDC screen = ::GetDC(control.window);
            // The row height is the font's height in pixels, measured with the font selected; in a
            // list of fixed-height rows, index 0 sets it for every row. The DC gets its old font
            // back before it is released.
            const HGDIOBJ previous = ::SelectObject(screen, font);
            TEXTMETRICW metrics = {};
            ::GetTextMetricsW(screen, &metrics);
            ::SelectObject(screen, previous);
            ::ReleaseDC(control.window, screen);
            ::SendMessageW(control.window, LB_SETITEMHEIGHT, 0, metrics.tmHeight);
        }
    }

    // The background keeps its own size at 96 dots per inch, and grows with
    // the layout elsewhere, so that it always covers the window.
    const SIZE ownSize = background_.size();
    // A place at 0, 0 makes the right and bottom edges equal to the width and height: a picture of
    // 600 by 400 at 144 dots per inch gives 900 by 600.
    const RECT scaledSize = scaled({0, 0, ownSize.cx, ownSize.cy});
    scaledBackground_ = dpi_ == USER_DEFAULT_SCREEN_DPI || !background_ ? Picture() : resizedPicture(background_, {scaledSize.right, scaledSize.bottom});
    if (backgroundBrush_)
        ::DeleteObject(backgroundBrush_);
    // Without a resized picture the original serves, both at 96 dots per inch and where resizing
    // gave nothing; without any background the ground is black.
    const Picture &shown = scaledBackground_ ? scaledBackground_ : background_;
    backgroundBrush_ = shown ? ::CreatePatternBrush(shown.handle()) : ::CreateSolidBrush(RGB(0, 0, 0));

    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    for (auto [icon, kind, metric] : {std::tuple{&bigIcon_, ICON_BIG, SM_CXICON}, std::tuple{&smallIcon_, ICON_SMALL, SM_CXSMICON}}) {
        const int side = ::GetSystemMetricsForDpi(metric, dpi_);
        const HICON previous = *icon;
        *icon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(PARES_ICON), IMAGE_ICON, side, side, 0));
        ::SendMessageW(window_, WM_SETICON, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(*icon));
        if (previous)
            ::DestroyIcon(previous);
    }
    ::InvalidateRect(window_, nullptr, TRUE);
}

RECT Form1Window::scaled(const Place &place) const
{
    // MulDiv rounds to the nearest: at 120 dots per inch a control at left 10 with width 10 gets
    // the edges 13 and 25, and a neighbour at 20 also begins at 25. Scaling the width by itself
    // would give 13 + 13 = 26, an overlap of one pixel.
    const auto pixels = [this](int at96) { return ::MulDiv(at96, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI); };
    // Edges scaled, not sizes, so that controls that share an edge still do.
    return {pixels(place.left), pixels(place.top), pixels(place.left + place.width), pixels(place.top + place.height)};
}

int Form1Window::lineWidth() const
{
    // At 120 dots per inch the line is still 1 pixel, at 144 the 1.5 rounds to 2; the floor of 1
    // keeps it visible where the scale would round it to nothing.
    return std::max(1, ::MulDiv(1, static_cast<int>(dpi_), USER_DEFAULT_SCREEN_DPI));
}

// layOut shrinks a flat-line control by the line's width on each side, which uncovers the strip
// filled here. Both must use scaled and lineWidth alike, or the line would leave a gap or be
// hidden by the control.
void Form1Window::paintFrames(HDC target) const
{
    const int line = lineWidth();
    for (const Control &control : controls_) {
        if (control.entry->border != Border::FlatLine)
            continue;
        // The line takes the control's text colour, as Qt's plain frame does.
        const HBRUSH brush = ::CreateSolidBrush(textColourOf(*control.entry));
        const RECT outer = scaled(control.entry->place);
        const std::array edges{RECT{outer.left, outer.top, outer.right, outer.top + line},
                               RECT{outer.left, outer.bottom - line, outer.right, outer.bottom},
                               RECT{outer.left, outer.top, outer.left + line, outer.bottom},
                               RECT{outer.right - line, outer.top, outer.right, outer.bottom}};
        for (const RECT &edge : edges)
            ::FillRect(target, &edge, brush);
        ::DeleteObject(brush);
    }
}

std::optional<LRESULT> Form1Window::colours(const Control &control, HDC target)
{
    const ControlEntry &entry = *control.entry;
    if (entry.backgroundColour.kind == Colour::Kind::Usual)
        return std::nullopt;
    if (entry.textColour.kind == Colour::Kind::Fixed)
        ::SetTextColor(target, toColorRef(entry.textColour));
    // The background behind the text takes the brush's colour too, or the letters would stand on a
    // box of another colour.
    if (control.ground) {
        ::SetBkColor(target, toColorRef(entry.backgroundColour));
        return reinterpret_cast<LRESULT>(control.ground);
    }
    // No ground of its own: the window's picture shows through, lined up
    // with the window's.
    RECT place = {};
    ::GetWindowRect(control.window, &place);
    ::MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT *>(&place), 2);
    ::SetBkMode(target, TRANSPARENT);
    ::SetBrushOrgEx(target, -place.left, -place.top, nullptr);
    // For a control at 40, 30 in the client area the origin is -40, -30, so its corner shows the
    // picture's pixel 40, 30 and no seam appears. The brush stays the window's own; Windows does
    // not delete it.
    return reinterpret_cast<LRESULT>(backgroundBrush_);
}

void Form1Window::drawItem(const DRAWITEMSTRUCT &item)
{
    const Control *control = controlOf(static_cast<int>(item.CtlID));
    if (!control)
        return;
    if (control->list)
        control->list->draw(item);
    else if (control->entry->kind == ControlKind::Picture && banner_)
        drawStretched(item.hDC, banner_, item.rcItem);
}

const Form1Window::Control *Form1Window::controlOf(HWND window) const
{
    const auto found = std::find_if(controls_.begin(), controls_.end(), [window](const Control &control) { return control.window == window; });
    return found == controls_.end() ? nullptr : &*found;
}

const Form1Window::Control *Form1Window::controlOf(int id) const
{
    const int index = id - kFirstControlId;
    // An id below 100, such as IDCANCEL, gives a negative index and so no control, instead of a
    // read before the vector's start.
    return index >= 0 && index < static_cast<int>(controls_.size()) ? &controls_[static_cast<std::size_t>(index)] : nullptr;
}

// A name that the table does not give is a fault of the program itself.
HWND Form1Window::control(std::string_view name) const
{
    const auto found = std::find_if(controls_.begin(), controls_.end(), [name](const Control &control) { return control.entry->name == name; });
    if (found == controls_.end())
        throw std::logic_error("the window has no control named " + std::string(name));
    return found->window;
}

LRESULT CALLBACK Form1Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *form = static_cast<Form1Window *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        form->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto *form = reinterpret_cast<Form1Window *>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return ::DefWindowProcW(window, message, wParam, lParam);
    // The window's last message, which its own handle still takes.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    reportingFailures([&] { result = form->handleMessage(message, wParam, lParam); })();
    return result;
}

LRESULT Form1Window::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (const Control *control = controlOf(LOWORD(wParam)); control && control->list && HIWORD(wParam) == LBN_SELCHANGE)
            control->list->followUserSelection();
        else if (const auto click = clicks_.find(LOWORD(wParam)); click != clicks_.end() && HIWORD(wParam) == BN_CLICKED)
            click->second();
        return 0;
    case WM_VKEYTOITEM:
        return -1;
    case WM_CHARTOITEM:
        if (const Control *control = controlOf(reinterpret_cast<HWND>(lParam)); control && control->list)
            return control->list->selectByTyping(static_cast<wchar_t>(LOWORD(wParam)));
        return -1;
    case WM_DRAWITEM:
        drawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        if (const Control *control = controlOf(reinterpret_cast<HWND>(lParam))) {
            if (const std::optional<LRESULT> brush = colours(*control, reinterpret_cast<HDC>(wParam)))
                return *brush;
        }
        break;
    case WM_ERASEBKGND: {
        // The picture from the client area's corner, at its own size.
        RECT client = {};
        ::GetClientRect(window_, &client);
        ::SetBrushOrgEx(reinterpret_cast<HDC>(wParam), 0, 0, nullptr);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush_);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC target = ::BeginPaint(window_, &paint);
        paintFrames(target);
        ::EndPaint(window_, &paint);
        return 0;
    }
    case WM_ACTIVATE:
        // The keyboard goes on where it was when the window was left.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (const HWND focused = ::GetFocus(); focused && ::IsChild(window_, focused))
                focused_ = focused;
        } else if (focused_) {
            ::SetFocus(focused_);
        }
        return 0;
    case WM_SETFOCUS:
        if (focused_)
            ::SetFocus(focused_);
        return 0;
    case WM_DPICHANGED: {
        layOut(HIWORD(wParam));
        // Windows' own place for the frame at the new scale.
        const RECT &suggested = *reinterpret_cast<const RECT *>(lParam);
        ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                       suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/FrontEnd.h"
#include "win32/AccessibleObject.h"
#include "win32/DialogFonts.h"
#include "win32/ListBoxControl.h"
#include "win32/Pictures.h"
#include "win32/SpokenNotice.h"
#include "win32/Win32Controls.h"
#include "window/WindowCore.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

struct ControlEntry;
struct Place;

// The program's one window: twenty controls built from the window's table, the
// values the operations keep beside them, and the table of events. Its layout,
// fonts and pictures follow the dots per inch of the display it is on.
class Form1Window final : private Form, private ScreenReader
{
public:
    explicit Form1Window(ProgramFolder programFolder);
    ~Form1Window();
    Form1Window(const Form1Window &) = delete;
    Form1Window &operator=(const Form1Window &) = delete;

    // The load event, LoadPairList, then the window on the screen with the
    // focus in List1.
    void loadAndShow(int showCommand);
    // As a second start of the same list asks.
    void bringToFront();
    // Set by ExitProgram: the message loop dispatches nothing more.
    bool ended() const { return ended_; }
    // Tab and Shift+Tab through the controls, Space or Enter on a focused
    // button; Enter elsewhere and Esc press nothing, as no button is the
    // default or the cancel button.
    bool takeDialogKey(MSG &message);

private:
    struct Control
    {
        const ControlEntry *entry;
        HWND window;
        // The brush of a fixed ground; none for any other.
        HBRUSH ground;
        // What a list box's window shows of its list.
        std::unique_ptr<ListBoxControl> list;
    };

    void setUnsavedChanges(bool unsaved) override;
    void endProgramAtOnce() override;
    // Told by the named button's own accessible object, where Windows looks
    // for what concerns the control that has the keyboard.
    void say(std::string_view control, std::u16string_view text) override;
    void describe(std::string_view control, std::u16string_view description) override;

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createFrame();
    void createControls();
    void connectEvents();
    // Places, fonts, pictures and icons for the display's dots per inch.
    void layOut(UINT dpi);
    // The client area at its place on the screen, at the display's scale.
    void placeFrame();
    RECT scaled(const Place &place) const;
    int lineWidth() const;
    void paintFrames(HDC target) const;
    // The brush and colours of a control whose ground the table gives; none
    // for a control of the usual colours.
    std::optional<LRESULT> colours(const Control &control, HDC target);
    void drawItem(const DRAWITEMSTRUCT &item);
    const Control *controlOf(HWND window) const;
    const Control *controlOf(int id) const;
    HWND control(std::string_view name) const;
    // What a screen reader is told of the control beyond Windows' own; none
    // for a control that Windows' own object tells as it should.
    std::unique_ptr<AccessibleControl> accessibleOf(const ControlEntry &entry, HWND window);
    std::wstring spokenRowOf(int row);
    std::wstring spokenTypeLabel();

    // The pair list, which the three list boxes show, and the window's wiring.
    WindowCore core_;
    HWND window_ = nullptr;
    UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
    std::vector<Control> controls_;
    std::unique_ptr<DialogFonts> fonts_;
    Picture background_;
    Picture banner_;
    // The background as the display's scale shows it, and a brush of it for
    // the ground of the labels that let it show through.
    Picture scaledBackground_;
    HBRUSH backgroundBrush_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::vector<std::unique_ptr<AccessibleControl>> accessibleControls_;
    SpokenNotice notice_;
    struct OperatedControls
    {
        Win32TextBox text1;
        Win32TextBox text2;
        Win32Label label4;
        Win32Button command4;
    };
    std::optional<OperatedControls> operated_;
    // What a button's click runs, by the button's id.
    std::map<int, EventHandler> clicks_;
    // Where the keyboard focus goes back to when the window is activated again.
    HWND focused_ = nullptr;
    bool ended_ = false;
};

// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Utf8.h"
#include "model/FrontEnd.h"
#include "model/ListBox.h"

#include <doctest/doctest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The front ends' contract kept by plain values, so that the core's tests run
// without a toolkit; each fake keeps what the core last told it.

class FakeTextBox final : public TextBox
{
public:
    std::u16string text() const override { return text_; }
    void setText(std::u16string_view text) override { text_ = text; }

private:
    std::u16string text_;
};

class FakeLabel final : public Label
{
public:
    explicit FakeLabel(std::u16string_view caption)
        : caption_(caption)
    {
    }
    std::u16string caption() const override { return caption_; }
    void setCaption(std::u16string_view caption) override { caption_ = caption; }

private:
    std::u16string caption_;
};

class FakeButton final : public Button
{
public:
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = true;
};

class FakeForm final : public Form
{
public:
    void setUnsavedChanges(bool unsaved) override { unsaved_ = unsaved; }
    void endProgramAtOnce() override { ended_ = true; }
    bool hasUnsavedChanges() const { return unsaved_; }
    bool ended() const { return ended_; }

private:
    bool unsaved_ = false;
    bool ended_ = false;
};

// What a screen reader was told, in UTF-8: each text said, and each control's
// description, as "control|text".
class FakeScreenReader final : public ScreenReader
{
public:
    void say(std::string_view control, std::u16string_view text) override { said.push_back(told(control, text)); }
    void describe(std::string_view control, std::u16string_view description) override
    {
        descriptions_.insert_or_assign(std::string(control), told(control, description));
    }

    // The controls' descriptions now, by the controls' names.
    std::vector<std::string> described() const
    {
        std::vector<std::string> all;
        for (const auto &entry : descriptions_)
            all.push_back(entry.second);
        return all;
    }

    std::vector<std::string> said;

private:
    static std::string told(std::string_view control, std::u16string_view text) { return std::string(control) + '|' + utf8(text); }

    std::map<std::string, std::string, std::less<>> descriptions_;
};

// A list box's view that keeps the rows and the selection it is told of, and
// fails the test case at a change that does not fit the rows it knows.
class FakeListView final : public ListBoxView
{
public:
    explicit FakeListView(ListBox &list)
        : list_(list)
    {
        list_.setView(this);
        rows = list_.count();
        shown = list_.selectedIndex();
    }
    ~FakeListView() { list_.setView(nullptr); }
    FakeListView(const FakeListView &) = delete;
    FakeListView &operator=(const FakeListView &) = delete;

    void itemsAppended(int first, int count) override
    {
        if (first != rows || count <= 0)
            FAIL_CHECK("items appended elsewhere than after the last row");
        rows += count;
    }
    void itemsRemoving(int first, int count) override
    {
        if (first < 0 || count <= 0 || first + count > rows)
            FAIL_CHECK("items removed that the view was never told of");
        rows -= count;
    }
    void selectedIndexShown(int index) override
    {
        if (index < -1 || index >= rows)
            FAIL_CHECK("a selected index outside the rows shown");
        shown = index;
    }

    int rows = 0;
    int shown = -1;

private:
    ListBox &list_;
};

// SPDX-FileCopyrightText: 2026 The Pares de palabras developers
// SPDX-License-Identifier: MIT

#include "DataFileHelpers.h"
#include "FakeControls.h"
#include "Utf8.h"
#include "model/ListBox.h"
#include "operations/Operations.h"
#include "window/ControlTable.h"
#include "window/EventTable.h"
#include "window/FocusOrder.h"
#include "window/ShownText.h"
#include "window/TypeLabelName.h"
#include "window/WindowCore.h"

#include <doctest/doctest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The window's wiring as every front end takes it: the table of events run on
// fake controls, what a screen reader hears of it, the focus order and what a
// list shows of a long item.

namespace {

// One record of each type, with quoted fields and CRLF line ends. The tests below count on this
// order: row 0 is alto, row 1 casa, row 2 mar, and the save test cuts the text at the record that
// begins with casa.
const std::string kThreeRecords = "\"alto\",\"bajo\",\"c\"\r\n\"casa\",\"hogar\",\"s\"\r\n\"mar\",\"ola\",\"r\"\r\n";

// The window assembled on fake controls over a fresh folder, loaded by its
// load event, with every reported failure kept.
struct AssembledWindow
{
    // The first text box comes from the caller so that a test can hand in a broken one; it has to
    // outlive this window. The data file is written before the load handler runs, because the load
    // takes its rows from it, and the controls are assembled before any handler is asked for.
    explicit AssembledWindow(TextBox &text1)
    {
        writeBytes(folder.path() / "Datos.txt", kThreeRecords);
        core.assemble(form, text1, text2, label4, command4, reader);
        core.handlerOf("Form1", ControlEvent::Load)();
    }

    // Calls whatever the table gives without testing it, so the name has to be one that has a
    // click handler.
    void click(const char *button) { core.handlerOf(button, ControlEvent::Click)(); }

    // Joins the three lists row by row, as in "alto|bajo|c". The number of rows comes from List1
    // alone, so the lists are expected to be equally long.
    Names rows()
    {
        Names shown;
        const PairListWindow &w = core.pairListWindow();
        for (int i = 0; i < w.List1.count(); ++i)
            shown.push_back(utf8(w.List1.textAt(i)) + '|' + utf8(w.List2.textAt(i)) + '|' + utf8(w.List3.textAt(i)));
        return shown;
    }

    // Declared before the core because members are initialised in this order and the core's
    // initialiser asks for the folder's path.
    TestFolder folder;
    std::vector<std::string> reported;
    // The lambda holds this window's address to reach the list of reports, so a window must stay
    // where it was built and not be copied or moved.
    WindowCore core{ProgramFolder::at(folder.path()), [this](const char *what) { reported.emplace_back(what); }};
    FakeForm form;
    FakeTextBox text2;
    // The type chosen at the start. A pair added without pressing a type button gets it, which is
    // why the added row reads "sol|luna|r".
    FakeLabel label4{u"r"};
    FakeButton command4;
    FakeScreenReader reader;
};

// Fails as no step expects, as a front end's fault would.
class BrokenTextBox final : public TextBox
{
public:
    std::u16string text() const override { throw std::runtime_error("the text box cannot be read"); }
    // Takes and drops the text, so that only reading the box fails.
    void setText(std::u16string_view) override {}
};

} // namespace

TEST_CASE("each button's click runs its operation")
{
    // doctest runs the whole case again for each subcase, so every one starts from a new folder, a
    // new window and the three loaded rows.
    FakeTextBox text1;
    AssembledWindow w(text1);
    const Names three{"alto|bajo|c", "casa|hogar|s", "mar|ola|r"};
    REQUIRE(w.rows() == three);
    SUBCASE("Añadir adds the typed pair")
    {
        text1.setText(u"sol");
        w.text2.setText(u"luna");
        w.click("Command1");
        CHECK(w.rows() == Names{"alto|bajo|c", "casa|hogar|s", "mar|ola|r", "sol|luna|r"});
        CHECK(w.form.hasUnsavedChanges());
    }
    SUBCASE("Eliminar deletes the selected pair")
    {
        // No row is selected here first: the row that goes is alto, the one selected after the
        // load.
        w.click("Command2");
        CHECK(w.rows() == Names{"casa|hogar|s", "mar|ola|r"});
    }
    SUBCASE("Salvar datos saves, and Iniciar datos reloads")
    {
        w.click("Command2");
        w.click("Command3");
        // With the first record deleted, the file has to hold the remaining two byte for byte,
        // quotes and CRLF included.
        CHECK(readBytes(w.folder.path() / "Datos.txt") == kThreeRecords.substr(kThreeRecords.find("\"casa")));
        // Puts the three records back behind the window's back, so that the list, now two rows
        // long, can only regain alto by reading the file again.
        writeBytes(w.folder.path() / "Datos.txt", kThreeRecords);
        w.click("Command4");
        CHECK(w.rows() == three);
    }
    SUBCASE("< and > step through the types")
    {
        w.click("Command5");
        CHECK(utf8(w.label4.caption()) == "s");
        w.click("Command6");
        // The types wrap round. From r, one step back gives s; two steps forward then give r and
        // c.
        w.click("Command6");
        CHECK(utf8(w.label4.caption()) == "c");
    }
    SUBCASE("Salir ends the program")
    {
        w.click("Command7");
        CHECK(w.form.ended());
    }
    // Runs after whichever subcase was taken, so none of these operations may have reported a
    // failure.
    CHECK(w.reported.empty());
}

TEST_CASE("a row selected in one list is selected in all three")
{
    FakeTextBox text1;
    AssembledWindow w(text1);
    const PairListWindow &pairs = w.core.pairListWindow();
    // The names differ, so doctest takes each turn of the loop as a subcase of its own, with a
    // fresh window.
    for (const char *name : {"List1", "List2", "List3"}) {
        SUBCASE(name)
        {
            // Chooses as a user would, through the list named by the loop. Row 2 is not the row
            // selected after the load, so the other two lists have to be moved to agree.
            w.core.listNamed(name)->selectByUser(2);
            CHECK(pairs.List1.selectedIndex() == 2);
            CHECK(pairs.List2.selectedIndex() == 2);
            CHECK(pairs.List3.selectedIndex() == 2);
        }
    }
}

TEST_CASE("an event the table does not list runs nothing")
{
    FakeTextBox text1;
    AssembledWindow w(text1);
    CHECK_FALSE(w.core.handlerOf("Label1", ControlEvent::Click));
    // Both halves of the key count: Command1 has a handler for Click and Form1 one for Load, yet
    // neither answers to the other event.
    CHECK_FALSE(w.core.handlerOf("Command1", ControlEvent::SelectionChange));
    CHECK_FALSE(w.core.handlerOf("Form1", ControlEvent::Click));
    // Text1 is a control but no list, so the answer is null. The screen reader test below tells
    // lists from buttons by this.
    CHECK(w.core.listNamed("Text1") == nullptr);
}

TEST_CASE("a failure no step expects is reported and the window goes on")
{
    BrokenTextBox text1;
    AssembledWindow w(text1);
    w.click("Command1");
    // Once as what a screen reader is told is measured, once by the work.
    CHECK(w.reported == std::vector<std::string>{"the text box cannot be read", "the text box cannot be read"});
    CHECK(w.rows().size() == 3);
    // A work whose result cannot be told is done all the same.
    w.click("Command2");
    CHECK(w.rows().size() == 2);
    // Neither click was told: the failed reading leaves nothing to say, even for the deletion that
    // went through.
    CHECK(w.reader.said.empty());
}

TEST_CASE("each button tells a screen reader what its work changed, once it is done")
{
    const struct
    {
        const char *name;
        const char *control;
        // Adds sol and luna first, which makes four pairs and leaves a change unsaved; a refused
        // save then mentions the unsaved changes.
        bool pairAddedBefore;
        // Row selected in List1 before the work, or -1 for none. With 1, the pair deleted is casa,
        // hogar and two remain.
        int selected;
        std::u16string_view word1, word2;
        bool readOnlyFile;
        // Everything the reader must have heard, in order, each as the control's name, a bar and
        // the words. Empty means silence.
        Names said;
    } rows[] = {
        {"Añadir adds the typed pair", "Command1", false, 0, u"sol", u"luna", false, {"Command1|Añadido el par sol, luna. 4 pares."}},
        {"Añadir with a word missing", "Command1", false, 0, u"sol", u"", false, {"Command1|No se añadió ningún par, falta una palabra."}},
        {"Eliminar deletes the selected pair", "Command2", false, 1, u"", u"", false, {"Command2|Eliminado el par casa, hogar. 2 pares."}},
        {"Eliminar with nothing selected", "Command2", false, -1, u"", u"", false, {"Command2|No se eliminó ningún par, no hay ninguno seleccionado."}},
        {"Salvar datos saves", "Command3", true, 0, u"", u"", false, {"Command3|Lista salvada, 4 pares."}},
        {"Salvar datos saves an unchanged list", "Command3", false, 0, u"", u"", false, {"Command3|Lista salvada, 3 pares."}},
        {"Salvar datos refused", "Command3", true, 0, u"", u"", true, {"Command3|No se pudo salvar la lista, quedan cambios sin salvar."}},
        // The load marked the list saved; this save did not.
        {"Salvar datos refused on an unchanged list", "Command3", false, 0, u"", u"", true, {"Command3|No se pudo salvar la lista."}},
        {"Iniciar datos reloads", "Command4", true, 0, u"", u"", false, {"Command4|Lista recargada, 3 pares."}},
        {"< chooses the type before", "Command5", false, 0, u"", u"", false, {"Command5|Tipo elegido: s, sinónimo"}},
        {"> chooses the type after", "Command6", false, 0, u"", u"", false, {"Command6|Tipo elegido: c, lo contrario"}},
        {"Salir says nothing", "Command7", false, 0, u"", u"", false, {}},
        {"a row chosen in a list says nothing", "List2", false, 2, u"", u"", false, {}},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            FakeTextBox text1;
            AssembledWindow w(text1);
            PairListWindow &pairs = w.core.pairListWindow();
            if (row.pairAddedBefore) {
                text1.setText(u"sol");
                w.text2.setText(u"luna");
                // Calls the operation directly rather than clicking, so the preparation is not
                // announced.
                AddPair(pairs);
            }
            // Set after the pair is added, so that the table's row is the one selected whatever
            // the adding did. The words follow for the same reason, replacing sol and luna.
            pairs.List1.setSelectedIndex(row.selected);
            text1.setText(row.word1);
            w.text2.setText(row.word2);
            const std::filesystem::path file = w.folder.path() / "Datos.txt";
            if (row.readOnlyFile)
                std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                                             std::filesystem::perm_options::remove);
            // What the load and the setting up did are no button's work.
            CHECK(w.reader.said.empty());

            // A list name gets a user's selection, anything else a click. List2 starts at row 2
            // and is moved to row 0, so the silence is that of a real change.
            if (ListBox *list = w.core.listNamed(row.control))
                list->selectByUser(0);
            else
                w.click(row.control);
            CHECK(w.reader.said == row.said);
            CHECK(w.reported.empty());
            // Windows does not delete a read-only file, so the write permission is given back
            // before the folder goes. The checks above do not stop the test when they fail, so
            // this line is still reached.
            std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        }
    }
}

TEST_CASE("the type buttons are described by the chosen type")
{
    const struct
    {
        const char *name;
        // Pressed in order, starting from r. Two presses of Command5 go to s and then c, the same
        // type that one press of Command6 reaches.
        Names clicks;
        const char *chosen;
    } rows[] = {
        {"no press", {}, "Tipo elegido: r, relacionado"},
        {">", {"Command6"}, "Tipo elegido: c, lo contrario"},
        {"< <", {"Command5", "Command5"}, "Tipo elegido: c, lo contrario"},
        {"> <", {"Command6", "Command5"}, "Tipo elegido: r, relacionado"},
    };
    for (const auto &row : rows) {
        SUBCASE(row.name)
        {
            FakeTextBox text1;
            AssembledWindow w(text1);
            for (const std::string &button : row.clicks)
                w.click(button.c_str());
            // Both buttons carry the same description, and it must be there before any press as
            // well as follow each one.
            CHECK(w.reader.described() == Names{std::string("Command5|") + row.chosen, std::string("Command6|") + row.chosen});
            CHECK(utf8(w.core.chosenTypeName()) == row.chosen);
        }
    }
}

TEST_CASE("Tab goes through the lists, the buttons of the list, the text boxes and the type buttons")
{
    Names names;
    // The order is compared whole, so a control added, dropped or moved in it fails here.
    for (const ControlEntry *entry : focusOrder())
        names.push_back(entry->name);
    CHECK(names == Names{"List1", "List2", "List3", "Command1", "Command2", "Command3", "Command4", "Text1", "Text2", "Command5", "Command6", "Command7"});
}

TEST_CASE("a list shows a long item only as far as it can show")
{
    ListBox list;
    // Longer than the limit by 1000 characters, so the cut is certain to happen.
    const std::u16string longItem(kMostCharactersShown + 1000, u'a');
    list.append(u"corta");
    list.append(longItem);
    CHECK(utf8(shownText(list, 0)) == "corta");
    CHECK(shownText(list, 1) == std::u16string_view(longItem).substr(0, kMostCharactersShown));
    // The cut is made only for showing; the list keeps the item whole.
    CHECK(list.textAt(1).size() == longItem.size());
    // A row that went, or none.
    CHECK(shownText(list, 2).empty());
    CHECK(shownText(list, -1).empty());
}

TEST_CASE("the type label is called by its heading, the type and the type's meaning")
{
    struct Row
    {
        const char16_t *caption;
        // Serves both as the subcase's name and as the expected text.
        const char *name;
    };
    const Row rows[] = {
        {u"r", "Tipo elegido: r, relacionado"},
        {u"c", "Tipo elegido: c, lo contrario"},
        {u"s", "Tipo elegido: s, sinónimo"},
        // A caption that is no type is said as it stands.
        {u"x", "Tipo elegido: x"},
        {u"", "Tipo elegido: "},
    };
    for (const Row &row : rows) {
        SUBCASE(row.name)
        {
            CHECK(utf8(typeLabelName("Tipo elegido", row.caption)) == row.name);
        }
    }
}

TEST_CASE("the tables' texts come out as they were written")
{
    // The samples take one to four bytes a character in UTF-8; the last needs a surrogate pair in
    // UTF-16. The blanks at the end of one of them have to survive too.
    for (const char *text : {"", "Salir", "Añadir", "Palabra 1ª", "€", "s-sinónimo     ", "\xF0\x9F\x98\x80"}) {
        SUBCASE(text)
        {
            CHECK(utf8(fromTableText(text)) == text);
        }
    }
}

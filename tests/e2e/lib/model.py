#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
"""The window as its user sees it, for random sequences of real events.

model.py steps SEED COUNT   prints a sequence: its start, then COUNT steps,
                            the last a save, one a line, fields split by tabs
model.py expect KEYS        reads a sequence and prints the start file's bytes
                            in hex ("-" for none), then after each step the
                            title and, when the step saved, the file's bytes in
                            hex, else "-"; KEYS are the toolkit's keys that
                            press a focused button, such as "space Return"

Steps: "type BOX WORD" (the box's text replaced by WORD as typed, WORD maybe
empty), "click BUTTON", "row LIST N" (a click on row N, or below the rows),
"key CONTROL KEY" (the focus brought to CONTROL with Tab and Shift+Tab from
Text1, then KEY).
"""

import random
import sys

TITLE = "Pares de palabras"
RELATION_TYPES = ("r", "c", "s")
MOST_TYPED = 20
SAVE = "Command3"

# A file edited by hand: the row with no word 1 shows, and no save keeps it.
STARTS = {
    "none": None,
    "records": [("casa", "hogar", "s"), ("", "suelto", "r"), ("frío", "caliente", "c"), ("alto", "bajo", "c"),
                ("ver", "mirar", "r")],
}

# Blanks, a comma, Spanish letters, a double quote that the box refuses, and
# more letters than it takes.
WORDS = ("sol", "luna", "niño", "año", "árbol", " ", "dos palabras", "sí, no", "¿qué?",
         'di"go', "abcdefghijklmnopqrstu", "")
# Rows below the last one are clicked too. No step scrolls a list, so a row
# stays where it is drawn.
MOST_ROWS_CLICKED = 10


def record_bytes(rows):
    return b"".join(f'"{w1}","{w2}","{kind}"\r\n'.encode("cp1252") for w1, w2, kind in rows)


def as_typed(word):
    """What a word box keeps of a word typed into it."""
    kept = ""
    for character in word:
        if len(kept) == MOST_TYPED or character in '"\r\n':
            continue
        try:
            character.encode("cp1252")
        except UnicodeEncodeError:
            continue
        kept += character
    return kept


class Window:
    def __init__(self, pressing_keys, start):
        self.pressing_keys = pressing_keys
        self.file = STARTS[start]
        self.texts = {"Text1": "", "Text2": ""}
        self.kind = "r"
        self.unsaved = False
        self.rows = []
        self.selected = -1
        self.load()

    # Only a read that found the file changes what a later load gives; every
    # file here reads whole, and none is removed while the window runs.
    def load(self):
        self.rows = list(self.file or [])
        self.selected = 0 if self.rows else -1
        self.unsaved = False

    def press(self, button):
        OPERATIONS[button](self)

    def add_pair(self):
        word1, word2 = self.texts["Text1"], self.texts["Text2"]
        if not word1 or not word2:
            return
        self.rows.append((word1, word2, self.kind))
        self.texts = {"Text1": "", "Text2": ""}
        self.unsaved = True

    def delete_selected_pair(self):
        if self.selected == -1:
            return
        del self.rows[self.selected]
        self.selected = 0 if self.rows else -1
        self.unsaved = True

    def save_pair_list(self):
        self.file = [row for row in self.rows if row[0] and row[1]]
        self.unsaved = False

    def previous_relation_type(self):
        self.kind = RELATION_TYPES[(RELATION_TYPES.index(self.kind) - 1) % 3]

    def next_relation_type(self):
        self.kind = RELATION_TYPES[(RELATION_TYPES.index(self.kind) + 1) % 3]

    def step(self, fields):
        """Runs one step; True when it saved."""
        action, target, *rest = fields
        if action == "type":
            self.texts[target] = as_typed(rest[0] if rest else "")
        elif action == "row":
            if int(rest[0]) < len(self.rows):
                self.selected = int(rest[0])
        elif action == "click":
            self.press(target)
            return target == SAVE
        elif action == "key":
            # Enter in a text box and Esc anywhere press nothing.
            if target in OPERATIONS and rest[0] in self.pressing_keys:
                self.press(target)
                return target == SAVE
        else:
            raise ValueError(f"unknown step {fields}")
        return False

    def title(self):
        return TITLE + ("*" if self.unsaved else "")


OPERATIONS = {
    "Command1": Window.add_pair,
    "Command2": Window.delete_selected_pair,
    "Command3": Window.save_pair_list,
    "Command4": Window.load,
    "Command5": Window.previous_relation_type,
    "Command6": Window.next_relation_type,
}
BUTTONS = tuple(OPERATIONS)


def random_steps(chance):
    """One gesture: a pair typed and added, a row chosen and deleted, or a single step."""
    gesture = chance.choices(("pair", "deletion", "single"), weights=(7, 4, 9))[0]
    if gesture == "pair":
        return [("type", "Text1", chance.choice(WORDS)), ("type", "Text2", chance.choice(WORDS)),
                pressed(chance, "Command1")]
    if gesture == "deletion":
        # Pressed again, it deletes the row that the first deletion selects.
        return [row_clicked(chance)] + [pressed(chance, "Command2") for _ in range(chance.randint(1, 2))]
    kind = chance.choices(("type", "click", "row", "key"), weights=(3, 6, 2, 2))[0]
    if kind == "type":
        return [("type", chance.choice(("Text1", "Text2")), chance.choice(WORDS))]
    if kind == "click":
        return [("click", chance.choice(BUTTONS + (SAVE,)))]
    if kind == "row":
        return [row_clicked(chance)]
    control = chance.choice(BUTTONS + ("Text1", "Text2"))
    keys = ("space", "Return", "Escape") if control in BUTTONS else ("Return", "Escape")
    return [("key", control, chance.choice(keys))]


def pressed(chance, button):
    """A click on the button, or Space or Enter with the focus on it."""
    return chance.choice((("click", button), ("key", button, chance.choice(("space", "Return")))))


def row_clicked(chance):
    """Mostly one of the first rows, which most lists here hold."""
    row = chance.randrange(4) if chance.random() < 0.8 else chance.randrange(MOST_ROWS_CLICKED)
    return ("row", chance.choice(("List1", "List2", "List3")), str(row))


def print_steps(seed, count):
    chance = random.Random(seed)
    # More often with rows to choose and delete.
    print("start", chance.choices(("none", "records"), weights=(1, 3))[0], sep="\t")
    steps = []
    while len(steps) < count - 1:
        steps += random_steps(chance)
    for step in steps[:count - 1] + [("click", SAVE)]:
        print(*step, sep="\t")


def print_expected(pressing_keys, lines):
    header, *steps = [line.rstrip("\n").split("\t") for line in lines if line.strip("\n")]
    window = Window(pressing_keys, header[1])
    print(record_bytes(window.file).hex() if window.file is not None else "-")
    for fields in steps:
        saved = window.step(fields)
        print(window.title(), record_bytes(window.file).hex() if saved else "-", sep="\t")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "steps":
        print_steps(int(sys.argv[2]), int(sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] == "expect":
        print_expected(set(sys.argv[2].split()), sys.stdin.readlines())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The window as its user sees it, for random sequences of real events.

model.py steps SEED COUNT   prints a sequence: its start, then COUNT steps,
                            the last a save, one a line, fields split by tabs
model.py expect PLATFORM    reads a sequence and prints the start file's bytes
                            in hex ("-" for none), then after each step the
                            title and, when the step saved, the file's bytes in
                            hex, else "-"; PLATFORM is qt or windows

Steps: "type BOX WORD" (the box's text replaced by WORD as typed, WORD maybe
empty), "click BUTTON", "row LIST N" (a click on row N, or below the rows),
"key CONTROL KEY" (the focus brought to CONTROL with Tab and Shift+Tab from
Text1, then KEY).
"""

import random
import sys

TITLE = "Pares de palabras"
ROUNDS = ("r", "c", "s")
MOST_TYPED = 20
BUTTONS = ("Command1", "Command2", "Command3", "Command4", "Command5", "Command6")
SAVE = "Command3"

# Each toolkit's key for a focused button: Qt's buttons take Space alone,
# Windows' dialog keys Enter as well.
PRESSING_KEYS = {"qt": {"space"}, "windows": {"space", "Return"}}

# A file edited by hand: the row with no word 1 shows, and no save keeps it.
STARTS = {
    "none": None,
    "records": [("casa", "hogar", "s"), ("", "suelto", "r"), ("frío", "caliente", "c")],
}

# Blanks, a comma, Spanish letters, a double quote that the box refuses, and
# more letters than it takes.
WORDS = ("sol", "luna", "niño", "año", "árbol", " ", "dos palabras", "sí, no", "¿qué?",
         'di"go', "abcdefghijklmnopqrstu", "")
# Rows below the last one are clicked too; every row drawn stays in view.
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
    def __init__(self, platform, start):
        self.pressing_keys = PRESSING_KEYS[platform]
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
        getattr(self, button)()

    def Command1(self):
        word1, word2 = self.texts["Text1"], self.texts["Text2"]
        if not word1 or not word2:
            return
        self.rows.append((word1, word2, self.kind))
        self.texts = {"Text1": "", "Text2": ""}
        self.unsaved = True

    def Command2(self):
        if self.selected == -1:
            return
        del self.rows[self.selected]
        self.selected = 0 if self.rows else -1
        self.unsaved = True

    def Command3(self):
        self.file = [row for row in self.rows if row[0] and row[1]]
        self.unsaved = False

    def Command4(self):
        self.load()

    def Command5(self):
        self.kind = ROUNDS[(ROUNDS.index(self.kind) - 1) % 3]

    def Command6(self):
        self.kind = ROUNDS[(ROUNDS.index(self.kind) + 1) % 3]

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
            if target in BUTTONS and rest[0] in self.pressing_keys:
                self.press(target)
                return target == SAVE
        else:
            raise ValueError(f"unknown step {fields}")
        return False

    def title(self):
        return TITLE + ("*" if self.unsaved else "")


def random_steps(chance):
    """One gesture: a pair typed and added, most often, or a single step."""
    if chance.random() < 0.4:
        add = chance.choice((("click", "Command1"), ("key", "Command1", chance.choice(("space", "Return")))))
        return [("type", "Text1", chance.choice(WORDS)), ("type", "Text2", chance.choice(WORDS)), add]
    kind = chance.choices(("type", "click", "row", "key"), weights=(3, 6, 2, 2))[0]
    if kind == "type":
        return [("type", chance.choice(("Text1", "Text2")), chance.choice(WORDS))]
    if kind == "click":
        return [("click", chance.choice(BUTTONS + (SAVE,)))]
    if kind == "row":
        return [("row", chance.choice(("List1", "List2", "List3")), str(chance.randrange(MOST_ROWS_CLICKED)))]
    control = chance.choice(BUTTONS + ("Text1", "Text2"))
    keys = ("space", "Return", "Escape") if control in BUTTONS else ("Return", "Escape")
    return [("key", control, chance.choice(keys))]


def print_steps(seed, count):
    chance = random.Random(seed)
    print("start", chance.choice(sorted(STARTS)), sep="\t")
    steps = []
    while len(steps) < count - 1:
        steps += random_steps(chance)
    for step in steps[:count - 1] + [("click", SAVE)]:
        print(*step, sep="\t")


def print_expected(platform, lines):
    header, *steps = [line.rstrip("\n").split("\t") for line in lines if line.strip("\n")]
    window = Window(platform, header[1])
    print(record_bytes(window.file).hex() if window.file is not None else "-")
    for fields in steps:
        saved = window.step(fields)
        print(window.title(), record_bytes(window.file).hex() if saved else "-", sep="\t")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "steps":
        print_steps(int(sys.argv[2]), int(sys.argv[3]))
    elif len(sys.argv) == 3 and sys.argv[1] == "expect" and sys.argv[2] in PRESSING_KEYS:
        print_expected(sys.argv[2], sys.stdin.readlines())
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

"""A screen reader's walk over AT-SPI through the viewer's main window (kord-gallery, district
state): the toolbar's commands, every button's name, the search field, the territory tree and its
nodes, the page tabs, and the grid as a table whose column headers and a school's row are read
cell by cell. Exits 1 naming what it did not find."""
import re
import sys
import time

import pyatspi

EXPECTED_HEADERS = ["Назва", "Тип", "взяли участь", "від 100 до 123.5", "від 124 до 135.5",
                    "від 136 до 150", "від 150.5 до 161.5", "від 162 до 172.5", "від 173 до 183",
                    "від 183.5 до 190", "від 190.5 до 195", "від 195.5 до 199.5", "200"]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def main_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(150):
        for application in desktop:
            for window in application or []:
                if window is not None and window.name == "Результати КОРД 2010":
                    return window
        time.sleep(0.2)
    return None


def find_all(node, predicate, depth=0):
    if node is None or depth > 14:
        return []
    found = [node] if predicate(node) else []
    # Tables and trees are read through their own interfaces, as a reader does.
    if node.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE):
        return found
    for child in node:
        found += find_all(child, predicate, depth + 1)
    return found


def named(role, name):
    return lambda node: node.getRole() == role and node.name == name


window = main_window()
if window is None:
    print("no window \"Результати КОРД 2010\" on the accessibility bus")
    sys.exit(1)
for command in ("Експорт в MS EXCEL", "Про нас...", "Вихід"):
    check(find_all(window, named(pyatspi.ROLE_PUSH_BUTTON, command)), "button " + command)
# Every button, those the controls make for themselves too, by a Ukrainian name.
buttons = find_all(window, lambda node: node.getRole() in (
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX))
check(len(buttons) >= 6, "the buttons: %d" % len(buttons))
unnamed = [node.name for node in buttons if not re.search("[А-ЯҐЄІЇа-яґєії]", node.name)]
check(not unnamed, "a Ukrainian name for every button: %s" % unnamed)
check(find_all(window, lambda node: node.name == "Вінницька область, Барський район"),
      "the panel's territory")
check(find_all(window, named(pyatspi.ROLE_TEXT, "Пошук закладу або території (Ctrl+F)")),
      "the search field")
tabs = [node.name for node in find_all(window, lambda node: node.getRole() == pyatspi.ROLE_PAGE_TAB)]
check(len(tabs) == 11 and tabs[0] == "Українська мова та література" and tabs[10] == "Іспанська мова",
      "the eleven page tabs: %s" % tabs)

trees = find_all(window, named(pyatspi.ROLE_TREE, "Території"))
if check(trees, "the tree \"Території\""):
    tree = trees[0]
    items = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
    check(items and items[0].name == "УКРАЇНА" and items[0].getState().contains(pyatspi.STATE_EXPANDED),
          "the open country node")
    selected = [item.name for item in items if item.getState().contains(pyatspi.STATE_SELECTED)]
    check(selected == ["Барський район"], "the focused node: %s" % selected)

tables = find_all(window, named(pyatspi.ROLE_TABLE, "Українська мова та література"))
if check(tables, "the first page's table"):
    table = tables[0].queryTable()
    headers = [table.getColumnHeader(column).name for column in range(table.nColumns)]
    check(headers == EXPECTED_HEADERS, "the column headers: %s" % headers)
    check(table.nRows > 1, "rows: %d" % table.nRows)
    row = [table.getAccessibleAt(1, column) for column in range(table.nColumns)]
    names = [cell.name for cell in row]
    print("row 1: " + " | ".join(names))
    check(all(cell.getRole() == pyatspi.ROLE_TABLE_CELL for cell in row), "the cells' roles")
    check(names[0] and names[1] and names[2].isdigit(), "a school's name, type and count")
    check(all("." in name for name in names[3:]), "the percentages")
    check(table.isRowSelected(0) and not table.isRowSelected(1), "the focused row selected")

for failure in failures:
    print("not found: " + failure)
sys.exit(1 if failures else 0)

#!/usr/bin/python3
# Writes the Digital Dining sales exports (ORCOST.XLS) the point-of-sale tests read, each into a folder
# of its own named by its case. Needs python3-xlwt. Run from this folder: ./make_orcost_workbooks.py
import datetime
import os

import xlwt


def workbook(folder, date_cell, rows, name="ORCOST.XLS"):
    book = xlwt.Workbook()
    sheet = book.add_sheet("Cost")
    # A second sheet that must never be read.
    book.add_sheet("Other").write(33, 0, "0999 Other sheet")
    sheet.write(0, 0, "Digital Dining Sales Cost Report")
    if date_cell is not None:
        if isinstance(date_cell, datetime.date):
            sheet.write(6, 5, date_cell, xlwt.easyxf(num_format_str="mm/dd/yyyy"))
        else:
            sheet.write(6, 5, date_cell)
    for row, cells in rows:
        for column, value in cells.items():
            sheet.write(row - 1, ord(column) - ord("A"), value)
    os.makedirs(folder, exist_ok=True)
    book.save(os.path.join(folder, name))


SALES = [
    (33, {"A": "1203 above the range", "E": 9, "F": 9, "G": 81}),
    (34, {"A": "1203 Classic Burger", "E": 3, "F": 4.5, "G": 13.5}),
    (35, {"A": "Burgers total", "E": 3, "G": 13.5}),
    (36, {"A": 1204, "E": 2, "F": 5, "G": 10}),
    (37, {"A": "9999 Not linked", "E": 1, "F": 2.25, "G": 2.25}),
    (38, {"A": "12 B", "E": 1, "F": 1, "G": 1}),
    (2000, {"A": "1204 row 2000", "E": 1, "F": 5, "G": 5}),
    (2001, {"A": "1203 row 2001", "E": 7, "F": 7, "G": 49}),
]

# 2,100 sales rows, rows 34 to 2133, each sold once more than the row before it; row 2134 and those
# below it are empty.
MANY_SALES = [(34 + i, {"A": "1203 Classic Burger", "E": i + 1, "F": 1, "G": i + 1}) for i in range(2100)]

workbook("orcost-caption", "Sales for 10/05/2012", SALES, name="Orcost.xls")
workbook("orcost-date", datetime.date(2012, 10, 5), SALES[1:2])
workbook("orcost-null-date", None, SALES)
workbook("orcost-week", 41, SALES)
workbook("orcost-2100-rows", "10/05/2012", MANY_SALES)
workbook("orcost-empty-quantity", "10/05/2012", [(34, {"A": "1203 Classic Burger", "F": 4.5, "G": 13.5})])

# A quantity written as a text that is no figure, one workbook a text (the figure table of the hostile
# sale files names them by the text's label).
FIGURE_TEXTS = {
    "DecimalComma": "1,5",
    "DecimalCommaOfCents": "16,50",
    "CommaBeforeFourDigits": "1,2345",
    "CommaAfterAZero": "0,500",
    "HexPrefix": "&H10",
    "OctalPrefix": "&O17",
    "ExponentD": "1d2",
    "Exponent": "1e2",
    "BlankAfterSign": "- 5",
    "BlankAfterDollar": "$ 5",
    "CommaAfterTheThousandsGroups": "1,500.00,5",
    "DollarAlone": "$",
    "SignAlone": "-",
    "PointAlone": ".",
    "EmptyParentheses": "()",
    "SignInsideParentheses": "(-5)",
}
for label, text in FIGURE_TEXTS.items():
    workbook("orcost-figure-" + label, "10/05/2012",
             [(34, {"A": "1203 Classic Burger", "E": text, "F": 4.5, "G": 13.5})])

# Figures written as text the way a sales report shows them: a currency sign, thousands marks and
# accounting parentheses for a negative amount.
workbook("orcost-figure-texts-read", "10/05/2012", [
    (34, {"A": "1203 Classic Burger", "E": "3", "F": "$4.50", "G": "$13.50"}),
    (35, {"A": "1203 Classic Burger", "E": "(1)", "F": "$4.50", "G": "($4.50)"}),
    (36, {"A": "1204 Fries", "E": "1,200", "F": "-$0.50", "G": "$-600.00"}),
])

# Rows whose column A begins with a text that is no figure are no sales rows, as the figures read them.
workbook("orcost-item-texts", "10/05/2012", [
    (34, {"A": "&H10 hex", "E": 1, "F": 1, "G": 1}),
    (35, {"A": "1d2 Burger", "E": 1, "F": 1, "G": 1}),
    (36, {"A": "1e2 Burger", "E": 1, "F": 1, "G": 1}),
    (37, {"A": "1,20 Burger", "E": 1, "F": 1, "G": 1}),
    (38, {"A": "- 12 Burger", "E": 1, "F": 1, "G": 1}),
    (39, {"A": "1203 Classic Burger", "E": 3, "F": 4.5, "G": 13.5}),
])

# Item numbers after blank characters, and a short one before them: the blanks are no part of the code.
workbook("orcost-item-blanks", "10/05/2012", [
    (34, {"A": " 1203 Classic Burger", "E": 3, "F": 4.5, "G": 13.5}),
    (35, {"A": "\t1204 Fries", "E": 2, "F": 5, "G": 10}),
    (36, {"A": "\u00a01204 Shake", "E": 1, "F": 5, "G": 5}),
    (37, {"A": "999\u00a0Special", "E": 1, "F": 2.25, "G": 2.25}),
])

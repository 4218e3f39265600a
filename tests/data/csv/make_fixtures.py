#!/usr/bin/env python3
"""Writes the CSV files of other programs that the import tests read.

The Python files come from the csv module (excel dialect, ";" as delimiter). The LibreOffice
files are converted from table.fods by LibreOffice Calc without a display; run this script where
`soffice` is installed to make them again. The tests themselves need neither.
"""
import csv
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

ROWS = [
    ["Field 1", "Field 2", "Field 3", "Field 4", "Field 7"],
    ["Plain", "1,5", "01.02.2021", "09:05", "one line"],
    ["Кириллица Ёж", "-1234,5", "", "17:30", "two\nlines"],
    ['Quote "inside"', "0", "01.01.2000", "", "a;b"],
    ["Last", "2.25", "01.02.2021", "00:00", ""],
]


# Empty rows come out as blank lines, which readers skip; a blank line inside a quoted cell
# stays in it.
BLANK_ROWS = ROWS[:2] + [[]] + ROWS[2:4] + [[], []] + [
    ["Blank inside", "3", "", "", "gap\n\nkept"]
] + ROWS[4:]


def write_python(name, encoding, final_line_end=True, rows=ROWS):
    path = os.path.join(HERE, name)
    with open(path, "w", encoding=encoding, newline="") as out:
        writer = csv.writer(out, dialect="excel", delimiter=";")
        writer.writerows(rows)
    if not final_line_end:
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(data[: -len(b"\r\n")])


def fods_cell(text):
    paragraphs = "".join(
        "<text:p>%s</text:p>" % (p.replace("&", "&amp;").replace("<", "&lt;"))
        for p in text.split("\n")
    )
    return '<table:table-cell office:value-type="string">%s</table:table-cell>' % paragraphs


def write_fods(path):
    rows = "".join(
        "<table:table-row>%s</table:table-row>" % "".join(fods_cell(c) for c in row)
        for row in ROWS
    )
    with open(path, "w", encoding="utf-8") as out:
        out.write(
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
            'office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
            "<office:body><office:spreadsheet><table:table table:name=\"Items\">"
            "%s</table:table></office:spreadsheet></office:body></office:document>\n" % rows
        )


def write_libreoffice(name, options, final_line_end=True):
    work = tempfile.mkdtemp()
    try:
        source = os.path.join(work, "table.fods")
        write_fods(source)
        subprocess.run(
            ["soffice", "-env:UserInstallation=file://" + work + "/profile", "--headless",
             "--convert-to", "csv:Text - txt - csv (StarCalc):" + options, "--outdir", work,
             source],
            check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "table.csv"), "rb") as f:
            data = f.read()
        if not final_line_end:
            data = data.rstrip(b"\r\n")
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
    finally:
        shutil.rmtree(work)


write_python("python_crlf.csv", "utf-8")
write_python("python_noend.csv", "utf-8", final_line_end=False)
write_python("python_bom.csv", "utf-8-sig")
write_python("python_cp1251.csv", "cp1251")
write_python("python_blank.csv", "utf-8", rows=BLANK_ROWS)
if shutil.which("soffice"):
    write_libreoffice("libreoffice.csv", "59,34,76,1,,0,false,true,false")
    write_libreoffice("libreoffice_noend.csv", "59,34,76,1,,0,false,true,false",
                      final_line_end=False)
    write_libreoffice("libreoffice_quoted.csv", "59,34,76,1,,0,true,true,true")
    write_libreoffice("libreoffice_quoted_noend.csv", "59,34,76,1,,0,true,true,true",
                      final_line_end=False)

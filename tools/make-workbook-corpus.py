#!/usr/bin/env python3
"""Make the workbooks of tests/exchange/corpus, as teachers' spreadsheets save them.

- libreoffice.xlsx, libreoffice.ods and old-excel.xls: LibreOffice opens a
  CSV by a double click (every cell's type guessed, so that 0.25 and the
  answers' numbers become numbers) and saves it as a workbook;
- excel-shared-strings.xlsx: a workbook as Excel writes it, written here
  part by part: shared strings with rich text runs and Japanese Excel's
  phonetic guides, an inline string, _x000D_ in a text, numbers, TRUE and
  FALSE, a merged header cell, a row and cells without references, and a
  second sheet.

Needs LibreOffice (libreoffice-calc-nogui), which scripts/setup installs.
usage: tools/make-workbook-corpus.py [FOLDER]   (default: tests/exchange/corpus)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

CSV = """問題,選択肢1,選択肢2,選択肢3,正解,解説
日本で一番高い山はどれか。,富士山,北岳,槍ヶ岳,1,"富士山は 3776 m。
二行目の解説"
1/4 を小数で書くとどれか。,0.4,0.25,2.5,2,
素数をすべて選べ。,2,4,7,1 3,
"""

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_RELATIONSHIPS = "http://schemas.openxmlformats.org/package/2006/relationships"
DECLARATION = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'

SHARED = [
    # a header that a merged cell spans
    "<si><t>explanation</t></si>",
    "<si><t>question</t></si>",
    "<si><t>choice_1</t></si>",
    "<si><t>choice_2</t></si>",
    "<si><t>choice_1_correct</t></si>",
    "<si><t>choice_2_correct</t></si>",
    # rich text runs, and the phonetic guide of what was typed
    '<si><r><t>東京</t></r><r><rPr><b/></rPr><t xml:space="preserve">の 人口は</t></r>'
    '<r><t>多いか。</t></r><rPh sb="0" eb="2"><t>トウキョウ</t></rPh>'
    '<phoneticPr fontId="1"/></si>',
    "<si><t>多い</t></si>",
    "<si><t>少ない</t></si>",
    # a CR that XML cannot keep, written as Excel writes it
    "<si><t>水の化学式は_x000D_\nどれか。</t></si>",
    "<si><t>H2O</t></si>",
    "<si><t>CO2</t></si>",
    "<si><t>other sheet</t></si>",
]

SHEET = """<worksheet xmlns="{main}" xmlns:r="{relationships}"><dimension ref="A2:G4"/><sheetData>
<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" t="s"><v>2</v></c><c r="C2" t="s"><v>3</v></c><c r="D2" t="s"><v>4</v></c><c r="E2" t="s"><v>5</v></c><c r="F2" t="s"><v>0</v></c><c r="G2" s="1"/></row>
<row r="3"><c r="A3" t="s"><v>6</v></c><c r="B3" t="s"><v>7</v></c><c r="C3" t="s"><v>8</v></c><c r="D3" t="b"><v>1</v></c><c r="E3" t="b"><v>0</v></c><c r="F3" t="inlineStr"><is><r><t>約 1400 万人</t></r><r><rPr><i/></rPr><t xml:space="preserve"> (2023)</t></r></is></c></row>
<row><c t="s"><v>9</v></c><c t="s"><v>10</v></c><c t="s"><v>11</v></c><c><v>1</v></c><c><v>0</v></c></row>
</sheetData><mergeCells count="1"><mergeCell ref="F2:G2"/></mergeCells></worksheet>"""

OTHER_SHEET = """<worksheet xmlns="{main}"><sheetData><row r="1"><c r="A1" t="s"><v>12</v></c></row></sheetData></worksheet>"""


def excel_workbook(path):
    parts = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/worksheets/sheet2.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml" '
            'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
            "</Types>",
        "_rels/.rels":
            f'<Relationships xmlns="{PACKAGE_RELATIONSHIPS}"><Relationship Id="rId1" '
            f'Type="{RELATIONSHIPS}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        # The second sheet comes first in the container, not in the workbook.
        "xl/worksheets/sheet2.xml": OTHER_SHEET.format(main=MAIN),
        "xl/workbook.xml":
            f'<workbook xmlns="{MAIN}" xmlns:r="{RELATIONSHIPS}"><sheets>'
            '<sheet name="小テスト" sheetId="1" r:id="rId3"/><sheet name="メモ" sheetId="2" r:id="rId1"/>'
            "</sheets></workbook>",
        "xl/_rels/workbook.xml.rels":
            f'<Relationships xmlns="{PACKAGE_RELATIONSHIPS}">'
            f'<Relationship Id="rId1" Type="{RELATIONSHIPS}/worksheet" Target="worksheets/sheet2.xml"/>'
            f'<Relationship Id="rId2" Type="{RELATIONSHIPS}/sharedStrings" Target="/xl/sharedStrings.xml"/>'
            f'<Relationship Id="rId3" Type="{RELATIONSHIPS}/worksheet" Target="worksheets/sheet1.xml"/>'
            "</Relationships>",
        "xl/sharedStrings.xml":
            f'<sst xmlns="{MAIN}" count="{len(SHARED)}" uniqueCount="{len(SHARED)}">' + "".join(SHARED) + "</sst>",
        "xl/worksheets/sheet1.xml": SHEET.format(main=MAIN, relationships=RELATIONSHIPS),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as workbook:
        for name, xml in parts.items():
            # A fixed time, so that the maker writes the same bytes each time.
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            workbook.writestr(info, DECLARATION + xml)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tests", "exchange", "corpus")
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "libreoffice.csv")
        with open(source, "w", encoding="utf-8") as csv:
            csv.write(CSV)
        for kind in ("xlsx", "ods", "xls"):
            subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                            "--infilter=CSV:44,34,76,1", "--convert-to", kind, "--outdir", work, source],
                           check=True, capture_output=True)
        shutil.copy(os.path.join(work, "libreoffice.xlsx"), os.path.join(out, "libreoffice.xlsx"))
        shutil.copy(os.path.join(work, "libreoffice.ods"), os.path.join(out, "libreoffice.ods"))
        shutil.copy(os.path.join(work, "libreoffice.xls"), os.path.join(out, "old-excel.xls"))
    excel_workbook(os.path.join(out, "excel-shared-strings.xlsx"))


main()

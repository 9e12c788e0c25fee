#!/usr/bin/env python3
"""The proof page in a real browser.

usage: page_test.py sample|faults PROOF CHECK SOURCE_DIR WORK_DIR

Runs the built morivane-proof on a bank, opens its page in headless
Chromium and checks what the browser shows against expectations from
outside the proof's code:

  sample  the sample bank, against the questions of its source
          examples/sample.csv as tools/make-sample-bank.py, which made the
          bank from it, reads them, and the picture files of res/ read here;
  faults  a bank with faults, against the table below, written by hand.

Both also hold the page against what morivane-check, run on its own, says
about the same bank: its count line at the top, and each of its findings
once, on the card of the record it is about or at the top.
"""

import os
import re
import runpy
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from bitmaps import bmp_pixels  # noqa: E402
import chromium  # noqa: E402
from checks import check, report  # noqa: E402


def run_proof(proof, bank, page, expected_status):
    if os.path.exists(page):
        os.remove(page)
    result = subprocess.run([proof, "--lang", "ja", bank, "-o", page],
                            capture_output=True)
    if result.returncode != expected_status:
        raise SystemExit("morivane-proof exited with %d, expected %d\n%s"
                         % (result.returncode, expected_status, result.stderr.decode(errors="replace")))
    return result.stderr.decode()


# What the page shows, read from the DOM by the browser itself.
READ_PAGE = r"""
(() => {
  const text = (root, selector) => { const e = root.querySelector(selector); return e ? e.textContent : null; };
  const cards = [...document.querySelectorAll('main > article.card')].map(card => {
    const band = card.querySelector('svg.band');
    const bandRect = band ? band.getBoundingClientRect() : null;
    const refusal = card.querySelector('.refusal');
    return {
      id: card.id,
      line: Number(card.dataset.line),
      number: card.dataset.number === undefined ? null : Number(card.dataset.number),
      header: text(card, '.header-line'),
      text: text(card, '.question-text'),
      hiddenByBox: text(card, '.hidden-by-box'),
      items: [...card.querySelectorAll('.item')].map(item =>
          [item.querySelector('.mark').textContent, item.querySelector('.item-text').textContent]),
      edgeBlanks: card.querySelectorAll('.edge-blank').length,
      badBytes: card.querySelectorAll('.bad-byte').length,
      refusal: refusal ? {box: text(refusal, '.box'), line: Number(refusal.dataset.line),
                          text: refusal.textContent} : null,
      notes: [...card.querySelectorAll('.notes .note')].map(n => n.textContent),
      tags: [...card.querySelectorAll('.card-tags li')].map(t => t.textContent),
      findings: [...card.querySelectorAll('.finding')].map(f =>
          ({line: Number(f.dataset.line), error: f.classList.contains('error'), text: f.textContent})),
      band: band ? {picture: band.dataset.picture,
                    use: band.querySelector('use') ? band.querySelector('use').getAttribute('href') : null,
                    width: bandRect.width, height: bandRect.height,
                    x: bandRect.left + scrollX, y: bandRect.top + scrollY} : null,
      tick: text(card, '.tick'),
    };
  });
  const pictures = [...document.querySelectorAll('svg.picture-set image')].map(image => ({
    id: image.id, width: Number(image.getAttribute('width')), height: Number(image.getAttribute('height')),
    x: Number(image.getAttribute('x')), y: Number(image.getAttribute('y')),
    href: image.getAttribute('href')}));
  const index = [...document.querySelectorAll('nav.index li')].map(li => ({
    number: Number(li.dataset.number), state: li.className,
    href: li.querySelector('a') ? li.querySelector('a').getAttribute('href') : null,
    title: li.querySelector('span') ? li.querySelector('span').title : null}));
  const urls = [...document.querySelectorAll('[src], [href]')].map(e =>
      e.getAttribute('src') || e.getAttribute('href'));
  return {title: document.title, lang: document.documentElement.lang,
          top: document.querySelector('header.bank').textContent,
          fileFindings: [...document.querySelectorAll('header.bank .finding')].map(f => f.textContent),
          fileFindingsParsed: [...document.querySelectorAll('header.bank .finding')].map(f =>
              ({line: Number(f.dataset.line), error: f.classList.contains('error'), text: f.textContent})),
          tagList: [...document.querySelectorAll('.tag-list dt')].map(dt =>
              [dt.textContent, [...dt.nextElementSibling.querySelectorAll('a')].map(a => a.getAttribute('href'))]),
          unreached: document.querySelector('.unreached') ? Number(document.querySelector('.unreached').dataset.count) : 0,
          cards, pictures, index, urls, violations: window.__violations};
})()
"""

# The natural size of each embedded picture, as the browser decodes it.
DECODE_PICTURES = r"""
Promise.all([...document.querySelectorAll('svg.picture-set image')].map(async image => {
  const decoded = new Image();
  decoded.src = image.getAttribute('href');
  await decoded.decode();
  return [image.id, decoded.naturalWidth, decoded.naturalHeight];
}))
"""


def checker_report(check_tool, bank):
    """The findings and the count line that morivane-check prints."""
    result = subprocess.run([check_tool, "--lang", "ja", bank], capture_output=True)
    lines = result.stdout.decode().splitlines()
    findings = []
    for line in lines[:-1]:
        match = re.match(r"^.*?:(\d+)(?::(\d+))?: (error|warning): (.*)$", line)
        if check(match is not None, "a report line of an unknown form: %r" % line):
            findings.append((int(match.group(1)), match.group(3) == "error", match.group(4)))
    return findings, lines[-1]


def check_findings(page, findings, summary):
    """Each finding of the checker stands on the page once: on the card
    whose lines hold it (a finding about a record stands on one of its
    lines), or at the top."""
    check(("チェッカー: " + summary) in page["top"], "the top lacks the checker's count line %r" % summary)
    cards = sorted(page["cards"], key=lambda card: card["line"])
    shown = [(None, f["line"], f["error"], f["text"]) for f in page["fileFindingsParsed"]]
    for card in cards:
        shown += [(card["line"], f["line"], f["error"], f["text"]) for f in card["findings"]]
    check(len(shown) == len(findings), "%d findings on the page, the checker has %d" % (len(shown), len(findings)))
    for line, error, message in findings:
        places = [place for place in shown if place[1] == line and place[2] == error and place[3].endswith(message)]
        if not check(len(places) == 1, "finding %d %r stands %d times on the page" % (line, message, len(places))):
            continue
        card_line = places[0][0]
        if card_line is None:
            continue
        following = [card["line"] for card in cards if card["line"] > card_line]
        check(card_line <= line and (not following or line <= following[0]),
              "finding of line %d %r stands on the card of line %d" % (line, message, card_line))


def check_no_network(browser, page, url):
    for request in browser.requests():
        check(request == url or request.startswith("data:"),
              "the page made a request: %s" % request[:120])
    check(page["violations"] == [], "blocked requests: %s" % page["violations"])
    for target in page["urls"]:
        check(target.startswith("data:") or target.startswith("#"),
              "the page refers to something outside it: %s" % target[:120])


def screenshot_gray(browser, clip):
    png = browser.screenshot(clip)
    gray = subprocess.run(["convert", "png:-", "-colorspace", "Gray", "-depth", "8", "gray:-"],
                          input=png, capture_output=True, check=True).stdout
    return gray


def check_band_pixels(browser, card, res_dir):
    """The band on screen against the picture file: the drill's band shows
    the picture's columns 0 to 584 at their own size, and white where a
    narrower picture ends."""
    band = card["band"]
    name = band["picture"]
    width, height, rows = bmp_pixels(os.path.join(res_dir, name + ".bmp"))
    gray = screenshot_gray(browser, {"x": band["x"], "y": band["y"], "width": 585, "height": 200})
    if not check(len(gray) == 585 * 200, "%s: band screenshot of %d pixels" % (name, len(gray))):
        return
    wrong = 0
    for y in range(200):
        for x in range(585):
            expected_white = rows[y][x] if x < width and y < height else True
            shown = gray[y * 585 + x]
            if (shown == 255) != expected_white or shown not in (0, 255):
                wrong += 1
    check(wrong == 0, "%s: %d of the band's pixels differ from the picture file" % (name, wrong))


def check_print(browser, cards):
    """Printed on A4, every card is on a page of its own."""
    pdf = browser.print_to_pdf()
    info = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout.decode()
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    check(re.search(r"^Page size:.*\(A4\)", info, re.M) is not None,
          "the print is not A4:\n" + info)
    found = {}
    for page in range(1, pages + 1):
        text = subprocess.run(["pdftotext", "-f", str(page), "-l", str(page), "-layout", "-", "-"],
                              input=pdf, capture_output=True, check=True).stdout.decode()
        numbers = re.findall(r"問題番号(\d{3})", text)
        check(len(numbers) <= 1, "page %d holds the start of %d cards" % (page, len(numbers)))
        check("問題番号順の目次" not in text, "page %d prints the index" % page)
        for number in numbers:
            found.setdefault(int(number), []).append(page)
    for card in cards:
        if card["text"] is None:
            continue
        number = card["number"]
        check(len(found.get(number, [])) == 1,
              "question %d is printed on pages %s" % (number, found.get(number)))
    last_card_page = max(p for pages_of in found.values() for p in pages_of)
    check(last_card_page == pages, "the print has %d pages after the last card" % (pages - last_card_page))


def cp932_shown(text):
    """The text as code page 932 gives it back: the bank holds these bytes."""
    return text.encode("cp932").decode("cp932")


def sample_test(proof, check_tool, source, work):
    generator = runpy.run_path(os.path.join(source, "tools", "make-sample-bank.py"), run_name="make_sample_bank")
    questions = generator["read_questions"](os.path.join(source, "examples", "sample.csv"))

    page_path = os.path.join(work, "sample.html")
    bank = os.path.join(source, "examples", "data.txt")
    run_proof(proof, bank, page_path, 0)
    with chromium.Browser() as browser:
        browser.open(page_path)
        page = browser.evaluate(READ_PAGE)
        check_no_network(browser, page, browser.url)
        check_findings(page, *checker_report(check_tool, bank))
        cards = page["cards"]
        check(len(cards) == 48, "%d cards, not 48" % len(cards))
        check(len(cards) == len(questions), "%d cards for %d questions" % (len(cards), len(questions)))
        check(page["lang"] == "ja", "page language %s" % page["lang"])
        check("data.txt" in page["title"], "title %r" % page["title"])
        pictures_used = sum(q["picture"] is not None for q in questions)
        check("48 問（うち図つき %d 問）" % pictures_used in page["top"], "counts missing at the top")

        for number, (question, card) in enumerate(zip(questions, cards), 1):
            where = "question %d" % number
            check(card["number"] == number, "%s: card bears %s" % (where, card["number"]))
            check(card["text"] == "問題番号%03d\n%s" % (number, cp932_shown(question["text"])),
                  "%s: text %r" % (where, card["text"]))
            check(card["hiddenByBox"] is None, "%s: the box hides %r" % (where, card["hiddenByBox"]))
            expected = [["○", cp932_shown(c)] for c in question["correct"]] + \
                       [["×", cp932_shown(i)] for i in question["incorrect"]]
            check(card["items"] == expected, "%s: items %r, expected %r" % (where, card["items"], expected))
            check(card["refusal"] is None, "%s: refused: %s" % (where, card["refusal"]))
            check(card["tick"] == "□", "%s: no tick box" % where)
            check(card["tags"] == [question["field"]], "%s: tags %r" % (where, card["tags"]))
            check(card["notes"] == [cp932_shown(n) for n in question["explanation"]],
                  "%s: notes %r" % (where, card["notes"]))
            if question["picture"] is None:
                check(card["band"] is None, "%s: a picture on a plain question" % where)
                continue
            band = card["band"]
            if not check(band is not None, "%s: no picture" % where):
                continue
            check(band["picture"] == question["picture"], "%s: picture %s" % (where, band["picture"]))
            check(band["use"] == "#picture-" + question["picture"], "%s: shows %s" % (where, band["use"]))
            check((band["width"], band["height"]) == (585, 200),
                  "%s: band of %sx%s" % (where, band["width"], band["height"]))
            check_band_pixels(browser, card, os.path.join(source, "res"))

        natural = {name: (w, h) for name, w, h in browser.evaluate(DECODE_PICTURES)}
        for image in page["pictures"]:
            name = image["id"][len("picture-"):]
            width, height, _ = bmp_pixels(os.path.join(source, "res", name + ".bmp"))
            check(natural[image["id"]] == (width, height),
                  "%s decodes as %s, the file is %dx%d" % (name, natural[image["id"]], width, height))
            check((image["x"], image["y"], image["width"], image["height"]) == (0, 0, width, height),
                  "%s is placed at %s" % (name, image))
        check(len(page["pictures"]) == len({q["picture"] for q in questions if q["picture"]}),
              "%d pictures embedded" % len(page["pictures"]))

        fields = {}
        for card, question in zip(cards, questions):
            fields.setdefault(question["field"], []).append("#" + card["id"])
        check(dict(page["tagList"]) == fields, "tag list %r, expected %r" % (page["tagList"], fields))
        check([tag for tag, _ in page["tagList"]] == list(fields), "tags in another order: %r" % page["tagList"])

        index = page["index"]
        check([i["number"] for i in index] == list(range(1, 49)), "index %r" % [i["number"] for i in index])
        by_id = {card["id"]: card for card in cards}
        for entry in index:
            target = by_id.get((entry["href"] or "#")[1:])
            check(target is not None and target["number"] == entry["number"],
                  "index entry %d leads to %s" % (entry["number"], entry["href"]))
        check_print(browser, cards)


# The bank with faults, tests/proof/fixtures/faults.txt, line by line:
#   1 #1,3,1 基礎 ネットワーク   a good question with two tags,
#   2-4                          its text and items, two items with blanks
#   5-6                          at their edges, and two lines of notes
#   8 #2 ,4,2                    white space before a comma
#  13 #3,11,1                    eleven items
#  18 #4,4,2 / 20 'A'            one correct item of two
#  23 #5,3,1 / 26 'B,,C'         two commas in a row
#  24                            a byte that is not Shift-JIS in the text
#  28 $6,2,1,PIPELIN             a picture name that names no picture
#  33 #1,2,1                     number 1 again: never shown, so no card
#  38 $8,3,1,PIPELINE            good
#  43 #10,2,1                    a text of 1012 bytes, which the drill cuts
#                                after its last whole character, and items
#                                that look like markup
#  48 $9,3,1,HEIRETSU            the last line of the file
# Ten header lines, so the drill asks for 1 to 10; no header bears 7.
FAULT_CARDS = {
    # line: (number, box or None, line of the refusal or 0 for the file's end)
    1: (1, None, None),
    8: (2, "データ読み込みエラー", 8),
    13: (3, "解凍項目データ数エラー", 13),
    18: (4, "正解項目数がデータと一致しません", 20),
    23: (5, "不正解項目数がデータと一致しません", 26),
    28: (6, None, None),
    38: (8, None, None),
    43: (10, None, None),
    48: (9, "正解項目数がデータと一致しません", 0),
}


def faults_test(proof, check_tool, source, work):
    page_path = os.path.join(work, "faults.html")
    bank = os.path.join(source, "tests", "proof", "fixtures", "faults.txt")
    run_proof(proof, bank, page_path, 1)
    with chromium.Browser() as browser:
        browser.open(page_path)
        page = browser.evaluate(READ_PAGE)
        check_no_network(browser, page, browser.url)
    findings, summary = checker_report(check_tool, bank)
    check_findings(page, findings, summary)
    # The byte that is not Shift-JIS is named on its card.
    check(any(f["line"] == 24 for f in next(c for c in page["cards"] if c["line"] == 23)["findings"]),
          "no finding about line 24 on its card")
    cards = {card["line"]: card for card in page["cards"]}
    check(sorted(cards) == sorted(FAULT_CARDS), "cards on lines %s" % sorted(cards))
    for line, (number, box, refusal_line) in FAULT_CARDS.items():
        card = cards.get(line)
        if not card:
            continue
        where = "card of line %d" % line
        check(card["number"] == number, "%s: number %s" % (where, card["number"]))
        if box is None:
            check(card["refusal"] is None, "%s: refused: %s" % (where, card["refusal"]))
        elif check(card["refusal"] is not None, "%s: no refusal" % where):
            check(card["refusal"]["box"] == "「%s」" % box, "%s: box %s" % (where, card["refusal"]["box"]))
            check(card["refusal"]["line"] == refusal_line,
                  "%s: refused at line %s" % (where, card["refusal"]["line"]))

    first = cards[1]
    check(first["items"] == [["○", "正解"], ["×", "␣前に空白"], ["×", "後ろに空白␣"]],
          "items of question 1: %r" % first["items"])
    check(first["edgeBlanks"] == 2, "question 1 shows %d edge blanks" % first["edgeBlanks"])
    check(first["tags"] == ["基礎", "ネットワーク"], "tags of question 1: %r" % first["tags"])
    check(first["notes"] == ["これが解説の1行目。", "解説の2行目。"], "notes of question 1: %r" % first["notes"])
    # The drill reads the correct items before the line that refuses the
    # question; a question refused at its correct items shows none.
    check(cards[23]["items"] == [["○", "A"]], "items of question 5: %r" % cards[23]["items"])
    check(cards[18]["items"] == [], "items of question 4: %r" % cards[18]["items"])
    check(cards[23]["badBytes"] == 1, "the byte that is not Shift-JIS shows %d times" % cards[23]["badBytes"])
    check("\ufffd" in (cards[23]["text"] or ""), "no replacement in %r" % cards[23]["text"])
    check(cards[28]["band"] is not None and cards[28]["band"]["picture"] == "" and cards[28]["band"]["use"] is None,
          "the unknown picture shows %s" % cards[28]["band"])
    check(cards[38]["band"] is not None and cards[38]["band"]["use"] == "#picture-PIPELINE",
          "question 8 shows %s" % cards[38]["band"])
    check(cards[48]["text"] == "問題番号009\n", "question 9 text %r" % cards[48]["text"])
    # "問題番号010\n" takes 12 of the 1023 bytes; 'AB' and 504 of the 505
    # two-byte characters fill 1010 of the other 1011.
    check(cards[43]["text"] == "問題番号010\nAB" + "あ" * 504, "question 10 text %r" % cards[43]["text"][-10:])
    # The box shows the number's line and four more: "AB" and 41 あ, then 42
    # あ a line (683 pixels hold 42 full-width cells of 16); the rest is
    # struck through.
    check(cards[43]["hiddenByBox"] == "あ" * (504 - 41 - 3 * 42),
          "question 10 hidden from %r" % (cards[43]["hiddenByBox"] or "")[:10])
    check(cards[43]["items"] == [["○", "<b>太字</b>"], ["×", "&amp;"]], "question 10 items %r" % cards[43]["items"])
    tag_list = dict((tag, hrefs) for tag, hrefs in page["tagList"])
    check(tag_list == {"基礎": ["#line-1"], "ネットワーク": ["#line-1"]}, "tag list %r" % page["tagList"])
    missing = [entry for entry in page["index"] if entry["state"] == "missing"]
    check([entry["number"] for entry in missing] == [7], "numbers without a card: %r" % missing)
    check(missing and "データ読み込みエラー" in missing[0]["title"], "number 7 is not refused: %r" % missing)
    # The record on line 33 has no card: its finding stands at the top,
    # after the one about the whole file, and the page counts it.
    check(len(page["fileFindings"]) == 2 and "問題番号 7" in page["fileFindings"][0] and
          page["fileFindingsParsed"][1]["line"] == 33,
          "the findings about the whole file and line 33 are not at the top: %r" % page["fileFindings"])
    check(page["unreached"] == 1, "the page counts %r records the drill never reaches" % page["unreached"])
    check([entry["number"] for entry in page["index"]] == list(range(1, 11)), "index %r" % page["index"])
    check(next(e for e in page["index"] if e["number"] == 1)["href"] == "#line-1",
          "number 1 leads to %s" % next(e for e in page["index"] if e["number"] == 1)["href"])

    never_asked_test(proof, work)


# Records that the drill never asks for, whatever their header: it never
# stops at them, so they have no card, only their count. Five header lines:
# the drill asks for 1 to 5.
NEVER_ASKED_BANK = ("#1,1,1\r\nq\r\nA\r\n"      # 1-3   question 1
                    "#memo\r\n"                   # 4     no number
                    "#1 ,1,1\r\nq\r\nA\r\n"     # 5-7   number 1 again, and incomplete
                    "#9,11,1\r\nq\r\nA\r\n"     # 8-10  above 5, and eleven items
                    "#2,2,2\r\nq\r\nA\r\n")     # 11-13 question 2, one correct item of two
NEVER_ASKED_CARDS = {1: None, 11: ("正解項目数がデータと一致しません", 13)}


def never_asked_test(proof, work):
    bank = os.path.join(work, "never-asked.txt")
    with open(bank, "wb") as f:
        f.write(NEVER_ASKED_BANK.encode("ascii"))
    page_path = os.path.join(work, "never-asked.html")
    run_proof(proof, bank, page_path, 1)
    with chromium.Browser() as browser:
        browser.open(page_path)
        page = browser.evaluate(READ_PAGE)
    cards = {card["line"]: card for card in page["cards"]}
    check(sorted(cards) == sorted(NEVER_ASKED_CARDS), "never-asked bank: cards on lines %s" % sorted(cards))
    check(page["unreached"] == 3, "never-asked bank: %r records counted as never reached" % page["unreached"])
    for line, refusal in NEVER_ASKED_CARDS.items():
        card = cards.get(line)
        if not card:
            continue
        where = "never-asked bank, card of line %d" % line
        if refusal is None:
            check(card["refusal"] is None, "%s: refused: %s" % (where, card["refusal"]))
        elif check(card["refusal"] is not None, "%s: no refusal" % where):
            check((card["refusal"]["box"], card["refusal"]["line"]) == ("「%s」" % refusal[0], refusal[1]),
                  "%s: refusal %s" % (where, card["refusal"]))


def main():
    kind, proof, check_tool, source, work = sys.argv[1:6]
    os.makedirs(work, exist_ok=True)
    {"sample": sample_test, "faults": faults_test}[kind](proof, check_tool, source, work)
    report("%s page: all checks passed" % kind)


if __name__ == "__main__":
    main()

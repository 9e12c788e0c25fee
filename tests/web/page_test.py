#!/usr/bin/env python3
"""The learner's drill page in headless Chromium.

usage: page_test.py CASE WEB WEB_TRACE SOURCE_DIR WORK_DIR

WEB is the built morivane-web, WEB_TRACE the native drill core's trace
program: what the page shows is held against what the native core gives
for the same bank, seed and answers, and against facts from outside the
code (the sample's source, the bank's bytes, hashes computed here).

  trace    the core's table of banks (bank-table.txt beside WORK_DIR: the
           sample, the fixtures, the fuzzers' seeds, hostile banks, 1000
           records) and many seeds: deal, rows, marks, caption, pictures,
           refusal point and summary equal the core's; and every picture
           of the sample drawn pixel for pixel as its file of res/ holds it
  phone    a whole drill of the sample by taps at 390x844, another by keys,
           and the page from a static web server;
  desktop  the same by mouse clicks and keys at 1280x800; both with the
           explanation after each "OK", the misses drilled again, 44 px
           targets and no sideways scrolling, and each way from one screen
           to another followed at once by a key that acts on the next
  narrow   the same in the English page at 320x568, whose own texts are
           English and the drill's the exe's; and the English page without
           a bank at that width
  laptop   the same at 1366x768; at every size, every screen of the whole
           drills has each control in sight, the verdict line after "OK"
           with the key and the rows chosen, and the marks in the rows' names
  learner  fields, the record with skips apart from misses, "forget this
           bank's record" and its undo by taps and keys, and
           the drill with storage switched off
  resume   a drill in progress after a reload, another fragment, Back and
           Forward and a browser started again, at 390x844 by taps and at
           1280x800 by keys; new seeds, "start again", the box kept, and
           damaged drills kept
  files    the page without a bank: a bank by the file picker and by drop,
           and files that are no bank (a photo, 500 MB, UTF-8 text)
  view     at the four sizes by taps, clicks and keys: the end panel after
           "End" (and going on) and after the summary, refused questions
           told with their line, a bank of a quarter of a million fields
           found by a search, and axe-core's rules on every screen

Every case also checks that the page made no request beyond itself and
broke no rule of its security policy.
"""

import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_driver  # noqa: E402
from page_driver import chromium, open_page, run_verbs, start_seed, write_page  # noqa: E402
from page_checks import check_quiet, same_drill  # noqa: E402
from page_files import case_files  # noqa: E402
from page_learner import case_learner  # noqa: E402
from page_record import case_record  # noqa: E402
from page_resume import case_resume  # noqa: E402
from page_view import case_view  # noqa: E402
from page_whole_drills import case_size  # noqa: E402
from bitmaps import bmp_pixels  # noqa: E402
from checks import check, report  # noqa: E402


def trace_banks(table):
    """The core's table of banks, whose paths are relative to the table's folder."""
    folder = os.path.dirname(os.path.abspath(table))
    with open(table, encoding="utf-8") as f:
        paths = [line.strip() for line in f if line.strip()]
    return {path: os.path.normpath(os.path.join(folder, path)) for path in paths}


# The picture in the band once the page has drawn it, a letter a pixel,
# rows top first: "w" white, "k" black, "?" any other colour.
DRAWN_PICTURE = r"""
new Promise(done => {
  const band = document.getElementById('picture');
  const read = () => {
    const pixels = band.getContext('2d').getImageData(0, 0, band.width, band.height).data;
    const letters = [];
    for (let at = 0; at < pixels.length; at += 4) {
      const colour = pixels.slice(at, at + 4).join();
      letters.push(colour === '255,255,255,255' ? 'w' : colour === '0,0,0,255' ? 'k' : '?');
    }
    return {name: band.dataset.name, letters: letters.join('')};
  };
  if (band.dataset.drawn === band.dataset.name) return done(read());
  new MutationObserver((_, observer) => {
    if (band.dataset.drawn !== band.dataset.name) return;
    observer.disconnect();
    done(read());
  }).observe(band, {attributes: true, attributeFilter: ['data-drawn']});
})
"""


def check_pictures(browser, res_dir):
    """A drill of the sample, which shows every picture of the set once: each
    is drawn in the band as the drill's band shows it, its columns 0 to 584
    at their own size, pixel for pixel as its file holds them."""
    files = {os.path.basename(path)[:-len(".bmp")]: path for path in glob.glob(os.path.join(res_dir, "*.bmp"))}
    drawn = set()
    start_seed(browser, 1)
    for _ in range(1000):
        shown = run_verbs(browser, ["next"])[0]
        if shown["box"] or shown["ended"]:
            break
        if not shown["picture"]:
            continue
        picture = browser.evaluate(DRAWN_PICTURE.strip())
        name = picture["name"]
        drawn.add(name)
        if not check(name in files, "the band shows %r, which is no picture file" % name):
            continue
        width, height, rows = bmp_pixels(files[name])
        expected = "".join("w" if white else "k" for row in rows[:200] for white in row[:585])
        wrong = sum(got != wanted for got, wanted in zip(picture["letters"], expected))
        check(len(picture["letters"]) == len(expected) and not wrong,
              "%s: %d pixels drawn for the band's %d, %d of them unlike the file" %
              (name, len(picture["letters"]), len(expected), wrong))
    check(drawn == set(files), "pictures drawn %s, files %s" % (sorted(drawn), sorted(files)))
    return len(drawn)


def case_trace(web, web_trace, source, work):
    banks = trace_banks(os.path.join(work, "..", "bank-table.txt"))
    compared = pictures = 0
    with chromium.Browser() as browser:
        for name, bank in banks.items():
            page = write_page(web, bank, os.path.join(work, "page.html"))
            open_page(browser, page)
            sample = name.endswith("examples/data.txt")
            seeds = range(1, 41) if sample else (0, 1, 7, 10, 1234567, 4294967295)
            for seed in seeds:
                same_drill(browser, web_trace, name, bank, seed)
                compared += 1
            if sample:
                pictures = check_pictures(browser, os.path.join(source, "res"))
            check_quiet(browser, name)
    return "%d banks, %d drills: the page's drill is the core's; %d pictures drawn as their files" % (
        len(banks), compared, pictures)


def main():
    case, web, web_trace, source, work = sys.argv[1:6]
    os.makedirs(work, exist_ok=True)
    if case == "trace":
        passed = case_trace(web, web_trace, source, work)
    elif case in page_driver.SIZES:
        passed = case_size(case, web, web_trace, source, work)
    elif case == "learner":
        passed = case_learner(web, web_trace, source, work)
    elif case == "resume":
        passed = case_resume(web, web_trace, source, work)
    elif case == "files":
        passed = case_files(web, web_trace, source, work)
    elif case == "view":
        passed = case_view(web, web_trace, source, work)
    elif case == "record":
        passed = case_record(web, web_trace, source, work)
    else:
        raise SystemExit("unknown case " + case)
    report(passed)


if __name__ == "__main__":
    main()

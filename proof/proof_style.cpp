// The proof page's style, on screen and in print.
#include "picture/picture_set.h"
#include "proof/page_html.h"

namespace proof {

namespace {

const char STYLE_BEFORE_BAND[] = R"(
:root { color-scheme: light; }
body { font-family: "IPAPGothic", "IPAGothic", "Yu Gothic", "Meiryo", "MS PGothic", sans-serif;
  color: #111; background: #fff; line-height: 1.5; margin: 1.5em auto; max-width: 52em; padding: 0 1em; }
h1 { font-size: 1.5em; margin: 0 0 .3em; }
h2 { font-size: 1.15em; margin: 1em 0 .3em; }
.counts, .summary { margin: .2em 0; }
.findings { list-style: none; padding: 0; margin: .4em 0; }
.finding { border-left: 4px solid; padding: .15em .6em; margin: .25em 0; }
.finding.error { border-color: #c00; background: #fde8e8; }
.finding.warning { border-color: #c80; background: #fff3d6; }
.finding .where { color: #555; margin-right: .5em; }
.finding .kind { font-weight: bold; margin-right: .5em; }
.tag-list { display: grid; grid-template-columns: max-content 1fr; gap: .2em 1em; margin: .3em 0; }
.tag-list dt { font-weight: bold; }
.tag-list dd { margin: 0; }
.index ol { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: .25em; }
.index li a, .index li span { display: inline-block; min-width: 2.6em; text-align: center;
  border: 1px solid #999; border-radius: 3px; text-decoration: none; color: #024; }
.index li.refused a, .index li.missing span { border-color: #c00; background: #fde8e8; color: #900; }
.card { border: 1px solid #888; border-radius: 4px; padding: .7em 1em; margin: 1.2em 0;
  break-inside: avoid; page-break-inside: avoid; }
.card.refused { border-color: #c00; }
.line-number { display: inline-block; min-width: 3em; margin-right: .6em; text-align: right;
  color: #666; font-size: .8em; font-variant-numeric: tabular-nums; vertical-align: top; }
.record-line { margin: .2em 0; display: flex; align-items: flex-start; }
.header-line { font-family: monospace; font-size: 1.05em; white-space: pre-wrap; overflow-wrap: anywhere; }
.question-text { white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; flex: 1;
  border: 1px solid #bbb; padding: .3em .6em; }
.items { list-style: none; padding: 0; margin: 0; flex: 1; }
.item { white-space: pre-wrap; overflow-wrap: anywhere; }
.item .mark { display: inline-block; width: 1.6em; font-weight: bold; }
.item.correct .mark { color: #070; }
.item.incorrect .mark { color: #b00; }
.hidden-by-box { color: #999; text-decoration: line-through; text-decoration-color: #c00; }
.hidden-by-box::before { content: "\2702"; color: #c00; font-weight: bold; margin: 0 .2em; display: inline-block; }
.edge-blank { background: #ffd966; color: #8a5a00; border-radius: 2px; }
.edge-blank.wide { display: inline-block; width: 1em; text-align: center; }
.bad-byte { background: #d00; color: #fff; }
.control { background: #ddd; color: #a00; }
.picture { margin: .5em 0 .5em 3.6em; }
.picture figcaption { font-size: .8em; color: #555; }
)";

// The picture band at the size of the drill's.
std::string BandStyle() {
    return ".band { display: block; width: " + std::to_string(PICTURE_BAND_WIDTH) +
           "px; height: " + std::to_string(PICTURE_BAND_HEIGHT) +
           "px; background: #fff; outline: 1px solid #bbb; }\n";
}

const char STYLE_AFTER_BAND[] = R"(.band image { image-rendering: pixelated; }
.refusal { border: 2px solid #c00; background: #fde8e8; padding: .3em .6em; margin: .4em 0; }
.refusal .box { font-weight: bold; }
.refusal .raw { display: block; font-family: monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
.unread-line { color: #777; font-family: monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
.notes { margin: .5em 0 0; border-top: 1px dotted #999; padding-top: .3em; }
.notes h3 { font-size: 1em; margin: 0; }
.notes .note { white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; }
.card-tags { margin: .4em 0 0; padding: 0; list-style: none; display: flex; flex-wrap: wrap; gap: .4em; }
.card-tags li { border: 1px solid #68a; border-radius: 1em; padding: 0 .6em; font-size: .9em; }
.tick { font-size: 1.8em; line-height: 1; margin: .2em 0 0; text-align: right; }
.back-to-top { font-size: .8em; }
svg.picture-set { position: absolute; width: 0; height: 0; }
@page { size: A4; margin: 12mm; }
@media print {
  body { max-width: none; margin: 0; padding: 0; }
  .index, .back-to-top { display: none; }
  .card { break-before: page; page-break-before: always; border-width: 1px; margin: 0; }
  a { color: inherit; text-decoration: none; }
}
)";

}  // namespace

std::string ProofStyle() { return STYLE_BEFORE_BAND + BandStyle() + STYLE_AFTER_BAND; }

}  // namespace proof
